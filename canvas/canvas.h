// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLine>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace plenmark {

// A pen/brush/font drawing surface with a current point over a persistent QImage.
// Coordinates are logical pixels, y down; at a render scale other than 1 the image holds
// that many device pixels for each logical one, and every coordinate, pen width and font
// size still counts logical pixels, so the drawing is the same, only finer. Shapes follow the habits of a classic 2D
// canvas: a rectangle from (x1, y1) to (x2, y2) covers x1..x2-1 and y1..y2-1, text is
// placed by its top-left corner, and with a solid brush text stands on the brush
// colour. Pen mode not-xor applies to lines and shapes (outline and fill), never to
// text, so drawing the same line twice restores the pixels.
// Every drawing call reports the rectangle it may have touched to the dirty handler,
// so that the widget showing the image repaints only that.
class Canvas {
public:
    enum class PenStyle { Solid, Dot };
    enum class PenMode { Copy, NotXor };
    enum class BrushStyle { Solid, Clear };
    enum FontStyle : unsigned { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

    // The face used when the drawing code sets none: the stand-in for the user-interface
    // face, shipped with the program.
    static QString DefaultFamily();

    Canvas();
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // Makes a new white image of width x height logical pixels at a render scale (device
    // pixels per logical pixel, rounded out to whole device pixels; 0 or less counts as 1);
    // pen, brush and font settings stay.
    // Example: SetSize(1045, 703, 3) gives Width() 1045 and an image of 3135 x 2109 pixels.
    void SetSize(int width, int height, qreal scale = 1.0);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    qreal Scale() const { return m_image.isNull() ? 1.0 : m_image.devicePixelRatio(); }
    bool IsNull() const { return m_image.isNull(); }

    // The image as drawn so far, in device pixels, with the render scale as its device
    // pixel ratio. Ends the internal painter first, so that a copy taken by the caller is
    // never changed by later drawing.
    const QImage &Image();

    void SetDirtyHandler(std::function<void(const QRect &)> handler) { m_dirty = std::move(handler); }

    // The pixels under a logical rectangle, kept so that a passing mark drawn over them
    // can be taken away again exactly: Put writes them back where they were.
    struct Patch {
        QRect area; // logical pixels, inside the image
        QPoint at;  // the top-left device pixel
        QImage pixels;
    };
    Patch Grab(const QRect &area);
    void Put(const Patch &patch);

    // Plain drawing sends every call through the painter as it comes. Off (the default),
    // a wide polygon outline on an image of scale 1 is set from pixel stamps that the
    // painter drew once per segment shape; the pixels are the same either way, and plain
    // drawing is kept as the reference that the stamps are checked against.
    void SetPlainDrawing(bool plain) { m_plainDrawing = plain; }
    bool IsPlainDrawing() const { return m_plainDrawing; }

    // Pen.
    void SetPenColor(const QColor &c) { m_penColor = c; }
    QColor PenColor() const { return m_penColor; }
    void SetPenWidth(int w) { m_penWidth = w; }
    int PenWidth() const { return m_penWidth; }
    void SetPenStyle(PenStyle s) { m_penStyle = s; }
    PenStyle CurrentPenStyle() const { return m_penStyle; }
    void SetPenMode(PenMode m) { m_penMode = m; }
    PenMode CurrentPenMode() const { return m_penMode; }

    // Brush.
    void SetBrushColor(const QColor &c) { m_brushColor = c; }
    QColor BrushColor() const { return m_brushColor; }
    void SetBrushStyle(BrushStyle s) { m_brushStyle = s; }
    BrushStyle CurrentBrushStyle() const { return m_brushStyle; }

    // Font: size in points (at 96 pixels per inch; 0 or less asks for the default
    // height), drawn and measured `scale` times that size (a label written larger for a
    // drawing shown small; 1 unless given again), colour and style flags.
    void SetFontSize(int points, qreal scale = 1.0);
    int FontSize() const { return m_fontPoints; }
    qreal FontScale() const { return m_fontScale; }
    // How many times their size the viewer wants the drawing's labels, because it shows
    // the drawing smaller than its logical size; 1 by default, kept by SetSize. The
    // drawing code writes each kind of label up to this, as far as the room around it
    // allows, through SetFontSize's scale.
    void SetTextWish(qreal wish) { m_textWish = wish > 1.0 ? wish : 1.0; }
    qreal TextWish() const { return m_textWish; }
    void SetFontColor(const QColor &c) { m_fontColor = c; }
    QColor FontColor() const { return m_fontColor; }
    void SetFontStyle(unsigned styleFlags);
    unsigned CurrentFontStyle() const { return m_fontStyle; }
    const QFont &Font() const { return m_font; }

