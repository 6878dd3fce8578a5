// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/keymapview.h"
#include "canvas/checkeddevice.h"
#include "canvas/safefile.h"
#include "engine/conversions.h"
#include "keymap/projection.h"
#include "style/look.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plenmark {

namespace {

// The number display's number, a pale watermark behind the diagram drawn after it, in
// every look: the panel shows the number to read.
const QColor kNumberText(238, 238, 238);
// The labels grow in steps of one twentieth.
constexpr int kLabelScaleSteps = 20;

// Index range of part k in the shape's points, kept inside the points actually held,
// whatever the stored part indices and counts say. False when the part has no point.
bool PartRange(const PolygonShpInfo &shape, std::size_t k, std::size_t partCount, int &first, int &last)
{
    const int held = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(shape.numPoints, 0)), shape.points.size()));
    first = shape.parts[k];
    last = k + 1 < partCount ? shape.parts[k + 1] - 1 : shape.numPoints - 1;
    last = std::min(last, held - 1);
    return first >= 0 && first <= last;
}

std::size_t PartCount(const PolygonShpInfo &shape)
{
    return std::min<std::size_t>(static_cast<std::size_t>(std::max(shape.numParts, 0)), shape.parts.size());
}

} // namespace

KeyMapView::KeyMapView(const KeyMapData &data, Canvas &canvas, AnimationDelayFn animationDelay)
    : m_data(&data), m_canvas(canvas), m_animationDelay(std::move(animationDelay))
{}

void KeyMapView::SetData(const KeyMapData &data)
{
    m_data = &data;
    // The label sizes belong to the old labels; a table of as many labels in the same
    // font would otherwise keep them.
    m_labelSizes.clear();
    m_projectedParts.clear();
}

void KeyMapView::SetScrollBoxSize(int width, int height)
{
    m_scrollBoxWidth = width;
    m_scrollBoxHeight = height;
}

double KeyMapView::FitScale(const MapExtent &box, int width, int height)
{
    const double boxWidth = box.xMax - box.xMin;
    const double boxHeight = box.yMax - box.yMin;
    // A window smaller than the margin would otherwise give a negative scale and draw
    // the map mirrored; an empty box would divide by zero.
    if (!(boxWidth > 0.0) || !(boxHeight > 0.0) || width <= 0 || height <= 0)
        return 0.0;
    const double sx = width / boxWidth;
    const double sy = height / boxHeight;
    return sx < sy ? sx : sy;
}

void KeyMapView::CalculateSF()
{
    const MapExtent &e = m_data->mapExtent;
    m_viewScale = FitScale(e, m_scrollBoxWidth - 50, m_scrollBoxHeight - 50) * m_zoom;
    const int w = m_canvas.Width();
    const int h = m_canvas.Height();
    m_viewRect = QRect(QPoint(1, 1), QPoint(w, h));
    // Truncating division: a map wider than the image gives a negative origin.
    m_viewOriginX = (w - RoundHalfEven((e.xMax - e.xMin) * m_viewScale)) / 2;
    m_viewOriginY = (h - RoundHalfEven((e.yMax - e.yMin) * m_viewScale)) / 2 + 12;
}

QPoint KeyMapView::MapToScreen(const WorldPoint &p) const
{
    const MapExtent &e = m_data->mapExtent;
    const int x = RoundHalfEven((p.x - e.xMin) * m_viewScale) + m_viewOriginX + m_pan.x();
    // viewOriginY counts up from the bottom of the view; image pixels count down.
    const int y = m_viewRect.bottom() - (RoundHalfEven((p.y - e.yMin) * m_viewScale) + m_viewOriginY) + m_pan.y();
    return QPoint(x, y);
}

std::optional<WorldPoint> KeyMapView::ScreenToMap(QPointF canvasPoint) const
{
    return ScreenToMap(canvasPoint, m_pan);
}

std::optional<WorldPoint> KeyMapView::ScreenToMap(QPointF canvasPoint, QPoint pan) const
{
    if (!(m_viewScale > 0.0))
        return std::nullopt;
    const MapExtent &e = m_data->mapExtent;
    // MapToScreen's sums taken apart, its rounding left out.
    const double x = (canvasPoint.x() - m_viewOriginX - pan.x()) / m_viewScale + e.xMin;
    const double y = (m_viewRect.bottom() + pan.y() - canvasPoint.y() - m_viewOriginY) / m_viewScale + e.yMin;
    return WorldPoint{x, y};
}

