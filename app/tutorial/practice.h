// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/numbering.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QDateTime;

namespace plenmark {

// Practice with no window: the points practised, the scale asked now and the score. The
// student types the sheet number of each scale of a point, from the 1:1,000,000 sheet
// down. The first wrong answer to a sheet gets a hint that names no answer and another
// try; a second wrong answer gets the number, and the sheet counts as shown, as one given
// up does. So "right after a hint" is a sheet the student found from the reasoning alone.
class PracticeRecord {
public:
    // The counts of the session: sheets right at the first answer, right after a wrong
    // one, and given up.
    struct Score {
        int firstTime = 0;
        int afterHint = 0;
        int shown = 0;
    };
    // What an answer was found to be, and the sentence that says why.
    struct Checked {
        bool right = false;
        bool shown = false; // a second wrong answer: the sheet is scored as shown
        QString sentence;
        QString expected; // the sheet's number, when shown
    };

    // A new point of `series` (seconds of arc): its first scale is asked.
    void StartPoint(Series series, std::int32_t latSec, std::int32_t lonSec);
    // The point asked is left unfinished.
    void PutAway() { m_askStep = -1; }
    // The step whose sheet is asked; -1 with no point open.
    int AskedStep() const { return m_askStep; }
    bool IsAsking() const { return m_askStep >= 0; }
    Series PointSeries() const;
    // The number of the sheet asked now; empty with none asked.
    QString AskedNumber() const;

    // Checks an answer to the sheet asked, remembering the first answer given to it: a
    // right one is scored; the first wrong one leaves a hint and the sheet open; a second
    // wrong one is explained with the number and scored as shown, and the next scale is
    // for OpenNextScale to open.
    Checked Check(const QString &answer);
    // Gives up the sheet asked: it is scored as shown, and its number returned.
    QString GiveUp();
    // Opens the next scale of the point after one answered right or given up; false when
    // that was the last, and no scale is asked.
    bool OpenNextScale();

    Score GetScore() const { return m_score; }
    bool HasPoints() const { return !m_points.empty(); }
    // Every point practised with its scales, one line each, as the instructions box and
    // the summary page show it.
    QString Summary() const;
    // The lines above the summary on its page: when it was made and, when one was given,
    // the student's name.
    QStringList SummaryHead(const QDateTime &made) const;
    // The summary as a PDF page, made at `made`, replaced whole or not at all; false with
    // the reason.
    bool WriteSummaryPdf(const QString &path, const QDateTime &made, QString *reason) const;

    // The student's name for the summary, asked once in a session and kept only in it.
    bool IsNameAsked() const { return m_nameAsked; }
    // The name as given, without control characters and runs of blanks; empty for none.
    void SetStudentName(const QString &name);
    QString StudentName() const { return m_studentName; }

    // A date and time as the summary prints it, the same in every locale: "18 December
    // 2026, 14:05", the month's name in the language in force, the digits Western.
    static QString DateTimeText(const QDateTime &when);
    // An example for the answer box: a number of `level` of `series`, other than
    // `avoid` (the sheet asked), so that the example never gives the answer away.
    static QString AnswerExample(Series series, int level, const QString &avoid);
    // "1:250,000"; empty for a level the series does not have.
    static QString ScaleText(Series series, int level);
    // What the instructions say to ask the sheet of a level.
    static QString AskLine(Series series, int level);

private:
    enum class ScaleResult : std::uint8_t { FirstTime, AfterHint, Shown };
    struct PractisedScale {
        int level = 0;
        QString firstAnswer; // empty when given up before any answer
        QString expected;
        ScaleResult result = ScaleResult::FirstTime;
    };
    struct PractisedPoint {
        Series series = Series::Open;
        std::int32_t latSec = 0;
        std::int32_t lonSec = 0;
        std::vector<PractisedScale> scales;
    };

    std::vector<PractisedPoint> m_points;
    int m_askStep = -1;
    bool m_askHinted = false; // a wrong answer was given to the sheet asked now
    QString m_askFirstAnswer; // the first answer given to it
    Score m_score;
    bool m_nameAsked = false;
    QString m_studentName;
};

} // namespace plenmark
