// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/canvas.h"
#include "engine/numbering.h"
#include "state/tutorialstate.h"

#include <QLine>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace plenmark {

// How the sheet of one level is divided and labelled.
struct DiagramLayout {
    const NumberingLevel *numbering = nullptr; // the level's grid and labels

    int columns = 0;              // blocks across
    int rows = 0;                 // blocks down
    int boxWidth = 0;             // rectangle width in image pixels; the height is 440
    int edgeStepPx = 0;           // segment of the rectangle's top and bottom edges
    bool cornerSeconds = false;   // corner values carry seconds
    bool divisionSeconds = false; // division values carry seconds
};

// The layout of the levels the diagram draws, each on the sheet its parent level found.
// Open Series: levels 2 (the 6 x 4 degree 1:1,000,000 sheet in 6 x 4 blocks, a rectangle
// 660 wide) to 6 (the 1:10,000 sheet in 5 x 5 blocks). Old series: levels 2 (the
// 4 x 4 degree 1:1,000,000 sheet in 4 x 4 blocks), 4 (the 1:250,000 sheet in 4 x 4
// blocks) and 5 (the 1:50,000 sheet in quarters), all square. Nothing for any other
// level: the old 1:100,000 quarters (level 3) are named, not drawn.
std::optional<DiagramLayout> DiagramLayoutForLevel(Series series, int level);

// Draws the diagram of the sheet in `sheetFrame` on the canvas and finds the block that
// holds the point of interest. All working values live in the tutorial state, the
// series whose levels it draws included; this class keeps only the result of the last
// search.
//
// Coordinates are image pixels, y down. Every pause goes through the animation delay
// (0 seconds and the stated milliseconds), which may run window events: the entry boxes
// may change meanwhile, so the point of interest is given to the step by value and the
// boxes are never read here.
//
// Levels without a layout in the state's series draw nothing in the methods that
// depend on it.
class SheetDiagram {
public:
    // Shows a sheet number before its diagram; the size is that of the diagram's
    // rectangle in image pixels.
    using DisplayNumberFn = std::function<void(const QString &, QSize)>;

    SheetDiagram(TutorialState &state, Canvas &canvas, AnimationDelayFn animationDelay, DisplayNumberFn displayNumber);

    // One tutorial step at `level` of the state's series (one with a layout): shows
    // `sheetNumberText`, draws the diagram of `sheetFrame` centred on the canvas, finds
    // the block that holds the point (latitude north, longitude east) and narrows `sheetFrame` to it. False when the
    // point does not lie in the sheet (it was changed during the steps): the frame and `frameHistory` are then kept and
    // no block is marked. Also false for a level without a layout.
    bool FindNumberAfterIndexNo(int level, DegMinSec lat, DegMinSec lon);

    // Block size in seconds of arc at a level of the state's series: Open 3600, 900, 450,
    // 180, 36 for levels 2..6; old 3600, 1800, 900, 450 for levels 2..5; else 14400.
    void SetBlockSizes(int level);

    // The rectangle, clockwise from the top-left corner, in 440 short segments, each
    // preceded by a pause of delayMs.
    void DrawOuterrect(int left, int top, std::uint16_t delayMs);

    // Copies `sheetFrame` into `repeatFrame`, then writes the eight corner values in bold
    // and records them in the edge-value tables; nine pauses of delayMs.
    void WriteCornerVal(std::uint16_t delayMs);

    // The inner division lines with their values at both ends, recorded in entries 2 up
    // of the edge-value tables. The corner values must be written first. Longitudes that
    // would come closer than a blank to each other or to a corner on one line (the 36"
    // columns of the 1:2,000 sheet) are staggered: every second one stands one text line
    // higher above the top and lower below the bottom.
    void DrawDivisions(int left, int top);

    // The name of every block in its centre, in the order of the level.
    void WriteTextinBox(int left, int top);

    // Searches the row from the south and the column from the west, highlights the
    // bounding lines and values, marks the point and the block, narrows `sheetFrame`
    // and writes the level's entry of `frameHistory`. When the series' next level
    // divides an earlier sheet, not this block, both go back to that sheet: the Open
    // 1:25,000 quarter leaves the 1:50,000 sheet, which the 1:10,000 blocks divide. A block holds its south and west
    // edges, not its north and east ones. False, with nothing highlighted and the frame kept, when no block holds the
    // point.
    bool LocateColRow(DegMinSec lat, DegMinSec lon);

    // Two lines, (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4), red, 3 pixels wide.
    void HighlightLine(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // Redraws two recorded values in green, in bold when index is 1 or lastIndex (the
    // corners). Entries outside the canvas are simply clipped.
    void HighlightltlnVal(int index, const TxtInfo &first, const TxtInfo &second, int lastIndex);

    // The block found by the last search: row from the north and column from the west,
    // both from 1; -1 when that search found none or did not run.
    int FoundRow() const { return m_foundRow; }
    int FoundColumn() const { return m_foundColumn; }

    // The name written in the block at `column` (from the west) and `row` (from the
    // north), both from 1: "T" for column 2, row 4 at Open level 2; "7" for column 2,
    // row 3 at Open level 3; "H" for column 2, row 4 at old level 2. Empty outside the
    // level's blocks or for a level without a layout.
    static QString BlockLabel(Series series, int level, int column, int row);

private:
    enum class Axis { Rows, Columns };

    // Result of one line search. Positions count lines from the south or west edge (0)
    // to the north or east edge (count).
    struct LineSearch {
        int position = -1;     // the block's south or west line, -1 if none
        int lastPosition = -1; // the line at which the search stopped
        std::int32_t low = 0;  // the block's south or west bound in seconds of arc
    };

    // The row and the column lines that bound the block found.
    struct BlockLines {
        LineSearch rows;
        LineSearch columns;
    };

    // The steps of LocateColRow. The search walks the rows, then the columns, sets the
    // found row and column and turns the block's bounding lines red; nothing when no
    // block holds the point (p and q in seconds of arc).
    std::optional<BlockLines> SearchBlock(const DiagramLayout &layout, std::int32_t p, std::int32_t q,
                                          std::int32_t latStep, std::int32_t longStep);
    void NarrowFrame(int level, const BlockLines &block, std::int32_t latStep, std::int32_t longStep);
    void HighlightBlockValues(int columns);
    void MarkPoint(const DegMinSec &lat, const DegMinSec &lon, std::int32_t latStep, std::int32_t longStep,
                   int columns);

    LineSearch SearchLines(Axis axis, std::int32_t target, std::int32_t origin, std::int32_t step, int count,
                           bool animate);
    QLine SearchLine(Axis axis, int position, int count) const;
    void DrawLine(const QLine &line);
    // Whether the longitude values, divisions written at their x and the corners as the
    // top table holds them, come closer than a blank to a neighbour on one line.
    bool LongitudesRunTogether(const std::vector<TxtInfo> &divisions, int columns);
    void HighlightEdgePair(const EdgeValues &first, const EdgeValues &second, int index, int lastIndex);
    void Record(EdgeValues &table, int index, const QString &text, int x, int y);
    void Pause(std::uint16_t milliseconds);

    TutorialState &m_state;
    Canvas &m_canvas;
    AnimationDelayFn m_animationDelay;
    DisplayNumberFn m_displayNumber;
    int m_foundRow = -1;
    int m_foundColumn = -1;
};

} // namespace plenmark
