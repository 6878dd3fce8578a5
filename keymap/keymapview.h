// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/canvas.h"
#include "engine/degminsec.h"
#include "keymap/keymapdata.h"
#include "state/animationdelay.h"
#include "style/look.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class QIODevice;

namespace plenmark {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// whatever the floating-point rounding mode. Values beyond +-2^24 are clamped to it and
// a value that is not a number gives 0. Inline: every projected vertex goes through it.
inline std::int32_t RoundHalfEven(double value)
{
    // Far beyond any pixel or font size; keeps the conversion defined for a zoom
    // without an upper limit.
    constexpr double kLimit = 1 << 24;
    if (!(value >= -kLimit && value <= kLimit))
        return value > 0.0 ? std::int32_t(kLimit) : value < 0.0 ? -std::int32_t(kLimit) : 0;
    // Without branches: the fractions of projected vertices fall either side of a half
    // at random, and a mispredicted branch costs more than the whole sum.
    auto whole = static_cast<std::int32_t>(value);     // toward zero
    whole -= static_cast<std::int32_t>(value < whole); // now the floor
    const double fraction = value - whole;
    return whole
           + (static_cast<std::int32_t>(fraction > 0.5) | (static_cast<std::int32_t>(fraction == 0.5) & (whole & 1)));
}

// The key map of India on the drawing surface: the fit of the map's world box to the
// window, its drawing, the zoom animations and the user's zoom, the growing sheet
// number, and the search for the 1:1,000,000 index sheet that holds the point.
//
// Frames: world units (x east, y north) from the key-map tables; canvas points are
// image pixels, y down, on the canvas that the main window shows.
//
// The zoom, the pan and the outline of the sheet marked last are the view's own. Every
// pause goes through the animation delay, which may run window events, so the zoom and
// the pan can be set between two frames; the view reads them afresh after each pause.
class KeyMapView {
public:
    // Zoom change per frame of the animations and per notch of the wheel.
    static constexpr double kZoomStep = 0.0625;
    // The wheel's ceiling: a pixel then spans about a second and a half of arc on the
    // design's drawing, so a point picked to the whole second still lies on the pixel
    // under the pointer (PointAt), and the map's pixels stay far inside RoundHalfEven's
    // range.
    static constexpr double kMaxZoom = 128.0;

    // The view keeps the address of the data: it must outlive the view, or be replaced
    // by SetData first. Data changed in place must be handed over again through SetData,
    // which forgets what was projected from it.
    KeyMapView(const KeyMapData &data, Canvas &canvas, AnimationDelayFn animationDelay);

    // The zoom: 0 shrunk away, 1.0 full size. It takes effect at the next fit
    // (CalculateSF) and drawing.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    // The pan in image pixels that centres the index sheet found last; {0, 0} for none.
    QPoint Pan() const { return m_pan; }
    void SetPan(QPoint pan) { m_pan = pan; }

    // Draws `data` from now on (the Open Series tables or the old series' grid); the
    // next CalculateSF and DrawMap show it. Only the address is kept, as above.
    void SetData(const KeyMapData &data);
    const KeyMapData &Data() const { return *m_data; }

    // The look the map is drawn in from its next drawing; set it between animations,
    // since a search line drawn in one look's colour is wiped with the same colour.
    void SetLook(Look look) { m_look = look; }

    // Size in pixels of the scroll area that holds the input panel and the drawing
    // area. The fit takes 50 pixels off each side of it, not off the image.
    void SetScrollBoxSize(int width, int height);

    // Pixels per world unit that fit the box into width x height: the smaller of the
    // two ratios. An empty box, or a size of 0 pixels or less, gives 0 (the map then
    // shrinks to one point instead of being mirrored).
    static double FitScale(const MapExtent &box, int width, int height);

    // Refits the view to the scroll area, the canvas size and the zoom. With a scroll
    // area of 969 x 696, an image of 644 x 692 and zoom 1.0: ViewScale 717.042019,
    // ViewOriginX 17, ViewOriginY 35.
    void CalculateSF();

    // World point to canvas point, the pan included; north is up.
    QPoint MapToScreen(const WorldPoint &p) const;

    // The way back: the world point that MapToScreen puts at the canvas point (image
    // pixels, y down), before MapToScreen rounds to whole pixels, so that MapToScreen of
    // the result is the canvas point again. Nothing before the first fit or at zoom 0,
    // where the whole map lies on one pixel.
    std::optional<WorldPoint> ScreenToMap(QPointF canvasPoint) const;

    // The point of the earth that the key map shows at the canvas point, to the nearest
    // second (halves away from zero): the inverse of MapToScreen(ProjectLonLat(...)) with
    // the fit and the pan of the frame drawn last (FindIndexNo sets the pan of the next
    // frame, not of the one on show), so that the point found projects back onto that
    // pixel of that frame, to within a second's width at its zoom. Nothing where nothing
    // has been drawn, at zoom 0, or for a point south of the equator, west of 0°, at
    // 90° N or beyond, or at 180° E or beyond.
    // Example: at a zoom where a pixel spans less than a second, the pixel MapToScreen
    // gives for 30°19'28" N 78°2'2" E gives that point back.
    std::optional<LatLonSec> PointAt(QPoint canvasPoint) const;

