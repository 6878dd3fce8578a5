// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/indexsheets.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"
#include "keymap/oldserieskeymap.h"
#include "keymap/projection.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/pixels.h"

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

// A view at full size over its own state and canvas, with pauses that return at once.
struct Rig {
    explicit Rig(const KeyMapData &data) : view(state, data, canvas, nullptr)
    {
        canvas.SetSize(kImage.width(), kImage.height());
        view.SetScrollBoxSize(kScrollBox.width(), kScrollBox.height());
        state.zoomFactor = 1.0;
        view.CalculateSF();
        view.DrawMap();
    }

    TutorialState state;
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

// The 4° cell as the map draws it: its corners in world units, anticlockwise from SW.
QPolygonF Cell(int southDeg, int westDeg)
{
    const int corners[4][2] = {
        {southDeg, westDeg}, {southDeg, westDeg + 4}, {southDeg + 4, westDeg + 4}, {southDeg + 4, westDeg}};
    QPolygonF cell;
    for (const auto &[lat, lon] : corners) {
        const WorldPoint p = ProjectLonLat(lon, lat);
        cell << QPointF(p.x, p.y);
    }
    return cell;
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

} // namespace

class TestOldSeriesKeyMap : public QObject {
    Q_OBJECT

    KeyMapData m_open; // the embedded Open Series tables, as the program loads them
    KeyMapData m_old;

private slots:
    void initTestCase()
    {
        RegisterBundledFonts();
        QVERIFY(ReadSpatialData(m_open));
        m_old = BuildOldSeriesKeyMap(m_open);
    }

    void tablesAreShapedLikeLoadedOnes()
    {
        // Every drawing routine relies on these: counts one short of the tables, an
        // all-zero element after the last, one part per line, and the Open outline.
        QCOMPARE(m_old.latLines.size(), std::size_t(m_old.latLineCount) + 1);
        QCOMPARE(m_old.longLines.size(), std::size_t(m_old.longLineCount) + 1);
        QCOMPARE(m_old.gridTicks.size(), std::size_t(m_old.gridTickCount) + 1);
        QCOMPARE(m_old.sheetIndexLabels.size(), std::size_t(m_old.sheetIndexLabelCount) + 1);
        QCOMPARE(m_old.latLines.back().shape.numPoints, 0);
        QCOMPARE(m_old.longLines.back().shapeType, 0);
        QCOMPARE(m_old.gridTicks.back().latDeg, 0);
        QVERIFY(m_old.sheetIndexLabels.back().label.isEmpty());
        for (const auto *lines : {&m_old.latLines, &m_old.longLines}) {
            for (std::size_t i = 0; i + 1 < lines->size(); ++i) {
                const PolygonShpInfo &s = (*lines)[i].shape;
                QCOMPARE((*lines)[i].shapeType, m_open.latLines[0].shapeType);
                QCOMPARE(s.numParts, 1);
                QCOMPARE(s.parts, partsArray{0});
                QCOMPARE(std::size_t(s.numPoints), s.points.size());
                QVERIFY(s.numPoints >= 2);
            }
        }
        QCOMPARE(m_old.outlineCount, m_open.outlineCount);
        QCOMPARE(m_old.outlineShapes.size(), m_open.outlineShapes.size());
        QCOMPARE(m_old.outlineShapes[0].shape.numPoints, m_open.outlineShapes[0].shape.numPoints);
        QVERIFY(SamePoint(m_old.outlineShapes[0].shape.points.back(), m_open.outlineShapes[0].shape.points.back()));
        const MapExtent &a = m_old.mapExtent;
        const MapExtent &b = m_open.mapExtent;
        QVERIFY(a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax);
    }

