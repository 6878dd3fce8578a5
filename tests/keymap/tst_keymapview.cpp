// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/indexkeymap.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"
#include "keymap/projection.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/pixels.h"
#include "tests/support/writefaults.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace plenmark;
using namespace testsupport;

namespace {

// A device that takes no bytes, as a disk with no room left.
class RefusingDevice : public QIODevice {
public:
    static QString Reason() { return QStringLiteral("the device has no room left"); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(Reason());
        return -1;
    }
};

// The box of the ten parallels, the key map's extent.
const MapExtent kExtent{0.0731280468156186, 0.0870920550290126, 0.924056414795607, 0.988015548055563};

const QColor kOutlineFill(255, 243, 232);
const QColor kGrey(128, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kTint(215, 255, 235);
const QColor kNumberText(238, 238, 238);

// A view over its own canvas whose pauses return at once and are counted.
struct Rig {
    Rig(const KeyMapData &data, QSize image, QSize scrollBox)
        : view(data, canvas, [this](std::uint16_t seconds, std::uint16_t ms) {
              QCOMPARE(seconds, std::uint16_t(0));
              ++pauses;
              ++pausesByMs[ms];
              if (onPause)
                  onPause(pauses);
          })
    {
        canvas.SetSize(image.width(), image.height());
        view.SetScrollBoxSize(scrollBox.width(), scrollBox.height());
    }

    // The key map at full size, as the first paint leaves it.
    void ShowKeyMap()
    {
        view.SetZoom(0.0);
        view.Appear();
        pauses = 0;
        pausesByMs.clear();
    }

    Canvas canvas;
    int pauses = 0;
    std::map<int, int> pausesByMs;
    std::function<void(int)> onPause;
    KeyMapView view;
};

// The window of the worked example: a scroll area of 969 x 696 around an image of
// 644 x 692.
const QSize kImage(644, 692);
const QSize kScrollBox(969, 696);

// Bounding box of the pixels that have exactly this colour; empty when there are none.
QRect ColourBox(const QImage &img, const QColor &colour)
{
    QRect box;
    const QRgb want = colour.rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (want & 0xffffff))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect Around(const QPoint &p, int radius)
{
    return QRect(p - QPoint(radius, radius), p + QPoint(radius, radius));
}

QPoint Mid(const QPoint &a, const QPoint &b)
{
    return QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
}

QPoint Projected(const KeyMapView &view, double lonDeg, double latDeg)
{
    return view.MapToScreen(ProjectLonLat(lonDeg, latDeg));
}

QPoint Tick(const KeyMapView &view, int latDeg, int longDeg)
{
    QPoint q(-9999, -9999);
    view.TickToScreen(latDeg, longDeg, q);
    return q;
}

} // namespace

class TestKeyMapView : public QObject {
    Q_OBJECT

    KeyMapData m_keyMap; // the embedded data, as the program loads it

    KeyMapData TransformFixture() const
    {
        KeyMapData d;
        d.mapExtent = kExtent;
        d.gridTicks = {{0.383788, 0.584267, 24, 78, {}}, {0.923897, 0.622906, 24, 102, {}}, {}};
        d.gridTickCount = 2;
        return d;
    }

private slots:
    void initTestCase()
    {
        RegisterBundledFonts();
        QVERIFY(ReadSpatialData(m_keyMap));
        QCOMPARE(m_keyMap.latLineCount, 10);
        QCOMPARE(m_keyMap.longLineCount, 7);
    }

    // ---- View transform -------------------------------------------------------------

    void workedExample()
    {
        const KeyMapData d = TransformFixture();
        Rig rig(d, kImage, kScrollBox);
        rig.view.SetZoom(1.0);
        rig.view.CalculateSF();
        QVERIFY(qAbs(rig.view.ViewScale() - 717.042019) < 1e-6);
        QCOMPARE(rig.view.ViewOriginX(), 17);
        QCOMPARE(rig.view.ViewOriginY(), 35);
        QCOMPARE(rig.view.ViewRect(), QRect(QPoint(1, 1), QPoint(644, 692)));
        QCOMPARE(Tick(rig.view, 24, 78), QPoint(240, 301));
        QCOMPARE(rig.view.MapToScreen({kExtent.xMin, kExtent.yMin}), QPoint(17, 657));
        QCOMPARE(rig.view.MapToScreen({kExtent.xMax, kExtent.yMax}), QPoint(627, 11));

        // Pan offsets shift every point.
        rig.view.SetPan(QPoint(-30, 12));
        QCOMPARE(Tick(rig.view, 24, 78), QPoint(210, 313));
    }

    void overflowingZoomTruncatesOrigins()
    {
        // -271 div 2 is -135 and -277 div 2 is -138: division truncates toward zero.
        const KeyMapData d = TransformFixture();
        Rig rig(d, kImage, kScrollBox);
        rig.view.SetZoom(1.5);
        rig.view.CalculateSF();
        QCOMPARE(rig.view.ViewOriginX(), -135);
        QCOMPARE(rig.view.ViewOriginY(), -126);
    }

    void zoomZeroMapsToOnePoint()
    {
        const KeyMapData d = TransformFixture();
        Rig rig(d, kImage, kScrollBox);
        rig.view.SetZoom(0.0);
        rig.view.SetPan(QPoint(3, -4));
        rig.view.CalculateSF();
        const QPoint centre(644 / 2 + 3, 692 - (692 / 2 + 12) - 4);
        QCOMPARE(rig.view.MapToScreen({kExtent.xMin, kExtent.yMin}), centre);
        QCOMPARE(rig.view.MapToScreen({kExtent.xMax, kExtent.yMax}), centre);
        QCOMPARE(Tick(rig.view, 24, 102), centre);
    }

    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("pixels"); // distance from the extent's corner at the fitted scale
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5 -> 2") << 2.5 << 2;
        QTest::newRow("3.5 -> 4") << 3.5 << 4;
        QTest::newRow("-2.5 -> -2") << -2.5 << -2;
        QTest::newRow("-3.5 -> -4") << -3.5 << -4;
        QTest::newRow("2.25 -> 2") << 2.25 << 2;
        QTest::newRow("2.75 -> 3") << 2.75 << 3;
    }
    void roundsHalfToEven()
    {
        QFETCH(double, pixels);
        QFETCH(int, expected);
        // A unit box fitted into 128 x 128 pixels: a scale of exactly 128, so that the
        // fractions below are exact in binary. Image 228 x 228: origins 50 and 62.
        KeyMapData d;
        d.mapExtent = MapExtent{0.0, 0.0, 1.0, 1.0};
        Rig rig(d, QSize(228, 228), QSize(178, 178));
        rig.view.SetZoom(1.0);
        rig.view.CalculateSF();
        QCOMPARE(rig.view.ViewScale(), 128.0);
        const QPoint p = rig.view.MapToScreen({pixels / 128.0, pixels / 128.0});
        QCOMPARE(p.x(), 50 + expected);
        QCOMPARE(p.y(), 228 - (expected + 62));
    }

    void tickToScreen_data()
    {
        QTest::addColumn<int>("lat");
        QTest::addColumn<int>("lon");
        QTest::addColumn<bool>("present");
        QTest::newRow("24N 102E, last column") << 24 << 102 << true;
        QTest::newRow("40N 78E, top row") << 40 << 78 << true;
        QTest::newRow("4N 66E, missing") << 4 << 66 << false;
        QTest::newRow("36N 90E, missing") << 36 << 90 << false;
        QTest::newRow("swapped 78N 24E") << 78 << 24 << false;
    }
    void tickToScreen()
    {
        QFETCH(int, lat);
        QFETCH(int, lon);
        QFETCH(bool, present);
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.view.SetZoom(1.0);
        rig.view.CalculateSF();
        QPoint q(-123, 456);
        rig.view.TickToScreen(lat, lon, q);
        if (!present) {
            QCOMPARE(q, QPoint(-123, 456));
            return;
        }
        // The stored row, which the projection formula matches to under a pixel.
        const QPoint projected = Projected(rig.view, lon, lat);
        QVERIFY2((q - projected).manhattanLength() <= 2, qPrintable(QStringLiteral("(%1, %2)").arg(q.x()).arg(q.y())));
    }