    // Canvas point of a whole-degree graticule intersection through the tick table.
    // Leaves q unchanged when no row carries that latitude and longitude.
    void TickToScreen(int latDeg, int longDeg, QPoint &q) const;

    // White area inside a black frame 3 pixels wide; leaves the pen black, 3 wide,
    // solid and the brush white, solid.
    void ClearWindow();

    // The whole key map from a blank area: outline, graticule with degree values, sheet
    // labels. Expects pen mode copy and regular text (Appear sets both).
    void DrawMap();

    // Each part of the shape as its own polygon; pen width, style and mode are the
    // caller's. Parts whose indices fall outside the points are skipped.
    void DrawPolygon(const PolygonShpInfo &shape, QColor penColour, QColor brushColour, bool filled);

    // Each part of the line as a chain of segments in the pen width, style and mode in
    // force.
    void DrawLine(const PolyLineData &line, QColor colour);

    // The line's degree value in digits: with 'R' one digit-width east of its last
    // point and centred on it vertically, with 'B' centred under its first point. A
    // line without points writes nothing.
    void WriteLatLongOnMap(const PolyLineData &line, int fontSize, QColor fontColour, char placement);
    // Where WriteLatLongOnMap writes the value in that size, on a box as wide and high as
    // the text's advance and line; empty for a line without points.
    QRect LatLongArea(const PolyLineData &line, int fontSize, char placement);

    // Zoom-in animation up to 1.0 in steps of kZoomStep, one frame at a zoom already at
    // 1.0 or above (which is kept).
    void Appear();
    // One frame at the zoom and pan in force, whatever they are.
    void Redraw();
    // Zoom-out animation down to 0 with the pan cleared. Without `animate` (the speed
    // Fast) it does nothing at all: the zoom and the pan stay as they are.
    void DisAppear(bool animate);
    // The sheet number growing from 1 to 140 points in a pale box centred on the area;
    // the box has the shape of `diagram`, the rectangle (image pixels) of the sheet
    // diagram that follows, and is never wider than it. The box then vanishes and the
    // number stays as a very light watermark on white. A diagram of no width or height
    // gives a square box, uncapped. Without `animate` (no one sees the frames: the speed
    // Fast, a printed run) only the last frame is drawn: every earlier box lies inside
    // the last one, every earlier number inside the last number's background, and both
    // are painted over at the end, so the picture left is the same.
    void DisplayNumber(const QString &text, QSize diagram, bool animate = true);

    // Ctrl + wheel zoom by one kZoomStep per event, not below 0.125 nor above kMaxZoom
    // (a zoom set above it is left as it is); with Ctrl down it always refits and redraws. The caller lets it act only
    // while no tutorial run is under way. With `anchor` (a canvas point, the pointer) the
    // map point under it stays under it, so that a pick can be zoomed in on anywhere; back at
    // a zoom of 1 or less the map is centred again. Without it the pan is left alone.
    void FormMouseWheel(bool ctrlDown, int wheelDelta, std::optional<QPointF> anchor = std::nullopt);

    // Walks the parallels, then the meridians, to the index sheet that holds the point
    // (latitude north, longitude east), marks it with a tinted outline, sets the pan
    // that centres it, and returns its whole-degree bounds. A corner that the tick table
    // lacks is placed by the projection formula. The point is taken by value: the walks'
    // pauses may change the entry boxes, and they go on with the point they were given.
    // Nothing if either walk finds no bracket: then no mark is drawn, and the pan and
    // the marked outline stay as they were; that direction's bounds are 0.
    // The walk knows the lines, not the sheets: on a grid with cells that hold no sheet
    // (the old series' 4° grid over the sea and beyond the borders) a point in such a
    // cell gets that cell marked, centred and returned like any other, and the caller
    // tells from the bounds whether a sheet lies there.
    std::optional<SheetFrame> FindIndexNo(DegMinSec lat, DegMinSec lon);

    // Walks lines 0..lineCount-2 of one direction (ascending values), highlighting each
    // until the pair that brackets `degrees` (lower <= degrees < upper), which ends red.
    // Bounds not found are left as they came. Returns whether a pair was found.
    bool TraverseOnMap(const std::vector<PolyLineData> &lines, std::int32_t lineCount, std::int32_t degrees,
                       std::int32_t &lower, std::int32_t &upper, std::uint16_t pauseMs, char placement);

    // View variables of the last fit.
    double ViewScale() const { return m_viewScale; }
    std::int32_t ViewOriginX() const { return m_viewOriginX; }
    std::int32_t ViewOriginY() const { return m_viewOriginY; }
    // Left 1, top 1, right = image width, bottom = image height.
    const QRect &ViewRect() const { return m_viewRect; }
    std::int32_t GraticuleLabelSize() const { return m_graticuleLabelSize; }
    // The scale of the sheet labels and degree values in the frame drawn last: 1 unless
    // the canvas wishes its text larger.
    qreal LabelScale() const { return m_labelScale; }

