// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/sheetdiagram.h"

#include "engine/tutorialsteps.h"
#include "style/look.h"

#include "engine/angletext.h"
#include "engine/conversions.h"

#include <QColor>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace plenmark {

namespace {

constexpr int kValueFontPoints = 14;
constexpr int kLabelFontPoints = 26;
constexpr std::uint16_t kStepPauseMs = 200;
constexpr std::uint16_t kSegmentPauseMs = 1;
constexpr int kSideSegmentPx = 4; // segment of every vertical edge and horizontal division
constexpr int kSearchPenWidth = 9;
constexpr int kMarkerRadiusPx = 5;
constexpr int kTintInsetPx = 3;
// Steps of a label's scale, and the share of its block a block label may take across
// and down when written larger.
constexpr int kScaleSteps = 20;
constexpr double kLabelFill = 0.8;

// An edge label: 24°15', or 73°07'30" on the grids finer than a minute.
QString EdgeLabel(const DegMinSec &angle, bool showSeconds)
{
    return QString::fromStdString(
        AngleText(angle, showSeconds ? AngleStyle::DiagramSeconds : AngleStyle::DiagramMinutes));
}

// Seconds of arc from the block's south or west edge to the point. Every grid starts at
// 0 degrees, so the block's edge lies on a whole multiple of its side.
std::int32_t OffsetInBlock(const DegMinSec &angle, std::int32_t blockSec)
{
    return blockSec > 0 ? DmsToSeconds(angle) % blockSec : 0;
}

// side * offset / step rounded to the nearest pixel, halves to the even neighbour.
// Exact in integers, so that an offset of exactly half a pixel rounds the same way on
// every machine.
int ScaleToPixels(int side, std::int32_t offset, std::int32_t step)
{
    if (step <= 0)
        return 0;
    const std::int64_t n = static_cast<std::int64_t>(side) * offset;
    std::int64_t q = n / step;
    std::int64_t r = n % step;
    if (r < 0) {
        r += step;
        --q;
    }
    if (2 * r > step || (2 * r == step && (q % 2 != 0)))
        ++q;
    return static_cast<int>(q);
}

bool ValidEdgeIndex(int index)
{
    return index >= 1 && index < static_cast<int>(EdgeValues{}.size());
}

} // namespace

std::optional<DiagramLayout> DiagramLayoutForLevel(Series series, int level)
{
    // The grid and the kind of label come from the numbering table, the rest from the
    // step that draws the level.
    const NumberingLevel *numbering = FindLevel(series, level);
    const std::optional<StepDrawing> drawing = DrawingOfLevel(series, level);
    if (!numbering || numbering->parent == 0 || !drawing)
        return std::nullopt;
    DiagramLayout layout;
    layout.numbering = numbering;
    layout.columns = numbering->columns;
    layout.rows = numbering->rows;
    layout.boxWidth = drawing->boxWidth;
    // Every edge is drawn in 110 segments.
    layout.edgeStepPx = drawing->boxWidth / 110;
    layout.cornerSeconds = drawing->cornerSeconds;
    layout.divisionSeconds = drawing->divisionSeconds;
    return layout;
}

SheetDiagram::SheetDiagram(Canvas &canvas, AnimationDelayFn animationDelay, DisplayNumberFn displayNumber)
    : m_canvas(canvas), m_animationDelay(std::move(animationDelay)), m_displayNumber(std::move(displayNumber))
{}

void SheetDiagram::Pause(std::uint16_t milliseconds)
{
    if (m_animationDelay)
        m_animationDelay(0, milliseconds);
}

QString SheetDiagram::BlockLabel(Series series, int level, int column, int row)
{
    const auto layout = DiagramLayoutForLevel(series, level);
    if (!layout)
        return {};
    // Rows count from the north here too. Block numbers are drawn without the leading
    // zero that the sheet number gives them.
    QString label = QString::fromStdString(plenmark::BlockLabel(*layout->numbering, column - 1, row - 1));
    if (label.size() == 2 && label.front() == u'0')
        label.remove(0, 1);
    return label;
}

