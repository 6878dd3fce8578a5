// SPDX-License-Identifier: GPL-3.0-or-later
// A run that stays coherent with what it draws: the growing number's box has the shape
// of the diagram that follows it.
#include "app/imageview.h"
#include "app/mainform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace plenmark;

namespace {

// Bounding box of the pixels of exactly this colour; empty when there are none.
QRect ColourBox(const QImage &image, const QColor &colour)
{
    QRect box;
    const QRgb want = colour.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == want)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestCoherence : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> m_form;
    // Called after every stroke on the drawing surface, once the view has been told.
    std::function<void(const QRect &)> m_onStroke;

    TMainForm &Form() { return *m_form; }

    void OnStroke(const QRect &r)
    {
        Form().Image1->ImageChanged(r);
        if (m_onStroke)
            m_onStroke(r);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        m_onStroke = nullptr;
        m_form = std::make_unique<TMainForm>();
        TMainForm &f = Form();
        f.beep = [] {};
        f.showMessage = [](const QString &) {};
        f.showAboutBox = [] {};
        f.DrawingSurface().SetDirtyHandler([this](const QRect &r) { OnStroke(r); });
        f.resize(1200, 780);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(f.State().zoomFactor, 1.0);
        f.speedButtons->button(2)->click(); // Fast
    }

    void cleanup() { m_form.reset(); }

    void numberBoxHasTheNextDiagramsShape_data()
    {
        QTest::addColumn<QString>("clicks"); // N Next, P Previous, C Clear; the last one is measured
        QTest::addColumn<QSize>("box");
        QTest::newRow("step 1 of a first run") << "NN" << QSize(660, 440);
        QTest::newRow("step 2 of a first run") << "NNN" << QSize(440, 440);
        QTest::newRow("step 1 after Previous") << "NNNP" << QSize(660, 440);
        QTest::newRow("step 1 of a run after Clear") << "NNNCNN" << QSize(660, 440);
    }
    // Regression: the box took its width and shape from the diagram drawn before it, so
    // step 2 of a first run showed a box 660 wide and step 1 after Previous one 440 wide.
    void numberBoxHasTheNextDiagramsShape()
    {
        QFETCH(QString, clicks);
        QFETCH(QSize, box);
        TMainForm &f = Form();
        for (int i = 0; i + 1 < clicks.size(); ++i)
            QTest::mouseClick(clicks[i] == u'N'   ? f.NextBtn
                              : clicks[i] == u'P' ? f.PrevBtn
                                                  : f.ClearBtn,
                              Qt::LeftButton);

        // The growing number's frames are centred on the drawing; the largest stroke so
        // drawn, short of clearing the whole drawing, is the box at its full size.
        Canvas &canvas = f.DrawingSurface();
        const QPoint centre(canvas.Width() / 2, canvas.Height() / 2);
        QImage atFullSize;
        qint64 largest = 0;
        m_onStroke = [&](const QRect &r) {
            const qint64 area = qint64(r.width()) * r.height();
            const QPoint offset = r.center() - centre;
            if (f.IsStepRunning() && r.size() != QSize(canvas.Width(), canvas.Height()) && offset.manhattanLength() <= 2
                && area > largest) {
                largest = area;
                atFullSize = canvas.Image().copy();
            }
        };
        QTest::mouseClick(clicks.back() == u'N' ? f.NextBtn : f.PrevBtn, Qt::LeftButton);
        m_onStroke = nullptr;
        QVERIFY(!atFullSize.isNull());

        // The box is drawn by its dotted black border; the black frame of the cleared
        // drawing is left out.
        const QRect inner = atFullSize.rect().adjusted(3, 3, -3, -3);
        const QRect border = ColourBox(atFullSize.copy(inner), Qt::black).translated(inner.topLeft());
        QCOMPARE(border.size(), box);
    }
};

QTEST_MAIN(TestCoherence)
#include "tst_coherence.moc"
