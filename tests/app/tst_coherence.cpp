// SPDX-License-Identifier: GPL-3.0-or-later
// A point changed during a run: a step works on the point the boxes held when it began,
// a step whose search finds nothing ends the way forward, no step draws from a frame
// this run did not compute, and the growing number's box has the shape of the diagram
// that follows it.
#include "app/entry.h"
#include "app/imageview.h"
#include "app/mainwindow.h"
#include "diagram/sheetdiagram.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "i18n/message.h"
#include "keymap/keymapview.h"
#include "tests/support/angles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace plenmark;
using namespace testsupport;

namespace {

// The point the window starts with, 24°25'0" N 73°25'0" E.
const DegMinSec kLat = Dms(24, 25);
const DegMinSec kLong = Dms(73, 25);

QString EngineNumber(const DegMinSec &lat, const DegMinSec &lon, int level)
{
    return QString::fromStdString(ComposeNumber(Series::Open, level, DmsToSeconds(lat), DmsToSeconds(lon)));
}

QString LastMemoLine(const MainWindow &f)
{
    return WithoutJoiners(f.instructionsBox->toPlainText()).section(u'\n', -1);
}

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

    std::unique_ptr<MainWindow> m_form;
    int m_beeps = 0;
    // Called after every stroke on the drawing surface, once the view has been told.
    std::function<void(const QRect &)> m_onStroke;
    // A box to change at the first stroke of a step.
    struct PendingEdit {
        int step;
        int box;
        QString text;
    };
    std::optional<PendingEdit> m_pendingEdit;

    MainWindow &Form() { return *m_form; }

    // Buttons Previous, Next, Repeat, Clear as enabled now.
    QString ButtonStates()
    {
        auto yn = [](QPushButton *b) { return b->isEnabled() ? QStringLiteral("y") : QStringLiteral("n"); };
        return yn(Form().PrevBtn) + yn(Form().NextBtn) + yn(Form().RepBtn) + yn(Form().ClearBtn);
    }

    // A box changed and left, as a user does it.
    void Edit(int box, const QString &text)
    {
        Form().edits[static_cast<std::size_t>(box)]->setText(text);
        Form().EditExit(box);
    }

    // At every stroke: a pending edit is made once its step has begun.
    void OnStroke(const QRect &r)
    {
        Form().drawingArea->ImageChanged(r);
        if (m_pendingEdit && Form().IsStepRunning() && Form().State().currentStep == m_pendingEdit->step) {
            const PendingEdit edit = *m_pendingEdit;
            m_pendingEdit.reset();
            Edit(edit.box, edit.text);
        }
        if (m_onStroke)
            m_onStroke(r);
    }

    // START and Next until `step` has run.
    void RunTo(int step)
    {
        for (int s = Form().State().currentStep; s < step; ++s)
            QTest::mouseClick(Form().NextBtn, Qt::LeftButton);
        QCOMPARE(Form().State().currentStep, step);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        m_beeps = 0;
        m_onStroke = nullptr;
        m_pendingEdit.reset();
        m_form = std::make_unique<MainWindow>();
        MainWindow &f = Form();
        f.beep = [this] { ++m_beeps; };
        f.showMessage = [](const QString &) {};
        f.showAboutBox = [] {};
        f.DrawingSurface().SetDirtyHandler([this](const QRect &r) { OnStroke(r); });
        // The design's window, in which the drawing is shown at its own size: the checks
        // of its pixels count logical pixels.
        f.resize(321 + 1045, 703 + 46);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(f.View().Zoom(), 1.0);
        f.speedButtons->button(2)->click(); // Fast
        QCOMPARE(f.edits[0]->text(), QString::number(kLat.degrees));
    }

    void cleanup() { m_form.reset(); }