bool SheetDiagram::SetUpStep(Series series, int level, const SheetFrame &frame)
{
    m_series = series;
    m_level = level;
    m_frame = frame;
    m_layout = DiagramLayoutForLevel(series, level);
    if (!m_layout)
        return false;
    m_boxWidth = m_layout->boxWidth;
    m_lastLabelIndex = m_layout->rows + 1;
    m_longStepSec = m_layout->numbering->blockWidthSec;
    m_latStepSec = m_layout->numbering->blockHeightSec;
    // Centred in the drawing area; a smaller area gives negative values and the canvas
    // clips the diagram.
    m_boxLeft = m_canvas.Width() / 2 - m_boxWidth / 2;
    m_boxTop = m_canvas.Height() / 2 - kBoxHeight / 2;
    m_valueScale = FitValueScale();
    m_labelScale = FitLabelScale();
    return true;
}

qreal SheetDiagram::FitValueScale() const
{
    const int most = static_cast<int>(std::floor(m_canvas.TextWish() * kScaleSteps + 1e-9));
    if (most <= kScaleSteps)
        return 1.0;
    // The values written on a blank canvas of the same size at each scale in turn, from
    // the largest wished, by the very code that writes them.
    Canvas trialCanvas;
    trialCanvas.SetSize(m_canvas.Width(), m_canvas.Height());
    SheetDiagram trial(trialCanvas, {}, {});
    for (int steps = most; steps > kScaleSteps; --steps) {
        trial.SetUpStep(m_series, m_level, m_frame);
        trial.m_valueScale = double(steps) / kScaleSteps;
        trial.WriteCornerValues(0);
        trial.DrawDivisions(trial.m_boxLeft, trial.m_boxTop);
        if (trial.ValuesStayClear())
            return trial.m_valueScale;
    }
    return 1.0;
}

bool SheetDiagram::ValuesStayClear()
{
    // Every value in its place, the corners in bold, with the corner it stands at: the
    // latitude and the longitude of one corner stand diagonally off it, their boxes
    // sharing the empty margin below the one and above the other, alike at every scale.
    struct Placed {
        QRect box;
        int corner = 0; // 1 NW, 2 NE, 3 SW, 4 SE, 0 for a division
        bool latitude = false;
    };
    std::vector<Placed> values;
    m_canvas.SetFontSize(kValueFontPoints, m_valueScale);
    const auto add = [&](const EdgeValues &table, int last, bool latitude, int firstCorner, int lastCorner) {
        for (int i = 1; i <= last; ++i) {
            const TxtInfo &t = table[static_cast<std::size_t>(i)];
            const int corner = i == 1 ? firstCorner : (i == last ? lastCorner : 0);
            m_canvas.SetFontStyle(corner != 0 ? Canvas::Bold : Canvas::Regular);
            values.push_back(
                {QRect(t.x, t.y, m_canvas.TextWidth(t.text), m_canvas.TextHeight(t.text)), corner, latitude});
        }
    };
    const int columns = m_layout->columns;
    add(m_topEdgeValues, columns + 1, false, 1, 2);
    add(m_bottomEdgeValues, columns + 1, false, 3, 4);
    add(m_leftEdgeValues, m_lastLabelIndex, true, 3, 1);
    add(m_rightEdgeValues, m_lastLabelIndex, true, 4, 2);
    m_canvas.SetFontStyle(Canvas::Regular);
    // On the canvas, and a blank apart where two share a line of writing.
    const int blank = m_canvas.TextWidth(QStringLiteral(" "));
    const QRect canvas(0, 0, m_canvas.Width(), m_canvas.Height());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Placed &a = values[i];
        if (!canvas.contains(a.box))
            return false;
        for (std::size_t j = i + 1; j < values.size(); ++j) {
            const Placed &b = values[j];
            if (a.corner != 0 && a.corner == b.corner && a.latitude != b.latitude)
                continue;
            if (a.box.adjusted(-blank, 0, blank, 0).intersects(b.box))
                return false;
        }
    }
    return true;
}

