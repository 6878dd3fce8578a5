// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area: the design's drawing scaled to fit and centred, mouse positions
// mapped back to the drawing, and every change repainted however fast they come.
#include "app/imageview.h"
#include "canvas/canvas.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

using namespace plenmark;

namespace {

// Collects the regions the view is asked to repaint.
class PaintSpy : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
};

} // namespace

class TestImageView : public QObject {
    Q_OBJECT

private slots:
    void fitsAndCentres_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QRectF>("shown");
        QTest::newRow("the design's size") << QSize(1045, 703) << QRectF(0, 0, 1045, 703);
        QTest::newRow("half, wider") << QSize(700, 352) << QRectF(88, 0, 524, 352);
        QTest::newRow("twice, taller") << QSize(2090, 1500) << QRectF(0, 47, 2090, 1406);
    }
    void fitsAndCentres()
    {
        QFETCH(QSize, widget);
        QFETCH(QRectF, shown);
        Canvas canvas;
        canvas.SetSize(1045, 703);
        ImageView view(canvas);
        view.resize(widget);
        QCOMPARE(view.ImageRect(), shown);
        // Rendered at the scale shown, the image covers that rectangle pixel for pixel.
        canvas.SetSize(1045, 703, view.RenderScale());
        QCOMPARE(QSizeF(canvas.Image().size()), shown.size());
        // The mouse over a point of the drawing reports that point.
        const qreal s = view.ViewScale();
        for (const QPoint p : {QPoint(0, 0), QPoint(500, 350), QPoint(1044, 702)})
            QCOMPARE(view.ToImage(shown.topLeft() + QPointF(p.x() + 0.5, p.y() + 0.5) * s), p);
    }

    // Changes that come faster than the view repaints are gathered, never dropped.
    void everyChangeIsRepainted()
    {
        Canvas canvas;
        canvas.SetSize(1045, 703);
        ImageView view(canvas);
        view.resize(1045, 703);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintSpy spy;
        view.installEventFilter(&spy);
        const QRect changes[] = {{10, 10, 5, 5}, {200, 300, 40, 2}, {1000, 650, 30, 40}};
        for (const QRect &r : changes)
            view.ImageChanged(r);
        QTRY_VERIFY(spy.paints > 0 && [&] {
            for (const QRect &r : changes)
                if (!spy.painted.contains(r))
                    return false;
            return true;
        }());
        // Only what changed, and a pixel round it.
        QVERIFY(!spy.painted.contains(QRect(500, 100, 10, 10)));
    }
};

QTEST_MAIN(TestImageView)
#include "tst_imageview.moc"