    // Drawing.
    void MoveTo(int x, int y) { m_penPos = QPoint(x, y); }
    QPoint PenPos() const { return m_penPos; }
    void LineTo(int x, int y);
    // MoveTo the first point, then LineTo each next one, in one call.
    void Polyline(std::span<const QPoint> points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(std::span<const QPoint> points);
    void TextOut(int x, int y, const QString &text);
    // Logical pixels, measured at scale 1 whatever the render scale, so that a layout
    // made from them is the same at every scale.
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

    // Pixel size of a font of this many points, at 96 pixels per inch, rounded.
    static int PointsToPixels(int points);

private:
    struct LaidOutText {
        QStaticText text;
        int width = 0;
    };
    LaidOutText &Layout(const QString &text) const;
    QPainter &Painter();
    void ApplyPen(QPainter &p);
    QPen MakePen() const;
    void ApplyBrush(QPainter &p);
    void ApplyMode(QPainter &p) const;
    bool IsScaled() const;
    // The line from one logical pixel to another as a scaled image draws it.
    QLineF FineLine(QPoint from, QPoint to) const;
    // Fills and outlines a shape with the current brush and pen; draw makes the shape.
    template <typename Draw>
    void DrawShape(Draw draw);
    // A shape's bounds grown by what the pen may draw beyond them, for the dirty rectangle.
    QRect GrownByPen(const QRect &r) const;
    void Touched(const QRect &r) const;
    // A run of pixels in one row, relative to a segment's start.
    struct StampRun {
        int dy = 0;
        int dx = 0;
        int length = 0;
    };
    // The pixels that a segment from (0, 0) to d in a square-capped solid pen of the
    // current width covers, as the painter draws it; d within kStampReach on both axes.
    std::span<const StampRun> SegmentStamp(QPoint d);
    // The pixels of a thin solid segment from (0, 0) to d as LineTo draws it; d within
    // kThinReach on both axes.
    std::span<const StampRun> ThinStamp(QPoint d);
    // Strokes the outline's wide segments in copy mode with an opaque pen: stamps where
    // the segment lies well inside the image, the painter for the rest.
    void StrokeWideOutline(QPainter &p, std::span<const QPoint> points);
    void RebuildFont();
    const QFontMetrics &Metrics() const;

    QImage m_image;
    int m_width = 0; // logical pixels
    int m_height = 0;
    QPainter m_painter;
    std::function<void(const QRect &)> m_dirty;

    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    PenStyle m_penStyle = PenStyle::Solid;
    PenMode m_penMode = PenMode::Copy;
    QColor m_brushColor = Qt::white;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    int m_fontPoints = 8;
    qreal m_fontScale = 1.0;
    qreal m_textWish = 1.0;
    QColor m_fontColor = Qt::black;
    unsigned m_fontStyle = Regular;
    QString m_fontFamily;
    QFont m_font;
    // A face in one size and style, with caches filled on first use by the measuring
    // calls, which are const: its metrics on a scale-1 image and the texts laid out in it.
    struct SizedFace {
        QFont font;
        std::optional<QFontMetrics> metrics;
        QHash<QString, LaidOutText> layouts;
    };
    using FaceKey = std::tuple<int, int, unsigned, QString>; // points, pixels, style flags, family
    std::map<FaceKey, std::unique_ptr<SizedFace>> m_faces;
    SizedFace *m_face = nullptr; // the face of the current font settings
    QPoint m_penPos;
    // The pens and the brush last handed to the painter and what they were made from: a
    // painter given what it holds returns at once, while making one costs an allocation.
    bool m_penMade = false;
    QPen m_pen;
    QColor m_madePenColor;
    int m_madePenWidth = 0;
    PenStyle m_madePenStyle = PenStyle::Solid;
    qreal m_madePenScale = 0.0;
    QPen m_textPen;
    QBrush m_brush;
    std::vector<QLine> m_segments; // scratch for wide polygon outlines
    std::vector<QPoint> m_ring;    // a wide polygon's vertices without repeats
    bool m_plainDrawing = false;
    // Segment stamps of one pen width, made on first use: slot i holds the first run
    // and the run count (-1 while not made) of one offset.
    static constexpr int kStampReach = 32;
    int m_stampWidth = 0;
    std::vector<std::pair<int, int>> m_stampSlots;
    std::vector<StampRun> m_stampRuns;
    QImage m_stampImage;
    // Thin segment stamps by offset, made on first use on a scratch image that keeps its
    // painter; emptied when they grow past a bound.
    static constexpr int kThinReach = 256;
    std::unordered_map<std::uint64_t, std::pair<int, int>> m_thinSlots;
    std::vector<StampRun> m_thinRuns;
    QImage m_thinImage;
    QPainter m_thinPainter;
};

} // namespace plenmark
