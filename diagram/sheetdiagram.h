// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/canvas.h"
#include "engine/degminsec.h"
#include "engine/numbering.h"
#include "state/animationdelay.h"
#include "style/look.h"

#include <QLine>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

// Draws the diagram of one sheet on the canvas and finds the block that holds the point
// of interest. The series, the level, the sheet and the point come with each step; the
// diagram keeps what it drew last (the box, the block sizes, the values written around
// it, the block found and its outline), so that the last step can be read back.
//
// Coordinates are image pixels, y down. Every pause goes through the animation delay
// (0 seconds and the stated milliseconds), which may run window events: the entry boxes
// may change meanwhile, so the point of interest is given to the step by value and the
// boxes are never read here.
//
// The drawing pieces below draw the step that SetUpStep took up; for a level without a
// layout they draw nothing.
class SheetDiagram {
public:
    // Shows a sheet number before its diagram; the size is that of the diagram's
    // rectangle in image pixels.
    using DisplayNumberFn = std::function<void(const QString &, QSize)>;

    // Every rectangle is this high; the width is the layout's.
    static constexpr int kBoxHeight = 440;

    SheetDiagram(Canvas &canvas, AnimationDelayFn animationDelay, DisplayNumberFn displayNumber);

    // The look the diagram is drawn in from its next drawing; set it between
    // animations, since a search line drawn in one look's colour is wiped with the same
    // colour.
    void SetLook(Look look) { m_look = look; }

    // One tutorial step at `level` of `series` (a level with a layout): shows
    // `sheetNumber`, the number of the sheet being divided, draws the diagram of `frame`,
    // that sheet, centred on the canvas, and finds the block that holds the point
    // (latitude north, longitude east). Returns the frame the next step starts from: the
    // block, or when the series' next level divides an earlier sheet, not this block,
    // that sheet (the Open 1:25,000 quarter gives back the 1:50,000 sheet, which the
    // 1:10,000 blocks divide). Nothing when no block holds the point (it was changed
    // during the steps) or the level has no layout; nothing is highlighted then.
    std::optional<SheetFrame> FindNumberAfterIndexNo(Series series, int level, const SheetFrame &frame,
                                                     const QString &sheetNumber, DegMinSec lat, DegMinSec lon);

    // Takes up `level` of `series` for the sheet `frame` without drawing: the layout,
    // the box centred on the canvas (a smaller canvas gives negative values and clips
    // the diagram), the block sizes, the index of the north-corner entries and the scale
    // of its text. False for a level without a layout, which the drawing pieces then
    // leave undrawn.
    // Where the canvas wishes its text larger (Canvas::TextWish), the values around the
    // box and the block labels are written as large as the wish, in twentieths, or as
    // the room allows: the values stay on the canvas and a blank apart from each other
    // (but for the two at one corner, which stand diagonally off it), and each label
    // takes at most four fifths of its block across and down.
    bool SetUpStep(Series series, int level, const SheetFrame &frame);

    // The rectangle, clockwise from the top-left corner, in 440 short segments, each
    // preceded by a pause of delayMs.
    void DrawOuterRect(int left, int top, std::uint16_t delayMs);

    // Writes the eight corner values of the step's sheet in bold and records them in the
    // edge-value tables; nine pauses of delayMs.
    void WriteCornerValues(std::uint16_t delayMs);

    // The inner division lines with their values at both ends, recorded in entries 2 up
    // of the edge-value tables. The corner values must be written first. Longitudes that
    // would come closer than a blank to each other or to a corner on one line (the 36"
    // columns of the 1:2,000 sheet) are staggered: every second one stands one text line
    // higher above the top and lower below the bottom.
    void DrawDivisions(int left, int top);

    // The name of every block in its centre, in the order of the level.
    void WriteBlockLabels(int left, int top);

    // Searches the row from the south and the column from the west, highlights the
    // bounding lines and values, marks the point and the block, and returns the frame the
    // next step starts from, as FindNumberAfterIndexNo does. A block holds its south and
    // west edges, not its north and east ones. Nothing, with nothing highlighted, when no
    // block holds the point.
    std::optional<SheetFrame> LocateBlock(DegMinSec lat, DegMinSec lon);

