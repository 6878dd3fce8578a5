// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"
#include "style/faces.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plenmark {

QString Canvas::DefaultFamily()
{
    return FaceFamily(Face::Tahoma);
}

int Canvas::PointsToPixels(int points)
{
    // 96 pixels per inch, 72 points per inch; halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(points * 96.0 / 72.0));
}

Canvas::Canvas() : m_fontFamily(DefaultFamily())
{
    RebuildFont();
}

Canvas::~Canvas()
{
    if (m_painter.isActive())
        m_painter.end();
    if (m_thinPainter.isActive())
        m_thinPainter.end();
}

void Canvas::SetSize(int width, int height, qreal scale)
{
    if (m_painter.isActive())
        m_painter.end();
    if (!(scale > 0.0))
        scale = 1.0;
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    // The painter scales by the device pixel ratio, so drawing code keeps logical pixels.
    m_image = QImage(static_cast<int>(std::ceil(m_width * scale)), static_cast<int>(std::ceil(m_height * scale)),
                     QImage::Format_RGB32);
    m_image.setDevicePixelRatio(scale);
    m_image.fill(Qt::white);
    Touched(QRect(0, 0, m_width, m_height));
}

const QImage &Canvas::Image()
{
    if (m_painter.isActive())
        m_painter.end();
    return m_image;
}

Canvas::Patch Canvas::Grab(const QRect &area)
{
    Patch patch;
    patch.area = area.intersected(QRect(0, 0, m_width, m_height));
    if (m_image.isNull() || patch.area.isEmpty())
        return patch;
    // Every device pixel that a drawing inside the logical rectangle may touch.
    const qreal scale = m_image.devicePixelRatio();
    const QPoint from(static_cast<int>(std::floor(patch.area.left() * scale)),
                      static_cast<int>(std::floor(patch.area.top() * scale)));
    const QPoint to(static_cast<int>(std::ceil((patch.area.right() + 1) * scale)),
                    static_cast<int>(std::ceil((patch.area.bottom() + 1) * scale)));
    const QRect device = QRect(from, to - QPoint(1, 1)).intersected(m_image.rect());
    patch.at = device.topLeft();
    patch.pixels = Image().copy(device);
    return patch;
}

void Canvas::Put(const Patch &patch)
{
    if (m_image.isNull() || patch.pixels.isNull() || patch.pixels.format() != m_image.format())
        return;
    const QRect device = QRect(patch.at, patch.pixels.size()).intersected(m_image.rect());
    if (device.isEmpty())
        return;
    if (m_painter.isActive())
        m_painter.end();
    const auto rowBytes = static_cast<std::size_t>(device.width()) * 4;
    for (int y = device.top(); y <= device.bottom(); ++y)
        std::memcpy(m_image.scanLine(y) + static_cast<std::ptrdiff_t>(device.left()) * 4,
                    patch.pixels.constScanLine(y - patch.at.y())
                        + static_cast<std::ptrdiff_t>(device.left() - patch.at.x()) * 4,
                    rowBytes);
    Touched(patch.area);
}

QPainter &Canvas::Painter()
{
    if (!m_painter.isActive()) {
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        // A painter scales by an image's device pixel ratio only when it is above 1; a
        // smaller image is drawn on through the same scale set by hand.
        const qreal scale = m_image.devicePixelRatio();
        if (scale < 1.0)
            m_painter.setTransform(QTransform::fromScale(scale, scale));
    }
    return m_painter;
}

void Canvas::SetFontSize(int points, qreal scale)
{
    if (!(scale > 0.0))
        scale = 1.0;
    if (points == m_fontPoints && scale == m_fontScale)
        return;
    m_fontPoints = points;
    m_fontScale = scale;
    RebuildFont();
}

void Canvas::SetFontStyle(unsigned styleFlags)
{
    if (styleFlags == m_fontStyle)
        return;
    m_fontStyle = styleFlags;
    RebuildFont();
}

