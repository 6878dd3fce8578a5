// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/indexsheets.h"
#include "keymap/indexkeymap.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"
#include "keymap/projection.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/pixels.h"
#include "tests/support/series.h"

#include <QPolygonF>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace plenmark;
using namespace testsupport;

namespace {

// The window of the key-map worked example: a scroll area of 969 x 696 around an image
// of 644 x 692.
const QSize kImage(644, 692);
const QSize kScrollBox(969, 696);

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kTint(215, 255, 235);

// A view at full size over its own canvas, with pauses that return at once.
struct Rig {
    explicit Rig(const KeyMapData &data) : view(data, canvas, nullptr)
    {
        canvas.SetSize(kImage.width(), kImage.height());
        view.SetScrollBoxSize(kScrollBox.width(), kScrollBox.height());
        view.SetZoom(1.0);
        view.CalculateSF();
        view.DrawMap();
    }

    Canvas canvas;
    KeyMapView view;
};

bool SamePoint(const WorldPoint &a, const WorldPoint &b)
{
    return std::abs(a.x - b.x) < 1e-12 && std::abs(a.y - b.y) < 1e-12;
}

const PolyLineData *LineOf(const std::vector<PolyLineData> &lines, std::int32_t count, int degrees)
{
    for (std::int32_t i = 0; i < count; ++i) {
        if (lines[static_cast<std::size_t>(i)].degreeValue == degrees)
            return &lines[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

bool HasVertex(const PolyLineData *line, const WorldPoint &p)
{
    return line && std::any_of(line->shape.points.begin(), line->shape.points.end(), [&](const WorldPoint &q) {
               return SamePoint(p, q);
           });
}

const TopoPointInfo *TickAt(const KeyMapData &d, int latDeg, int longDeg)
{
    for (std::int32_t i = 0; i < d.gridTickCount; ++i) {
        const TopoPointInfo &t = d.gridTicks[static_cast<std::size_t>(i)];
        if (t.latDeg == latDeg && t.longDeg == longDeg)
            return &t;
    }
    return nullptr;
}

QPoint Mid(const QPoint &a, const QPoint &b)
{
    return QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
}

QRect Around(const QPoint &p, int radius)
{
    return QRect(p - QPoint(radius, radius), p + QPoint(radius, radius));
}

// Canvas point of a corner as the search places it: the tick table, else the formula.
QPoint Corner(const KeyMapView &view, int latDeg, int longDeg)
{
    QPoint q = view.MapToScreen(ProjectLonLat(longDeg, latDeg));
    view.TickToScreen(latDeg, longDeg, q);
    return q;
}

// The sheet's corners in world units, anticlockwise from SW.
QPolygonF SheetOutline(const SheetBounds &b)
{
    const double s = b.southSec / 3600.0, n = b.northSec / 3600.0, w = b.westSec / 3600.0, e = b.eastSec / 3600.0;
    QPolygonF cell;
    for (const auto &[lat, lon] : {std::pair{s, w}, {s, e}, {n, e}, {n, w}}) {
        const WorldPoint p = ProjectLonLat(lon, lat);
        cell << QPointF(p.x, p.y);
    }
    return cell;
}

QString Text(std::string_view number)
{
    return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size()));
}

} // namespace

class TestIndexKeyMap : public QObject {
    Q_OBJECT

    KeyMapData m_stored; // the embedded tables, as the program loads them
    KeyMapData m_open;
    KeyMapData m_old;

    const KeyMapData &Built(Series series) const { return series == Series::Open ? m_open : m_old; }

private slots:
    void initTestCase()
    {
        RegisterBundledFonts();
        QVERIFY(ReadSpatialData(m_stored));
        m_open = BuildIndexKeyMap(m_stored, Series::Open);
        m_old = BuildIndexKeyMap(m_stored, Series::Old);
    }

    void bothSeries_data()
    {
        QTest::addColumn<Series>("series");
        QTest::newRow("Open Series") << Series::Open;
        QTest::newRow("old series") << Series::Old;
    }