    void tickCountBeyondTable()
    {
        // Regression: a count larger than the table must not read past its end.
        KeyMapData d = TransformFixture();
        d.gridTickCount = 1000;
        Rig rig(d, kImage, kScrollBox);
        rig.view.SetZoom(1.0);
        rig.view.CalculateSF();
        QPoint q(1, 2);
        rig.view.TickToScreen(36, 90, q);
        QCOMPARE(q, QPoint(1, 2));
    }

    void fitScale_data()
    {
        QTest::addColumn<double>("xMin");
        QTest::addColumn<double>("yMin");
        QTest::addColumn<double>("xMax");
        QTest::addColumn<double>("yMax");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("expected");
        QTest::newRow("height wins") << 0.0 << 0.0 << 2.0 << 1.0 << 800 << 300 << 300.0;
        QTest::newRow("width wins") << 0.0 << 0.0 << 2.0 << 1.0 << 400 << 300 << 200.0;
        QTest::newRow("equal ratios") << 1.0 << 1.0 << 3.0 << 2.0 << 400 << 200 << 200.0;
        QTest::newRow("key map, worked example") << kExtent.xMin << kExtent.yMin << kExtent.xMax << kExtent.yMax << 919
                                                 << 646 << 646 / (kExtent.yMax - kExtent.yMin);
        // Regression: a window smaller than the margin gave a negative, mirroring scale.
        QTest::newRow("width below zero") << 0.0 << 0.0 << 2.0 << 1.0 << -20 << 300 << 0.0;
        QTest::newRow("zero height") << 0.0 << 0.0 << 2.0 << 1.0 << 400 << 0 << 0.0;
        QTest::newRow("empty box") << 0.5 << 0.0 << 0.5 << 1.0 << 400 << 300 << 0.0;
    }
    void fitScale()
    {
        QFETCH(double, xMin);
        QFETCH(double, yMin);
        QFETCH(double, xMax);
        QFETCH(double, yMax);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, expected);
        QCOMPARE(KeyMapView::FitScale(MapExtent{xMin, yMin, xMax, yMax}, width, height), expected);
    }

    // ---- Key-map drawing -------------------------------------------------------------

    void drawMapPixels_data()
    {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("outline fill in central India") << "77E 22N" << kOutlineFill << 0;
        QTest::newRow("outline fill in the south") << "78.5E 12.5N" << kOutlineFill << 0;
        QTest::newRow("white sea") << "67.5E 15.5N" << QColor(Qt::white) << 0;
        QTest::newRow("grey parallel over the sea") << "20N 66-72E" << kGrey << 0;
        QTest::newRow("grey meridian in India") << "78E 16-20N" << kGrey << 0;
        QTest::newRow("black G-43 label") << "G-43" << QColor(Qt::black) << 40;
        QTest::newRow("black 20 east of its parallel") << "20 R" << QColor(Qt::black) << 40;
        QTest::newRow("black 90 under its meridian") << "90 B" << QColor(Qt::black) << 40;
        QTest::newRow("black frame") << "corner" << QColor(Qt::black) << 0;
    }
    void drawMapPixels()
    {
        QFETCH(QString, probe);
        QFETCH(QColor, colour);
        QFETCH(int, tolerance);
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        const KeyMapView &v = rig.view;
        QRect area;
        if (probe == "77E 22N")
            area = Around(Projected(v, 77, 22), 0);
        else if (probe == "78.5E 12.5N")
            area = Around(Projected(v, 78.5, 12.5), 0);
        else if (probe == "67.5E 15.5N")
            area = Around(Projected(v, 67.5, 15.5), 0);
        else if (probe == "20N 66-72E")
            area = Around(Mid(Tick(v, 20, 66), Tick(v, 20, 72)), 1);
        else if (probe == "78E 16-20N")
            area = Around(Mid(Tick(v, 16, 78), Tick(v, 20, 78)), 1);
        else if (probe == "G-43")
            area = Around(Projected(v, 75, 26), 8);
        else if (probe == "20 R") {
            // The east end of the 20th parallel; its value starts one digit-width east.
            const PolygonShpInfo &s = m_keyMap.latLines[4].shape;
            const QPoint end = v.MapToScreen(s.points.back());
            area = QRect(end + QPoint(6, -6), QSize(12, 12));
        } else if (probe == "90 B") {
            // The south end of the 90th meridian at 4N; its value is centred under it.
            const QPoint end = v.MapToScreen(m_keyMap.longLines[4].shape.points.front());
            area = QRect(end + QPoint(-6, 3), QSize(12, 10));
        } else if (probe == "corner")
            area = QRect(0, 0, 3, 3);
        const QImage img = rig.canvas.Image();
        QVERIFY2(AnyPixel(img, area, colour, tolerance), qPrintable(probe));
    }

    void labelsLeaveRestOfSheetClear()
    {
        // The sheet label is centred: nothing dark more than a label's width west of it.
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        const QImage img = rig.canvas.Image();
        const QPoint centre = Projected(rig.view, 75, 26);
        QVERIFY(!AnyPixel(img, QRect(centre + QPoint(-60, -8), QSize(20, 16)), Qt::black, 60));
        QVERIFY(!AnyPixel(img, QRect(centre + QPoint(40, -8), QSize(20, 16)), Qt::black, 60));
    }

    void labelsGrowWhereTheMapIsShownSmall_data()
    {
        QTest::addColumn<qreal>("wish");
        QTest::newRow("shown at the design's size") << 1.0;
        QTest::newRow("text wished 1.5") << 1.5;
        QTest::newRow("text wished 3") << 3.0;
    }
    // Where the canvas wishes its text larger, the sheet labels and degree values grow as
    // far as the wish, or as the sheets allow: a sheet's label grows by the scale and
    // stays inside its sheet, clear of its lines.
    void labelsGrowWhereTheMapIsShownSmall()
    {
        QFETCH(qreal, wish);
        // The drawing area and the window of the design.
        const QSize image(1045, 703);
        const QSize scrollBox(321 + 1045, 703);
        const auto labelInk = [&](qreal textWish, qreal *scale) {
            Rig rig(m_keyMap, image, scrollBox);
            rig.canvas.SetTextWish(textWish);
            rig.ShowKeyMap();
            *scale = rig.view.LabelScale();
            // G43, 24 to 28 N and 72 to 78 E: inside its corners, only its label is black.
            const QPoint sw = Projected(rig.view, 72, 24), se = Projected(rig.view, 78, 24);
            const QPoint nw = Projected(rig.view, 72, 28), ne = Projected(rig.view, 78, 28);
            const QRect inside(QPoint(std::max(sw.x(), nw.x()) + 2, std::max(nw.y(), ne.y()) + 2),
                               QPoint(std::min(se.x(), ne.x()) - 2, std::min(sw.y(), se.y()) - 2));
            // Its ink, looked for a little beyond the sheet's lines.
            const QImage img = rig.canvas.Image();
            const QRect around = inside.adjusted(-6, -6, 6, 6);
            QRect ink;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    if (qGray(img.pixel(x, y)) < 60)
                        ink |= QRect(x, y, 1, 1);
            return std::pair<QRect, QRect>(ink, inside);
        };
        qreal designScale = 0.0;
        const QRect designInk = labelInk(1.0, &designScale).first;
        QCOMPARE(designScale, 1.0);
        qreal scale = 0.0;
        const auto [ink, inside] = labelInk(wish, &scale);
        if (wish == 1.0)
            QCOMPARE(scale, 1.0);
        else
            QVERIFY2(scale > 1.0 && scale <= wish, QByteArray::number(scale));
        QVERIFY(!ink.isEmpty());
        QVERIFY2(inside.contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                      .arg(ink.x())
                                                      .arg(ink.y())
                                                      .arg(ink.width())
                                                      .arg(ink.height())
                                                      .arg(inside.x())
                                                      .arg(inside.y())
                                                      .arg(inside.width())
                                                      .arg(inside.height())));
        QVERIFY2(std::abs(ink.height() - designInk.height() * scale) <= 2, QByteArray::number(ink.height()));
    }

    void fontSizesFollowZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("labelSize");
        QTest::newRow("full size") << 1.0 << 10;
        QTest::newRow("0.0625 -> 1") << 0.0625 << 1;
        QTest::newRow("0.25, 2.5 -> 2") << 0.25 << 2;
        QTest::newRow("0.75, 7.5 -> 8") << 0.75 << 8;
        QTest::newRow("shrunk away") << 0.0 << 0;
    }
    void fontSizesFollowZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, labelSize);
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.view.SetZoom(zoom);
        rig.view.CalculateSF();
        rig.view.DrawMap();
        QCOMPARE(rig.view.GraticuleLabelSize(), labelSize);
        // Sheet labels at Round(16 x zoom).
        QCOMPARE(rig.canvas.FontSize(), qRound(16 * zoom));
    }

    // Frames at zooms and pans that the animations and the wheel reach, drawn with the
    // canvas's shortcuts and plainly: the same pixels.
    void frameMatchesPlainDrawing_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("pan");
        QTest::addColumn<double>("scale");
        QTest::newRow("full size") << 1.0 << QPoint() << 1.0;
        QTest::newRow("first zoom-in step") << 0.0625 << QPoint() << 1.0;
        QTest::newRow("half way, panned") << 0.5625 << QPoint(-90, 40) << 1.0;
        QTest::newRow("wheel zoom past the edges") << 2.5 << QPoint(-250, 150) << 1.0;
        QTest::newRow("full size, finer image") << 1.0 << QPoint(30, -20) << 1.5;
    }
    void frameMatchesPlainDrawing()
    {
        QFETCH(double, zoom);
        QFETCH(QPoint, pan);
        QFETCH(double, scale);
        QImage frames[2];
        for (int plain = 0; plain < 2; ++plain) {
            Rig rig(m_keyMap, kImage, kScrollBox);
            rig.canvas.SetSize(kImage.width(), kImage.height(), scale);
            rig.canvas.SetPlainDrawing(plain == 1);
            if (plain == 0) {
                // Frames at another zoom and at this zoom unpanned first, so that nothing
                // of them may stay.
                rig.view.SetZoom(0.75);
                rig.view.Redraw();
                rig.view.SetZoom(zoom);
                rig.view.Redraw();
            }
            rig.view.SetZoom(zoom);
            rig.view.SetPan(pan);
            rig.view.Redraw();
            frames[plain] = rig.canvas.Image();
        }
        QCOMPARE(frames[0], frames[1]);
        QVERIFY(AnyPixel(frames[0], frames[0].rect(), kOutlineFill));
    }

    void zoomZeroDrawsADot()
    {
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.view.SetZoom(0.0);
        rig.view.CalculateSF();
        rig.view.DrawMap();
        const QImage img = rig.canvas.Image();
        // Away from the centre where everything piles up, the area is blank.
        QVERIFY(!AnyPixel(img, QRect(40, 40, 200, 200), kOutlineFill));
        QVERIFY(!AnyPixel(img, QRect(40, 40, 200, 200), kGrey));
    }

    void switchedDataIsMeasuredAfresh()
    {
        // Regression: label sizes kept from the data drawn before placed a label of
        // another width off its centre when the new table held as many labels.
        KeyMapData narrow = TransformFixture();
        narrow.sheetIndexLabels = {{0.5, 0.5, 0, 0, QStringLiteral("1")}, {}};
        narrow.sheetIndexLabelCount = 1;
        KeyMapData wide = narrow;
        wide.sheetIndexLabels[0].label = QStringLiteral("8888");
        Rig rig(narrow, kImage, kScrollBox);
        rig.view.SetZoom(1.0);
        rig.view.CalculateSF();
        rig.view.DrawMap();
        rig.view.SetData(wide);
        QCOMPARE(&rig.view.Data(), &wide);
        rig.view.DrawMap();
        const QImage img = rig.canvas.Image();
        const QRect inner = img.rect().adjusted(3, 3, -3, -3);
        QRect ink;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        const QPoint centre = rig.view.MapToScreen({0.5, 0.5});
        QVERIFY2(ink.width() > 30, "the wide label is drawn");
        QVERIFY2(qAbs(ink.center().x() - centre.x()) <= 3,
                 qPrintable(QStringLiteral("ink %1..%2, centre %3").arg(ink.left()).arg(ink.right()).arg(centre.x())));
    }

    void brokenPartsDrawNothing()
    {
        // Regression: part indices past the points must not be read.
        KeyMapData d = TransformFixture();
        PolyLineData line;
        line.shapeType = 3;
        line.shape.numParts = 2;
        line.shape.numPoints = 5;
        line.shape.parts = {0, 40};
        line.shape.points = {{0.2, 0.2}, {0.3, 0.3}};
        line.degreeValue = 8;
        d.latLines = {line, {}};
        d.latLineCount = 1;
        PolyGonData outline;
        outline.shape = line.shape;
        outline.shape.parts = {-3, 1};
        d.outlineShapes = {outline};
        d.outlineCount = 1;
        Rig rig(d, kImage, kScrollBox);
        rig.view.SetZoom(1.0);
        rig.view.CalculateSF();
        rig.view.DrawMap();
        PolyLineData empty;
        rig.view.WriteLatLongOnMap(empty, 10, Qt::black, 'R');
        rig.view.WriteLatLongOnMap(empty, 10, Qt::black, 'B');
    }

    // ---- Zoom animations and the wheel ------------------------------------------------

    void appear_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("frames");
        QTest::addColumn<double>("to");
        QTest::newRow("from nothing") << 0.0 << 16 << 1.0;
        QTest::newRow("from a wheel zoom below full") << 0.5 << 8 << 1.0;
        QTest::newRow("at full size") << 1.0 << 1 << 1.0;
        QTest::newRow("wheel zoom above full is kept") << 1.5 << 1 << 1.5;
    }
    void appear()
    {
        QFETCH(double, from);
        QFETCH(int, frames);
        QFETCH(double, to);
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.view.SetZoom(from);
        rig.view.SetPan(QPoint(7, -9));
        rig.canvas.SetPenMode(Canvas::PenMode::NotXor);
        rig.canvas.SetPenStyle(Canvas::PenStyle::Dot);
        rig.canvas.SetFontStyle(Canvas::Bold);
        QList<double> zooms;
        rig.onPause = [&](int) { zooms << rig.view.Zoom(); };
        rig.view.Appear();
        QCOMPARE(rig.pauses, frames);
        QCOMPARE(rig.pausesByMs[1], frames);
        QCOMPARE(rig.view.Zoom(), to);
        QCOMPARE(rig.view.ViewScale(), KeyMapView::FitScale(kExtent, 919, 646) * to);
        if (from == 0.0)
            QCOMPARE(zooms.first(), 0.0625);
        QCOMPARE(rig.view.Pan(), QPoint(7, -9));
        QCOMPARE(rig.canvas.CurrentPenMode(), Canvas::PenMode::Copy);
        QCOMPARE(rig.canvas.CurrentFontStyle(), unsigned(Canvas::Regular));
        // The last frame is the full key map.
        QVERIFY(AnyPixel(rig.canvas.Image(), Around(Projected(rig.view, 77, 22), 0), kOutlineFill));
    }

    void disAppear_data()
    {
        QTest::addColumn<bool>("animate");
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("frames");
        QTest::newRow("full size") << true << 1.0 << 16;
        QTest::newRow("from a wheel zoom of 1.5") << true << 1.5 << 24;
        QTest::newRow("not animated (Fast) does nothing") << false << 1.0 << 0;
    }
    void disAppear()
    {
        QFETCH(bool, animate);
        QFETCH(double, from);
        QFETCH(int, frames);
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        rig.view.SetZoom(from);
        rig.view.SetPan(QPoint(40, -25));
        const QImage before = rig.canvas.Image();
        double lastFrameZoom = -1.0;
        rig.onPause = [&](int) { lastFrameZoom = rig.view.Zoom(); };
        rig.view.DisAppear(animate);
        QCOMPARE(rig.pauses, frames);
        if (!animate) {
            QCOMPARE(rig.view.Zoom(), from);
            QCOMPARE(rig.view.Pan(), QPoint(40, -25));
            QCOMPARE(rig.canvas.Image(), before);
            return;
        }
        QCOMPARE(lastFrameZoom, 0.0);
        QCOMPARE(rig.view.Zoom(), 0.0);
        QCOMPARE(rig.view.Pan(), QPoint(0, 0));
        QVERIFY(!AnyPixel(rig.canvas.Image(), QRect(40, 40, 200, 200), kOutlineFill));
    }

    void disAppearFromOffStepStopsAtZero()
    {
        // Regression: a zoom that is no multiple of the step went below 0 and mirrored the map.
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.view.SetZoom(0.1);
        rig.view.DisAppear(true);
        QCOMPARE(rig.pauses, 2);
        QCOMPARE(rig.view.Zoom(), 0.0);
        QCOMPARE(rig.view.ViewScale(), 0.0);
    }

    void wheel_data()
    {
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("redrawn");
        QTest::newRow("Ctrl up") << true << 120 << 1.0 << 1.0625 << true;
        QTest::newRow("Ctrl up above full size") << true << 120 << 1.5 << 1.5625 << true;
        QTest::newRow("Ctrl up to the ceiling") << true << 120 << 127.9375 << 128.0 << true;
        QTest::newRow("Ctrl up at the ceiling still redraws") << true << 120 << 128.0 << 128.0 << true;
        QTest::newRow("one step whatever the delta") << true << 960 << 1.0 << 1.0625 << true;
        QTest::newRow("Ctrl down") << true << -120 << 1.0 << 0.9375 << true;
        QTest::newRow("Ctrl down to the floor") << true << -120 << 0.1875 << 0.125 << true;
        QTest::newRow("Ctrl down at the floor still redraws") << true << -120 << 0.125 << 0.125 << true;
        QTest::newRow("zero delta counts as down") << true << 0 << 0.5 << 0.4375 << true;
        QTest::newRow("without Ctrl") << false << 120 << 1.0 << 1.0 << false;
    }
    void wheel()
    {
        QFETCH(bool, ctrl);
        QFETCH(int, delta);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, redrawn);
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.view.SetZoom(from);
        rig.view.SetPan(QPoint(5, 0));
        rig.canvas.SetPenColor(kRed);
        rig.canvas.SetBrushColor(kRed);
        rig.canvas.Rectangle(0, 0, kImage.width(), kImage.height());
        rig.view.FormMouseWheel(ctrl, delta);
        QCOMPARE(rig.view.Zoom(), to);
        QCOMPARE(rig.view.Pan(), QPoint(5, 0));
        QCOMPARE(rig.pauses, 0);
        const QImage img = rig.canvas.Image();
        // A redraw starts from a white area in a black frame, which the outline covers at
        // the largest zooms.
        QCOMPARE(img.pixelColor(1, 1) != kRed, redrawn);
        if (to < 2.0)
            QCOMPARE(img.pixelColor(1, 1), redrawn ? QColor(Qt::black) : kRed);
        if (redrawn)
            QCOMPARE(rig.view.ViewScale(), KeyMapView::FitScale(kExtent, 919, 646) * to);
    }

    // ---- The way back: a canvas point to the earth ------------------------------------

    void inverseProjectionRoundTrip()
    {
        // Every tenth of a degree over the key map and beyond its edges.
        double worst = 0.0;
        for (double lat = -5.0; lat <= 50.0; lat += 0.1)
            for (double lon = 55.0; lon <= 115.0; lon += 0.1) {
                const LonLat back = InverseProjectLonLat(ProjectLonLat(lon, lat));
                worst = std::max({worst, std::abs(back.lonDeg - lon), std::abs(back.latDeg - lat)});
            }
        QVERIFY2(worst < 1e-9, qPrintable(QString::number(worst)));
        const LonLat apex = InverseProjectLonLat(ProjectLonLat(80.0, 90.0));
        QVERIFY(std::abs(apex.latDeg - 90.0) < 1e-6);
    }

    // Zoomed with the pointer over the map, the map point under the pointer stays under it
    // notch after notch, in and out, so that any place can be zoomed in on; back at full
    // size and below the map is centred again. Before, the wheel zoomed about the centre of
    // the map and a fine pick was possible only in the middle of India.
    void wheelHoldsThePointUnderThePointer()
    {
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.view.SetZoom(1.0);
        rig.view.CalculateSF();
        const QPointF pointer(180.0, 520.0);
        const std::optional<WorldPoint> held = rig.view.ScreenToMap(pointer);
        QVERIFY(held);
        for (int notch = 0; notch < 200; ++notch) {
            rig.view.FormMouseWheel(true, 120, pointer);
            const QPoint now = rig.view.MapToScreen(*held);
            QVERIFY2(std::abs(now.x() - pointer.x()) <= 1 && std::abs(now.y() - pointer.y()) <= 1,
                     qPrintable(QStringLiteral("zoom %1: (%2, %3)").arg(rig.view.Zoom()).arg(now.x()).arg(now.y())));
        }
        QVERIFY(rig.view.Pan() != QPoint());
        for (int notch = 0; notch < 190; ++notch)
            rig.view.FormMouseWheel(true, -120, pointer);
        QVERIFY(rig.view.Zoom() > 1.0);
        const QPoint now = rig.view.MapToScreen(*held);
        QVERIFY(std::abs(now.x() - pointer.x()) <= 1 && std::abs(now.y() - pointer.y()) <= 1);
        for (int notch = 0; notch < 10; ++notch)
            rig.view.FormMouseWheel(true, -120, pointer);
        QCOMPARE(rig.view.Zoom(), 1.0);
        QCOMPARE(rig.view.Pan(), QPoint());
    }

    // A point picked off the key map, to the whole second, projects back through the key
    // map's own mapping onto the pixel under the pointer, to within one pixel, at every
    // zoom the wheel reaches (from its floor up until it stops growing) and at every pan:
    // none as before START, G43 centred as after step 0, and a far one.
    void pointAtLiesUnderThePointer()
    {
        const KeyMapData open = BuildIndexKeyMap(m_keyMap, Series::Open);
        // The window's drawing and the fit the session gives it.
        Rig rig(open, QSize(1045, 703), QSize(321 + 1045, 703));
        rig.view.SetZoom(KeyMapView::kZoomStep * 2);
        rig.view.CalculateSF();
        const QPoint pans[] = {QPoint(), QPoint(146, 74), QPoint(-420, -260)};
        int zooms = 0;
        int points = 0;
        double lastZoom = -1.0;
        // Far more notches than any ceiling needs; a wheel without one is caught at the
        // zoom where a second spans more than a pixel.
        for (int notch = 0; notch < 20000 && rig.view.Zoom() != lastZoom; ++notch) {
            ++zooms;
            for (const QPoint &pan : pans) {
                rig.view.SetPan(pan);
                rig.view.DrawMap();
                for (int y = 2; y < 703; y += 53)
                    for (int x = 2; x < 1045; x += 79) {
                        const std::optional<LatLonSec> at = rig.view.PointAt(QPoint(x, y));
                        if (!at)
                            continue; // south of the equator or west of 0 degrees
                        ++points;
                        const QPoint back = Projected(rig.view, at->lonSec / 3600.0, at->latSec / 3600.0);
                        if (std::abs(back.x() - x) > 1 || std::abs(back.y() - y) > 1)
                            QFAIL(qPrintable(QStringLiteral("zoom %1, pan %2,%3: (%4, %5) picks %6 N %7 E, at (%8, %9)")
                                                 .arg(rig.view.Zoom())
                                                 .arg(pan.x())
                                                 .arg(pan.y())
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(at->latSec)
                                                 .arg(at->lonSec)
                                                 .arg(back.x())
                                                 .arg(back.y())));
                    }
            }
            lastZoom = rig.view.Zoom();
            rig.view.SetPan(QPoint());
            rig.view.FormMouseWheel(true, 120);
        }
        QCOMPARE(rig.view.Zoom(), KeyMapView::kMaxZoom);
        QCOMPARE(zooms, int((KeyMapView::kMaxZoom - 0.125) / KeyMapView::kZoomStep) + 1);
        // Nearly every pointer position reads a point.
        QVERIFY(points > zooms * 3 * 14 * 14 * 9 / 10);
    }

    // After the index-sheet search the map on show is the one drawn before it: the pan
    // the search sets centres the sheet at the next frame. Reading through that pan put
    // the point under the pointer degrees away from the map under it.
    void pointAtReadsTheFrameOnShow()
    {
        const KeyMapData open = BuildIndexKeyMap(m_keyMap, Series::Open);
        Rig rig(open, QSize(1045, 703), QSize(321 + 1045, 703));
        rig.ShowKeyMap();
        const QPoint at = Projected(rig.view, 78.0339, 30.3244);
        const std::optional<LatLonSec> before = rig.view.PointAt(at);
        QVERIFY(before);
        QVERIFY(rig.view.FindIndexNo(Dms(30, 19, 28), Dms(78, 2, 2)));
        QVERIFY(rig.view.Pan() != QPoint());
        QCOMPARE(rig.view.PointAt(at), before);
        // Once drawn with the new pan, the map under the pointer has moved with it.
        rig.view.Redraw();
        QVERIFY(rig.view.PointAt(at) != before);
    }

    void pointAtReadsTheMap_data()
    {
        QTest::addColumn<double>("lonDeg");
        QTest::addColumn<double>("latDeg");
        QTest::newRow("the 24/78 intersection") << 78.0 << 24.0;
        QTest::newRow("Dehradun") << 78.0339 << 30.3244;
        QTest::newRow("the map's south-west, 4 N 66 E") << 66.0 << 4.0;
    }
    // At full size a pixel spans about 190 seconds: the point read at the pixel a point
    // projects to lies within that of it, and nothing is read before the map zooms in.
    void pointAtReadsTheMap()
    {
        QFETCH(double, lonDeg);
        QFETCH(double, latDeg);
        const KeyMapData open = BuildIndexKeyMap(m_keyMap, Series::Open);
        Rig rig(open, QSize(1045, 703), QSize(321 + 1045, 703));
        QVERIFY(!rig.view.PointAt(QPoint(500, 300)));
        rig.ShowKeyMap();
        const std::optional<LatLonSec> at = rig.view.PointAt(Projected(rig.view, lonDeg, latDeg));
        QVERIFY(at);
        QVERIFY2(std::abs(at->latSec - latDeg * 3600) < 200 && std::abs(at->lonSec - lonDeg * 3600) < 200,
                 qPrintable(QStringLiteral("%1 %2").arg(at->latSec).arg(at->lonSec)));
    }

    // ---- Number display ---------------------------------------------------------------

    void displayNumberBox_data()
    {
        QTest::addColumn<QSize>("diagram");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box"); // 0 x 0: twice the text width, square, uncapped
        QTest::newRow("1:1M diagram, capped at 660 x 440") << QSize(660, 440) << "G43" << QSize(660, 440);
        QTest::newRow("square diagram, capped at 660 x 660") << QSize(660, 660) << "G43T" << QSize(660, 660);
        QTest::newRow("square diagram, capped at 440 x 440") << QSize(440, 440) << "G43T07" << QSize(440, 440);
        QTest::newRow("narrow number not capped") << QSize(660, 660) << "1" << QSize();
    }
    void displayNumberBox()
    {
        QFETCH(QSize, diagram);
        QFETCH(QString, text);
        QFETCH(QSize, box);
        Rig rig(m_keyMap, QSize(1000, 700), kScrollBox);
        QImage lastFrame;
        rig.onPause = [&](int n) {
            if (n == 140)
                lastFrame = rig.canvas.Image();
        };
        rig.view.DisplayNumber(text, diagram);
        QCOMPARE(rig.pauses, 140);
        QCOMPARE(rig.pausesByMs[1], 140);
        QVERIFY(!lastFrame.isNull());

        if (box.isEmpty()) {
            rig.canvas.SetFontSize(140);
            const int w = rig.canvas.TextWidth(text);
            QVERIFY(w < diagram.width() / 2);
            box = QSize(2 * w, 2 * w);
        }
        // The box is drawn by its dotted black border, centred on the area; the black
        // frame of the cleared area is left out.
        const QRect inner = lastFrame.rect().adjusted(3, 3, -3, -3);
        const QRect border = ColourBox(lastFrame.copy(inner), Qt::black).translated(inner.topLeft());
        QCOMPARE(border.size(), box);
        QCOMPARE(border.topLeft(), QPoint(500 - box.width() / 2, 350 - box.height() / 2));
        QVERIFY(ColourBox(lastFrame, kTint).intersects(border));

        // Afterwards the box is gone and the number stays as a light watermark on white.
        const QImage after = rig.canvas.Image();
        QVERIFY(ColourBox(after, kTint).isEmpty());
        QVERIFY(AnyPixel(after, QRect(300, 200, 400, 300), kNumberText));
        QCOMPARE(after.pixelColor(border.left(), border.top() + 11), QColor(Qt::white));
        QCOMPARE(rig.canvas.CurrentPenStyle(), Canvas::PenStyle::Solid);
    }

    void displayNumberWiderThanBox()
    {
        // The box stops at the cap while the text goes on; its background reaches past.
        Rig rig(m_keyMap, QSize(1000, 700), kScrollBox);
        QImage lastFrame;
        rig.onPause = [&](int n) {
            if (n == 140)
                lastFrame = rig.canvas.Image();
        };
        const QString text = QStringLiteral("G43T07I");
        rig.view.DisplayNumber(text, QSize(440, 440));
        rig.canvas.SetFontSize(140);
        QVERIFY(rig.canvas.TextWidth(text) > 440);
        const QRect inner = lastFrame.rect().adjusted(3, 3, -3, -3);
        const QRect border = ColourBox(lastFrame.copy(inner), Qt::black).translated(inner.topLeft());
        QCOMPARE(border.size(), QSize(440, 440));
        const QRect fill = ColourBox(lastFrame, kTint);
        QVERIFY(fill.left() < border.left());
        QVERIFY(fill.right() > border.right());
    }

    // Drawn without its frames, the number leaves the very picture the animation leaves,
    // at the window's scale and at a print scale: short numbers, numbers wider than their
    // box, and a box of no shape.
    void displayNumberWithoutFramesLeavesTheSamePicture_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("diagram");
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.0, 2.25}) {
            const QByteArray at = " at " + QByteArray::number(scale);
            QTest::newRow("G43" + at) << "G43" << QSize(660, 440) << scale;
            QTest::newRow("G43T07I wider than its box" + at) << "G43T07I" << QSize(440, 440) << scale;
            QTest::newRow("G43T07I09 wider than its box" + at) << "G43T07I09" << QSize(440, 440) << scale;
            QTest::newRow("no shape" + at) << "45H/7" << QSize() << scale;
        }
    }
    void displayNumberWithoutFramesLeavesTheSamePicture()
    {
        QFETCH(QString, text);
        QFETCH(QSize, diagram);
        QFETCH(qreal, scale);
        const auto picture = [&](bool animate) {
            Rig rig(m_keyMap, QSize(1000, 700), kScrollBox);
            rig.canvas.SetSize(1000, 700, scale);
            rig.ShowKeyMap();
            rig.view.DisplayNumber(text, diagram, animate);
            return std::pair(rig.canvas.Image(), rig.pauses);
        };
        const auto [animated, framePauses] = picture(true);
        const auto [still, stillPauses] = picture(false);
        QCOMPARE(framePauses, 140);
        QCOMPARE(stillPauses, 1);
        QCOMPARE(still, animated);
    }

    // ---- Index-sheet search -----------------------------------------------------------

    void findIndexNoStart()
    {
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        const DegMinSec pointLat = DegMinSec{24, 25, 0};
        const DegMinSec pointLong = DegMinSec{73, 25, 0};
        const KeyMapView &v = rig.view;
        const QImage before = rig.canvas.Image();
        const QPoint nw = Tick(v, 28, 72), ne = Tick(v, 28, 78), se = Tick(v, 24, 78), sw = Tick(v, 24, 72);
        // Taken before the search, which moves the pan offsets for the next drawing.
        const QPoint inside = Projected(v, 73.5, 25);
        const QPoint on20 = Mid(Tick(v, 20, 72), Tick(v, 20, 78));
        const QPoint on84 = Mid(Tick(v, 24, 84), Tick(v, 28, 84));
        const QPoint on20West = Mid(Tick(v, 20, 66), Tick(v, 20, 72));

        const auto found = rig.view.FindIndexNo(pointLat, pointLong);

        QCOMPARE(v.IndexSouth(), 24);
        QCOMPARE(v.IndexNorth(), 28);
        QCOMPARE(v.IndexWest(), 72);
        QCOMPARE(v.IndexEast(), 78);
        const SheetFrame expected = Frame({.south = Dms(24), .north = Dms(28), .west = Dms(72), .east = Dms(78)});
        QCOMPARE(found, std::optional<SheetFrame>(expected));
        // Parallels 4..28 and meridians 66..78 visited, plus one pause before each pair of red lines.
        QCOMPARE(rig.pausesByMs[200], 12);
        QCOMPARE(rig.pauses, 12);

        const std::array<QPoint, 5> mark{nw + QPoint(5, 5), ne + QPoint(-5, 5), se + QPoint(-5, -5), sw + QPoint(5, -5),
                                         nw + QPoint(5, 5)};
        QCOMPARE(rig.view.MarkPolygon(), mark);
        QCOMPARE(rig.view.Pan().x(), kImage.width() / 2 - (mark[0].x() + (mark[1].x() - mark[0].x()) / 2));
        QCOMPARE(rig.view.Pan().y(), kImage.height() / 2 - (mark[0].y() + (mark[2].y() - mark[0].y()) / 2));

        const QImage img = rig.canvas.Image();
        // The bounding lines end red, width 2, over their highlight.
        QVERIFY(AnyPixel(img, Around(Mid(sw, se), 1), kRed));
        QVERIFY(AnyPixel(img, Around(Mid(nw, ne), 1), kRed));
        QVERIFY(AnyPixel(img, Around(Mid(sw, nw), 1), kRed));
        QVERIFY(AnyPixel(img, Around(Mid(se, ne), 1), kRed));
        // The sheet is tinted in not-xor over the outline's fill.
        QCOMPARE(before.pixelColor(inside), kOutlineFill);
        QCOMPARE(img.pixelColor(inside), NotXor(kTint, kOutlineFill));
        // Lines below the point flashed and went back to grey; nothing outside the
        // bracket stays red.
        QCOMPARE(img.copy(Around(on20, 3)), before.copy(Around(on20, 3)));
        QCOMPARE(img.copy(Around(on84, 3)), before.copy(Around(on84, 3)));
        QCOMPARE(img.copy(Around(on20West, 3)), before.copy(Around(on20West, 3)));
        // The canvas is left in not-xor with the marking pen and brush.
        QCOMPARE(rig.canvas.CurrentPenMode(), Canvas::PenMode::NotXor);
        QCOMPARE(rig.canvas.CurrentPenStyle(), Canvas::PenStyle::Dot);
        QCOMPARE(rig.canvas.BrushColor(), kTint);
    }

    void valuesPassedOverAreGivenBack_data()
    {
        QTest::addColumn<bool>("oldSeries");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::newRow("Open Series") << false << 1.0 << Dms(24, 25, 0) << Dms(73, 25, 0);
        QTest::newRow("Open Series at scale 2") << false << 2.0 << Dms(24, 25, 0) << Dms(73, 25, 0);
        QTest::newRow("old series") << true << 1.0 << Dms(24, 25, 0) << Dms(73, 25, 0);
        QTest::newRow("Open Series, north at scale 1.5") << false << 1.5 << Dms(33, 10, 0) << Dms(80, 5, 0);
        QTest::newRow("old series at scale 1.5") << true << 1.5 << Dms(30, 20, 0) << Dms(78, 10, 0);
    }
    // Regression: every value the walks passed over kept the pale box its highlight
    // stood on, with the highlight's digits in white on it (20, 16, 12, 8, 4 and 66 for
    // the point of the worked example). Each comes back exactly as the key map drew it.
    void valuesPassedOverAreGivenBack()
    {
        QFETCH(bool, oldSeries);
        QFETCH(qreal, scale);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        const KeyMapData old = BuildIndexKeyMap(m_keyMap, Series::Old);
        const KeyMapData &data = oldSeries ? old : m_keyMap;
        Rig rig(data, kImage, kScrollBox);
        rig.canvas.SetSize(kImage.width(), kImage.height(), scale);
        rig.ShowKeyMap();
        const QImage before = rig.canvas.Image();
        // The values walked past: every line below the point's band in each direction.
        std::vector<std::pair<QRect, int>> passed;
        const auto gather = [&](const std::vector<PolyLineData> &lines, std::int32_t count, int degrees, char at) {
            for (std::int32_t k = 0; k + 1 < count; ++k)
                if (lines[std::size_t(k + 1)].degreeValue <= degrees)
                    passed.emplace_back(rig.view.LatLongArea(lines[std::size_t(k)], 16, at)
                                            .united(rig.view.LatLongArea(lines[std::size_t(k)], 10, at)),
                                        lines[std::size_t(k)].degreeValue);
        };
        gather(data.latLines, data.latLineCount, lat.degrees, 'R');
        gather(data.longLines, data.longLineCount, lon.degrees, 'B');
        QVERIFY(passed.size() >= 3);

        QVERIFY(rig.view.FindIndexNo(lat, lon));
        const QImage after = rig.canvas.Image();
        for (const auto &[area, value] : passed) {
            const QRect device(QPoint(qFloor(area.left() * scale), qFloor(area.top() * scale)),
                               QPoint(qCeil((area.right() + 1) * scale) - 1, qCeil((area.bottom() + 1) * scale) - 1));
            QVERIFY2(after.copy(device) == before.copy(device),
                     qPrintable(QStringLiteral("the value %1 is not as it was drawn").arg(value)));
        }
    }

    void repeatCentresTheSheet()
    {
        // Repeat of step 0 redraws the key map with the offsets found, which put the
        // sheet's centre at the image's centre; a second Repeat keeps them.
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        const DegMinSec pointLat = DegMinSec{24, 25, 0};
        const DegMinSec pointLong = DegMinSec{73, 25, 0};
        QVERIFY(rig.view.FindIndexNo(pointLat, pointLong));
        const int panX = rig.view.Pan().x();
        const int panY = rig.view.Pan().y();
        QVERIFY(panX != 0 || panY != 0);
        for (int repeat = 0; repeat < 2; ++repeat) {
            rig.view.Appear();
            QVERIFY(rig.view.FindIndexNo(pointLat, pointLong));
            QCOMPARE(rig.view.Pan().x(), panX);
            QCOMPARE(rig.view.Pan().y(), panY);
            const auto &m = rig.view.MarkPolygon();
            QCOMPARE(m[0].x() + (m[1].x() - m[0].x()) / 2, kImage.width() / 2);
            QCOMPARE(m[0].y() + (m[2].y() - m[0].y()) / 2, kImage.height() / 2);
        }
    }

    void findIndexNoBrackets_data()
    {
        QTest::addColumn<int>("lat");
        QTest::addColumn<int>("lon");
        QTest::addColumn<QRect>("bounds"); // west, south, east, north as left, top, right, bottom
        QTest::addColumn<int>("pauses");
        QTest::newRow("on the 28N 78E corner") << 28 << 78 << QRect(QPoint(78, 28), QPoint(84, 32)) << 14;
        QTest::newRow("top band 36N") << 36 << 75 << QRect(QPoint(72, 36), QPoint(78, 40)) << 14;
        QTest::newRow("top band 37N") << 37 << 75 << QRect(QPoint(72, 36), QPoint(78, 40)) << 14;
        QTest::newRow("east of 96E") << 25 << 97 << QRect(QPoint(96, 24), QPoint(102, 28)) << 15;
        QTest::newRow("NW corner missing, 35N 70E") << 35 << 70 << QRect(QPoint(66, 32), QPoint(72, 36)) << 13;
        QTest::newRow("south corners missing, 6N 75E") << 6 << 75 << QRect(QPoint(72, 4), QPoint(78, 8)) << 7;
    }
    void findIndexNoBrackets()
    {
        QFETCH(int, lat);
        QFETCH(int, lon);
        QFETCH(QRect, bounds);
        QFETCH(int, pauses);
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        const DegMinSec pointLat = DegMinSec{lat, 0, 0};
        const DegMinSec pointLong = DegMinSec{lon, 0, 0};
        const KeyMapView &v = rig.view;
        // Corners as the tick table gives them, or as the projection places them.
        const auto corner = [&](int la, int lo) {
            QPoint q = Projected(v, lo, la);
            v.TickToScreen(la, lo, q);
            return q;
        };
        const QPoint nw = corner(bounds.bottom(), bounds.left());
        const QPoint se = corner(bounds.top(), bounds.right());

        const auto found = rig.view.FindIndexNo(pointLat, pointLong);

        const SheetFrame expected = Frame({.south = Dms(bounds.top()),
                                           .north = Dms(bounds.bottom()),
                                           .west = Dms(bounds.left()),
                                           .east = Dms(bounds.right())});
        QCOMPARE(found, std::optional<SheetFrame>(expected));
        QCOMPARE(rig.pauses, pauses);
        // Every accepted point gets its marked sheet, corners present in the table or not.
        QCOMPARE(rig.view.MarkPolygon()[0], nw + QPoint(5, 5));
        QCOMPARE(rig.view.MarkPolygon()[2], se + QPoint(-5, -5));
        QCOMPARE(rig.view.MarkPolygon()[4], rig.view.MarkPolygon()[0]);
        // The canvas is left with the marking pen and brush in not-xor, so drawing the
        // mark again takes it off and shows what lay under it.
        const QPoint inside = nw + QPoint(9, 9);
        const QImage marked = rig.canvas.Image();
        rig.canvas.Polygon(rig.view.MarkPolygon());
        const QImage unmarked = rig.canvas.Image();
        QVERIFY(marked.pixelColor(inside) != unmarked.pixelColor(inside));
        QCOMPARE(marked.pixelColor(inside), NotXor(kTint, unmarked.pixelColor(inside)));
        QVERIFY(rig.view.Pan().x() != 0 || rig.view.Pan().y() != 0);
    }

    void findIndexNoTopLineDrawnRedOnly()
    {
        // The 40N parallel is never visited, only drawn red with the 36N line.
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        const DegMinSec pointLat = DegMinSec{37, 0, 0};
        const DegMinSec pointLong = DegMinSec{75, 0, 0};
        const QImage before = rig.canvas.Image();
        const KeyMapView &v = rig.view;
        const QPoint on40 = Mid(Tick(v, 40, 72), Tick(v, 40, 78));
        const QPoint on36 = Mid(Tick(v, 36, 72), Tick(v, 36, 78));
        QVERIFY(rig.view.FindIndexNo(pointLat, pointLong));
        const QImage img = rig.canvas.Image();
        QVERIFY(AnyPixel(img, Around(on40, 1), kRed));
        QVERIFY(AnyPixel(img, Around(on36, 1), kRed));
        // Across each line: the width-5 highlight shows beside the red on 36N only.
        const auto highlighted = [&](const QPoint &on) {
            for (int y = on.y() - 4; y <= on.y() + 4; ++y) {
                const QColor c = img.pixelColor(on.x(), y);
                if (c != kRed && c != before.pixelColor(on.x(), y))
                    return true;
            }
            return false;
        };
        QVERIFY(highlighted(on36));
        QVERIFY(!highlighted(on40));
    }

    void findIndexNoWithoutBracket_data()
    {
        QTest::addColumn<int>("lat");
        QTest::addColumn<int>("lon");
        QTest::addColumn<QRect>("bounds"); // west, south, east, north as left, top, right, bottom
        QTest::newRow("latitude degrees 0") << 0 << 73 << QRect(QPoint(72, 0), QPoint(78, 0));
        QTest::newRow("longitude degrees 0") << 24 << 0 << QRect(QPoint(0, 24), QPoint(0, 28));
        QTest::newRow("both 0") << 0 << 0 << QRect(QPoint(0, 0), QPoint(0, 0));
        QTest::newRow("north of 40N") << 41 << 73 << QRect(QPoint(72, 0), QPoint(78, 0));
    }
    void findIndexNoWithoutBracket()
    {
        QFETCH(int, lat);
        QFETCH(int, lon);
        QFETCH(QRect, bounds);
        Rig rig(m_keyMap, kImage, kScrollBox);
        // The outline of a sheet an earlier search marked.
        rig.ShowKeyMap();
        QVERIFY(rig.view.FindIndexNo(DegMinSec{24, 25, 0}, DegMinSec{73, 25, 0}));
        const std::array<QPoint, 5> oldMark = rig.view.MarkPolygon();
        rig.view.SetPan({});
        rig.ShowKeyMap();
        const QPoint on20 = Mid(Tick(rig.view, 20, 72), Tick(rig.view, 20, 78));
        const DegMinSec pointLat = DegMinSec{lat, 0, 0};
        const DegMinSec pointLong = DegMinSec{lon, 0, 0};
        rig.view.SetPan(QPoint(11, -7));
        const QImage before = rig.canvas.Image();

        QVERIFY(!rig.view.FindIndexNo(pointLat, pointLong));

        QCOMPARE(rig.view.IndexWest(), bounds.left());
        QCOMPARE(rig.view.IndexSouth(), bounds.top());
        QCOMPARE(rig.view.IndexEast(), bounds.right());
        QCOMPARE(rig.view.IndexNorth(), bounds.bottom());
        QCOMPARE(rig.view.MarkPolygon(), oldMark);
        QCOMPARE(rig.view.Pan(), QPoint(11, -7));
        const QImage img = rig.canvas.Image();
        QVERIFY(!AnyPixel(img, img.rect(), kTint));
        QVERIFY(!AnyPixel(img, img.rect(), NotXor(kTint, kOutlineFill)));
        // Every line of a walk without a bracket is undone.
        if (lat == 0 || lat == 41) {
            QCOMPARE(img.copy(Around(on20, 3)), before.copy(Around(on20, 3)));
        }
        if (lat == 0 && lon == 0)
            QVERIFY(!AnyPixel(img, img.rect(), kRed));
    }

    // ---- Saving the drawing -----------------------------------------------------------

    void saveIndexMapWritesBitmap()
    {
        Rig rig(m_keyMap, kImage, kScrollBox);
        rig.ShowKeyMap();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("IndexMap.bmp");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file");
        }
        QString reason;
        QVERIFY(SaveIndexMap(rig.canvas.Image(), path, &reason));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage read = reader.read();
        QCOMPARE(read.size(), kImage);
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), rig.canvas.Image().convertToFormat(QImage::Format_RGB32));
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"IndexMap.bmp"});
    }

    void saveIndexMapFailureKeepsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("target is a folder") << "folder";
        QTest::newRow("folder does not exist") << "missing";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("nothing drawn") << "null image";
        // Regression: these were replaced by the bitmap, or the cut bitmap was kept.
        QTest::newRow("target is a FIFO") << "fifo";
        QTest::newRow("target is a link to a FIFO") << "link to fifo";
        QTest::newRow("full disk") << "full disk";
    }
    void saveIndexMapFailureKeepsFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SmallDisk disk(kind == "full disk");
        if (kind == "full disk" && !disk.Mounted())
            QSKIP("mounting a tmpfs is not permitted here");
        QImage image(kind == "full disk" ? QSize(1045, 703) : QSize(40, 30), QImage::Format_RGB32);
        image.fill(Qt::red);
        QString path = kind == "full disk" ? disk.FilePath("IndexMap.bmp") : dir.filePath("IndexMap.bmp");
        const QByteArray oldBytes = "an older file";
        const bool nonRegular = kind.contains("fifo");
        if (nonRegular) {
            QVERIFY(MakeNonRegular(kind, path));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("IndexMap.bmp"));
            QFile inside(dir.filePath("IndexMap.bmp/keep"));
            QVERIFY(inside.open(QIODevice::WriteOnly));
            inside.write(oldBytes);
        } else if (kind == "missing") {
            path = dir.filePath("no such folder/IndexMap.bmp");
        } else {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(oldBytes);
        }
        if (kind == "read-only") {
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        if (kind == "null image")
            image = QImage();

        const QString kindBefore = KindOf(path);
        QString reason;
        const bool saved = SaveIndexMap(image, path, &reason);
        const bool savedWithoutReason = SaveIndexMap(image, path, nullptr);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!saved);
        QVERIFY(!savedWithoutReason); // no reason wanted: still fails cleanly
        QVERIFY2(!reason.trimmed().isEmpty(), "no reason given");
        QCOMPARE(KindOf(path), kindBefore);
        if (nonRegular) {
            QCOMPARE(reason, QString("it is not a regular file"));
        } else if (kind == "full disk") {
            QCOMPARE(reason, qt_error_string(ENOSPC));
            QCOMPARE(disk.Entries(), QStringList{"IndexMap.bmp"});
        }
        if (kind == "folder") {
            QVERIFY(QFileInfo(path).isDir());
            QFile inside(dir.filePath("IndexMap.bmp/keep"));
            QVERIFY(inside.open(QIODevice::ReadOnly));
            QCOMPARE(inside.readAll(), oldBytes);
        } else if (kind != "missing" && !nonRegular) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), oldBytes);
        }
    }

    // A device that refuses the bytes (a full disk) is named as the cause, not the
    // encoding. /dev/full refuses every write with "no space"; a small image still sits
    // in the file's buffer when the encoder finishes, a large one meets the refusal on
    // the way.
    void saveIndexMapNamesTheDeviceFault_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("size");
        QTest::newRow("full disk, refused at the flush") << "/dev/full" << QSize(20, 10);
        QTest::newRow("full disk, refused while encoding") << "/dev/full" << QSize(800, 600);
        QTest::newRow("device that refuses writes") << "refusing" << QSize(20, 10);
        // Regression: the short write before the refusal ended the encoding, which was
        // blamed for the failure.
        QTest::newRow("device that fills up, a short write first") << "filling" << QSize(800, 600);
    }
    void saveIndexMapNamesTheDeviceFault()
    {
        QFETCH(QString, device);
        QFETCH(QSize, size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        std::unique_ptr<QIODevice> target;
        if (device == "refusing") {
            target = std::make_unique<RefusingDevice>();
        } else if (device == "filling") {
            target = std::make_unique<FillingDevice>(5000);
        } else {
            if (!QFileInfo::exists(device))
                QSKIP("this system has no device that is always full");
            target = std::make_unique<QFile>(device);
        }
        QVERIFY(target->isWritable() || target->open(QIODevice::WriteOnly));
        QString reason;
        QVERIFY(!SaveIndexMap(image, *target, &reason));
        QVERIFY2(!reason.contains("encoded"), qPrintable(reason));
        QVERIFY2(!reason.trimmed().isEmpty(), "no reason given");
        QCOMPARE(reason, target->errorString());
        if (auto *file = qobject_cast<QFile *>(target.get()))
            QCOMPARE(file->error(), QFileDevice::ResourceError); // the disk is full
        else
            QCOMPARE(reason, device == "filling" ? FillingDevice::Reason() : RefusingDevice::Reason());
    }

    // Into a device that takes the bytes, the bitmap reads back whole, also when the
    // device takes each write only in part.
    void saveIndexMapIntoADevice_data()
    {
        QTest::addColumn<bool>("shortWrites");
        QTest::newRow("buffer") << false;
        // Regression: a short write ended the encoding and the save failed.
        QTest::newRow("device taking 7 bytes a write") << true;
    }
    void saveIndexMapIntoADevice()
    {
        QFETCH(bool, shortWrites);
        QImage image(33, 17, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.setPixel(3, 4, qRgb(255, 0, 0));
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        FillingDevice slow(1'000'000, 7);
        QIODevice &device = shortWrites ? static_cast<QIODevice &>(slow) : buffer;
        QString reason;
        QVERIFY2(SaveIndexMap(image, device, &reason), qPrintable(reason));
        QImage read;
        QVERIFY(read.loadFromData(shortWrites ? slow.Taken() : buffer.data(), "BMP"));
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), image);
    }
};

QTEST_MAIN(TestKeyMapView)
#include "tst_keymapview.moc"
