// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"
#include "app/findsheet.h"
#include "app/imageview.h"
#include "app/mainwindow.h"
#include "app/tutorial/steptexts.h"
#include "app/windowcontrols.h"
#include "diagram/sheetdiagram.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "keymap/keymapview.h"
#include "tests/support/angles.h"
#include "tests/support/series.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace plenmark;
using namespace testsupport;

namespace {

// The number the engine gives the point at the level of a step.
QString EngineNumber(Series series, int step, const DegMinSec &lat, const DegMinSec &lon)
{
    return QString::fromStdString(ComposeNumber(series, StepLevel(series, step), DmsToSeconds(lat), DmsToSeconds(lon)));
}

void Press(QWidget *w, const QKeySequence &key)
{
    const QKeyCombination c = key[0];
    QTest::keyClick(w, c.key(), c.keyboardModifiers());
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    QWidget description;
    int beeps = 0;
    int abouts = 0;
    int handoutAsks = 0;
    QStringList messages;

    MainWindow &Form() { return *form; }

    // Types text into entry box 0..5 as a user does: select what it holds, type over it.
    void TypeInto(int box, const QString &text)
    {
        DigitEdit *e = Form().edits[static_cast<std::size_t>(box)];
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
    }

    void TypePoint(const DegMinSec &lat, const DegMinSec &lon)
    {
        const int values[6] = {lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes, lon.seconds};
        for (int i = 0; i < 6; ++i)
            TypeInto(i, QString::number(values[i]));
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        beeps = abouts = handoutAsks = 0;
        messages.clear();
        description.hide();
        form = std::make_unique<MainWindow>();
        form->beep = [this] { ++beeps; };
        form->showMessage = [this](const QString &t) { messages << t; };
        form->showAboutBox = [this] { ++abouts; };
        form->askHandoutPath = [this](const QString &) {
            ++handoutAsks;
            return QString();
        };
        form->SetDescriptionWindow(&description);
        form->SetPlayHold(0);
        form->resize(1200, 780);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(form->View().Zoom(), 1.0);
        form->speedButtons->button(2)->click(); // Fast
    }

    void cleanup()
    {
        form.reset();
        description.hide();
    }

    void wholeRunByKeys_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<int>("enterKey");
        QTest::newRow("open, Return") << Series::Open << Dms(24, 25, 0) << Dms(73, 25, 0) << int(Qt::Key_Return);
        QTest::newRow("open, keypad Enter") << Series::Open << Dms(28, 37, 41) << Dms(77, 12, 5) << int(Qt::Key_Enter);
        QTest::newRow("old, Return") << Series::Old << Dms(19, 4, 30) << Dms(72, 52, 10) << int(Qt::Key_Return);
    }
    // Typed boxes, Enter to start, Alt+N to the last step, then Previous, Repeat and
    // Clear by their keys: each step shows the number the engine gives.
    void wholeRunByKeys()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(int, enterKey);
        MainWindow &f = Form();
        QVERIFY(f.SetSeries(series));
        TypePoint(lat, lon);
        QTest::keyClick(f.edits[5], Qt::Key(enterKey), enterKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(f.State().currentStep, 0);
        QCOMPARE(f.State().inputLat, lat);
        QCOMPARE(f.State().inputLong, lon);
        QCOMPARE(f.sheetNumberLabel->text(), EngineNumber(series, 0, lat, lon));

        const int last = StepCount(series) - 1;
        for (int s = 1; s <= last; ++s) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            QCOMPARE(f.State().currentStep, s);
            QCOMPARE(f.sheetNumberLabel->text(), EngineNumber(series, s, lat, lon));
        }
        QVERIFY(!f.NextBtn->isEnabled());
        QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier); // disabled: nothing
        QCOMPARE(f.State().currentStep, last);

        QTest::keyClick(&f, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(f.State().currentStep, last - 1);
        QCOMPARE(f.sheetNumberLabel->text(), EngineNumber(series, last - 1, lat, lon));
        QTest::keyClick(&f, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(f.State().currentStep, last - 1);
        QCOMPARE(f.sheetNumberLabel->text(), EngineNumber(series, last - 1, lat, lon));
        QTest::keyClick(&f, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(f.State().currentStep, -1);
        QCOMPARE(f.NextBtn->text(), QStringLiteral("START"));
        QVERIFY(!f.sheetNumberLabel->isVisible());
        QVERIFY(messages.isEmpty());
        QCOMPARE(beeps, 0);
    }

    void enterWithAValueOutOfRange_data()
    {
        QTest::addColumn<int>("stepsBefore");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("latitude minutes before START") << 0 << 1 << "75"
                                                       << "Invalid Input\nLatitude minutes must be 0 to 59.";
        QTest::newRow("longitude degrees before START") << 0 << 3 << "60"
                                                        << "Invalid Input\nLongitude degrees must be 66 to 101.";
        QTest::newRow("longitude minutes during a run") << 2 << 4 << "75"
                                                        << "Invalid Input\nLongitude minutes must be 0 to 59.";
    }
    // Regression: Enter in a box holding a value out of range beeped, set the box to 0
    // and ran on with the changed point. Now it says what the box takes, as START does,
    // the box keeps what was typed and has the keyboard, and nothing starts.
    void enterWithAValueOutOfRange()
    {
        QFETCH(int, stepsBefore);
        QFETCH(int, box);
        QFETCH(QString, typed);
        MainWindow &f = Form();
        TypePoint(Dms(24, 25, 0), Dms(73, 25, 0));
        for (int i = 0; i < stepsBefore; ++i)
            f.NextBtnClick();
        const QString number = f.sheetNumberLabel->text();
        DigitEdit *e = f.edits[static_cast<std::size_t>(box)];
        TypeInto(box, typed);
        QTest::keyClick(e, Qt::Key_Return);
        QTEST(messages.join(u'|'), "message");
        QCOMPARE(f.State().currentStep, stepsBefore - 1);
        QCOMPARE(e->text(), typed);
        QCOMPARE(QApplication::focusWidget(), e);
        QCOMPARE(e->selectedText(), typed);
        QCOMPARE(f.sheetNumberLabel->text(), number);
        QCOMPARE(beeps, 0);
        // Typed over with a value in range, Enter goes on from there.
        QTest::keyClicks(e, QString::number(BoxRanges(f.ChosenSeries())[std::size_t(box)].high));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(f.State().currentStep, stepsBefore);
    }

    // With Next disabled, Enter in a box changes nothing: no step, no beep, and the
    // box keeps what was typed.
    void enterDoesNothingWhileNextIsDisabled()
    {
        MainWindow &f = Form();
        for (int s = 0; s < StepCount(f.State().series); ++s)
            f.NextBtnClick();
        const int last = f.State().currentStep;
        QVERIFY(!f.NextBtn->isEnabled());
        const QString number = f.sheetNumberLabel->text();
        TypeInto(1, QStringLiteral("99"));
        QTest::keyClick(f.edits[1], Qt::Key_Return);
        QCOMPARE(f.State().currentStep, last);
        QCOMPARE(f.sheetNumberLabel->text(), number);
        QCOMPARE(f.edits[1]->text(), QStringLiteral("99"));
        QCOMPARE(beeps, 0);
        QVERIFY(messages.isEmpty());
    }

    void shortcutsPressTheirButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("clicks"); // 0 where the button rests before START
        QTest::newRow("Previous") << "PrevBtn" << QKeySequence(Qt::ALT | Qt::Key_P) << 0;
        QTest::newRow("START by S") << "NextBtn" << QKeySequence(Qt::ALT | Qt::Key_S) << 1;
        QTest::newRow("START by N") << "NextBtn" << QKeySequence(Qt::ALT | Qt::Key_N) << 1;
        QTest::newRow("Repeat") << "RepBtn" << QKeySequence(Qt::ALT | Qt::Key_R) << 0;
        QTest::newRow("Clear") << "ClearBtn" << QKeySequence(Qt::ALT | Qt::Key_C) << 1;
        QTest::newRow("Description") << "DescBtn" << QKeySequence(Qt::Key_F1) << 1;
        QTest::newRow("About") << "aboutBtn" << QKeySequence(Qt::ALT | Qt::Key_A) << 1;
        QTest::newRow("Play") << "PlayBtn" << QKeySequence(Qt::ALT | Qt::Key_L) << 1;
        QTest::newRow("Save handout") << "HandoutBtn" << QKeySequence(Qt::CTRL | Qt::Key_S) << 1;
        QTest::newRow("Exit") << "exitBtn" << QKeySequence(Qt::ALT | Qt::Key_X) << 1;
    }
    // Each key presses its button, from an entry box, whose tooltip names the key; the
    // caption stays as the program compares it.
    void shortcutsPressTheirButtons()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, key);
        QFETCH(int, clicks);
        MainWindow &f = Form();
        auto *b = f.findChild<QPushButton *>(button);
        QVERIFY(b);
        QVERIFY2(b->toolTip().contains(key.toString(QKeySequence::NativeText)), qPrintable(b->toolTip()));
        QVERIFY(!b->text().contains(u'&'));
        QSignalSpy spy(b, &QAbstractButton::clicked);
        f.edits[0]->setFocus(Qt::TabFocusReason);
        Press(f.edits[0], key);
        QCOMPARE(spy.count(), clicks);
        // The click went through the button's handler.
        if (button == QLatin1String("NextBtn"))
            QCOMPARE(f.State().currentStep, 0);
        else if (button == QLatin1String("DescBtn"))
            QVERIFY(description.isVisible());
        else if (button == QLatin1String("aboutBtn"))
            QCOMPARE(abouts, 2); // the first at the first show
        else if (button == QLatin1String("HandoutBtn"))
            QCOMPARE(handoutAsks, 1);
        else if (button == QLatin1String("exitBtn"))
            QVERIFY(!f.isVisible());
        else if (button == QLatin1String("PlayBtn"))
            QTRY_COMPARE(f.State().currentStep, LastStep(f.State().series));
    }

    // Tab goes on from the entry boxes to every button of the tool bar and the panel,
    // which then shows a focus frame; a click on one leaves the focus in its box.
    void tabReachesTheButtons()
    {
        MainWindow &f = Form();
        const std::vector<QPushButton *> buttons{f.PrevBtn, f.NextBtn,  f.RepBtn,  f.ClearBtn,  f.DescBtn,
                                                 f.exitBtn, f.aboutBtn, f.PlayBtn, f.HandoutBtn};
        f.PrevBtn->setEnabled(true); // disabled buttons are passed over
        f.RepBtn->setEnabled(true);
        std::vector<QWidget *> reached;
        f.edits[0]->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 100 && reached.size() < buttons.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            if (std::find(buttons.begin(), buttons.end(), w) != buttons.end()
                && std::find(reached.begin(), reached.end(), w) == reached.end())
                reached.push_back(w);
        }
        QCOMPARE(reached.size(), buttons.size());

        QPushButton *b = f.ClearBtn;
        b->clearFocus();
        const QImage plain = b->grab().toImage();
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(b->hasFocus());
        QVERIFY(b->grab().toImage() != plain);

        f.edits[2]->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 0);
        QVERIFY(f.edits[2]->hasFocus());
    }

    void focusedButtonPressesByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void focusedButtonPressesByKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MainWindow &f = Form();
        f.NextBtn->setFocus(Qt::TabFocusReason);
        // The focus stays on Next through each step, so the same key goes on.
        for (int s = 0; s < 2; ++s) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(f.State().currentStep, s);
            QCOMPARE(QApplication::focusWidget(), f.NextBtn);
        }
        // Previous and Repeat keep it while they can be pressed again, so a second key
        // goes back again or repeats again, not what the next button does.
        f.NextBtnClick();
        f.NextBtnClick();
        QCOMPARE(f.State().currentStep, 3);
        for (QPushButton *b : {f.RepBtn, f.RepBtn, f.PrevBtn, f.PrevBtn}) {
            const int before = f.State().currentStep;
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(f.State().currentStep, b == f.PrevBtn ? before - 1 : before);
            QCOMPARE(QApplication::focusWidget(), b);
        }
        // Previous rests at step 0, so the focus goes on to Next.
        f.PrevBtn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.State().currentStep, 0);
        QCOMPARE(QApplication::focusWidget(), f.NextBtn);
        // Clear keeps it too, through the key map's zoom-in.
        f.ClearBtn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.State().currentStep, -1);
        QCOMPARE(QApplication::focusWidget(), f.ClearBtn);
    }
    void tabWalksInReadingOrder_data()
    {
        QTest::addColumn<bool>("practice");
        QTest::newRow("learning") << false;
        QTest::newRow("practising") << true;
    }
    // Tab walks the window in the order it is read: the latitude's boxes, then the
    // longitude's, the rest of the panel from the top (High contrast on the title row of
    // the step list or of Practice), then the tool bar; Shift+Tab walks
    // it back. A choice is one stop, at its checked button. Every stop shows that it has
    // the focus, and nothing else is a stop.
    // Regression: Tab went down the columns (latitude degrees, then longitude degrees),
    // stopped at the unchecked "Slow", and twice at places that showed no focus: the
    // instructions box and the panel's scroll area after "About".
    void tabWalksInReadingOrder()
    {
        QFETCH(bool, practice);
        MainWindow &f = Form();
        f.seriesButtons->button(1)->click(); // the second of its group
        std::vector<QWidget *> stops(f.edits.begin(), f.edits.end());
        stops.push_back(f.PlaceEdit);
        if (!practice)
            stops.push_back(f.FindEdit);
        // On the title row of the step list or Practice, before what they hold.
        stops.push_back(f.HighContrastBox);
        if (practice) {
            QVERIFY(f.SetPracticeMode(true));
            f.NewPointBtn->click();
            stops.insert(stops.end(), {f.difficultyButtons->checkedButton(), f.NewPointBtn, f.UsePointBtn, f.SummaryBtn,
                                       f.AnswerEdit, f.CheckBtn, f.ShowAnswerBtn});
        }
        stops.insert(stops.end(), {f.speedButtons->button(2), f.seriesButtons->button(1),
                                   f.modeButtons->checkedButton(), f.languageButtons->checkedButton()});
        if (!practice)
            stops.insert(stops.end(), {f.PlayBtn, f.HandoutBtn});
        stops.push_back(f.instructionsBox);
        stops.push_back(f.drawingArea);
        if (!practice)
            stops.insert(stops.end(), {f.NextBtn, f.ClearBtn});
        stops.insert(stops.end(), {f.DescBtn, f.exitBtn, f.aboutBtn});

        const auto walk = [&f](Qt::Key key, std::size_t count) {
            std::vector<QWidget *> walked;
            f.edits[0]->setFocus(Qt::TabFocusReason);
            for (std::size_t i = 0; i < count; ++i) {
                walked.push_back(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), key);
            }
            return walked;
        };
        const auto names = [](const std::vector<QWidget *> &widgets) {
            QStringList list;
            for (const QWidget *w : widgets) {
                const auto *b = qobject_cast<const QAbstractButton *>(w);
                list << (b ? b->text() : w ? w->objectName() + QLatin1String(w->metaObject()->className()) : "none");
            }
            return list.join(QStringLiteral(", "));
        };
        std::vector<QWidget *> around = stops;
        around.push_back(stops.front());
        QCOMPARE(names(walk(Qt::Key_Tab, around.size())), names(around));
        std::reverse(around.begin(), around.end());
        QCOMPARE(names(walk(Qt::Key_Backtab, around.size())), names(around));

        for (QWidget *w : stops) {
            w->setFocus(Qt::TabFocusReason);
            const QImage focused = w->grab().toImage();
            w->clearFocus();
            QVERIFY2(w->grab().toImage() != focused, qPrintable(names({w}) + " shows no focus"));
        }
    }

    // The arrows move a choice and the focus with it; Tab then comes back to the new choice.
    void arrowsMoveAChoice()
    {
        MainWindow &f = Form();
        f.speedButtons->button(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.speedButtons->button(2), Qt::Key_Up);
        QCOMPARE(f.speedButtons->checkedId(), 1);
        QCOMPARE(QApplication::focusWidget(), f.speedButtons->button(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.seriesButtons->button(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.speedButtons->button(1));
    }

    void altLetterIndex_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("index");
        QTest::newRow("first letter") << "Previous"
                                      << "P" << 0;
        QTest::newRow("inside the word") << "Exit"
                                         << "X" << 1;
        QTest::newRow("the key whose letter starts the caption") << "START"
                                                                 << "SN" << 0;
        QTest::newRow("the second key") << "Next: 1:50K"
                                        << "SN" << 0;
        QTest::newRow("a word's start before an earlier letter") << "Save handout"
                                                                 << "H" << 5;
        QTest::newRow("not in the caption") << QStringLiteral("पिछला") << "P" << -1;
    }
    void altLetterIndex()
    {
        QFETCH(QString, caption);
        QFETCH(QString, letters);
        QFETCH(int, index);
        QList<QChar> keys(letters.begin(), letters.end());
        QCOMPARE(AltLetterIndex(caption, keys), index);
    }

    void altShowsTheLetters_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter in the caption") << "Previous";
        QTest::newRow("letter not in the caption") << QStringLiteral("पिछला");
    }
    // While Alt is held a button shows the letter of its Alt key, underlined in the caption
    // or written in its corner, and the caption's text stays as it is.
    void altShowsTheLetters()
    {
        QFETCH(QString, caption);
        QWidget window;
        auto *button = new BarButton(caption, &window);
        button->setGeometry(0, 0, 150, 40);
        AddShortcuts(&window, button, QStringLiteral("Previous step"), {QKeySequence(Qt::ALT | Qt::Key_P)});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage plain = button->grab().toImage();
        QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(BarButton::AltHeld());
        QVERIFY(button->grab().toImage() != plain);
        QCOMPARE(button->text(), caption);
        QTest::keyRelease(&window, Qt::Key_Alt);
        QVERIFY(!BarButton::AltHeld());
        QCOMPARE(button->grab().toImage(), plain);
        // Every tool-bar key with Alt shows on its button.
        MainWindow &f = Form();
        QTest::keyPress(&f, Qt::Key_Alt, Qt::AltModifier);
        for (QPushButton *b : {f.PrevBtn, f.NextBtn, f.RepBtn, f.ClearBtn, f.exitBtn, f.aboutBtn, f.PlayBtn})
            QVERIFY2(AltLetterIndex(b->text(), {b->toolTip().at(b->toolTip().indexOf(QLatin1String("Alt+")) + 4)}) >= 0,
                     qPrintable(b->toolTip()));
        QTest::keyRelease(&f, Qt::Key_Alt);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
