// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"
#include "style/faces.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using plenmark::Canvas;

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { plenmark::RegisterBundledFonts(); }

    void bundledFaceIsUsed()
    {
        Canvas c;
        c.SetSize(10, 10);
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
        c.Rectangle(10, 10, 90, 60);
        c.SetPenColor(QColor(128, 128, 128));
        c.MoveTo(0, 30);
        c.LineTo(119, 35);
        const QImage before = c.Image();

        c.SetPenMode(Canvas::PenMode::NotXor);
        c.SetPenWidth(width);
        c.SetPenStyle(dotted ? Canvas::PenStyle::Dot : Canvas::PenStyle::Solid);
        c.SetPenColor(QColor(255, 255, 0));
        for (int pass = 0; pass < 2; ++pass) {
            c.MoveTo(5, 5);
            c.LineTo(100, 70);
        }
        QCOMPARE(c.Image(), before);

        // The first pass really changed something.
        c.MoveTo(5, 5);
        c.LineTo(100, 70);
        QVERIFY(c.Image() != before);
    }

    void notXorFillTintsWhite()
    {
        Canvas c;
        c.SetSize(50, 50);
        c.SetPenMode(Canvas::PenMode::NotXor);
        c.SetBrushColor(QColor(215, 255, 235));
        const QPoint pts[] = {{5, 5}, {45, 5}, {45, 45}, {5, 45}, {5, 5}};
        c.Polygon(pts);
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
        const int w = c.TextWidth(QStringLiteral("24"));
        const int h = c.TextHeight(QStringLiteral("24"));
        QVERIFY(w > 0 && h > 0);
        c.TextOut(10, 10, QStringLiteral("24"));
        QCOMPARE(c.Image().pixelColor(10, 10), QColor(0, 0, 255));     // background from the brush
        QCOMPARE(c.Image().pixelColor(10 + w, 10), QColor(Qt::white)); // nothing past the advance

        c.SetBrushStyle(Canvas::BrushStyle::Clear);
        c.TextOut(100, 10, QStringLiteral("24"));
        QCOMPARE(c.Image().pixelColor(100, 10), QColor(Qt::white));
    }

    void fontSizeIsPointsAt96Dpi_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("10 pt") << 10 << 13;
        QTest::newRow("14 pt") << 14 << 19;
        QTest::newRow("16 pt") << 16 << 21;
        QTest::newRow("3 pt, 4 px exactly") << 3 << 4;
    }
    void fontSizeIsPointsAt96Dpi()
    {
        QFETCH(int, points);
        QFETCH(int, pixels);
        QCOMPARE(Canvas::PointsToPixels(points), pixels);
        Canvas c;
        c.SetSize(10, 10);
        c.SetFontSize(points);
        QCOMPARE(c.Font().pixelSize(), pixels);
    }

    void reportsTouchedRectangles()
    {
        Canvas c;
        c.SetSize(300, 300);
        QRect dirty;
        c.SetDirtyHandler([&](const QRect &r) { dirty |= r; });
        c.MoveTo(100, 100);
        c.LineTo(120, 110);
        QVERIFY(dirty.contains(QRect(100, 100, 20, 10)));
        QVERIFY(dirty.width() < 40);
        dirty = {};
        c.TextOut(10, 250, QStringLiteral("G43"));
        QVERIFY(dirty.contains(QPoint(12, 255)));
        QVERIFY(!dirty.contains(QPoint(100, 100)));
    }

    void copyTakenBeforeDrawingStaysUnchanged()
    {
        Canvas c;
        c.SetSize(30, 30);
        c.MoveTo(0, 0);
        c.LineTo(29, 29);
        const QImage snapshot = c.Image();
        const QImage copy = snapshot.copy();
        c.MoveTo(0, 29);
        c.LineTo(29, 0);
        QCOMPARE(snapshot, copy);
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