qreal SheetDiagram::FitLabelScale()
{
    const int most = static_cast<int>(std::floor(m_canvas.TextWish() * kScaleSteps + 1e-9));
    if (most <= kScaleSteps)
        return 1.0;
    const int room =
        static_cast<int>(kLabelFill * std::min(m_boxWidth / m_layout->columns, kBoxHeight / m_layout->rows));
    const int points = m_canvas.FontSize();
    const qreal scale = m_canvas.FontScale();
    const unsigned style = m_canvas.CurrentFontStyle();
    m_canvas.SetFontStyle(Canvas::Regular);
    int steps = most;
    for (; steps > kScaleSteps; --steps) {
        m_canvas.SetFontSize(kLabelFontPoints, double(steps) / kScaleSteps);
        bool fits = true;
        for (int row = 1; fits && row <= m_layout->rows; ++row)
            for (int column = 1; fits && column <= m_layout->columns; ++column) {
                const QString label = BlockLabel(m_series, m_level, column, row);
                fits = m_canvas.TextWidth(label) <= room && m_canvas.TextHeight(label) <= room;
            }
        if (fits)
            break;
    }
    m_canvas.SetFontSize(points, scale);
    m_canvas.SetFontStyle(style);
    return double(steps) / kScaleSteps;
}

std::optional<LatLonSec> SheetDiagram::PointAt(QPoint canvasPoint) const
{
    if (!m_layout || m_layout->columns <= 0 || m_longStepSec <= 0 || m_latStepSec <= 0)
        return std::nullopt;
    // Blocks are square, as the search lines and the mark place them.
    const int side = m_boxWidth / m_layout->columns;
    if (side <= 0)
        return std::nullopt;
    const int right = m_boxLeft + side * m_layout->columns;
    const int bottom = m_boxTop + side * m_layout->rows;
    const int x = canvasPoint.x();
    const int y = canvasPoint.y();
    if (x < m_boxLeft || x >= right || y <= m_boxTop || y > bottom)
        return std::nullopt;
    const std::int32_t west = DmsToSeconds(m_frame.westLong);
    const std::int32_t south = DmsToSeconds(m_frame.southLat);
    const auto toSeconds = [side](int pixels, std::int32_t stepSec) {
        return static_cast<std::int32_t>(std::lround(double(pixels) * stepSec / side));
    };
    // The last pixel before an edge may round onto it; it stays in this sheet.
    const std::int32_t widthSec = m_longStepSec * m_layout->columns;
    const std::int32_t heightSec = m_latStepSec * m_layout->rows;
    const std::int32_t lonSec = west + std::min(toSeconds(x - m_boxLeft, m_longStepSec), widthSec - 1);
    const std::int32_t latSec = south + std::min(toSeconds(bottom - y, m_latStepSec), heightSec - 1);
    return LatLonSec{latSec, lonSec};
}

std::optional<SheetFrame> SheetDiagram::FindNumberAfterIndexNo(Series series, int level, const SheetFrame &frame,
                                                               const QString &sheetNumber, DegMinSec lat, DegMinSec lon)
{
    m_foundRow = m_foundColumn = -1;
    const auto layout = DiagramLayoutForLevel(series, level);
    if (!layout)
        return std::nullopt;
    if (m_displayNumber)
        m_displayNumber(sheetNumber, QSize(layout->boxWidth, kBoxHeight));
    // Taken up after the number, which may leave the canvas at another size.
    SetUpStep(series, level, frame);

    m_canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
    m_canvas.SetPenWidth(3);
    m_canvas.SetPenColor(Colour(m_look, ColourRole::DrawingText));
    m_canvas.SetPenStyle(Canvas::PenStyle::Solid);
    m_canvas.SetPenMode(Canvas::PenMode::Copy);
    m_canvas.SetFontSize(kValueFontPoints, m_valueScale);

    DrawOuterRect(m_boxLeft, m_boxTop, kSegmentPauseMs);
    m_canvas.SetFontColor(Colour(m_look, ColourRole::DrawingText));
    WriteCornerValues(kStepPauseMs);
    DrawDivisions(m_boxLeft, m_boxTop);
    WriteBlockLabels(m_boxLeft, m_boxTop);
    return LocateBlock(lat, lon);
}