void Canvas::RebuildFont()
{
    // A frame switches between a few sizes (values, then labels), and the growing number
    // runs through 140; each face is made and measured once.
    // A size of 0 or less asks for the default height, as a classic canvas does.
    const int designPx = m_fontPoints > 0 ? std::max(PointsToPixels(m_fontPoints), 1) : PointsToPixels(8);
    // Halves go to the even neighbour, as the points do.
    const int px = std::max(static_cast<int>(std::nearbyint(designPx * m_fontScale)), 1);
    const FaceKey key{m_fontPoints, px, m_fontStyle, m_fontFamily};
    // Zooming without end could otherwise keep a face for every size it passed.
    if (m_faces.size() >= 1024 && !m_faces.contains(key))
        m_faces.clear();
    std::unique_ptr<SizedFace> &face = m_faces[key];
    if (!face) {
        face = std::make_unique<SizedFace>();
        QFont f(m_fontFamily);
        f.setPixelSize(px);
        f.setBold(m_fontStyle & Bold);
        f.setItalic(m_fontStyle & Italic);
        f.setUnderline(m_fontStyle & Underline);
        f.setHintingPreference(QFont::PreferNoHinting);
        face->font = f;
    }
    m_face = face.get();
    m_font = m_face->font;
}

void Canvas::ApplyPen(QPainter &p)
{
    const qreal scale = m_image.isNull() ? 1.0 : m_image.devicePixelRatio();
    if (!m_penMade || m_madePenColor != m_penColor || m_madePenWidth != m_penWidth || m_madePenStyle != m_penStyle
        || m_madePenScale != scale) {
        m_pen = MakePen();
        m_madePenColor = m_penColor;
        m_madePenWidth = m_penWidth;
        m_madePenStyle = m_penStyle;
        m_madePenScale = scale;
        m_penMade = true;
    }
    p.setPen(m_pen);
}

