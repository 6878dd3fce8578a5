// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, caught where Qt hands it to the platform's bridge: the
// notifications the window shows to assistive technology, with their names, in order.
#include "app/announcer.h"
#include "app/entry.h"
#include "app/mainwindow.h"
#include "app/tutorial/announcements.h"
#include "app/tutorial/session.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "engine/tutorialsteps.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "keymap/keymapview.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/series.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

using namespace plenmark;
using namespace testsupport;

Q_DECLARE_METATYPE(plenmark::Language)

namespace {

// Every notification shown to assistive technology since the list was last emptied, by
// its name; every ObjectShow of anything else that is not on screen; and the order of
// notifications ("said") and focus changes ("focus").
QStringList g_said;
QStringList g_hiddenShown;
QStringList g_order;

void CatchAnnouncements(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        g_order << QStringLiteral("focus");
    if (event->type() != QAccessible::ObjectShow)
        return;
    QAccessibleInterface *shown = event->accessibleInterface();
    if (!shown)
        return;
    if (shown->role() == QAccessible::Notification) {
        g_said << shown->text(QAccessible::Name);
        g_order << QStringLiteral("said");
    } else if (auto *w = qobject_cast<QWidget *>(event->object()); w && !w->isVisible())
        g_hiddenShown << QString::fromLatin1(w->metaObject()->className());
}

bool HasDevanagari(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() <= 0x097F; });
}

} // namespace