void SheetDiagram::DrawOuterRect(int left, int top, std::uint16_t delayMs)
{
    // A wide box takes longer steps along its top and bottom so that every edge takes
    // 110 segments.
    const int s = m_layout ? m_layout->edgeStepPx : kSideSegmentPx;
    const int across = m_boxWidth / s;
    const int down = kBoxHeight / kSideSegmentPx;

    m_canvas.MoveTo(left, top);
    for (int i = 1; i <= across; ++i) {
        Pause(delayMs);
        m_canvas.LineTo(left + s * i, top);
    }
    const int x = left + m_boxWidth;
    for (int i = 1; i <= down; ++i) {
        Pause(delayMs);
        m_canvas.LineTo(x, top + kSideSegmentPx * i);
    }
    const int y = top + kBoxHeight;
    for (int i = 1; i <= across; ++i) {
        Pause(delayMs);
        m_canvas.LineTo(x - s * i, y);
    }
    for (int i = 1; i <= down; ++i) {
        Pause(delayMs);
        m_canvas.LineTo(left, y - kSideSegmentPx * i);
    }
}

void SheetDiagram::Record(EdgeValues &table, int index, const QString &text, int x, int y)
{
    if (ValidEdgeIndex(index))
        table[static_cast<std::size_t>(index)] = TxtInfo{text, x, y};
}

void SheetDiagram::WriteCornerValues(std::uint16_t delayMs)
{
    if (!m_layout)
        return;
    const bool showSeconds = m_layout->cornerSeconds;
    const int east = m_layout->columns + 1;
    const int north = m_lastLabelIndex;
    const SheetFrame &frame = m_frame;
    const int left = m_boxLeft;
    const int top = m_boxTop;
    const int right = left + m_boxWidth;
    const int bottom = top + kBoxHeight;

    Pause(delayMs);
    m_canvas.SetFontStyle(Canvas::Bold);
    m_canvas.SetFontSize(kValueFontPoints, m_valueScale);

    auto write = [&](EdgeValues &table, int index, const QString &text, int x, int y) {
        Record(table, index, text, x, y);
        m_canvas.TextOut(x, y, text);
        Pause(delayMs);
    };

    // Latitudes stand right-aligned against the left edge and start at the right edge,
    // one blank from the edge, centred on the edge line; the right-hand text reuses the
    // measures of the left-hand one.
    struct Corner {
        DegMinSec value;
        int edge; // the edge line in image pixels: y for latitudes, x for longitudes
        int index;
    };
    for (const Corner &c : {Corner{frame.northLat, top, north}, Corner{frame.southLat, bottom, 1}}) {
        const QString v = EdgeLabel(c.value, showSeconds);
        const QString leftText = v + u' ';
        const int w = m_canvas.TextWidth(leftText);
        const int h = m_canvas.TextHeight(leftText);
        write(m_leftEdgeValues, c.index, leftText, left - w, c.edge - h / 2);
        write(m_rightEdgeValues, c.index, u' ' + v + u' ', right, c.edge - h / 2);
    }

    // Longitudes stand centred on the edge line, a quarter text height above the top and
    // half a text height below the bottom.
    for (const Corner &c : {Corner{frame.westLong, left, 1}, Corner{frame.eastLong, right, east}}) {
        const QString v = EdgeLabel(c.value, showSeconds);
        const int w = m_canvas.TextWidth(v);
        const int h = m_canvas.TextHeight(v);
        write(m_topEdgeValues, c.index, v, c.edge - w / 2, top - (h + h / 4));
        write(m_bottomEdgeValues, c.index, v, c.edge - w / 2, bottom + h / 2);
    }

    m_canvas.SetFontStyle(Canvas::Regular);
}