std::optional<LatLonSec> KeyMapView::PointAt(QPoint canvasPoint) const
{
    const std::optional<WorldPoint> world = ScreenToMap(canvasPoint, m_drawnPan);
    if (!world)
        return std::nullopt;
    const LonLat where = InverseProjectLonLat(*world);
    const double latSec = std::round(where.latDeg * kSecondsPerDegree);
    const double lonSec = std::round(where.lonDeg * kSecondsPerDegree);
    // Also false for a value that is not a number.
    if (!(latSec >= 0.0 && latSec < 90.0 * kSecondsPerDegree && lonSec >= 0.0 && lonSec < 180.0 * kSecondsPerDegree))
        return std::nullopt;
    return LatLonSec{static_cast<std::int32_t>(latSec), static_cast<std::int32_t>(lonSec)};
}

void KeyMapView::TickToScreen(int latDeg, int longDeg, QPoint &q) const
{
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(m_data->gridTickCount, 0)), m_data->gridTicks.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TopoPointInfo &t = m_data->gridTicks[i];
        if (t.latDeg == latDeg && t.longDeg == longDeg) {
            q = MapToScreen(WorldPoint{t.worldX, t.worldY});
            return;
        }
    }
}

void KeyMapView::ClearWindow()
{
    m_canvas.SetPenColor(Colour(m_look, ColourRole::DrawingText));
    m_canvas.SetPenWidth(3);
    m_canvas.SetPenStyle(Canvas::PenStyle::Solid);
    m_canvas.SetBrushColor(Colour(m_look, ColourRole::Drawing));
    m_canvas.SetBrushStyle(Canvas::BrushStyle::Solid);
    m_canvas.Rectangle(0, 0, m_canvas.Width(), m_canvas.Height());
}

void KeyMapView::DrawMap()
{
    m_drawnPan = m_pan;
    ClearWindow();
    m_graticuleLabelSize = RoundHalfEven(10.0 * m_zoom);
    m_labelScale = FitLabelScale();

    m_canvas.SetPenWidth(2);
    const std::size_t outlines = std::min<std::size_t>(static_cast<std::size_t>(std::max(m_data->outlineCount, 0)),
                                                       m_data->outlineShapes.size());
    for (std::size_t i = 0; i < outlines; ++i)
        DrawPolygon(m_data->outlineShapes[i].shape, Colour(m_look, ColourRole::Outline),
                    Colour(m_look, ColourRole::MapFill), true);

    // From here on text has no background box.
    m_canvas.SetPenWidth(1);
    m_canvas.SetBrushStyle(Canvas::BrushStyle::Clear);

    const std::size_t parallels =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(m_data->latLineCount, 0)), m_data->latLines.size());
    for (std::size_t i = 0; i < parallels; ++i) {
        DrawLine(m_data->latLines[i], Colour(m_look, ColourRole::GridLine));
        WriteLatLongOnMap(m_data->latLines[i], m_graticuleLabelSize, Colour(m_look, ColourRole::DrawingText), 'R');
    }
    m_canvas.SetPenWidth(1);
    const std::size_t meridians =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(m_data->longLineCount, 0)), m_data->longLines.size());
    for (std::size_t i = 0; i < meridians; ++i) {
        DrawLine(m_data->longLines[i], Colour(m_look, ColourRole::GridLine));
        WriteLatLongOnMap(m_data->longLines[i], m_graticuleLabelSize, Colour(m_look, ColourRole::DrawingText), 'B');
    }

    m_canvas.SetFontSize(RoundHalfEven(16.0 * m_zoom), m_labelScale);
    m_canvas.SetFontColor(Colour(m_look, ColourRole::DrawingText));
    const std::size_t labels = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(m_data->sheetIndexLabelCount, 0)), m_data->sheetIndexLabels.size());
    // The labels are measured again only when the font differs from the last frame's.
    if (m_labelSizes.size() != labels || m_labelFont != m_canvas.Font()) {
        m_labelFont = m_canvas.Font();
        m_labelSizes.resize(labels);
        for (std::size_t i = 0; i < labels; ++i) {
            const QString &text = m_data->sheetIndexLabels[i].label;
            m_labelSizes[i] = QSize(m_canvas.TextWidth(text), m_canvas.TextHeight(text));
        }
    }
    for (std::size_t i = 0; i < labels; ++i) {
        const TopoPointInfo &row = m_data->sheetIndexLabels[i];
        // Centred on its world position, from the measured text.
        const int w = m_labelSizes[i].width() / 2;
        const int h = m_labelSizes[i].height() / 2;
        const QPoint p = MapToScreen(WorldPoint{row.worldX, row.worldY});
        m_canvas.SetFontColor(Colour(m_look, row.beyondIndia ? ColourRole::BeyondIndia : ColourRole::DrawingText));
        m_canvas.TextOut(p.x() - w, p.y() - h, row.label);
    }
}

