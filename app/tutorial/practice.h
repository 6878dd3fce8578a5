// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/numbering.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace plenmark {

// Practice with no window: the points practised, the scale asked now and the score. The
// student types the sheet number of each scale of a point, from the 1:1,000,000 sheet
// down; a wrong answer gets a hint and another try, and a sheet may be given up.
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
        QString sentence;
    };

    // A new point of `series` (seconds of arc): its first scale is asked.
    void StartPoint(Series series, std::int32_t latSec, std::int32_t lonSec);
    // The point asked is left unfinished.
    void PutAway() { m_askStep = -1; }
    // The step whose sheet is asked; -1 with no point open.
    int AskedStep() const { return m_askStep; }
    bool IsAsking() const { return m_askStep >= 0; }
    Series PointSeries() const;

    // Checks an answer to the sheet asked, remembering the first answer given to it;
    // a right one is scored, a wrong one leaves a hint.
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
    // The summary as a PDF page, replaced whole or not at all; false with the reason.
    bool WriteSummaryPdf(const QString &path, QString *reason) const;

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
};

} // namespace plenmark