    // Two lines, (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4), red, 3 pixels wide.
    void HighlightLine(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // Redraws two recorded values in green, in bold when index is 1 or lastIndex (the
    // corners). Entries outside the canvas are simply clipped.
    void HighlightLatLonValue(int index, const TxtInfo &first, const TxtInfo &second, int lastIndex);

    // The point of the sheet taken up last that the diagram shows at the canvas point
    // (image pixels, y down), to the nearest second (halves away from zero): the box
    // spans the sheet, its blocks square, as MarkPoint places the point. Nothing outside
    // the box, on its north or east edge (which belong to the next sheet), or for a step
    // without a layout.
    // Example: at Open level 2 on G43 (24° to 28° N, 72° to 78° E) in a box whose left
    // edge is at x 192 and top at 131, (302, 461) is 25° N 73° E.
    std::optional<LatLonSec> PointAt(QPoint canvasPoint) const;

    // The block found by the last search: row from the north and column from the west,
    // both from 1; -1 when that search found none or did not run.
    int FoundRow() const { return m_foundRow; }
    int FoundColumn() const { return m_foundColumn; }

    // The step taken up last: its series, level and the sheet it divides (the one drawn
    // again on Repeat).
    Series StepSeries() const { return m_series; }
    int StepLevel() const { return m_level; }
    const SheetFrame &StepFrame() const { return m_frame; }

    // The box of the step in image pixels and the side of its blocks in seconds of arc:
    // Open 3600, 900, 450, 180, 36 for levels 2..6; old 3600, 900, 450 for levels 2, 4, 5.
    int BoxLeft() const { return m_boxLeft; }
    int BoxTop() const { return m_boxTop; }
    int BoxWidth() const { return m_boxWidth; }
    int BoxHeight() const { return kBoxHeight; }
    std::int32_t StepLatSec() const { return m_latStepSec; }
    std::int32_t StepLongSec() const { return m_longStepSec; }
    // The index of the north-corner entries of the left and right tables: rows + 1.
    int LastLabelIndex() const { return m_lastLabelIndex; }
    // The scales at which the step's values and block labels are written: 1 unless the
    // canvas wishes its text larger.
    qreal ValueScale() const { return m_valueScale; }
    qreal LabelScale() const { return m_labelScale; }

    // Values written around the diagram: longitudes above and below it (west to east),
    // latitudes left and right of it (south to north).
    const EdgeValues &TopEdgeValues() const { return m_topEdgeValues; }
    const EdgeValues &BottomEdgeValues() const { return m_bottomEdgeValues; }
    const EdgeValues &LeftEdgeValues() const { return m_leftEdgeValues; }
    const EdgeValues &RightEdgeValues() const { return m_rightEdgeValues; }

    // The closed outline (four corners and the first again) of the block last tinted.
    const std::array<QPoint, 5> &MarkPolygon() const { return m_markPolygon; }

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

    // The steps of LocateBlock. The search walks the rows, then the columns, sets the
    // found row and column and turns the block's bounding lines red; nothing when no
    // block holds the point (p and q in seconds of arc).
    std::optional<BlockLines> SearchBlock(std::int32_t p, std::int32_t q);
    SheetFrame NextFrame(const BlockLines &block) const;
    void HighlightBlockValues();
    void MarkPoint(const DegMinSec &lat, const DegMinSec &lon);

    LineSearch SearchLines(Axis axis, std::int32_t target, std::int32_t origin, std::int32_t step, int count,
                           bool animate);
    QLine SearchLine(Axis axis, int position, int count) const;
    void DrawLine(const QLine &line);
    // Whether the longitude values, divisions written at their x and the corners as the
    // top table holds them, come closer than a blank to a neighbour on one line.
    bool LongitudesRunTogether(const std::vector<TxtInfo> &divisions, int columns);
    void HighlightEdgePair(const EdgeValues &first, const EdgeValues &second, int index, int lastIndex);
    void Record(EdgeValues &table, int index, const QString &text, int x, int y);
    // The largest scale of the text, up to the canvas's wish, at which the values and the
    // labels keep their room.
    qreal FitValueScale() const;
    bool ValuesStayClear();
    qreal FitLabelScale();
    void Pause(std::uint16_t milliseconds);

    Canvas &m_canvas;
    AnimationDelayFn m_animationDelay;
    DisplayNumberFn m_displayNumber;
    Look m_look = Look::Design;

    // The step taken up last and its layout (none for a level without one).
    Series m_series = Series::Open;
    int m_level = 0;
    SheetFrame m_frame;
    std::optional<DiagramLayout> m_layout;

    // The box in image pixels, the block size in seconds of arc and the index of the
    // north-corner entries of the edge-value tables.
    int m_boxLeft = 0;
    int m_boxTop = 0;
    int m_boxWidth = 660;
    std::int32_t m_longStepSec = 0;
    std::int32_t m_latStepSec = 0;
    int m_lastLabelIndex = 0;
    qreal m_valueScale = 1.0;
    qreal m_labelScale = 1.0;

    EdgeValues m_topEdgeValues;
    EdgeValues m_leftEdgeValues;
    EdgeValues m_bottomEdgeValues;
    EdgeValues m_rightEdgeValues;

    std::array<QPoint, 5> m_markPolygon{};
    int m_foundRow = -1;
    int m_foundColumn = -1;
};

} // namespace plenmark