qreal KeyMapView::FitLabelScale()
{
    const int most = static_cast<int>(std::floor(m_canvas.TextWish() * kLabelScaleSteps + 1e-9));
    if (most <= kLabelScaleSteps)
        return 1.0;
    // The labels' sizes and the distances between them both grow with the zoom, so the
    // fit found at zoom 1 holds at every zoom: it is found once, not on every frame of a
    // zoom-in. Positions are taken at zoom 1 from the map's corner, y down as on the
    // image, which moves no label against another.
    const double baseScale = FitScale(m_data->mapExtent, m_scrollBoxWidth - 50, m_scrollBoxHeight - 50);
    if (!(baseScale > 0.0))
        return 1.0;
    const LabelFitKey key{m_data, baseScale, most};
    if (m_labelFit && m_labelFit->first == key)
        return m_labelFit->second;
    const MapExtent &e = m_data->mapExtent;
    const auto atZoomOne = [&](const WorldPoint &p) {
        return QPointF((p.x - e.xMin) * baseScale, -(p.y - e.yMin) * baseScale);
    };

    // Every label's box at scale 1, and where it stays as it grows: the sheet labels
    // about their centres, the degree values from the end of their lines.
    struct Grown {
        QPointF anchor; // stays put
        QRectF box;     // at scale 1, relative to the anchor
    };
    std::vector<Grown> labels;
    m_canvas.SetFontSize(16);
    const std::size_t sheets = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(m_data->sheetIndexLabelCount, 0)), m_data->sheetIndexLabels.size());
    for (std::size_t i = 0; i < sheets; ++i) {
        const TopoPointInfo &row = m_data->sheetIndexLabels[i];
        const QSizeF size(m_canvas.TextWidth(row.label), m_canvas.TextHeight(row.label));
        labels.push_back({atZoomOne(WorldPoint{row.worldX, row.worldY}),
                          QRectF(QPointF(-size.width() / 2, -size.height() / 2), size)});
    }
    m_canvas.SetFontSize(10);
    const QSizeF digit(m_canvas.TextWidth(QStringLiteral("4")), m_canvas.TextHeight(QStringLiteral("4")));
    const auto addValues = [&](const std::vector<PolyLineData> &lines, std::int32_t count, char placement) {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), lines.size());
        for (std::size_t i = 0; i < n; ++i) {
            const PolygonShpInfo &shape = lines[i].shape;
            const long long end = placement == 'B' ? 0 : static_cast<long long>(shape.numPoints) - 1;
            if (end < 0 || end >= static_cast<long long>(shape.points.size()))
                continue;
            const QString text = QString::number(lines[i].degreeValue);
            const QSizeF size(m_canvas.TextWidth(text), digit.height());
            const QPointF corner = placement == 'R' ? QPointF(digit.width(), -digit.height() / 2)
                                                    : QPointF(-size.width() / 2, digit.height() / 3);
            labels.push_back({atZoomOne(shape.points[static_cast<std::size_t>(end)]), QRectF(corner, size)});
        }
    };
    addValues(m_data->latLines, m_data->latLineCount, 'R');
    addValues(m_data->longLines, m_data->longLineCount, 'B');

    // Each keeps a quarter of its height clear all round; labels that the map sets
    // closer than that at scale 1 are left as they are.
    const auto at = [](const Grown &g, qreal scale) {
        const QRectF box(g.anchor + g.box.topLeft() * scale, g.box.size() * scale);
        const qreal margin = box.height() / 4;
        return box.adjusted(-margin, -margin, margin, margin);
    };
    std::vector<std::pair<std::size_t, std::size_t>> apart;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (!at(labels[i], 1.0).intersects(at(labels[j], 1.0)))
                apart.emplace_back(i, j);
    int steps = most;
    for (; steps > kLabelScaleSteps; --steps) {
        const qreal scale = double(steps) / kLabelScaleSteps;
        if (std::none_of(apart.begin(), apart.end(), [&](const std::pair<std::size_t, std::size_t> &pair) {
                return at(labels[pair.first], scale).intersects(at(labels[pair.second], scale));
            }))
            break;
    }
    m_labelFit.emplace(key, double(steps) / kLabelScaleSteps);
    return m_labelFit->second;
}

