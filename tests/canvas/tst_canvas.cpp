// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"
#include "style/faces.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

using plenmark::Canvas;

namespace {

// One past the rightmost column with a pixel that is not white, in image pixels.
int InkRight(const QImage &image)
{
    // Columns are tried from the right, so the first pixel that isn't white settles the answer.
    // The columns are device pixels, so a caller working in logical pixels divides by the scale.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x + 1;
    // A blank image gives 0, which ink cannot give: ink in column 0 alone already returns 1.
    return 0;
}

} // namespace

// Qt Test runs each private slot as a test of its own and repeats it for each row of the matching
// _data slot. Tests build their own canvases, so apart from the registered fonts no state passes
// between them. Many draw the same thing in two ways, at two scales or with and without plain
// drawing, and compare pixels, pen positions or reported rectangles, which needs no stored
// reference images.
class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. Text tests measure and draw with the bundled
    // faces, so registration has to come before them.
    void initTestCase() { plenmark::RegisterBundledFonts(); }

    void bundledFaceIsUsed()
    {
        Canvas c;
        c.SetSize(10, 10);
        // QFontInfo names the face the system really matched. The font's own family() would repeat
        // the requested name even when another face stood in for it.
        QCOMPARE(QFontInfo(c.Font()).family(), Canvas::DefaultFamily());
    }

    void notXorTwiceRestores_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dotted");
        QTest::newRow("thin solid") << 1 << false;
        QTest::newRow("thin dotted") << 1 << true;
        QTest::newRow("wide 5") << 5 << false;
        QTest::newRow("wide 9") << 9 << false;
    }
    void notXorTwiceRestores()
    {
        QFETCH(int, width);
        QFETCH(bool, dotted);
        Canvas c;
        c.SetSize(120, 80);
        c.SetBrushColor(QColor(255, 243, 232));
        // The fill, its outline and the grey line give the later stroke several colours to cross
        // besides white, so restoring is not tried on a blank ground only.
        c.Rectangle(10, 10, 90, 60);
        c.SetPenColor(QColor(128, 128, 128));
        c.MoveTo(0, 30);
        c.LineTo(119, 35);
        const QImage before = c.Image();

        // Not-xor sets each channel to ~(pen ^ ground), which undoes itself. Yellow's blue channel
        // is 0: over the fill's 232 the first pass gives ~(0 ^ 232) = 23, and the second gives ~(0
        // ^ 23) = 232 again.
        c.SetPenMode(Canvas::PenMode::NotXor);
        c.SetPenWidth(width);
        c.SetPenStyle(dotted ? Canvas::PenStyle::Dot : Canvas::PenStyle::Solid);
        c.SetPenColor(QColor(255, 255, 0));
        for (int pass = 0; pass < 2; ++pass) {
            // LineTo leaves the pen at its end point, so each pass has to go back to the start to
            // cover the same pixels.
            c.MoveTo(5, 5);
            c.LineTo(100, 70);
        }
        QCOMPARE(c.Image(), before);

        // The first pass really changed something.
        c.MoveTo(5, 5);
        // A third pass leaves the stroke visible. Without this check a pen that drew nothing at
        // all would also pass the comparison above.
        c.LineTo(100, 70);
        QVERIFY(c.Image() != before);
    }

    void notXorFillTintsWhite()
    {
        Canvas c;
        c.SetSize(50, 50);
        c.SetPenMode(Canvas::PenMode::NotXor);
        c.SetBrushColor(QColor(215, 255, 235));
        // The first point is repeated at the end to close the outline. The pixel sampled below is
        // 20 pixels from each edge, so only the fill decides its colour.
        const QPoint pts[] = {{5, 5}, {45, 5}, {45, 45}, {5, 45}, {5, 5}};
        c.Polygon(pts);
        // White is 255 in each channel, and ~(215 ^ 255) = 215, so the brush colour shows
        // unchanged on white. The second polygon gives ~(215 ^ 215) = 255, white again.
        QCOMPARE(c.Image().pixelColor(25, 25), QColor(215, 255, 235));
        c.Polygon(pts);
        QCOMPARE(c.Image().pixelColor(25, 25), QColor(Qt::white));
    }

    void rectangleCoversHalfOpenBox()
    {
        Canvas c;
        c.SetSize(20, 20);
        c.SetBrushColor(Qt::red);
        c.SetPenColor(Qt::black);
        // Columns 2 to 9 and rows 3 to 11 are covered: x2 - 1 = 9 and y2 - 1 = 11 are the last
        // ones, and the outline lies inside them.
        c.Rectangle(2, 3, 10, 12);
        const QImage img = c.Image();
        QCOMPARE(img.pixelColor(2, 3), QColor(Qt::black));   // outline on the first pixel
        QCOMPARE(img.pixelColor(9, 11), QColor(Qt::black));  // and on the last one inside
        QCOMPARE(img.pixelColor(10, 12), QColor(Qt::white)); // x2, y2 themselves stay out
        QCOMPARE(img.pixelColor(5, 6), QColor(Qt::red));
    }

    void textStandsOnSolidBrushOnly()
    {
        Canvas c;
        c.SetSize(200, 60);
        c.SetFontSize(14);
        c.SetFontColor(Qt::black);
        c.SetBrushColor(QColor(0, 0, 255));
        c.SetBrushStyle(Canvas::BrushStyle::Solid);
        // Measured after the font size is set, since the width found here must be the one TextOut
        // uses: the background fills columns 10 to 10 + w - 1, and column 10 + w stays white.
        const int w = c.TextWidth(QStringLiteral("24"));
        const int h = c.TextHeight(QStringLiteral("24"));
        QVERIFY(w > 0 && h > 0);
        c.TextOut(10, 10, QStringLiteral("24"));
        QCOMPARE(c.Image().pixelColor(10, 10), QColor(0, 0, 255));     // background from the brush
        QCOMPARE(c.Image().pixelColor(10 + w, 10), QColor(Qt::white)); // nothing past the advance

        c.SetBrushStyle(Canvas::BrushStyle::Clear);
        // Drawn well to the right of the first text, where its blue background cannot reach, so
        // the pixel tested shows what the clear brush does.
        c.TextOut(100, 10, QStringLiteral("24"));
        QCOMPARE(c.Image().pixelColor(100, 10), QColor(Qt::white));
    }

    void fontSizeIsPointsAt96Dpi_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("pixels");
        // 96 dots to 72 points makes 4/3 pixel a point, rounded to whole pixels: 10 pt is 13.33,
        // so 13, and 14 pt is 18.67, so 19.
        QTest::newRow("10 pt") << 10 << 1.0 << 13;
        QTest::newRow("14 pt") << 14 << 1.0 << 19;
        QTest::newRow("16 pt") << 16 << 1.0 << 21;
        QTest::newRow("3 pt, 4 px exactly") << 3 << 1.0 << 4;
        QTest::newRow("14 pt at 1.5, 28.5 px to the even 28") << 14 << 1.5 << 28;
        // Pixels are rounded before the scale is applied and again after it: 26 pt is 34.67, so
        // 35, and 35 * 1.85 = 64.75 gives 65. Scaling the unrounded size would give 64.13 and so
        // 64.
        QTest::newRow("26 pt at 1.85") << 26 << 1.85 << 65;
        QTest::newRow("a scale of 0 counts as 1") << 14 << 0.0 << 19;
    }
    // The face's pixels, at its scale; the next size set without one is at scale 1 again,
    // so that a label written larger leaves no other text larger.
    void fontSizeIsPointsAt96Dpi()
    {
        QFETCH(int, points);
        QFETCH(qreal, scale);
        QFETCH(int, pixels);
        // PointsToPixels knows no scale, so it can be held against the expected pixels only in
        // rows whose scale is exactly 1.
        if (scale == 1.0)
            QCOMPARE(Canvas::PointsToPixels(points), pixels);
        Canvas c;
        c.SetSize(10, 10);
        c.SetFontSize(points, scale);
        QCOMPARE(c.Font().pixelSize(), pixels);
        c.SetFontSize(points);
        // The expected size is worked out afresh because the row's own pixels belong to its scale:
        // 14 pt at 1.5 is 28, but must fall back to 19 here.
        QCOMPARE(c.Font().pixelSize(), Canvas::PointsToPixels(points));
    }

    void reportsTouchedRectangles()
    {
        Canvas c;
        c.SetSize(300, 300);
        QRect dirty;
        // Reports are united into one rectangle, so a test may not depend on how many calls a
        // single drawing makes.
        c.SetDirtyHandler([&](const QRect &r) { dirty |= r; });
        c.MoveTo(100, 100);
        c.LineTo(120, 110);
        QVERIFY(dirty.contains(QRect(100, 100, 20, 10)));
        // The line is 20 pixels wide; the bound leaves room for a margin but rules out reporting
        // the whole 300-pixel canvas.
        QVERIFY(dirty.width() < 40);
        // Without this reset the union would still hold the line's area, and the last check, that
        // text at the bottom does not touch (100, 100), would fail.
        dirty = {};
        c.TextOut(10, 250, QStringLiteral("G43"));
        QVERIFY(dirty.contains(QPoint(12, 255)));
        QVERIFY(!dirty.contains(QPoint(100, 100)));
    }

    // Shapes on whole logical pixels: at scale 3 each logical pixel becomes a 3 x 3
    // block of its colour at scale 1, nothing moved, thickened or cut at the corners.
    void scaledDrawingIsTheSameDrawing_data()
    {
        // The number picks a case in the test's switch, so rows and cases have to be changed
        // together.
        QTest::addColumn<int>("shape");
        QTest::newRow("thin lines, chained both ways") << 0;
        QTest::newRow("rectangle with outline and fill") << 1;
        QTest::newRow("wide line, square ends") << 2;
        QTest::newRow("dotted line") << 3;
        QTest::newRow("square polygon, wide outline") << 4;
        QTest::newRow("not-xor rectangle over lines") << 5;
        QTest::newRow("text background") << 6;
    }
    void scaledDrawingIsTheSameDrawing()
    {
        QFETCH(int, shape);
        // Takes any canvas and speaks only in logical pixels, so both scales receive exactly the
        // same calls.
        const auto draw = [shape](Canvas &c) {
            c.SetPenColor(Qt::black);
            c.SetBrushColor(Qt::red);
            switch (shape) {
            case 0:
                // Each LineTo starts where the last one ended. The chain runs right, down and then
                // left, so end pixels and corners are tried in both directions.
                c.MoveTo(3, 4);
                c.LineTo(30, 4);
                c.LineTo(30, 20);
                c.LineTo(3, 20);
                break;
            case 1:
                c.Rectangle(5, 6, 25, 18);
                break;
            case 2: // round caps come out rounder at a finer scale; a wide line across the image has none
                c.SetPenWidth(3);
                c.MoveTo(-5, 10);
                c.LineTo(40, 10);
                break;
            case 3:
                c.SetPenStyle(Canvas::PenStyle::Dot);
                c.MoveTo(2, 12);
                c.LineTo(33, 12);
                break;
            // The braces give pts a scope of its own; without them the jump to the next case would
            // cross its initialisation, which C++ rejects.
            case 4: {
                c.SetPenWidth(3);
                const QPoint pts[] = {{6, 5}, {26, 5}, {26, 19}, {6, 19}, {6, 5}};
                c.Polygon(pts);
                break;
            }
            case 5:
                // The black line runs under the rectangle, so the fill meets two grounds: over
                // white it is (215, 255, 235), over black ~(215 ^ 0) and so on, (40, 0, 20).
                c.MoveTo(0, 11);
                c.LineTo(35, 11);
                c.SetPenMode(Canvas::PenMode::NotXor);
                c.SetPenColor(QColor(255, 255, 0));
                c.SetBrushColor(QColor(215, 255, 235));
                c.Rectangle(4, 4, 20, 16);
                break;
            case 6:
                c.SetBrushColor(QColor(0, 0, 255));
                c.SetFontColor(QColor(0, 0, 255)); // the glyphs vanish into their background
                c.TextOut(4, 5, QStringLiteral("G43"));
                break;
            }
        };
        Canvas coarse;
        coarse.SetSize(36, 24);
        draw(coarse);
        Canvas fine;
        fine.SetSize(36, 24, 3);
        draw(fine);
        QCOMPARE(fine.Width(), 36);
        QCOMPARE(fine.Height(), 24);
        QCOMPARE(fine.Image().size(), QSize(108, 72));
        // scaled() uses the fast transformation by default, which repeats pixels without blending,
        // so each coarse pixel becomes a plain 3 x 3 block.
        QImage expected = coarse.Image().scaled(108, 72);
        expected.setDevicePixelRatio(3);
        QCOMPARE(fine.Image(), expected);
        QVERIFY(coarse.Image() != QImage(coarse.Image().size(), coarse.Image().format())); // drew something
    }

    void scaledCanvasReportsLogicalRectangles()
    {
        Canvas c;
        QRect dirty;
        // Set before SetSize, because the report that resizing makes is itself checked below.
        c.SetDirtyHandler([&](const QRect &r) { dirty |= r; });
        c.SetSize(200, 100, 2.5);
        QCOMPARE(dirty, QRect(0, 0, 200, 100));
        QCOMPARE(c.Image().size(), QSize(500, 250));
        dirty = {};
        c.MoveTo(150, 60);
        c.LineTo(199, 99);
        // A QRect of width 49 from 150 ends at column 198, so the line's end pixel is not demanded
        // here. The next check keeps any margin around the line from reaching past the canvas,
        // although it ends in the last pixel.
        QVERIFY(dirty.contains(QRect(150, 60, 49, 39)));
        QVERIFY(QRect(0, 0, 200, 100).contains(dirty));
    }

    // Layouts are computed from measured text, so the measures must not move with the
    // scale, and the text drawn must end where it ends at scale 1.
    void textMeasuresTheSameAtEveryScale_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("8 pt corner value") << 8 << unsigned(Canvas::Regular) << "24\u00b0 15' 00\"";
        QTest::newRow("10 pt bold label") << 10 << unsigned(Canvas::Bold) << "G43T07I09";
        QTest::newRow("14 pt block letter") << 14 << unsigned(Canvas::Regular) << "W";
        QTest::newRow("12 pt long caption")
            << 12 << unsigned(Canvas::Bold) << "Calculate 1:250,000 Sheet Number, then 1:50,000";
    }
    void textMeasuresTheSameAtEveryScale()
    {
        QFETCH(int, points);
        QFETCH(unsigned, style);
        QFETCH(QString, text);
        Canvas coarse;
        coarse.SetSize(400, 40);
        coarse.SetFontSize(points);
        coarse.SetFontStyle(style);
        // With no background filled, InkRight finds the edge of the glyphs; a coloured background
        // would hide it.
        coarse.SetBrushStyle(Canvas::BrushStyle::Clear);
        const int width = coarse.TextWidth(text);
        const int height = coarse.TextHeight(text);
        coarse.TextOut(10, 5, text);
        // Each scale gets a fresh canvas with the same settings. The ink's end is divided by the
        // scale to compare logical pixels; the tolerance is 1.5 of them at scales 2 and 3, and 1.5
        // / 0.75 = 2 at 0.75, where a device pixel is larger.
        for (qreal scale : {0.75, 2.0, 3.0}) {
            Canvas fine;
            fine.SetSize(400, 40, scale);
            fine.SetFontSize(points);
            fine.SetFontStyle(style);
            fine.SetBrushStyle(Canvas::BrushStyle::Clear);
            QCOMPARE(fine.TextWidth(text), width);
            QCOMPARE(fine.TextHeight(text), height);
            fine.TextOut(10, 5, text);
            QCOMPARE(fine.PenPos(), coarse.PenPos());
            // The ink ends within a logical pixel of where it ends at scale 1, or within a
            // device pixel where that is coarser.
            QVERIFY2(std::abs(InkRight(fine.Image()) / scale - InkRight(coarse.Image())) <= 1.5 / std::min(scale, 1.0),
                     qPrintable(QStringLiteral("ink ends at %1 at scale %2, at %3 at scale 1")
                                    .arg(InkRight(fine.Image()) / scale)
                                    .arg(scale)
                                    .arg(InkRight(coarse.Image()))));
        }
    }

    // A drawing area smaller than the design renders below scale 1: the shapes shrink
    // with the image rather than being cut by it.
    void shapesShrinkBelowScaleOne()
    {
        Canvas c;
        c.SetSize(200, 100, 0.5);
        QCOMPARE(c.Image().size(), QSize(100, 50));
        c.SetBrushColor(Qt::red);
        c.SetPenColor(Qt::red);
        c.Rectangle(20, 20, 120, 80);
        // Logical row 90 lies below the image's 50 rows, so this line shows only if coordinates
        // are scaled; it lands on row 45.
        c.MoveTo(0, 90);
        c.LineTo(200, 90);
        const QImage image = c.Image();
        QCOMPARE(QColor(image.pixel(30, 20)), QColor(Qt::red));   // logical (60, 40), inside
        // Drawn without scaling, the rectangle would cover this pixel, so white here proves that
        // it shrank.
        QCOMPARE(QColor(image.pixel(65, 35)), QColor(Qt::white)); // logical (130, 70), outside
        QCOMPARE(QColor(image.pixel(90, 45)), QColor(Qt::red));   // the line at logical y 90
    }

    void copyTakenBeforeDrawingStaysUnchanged()
    {
        Canvas c;
        c.SetSize(30, 30);
        c.MoveTo(0, 0);
        c.LineTo(29, 29);
        const QImage snapshot = c.Image();
        // QImage shares its pixels when assigned, but copy() gives this one its own. If the canvas
        // painted into pixels it had handed out, snapshot would change and this copy would not.
        const QImage copy = snapshot.copy();
        c.MoveTo(0, 29);
        c.LineTo(29, 0);
        QCOMPARE(snapshot, copy);
    }
    // Wide outlines in copy mode are set from stamps of the painter's own segments; they
    // must give the pixels and dirty rectangles of plain drawing wherever the ring runs.
    void stampedOutlineMatchesPlainDrawing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("maxStep");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("alpha");
        QTest::newRow("width 2, short edges inside") << 2 << 6 << QPoint(100, 75) << 255;
        QTest::newRow("width 3, short edges inside") << 3 << 6 << QPoint(100, 75) << 255;
        QTest::newRow("width 6, short edges inside") << 6 << 6 << QPoint(100, 75) << 255;
        QTest::newRow("width 2, across the corner") << 2 << 6 << QPoint(8, 4) << 255;
        QTest::newRow("width 2, across the far edges") << 2 << 6 << QPoint(195, 146) << 255;
        QTest::newRow("width 2, edges past the stamps") << 2 << 90 << QPoint(100, 75) << 255;
        QTest::newRow("width 2, translucent pen") << 2 << 6 << QPoint(100, 75) << 128;
    }
    void stampedOutlineMatchesPlainDrawing()
    {
        QFETCH(int, width);
        QFETCH(int, maxStep);
        QFETCH(QPoint, centre);
        QFETCH(int, alpha);
        // A closed random walk that often stays put, so that vertices repeat.
        QRandomGenerator random(width * 1000 + maxStep);
        // The generator's seed comes from the row, 2006 for width 2 and steps of 6, so each run
        // walks the same ring and a failure can be repeated.
        std::vector<QPoint> ring{centre};
        for (int i = 0; i < 400; ++i) {
            // The upper bound of bounded() is exclusive, hence the + 1: with maxStep 6 a step runs
            // from -6 to 6 in each direction.
            const QPoint step(random.bounded(-maxStep, maxStep + 1), random.bounded(-maxStep, maxStep + 1));
            const QPoint next = ring.back() + (random.bounded(4) == 0 ? QPoint() : step);
            // Vertices may go up to 40 pixels past each side of the 200 x 150 image, so edges can
            // cross its border or lie wholly outside.
            ring.push_back(QPoint(qBound(-40, next.x(), 240), qBound(-40, next.y(), 190)));
        }
        // Closes the ring, by an edge that may be longer than maxStep; the second copy of the
        // point adds an edge of no length at the very end.
        ring.push_back(centre);
        ring.push_back(centre);

        const auto draw = [&](Canvas &c, std::vector<QRect> &dirty, QImage &before) {
            c.SetSize(200, 150);
            // Set after SetSize, so the resize is not recorded. The grey line's report is, for
            // both canvases alike.
            c.SetDirtyHandler([&dirty](const QRect &r) { dirty.push_back(r); });
            c.SetPenColor(QColor(128, 128, 128));
            c.MoveTo(0, 70);
            c.LineTo(199, 80);
            // Taken just before the polygon and perhaps still sharing the canvas's pixels, so
            // writing stamps in place would show up in it.
            before = c.Image();
            c.SetPenWidth(width);
            c.SetPenColor(QColor(255, 198, 140, alpha));
            c.SetBrushColor(QColor(255, 243, 232));
            c.Polygon(ring);
        };
        Canvas plain;
        // Has to come before drawing starts, as it makes this canvas the reference for the other
        // one.
        plain.SetPlainDrawing(true);
        std::vector<QRect> plainDirty;
        QImage plainBefore;
        draw(plain, plainDirty, plainBefore);
        Canvas stamped;
        std::vector<QRect> stampedDirty;
        QImage stampedBefore;
        draw(stamped, stampedDirty, stampedBefore);

        QCOMPARE(stamped.Image(), plain.Image());
        // The lists must agree in number and order, not just in the area they cover together.
        QCOMPARE(stampedDirty, plainDirty);
        // A copy taken before the stamps keeps its pixels.
        QCOMPARE(stampedBefore, plainBefore);
        QVERIFY(stamped.Image() != stampedBefore);
    }
    // Thin solid lines in copy mode are set from stamps of the painter's own segments;
    // every other pen goes through LineTo. Either way: plain drawing's pixels, dirty
    // rectangles and pen position.
    void stampedPolylineMatchesPlainDrawing_data()
    {
        QTest::addColumn<int>("maxStep");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dotted");
        QTest::addColumn<bool>("notXor");
        QTest::addColumn<int>("alpha");
        QTest::newRow("thin, short steps") << 12 << 1 << false << false << 255;
        QTest::newRow("thin, steps across the image") << 300 << 1 << false << false << 255;
        QTest::newRow("width 0 counts as thin") << 40 << 0 << false << false << 255;
        QTest::newRow("dotted") << 40 << 1 << true << false << 255;
        QTest::newRow("not-xor") << 40 << 1 << false << true << 255;
        QTest::newRow("translucent") << 40 << 1 << false << false << 100;
        QTest::newRow("wide") << 40 << 3 << false << false << 255;
    }
    void stampedPolylineMatchesPlainDrawing()
    {
        QFETCH(int, maxStep);
        QFETCH(int, width);
        QFETCH(bool, dotted);
        QFETCH(bool, notXor);
        QFETCH(int, alpha);
        // A walk that wanders past the edges now and then and sometimes stays put.
        QRandomGenerator random(maxStep * 10 + width);
        std::vector<QPoint> line{QPoint(100, 75)};
        for (int i = 0; i < 300; ++i) {
            const QPoint step(random.bounded(-maxStep, maxStep + 1), random.bounded(-maxStep, maxStep + 1));
            const QPoint next = line.back() + (random.bounded(5) == 0 ? QPoint() : step);
            // Points stay within 30 pixels of the image, so even steps of up to 300 end near it
            // and often cross it from side to side.
            line.push_back(QPoint(qBound(-30, next.x(), 230), qBound(-30, next.y(), 180)));
        }
        const auto draw = [&](Canvas &c, std::vector<QRect> &dirty) {
            // The function runs twice on one canvas, so it sets every pen property again: a
            // not-xor or dotted pen left from the first run would spoil the rectangle. Dropping
            // the handler first keeps this preparation out of the list.
            c.SetDirtyHandler({});
            c.SetSize(200, 150);
            c.SetPenWidth(1);
            c.SetPenStyle(Canvas::PenStyle::Solid);
            c.SetPenMode(Canvas::PenMode::Copy);
            c.SetPenColor(Qt::black);
            c.SetBrushColor(QColor(255, 243, 232));
            c.Rectangle(20, 20, 180, 130);
            // From here on reports are recorded, so the list holds the polyline's rectangles
            // alone.
            c.SetDirtyHandler([&dirty](const QRect &r) { dirty.push_back(r); });
            c.SetPenWidth(width);
            c.SetPenStyle(dotted ? Canvas::PenStyle::Dot : Canvas::PenStyle::Solid);
            c.SetPenMode(notXor ? Canvas::PenMode::NotXor : Canvas::PenMode::Copy);
            c.SetPenColor(QColor(128, 128, 128, alpha));
            c.Polyline(line);
        };
        Canvas plain;
        plain.SetPlainDrawing(true);
        std::vector<QRect> plainDirty;
        draw(plain, plainDirty);
        Canvas stamped;
        std::vector<QRect> stampedDirty;
        // The next call empties this run's list inside its argument, as an assignment yields the
        // vector itself; otherwise two runs would be compared with plain's one.
        draw(stamped, stampedDirty);
        // Twice: the second time every offset has its stamp.
        draw(stamped, stampedDirty = {});

        QCOMPARE(stamped.Image(), plain.Image());
        QCOMPARE(stampedDirty, plainDirty);
        // The pen must end on the last point even when that lies outside the image or the last
        // step had no length.
        QCOMPARE(stamped.PenPos(), line.back());
        QCOMPARE(plain.PenPos(), line.back());
    }
};

// Supplies main() with the application object that Qt needs before fonts can be used, then runs
// the slots.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