void SheetDiagram::DrawDivisions(int left, int top)
{
    if (!m_layout)
        return;
    m_canvas.SetFontColor(Colour(m_look, ColourRole::DivisionValue));
    m_canvas.SetPenColor(Colour(m_look, ColourRole::DivisionValue));
    m_canvas.SetFontSize(kValueFontPoints, m_valueScale);
    const int columns = m_layout->columns;
    const int rows = m_layout->rows;
    const bool showSeconds = m_layout->divisionSeconds;
    // A vertical division grows in segments as long as the number of columns.
    const int segment = columns;
    const std::int32_t west = DmsToSeconds(m_frame.westLong);
    const std::int32_t south = DmsToSeconds(m_frame.southLat);

    // Longitudes stand centred on their lines like the corner values. Where they would run
    // together on one line, every second one stands a text line further from the box,
    // above the top and below the bottom; the tables keep where each stands, so that the
    // highlight writes it over itself.
    std::vector<TxtInfo> longitudes;
    for (int k = 1; k < columns; ++k) {
        const QString t = EdgeLabel(SecondsToDms(west + k * m_longStepSec), showSeconds);
        const int x = left + k * (m_boxWidth / columns);
        longitudes.push_back(TxtInfo{t, x - m_canvas.TextWidth(t) / 2, 0});
    }
    const bool staggered = LongitudesRunTogether(longitudes, columns);

    for (int k = 1; k < columns; ++k) {
        const TxtInfo &value = longitudes[static_cast<std::size_t>(k - 1)];
        const QString &t = value.text;
        const int x = left + k * (m_boxWidth / columns);
        const int h = m_canvas.TextHeight(t);
        const int further = staggered && k % 2 == 0 ? h : 0;
        const int labelTop = top - (h + h / 4) - further;
        m_canvas.TextOut(value.x, labelTop, t);
        Record(m_topEdgeValues, k + 1, t, value.x, labelTop);

        m_canvas.MoveTo(x, top);
        for (int s = 1; s <= kBoxHeight / segment; ++s) {
            Pause(kSegmentPauseMs);
            m_canvas.LineTo(x, top + segment * s);
        }

        const int labelBottom = top + kBoxHeight + h / 2 + further;
        m_canvas.TextOut(value.x, labelBottom, t);
        Record(m_bottomEdgeValues, k + 1, t, value.x, labelBottom);
        Pause(kStepPauseMs);
    }

    for (int k = 1; k < rows; ++k) {
        const QString t = EdgeLabel(SecondsToDms(south + k * m_latStepSec), showSeconds) + u' ';
        const int y = top + kBoxHeight - k * (kBoxHeight / rows);
        const int w = m_canvas.TextWidth(t);
        const int h = m_canvas.TextHeight(t);
        m_canvas.TextOut(left - w, y - h / 2, t);
        Record(m_leftEdgeValues, k + 1, t, left - w, y - h / 2);

        m_canvas.MoveTo(left, y);
        for (int s = 1; s <= m_boxWidth / kSideSegmentPx; ++s) {
            Pause(kSegmentPauseMs);
            m_canvas.LineTo(left + kSideSegmentPx * s, y);
        }

        const QString rightText = u' ' + t;
        const int rightX = left + m_boxWidth;
        m_canvas.TextOut(rightX, y - h / 2, rightText);
        Record(m_rightEdgeValues, k + 1, rightText, rightX, y - h / 2);
        Pause(kStepPauseMs);
    }
}

bool SheetDiagram::LongitudesRunTogether(const std::vector<TxtInfo> &divisions, int columns)
{
    if (!ValidEdgeIndex(columns + 1))
        return false;
    // Along the edge from the west corner to the east one, both written in bold before
    // the divisions; a value closer than one blank to the one before it joins it.
    const int blank = m_canvas.TextWidth(QStringLiteral(" "));
    const TxtInfo &westCorner = m_topEdgeValues[1];
    const TxtInfo &eastCorner = m_topEdgeValues[static_cast<std::size_t>(columns) + 1];
    const unsigned style = m_canvas.CurrentFontStyle();
    m_canvas.SetFontStyle(Canvas::Bold);
    int end = westCorner.x + m_canvas.TextWidth(westCorner.text);
    m_canvas.SetFontStyle(style);
    for (const TxtInfo &value : divisions) {
        if (value.x - end < blank)
            return true;
        end = value.x + m_canvas.TextWidth(value.text);
    }
    return eastCorner.x - end < blank;
}