    void tablesAreShapedLikeLoadedOnes_data() { bothSeries_data(); }
    void tablesAreShapedLikeLoadedOnes()
    {
        QFETCH(Series, series);
        const KeyMapData &d = Built(series);
        // Every drawing routine relies on these: counts one short of the tables, an
        // all-zero element after the last, one part per line, and the stored outline.
        QCOMPARE(d.latLines.size(), std::size_t(d.latLineCount) + 1);
        QCOMPARE(d.longLines.size(), std::size_t(d.longLineCount) + 1);
        QCOMPARE(d.gridTicks.size(), std::size_t(d.gridTickCount) + 1);
        QCOMPARE(d.sheetIndexLabels.size(), std::size_t(d.sheetIndexLabelCount) + 1);
        QCOMPARE(d.latLines.back().shape.numPoints, 0);
        QCOMPARE(d.longLines.back().shapeType, 0);
        QCOMPARE(d.gridTicks.back().latDeg, 0);
        QVERIFY(d.sheetIndexLabels.back().label.isEmpty());
        for (const auto *lines : {&d.latLines, &d.longLines}) {
            for (std::size_t i = 0; i + 1 < lines->size(); ++i) {
                const PolygonShpInfo &s = (*lines)[i].shape;
                QCOMPARE((*lines)[i].shapeType, m_stored.latLines[0].shapeType);
                // Parts of two points or more, in order.
                QVERIFY(s.numParts >= 1);
                QCOMPARE(std::size_t(s.numParts), s.parts.size());
                QCOMPARE(s.parts.front(), 0);
                for (std::size_t k = 0; k < s.parts.size(); ++k) {
                    const std::int32_t end = k + 1 < s.parts.size() ? s.parts[k + 1] : s.numPoints;
                    QVERIFY(end - s.parts[k] >= 2);
                }
                QCOMPARE(std::size_t(s.numPoints), s.points.size());
            }
        }
        QCOMPARE(d.outlineCount, m_stored.outlineCount);
        QCOMPARE(d.outlineShapes.size(), m_stored.outlineShapes.size());
        QCOMPARE(d.outlineShapes[0].shape.numPoints, m_stored.outlineShapes[0].shape.numPoints);
        QVERIFY(SamePoint(d.outlineShapes[0].shape.points.back(), m_stored.outlineShapes[0].shape.points.back()));
        // One world box for both, so that switching the series keeps the map in place.
        const MapExtent &a = m_old.mapExtent;
        const MapExtent &b = m_open.mapExtent;
        QVERIFY(a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax);
    }