    void linesEveryFourDegrees_data()
    {
        QTest::addColumn<bool>("parallels");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("parallels 4..40 N") << true << QList<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40};
        QTest::newRow("meridians 68..100 E") << false << QList<int>{68, 72, 76, 80, 84, 88, 92, 96, 100};
    }
    void linesEveryFourDegrees()
    {
        QFETCH(bool, parallels);
        QFETCH(QList<int>, values);
        const auto &lines = parallels ? m_old.latLines : m_old.longLines;
        const std::int32_t count = parallels ? m_old.latLineCount : m_old.longLineCount;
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

    void everySheetIsOutlined()
    {
        // Each index sheet's four corners are vertices of the lines along its edges and
        // rows of the tick table, at the place the projection gives.
        for (const OldIndexSheet &s : OldSeriesIndex()) {
            const QByteArray name = QByteArray::number(s.number);
            for (const int lat : {s.southDeg, s.northDeg}) {
                for (const int lon : {s.westDeg, s.eastDeg}) {
                    const WorldPoint p = ProjectLonLat(lon, lat);
                    QVERIFY2(HasVertex(LineOf(m_old.latLines, m_old.latLineCount, lat), p), name.constData());
                    QVERIFY2(HasVertex(LineOf(m_old.longLines, m_old.longLineCount, lon), p), name.constData());
                    const TopoPointInfo *t = TickAt(m_old, lat, lon);
                    QVERIFY2(t && SamePoint(WorldPoint{t->worldX, t->worldY}, p), name.constData());
                }
            }
        }
        // A tick lies on both of its lines, so its latitude and longitude are not swapped.
        for (std::int32_t i = 0; i < m_old.gridTickCount; ++i) {
            const TopoPointInfo &t = m_old.gridTicks[static_cast<std::size_t>(i)];
            const WorldPoint p{t.worldX, t.worldY};
            QVERIFY(HasVertex(LineOf(m_old.latLines, m_old.latLineCount, t.latDeg), p));
            QVERIFY(HasVertex(LineOf(m_old.longLines, m_old.longLineCount, t.longDeg), p));
        }
    }

    void labelsNameTheirCells()
    {
        Rig rig(m_old);
        rig.canvas.SetFontSize(16); // the labels' size at full size
        QSet<int> numbers;
        for (std::int32_t i = 0; i < m_old.sheetIndexLabelCount; ++i) {
            const TopoPointInfo &row = m_old.sheetIndexLabels[static_cast<std::size_t>(i)];
            // The one 4° cell (of those around India) whose outline holds the label.
            int cells = 0;
            int number = -1;
            QPolygonF cell;
            for (int south = 0; south < 44; south += 4) {
                for (int west = 60; west < 104; west += 4) {
                    const QPolygonF c = Cell(south, west);
                    if (c.containsPoint(QPointF(row.worldX, row.worldY), Qt::OddEvenFill)) {
                        ++cells;
                        number = OldIndexNumberAt(south * 3600, west * 3600);
                        cell = c;
                    }
                }
            }
            QCOMPARE(cells, 1);
            QCOMPARE(row.label, QString::number(number));
            numbers.insert(number);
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
        QVERIFY(!numbers.contains(0));
        QCOMPARE(std::size_t(numbers.size()), OldSeriesIndex().size());
        QCOMPARE(std::size_t(m_old.sheetIndexLabelCount), OldSeriesIndex().size());
    }

    void ticksMatchOpenTicks_data()
    {
        QTest::addColumn<int>("lat");
        QTest::addColumn<int>("lon");
        // Crossings of the parallels and the meridians (72, 84, 96 E) that both grids draw.
        QTest::newRow("4N 96E") << 4 << 96;
        QTest::newRow("8N 72E") << 8 << 72;
        QTest::newRow("12N 96E") << 12 << 96;
        QTest::newRow("16N 84E") << 16 << 84;
        QTest::newRow("24N 72E") << 24 << 72;
        QTest::newRow("24N 84E") << 24 << 84;
        QTest::newRow("24N 96E") << 24 << 96;
        QTest::newRow("32N 96E") << 32 << 96;
        QTest::newRow("36N 84E") << 36 << 84;
        QTest::newRow("40N 72E") << 40 << 72;
    }
    void ticksMatchOpenTicks()
    {
        QFETCH(int, lat);
        QFETCH(int, lon);
        // One view switched between the two grids, as the main window does.
        Rig rig(m_open);
        QPoint open(-9999, -9999);
        rig.view.TickToScreen(lat, lon, open);
        QVERIFY(open.x() != -9999);
        rig.view.SetData(m_old);
        QCOMPARE(&rig.view.Data(), &m_old);
        rig.view.CalculateSF();
        QPoint old(-9999, -9999);
        rig.view.TickToScreen(lat, lon, old);
        QVERIFY(old.x() != -9999);
        QVERIFY2(
            std::abs(old.x() - open.x()) <= 1 && std::abs(old.y() - open.y()) <= 1,
            qPrintable(
                QStringLiteral("old (%1, %2), open (%3, %4)").arg(old.x()).arg(old.y()).arg(open.x()).arg(open.y())));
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
        rig.view.SetData(m_old);
        rig.view.CalculateSF();
        rig.view.DrawMap();
        rig.state.inputLat = lat;
        rig.state.inputLong = lon;
        const std::array<QPoint, 5> oldMark{QPoint(1, 2), QPoint(3, 4), QPoint(5, 6), QPoint(7, 8), QPoint(1, 2)};
        rig.state.markPolygon = oldMark;
        const KeyMapView &v = rig.view;
        const int s = frame.southLat.degrees, n = frame.northLat.degrees;
        const int w = frame.westLong.degrees, e = frame.eastLong.degrees;
        const QPoint nw = Corner(v, n, w), ne = Corner(v, n, e), se = Corner(v, s, e), sw = Corner(v, s, w);
        const QImage before = rig.canvas.Image();

        const SheetFrame frameBefore = rig.state.sheetFrame;
        const bool found = rig.view.FindIndexNo(lat, lon);

        QCOMPARE(found, sheet >= 0);
        if (sheet < 0) {
            // Nothing found: no mark, and no frame written.
            QCOMPARE(rig.state.markPolygon, oldMark);
            QCOMPARE(rig.state.sheetFrame, frameBefore);
            QVERIFY(!rig.state.frameHistory[1]);
            return;
        }
        QCOMPARE(rig.state.sheetFrame, frame);
        QCOMPARE(rig.state.frameHistory[1], frame);
        QCOMPARE(OldIndexNumberAt(s * 3600, w * 3600), sheet);
        const std::array<QPoint, 5> mark{nw + QPoint(5, 5), ne + QPoint(-5, 5), se + QPoint(-5, -5), sw + QPoint(5, -5),
                                         nw + QPoint(5, 5)};
        QCOMPARE(rig.state.markPolygon, mark);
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

QTEST_MAIN(TestOldSeriesKeyMap)
#include "tst_oldserieskeymap.moc"
