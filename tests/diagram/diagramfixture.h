// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/canvas.h"
#include "diagram/sheetdiagram.h"
#include "state/tutorialstate.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/series.h"

#include <cstdint>
#include <functional>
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
// blanks the canvas, as the real one does before its animation.
struct DiagramFixture {
    struct PauseCall {
        std::uint16_t seconds;
        std::uint16_t milliseconds;
    };

    plenmark::TutorialState state;
    plenmark::Canvas canvas;
    std::vector<PauseCall> pauses;
    bool recordPauses = true;
    std::function<void()> onPause;
    plenmark::SheetDiagram diagram;
    // The point of interest, as the step controller hands it to each level.
    DegMinSec pointLat;
    DegMinSec pointLong;

    explicit DiagramFixture(int width = 1000, int height = 700)
        : diagram(
            state, canvas,
            [this](std::uint16_t s, std::uint16_t ms) {
                if (recordPauses)
                    pauses.push_back({s, ms});
                if (onPause)
                    onPause();
            },
            [this](const QString &, QSize) {
                if (!canvas.IsNull())
                    canvas.SetSize(canvas.Width(), canvas.Height());
            })
    {
        if (width > 0 && height > 0)
            canvas.SetSize(width, height);
    }

    // Starts from the index sheet of the point in the series, as step 0 leaves the state.
    void StartAt(const DegMinSec &lat, const DegMinSec &lon, plenmark::Series series = plenmark::Series::Open)
    {
        state.series = series;
        pointLat = lat;
        pointLong = lon;
        state.sheetFrame = IndexSheet(lat, lon, series);
        state.frameHistory[1] = state.sheetFrame;
        state.currentLevel = 1;
    }

    // Runs the drawn levels 2..last of the state's series in sequence like the step
    // controller; false at the first level whose search found no block.
    bool RunLevels(int last)
    {
        for (int level = 2; level <= last; ++level)
            if (plenmark::DiagramLayoutForLevel(state.series, level)
                && !diagram.FindNumberAfterIndexNo(level, pointLat, pointLong))
                return false;
        return true;
    }
};

} // namespace diagramtest