void SheetDiagram::WriteBlockLabels(int left, int top)
{
    if (!m_layout)
        return;
    const DiagramLayout &layout = *m_layout;
    m_canvas.SetFontSize(kLabelFontPoints, m_labelScale);
    m_canvas.SetFontColor(Colour(m_look, ColourRole::BlockLabel));
    m_canvas.SetBrushStyle(Canvas::BrushStyle::Clear);

    const int cw = m_boxWidth / layout.columns;
    const int rh = kBoxHeight / layout.rows;
    auto write = [&](int column, int row) {
        const QString label = BlockLabel(m_series, m_level, column, row);
        const int cx = left + cw / 2 + (column - 1) * cw;
        const int cy = top + rh / 2 + (row - 1) * rh;
        m_canvas.TextOut(cx - m_canvas.TextWidth(label) / 2, cy - m_canvas.TextHeight(label) / 2, label);
        Pause(kStepPauseMs);
    };

    // Letters and numbers in the order they count; the quarters column by column.
    const NumberingLevel &numbering = *layout.numbering;
    if (numbering.order == LabelOrder::RowByRow && numbering.kind != LabelKind::Quarter) {
        for (int row = 1; row <= layout.rows; ++row)
            for (int column = 1; column <= layout.columns; ++column)
                write(column, row);
    } else {
        for (int column = 1; column <= layout.columns; ++column)
            for (int row = 1; row <= layout.rows; ++row)
                write(column, row);
    }
}

QLine SheetDiagram::SearchLine(Axis axis, int position, int count) const
{
    if (axis == Axis::Rows) {
        // Horizontal line i (0 = top edge) lies at boxTop + i * row height; the search
        // walks from the bottom edge up.
        const int i = count - position;
        const int y = m_boxTop + i * (kBoxHeight / count);
        return QLine(m_boxLeft, y, m_boxLeft + m_boxWidth, y);
    }
    const int x = m_boxLeft + position * (m_boxWidth / count);
    return QLine(x, m_boxTop, x, m_boxTop + kBoxHeight);
}

void SheetDiagram::DrawLine(const QLine &line)
{
    m_canvas.MoveTo(line.x1(), line.y1());
    m_canvas.LineTo(line.x2(), line.y2());
}

SheetDiagram::LineSearch SheetDiagram::SearchLines(Axis axis, std::int32_t target, std::int32_t origin,
                                                   std::int32_t step, int count, bool animate)
{
    LineSearch result;
    std::int32_t lower = origin;
    for (int k = 0; k <= count; ++k) {
        const QLine line = SearchLine(axis, k, count);
        if (animate) {
            DrawLine(line);
            Pause(kStepPauseMs);
        }
        // Inclusive at both ends and a later match wins: a point on a dividing line ends
        // in the block north or east of it. A match on the far edge means the point lies
        // on or beyond it, in the next sheet, so no block of this one holds it.
        if (lower <= target && target <= lower + step) {
            result.position = k < count ? k : -1;
            result.low = lower;
        }
        if (animate && result.position < 0)
            DrawLine(line); // not-xor: the second pass wipes the line
        result.lastPosition = k;
        if (result.position >= 0 && k == result.position + 1)
            break;
        lower += step;
    }
    return result;
}

void SheetDiagram::HighlightLine(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    m_canvas.SetPenMode(Canvas::PenMode::Copy);
    m_canvas.SetPenWidth(3);
    m_canvas.SetPenColor(Colour(m_look, ColourRole::FoundLine));
    m_canvas.MoveTo(x1, y1);
    m_canvas.LineTo(x2, y2);
    m_canvas.MoveTo(x3, y3);
    m_canvas.LineTo(x4, y4);
}

void SheetDiagram::HighlightLatLonValue(int index, const TxtInfo &first, const TxtInfo &second, int lastIndex)
{
    // Corner values were written in bold; redrawn in their own style they cover the
    // black text exactly.
    m_canvas.SetFontStyle(index == 1 || index == lastIndex ? Canvas::Bold : Canvas::Regular);
    m_canvas.SetFontColor(Colour(m_look, ColourRole::Drawing));
    m_canvas.TextOut(first.x, first.y, first.text);
    m_canvas.TextOut(second.x, second.y, second.text);
    m_canvas.SetFontColor(Colour(m_look, ColourRole::FoundValue));
    m_canvas.TextOut(first.x, first.y, first.text);
    m_canvas.TextOut(second.x, second.y, second.text);
}