class TestAnnouncements : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    QStringList messages;

    MainWindow &Form() { return *form; }

    // A new window in the language installed now, at Fast, its key map drawn.
    void MakeForm()
    {
        messages.clear();
        form = std::make_unique<MainWindow>();
        form->beep = [] {};
        form->showMessage = [this](const QString &t) { messages << t; };
        form->showAboutBox = [] {};
        form->SetPlayHold(0);
        form->resize(1200, 780);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(form->View().Zoom(), 1.0);
        form->speedButtons->button(2)->click(); // Fast
        QCoreApplication::processEvents();
        g_said.clear();
    }

    void UseLanguage(Language language)
    {
        form.reset();
        QVERIFY(InstallLanguage(language));
        MakeForm();
    }

    void EnterPoint(const DegMinSec &lat, const DegMinSec &lon) { Form().SetEntryPoint(lat, lon); }

    // What has been said once the event loop has come back, the list emptied.
    QStringList TakeSaid()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return std::exchange(g_said, {});
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        RegisterBundledFonts();
        QStandardPaths::setTestModeEnabled(true);
        // What a screen reader's bridge does when one is listening; offscreen nothing else
        // makes accessibility active.
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(&CatchAnnouncements);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void init()
    {
        g_hiddenShown.clear();
        MakeForm();
    }

    void cleanup()
    {
        form.reset();
        InstallLanguage(Language::English);
        // Nothing that stays off the screen was said to be shown but the notifications.
        QCOMPARE(g_hiddenShown, QStringList());
    }

    void stepTexts_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("step");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<bool>("blockFound");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        const QString noStart;
        QTest::newRow("key map") << Language::English << Series::Open << 0 << Dms(24, 25, 0) << Dms(73, 25, 0) << true
                                 << "Step 1 of 6: Find 1:1M Sheet Number. Locate your point using Latitude and "
                                    "Longitude value on Index Map of India and read the Index number"
                                 << "The 1:1,000,000 sheet is G43.";
        QTest::newRow("1:250,000, the other series named")
            << Language::English << Series::Open << 1 << Dms(24, 25, 0) << Dms(73, 25, 0) << true
            << "Step 2 of 6: Calculate 1:250,000 Sheet Number. Draw a rectangle representing 1:1M sheet and write "
               "corner Lat. Long. from Index map of India."
            << "The 1:250,000 sheet is G43T. In the Old Series this sheet is 45H.";
        QTest::newRow("last step") << Language::English << Series::Open << 5 << Dms(24, 25, 0) << Dms(73, 25, 0) << true
                                   << "Step 6 of 6: Calculate 1:2000 Sheet Number. Draw a rectangle representing 1:10K "
                                      "sheet and write corner Lat. Long."
                                   << "The 1:2,000 sheet is G43T07I09.";
        QTest::newRow("old series, 1:50,000")
            << Language::English << Series::Old << 2 << Dms(30, 19, 28) << Dms(78, 2, 2) << true
            << "Step 3 of 4: Calculate 1:50,000 Sheet Number. Draw a square representing the 1:250K sheet and write "
               "its corner Lat. Long."
            << "The 1:50,000 sheet is 53J/3. In the Open Series this sheet is H44G03.";
        QTest::newRow("no sheet published for the block")
            << Language::English << Series::Open << 1 << Dms(27, 42, 0) << Dms(85, 19, 0) << true << noStart
            << "The Survey of India publishes no 1:250,000 sheet for this block: it lies in the open sea or beyond "
               "India. The steps end here; press Clear to start again.";
        QTest::newRow("no block holds the point")
            << Language::English << Series::Open << 2 << Dms(24, 25, 0) << Dms(73, 25, 0) << false << noStart
            << "The point now lies outside this sheet, so no block holds it. Press Clear to start again.";
        QTest::newRow("Hindi") << Language::Hindi << Series::Open << 1 << Dms(24, 25, 0) << Dms(73, 25, 0) << true
                               << "चरण 2 / 6: 1:250,000 शीट संख्या की गणना करें। 1:1M शीट को दर्शाने वाला एक आयत बनाएँ और "
                                  "भारत के सूचक मानचित्र से उसके कोनों के अक्षांश-देशांतर लिखें।"
                               << "1:250,000 शीट G43T है। पुरानी शृंखला में यह शीट 45H है।";
    }
    // What is said as a step begins and as it ends, in words for the ear: no word
    // joiners after the "/" of a sheet number, which the instructions box keeps.
    void stepTexts()
    {
        QFETCH(Language, language);
        QFETCH(Series, series);
        QFETCH(int, step);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(bool, blockFound);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QVERIFY(InstallLanguage(language));
        if (!start.isEmpty())
            QCOMPARE(StepStartAnnouncement(series, step), start);
        QCOMPARE(StepEndAnnouncement(series, OutcomeOfStep(series, step, DmsToSeconds(lat), DmsToSeconds(lon),
                                                           blockFound, QStringLiteral("G43T"))),
                 end);
    }

    void wholeRunAtFast_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<int>("lastStep"); // the step after which Next rests
        for (const Language language : {Language::English, Language::Hindi}) {
            const QByteArray in = language == Language::Hindi ? ", Hindi" : ", English";
            QTest::newRow("Open Series" + in) << language << Series::Open << Dms(24, 25, 0) << Dms(73, 25, 0) << 5;
            QTest::newRow("old series" + in) << language << Series::Old << Dms(30, 19, 28) << Dms(78, 2, 2) << 3;
            QTest::newRow("Kathmandu, no 1:250,000 sheet" + in)
                << language << Series::Open << Dms(27, 42, 0) << Dms(85, 19, 0) << 1;
        }
    }
    // START and every Next to the end: each step is said as it begins and as it ends,
    // in that order and in the language in force, and nothing else is said.
    void wholeRunAtFast()
    {
        QFETCH(Language, language);
        QFETCH(Series, series);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(int, lastStep);
        if (language != Language::English)
            UseLanguage(language);
        MainWindow &f = Form();
        QVERIFY(f.SetSeries(series));
        EnterPoint(lat, lon);
        QStringList expected;
        for (int step = 0; f.NextBtn->isEnabled(); ++step) {
            QVERIFY(step <= lastStep);
            f.NextBtnClick();
            QCOMPARE(f.State().currentStep, step);
            const StepOutcome outcome = OutcomeOfStep(series, step, DmsToSeconds(lat), DmsToSeconds(lon), true, {});
            const QStringList said = TakeSaid();
            QCOMPARE(said, QStringList({StepStartAnnouncement(series, step), StepEndAnnouncement(series, outcome)}));
            if (outcome.published)
                QVERIFY2(said[1].contains(QString::fromStdString(
                             ComposeNumber(series, StepLevel(series, step), DmsToSeconds(lat), DmsToSeconds(lon)))),
                         qPrintable(said[1]));
            QCOMPARE(HasDevanagari(said[0]), language == Language::Hindi);
            QCOMPARE(HasDevanagari(said[1]), language == Language::Hindi);
            QVERIFY(!said[1].contains(QChar(0x2060)));
            if (step == lastStep)
                QCOMPARE(f.NextBtn->isEnabled(), false);
        }
        QCOMPARE(f.State().currentStep, lastStep);
        // Previous runs the step before again, and says so; Clear says nothing.
        f.PrevBtnClick();
        QCOMPARE(TakeSaid().size(), 2);
        f.ClearBtnClick();
        QTRY_COMPARE(f.State().currentStep, -1);
        QCOMPARE(TakeSaid(), QStringList());
        QVERIFY(messages.isEmpty());
    }

    void playAtFast()
    {
        // Play says what the steps say, one after another, and ends at the last.
        MainWindow &f = Form();
        EnterPoint(Dms(24, 25, 0), Dms(73, 25, 0));
        f.PlayBtnClick();
        QTRY_COMPARE(f.State().currentStep, 5);
        QTRY_VERIFY(!f.IsAutoRunning());
        const QStringList said = TakeSaid();
        QCOMPARE(said.size(), 12);
        QCOMPARE(said.front(), StepStartAnnouncement(Series::Open, 0));
        QCOMPARE(said.back(), QStringLiteral("The 1:2,000 sheet is G43T07I09."));
    }

    // A step button pressed from the keyboard rests while its step draws, the focus
    // passing on, and takes the focus back at the end: what the step says comes after
    // both, since a screen reader cuts short what it is saying at each focus change.
    void saidAfterTheFocusMoves()
    {
        MainWindow &f = Form();
        EnterPoint(Dms(24, 25, 0), Dms(73, 25, 0));
        f.NextBtnClick();
        TakeSaid();
        f.NextBtn->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        g_order.clear();
        QTest::keyClick(f.NextBtn, Qt::Key_Space);
        QCOMPARE(f.State().currentStep, 1);
        QCOMPARE(TakeSaid().size(), 2);
        QCOMPARE(QApplication::focusWidget(), f.NextBtn);
        QVERIFY2(g_order.count("focus") >= 2, qPrintable(g_order.join(' ')));
        QCOMPARE(g_order.mid(g_order.lastIndexOf("focus")), QStringList({"focus", "said", "said"}));
    }

    // A practice point is said with its question, and each answer with its verdict, the
    // next question and the score, since the keyboard stays in the answer box; the steps
    // that Practice draws say nothing of their own.
    void practice()
    {
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        EnterPoint(Dms(24, 25, 0), Dms(73, 25, 0));
        TakeSaid();
        f.UseTypedPointClick();
        QCOMPARE(TakeSaid(), QStringList{"The point is 24°25′0″ N 73°25′0″ E. Find the 1:1,000,000 sheet that holds "
                                         "this point and type its number, then press Enter."});
        const auto answer = [&f](const char *text) {
            f.AnswerEdit->setText(QString::fromUtf8(text));
            f.CheckClick();
        };
        answer("G43");
        QCOMPARE(TakeSaid(),
                 QStringList{"Right: the 1:1,000,000 sheet is G43. Find the 1:250,000 sheet that holds this "
                             "point and type its number, then press Enter. Score: 1 right first time, 0 "
                             "after a hint, 0 shown."});
        answer("G43S");
        QCOMPARE(TakeSaid(),
                 QStringList{"The point lies in the fourth row and second column of G43, and S in the fourth "
                             "row and first column: count the 1:250,000 blocks row by row from A in the "
                             "north-west. Try again, or press Esc to see the answer; a second wrong answer "
                             "shows it too."});
        answer("G43S");
        QCOMPARE(TakeSaid(), QStringList{"The point lies in the fourth row and second column of G43, so the 1:250,000 "
                                         "block is T, not S. The 1:250,000 sheet is G43T. Find the 1:50,000 sheet that "
                                         "holds this point and type its number, then press Enter. Score: 1 right first "
                                         "time, 0 after a hint, 1 shown."});
        f.ShowAnswerClick();
        QCOMPARE(TakeSaid(), QStringList{"The 1:50,000 sheet is G43T07. Find the 1:25,000 sheet that holds this point "
                                         "and type its number, then press Enter. Score: 1 right first time, 0 after a "
                                         "hint, 2 shown."});
    }

    void findSheet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("last");
        // The last step's result comes with what Find found, in one text: said apart, the
        // second cut the first short.
        QTest::newRow("a sheet") << "G43T07"
                                 << "The 1:50,000 sheet is G43T07. In the Old Series this sheet is 45H/7. G43T07 "
                                    "covers 24°15′ to 24°30′ N and 73°15′ to 73°30′ E.";
        QTest::newRow("a sheet with places, old series")
            << "53J/3"
            << "The 1:50,000 sheet is 53J/3. In the Open Series this sheet is H44G03. 53J/3 covers 30°15′ to 30°30′ "
               "N and 78° to 78°15′ E. 53J/3 covers Dehradun, Clement Town, Mussoorie and Rāipur.";
        QTest::newRow("no such sheet") << "G99"
                                       << "G99: a 1:1,000,000 zone is a number from 1 to 60";
        QTest::newRow("empty box") << ""
                                   << "Type a sheet number into \"Find a sheet\", such as G43T07 or 53J/3, and press "
                                      "Enter.";
    }
    // Find a sheet says what it found once the steps have run, or why it found nothing,
    // as the keyboard stays in its box.
    void findSheet()
    {
        QFETCH(QString, typed);
        QFETCH(QString, last);
        MainWindow &f = Form();
        f.FindEdit->setText(typed);
        f.FindEditEnter();
        QTRY_VERIFY(!f.IsAutoRunning());
        const QStringList said = TakeSaid();
        QVERIFY(!said.isEmpty());
        QCOMPARE(said.back(), last);
        // Nor is the step's result said on its own before it.
        for (const QString &earlier : said.mid(0, said.size() - 1))
            QVERIFY2(!last.startsWith(earlier), qPrintable(earlier));
    }

    // Ctrl+I says the whole instructions box, whatever has the keyboard; the box's
    // tooltip, which a screen reader gives as its description, names the key.
    void instructionsReadAgain()
    {
        MainWindow &f = Form();
        QVERIFY2(f.instructionsBox->toolTip().contains(
                     QKeySequence(Qt::CTRL | Qt::Key_I).toString(QKeySequence::NativeText)),
                 qPrintable(f.instructionsBox->toolTip()));
        f.edits[2]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.edits[2], Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(TakeSaid(), QStringList{MainWindow::StartLine1() + ' ' + MainWindow::StartLine2()});
        EnterPoint(Dms(24, 25, 0), Dms(73, 25, 0));
        f.NextBtnClick();
        f.NextBtnClick();
        TakeSaid();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_I, Qt::ControlModifier);
        const QStringList said = TakeSaid();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0], SpokenText(WithoutJoiners(f.instructionsBox->toPlainText()).split(u'\n')));
        QVERIFY2(said[0].startsWith("Draw a rectangle representing 1:1M sheet")
                     && said[0].endsWith("this sheet is 45H."),
                 qPrintable(said[0]));
        // The answer box keeps Ctrl+I for the window too.
        QVERIFY(f.SetPracticeMode(true));
        f.NewPointClick();
        TakeSaid();
        QCOMPARE(QApplication::focusWidget(), f.AnswerEdit);
        QTest::keyClick(f.AnswerEdit, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(TakeSaid().size(), 1);
        QCOMPARE(f.AnswerEdit->text(), QString());
    }

    // A point pasted into the first box is said as it was read.
    void pastedPoint()
    {
        MainWindow &f = Form();
        QVERIFY(f.PastePoint(QStringLiteral("18°40′00.54″N 81°10′41.83″E")));
        QCOMPARE(TakeSaid(), QStringList{"Read 18°40′00.54″N 81°10′41.83″E as 18°40′1″ N 81°10′42″ E, to the nearest "
                                         "second."});
    }
};

QTEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
