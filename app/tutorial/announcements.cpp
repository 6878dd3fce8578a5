// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tutorial/announcements.h"

#include "app/tutorial/steptexts.h"
#include "engine/tutorialsteps.h"
#include "i18n/message.h"

#include <QCoreApplication>

namespace plenmark {

QString StepStartAnnouncement(Series series, int step)
{
    const QStringList instructions = StepInstructions(series, step);
    if (instructions.isEmpty())
        return {};
    //: Said to a screen reader as a step begins. %1 the step's number, %2 how many steps the series has,
    //: %3 the step's caption ("Calculate 1:250,000 Sheet Number"), %4 its first instruction.
    return SpokenText({QCoreApplication::translate("plenmark::Announcements", "Step %1 of %2: %3. %4")
                           .arg(step + 1)
                           .arg(StepCount(series))
                           .arg(StepCaption(series, step), instructions.front())});
}

QString StepEndAnnouncement(Series series, const StepOutcome &outcome)
{
    QStringList lines;
    if (outcome.published) {
        const NumberingLevel *level = FindLevel(series, StepLevel(series, outcome.step));
        const QString scale =
            level ? QString::fromLatin1(level->scaleText.data(), static_cast<qsizetype>(level->scaleText.size()))
                  : QString();
        //: Said to a screen reader as a step ends: %1 a scale ("1:250,000"), %2 the sheet found ("G43T").
        lines
            << QCoreApplication::translate("plenmark::Announcements", "The %1 sheet is %2.").arg(scale, outcome.number);
    }
    lines << outcome.lines;
    return SpokenText(lines);
}

QString PracticePointAnnouncement(std::int32_t latSec, std::int32_t lonSec, const QString &askLine)
{
    //: Said to a screen reader as Practice gives a point: %1 its latitude, %2 its longitude, as 24°25′0″.
    return SpokenText({QCoreApplication::translate("plenmark::Announcements", "The point is %1 N %2 E.")
                           .arg(AngleString(latSec, AngleStyle::Reading), AngleString(lonSec, AngleStyle::Reading)),
                       askLine});
}

QString PracticeScoreAnnouncement(const PracticeRecord::Score &score)
{
    //: Said to a screen reader after an answer: the sheets right at the first answer (%1), right after a
    //: hint (%2) and shown (%3).
    return QCoreApplication::translate("plenmark::Announcements",
                                       "Score: %1 right first time, %2 after a hint, %3 shown.")
        .arg(score.firstTime)
        .arg(score.afterHint)
        .arg(score.shown);
}

QString SpokenText(const QStringList &lines)
{
    QStringList spoken;
    for (const QString &line : lines) {
        const QString plain = WithoutJoiners(line).simplified();
        if (!plain.isEmpty())
            spoken << plain;
    }
    return spoken.join(u' ');
}

} // namespace plenmark