void SheetDiagram::HighlightEdgePair(const EdgeValues &first, const EdgeValues &second, int index, int lastIndex)
{
    if (!ValidEdgeIndex(index))
        return;
    const auto i = static_cast<std::size_t>(index);
    HighlightLatLonValue(index, first[i], second[i], lastIndex);
}

std::optional<SheetFrame> SheetDiagram::LocateBlock(DegMinSec lat, DegMinSec lon)
{
    m_foundRow = m_foundColumn = -1;
    if (!m_layout)
        return std::nullopt;
    const auto block = SearchBlock(DmsToSeconds(lat), DmsToSeconds(lon));
    if (!block)
        return std::nullopt;
    HighlightBlockValues();
    MarkPoint(lat, lon);
    return NextFrame(*block);
}

std::optional<SheetDiagram::BlockLines> SheetDiagram::SearchBlock(std::int32_t p, std::int32_t q)
{
    const DiagramLayout &layout = *m_layout;
    const std::int32_t latStep = m_latStepSec;
    const std::int32_t longStep = m_longStepSec;
    const int columns = layout.columns;
    const int rows = layout.rows;
    const std::int32_t south = DmsToSeconds(m_frame.southLat);
    const std::int32_t west = DmsToSeconds(m_frame.westLong);

    m_canvas.SetPenMode(Canvas::PenMode::NotXor);
    m_canvas.SetPenWidth(kSearchPenWidth);
    m_canvas.SetPenColor(Colour(m_look, ColourRole::SearchLine));
    const LineSearch rowSearch = SearchLines(Axis::Rows, p, south, latStep, rows, true);
    if (rowSearch.position < 0)
        return std::nullopt;
    m_foundRow = rows - rowSearch.position;

    // Bounding lines turn red only for a block that exists, so a point east or west of
    // the sheet leaves no red rows behind.
    const bool columnExists = SearchLines(Axis::Columns, q, west, longStep, columns, false).position >= 0;
    if (columnExists) {
        const QLine a = SearchLine(Axis::Rows, rowSearch.position, rows);
        const QLine b = SearchLine(Axis::Rows, rowSearch.lastPosition, rows);
        HighlightLine(a.x1(), a.y1(), a.x2(), a.y2(), b.x1(), b.y1(), b.x2(), b.y2());
    }

    m_canvas.SetPenMode(Canvas::PenMode::NotXor);
    m_canvas.SetPenWidth(kSearchPenWidth);
    m_canvas.SetPenColor(Colour(m_look, ColourRole::SearchLine));
    const LineSearch columnSearch = SearchLines(Axis::Columns, q, west, longStep, columns, true);
    if (columnSearch.position < 0)
        return std::nullopt;
    m_foundColumn = columnSearch.position + 1;
    {
        const QLine a = SearchLine(Axis::Columns, columnSearch.position, columns);
        const QLine b = SearchLine(Axis::Columns, columnSearch.lastPosition, columns);
        HighlightLine(a.x1(), a.y1(), a.x2(), a.y2(), b.x1(), b.y1(), b.x2(), b.y2());
    }
    return BlockLines{rowSearch, columnSearch};
}