    // Whole-degree bounds of the last index-sheet search (0 where a walk found none).
    std::int32_t IndexSouth() const { return m_indexSouth; }
    std::int32_t IndexNorth() const { return m_indexNorth; }
    std::int32_t IndexWest() const { return m_indexWest; }
    std::int32_t IndexEast() const { return m_indexEast; }

    // The closed outline (four corners and the first again, image pixels) of the index
    // sheet marked last.
    const std::array<QPoint, 5> &MarkPolygon() const { return m_markPolygon; }

private:
    // ScreenToMap through a given pan.
    std::optional<WorldPoint> ScreenToMap(QPointF canvasPoint, QPoint pan) const;
    // Canvas point of the world box's south-west corner before scaling: the view's
    // origin and the pan, y counted down from the bottom of the view.
    QPoint ProjectionOffset() const;
    // Image-pixel points of part k of the shape; false when the part holds no point.
    bool PartToScreen(const PolygonShpInfo &shape, std::size_t k, std::size_t partCount,
                      std::vector<QPoint> &points) const;
    // Canvas point of a sheet corner: the tick table first, the projection formula
    // for the corners it lacks.
    QPoint CornerToScreen(int latDeg, int longDeg) const;
    void Pause(std::uint16_t milliseconds);
    // The top-left corner of a line's degree value in the font size in force; false for
    // a line without points.
    bool PlaceLatLong(const PolyLineData &line, char placement, QPoint &p);
    // The scale, up to the canvas's wish (Canvas::TextWish) in twentieths, at which the
    // sheet labels and the degree values are written: the largest at which labels that
    // keep a quarter of their height clear of each other at scale 1 still do.
    qreal FitLabelScale();

    const KeyMapData *m_data;
    Canvas &m_canvas;
    AnimationDelayFn m_animationDelay;
    Look m_look = Look::Design;

    double m_zoom = 0.0;
    QPoint m_pan;
    // The pan of the frame DrawMap drew last, which PointAt reads.
    QPoint m_drawnPan;
    // The map point the last wheel notch held under its pointer, and the view it left.
    struct WheelHold {
        QPointF anchor;
        WorldPoint point;
        QPoint pan;
        double zoom = 0.0;
    };
    std::optional<WheelHold> m_wheelHold;
    std::array<QPoint, 5> m_markPolygon{};

    int m_scrollBoxWidth = 0;
    int m_scrollBoxHeight = 0;

    double m_viewScale = 0.0;
    std::int32_t m_viewOriginX = 0;
    std::int32_t m_viewOriginY = 0;
    QRect m_viewRect;
    std::int32_t m_graticuleLabelSize = 0;
    // The labels' scale in the frame drawn last, and the view it was fitted for.
    qreal m_labelScale = 1.0;
    using LabelFitKey = std::tuple<const KeyMapData *, double, int>; // data, view scale at zoom 1, wish
    std::optional<std::pair<LabelFitKey, qreal>> m_labelFit;

    std::int32_t m_indexSouth = 0;
    std::int32_t m_indexNorth = 0;
    std::int32_t m_indexWest = 0;
    std::int32_t m_indexEast = 0;

    // Scratch list reused across frames, so that drawing a frame allocates nothing
    // once it has grown to the largest part.
    std::vector<QPoint> m_linePoints;
    // The polygons' parts as last projected, with the view and the points they were
    // projected from: a frame drawn again at the same view (a redraw, the index search,
    // the wheel at its limit) projects nothing.
    struct ProjectedPart {
        const PolygonShpInfo *shape = nullptr;
        const WorldPoint *source = nullptr;
        std::size_t part = 0;
        std::size_t sourceCount = 0;
        double scale = 0.0;
        QPoint offset;
        std::vector<QPoint> points;
    };
    std::vector<ProjectedPart> m_projectedParts;

    // Text measures kept with the font they were taken in: the sheet labels' sizes
    // and the size of the digit "4".
    QFont m_labelFont;
    std::vector<QSize> m_labelSizes;
    QFont m_digitFont;
    QSize m_digitSize;
};

// Writes the image as a Windows bitmap through a temporary file renamed over the
// target (SafeFile), so that a failed save leaves an existing file as it was, and a
// target that is not a regular file is refused. On failure returns false and, when
// errorText is given, a reason a person can read.
bool SaveIndexMap(const QImage &image, const QString &path, QString *errorText);

// Writes the image as a Windows bitmap into a device open for writing, every byte
// checked, flushed to its file when it is one. When the device refuses the bytes (a full
// disk, a lost connection) the reason given is the device's own, not a fault of the
// encoding.
bool SaveIndexMap(const QImage &image, QIODevice &device, QString *errorText);

} // namespace plenmark