void KeyMapView::DrawPolygon(const PolygonShpInfo &shape, QColor penColour, QColor brushColour, bool filled)
{
    m_canvas.SetPenColor(penColour);
    m_canvas.SetBrushColor(brushColour);
    m_canvas.SetBrushStyle(filled ? Canvas::BrushStyle::Solid : Canvas::BrushStyle::Clear);
    const QPoint offset = ProjectionOffset();
    const std::size_t parts = PartCount(shape);
    for (std::size_t k = 0; k < parts; ++k) {
        auto cached = std::find_if(m_projectedParts.begin(), m_projectedParts.end(),
                                   [&](const ProjectedPart &p) { return p.shape == &shape && p.part == k; });
        if (cached == m_projectedParts.end()) {
            // Shapes other than the data's come and go; keep the list short.
            if (m_projectedParts.size() >= 64)
                m_projectedParts.clear();
            ProjectedPart fresh;
            fresh.shape = &shape;
            fresh.part = k;
            cached = m_projectedParts.insert(m_projectedParts.end(), std::move(fresh));
        }
        ProjectedPart &p = *cached;
        if (p.source != shape.points.data() || p.sourceCount != shape.points.size() || p.scale != m_viewScale
            || p.offset != offset || p.points.empty()) {
            p.source = shape.points.data();
            p.sourceCount = shape.points.size();
            p.scale = m_viewScale;
            p.offset = offset;
            if (!PartToScreen(shape, k, parts, p.points))
                p.points.clear();
        }
        if (!p.points.empty())
            m_canvas.Polygon(p.points);
    }
}

QPoint KeyMapView::ProjectionOffset() const
{
    return QPoint(m_viewOriginX + m_pan.x(), m_viewRect.bottom() - m_viewOriginY + m_pan.y());
}

bool KeyMapView::PartToScreen(const PolygonShpInfo &shape, std::size_t k, std::size_t partCount,
                              std::vector<QPoint> &points) const
{
    int first = 0;
    int last = 0;
    if (!PartRange(shape, k, partCount, first, last))
        return false;
    points.resize(static_cast<std::size_t>(last - first) + 1);
    // MapToScreen with the view's terms taken out of the loop: every vertex of the
    // outline passes here on every frame.
    const MapExtent &e = m_data->mapExtent;
    const double scale = m_viewScale;
    const QPoint offset = ProjectionOffset();
    const int offsetX = offset.x();
    const int offsetY = offset.y();
    const WorldPoint *from = shape.points.data() + first;
    for (QPoint &q : points) {
        q = QPoint(RoundHalfEven((from->x - e.xMin) * scale) + offsetX,
                   offsetY - RoundHalfEven((from->y - e.yMin) * scale));
        ++from;
    }
    return true;
}

void KeyMapView::DrawLine(const PolyLineData &line, QColor colour)
{
    m_canvas.SetPenColor(colour);
    const PolygonShpInfo &shape = line.shape;
    const std::size_t parts = PartCount(shape);
    for (std::size_t k = 0; k < parts; ++k) {
        if (!PartToScreen(shape, k, parts, m_linePoints))
            continue;
        // A part of one point only moves the pen; nothing closes the line.
        m_canvas.Polyline(m_linePoints);
    }
}

