// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tutorial/steptexts.h"

#include "engine/conversions.h"
#include "i18n/message.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace plenmark {

namespace {

Series OtherSeries(Series series)
{
    return series == Series::Open ? Series::Old : Series::Open;
}

bool IsStepLevel(Series series, int level)
{
    for (int step = 0; step < StepCount(series); ++step)
        if (StepLevel(series, step) == level)
            return true;
    return false;
}

QString NumberAt(Series series, int level, std::int32_t latSec, std::int32_t lonSec)
{
    return QString::fromStdString(ComposeNumber(series, level, latSec, lonSec));
}

QString ScaleText(const NumberingLevel &level)
{
    return QString::fromLatin1(level.scaleText.data(), static_cast<qsizetype>(level.scaleText.size()));
}

} // namespace

QString ShortScaleName(Series series, int level)
{
    const NumberingLevel *numbering = FindLevel(series, level);
    if (!numbering)
        return {};
    const std::int32_t scale = numbering->scale;
    return scale % 1000000 == 0 ? QStringLiteral("1:%1M").arg(scale / 1000000)
                                : QStringLiteral("1:%1K").arg(scale / 1000);
}

QStringList StepInstructions(Series series, int step)
{
    QStringList lines;
    if (const TutorialStep *s = StepAt(series, step))
        for (std::size_t i = 0; i < s->InstructionCount(); ++i)
            lines << Translated(Message(s->instructions[i]));
    return lines;
}

QString StepCaption(Series series, int step)
{
    const TutorialStep *s = StepAt(series, step);
    return s ? Translated(Message(s->caption)) : QString();
}

QStringList StepResultLines(Series series, int step, std::int32_t latSec, std::int32_t lonSec)
{
    QStringList lines;
    const NumberingLevel *found = FindLevel(series, StepLevel(series, step));
    if (!found)
        return lines;

    // Quarters of this sheet that no step draws are named here.
    for (const NumberingLevel &named : Levels(series)) {
        if (named.parent != found->level || named.kind != LabelKind::Quarter || IsStepLevel(series, named.level))
            continue;
        //: %1 and %2 are scales ("1:250,000", "1:100,000"), %3 a sheet number ("45H/SW").
        lines << QCoreApplication::translate("plenmark::TutorialSteps",
                                             "The %1 sheet is also divided into four %2 sheets, NW, NE, SW and SE; "
                                             "this point lies in %3.")
                     .arg(ScaleText(*found), ScaleText(named), NumberAt(series, named.level, latSec, lonSec));
        // Books name the old 30' sheet differently; a student who has read one is told why.
        if (series == Series::Old && named.scale == 100000)
            lines << QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Plenmark, like the Survey of India's conversion chart and NPTEL's surveying notes, calls this 30′ "
                "sheet 1:100,000. NCERT's Practical Work in Geography (Class 11) calls it 1:1,25,000 (the half-inch "
                "sheets of 1:126,720), and gives the 1:25,000 sheet as 5′ × 7′30″, where Plenmark and the chart use "
                "the 7′30″ quarter of a 15′ sheet.");
    }

    // The other series draws the same sheet lines where its level has the same scale and
    // the same block; its 1:1,000,000 sheets are another shape.
    const Series other = OtherSeries(series);
    const NumberingLevel *same = FindLevelByScale(other, found->scale);
    if (same && same->blockWidthSec == found->blockWidthSec && same->blockHeightSec == found->blockHeightSec) {
        // Whole sentences for each series: a translation may name a series in another
        // place or form.
        if (IsNumbered(other, latSec, lonSec) && same->level > PublishedLevels(other, latSec, lonSec)) {
            lines << (other == Series::Open ? QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "The Open Series publishes no sheet here.")
                                            : QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "The Old Series publishes no sheet here."));
        } else if (IsNumbered(other, latSec, lonSec)) {
            const QString number = NumberAt(other, same->level, latSec, lonSec);
            lines << (other == Series::Open ? QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "In the Open Series this sheet is %1.")
                                            : QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "In the Old Series this sheet is %1."))
                         .arg(number);
        } else {
            lines << (other == Series::Open
                          ? QCoreApplication::translate("plenmark::TutorialSteps",
                                                        "The Open Series does not number this point.")
                          : QCoreApplication::translate("plenmark::TutorialSteps",
                                                        "The Old Series does not number this point."));
        }
    }
    return lines;
}