QPen Canvas::MakePen() const
{
    QPen pen(m_penColor);
    const int w = std::max(m_penWidth, 1);
    pen.setWidth(w);
    if (w == 1) {
        // A thin line leaves out its end point, so that a chain of LineTo calls
        // touches every pixel once; a finer image needs the mitred corners too.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    if (m_penStyle == PenStyle::Dot && w == 1)
        pen.setDashPattern({1.0, 1.0});
    // Below scale 1 a line keeps at least one whole device pixel, so that thin lines
    // neither fade nor break up.
    const qreal scale = m_image.isNull() ? 1.0 : m_image.devicePixelRatio();
    if (scale < 1.0)
        pen.setWidthF(std::max<qreal>(w, 1.0 / scale));
    return pen;
}

void Canvas::ApplyBrush(QPainter &p)
{
    if (m_brushStyle == BrushStyle::Solid) {
        if (m_brush.style() != Qt::SolidPattern || m_brush.color() != m_brushColor)
            m_brush = QBrush(m_brushColor);
        p.setBrush(m_brush);
    } else {
        p.setBrush(Qt::NoBrush);
    }
}

void Canvas::ApplyMode(QPainter &p) const
{
    p.setCompositionMode(m_penMode == PenMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                      : QPainter::CompositionMode_SourceOver);
}

namespace {

// At scale 1 the rasteriser draws a one-pixel outline on the pixels right of and below
// its mathematical line, so a point names the pixel a line runs through. A finer image
// keeps that meaning when outlines run through the centres of the logical pixels, half a
// logical pixel right and down; fills keep their corners, which lie on pixel edges.
class StrokeShift {
public:
    StrokeShift(QPainter &p, bool on) : m_p(on ? &p : nullptr), m_base(p.transform())
    {
        if (m_p)
            m_p->setTransform(QTransform::fromTranslate(0.5, 0.5) * m_base);
    }
    ~StrokeShift()
    {
        if (m_p)
            m_p->setTransform(m_base);
    }
    StrokeShift(const StrokeShift &) = delete;
    StrokeShift &operator=(const StrokeShift &) = delete;

private:
    QPainter *m_p;
    QTransform m_base;
};

} // namespace

bool Canvas::IsScaled() const
{
    return !m_image.isNull() && m_image.devicePixelRatio() != 1.0;
}

QLineF Canvas::FineLine(QPoint from, QPoint to) const
{
    // At scale 1 a line covers the pixels from one end's coordinate to the other's along
    // its major axis and runs through the pixel centres across it; so it does here.
    const QPoint d = to - from;
    const QPointF shift = std::abs(d.x()) >= std::abs(d.y()) ? QPointF(0.0, 0.5) : QPointF(0.5, 0.0);
    return QLineF(QPointF(from) + shift, QPointF(to) + shift);
}

template <typename Draw>
void Canvas::DrawShape(Draw draw)
{
    QPainter &p = Painter();
    ApplyMode(p);
    if (!IsScaled()) {
        ApplyPen(p);
        ApplyBrush(p);
        draw(p);
        return;
    }
    // The fill and the outline are drawn apart, as the painter does at scale 1, so that
    // only the outline moves to the pixel centres.
    if (m_brushStyle == BrushStyle::Solid) {
        p.setPen(Qt::NoPen);
        ApplyBrush(p);
        draw(p);
    }
    ApplyPen(p);
    p.setBrush(Qt::NoBrush);
    const StrokeShift shift(p, true);
    draw(p);
}

QRect Canvas::GrownByPen(const QRect &r) const
{
    // Half a wide pen lies outside the path, and round caps and rasterising may reach
    // two pixels further.
    const int m = std::max(m_penWidth, 1) / 2 + 2;
    return r.adjusted(-m, -m, m, m);
}

void Canvas::Touched(const QRect &r) const
{
    if (m_dirty && !r.isEmpty())
        m_dirty(r.intersected(QRect(0, 0, m_width, m_height)));
}

void Canvas::LineTo(int x, int y)
{
    if (m_image.isNull()) {
        m_penPos = QPoint(x, y);
        return;
    }
    QPainter &p = Painter();
    ApplyPen(p);
    ApplyMode(p);
    const QPoint from = m_penPos;
    const QPoint to(x, y);
    if (from != to) {
        if (IsScaled())
            p.drawLine(FineLine(from, to));
        else
            p.drawLine(from, to);
    }
    Touched(GrownByPen(QRect(from, to).normalized()));
    m_penPos = to;
}

void Canvas::Polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    MoveTo(points[0].x(), points[0].y());
    if (m_plainDrawing || m_image.isNull() || IsScaled() || m_penWidth > 1 || m_penStyle != PenStyle::Solid
        || m_penMode != PenMode::Copy || m_penColor.alpha() != 255) {
        for (std::size_t i = 1; i < points.size(); ++i)
            LineTo(points[i].x(), points[i].y());
        return;
    }
    // A thin opaque line in copy mode: the painter's own pixels of each segment offset,
    // moved by whole pixels, away from the image's edges where the painter clips.
    QPainter &p = Painter();
    constexpr int margin = 4;
    const int right = m_image.width() - 1 - margin;
    const int bottom = m_image.height() - 1 - margin;
    const auto inside = [&](const QPoint &q) {
        return q.x() >= margin && q.x() <= right && q.y() >= margin && q.y() <= bottom;
    };
    const QRgb colour = m_penColor.rgb() | 0xff000000u;
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    m_segments.clear();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint &a = points[i - 1];
        const QPoint &b = points[i];
        if (a != b) {
            const QPoint d = b - a;
            if (std::abs(d.x()) > kThinReach || std::abs(d.y()) > kThinReach || !inside(a) || !inside(b)) {
                m_segments.emplace_back(a, b);
            } else {
                for (const StampRun &run : ThinStamp(d)) {
                    auto *row = reinterpret_cast<QRgb *>(bits + (a.y() + run.dy) * stride) + a.x() + run.dx;
                    std::fill_n(row, run.length, colour);
                }
            }
        }
        Touched(GrownByPen(QRect(a, b).normalized()));
    }
    m_penPos = points.back();
    if (m_segments.empty())
        return;
    // One call each, as LineTo makes them: the painter joins the lines of one call.
    ApplyPen(p);
    ApplyMode(p);
    for (const QLine &segment : m_segments)
        p.drawLine(segment.p1(), segment.p2());
}