SheetFrame SheetDiagram::NextFrame(const BlockLines &block) const
{
    // The block, unless the next level of the table divides an earlier sheet: then the
    // sheet of that level that holds the block, such as the 1:50,000 sheet after the Open
    // 1:25,000 quarter, since the 1:10,000 blocks of the next step are fifths of it. Every
    // grid starts at 0 degrees, so that sheet's edges lie on whole multiples of its side.
    std::int32_t south = block.rows.low;
    std::int32_t west = block.columns.low;
    std::int32_t height = m_latStepSec;
    std::int32_t width = m_longStepSec;
    const NumberingLevel *next = FindLevel(m_series, m_level + 1);
    const NumberingLevel *kept =
        next && next->parent >= 1 && next->parent < m_level ? FindLevel(m_series, next->parent) : nullptr;
    if (kept && kept->blockHeightSec > 0 && kept->blockWidthSec > 0) {
        height = kept->blockHeightSec;
        width = kept->blockWidthSec;
        south -= south % height;
        west -= west % width;
    }
    SheetFrame frame;
    frame.southLat = SecondsToDms(south);
    frame.northLat = SecondsToDms(south + height);
    frame.westLong = SecondsToDms(west);
    frame.eastLong = SecondsToDms(west + width);
    return frame;
}

void SheetDiagram::HighlightBlockValues()
{
    const int columns = m_layout->columns;
    m_canvas.SetPenWidth(1);
    m_canvas.SetFontSize(kValueFontPoints, m_valueScale);
    const int n = m_lastLabelIndex - m_foundRow;
    HighlightEdgePair(m_leftEdgeValues, m_rightEdgeValues, n, m_lastLabelIndex);
    HighlightEdgePair(m_leftEdgeValues, m_rightEdgeValues, n + 1, m_lastLabelIndex);
    HighlightEdgePair(m_topEdgeValues, m_bottomEdgeValues, m_foundColumn, columns + 1);
    HighlightEdgePair(m_topEdgeValues, m_bottomEdgeValues, m_foundColumn + 1, columns + 1);
}

void SheetDiagram::MarkPoint(const DegMinSec &lat, const DegMinSec &lon)
{
    // The block in image pixels; blocks are square.
    const int side = m_boxWidth / m_layout->columns;
    const int blockLeft = m_boxLeft + (m_foundColumn - 1) * side;
    const int blockRight = blockLeft + side;
    const int blockBottom = m_boxTop + m_foundRow * side;
    const int blockTop = blockBottom - side;

    const int x = blockLeft + ScaleToPixels(side, OffsetInBlock(lon, m_longStepSec), m_longStepSec);
    const int y = blockBottom - ScaleToPixels(side, OffsetInBlock(lat, m_latStepSec), m_latStepSec);

    // A red ring round the point and red dotted cross-hairs over the whole diagram.
    m_canvas.SetPenColor(Colour(m_look, ColourRole::FoundLine));
    m_canvas.SetPenMode(Canvas::PenMode::Copy);
    m_canvas.SetPenStyle(Canvas::PenStyle::Solid);
    m_canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
    m_canvas.Ellipse(x - kMarkerRadiusPx, y - kMarkerRadiusPx, x + kMarkerRadiusPx, y + kMarkerRadiusPx);
    m_canvas.SetPenStyle(Canvas::PenStyle::Dot);
    m_canvas.MoveTo(x, m_boxTop);
    m_canvas.LineTo(x, m_boxTop + kBoxHeight);
    m_canvas.MoveTo(m_boxLeft, y);
    m_canvas.LineTo(m_boxLeft + m_boxWidth, y);

    // The block tinted in not-xor, so that the lines and labels inside stay readable.
    m_canvas.SetPenColor(Colour(m_look, ColourRole::FoundValue));
    m_canvas.SetPenMode(Canvas::PenMode::NotXor);
    m_canvas.SetBrushStyle(Canvas::BrushStyle::Solid);
    m_canvas.SetBrushColor(Colour(m_look, ColourRole::FoundTint));
    m_markPolygon = {QPoint(blockLeft + kTintInsetPx, blockTop + kTintInsetPx),
                     QPoint(blockRight - kTintInsetPx, blockTop + kTintInsetPx),
                     QPoint(blockRight - kTintInsetPx, blockBottom - kTintInsetPx),
                     QPoint(blockLeft + kTintInsetPx, blockBottom - kTintInsetPx),
                     QPoint(blockLeft + kTintInsetPx, blockTop + kTintInsetPx)};
    m_canvas.Polygon(m_markPolygon);
    m_canvas.SetPenMode(Canvas::PenMode::Copy);
}

} // namespace plenmark