void KeyMapView::WriteLatLongOnMap(const PolyLineData &line, int fontSize, QColor fontColour, char placement)
{
    m_canvas.SetFontSize(fontSize, m_labelScale);
    m_canvas.SetFontColor(fontColour);
    QPoint p;
    if (PlaceLatLong(line, placement, p))
        m_canvas.TextOut(p.x(), p.y(), QString::number(line.degreeValue));
}

QRect KeyMapView::LatLongArea(const PolyLineData &line, int fontSize, char placement)
{
    m_canvas.SetFontSize(fontSize, m_labelScale);
    QPoint p;
    if (!PlaceLatLong(line, placement, p))
        return {};
    const QString text = QString::number(line.degreeValue);
    return QRect(p, QSize(m_canvas.TextWidth(text), m_canvas.TextHeight(text)));
}

bool KeyMapView::PlaceLatLong(const PolyLineData &line, char placement, QPoint &p)
{
    const PolygonShpInfo &shape = line.shape;
    // Parallels run west to east and meridians south to north, so the first point is a
    // meridian's south end and the last a parallel's east end.
    const long long anchor = placement == 'B' ? 0 : static_cast<long long>(shape.numPoints) - 1;
    if (anchor < 0 || anchor >= static_cast<long long>(shape.points.size()))
        return false;
    p = MapToScreen(shape.points[static_cast<std::size_t>(anchor)]);
    const QString text = QString::number(line.degreeValue);
    // The one digit "4" measures a digit's width and a line of text's height; measured
    // again only when the font changes.
    if (m_digitFont != m_canvas.Font() || m_digitSize.isEmpty()) {
        static const QString digit = QStringLiteral("4");
        m_digitFont = m_canvas.Font();
        m_digitSize = QSize(m_canvas.TextWidth(digit), m_canvas.TextHeight(digit));
    }
    if (placement == 'R')
        p += QPoint(m_digitSize.width(), -(m_digitSize.height() / 2));
    else if (placement == 'B')
        p += QPoint(-(m_canvas.TextWidth(text) / 2), m_digitSize.height() / 3);
    return true;
}

void KeyMapView::Pause(std::uint16_t milliseconds)
{
    if (m_animationDelay)
        m_animationDelay(0, milliseconds);
}

void KeyMapView::Appear()
{
    m_canvas.SetPenStyle(Canvas::PenStyle::Solid);
    m_canvas.SetPenMode(Canvas::PenMode::Copy);
    m_canvas.SetFontStyle(Canvas::Regular);
    do {
        if (m_zoom < 1.0)
            m_zoom += kZoomStep;
        CalculateSF();
        DrawMap();
        Pause(1);
    } while (m_zoom < 1.0);
}

void KeyMapView::Redraw()
{
    m_canvas.SetPenStyle(Canvas::PenStyle::Solid);
    m_canvas.SetPenMode(Canvas::PenMode::Copy);
    m_canvas.SetFontStyle(Canvas::Regular);
    CalculateSF();
    DrawMap();
}

void KeyMapView::DisAppear(bool animate)
{
    if (!animate)
        return;
    m_pan = QPoint();
    do {
        // Never below 0: a negative zoom would draw the map mirrored.
        m_zoom = std::max(m_zoom - kZoomStep, 0.0);
        CalculateSF();
        DrawMap();
        Pause(1);
    } while (m_zoom > 0.0);
    m_pan = QPoint();
}