bool StepFindsPublishedSheet(Series series, int step, std::int32_t latSec, std::int32_t lonSec)
{
    const int level = StepLevel(series, step);
    return level > 0 && level <= PublishedLevels(series, latSec, lonSec);
}

QString UnpublishedBlockLine(Series series, int step)
{
    const NumberingLevel *level = FindLevel(series, StepLevel(series, step));
    //: %1 a scale ("1:250,000").
    return QCoreApplication::translate("plenmark::TutorialSteps",
                                       "The Survey of India publishes no %1 sheet for this block: it lies in the open "
                                       "sea or beyond India. The steps end here; press Clear to start again.")
        .arg(level ? ScaleText(*level) : QString());
}

QString NoSheetMessage(Series series, const DegMinSec &lat, const DegMinSec &lon)
{
    //: %1 is the latitude, %2 the longitude, as 10°0′0″.
    return (series == Series::Open
                ? QCoreApplication::translate("plenmark::TutorialSteps", "The Open Series has no sheet at %1 N %2 E.")
                : QCoreApplication::translate("plenmark::TutorialSteps", "The Old Series has no sheet at %1 N %2 E."))
        .arg(AngleString(lat, AngleStyle::Reading), AngleString(lon, AngleStyle::Reading));
}

QString PointReadingText(Series series, int level, const LatLonSec &point)
{
    QString sheet = QStringLiteral("\u2014");
    if (const std::optional<Sheet> cell = GridCellAt(series, level, point.latSec, point.lonSec)) {
        sheet = QString::fromStdString(cell->number);
        if (!IsPublished(*cell))
            //: %1 a sheet number the Survey of India does not publish, as G45B.
            sheet = QCoreApplication::translate("plenmark::TutorialSteps", "%1 (not published)").arg(sheet);
    }
    //: The point under the pointer, at the foot of the drawing. %1 the latitude, %2 the longitude, as
    //: 30°19′28″; %3 the sheet that holds it, as 53J/3, or a dash where no sheet does.
    return QCoreApplication::translate("plenmark::TutorialSteps", "%1 N %2 E \u00b7 %3")
        .arg(AngleString(point.latSec, AngleStyle::ReadingColumns),
             AngleString(point.lonSec, AngleStyle::ReadingColumns), sheet);
}