std::span<const Canvas::StampRun> Canvas::ThinStamp(QPoint d)
{
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.x())) << 32) | static_cast<std::uint32_t>(d.y());
    auto it = m_thinSlots.find(key);
    if (it == m_thinSlots.end()) {
        if (m_thinRuns.size() > (1u << 18)) {
            m_thinSlots.clear();
            m_thinRuns.clear();
        }
        constexpr int margin = 4;
        constexpr int origin = kThinReach + margin;
        if (m_thinImage.isNull()) {
            m_thinImage = QImage(2 * origin + 1, 2 * origin + 1, QImage::Format_RGB32);
            m_thinImage.fill(Qt::white);
        }
        if (!m_thinPainter.isActive()) {
            m_thinPainter.begin(&m_thinImage);
            m_thinPainter.setRenderHint(QPainter::Antialiasing, false);
            QPen pen(Qt::black);
            pen.setWidth(1);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            m_thinPainter.setPen(pen);
        }
        m_thinPainter.drawLine(QPoint(origin, origin), QPoint(origin, origin) + d);
        // Read back the segment's box and a margin, leaving the scratch white again.
        const QRect box = QRect(QPoint(origin, origin), QPoint(origin, origin) + d)
                              .normalized()
                              .adjusted(-margin, -margin, margin, margin);
        const int first = static_cast<int>(m_thinRuns.size());
        const QRgb white = qRgb(255, 255, 255);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(m_thinImage.scanLine(y));
            for (int x = box.left(); x <= box.right();) {
                if (row[x] == white) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x <= box.right() && row[x] != white)
                    row[x++] = white;
                m_thinRuns.push_back({y - origin, start - origin, x - start});
            }
        }
        it = m_thinSlots.emplace(key, std::pair<int, int>{first, static_cast<int>(m_thinRuns.size()) - first}).first;
    }
    return {m_thinRuns.data() + it->second.first, static_cast<std::size_t>(it->second.second)};
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (m_image.isNull())
        return;
    const QRect r =
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (r.isEmpty())
        return;
    // The outline runs on the outermost pixels of the rectangle.
    DrawShape([&](QPainter &p) { p.drawRect(r.adjusted(0, 0, -1, -1)); });
    Touched(GrownByPen(r));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (m_image.isNull())
        return;
    const QRect r =
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (r.isEmpty())
        return;
    DrawShape([&](QPainter &p) { p.drawEllipse(r.adjusted(0, 0, -1, -1)); });
    Touched(GrownByPen(r));
}

void Canvas::Polygon(std::span<const QPoint> points)
{
    if (m_image.isNull() || points.empty())
        return;
    if (m_penWidth > 1 && m_penMode == PenMode::Copy) {
        QPainter &p = Painter();
        ApplyMode(p);
        // A wide outline stroked as one path with round joins is slow for a long ring
        // (the key map's outline has over 1,500 points): fill first, then draw the
        // edges as separate segments whose square caps close the joins. In copy mode
        // the overlaps at the joins do not show.
        std::span<const QPoint> ring = points;
        if (!m_plainDrawing) {
            // A vertex repeated on the same pixel adds an edge of no length, which neither
            // the fill nor the outline shows.
            m_ring.clear();
            for (const QPoint &q : points) {
                if (m_ring.empty() || m_ring.back() != q)
                    m_ring.push_back(q);
            }
            while (m_ring.size() > 1 && m_ring.back() == m_ring.front())
                m_ring.pop_back();
            ring = m_ring;
        }
        ApplyBrush(p);
        p.setPen(Qt::NoPen);
        p.drawPolygon(ring.data(), static_cast<int>(ring.size()), Qt::OddEvenFill);
        if (!m_plainDrawing && !IsScaled() && m_penColor.alpha() == 255) {
            StrokeWideOutline(p, ring);
        } else {
            // Neighbouring vertices often land on the same pixel; their segment adds nothing.
            m_segments.clear();
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const QPoint &a = ring[i];
                const QPoint &b = ring[(i + 1) % ring.size()];
                if (a != b)
                    m_segments.emplace_back(a, b);
            }
            p.setPen(QPen(m_penColor, m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            const StrokeShift shift(p, IsScaled());
            p.drawLines(m_segments.data(), static_cast<int>(m_segments.size()));
        }
    } else {
        DrawShape([&](QPainter &p) { p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill); });
    }
    int minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const QPoint &q : points) {
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
        maxY = std::max(maxY, q.y());
    }
    Touched(GrownByPen(QRect(QPoint(minX, minY), QPoint(maxX, maxY))));
}

std::span<const Canvas::StampRun> Canvas::SegmentStamp(QPoint d)
{
    constexpr std::size_t side = 2 * kStampReach + 1;
    if (m_stampWidth != m_penWidth || m_stampSlots.empty()) {
        m_stampWidth = m_penWidth;
        m_stampSlots.assign(side * side, {0, -1});
        m_stampRuns.clear();
    }
    std::pair<int, int> &slot = m_stampSlots[static_cast<std::size_t>(d.y() + kStampReach) * side
                                             + static_cast<std::size_t>(d.x() + kStampReach)];
    if (slot.second < 0) {
        // Drawn alone at the centre of a white scratch image wide enough for the pen and
        // its caps, then read back row by row, leaving the scratch white again.
        const int origin = kStampReach + m_penWidth + 4;
        const int size = 2 * origin + 1;
        if (m_stampImage.width() != size) {
            m_stampImage = QImage(size, size, QImage::Format_RGB32);
            m_stampImage.fill(Qt::white);
        }
        {
            QPainter sp(&m_stampImage);
            sp.setRenderHint(QPainter::Antialiasing, false);
            sp.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            const QLine segment(origin, origin, origin + d.x(), origin + d.y());
            sp.drawLines(&segment, 1);
        }
        slot = {static_cast<int>(m_stampRuns.size()), 0};
        const QRgb white = qRgb(255, 255, 255);
        for (int y = 0; y < size; ++y) {
            auto *row = reinterpret_cast<QRgb *>(m_stampImage.scanLine(y));
            for (int x = 0; x < size;) {
                if (row[x] == white) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < size && row[x] != white)
                    row[x++] = white;
                m_stampRuns.push_back({y - origin, start - origin, x - start});
            }
        }
        slot.second = static_cast<int>(m_stampRuns.size()) - slot.first;
    }
    return {m_stampRuns.data() + slot.first, static_cast<std::size_t>(slot.second)};
}