    void editDuringAStepCountsFromTheNext_data()
    {
        QTest::addColumn<int>("step"); // the step during which the box is changed
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SheetFrame>("divided"); // the sheet the following step divides
        QTest::addColumn<QString>("dividedNumber");
        QTest::newRow("latitude to 30 N during step 0")
            << 0 << 0 << "30" << Frame({.south = Dms(24), .north = Dms(28), .west = Dms(72), .east = Dms(78)}) << "G43";
        QTest::newRow("latitude to 30 N during step 1")
            << 1 << 0 << "30" << Frame({.south = Dms(24), .north = Dms(25), .west = Dms(73), .east = Dms(74)})
            << "G43T";
        QTest::newRow("longitude minutes to 35 during step 2")
            << 2 << 4 << "35"
            << Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 15), .east = Dms(73, 30)})
            << "G43T07";
        // The box refuses 38 and shows 0; the 1:10,000 step divides the 1:50,000 sheet.
        QTest::newRow("latitude degrees refused during step 3")
            << 3 << 0 << "38"
            << Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 15), .east = Dms(73, 30)})
            << "G43T07";
        QTest::newRow("latitude minutes to 20 during step 4")
            << 4 << 1 << "20"
            << Frame({.south = Dms(24, 24), .north = Dms(24, 27), .west = Dms(73, 24), .east = Dms(73, 27)})
            << "G43T07I";
    }
    // Regression: a box changed in a step's pauses moved that step's search (or walk) and
    // its number to the new point, and the next step, finding no block, left Next on,
    // kept an old frame for the level it missed and showed the new point's number.
    void editDuringAStepCountsFromTheNext()
    {
        QFETCH(int, step);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(SheetFrame, divided);
        QFETCH(QString, dividedNumber);
        MainWindow &f = Form();
        const TutorialRun &s = f.State();
        RunTo(step - 1);
        m_pendingEdit = PendingEdit{step, box, text};
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QVERIFY(!m_pendingEdit); // the box was changed while the step ran
        QVERIFY(s.inputLat != kLat || s.inputLong != kLong);

        // The step ends on the point it began with.
        QCOMPARE(s.currentStep, step);
        QCOMPARE(f.sheetNumberLabel->text(), EngineNumber(kLat, kLong, step + 1));
        QVERIFY(LastMemoLine(f) != TutorialSession::OutsideSheetLine());
        QCOMPARE(ButtonStates(), step == 0 ? QStringLiteral("nyyy") : QStringLiteral("yyyy"));
        QCOMPARE(s.frameHistory[step + 1], divided);

        // The next one takes the changed point, which its sheet does not hold.
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(s.currentStep, step + 1);
        QCOMPARE(LastMemoLine(f), TutorialSession::OutsideSheetLine());
        QCOMPARE(ButtonStates(), QStringLiteral("ynyy"));
        QCOMPARE(s.sheetFrame, divided);
        QCOMPARE(s.frameHistory[step + 1], divided);
        QCOMPARE(s.frameHistory[step + 2], std::nullopt);
        QVERIFY(f.sheetNumberLabel->isVisible());
        QCOMPARE(f.sheetNumberLabel->text(), dividedNumber);
        f.NextBtnClick();
        QCOMPARE(s.currentStep, step + 1);
    }

    // Regression: after a step found no block, Next went on from its unchanged frame and
    // Previous could later bring back a frame of another point or another run.
    void previousAfterAStepWithoutBlock()
    {
        MainWindow &f = Form();
        const TutorialRun &s = f.State();
        RunTo(2);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43T07"));
        // Out of G43T07 (73°15' to 73°30' E), still in G43T.
        Edit(4, QStringLiteral("35"));
        const DegMinSec moved = Dms(73, 35);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(ButtonStates(), QStringLiteral("ynyy"));
        QCOMPARE(s.frameHistory[4], std::nullopt);

        // Step 2 again divides G43T, as this run found it, and finds the moved point.
        QTest::mouseClick(f.PrevBtn, Qt::LeftButton);
        QCOMPARE(s.currentStep, 2);
        QCOMPARE(f.Diagram().StepFrame(),
                 Frame({.south = Dms(24), .north = Dms(25), .west = Dms(73), .east = Dms(74)}));
        QCOMPARE(f.sheetNumberLabel->text(), EngineNumber(kLat, moved, 3));
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43T11"));
        QCOMPARE(ButtonStates(), QStringLiteral("yyyy"));
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.sheetNumberLabel->text(), EngineNumber(kLat, moved, 4));
        QCOMPARE(s.sheetFrame,
                 Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 30), .east = Dms(73, 45)}));
    }

    // Regression: a walk on the key map that found no index sheet ended without a word,
    // left Next on and wrote a frame of zeros for the steps after it.
    void stepZeroWithoutIndexSheet()
    {
        MainWindow &f = Form();
        const TutorialRun &s = f.State();
        RunTo(0);
        Edit(0, QStringLiteral("40")); // refused: the box shows 0
        QCOMPARE(m_beeps, 1);
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        QCOMPARE(s.currentStep, 0);
        QCOMPARE(LastMemoLine(f), TutorialSession::OutsideMapLine());
        QCOMPARE(ButtonStates(), QStringLiteral("nnyy"));
        QCOMPARE(s.frameHistory[1], std::nullopt);
        QCOMPARE(f.sheetNumberLabel->text(), QString());

        // Put right, Repeat walks to the sheet again.
        Edit(0, QString::number(kLat.degrees));
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        QCOMPARE(ButtonStates(), QStringLiteral("nyyy"));
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43"));
        QVERIFY(LastMemoLine(f) != TutorialSession::OutsideMapLine());
    }

    // Regression: Repeat at step 0 with the point moved into a cell between the grid's
    // lines where no index sheet lies (J42, which the Open Series does not publish)
    // marked that cell as a sheet and kept a number for it.
    void stepZeroInACellWithoutIndexSheet()
    {
        MainWindow &f = Form();
        const TutorialRun &s = f.State();
        RunTo(0);
        Edit(0, QStringLiteral("38"));
        Edit(3, QStringLiteral("68"));
        QCOMPARE(m_beeps, 0);
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        QCOMPARE(s.currentStep, 0);
        QCOMPARE(LastMemoLine(f), TutorialSession::OutsideMapLine());
        QCOMPARE(ButtonStates(), QStringLiteral("nnyy"));
        QCOMPARE(s.frameHistory[1], std::nullopt);
        QCOMPARE(f.sheetNumberLabel->text(), QString());
    }

    // Previous and Repeat draw only frames this run computed; a frame gone missing
    // leaves the step as it is.
    void previousAndRepeatNeedAWrittenFrame()
    {
        MainWindow &f = Form();
        const TutorialRun &s = f.State();
        RunTo(3);
        f.Session().ForgetFrames(2);
        const SheetFrame frame = s.sheetFrame;
        int strokes = 0;
        m_onStroke = [&strokes](const QRect &) { ++strokes; };
        QTest::mouseClick(f.PrevBtn, Qt::LeftButton);
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        m_onStroke = nullptr;
        QCOMPARE(strokes, 0);
        QCOMPARE(s.currentStep, 3);
        QCOMPARE(s.sheetFrame, frame);
    }

    // A new run starts with no frame of the last one.
    void clearForgetsTheFrames()
    {
        MainWindow &f = Form();
        RunTo(5);
        QTest::mouseClick(f.ClearBtn, Qt::LeftButton);
        for (const std::optional<SheetFrame> &entry : f.State().frameHistory)
            QCOMPARE(entry, std::nullopt);
        RunTo(0);
        QVERIFY(f.State().frameHistory[1].has_value());
        QCOMPARE(f.State().frameHistory[2], std::nullopt);
    }

    void numberBoxHasTheNextDiagramsShape_data()
    {
        // N Next, P Previous, C Clear, O the Old Series chosen; the last one is measured
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QSize>("box");
        QTest::newRow("step 1 of a first run") << "NN" << QSize(660, 440);
        QTest::newRow("step 2 of a first run") << "NNN" << QSize(440, 440);
        QTest::newRow("step 1 after Previous") << "NNNP" << QSize(660, 440);
        QTest::newRow("step 1 of a run after Clear") << "NNNCNN" << QSize(660, 440);
        // "45" is narrower than the cap: only the shape is known (an invalid size).
        QTest::newRow("old series, step 1: a square sheet") << "ONN" << QSize();
    }
    // Regression: the box took its width and shape from the diagram drawn before it, so
    // step 2 of a first run showed a box 660 wide and step 1 after Previous one 440 wide.
    void numberBoxHasTheNextDiagramsShape()
    {
        QFETCH(QString, clicks);
        QFETCH(QSize, box);
        MainWindow &f = Form();
        for (int i = 0; i + 1 < clicks.size(); ++i)
            if (clicks[i] == u'O')
                QVERIFY(f.SetSeries(Series::Old));
            else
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
        if (box.isValid()) {
            QCOMPARE(border.size(), box);
        } else {
            QVERIFY(border.width() > 100);
            QCOMPARE(border.height(), border.width());
        }
    }
};

QTEST_MAIN(TestCoherence)
#include "tst_coherence.moc"