QString DrawingDescription(Series series, int step, std::int32_t latSec, std::int32_t lonSec, bool found)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("plenmark::TutorialSteps", text); };
    const auto edges = [](const Sheet &sheet) {
        //: The edges of a sheet in the drawing's description: %1 to %2 N, %3 to %4 E, as 24° and 24°15′.
        return QCoreApplication::translate("plenmark::TutorialSteps", "%1 to %2 N, %3 to %4 E")
            .arg(AngleString(sheet.bounds.southSec, AngleStyle::Edge),
                 AngleString(sheet.bounds.northSec, AngleStyle::Edge),
                 AngleString(sheet.bounds.westSec, AngleStyle::Edge),
                 AngleString(sheet.bounds.eastSec, AngleStyle::Edge));
    };
    const std::optional<Sheet> index = GridCellAt(series, StepLevel(series, 0), latSec, lonSec);
    if (step < 0 || !index || (step == 0 && !found))
        //: The drawing's description before START; %1 the series, as "Open Series".
        return tr("Key map of India in the 1:1,000,000 sheets of the %1").arg(SeriesNameText(series));
    if (step == 0)
        //: The drawing's description at the first step; %1 an index sheet, as G43, %2 its edges.
        return tr("Key map of India; index sheet %1 tinted, %2")
            .arg(QString::fromStdString(index->number), edges(*index));
    const NumberingLevel *level = FindLevel(series, StepLevel(series, step));
    const std::optional<Sheet> divided = level ? GridCellAt(series, level->parent, latSec, lonSec) : std::nullopt;
    if (!divided)
        return {};
    //: The drawing's description at a step: %1 the sheet divided, as G43; %2 how many blocks.
    QString text = tr("Sheet %1 divided into %2 blocks")
                       .arg(QString::fromStdString(divided->number))
                       .arg(level->columns * level->rows);
    const std::optional<Sheet> block = GridCellAt(series, level->level, latSec, lonSec);
    if (found && block) {
        const std::string &number = block->number;
        const std::size_t labelStart = divided->number.size() + level->separator.size();
        const QString label = QString::fromStdString(number.substr(std::min(labelStart, number.size())));
        //: Added to the drawing's description once the block is found: %1 its label, as T; %2 its edges.
        text += tr("; block %1 holds the point, %2").arg(label, edges(*block));
    }
    return text;
}

QString PlaceName(const Place &place)
{
    return QString::fromUtf8(place.name.data(), static_cast<qsizetype>(place.name.size()));
}

QString PlaceChoiceText(const PlaceMatch &match)
{
    QString name = PlaceName(*match.place);
    if (!match.otherName.empty())
        name += QStringLiteral(" (%1)").arg(
            QString::fromUtf8(match.otherName.data(), static_cast<qsizetype>(match.otherName.size())));
    const std::string where = PlaceWhere(*match.place);
    if (where.empty())
        return name;
    return name + QStringLiteral(" \u2014 ") + QString::fromStdString(where);
}

QString PlaceLine(const Place &place)
{
    const std::string_view region = place.country == "India" || place.country.empty() ? place.state : place.country;
    const QString name =
        region.empty() ? PlaceName(place)
                       : QStringLiteral("%1 (%2)").arg(PlaceName(place),
                                                       QString::fromUtf8(region.data(), qsizetype(region.size())));
    //: %1 a place with its state, as "Dehradun (Uttarakhand)"; %2 and %3 its latitude and
    //: longitude, as 30°19′28″.
    return QCoreApplication::translate("plenmark::TutorialSteps", "%1 lies at %2 N %3 E.")
        .arg(name, AngleString(place.latSec, AngleStyle::ReadingColumns),
             AngleString(place.lonSec, AngleStyle::ReadingColumns));
}

QString JoinedNames(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    QString joined = names.back();
    if (names.size() > 1) {
        QString head = names.front();
        for (qsizetype i = 1; i + 1 < names.size(); ++i)
            //: Two items of a list of names, as "Dehradun, Mussoorie".
            head = QCoreApplication::translate("plenmark::TutorialSteps", "%1, %2").arg(head, names[i]);
        //: The last two items of a list of names, as "Raipur and Clement Town".
        joined = QCoreApplication::translate("plenmark::TutorialSteps", "%1 and %2").arg(head, names.back());
    }
    return joined;
}

QString PlacesOnSheetLine(const Sheet &sheet)
{
    constexpr std::size_t kNamed = 4;
    const std::vector<const Place *> places = PlacesOn(sheet.bounds);
    QStringList names;
    for (std::size_t i = 0; i < places.size() && i < kNamed; ++i)
        names << PlaceName(*places[i]);
    if (names.isEmpty())
        return {};
    //: %1 a sheet number, %2 the places on it, as "Dehradun, Mussoorie, Raipur and Clement Town".
    return QCoreApplication::translate("plenmark::TutorialSteps", "%1 covers %2.")
        .arg(QString::fromStdString(sheet.number), JoinedNames(names));
}

} // namespace plenmark
