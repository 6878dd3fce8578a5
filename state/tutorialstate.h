// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"
#include "engine/numbering.h"
#include "state/animationdelay.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace plenmark {

// One value written beside the sheet diagram, with the canvas point (image pixels,
// y down) of its text's top-left corner, so that it can be redrawn in place.
struct TxtInfo {
    QString text;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The edge-value tables are indexed 1..7; element 0 is never used.
using EdgeValues = std::array<TxtInfo, 8>;

// The whole working state of the tutor. One instance lives in the main window for the
// life of the program and is handed by reference to the parts that read or write it.
// All of it is touched on the user-interface thread only.
struct TutorialState {
    // The point of interest as the entry boxes last delivered it.
    DegMinSec inputLat;
    DegMinSec inputLong;

    // Bounds of the sheet being worked, the frame as it was when the current step
    // began writing its corner values, and the frame saved for each level of the
    // series (1..6; element 0 is unused): entry k is the frame with which the step
    // after the one that finds level k starts. In the Open Series, where step k finds
    // level k + 1, that is step k. An entry is empty until a search of this run has
    // found it, so no step draws a frame left by another run or by a search that found
    // nothing.
    SheetFrame sheetFrame;
    SheetFrame repeatFrame;
    std::array<std::optional<SheetFrame>, 7> frameHistory{};

    // The numbering system the tutorial teaches; changed only while no run is under way.
    Series series = Series::Open;

    std::int32_t currentStep = -1; // -1 before START and after Clear, else 0..5
    std::int32_t currentLevel = 0; // the level of the series' table: 1 = 1:1,000,000, then by scale
    QString sheetNumberText;       // number of the sheet the current step divides

    std::int32_t speedFactor = SpeedNormal; // a SpeedFactor
    double zoomFactor = 0.0;                // key-map zoom: 0 shrunk away, 1.0 full size
    double zoomStep = 0.0625;               // zoom change per frame and per wheel notch

    // Size of the sheet diagram's rectangle in image pixels.
    std::int32_t boxWidth = 660;
    std::int32_t boxHeight = 440;

    bool aboutShownOnce = false;
    std::int32_t stepBlinkCount = 0;
    std::int32_t textBlinkCount = 0;

    // Pan of the key map in image pixels, set by the index-sheet search to centre the
    // sheet it found, cleared by the zoom-out and by Clear.
    std::int32_t panOffsetX = 0;
    std::int32_t panOffsetY = 0;

    // The closed outline (four corners and the first again, image pixels) last drawn
    // to mark a sheet or block.
    std::array<QPoint, 5> markPolygon{};

    // Sheet diagram: top-left corner in image pixels, block size in seconds of arc,
    // and the index of the north-corner entries of the edge-value tables.
    std::int32_t boxLeft = 0;
    std::int32_t boxTop = 0;
    std::int32_t longStepSec = 0;
    std::int32_t latStepSec = 0;
    std::int32_t lastLabelIndex = 0;

    // Values written around the diagram: longitudes above and below it (west to
    // east), latitudes left and right of it (south to north).
    EdgeValues topEdgeValues;
    EdgeValues leftEdgeValues;
    EdgeValues bottomEdgeValues;
    EdgeValues rightEdgeValues;
};

} // namespace plenmark