    void linesOfTheIndexGrid_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<bool>("parallels");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("Open parallels 4..40 N")
            << Series::Open << true << QList<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40};
        QTest::newRow("Open meridians 66..102 E") << Series::Open << false << QList<int>{66, 72, 78, 84, 90, 96, 102};
        QTest::newRow("old parallels 4..40 N")
            << Series::Old << true << QList<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40};
        QTest::newRow("old meridians 68..100 E")
            << Series::Old << false << QList<int>{68, 72, 76, 80, 84, 88, 92, 96, 100};
    }
    void linesOfTheIndexGrid()
    {
        QFETCH(Series, series);
        QFETCH(bool, parallels);
        QFETCH(QList<int>, values);
        const KeyMapData &d = Built(series);
        const auto &lines = parallels ? d.latLines : d.longLines;
        const std::int32_t count = parallels ? d.latLineCount : d.longLineCount;
        // Ascending, as the search's walk needs.
        QList<int> got;
        for (std::int32_t i = 0; i < count; ++i)
            got << lines[static_cast<std::size_t>(i)].degreeValue;
        QCOMPARE(got, values);
        // The degree values are written at the east end of a parallel (its last point)
        // and under the south end of a meridian (its first point).
        for (std::int32_t i = 0; i < count; ++i) {
            const PointsArray &pts = lines[static_cast<std::size_t>(i)].shape.points;
            for (std::size_t k = 1; k < pts.size(); ++k) {
                if (parallels)
                    QVERIFY2(pts[k].x > pts[k - 1].x, "a parallel runs west to east");
                else
                    QVERIFY2(pts[k].y > pts[k - 1].y, "a meridian runs south to north");
            }
        }
    }

    // The Open key map drew C42 and D42, which the Open Series does not publish, and
    // left out E46 and J44, which it does.
    void gridIsExactlyTheIndexSheets_data() { bothSeries_data(); }
    void gridIsExactlyTheIndexSheets()
    {
        QFETCH(Series, series);
        const KeyMapData &d = Built(series);
        const std::span<const IndexSheet> index = IndexSheets(series);

        // The labels are the index sheets' numbers, each once, the ones beyond India
        // marked for the lighter tint.
        QStringList labels;
        QStringList numbers;
        for (std::int32_t i = 0; i < d.sheetIndexLabelCount; ++i)
            labels << d.sheetIndexLabels[static_cast<std::size_t>(i)].label;
        int beyond = 0;
        for (const IndexSheet &sheet : index) {
            numbers << Text(sheet.number);
            const auto row = std::find_if(d.sheetIndexLabels.begin(), d.sheetIndexLabels.end(),
                                          [&](const TopoPointInfo &t) { return t.label == numbers.back(); });
            QVERIFY(row != d.sheetIndexLabels.end());
            QCOMPARE(row->beyondIndia, !sheet.overIndia);
            beyond += sheet.overIndia ? 0 : 1;
        }
        labels.sort();
        numbers.sort();
        QCOMPARE(labels, numbers);
        QCOMPARE(beyond, series == Series::Old ? 22 : 0);

        // Every segment drawn lies along an edge of an index sheet.
        const auto bounds = [&](const WorldPoint &a, const WorldPoint &b) {
            return std::any_of(index.begin(), index.end(), [&](const IndexSheet &sheet) {
                const QPolygonF cell = SheetOutline(sheet.bounds);
                for (int k = 0; k < 4; ++k) {
                    const QPointF p = cell[k], q = cell[(k + 1) % 4];
                    // The segment's ends lie on the edge's line and within its ends: a
                    // 4° or 6° cell edge is one segment or a chain of them.
                    const auto onEdge = [&](const WorldPoint &x) {
                        const double cross = (q.x() - p.x()) * (x.y - p.y()) - (q.y() - p.y()) * (x.x - p.x());
                        const double along = (q.x() - p.x()) * (x.x - p.x()) + (q.y() - p.y()) * (x.y - p.y());
                        const double length = (q.x() - p.x()) * (q.x() - p.x()) + (q.y() - p.y()) * (q.y() - p.y());
                        return std::abs(cross) < 1e-9 && along > -1e-12 && along < length + 1e-12;
                    };
                    if (onEdge(a) && onEdge(b))
                        return true;
                }
                return false;
            });
        };
        int segments = 0;
        for (const auto *lines : {&d.latLines, &d.longLines}) {
            for (std::size_t i = 0; i + 1 < lines->size(); ++i) {
                const PolygonShpInfo &shape = (*lines)[i].shape;
                const PointsArray &pts = shape.points;
                for (std::size_t k = 1; k < pts.size(); ++k) {
                    // A new part is not joined to the one before it.
                    if (std::find(shape.parts.begin(), shape.parts.end(), std::int32_t(k)) != shape.parts.end())
                        continue;
                    ++segments;
                    QVERIFY2(bounds(pts[k - 1], pts[k]),
                             qPrintable(QStringLiteral("line %1, point %2").arg((*lines)[i].degreeValue).arg(k)));
                }
            }
        }
        QVERIFY(segments > 0);
    }

    void everySheetIsOutlined_data() { bothSeries_data(); }
    void everySheetIsOutlined()
    {
        QFETCH(Series, series);
        const KeyMapData &d = Built(series);
        // Each index sheet's four corners are vertices of the lines along its edges and
        // rows of the tick table, at the place the projection gives.
        for (const IndexSheet &s : IndexSheets(series)) {
            const QByteArray name(s.number.data(), static_cast<qsizetype>(s.number.size()));
            for (const int lat : {s.bounds.southSec / 3600, s.bounds.northSec / 3600}) {
                for (const int lon : {s.bounds.westSec / 3600, s.bounds.eastSec / 3600}) {
                    const WorldPoint p = ProjectLonLat(lon, lat);
                    QVERIFY2(HasVertex(LineOf(d.latLines, d.latLineCount, lat), p), name.constData());
                    QVERIFY2(HasVertex(LineOf(d.longLines, d.longLineCount, lon), p), name.constData());
                    const TopoPointInfo *t = TickAt(d, lat, lon);
                    QVERIFY2(t && SamePoint(WorldPoint{t->worldX, t->worldY}, p), name.constData());
                }
            }
        }
        // A tick lies on both of its lines, so its latitude and longitude are not swapped.
        for (std::int32_t i = 0; i < d.gridTickCount; ++i) {
            const TopoPointInfo &t = d.gridTicks[static_cast<std::size_t>(i)];
            const WorldPoint p{t.worldX, t.worldY};
            QVERIFY(HasVertex(LineOf(d.latLines, d.latLineCount, t.latDeg), p));
            QVERIFY(HasVertex(LineOf(d.longLines, d.longLineCount, t.longDeg), p));
        }
    }

    // The world box held India's outline only: old sheet 37 (to 40° N 68° E) and 97 (to
    // 4° N 100° E) reached past it.
    void viewShowsEveryCell_data() { bothSeries_data(); }
    void viewShowsEveryCell()
    {
        QFETCH(Series, series);
        Rig rig(Built(series));
        const QRect image(QPoint(0, 0), kImage);
        for (const IndexSheet &s : IndexSheets(series)) {
            for (const QPointF &corner : SheetOutline(s.bounds)) {
                const QPoint at = rig.view.MapToScreen(WorldPoint{corner.x(), corner.y()});
                QVERIFY2(image.contains(at), s.number.data());
            }
        }
    }

    void labelsNameTheirCells_data() { bothSeries_data(); }
    void labelsNameTheirCells()
    {
        QFETCH(Series, series);
        const KeyMapData &d = Built(series);
        Rig rig(d);
        rig.canvas.SetFontSize(16); // the labels' size at full size
        for (std::int32_t i = 0; i < d.sheetIndexLabelCount; ++i) {
            const TopoPointInfo &row = d.sheetIndexLabels[static_cast<std::size_t>(i)];
            // The one index sheet whose outline holds the label is the one it names.
            int cells = 0;
            QPolygonF cell;
            for (const IndexSheet &s : IndexSheets(series)) {
                const QPolygonF c = SheetOutline(s.bounds);
                if (c.containsPoint(QPointF(row.worldX, row.worldY), Qt::OddEvenFill)) {
                    ++cells;
                    QCOMPARE(row.label, Text(s.number));
                    cell = c;
                }
            }
            QCOMPARE(cells, 1);
            // Its text, centred on it at full size, stays inside the cell's lines.
            const QPoint at = rig.view.MapToScreen(WorldPoint{row.worldX, row.worldY});
            const QSize size(rig.canvas.TextWidth(row.label), rig.canvas.TextHeight(row.label));
            const QRect text(at - QPoint(size.width() / 2, size.height() / 2), size);
            QPolygon onScreen;
            for (const QPointF &p : cell)
                onScreen << rig.view.MapToScreen(WorldPoint{p.x(), p.y()});
            for (const QPoint &corner : {text.topLeft(), text.topRight(), text.bottomLeft(), text.bottomRight()})
                QVERIFY2(onScreen.containsPoint(corner, Qt::OddEvenFill), qPrintable(row.label));
        }
    }

    // The built intersections stand where the stored ones do, on one view switched
    // between the tables as the main window switches them.
    void ticksMatchStoredTicks_data() { bothSeries_data(); }
    void ticksMatchStoredTicks()
    {
        QFETCH(Series, series);
        const KeyMapData &d = Built(series);
        KeyMapData stored = m_stored;
        stored.mapExtent = d.mapExtent;
        Rig rig(stored);
        int shared = 0;
        for (std::int32_t i = 0; i < d.gridTickCount; ++i) {
            const TopoPointInfo &t = d.gridTicks[static_cast<std::size_t>(i)];
            rig.view.SetData(stored);
            rig.view.CalculateSF();
            QPoint before(-9999, -9999);
            rig.view.TickToScreen(t.latDeg, t.longDeg, before);
            if (before.x() == -9999)
                continue;
            ++shared;
            rig.view.SetData(d);
            rig.view.CalculateSF();
            QPoint built(-9999, -9999);
            rig.view.TickToScreen(t.latDeg, t.longDeg, built);
            QVERIFY2(std::abs(built.x() - before.x()) <= 1 && std::abs(built.y() - before.y()) <= 1,
                     qPrintable(QStringLiteral("%1 N %2 E: built (%3, %4), stored (%5, %6)")
                                    .arg(t.latDeg)
                                    .arg(t.longDeg)
                                    .arg(built.x())
                                    .arg(built.y())
                                    .arg(before.x())
                                    .arg(before.y())));
        }
        QVERIFY(shared >= 20);
    }

    void drawsTheOldGrid_data()
    {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("grey 24N between 72 and 76E") << "24N 72-76E" << kGrey << 0;
        QTest::newRow("grey 76E between 24 and 28N") << "76E 24-28N" << kGrey << 0;
        QTest::newRow("45 in its cell") << "45" << QColor(Qt::black) << 40;
        // The chart's 97 reaches down to 4N, so the label stands below it.
        QTest::newRow("100 under its meridian") << "100 B" << QColor(Qt::black) << 40;
        // Sheet 97 beyond India: its number in the lighter tint, not in black.
        QTest::newRow("97 lighter") << "97" << QColor(150, 150, 150) << 40;
        QTest::newRow("97 not black") << "97" << QColor(Qt::black) << -40;
        // Where the Open grid has its 78E meridian and its G-43 label, the old one has
        // neither.
        QTest::newRow("no 78E meridian") << "78E 24-28N" << kGrey << -1;
        QTest::newRow("no G-43 label") << "75.5E 26N" << QColor(Qt::black) << -40;
    }
    void drawsTheOldGrid()
    {
        QFETCH(QString, probe);
        QFETCH(QColor, colour);
        QFETCH(int, tolerance); // negative: the colour must be absent
        Rig rig(m_open);
        rig.view.SetData(m_old);
        rig.view.CalculateSF();
        rig.view.DrawMap();
        const KeyMapView &v = rig.view;
        const auto at = [&](double lon, double lat) { return v.MapToScreen(ProjectLonLat(lon, lat)); };
        QRect area;
        if (probe == "24N 72-76E")
            area = Around(Mid(at(72, 24), at(76, 24)), 1);
        else if (probe == "76E 24-28N")
            area = Around(Mid(at(76, 24), at(76, 28)), 1);
        else if (probe == "45")
            area = Around(at(74, 26), 6);
        else if (probe == "100 B")
            area = QRect(at(100, 4) + QPoint(-6, 3), QSize(12, 10));
        else if (probe == "97")
            area = Around(at(98, 6), 6);
        else if (probe == "78E 24-28N")
            area = Around(Mid(at(78, 24), at(78, 28)), 1);
        else if (probe == "75.5E 26N")
            area = Around(at(75.5, 26), 2);
        const QImage img = rig.canvas.Image();
        QCOMPARE(AnyPixel(img, area, colour, std::abs(tolerance)), tolerance >= 0);
    }

    void findIndexNoOnOldGrid_data()
    {
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<SheetFrame>("frame");
        QTest::addColumn<int>("sheet"); // the old index sheet of the frame, 0 for none
        const auto frame = [](int s, int n, int w, int e) {
            return Frame({.south = Dms(s), .north = Dms(n), .west = Dms(w), .east = Dms(e)});
        };
        QTest::newRow("45, 24:25 N 73:25 E") << Dms(24, 25) << Dms(73, 25) << frame(24, 28, 72, 76) << 45;
        // A point on a dividing line belongs to the sheet north and east of it.
        QTest::newRow("on 24N and 76E") << Dms(24) << Dms(76) << frame(24, 28, 76, 80) << 54;
        QTest::newRow("1 s south-west of 24N 76E") << Dms(23, 59, 59) << Dms(75, 59, 59) << frame(20, 24, 72, 76) << 46;
        QTest::newRow("on 68E, the west edge") << Dms(30) << Dms(68) << frame(28, 32, 68, 72) << 39;
        QTest::newRow("on 4N, the south edge") << Dms(4) << Dms(92) << frame(4, 8, 92, 96) << 88;
        QTest::newRow("1 s short of 40N 80E") << Dms(39, 59, 59) << Dms(79, 59, 59) << frame(36, 40, 76, 80) << 51;
        QTest::newRow("1 s short of 100E") << Dms(31) << Dms(99, 59, 59) << frame(28, 32, 96, 100) << 91;
        // Cells without a sheet are walked and marked all the same.
        QTest::newRow("unnumbered 10N 70E") << Dms(10) << Dms(70) << frame(8, 12, 68, 72) << 0;
        QTest::newRow("sea 15N 88E") << Dms(15) << Dms(88) << frame(12, 16, 88, 92) << 0;
        // Beyond the outer lines a walk finds no pair (the frame is then not written).
        QTest::newRow("on 40N, no line above") << Dms(40) << Dms(74) << frame(0, 0, 72, 76) << -1;
        QTest::newRow("on 100E, no line east") << Dms(26) << Dms(100) << frame(24, 28, 0, 0) << -1;
        QTest::newRow("west of 68E") << Dms(26) << Dms(67, 59, 59) << frame(24, 28, 0, 0) << -1;
    }
    void findIndexNoOnOldGrid()
    {
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(SheetFrame, frame);
        QFETCH(int, sheet);
        Rig rig(m_open);
        // The outline of a sheet an earlier search marked, on the other grid.
        QVERIFY(rig.view.FindIndexNo(Dms(24, 25), Dms(73, 25)));
        const std::array<QPoint, 5> oldMark = rig.view.MarkPolygon();
        rig.view.SetPan({});
        rig.view.SetData(m_old);
        rig.view.Redraw();
        const KeyMapView &v = rig.view;
        const int s = frame.southLat.degrees, n = frame.northLat.degrees;
        const int w = frame.westLong.degrees, e = frame.eastLong.degrees;
        const QPoint nw = Corner(v, n, w), ne = Corner(v, n, e), se = Corner(v, s, e), sw = Corner(v, s, w);
        const QImage before = rig.canvas.Image();

        const auto found = rig.view.FindIndexNo(lat, lon);

        QCOMPARE(found.has_value(), sheet >= 0);
        if (sheet < 0) {
            // Nothing found: no mark, and no frame.
            QCOMPARE(rig.view.MarkPolygon(), oldMark);
            return;
        }
        QCOMPARE(*found, frame);
        QCOMPARE(OldIndexNumberAt(s * 3600, w * 3600), sheet);
        const std::array<QPoint, 5> mark{nw + QPoint(5, 5), ne + QPoint(-5, 5), se + QPoint(-5, -5), sw + QPoint(5, -5),
                                         nw + QPoint(5, 5)};
        QCOMPARE(rig.view.MarkPolygon(), mark);
        const QImage img = rig.canvas.Image();
        // The cell is tinted in not-xor, whether a sheet lies there or not.
        const QPoint inside = se + QPoint(-9, -9);
        QCOMPARE(img.pixelColor(inside), NotXor(kTint, before.pixelColor(inside)));
        if (sheet > 0) {
            // The four lines along a sheet's edges end red.
            QVERIFY(AnyPixel(img, Around(Mid(sw, se), 1), kRed));
            QVERIFY(AnyPixel(img, Around(Mid(nw, ne), 1), kRed));
            QVERIFY(AnyPixel(img, Around(Mid(sw, nw), 1), kRed));
            QVERIFY(AnyPixel(img, Around(Mid(se, ne), 1), kRed));
        }
    }
};

QTEST_MAIN(TestIndexKeyMap)
#include "tst_indexkeymap.moc"
