// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"
#include "app/findsheet.h"
#include "app/mainwindow.h"
#include "app/tutorial/steptexts.h"
#include "diagram/sheetdiagram.h"
#include "engine/conversions.h"
#include "engine/sheetdecode.h"
#include "i18n/message.h"
#include "keymap/keymapview.h"
#include "tests/support/angles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace plenmark;
using namespace testsupport;

Q_DECLARE_METATYPE(plenmark::Series)

namespace {

QString LastMemoLine(const MainWindow &f)
{
    return WithoutJoiners(f.instructionsBox->toPlainText()).split(u'\n').last();
}

// The six entry boxes as "24 25 0 73 25 0".
QString Boxes(const MainWindow &f)
{
    QStringList texts;
    for (const DigitEdit *e : f.edits)
        texts << e->text();
    return texts.join(u' ');
}

} // namespace

class TestAutoRun : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> m_form;
    QStringList m_messages;

    MainWindow &Form() { return *m_form; }

    void SetSpeed(int item) { Form().speedButtons->button(item)->click(); }

    void TypeSheet(const QString &text)
    {
        MainWindow &f = Form();
        f.FindEdit->setFocus();
        f.FindEdit->selectAll();
        QTest::keyClicks(f.FindEdit, text);
        QTest::keyClick(f.FindEdit, Qt::Key_Return);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        m_messages.clear();
        m_form = std::make_unique<MainWindow>();
        m_form->beep = [] {};
        m_form->showMessage = [this](const QString &t) { m_messages << t; };
        m_form->showAboutBox = [] {};
        m_form->resize(1200, 780);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QTRY_COMPARE(m_form->View().Zoom(), 1.0);
    }

    void cleanup() { m_form.reset(); }

    void stepOfLevel_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("step");
        QTest::newRow("open 1:1,000,000") << Series::Open << 1 << 0;
        QTest::newRow("open 1:25,000") << Series::Open << 4 << 3;
        QTest::newRow("open 1:2,000") << Series::Open << 6 << 5;
        QTest::newRow("open past the table") << Series::Open << 7 << -1;
        QTest::newRow("old 1:1,000,000") << Series::Old << 1 << 0;
        QTest::newRow("old 1:250,000") << Series::Old << 2 << 1;
        QTest::newRow("old 1:100,000 with the 1:250,000") << Series::Old << 3 << 1;
        QTest::newRow("old 1:50,000") << Series::Old << 4 << 2;
        QTest::newRow("old 1:25,000") << Series::Old << 5 << 3;
        QTest::newRow("old past the table") << Series::Old << 6 << -1;
        QTest::newRow("old level 0") << Series::Old << 0 << -1;
    }
    void stepOfLevel()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        QFETCH(int, step);
        QCOMPARE(StepOfLevel(series, level), step);
    }

    void pointToShow_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("found");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        QTest::newRow("centre") << "G43T07" << true << Dms(24, 22, 30) << Dms(73, 22, 30);
        QTest::newRow("centre of 36 s") << "G43T07I09" << true << Dms(24, 24, 54) << Dms(73, 24, 54);
        QTest::newRow("old centre") << "53J/3" << true << Dms(30, 22, 30) << Dms(78, 7, 30);
        QTest::newRow("far north") << "J43" << true << Dms(38) << Dms(75);
        // Find G47 put a corner clamped to 97°59′59″ E in the boxes instead of its centre.
        QTest::newRow("far east") << "G47" << true << Dms(26) << Dms(99);
        QTest::newRow("far west") << "G42S" << true << Dms(24, 30) << Dms(66, 30);
        QTest::newRow("old beyond India, north-west") << "38" << true << Dms(34) << Dms(70);
        QTest::newRow("old beyond India, south-east") << "97" << true << Dms(6) << Dms(98);
    }
    void pointToShow()
    {
        QFETCH(QString, number);
        QFETCH(bool, found);
        const DecodeResult decoded = DecodeSheetNumber(number.toStdString());
        QVERIFY2(decoded.sheet, decoded.error.c_str());
        const std::optional<BoxPoint> point = PointToShow(*decoded.sheet);
        QCOMPARE(point.has_value(), found);
        if (found) {
            QTEST(point->latitude, "latitude");
            QTEST(point->longitude, "longitude");
        }
    }

    // Every published 1:1,000,000 and 1:250,000 sheet of both series gets its centre,
    // and the number of the centre at the sheet's level is that sheet.
    void everyLargeSheetGetsItsCentre()
    {
        int shown = 0;
        for (Series series : {Series::Open, Series::Old}) {
            for (int level = 1; level <= 2; ++level) {
                for (std::int32_t lat = 0; lat < 44 * 3600; lat += 3600) {
                    for (std::int32_t lon = 56 * 3600; lon < 104 * 3600; lon += 3600) {
                        const std::optional<Sheet> sheet = SheetAt(series, level, lat, lon);
                        if (!sheet || sheet->bounds.southSec != lat || sheet->bounds.westSec != lon
                            || !DecodeSheetNumber(sheet->number).sheet)
                            continue;
                        const std::optional<BoxPoint> point = PointToShow(*sheet);
                        const QByteArray name = QByteArray::fromStdString(sheet->number);
                        QVERIFY2(point.has_value(), name.constData());
                        ++shown;
                        const SheetBounds &b = sheet->bounds;
                        QCOMPARE(DmsToSeconds(point->latitude), (b.southSec + b.northSec) / 2);
                        QCOMPARE(DmsToSeconds(point->longitude), (b.westSec + b.eastSec) / 2);
                        QCOMPARE(
                            ComposeNumber(series, level, DmsToSeconds(point->latitude), DmsToSeconds(point->longitude)),
                            sheet->number);
                    }
                }
            }
        }
        // 32 + 393 Open sheets and 61 + 61 * 16 old ones.
        QCOMPARE(shown, 32 + 393 + 61 + 61 * 16);
    }

    void findASheet_data()
    {
        QTest::addColumn<int>("stepsBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("bounds");
        QTest::newRow("1:1,000,000") << 0 << "G43" << Series::Open << 0 << "G43"
                                     << "26 0 0 75 0 0"
                                     << "G43 covers 24° to 28° N and 72° to 78° E.";
        QTest::newRow("1:50,000 as people write it") << 0 << " g 43 t 7 " << Series::Open << 2 << "G43T07"
                                                     << "24 22 30 73 22 30"
                                                     << "G43T07 covers 24°15′ to 24°30′ N and 73°15′ to 73°30′ E.";
        QTest::newRow("1:25,000 in the middle of a run")
            << 3 << "G43T07NE" << Series::Open << 3 << "G43T07/NE"
            << "24 26 15 73 26 15"
            << "G43T07/NE covers 24°22′30″ to 24°30′ N and 73°22′30″ to 73°30′ E.";
        QTest::newRow("1:2,000 elsewhere") << 1 << "F44B13K07" << Series::Open << 5 << "F44B13K07"
                                           << "23 53 6 79 45 54"
                                           << "F44B13K07 covers 23°52′48″ to 23°53′24″ N and 79°45′36″ to 79°46′12″ E.";
        QTest::newRow("1:1,000,000 far north") << 0 << "J43" << Series::Open << 0 << "J43"
                                               << "38 0 0 75 0 0"
                                               << "J43 covers 36° to 40° N and 72° to 78° E.";
        QTest::newRow("1:1,000,000 far east") << 0 << "G47" << Series::Open << 0 << "G47"
                                              << "26 0 0 99 0 0"
                                              << "G47 covers 24° to 28° N and 96° to 102° E.";
        QTest::newRow("old 1:1,000,000 beyond India, north-west") << 0 << "38" << Series::Old << 0 << "38"
                                                                  << "34 0 0 70 0 0"
                                                                  << "38 covers 32° to 36° N and 68° to 72° E.";
        QTest::newRow("old 1:1,000,000 beyond India, south-east") << 0 << "97" << Series::Old << 0 << "97"
                                                                  << "6 0 0 98 0 0"
                                                                  << "97 covers 4° to 8° N and 96° to 100° E.";
        QTest::newRow("old 1:50,000 in Nepal") << 0 << "72E/6" << Series::Old << 2 << "72E/6"
                                               << "27 37 30 85 22 30"
                                               << "72E/6 covers 27°30′ to 27°45′ N and 85°15′ to 85°30′ E.";
        QTest::newRow("old 1:1,000,000") << 0 << "45" << Series::Old << 0 << "45"
                                         << "26 0 0 74 0 0"
                                         << "45 covers 24° to 28° N and 72° to 76° E.";
        QTest::newRow("old 1:50,000 in the middle of an Open run")
            << 2 << "53 j 3" << Series::Old << 2 << "53J/3"
            << "30 22 30 78 7 30"
            << "53J/3 covers 30°15′ to 30°30′ N and 78° to 78°15′ E.";
        // The 1:100,000 quarter has no step: the 1:250,000 step names it.
        QTest::newRow("old 1:100,000") << 0 << "45H/SW" << Series::Old << 1 << "45H"
                                       << "24 15 0 73 15 0"
                                       << "45H/SW covers 24° to 24°30′ N and 73° to 73°30′ E.";
        QTest::newRow("old 1:25,000") << 0 << "45H7NE" << Series::Old << 3 << "45H/7/NE"
                                      << "24 26 15 73 26 15"
                                      << "45H/7/NE covers 24°22′30″ to 24°30′ N and 73°22′30″ to 73°30′ E.";
    }
    // A number copied from a message carries the word joiner that kept it on one line
    // there; it is found as typed.
    void findASheetCopiedWithItsJoiner()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        f.FindEdit->setText(QStringLiteral(u"72E/\u20606"));
        f.FindEdit->setFocus();
        QTest::keyClick(f.FindEdit, Qt::Key_Return);
        QTRY_VERIFY(!f.IsAutoRunning());
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("72E/6"));
        QCOMPARE(f.State().series, Series::Old);
    }

    // A good number ends at the step of its scale in its series, with its centre in the
    // boxes, its number shown and its bounds last in the instructions; Fast, with no Qt
    // warning.
    void findASheet()
    {
        QFETCH(int, stepsBefore);
        QFETCH(QString, typed);
        QFETCH(Series, series);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        MainWindow &f = Form();
        SetSpeed(2);
        f.edits[0]->setText(QStringLiteral("30"));
        for (int i = 0; i < stepsBefore; ++i)
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, stepsBefore - 1);

        TypeSheet(typed);
        QTRY_VERIFY(!f.IsAutoRunning());
        QTEST(f.State().currentStep, "step");
        QTEST(f.sheetNumberLabel->text(), "number");
        QTEST(Boxes(f), "boxes");
        // The bounds, then the largest places on the sheet when it has any.
        QStringList lines = WithoutJoiners(f.instructionsBox->toPlainText()).split(u'\n');
        const DecodeResult decoded = DecodeSheetNumber(typed.toStdString());
        QVERIFY(decoded.sheet);
        const QString places = PlacesOnSheetLine(*decoded.sheet);
        if (!places.isEmpty()) {
            QVERIFY2(places.startsWith(QString::fromStdString(decoded.sheet->number) + " covers "), qPrintable(places));
            QCOMPARE(lines.takeLast(), places);
        }
        QTEST(lines.last(), "bounds");
        QCOMPARE(f.State().series, series);
        QCOMPARE(f.seriesButtons->checkedId(), series == Series::Old ? 1 : 0);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(f.NextBtn->isEnabled() || f.State().currentStep == LastStep(series));
        // Find's own series and point leave its number in the box.
        QCOMPARE(f.FindEdit->text(), typed);
    }

    // The number found stays in Find a sheet only while it answers for the point and the
    // series chosen: it once stayed after a new point or series, naming a sheet that no
    // longer held the point.
    void findTextFollowsThePoint()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        TypeSheet(QStringLiteral("53J/3"));
        QTRY_VERIFY(!f.IsAutoRunning());
        QCOMPARE(f.FindEdit->text(), QStringLiteral("53J/3"));
        // Another point on the sheet keeps it (53J/3 runs from 30°15′ to 30°30′ N).
        f.edits[1]->setText(QStringLiteral("20"));
        QCOMPARE(f.FindEdit->text(), QStringLiteral("53J/3"));
        // A point off the sheet empties it.
        f.edits[0]->setText(QStringLiteral("24"));
        QCOMPARE(f.FindEdit->text(), QString());

        TypeSheet(QStringLiteral("53J/3"));
        QTRY_VERIFY(!f.IsAutoRunning());
        QCOMPARE(f.FindEdit->text(), QStringLiteral("53J/3"));
        // The other series, chosen during the run, waits for Clear; it empties the box.
        f.seriesButtons->button(0)->click();
        QCOMPARE(f.FindEdit->text(), QString());
    }

    void badNumberChangesNothing_data()
    {
        QTest::addColumn<int>("stepsBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("bad block before START") << 0 << "G43Z"
                                                << "G43Z: a 1:250,000 block is a letter from A to X";
        QTest::newRow("no such old sheet during a run") << 2 << "98A"
                                                        << "98A: the old series has no 1:1,000,000 sheet 98";
        QTest::newRow("Open index sheet not published") << 1 << "J41"
                                                        << "J41: no Open Series 1:1,000,000 sheet J41 lies over India";
        // Regression: Enter in an empty box did nothing at all.
        QTest::newRow("empty before START")
            << 0 << ""
            << "Type a sheet number into \"Find a sheet\", such as G43T07 or 53J/3, and press Enter.";
        QTest::newRow("blanks during a run")
            << 2 << "   "
            << "Type a sheet number into \"Find a sheet\", such as G43T07 or 53J/3, and press Enter.";
    }
    // A number that cannot be followed only says why: boxes, series, step and number stay.
    void badNumberChangesNothing()
    {
        QFETCH(int, stepsBefore);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        MainWindow &f = Form();
        SetSpeed(2);
        for (int i = 0; i < stepsBefore; ++i)
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        const QString memo = WithoutJoiners(f.instructionsBox->toPlainText());
        const QString number = f.sheetNumberLabel->text();
        const SheetFrame frame = f.State().sheetFrame;

        TypeSheet(typed);
        QVERIFY(!f.IsAutoRunning());
        QCOMPARE(WithoutJoiners(f.instructionsBox->toPlainText()), memo + u'\n' + line);
        QCOMPARE(f.State().currentStep, stepsBefore - 1);
        QCOMPARE(Boxes(f), QStringLiteral("24 25 0 73 25 0"));
        QCOMPARE(f.State().series, Series::Open);
        QCOMPARE(f.seriesButtons->checkedId(), 0);
        QCOMPARE(f.sheetNumberLabel->text(), number);
        QCOMPARE(f.State().sheetFrame, frame);
    }

    // Regression: Enter in the sheet-number box while a step animated was dropped
    // without a word. It is looked up when the step ends, and the instructions say so.
    void findWaitsForTheStepToEnd()
    {
        MainWindow &f = Form();
        f.FindEdit->setText(QStringLiteral("G43T07"));
        int tries = 0;
        QTimer poke;
        poke.setInterval(30);
        connect(&poke, &QTimer::timeout, &f, [&] {
            if (!f.IsStepRunning() || f.IsAutoRunning())
                return;
            ++tries;
            f.FindEditEnter();
            // A step of its own began meanwhile, with the point it was given.
            QCOMPARE(f.State().currentStep, 0);
            QCOMPARE(Boxes(f), QStringLiteral("24 25 0 73 25 0"));
            SetSpeed(2);
        });
        poke.start();
        QTest::mouseClick(f.NextBtn, Qt::LeftButton); // START at Normal
        poke.stop();
        QVERIFY(tries > 0);
        QCOMPARE(f.State().currentStep, 0);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43"));
        QVERIFY(WithoutJoiners(f.instructionsBox->toPlainText())
                    .contains(QStringLiteral("The sheet is found when this drawing ends.")));
        // Then the sheet is found, once.
        QTRY_COMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43T07"));
        QTRY_VERIFY(!f.IsAutoRunning());
        QCOMPARE(f.State().currentStep, 2);
        QCOMPARE(Boxes(f), QStringLiteral("24 22 30 73 22 30"));
        QCOMPARE(LastMemoLine(f), QStringLiteral("G43T07 covers 24°15′ to 24°30′ N and 73°15′ to 73°30′ E."));
        QVERIFY(m_messages.isEmpty());
    }

    // Regression: the series radio chosen during an Open run, then Find a sheet, put
    // the old series in force while step 4 of the Open run was still current, and
    // events during Clear's zoom-in saw a step the old series does not have.
    void seriesChosenDuringAStepThenFind()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 3);

        // Whenever the window handles events, the step in force belongs to the series
        // in force.
        QStringList wrong;
        bool chosen = false;
        bool finding = false;
        int findLooks = 0;
        QTimer poke;
        poke.setInterval(1);
        connect(&poke, &QTimer::timeout, &f, [&] {
            const TutorialRun &s = f.State();
            if (s.currentStep < -1 || s.currentStep >= StepCount(s.series))
                wrong << QStringLiteral("step %1 of %2 steps").arg(s.currentStep).arg(StepCount(s.series));
            if (f.IsStepRunning() && !chosen) {
                chosen = true;
                QTest::mouseClick(f.seriesButtons->button(1), Qt::LeftButton);
                f.speedButtons->button(2)->click(); // the rest of the step at once
            }
            // A few looks into Clear's zoom-in at Normal, then the run at Fast.
            if (finding && f.IsAnimating() && ++findLooks == 5)
                f.speedButtons->button(2)->click();
        });
        poke.start();
        SetSpeed(1);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton); // step 4 at Normal
        QVERIFY(chosen);
        QCOMPARE(f.State().currentStep, 4);
        QCOMPARE(f.ChosenSeries(), Series::Old);

        SetSpeed(1);
        finding = true;
        TypeSheet(QStringLiteral("G43T07NE"));
        QTRY_VERIFY(!f.IsAutoRunning());
        poke.stop();
        QVERIFY(findLooks >= 5);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        QCOMPARE(f.State().series, Series::Open);
        QCOMPARE(f.seriesButtons->checkedId(), 0);
        QCOMPARE(f.State().currentStep, 3);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43T07/NE"));
    }

    void playRunsToTheLastStep_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<QString>("number");
        QTest::newRow("Open Series") << Series::Open << 5 << "G43T07I09";
        QTest::newRow("old series") << Series::Old << 3 << "45H/7/NE";
    }
    // Play with no hold runs every step of the series and says so once.
    void playRunsToTheLastStep()
    {
        QFETCH(Series, series);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        MainWindow &f = Form();
        SetSpeed(2);
        f.seriesButtons->button(series == Series::Old ? 1 : 0)->click();
        QCOMPARE(f.State().series, series);
        f.SetPlayHold(0);
        QSignalSpy finished(&f, &MainWindow::playFinished);
        QTest::mouseClick(f.PlayBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 0); // START runs at once
        QVERIFY(f.IsPlaying());
        QCOMPARE(f.PlayBtn->text(), QStringLiteral("Stop"));
        QTRY_VERIFY(!f.IsPlaying());
        QTEST(f.State().currentStep, "lastStep");
        QTEST(f.sheetNumberLabel->text(), "number");
        QCOMPARE(f.PlayBtn->text(), QStringLiteral("Play"));
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_messages.isEmpty());
    }

    void unpublishedBlockEndsTheRun_data()
    {
        QTest::addColumn<QString>("boxes"); // empty: Find `typed` instead of Play
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("line");
        const QString noQuarterMillion = QStringLiteral(
            "The Survey of India publishes no 1:250,000 sheet for this block: it lies in the open sea or beyond India. "
            "The steps end here; press Clear to start again.");
        // The run went on past an unpublished block and showed "#" as its number.
        QTest::newRow("Kathmandu, no 1:250,000 sheet") << "27 42 0 85 19 0"
                                                       << "" << 1 << "G45" << noQuarterMillion;
        QTest::newRow("off Lakshadweep, no 1:50,000 sheet")
            << "11 50 0 73 5 0"
            << "" << 2 << "C43B"
            << "The Survey of India publishes no 1:50,000 sheet for this block: it lies in the open sea or beyond "
               "India. The steps end here; press Clear to start again.";
        QTest::newRow("Find a grid cell that is not published") << ""
                                                                << "G45B06" << 1 << "G45" << noQuarterMillion;
    }
    // A block where no sheet is published is found and drawn, the step says so, and
    // the way on ends there, as outside the index; no "#" is shown as a number.
    void unpublishedBlockEndsTheRun()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, typed);
        QFETCH(int, step);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        MainWindow &f = Form();
        SetSpeed(2);
        f.SetPlayHold(0);
        if (boxes.isEmpty()) {
            TypeSheet(typed);
        } else {
            const QStringList values = boxes.split(u' ');
            for (int i = 0; i < 6; ++i)
                f.edits[static_cast<std::size_t>(i)]->setText(values[i]);
            QTest::mouseClick(f.PlayBtn, Qt::LeftButton);
        }
        QTRY_VERIFY(!f.IsAutoRunning());
        QCOMPARE(f.State().currentStep, step);
        QTEST(f.sheetNumberLabel->text(), "number");
        QTEST(LastMemoLine(f), "line");
        QVERIFY(!WithoutJoiners(f.instructionsBox->toPlainText()).contains(u'#'));
        QVERIFY(!f.NextBtn->isEnabled());
        QVERIFY(f.PrevBtn->isEnabled());
        QVERIFY(m_messages.isEmpty());
        // Repeat draws the step again and ends it the same way.
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, step);
        QTEST(LastMemoLine(f), "line");
        QVERIFY(!f.NextBtn->isEnabled());
    }

    // Play first checks the point as START does.
    void playRefusesABadPoint()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        f.edits[3]->setText(QStringLiteral("102"));
        QTest::mouseClick(f.PlayBtn, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Invalid Input\nLongitude degrees must be 66 to 101.")});
        QVERIFY(!f.IsPlaying());
        QCOMPARE(f.State().currentStep, -1);
        QCOMPARE(f.PlayBtn->text(), QStringLiteral("Play"));
    }

    void stepButtonTakesControlBack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("step");
        QTest::newRow("Previous") << "PrevBtn" << 1;
        QTest::newRow("Next") << "NextBtn" << 3;
        QTest::newRow("Repeat") << "RepBtn" << 2;
        QTest::newRow("Clear") << "ClearBtn" << -1;
        QTest::newRow("Play, reading Stop") << "PlayBtn" << 2;
    }
    // Pressed in the middle of a run, Play goes on from the step shown; a step button
    // pressed while it holds a step stops it and does its usual work.
    void stepButtonTakesControlBack()
    {
        QFETCH(QString, button);
        MainWindow &f = Form();
        SetSpeed(2);
        f.SetPlayHold(3600 * 1000);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QTest::mouseClick(f.PlayBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 2);
        QVERIFY(f.IsPlaying());

        QTest::mouseClick(f.findChild<QPushButton *>(button), Qt::LeftButton);
        QVERIFY(!f.IsPlaying());
        QCOMPARE(f.PlayBtn->text(), QStringLiteral("Play"));
        QTEST(f.State().currentStep, "step");
    }

    // A press on a step button that rests during a step stops Play when that step ends.
    void pressDuringAStepStopsPlay()
    {
        MainWindow &f = Form();
        f.SetPlayHold(0);
        int presses = 0;
        QTimer poke;
        poke.setInterval(30);
        connect(&poke, &QTimer::timeout, &f, [&] {
            if (!f.IsStepRunning() || presses > 0)
                return;
            ++presses;
            QVERIFY(!f.NextBtn->isEnabled());
            QTest::mouseClick(f.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              f.NextBtn->mapTo(&f, f.NextBtn->rect().center()));
        });
        poke.start();
        QTest::mouseClick(f.PlayBtn, Qt::LeftButton); // START at Normal
        poke.stop();
        QCOMPARE(presses, 1);
        QVERIFY(!f.IsPlaying());
        QCOMPARE(f.State().currentStep, 0);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43"));
    }
};

QTEST_MAIN(TestAutoRun)
#include "tst_autorun.moc"