void KeyMapView::DisplayNumber(const QString &text, QSize diagram, bool animate)
{
    const bool shaped = diagram.width() > 0 && diagram.height() > 0;
    ClearWindow();
    m_canvas.SetFontStyle(Canvas::Regular);
    const int cx = m_canvas.Width() / 2;
    const int cy = m_canvas.Height() / 2;
    m_canvas.SetPenWidth(1);
    m_canvas.SetPenStyle(Canvas::PenStyle::Dot);

    QRect box; // the last frame's box, as (x1, y1) and (x2, y2) corners
    QPoint textAt;
    for (int size = animate ? 1 : 140; size <= 140; ++size) {
        m_canvas.SetFontSize(size);
        int halfW = m_canvas.TextWidth(text);
        if (shaped && halfW > diagram.width() / 2)
            halfW = diagram.width() / 2;
        // As high for its width as the diagram: 6 degrees by 4 gives two thirds.
        const int halfH = shaped ? RoundHalfEven(double(halfW) * diagram.height() / diagram.width()) : halfW;
        m_canvas.SetBrushColor(Colour(m_look, ColourRole::FoundTint));
        box.setCoords(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
        m_canvas.Rectangle(box.left(), box.top(), box.right(), box.bottom());
        const int tw = m_canvas.TextWidth(text) / 2;
        const int th = m_canvas.TextHeight(text) / 2;
        m_canvas.SetFontColor(kNumberText);
        textAt = QPoint(cx - tw, cy - th);
        m_canvas.TextOut(textAt.x(), textAt.y(), text);
        Pause(1);
    }
    m_canvas.SetBrushColor(Colour(m_look, ColourRole::Drawing));
    m_canvas.SetPenColor(Colour(m_look, ColourRole::Drawing));
    m_canvas.Rectangle(box.left(), box.top(), box.right(), box.bottom());
    m_canvas.SetFontColor(kNumberText);
    m_canvas.TextOut(textAt.x(), textAt.y(), text);
    m_canvas.SetPenStyle(Canvas::PenStyle::Solid);
}

void KeyMapView::FormMouseWheel(bool ctrlDown, int wheelDelta, std::optional<QPointF> anchor)
{
    if (!ctrlDown)
        return;
    // Notches in a row at one pointer hold the map point found at the first: read afresh
    // each time, the pixel's rounding would let the point creep away from the pointer.
    std::optional<WorldPoint> held;
    if (anchor)
        held = m_wheelHold && m_wheelHold->anchor == *anchor && m_wheelHold->pan == m_pan && m_wheelHold->zoom == m_zoom
                   ? m_wheelHold->point
                   : ScreenToMap(*anchor);
    if (wheelDelta > 0) {
        if (m_zoom < kMaxZoom)
            m_zoom = std::min(m_zoom + kZoomStep, kMaxZoom);
    } else if (m_zoom > 0.125)
        m_zoom -= kZoomStep;
    CalculateSF();
    if (held) {
        if (m_zoom <= 1.0)
            m_pan = QPoint();
        else
            m_pan += anchor->toPoint() - MapToScreen(*held);
        m_wheelHold = WheelHold{*anchor, *held, m_pan, m_zoom};
    }
    DrawMap();
}

namespace {

bool Fail(QString *errorText, const QString &reason)
{
    if (errorText)
        *errorText = reason;
    return false;
}

} // namespace

bool SaveIndexMap(const QImage &image, QIODevice &device, QString *errorText)
{
    if (image.isNull())
        return Fail(errorText, QCoreApplication::translate("plenmark::KeyMapView", "there is no drawing to save"));
    // The encoder takes no notice of a write the device refuses; this device does.
    CheckedDevice checked(device);
    if (!checked.open(QIODevice::WriteOnly))
        return Fail(errorText, checked.errorString());
    const bool encoded = image.save(&checked, "BMP");
    // A device that refused the bytes is the cause, not the encoding.
    if (!checked.Finish())
        return Fail(errorText, checked.ErrorText());
    if (!encoded)
        return Fail(errorText,
                    QCoreApplication::translate("plenmark::KeyMapView", "the image could not be encoded as a bitmap"));
    return true;
}

bool SaveIndexMap(const QImage &image, const QString &path, QString *errorText)
{
    if (image.isNull())
        return Fail(errorText, QCoreApplication::translate("plenmark::KeyMapView", "there is no drawing to save"));
    SafeFile file(path);
    if (!file.Open())
        return Fail(errorText, file.ErrorText());
    if (!SaveIndexMap(image, file.Device(), errorText))
        return false; // the file is discarded with the SafeFile
    if (!file.Commit())
        return Fail(errorText, file.ErrorText());
    return true;
}

} // namespace plenmark
