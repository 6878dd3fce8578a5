// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/canvas.h"
#include "diagram/sheetdiagram.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/series.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace diagramtest {

using plenmark::DegMinSec;
using plenmark::SheetFrame;
using testsupport::Dms;
using testsupport::Frame;

// The 1:1,000,000 sheet that holds the point, as the key-map search leaves it: south on
// the 4-degree parallel at or below, west on the meridian at or west of it, every 6
// degrees from 66 E in the Open Series and every 4 degrees from 68 E in the old one.
inline SheetFrame IndexSheet(const DegMinSec &lat, const DegMinSec &lon, plenmark::Series series)
{
    const int width = series == plenmark::Series::Open ? 6 : 4;
    const int origin = series == plenmark::Series::Open ? 66 : 68;
    const int south = lat.degrees / 4 * 4;
    const int offset = lon.degrees - origin;
    const int west = origin + width * (offset >= 0 ? offset / width : -((-offset + width - 1) / width));
    return Frame({.south = Dms(south), .north = Dms(south + 4), .west = Dms(west), .east = Dms(west + width)});
}

// A diagram over a white canvas with counting no-op pauses. The number display only
// blanks the canvas, as the real one does before its animation, and keeps the number.
struct DiagramFixture {
    struct PauseCall {
        std::uint16_t seconds;
        std::uint16_t milliseconds;
    };

    plenmark::Canvas canvas;
    std::vector<PauseCall> pauses;
    bool recordPauses = true;
    std::function<void()> onPause;
    QString shownNumber;
    plenmark::SheetDiagram diagram;
    // The run as the step controller keeps it: the series, the point of interest and the
    // frame the next step starts from.
    plenmark::Series series = plenmark::Series::Open;
    DegMinSec pointLat;
    DegMinSec pointLong;
    SheetFrame frame;

    explicit DiagramFixture(int width = 1000, int height = 700)
        : diagram(
            canvas,
            [this](std::uint16_t s, std::uint16_t ms) {
                if (recordPauses)
                    pauses.push_back({s, ms});
                if (onPause)
                    onPause();
            },
            [this](const QString &number, QSize) {
                shownNumber = number;
                if (!canvas.IsNull())
                    canvas.SetSize(canvas.Width(), canvas.Height());
            })
    {
        if (width > 0 && height > 0)
            canvas.SetSize(width, height);
    }

    // Starts from the index sheet of the point in the series, as step 0 leaves the run.
    void StartAt(const DegMinSec &lat, const DegMinSec &lon, plenmark::Series runSeries = plenmark::Series::Open)
    {
        series = runSeries;
        pointLat = lat;
        pointLong = lon;
        frame = IndexSheet(lat, lon, series);
    }

    // One step at `level` from the frame the last one left; the frame moves on to the one
    // returned. Nothing, and the frame kept, when the step found no block.
    std::optional<SheetFrame> Step(int level, const QString &sheetNumber = {})
    {
        const auto next = diagram.FindNumberAfterIndexNo(series, level, frame, sheetNumber, pointLat, pointLong);
        if (next)
            frame = *next;
        return next;
    }

    // Runs the drawn levels 2..last of the series in sequence like the step controller;
    // false at the first level whose search found no block.
    bool RunLevels(int last)
    {
        for (int level = 2; level <= last; ++level)
            if (plenmark::DiagramLayoutForLevel(series, level) && !Step(level))
                return false;
        return true;
    }
};

} // namespace diagramtest