void Canvas::StrokeWideOutline(QPainter &p, std::span<const QPoint> points)
{
    // A stamp is the painter's own drawing of the segment, moved by whole pixels; the
    // painter clips at the image's edges on its own terms, so segments near them are
    // left to it.
    const int margin = m_penWidth + 4;
    const int left = margin;
    const int top = margin;
    const int right = m_image.width() - 1 - margin;
    const int bottom = m_image.height() - 1 - margin;
    const auto inside = [&](const QPoint &q) {
        return q.x() >= left && q.x() <= right && q.y() >= top && q.y() <= bottom;
    };
    const QRgb colour = m_penColor.rgb() | 0xff000000u;
    uchar *bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    m_segments.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint &a = points[i];
        const QPoint &b = points[(i + 1) % points.size()];
        if (a == b)
            continue;
        const QPoint d = b - a;
        if (std::abs(d.x()) > kStampReach || std::abs(d.y()) > kStampReach || !inside(a) || !inside(b)) {
            m_segments.emplace_back(a, b);
            continue;
        }
        for (const StampRun &run : SegmentStamp(d)) {
            auto *row = reinterpret_cast<QRgb *>(bits + (a.y() + run.dy) * stride) + a.x() + run.dx;
            std::fill_n(row, run.length, colour);
        }
    }
    if (m_segments.empty())
        return;
    p.setPen(QPen(m_penColor, m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLines(m_segments.data(), static_cast<int>(m_segments.size()));
}

Canvas::LaidOutText &Canvas::Layout(const QString &text) const
{
    // Laying out a text is the dear part of drawing it; the same few dozen texts come
    // back every animation frame, so their layouts and widths are kept per face.
    const QFontMetrics &metrics = Metrics();
    QHash<QString, LaidOutText> &layouts = m_face->layouts;
    auto it = layouts.find(text);
    if (it == layouts.end()) {
        if (layouts.size() > 4096)
            layouts.clear();
        LaidOutText laid;
        laid.width = metrics.horizontalAdvance(text);
        laid.text.setText(text);
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.text.prepare(QTransform(), m_font);
        it = layouts.insert(text, laid);
    }
    return it.value();
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    LaidOutText &laid = Layout(text);
    m_penPos = QPoint(x + laid.width, y);
    if (m_image.isNull() || text.isEmpty())
        return;
    QPainter &p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (p.font() != m_font)
        p.setFont(m_font);
    const QRect box(x, y, laid.width, TextHeight(text));
    if (m_brushStyle == BrushStyle::Solid)
        p.fillRect(box, m_brushColor);
    if (m_textPen.color() != m_fontColor)
        m_textPen = QPen(m_fontColor);
    p.setPen(m_textPen);
    // A static text is placed by the top of its line, as TextOut places text.
    p.drawStaticText(QPoint(x, y), laid.text);
    // Italic and antialiased glyphs may reach a little past the advance.
    Touched(box.adjusted(-2, -2, 4, 2));
}

int Canvas::TextWidth(const QString &text) const
{
    return Layout(text).width;
}

int Canvas::TextHeight(const QString &) const
{
    return Metrics().ascent() + Metrics().descent();
}

const QFontMetrics &Canvas::Metrics() const
{
    if (!m_face->metrics) {
        // Measured on an image of scale 1, whatever the surface's scale: a finer image may
        // round glyph advances differently, and the layouts must not move with the scale.
        static const QImage measuringImage(1, 1, QImage::Format_RGB32);
        m_face->metrics.emplace(m_font, &measuringImage);
    }
    return *m_face->metrics;
}

} // namespace plenmark
