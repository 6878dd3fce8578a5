// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey on the main window. Each row opens the window offscreen and sends it a
// repeatable stream of random input: clicks anywhere (the tool-bar buttons most of all),
// typing, Tab, Enter, Delete and Backspace in the entry boxes, sheet numbers good and bad
// typed into the sheet-number box, Play (with no hold), Save handout (its file dialog
// answered), pasted text, right-click menus, Ctrl+wheel, plain wheel and Shift-click on
// the drawing area, the speed buttons, the about box and the description window, and
// now and then Exit (the window is then opened afresh, as when the program is started
// again). After every event it checks that:
//   - Qt warned of nothing (the offscreen platform's notes on what it cannot do aside),
//     and the only message boxes asked for come before START: "Invalid Input", and the
//     refusal of a point that the series in force does not number; or from Save
//     handout at any step, which refuses the same points; or "Invalid Input" from Enter
//     in an entry box at any step; or, at any time, the note that the language radio
//     chose a language other than the one in force;
//   - the step buttons stand as the step controller leaves them: all resting during a
//     step, resting or as before during a zoom-in, and after each step, at the last
//     step and after Clear as that step leaves them, with the matching Next caption;
//     Next rests after a step that found no block for its point;
//   - a step works on the point the boxes held when it began, whatever is typed during
//     its pauses: it finds a block exactly when that point lies in the sheet it divides
//     (at step 0, inside the key map's lines), its memo holds the line that says so
//     when it finds none, and the sheet number shown after a step that found its block
//     is the engine's number of that point at the current level.
//
// The animations never wait here. The drawing surface reports every stroke; while an
// animation runs at Slow or Normal the monkey turns some of those reports into pauses
// that handle the window's events, and from some of those pauses it sends its next
// event, so that clicks and keys land in the middle of steps, of Clear and of the zoom-in
// where the seed says, not where the machine's speed puts them. Meanwhile the speed the
// window itself holds is kept at Fast, so that its own pauses return at once; between
// events it is set back to the chosen speed. At Fast nothing lands inside an animation,
// as in the program.
//
// Environment:
//   PLENMARK_MONKEY_EVENTS   events per row, 1500 when unset
//   PLENMARK_MONKEY_SEED     one seed for every row (decimal, or hex with 0x)
//   PLENMARK_MONKEY_TRACE=1  prints every event as it is sent, and the state after it
// Qt Test stops a test function after five minutes; for long runs raise that with
// QTEST_FUNCTION_TIMEOUT (milliseconds).
// A failure, a crash included, prints the row, the seed, the number of the event and the
// events before it. To replay one:
//   PLENMARK_MONKEY_SEED=<seed> PLENMARK_MONKEY_EVENTS=<events> ./tst_monkey monkey:<row>
// Shift-click saves the drawing into the working folder: the test works in a temporary
// folder.
#include "app/entry.h"
#include "app/imageview.h"
#include "app/mainwindow.h"
#include "app/tutorial/steptexts.h"
#include "diagram/sheetdiagram.h"
#include "dialogs/about.h"
#include "dialogs/description.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "keymap/keymapview.h"
#include "style/faces.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace plenmark;

namespace {

constexpr int kDefaultEvents = 1500;
constexpr std::size_t kEventsShown = 12;

// What a crash prints: kept up to date after every event, written by the signal handler.
char g_crashNote[4096];
volatile std::size_t g_crashNoteLength = 0;
struct sigaction g_previousActions[NSIG];
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void WriteCrashNote()
{
    const std::size_t n = g_crashNoteLength;
    if (n > 0 && write(STDERR_FILENO, g_crashNote, n) < 0)
        return;
}

void OnFatalSignal(int sig)
{
    WriteCrashNote();
    sigaction(sig, &g_previousActions[sig], nullptr);
    raise(sig);
}

int SpeedOfItem(int item)
{
    static const int factors[3] = {SpeedSlow, SpeedNormal, SpeedFast};
    return item >= 0 && item < 3 ? factors[item] : SpeedNormal;
}

// Buttons Previous, Next, Repeat, Clear as enabled now: "y" or "n" each.
QString ButtonStates(const MainWindow &f)
{
    QString s;
    for (const QPushButton *b : {f.PrevBtn, f.NextBtn, f.RepBtn, f.ClearBtn})
        s += b->isEnabled() ? u'y' : u'n';
    return s;
}

QString Dms(const DegMinSec &a)
{
    return QStringLiteral("%1/%2/%3").arg(a.degrees).arg(a.minutes).arg(a.seconds);
}

// Whether the sheet holds the point: its south and west edges, not its north and east.
bool Holds(const SheetFrame &sheet, const DegMinSec &lat, const DegMinSec &lon)
{
    const auto in = [](const DegMinSec &low, const DegMinSec &value, const DegMinSec &high) {
        return DmsToSeconds(low) <= DmsToSeconds(value) && DmsToSeconds(value) < DmsToSeconds(high);
    };
    return in(sheet.southLat, lat, sheet.northLat) && in(sheet.westLong, lon, sheet.eastLong);
}

// Whether the point's whole degrees lie between the key map's first and last line in
// each direction, so that its walks end in an index sheet.
bool OnKeyMap(const KeyMapData &map, const DegMinSec &lat, const DegMinSec &lon)
{
    const auto between = [](const std::vector<PolyLineData> &lines, std::int32_t count, std::int32_t degrees) {
        const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), lines.size());
        return n >= 2 && lines.front().degreeValue <= degrees && degrees < lines[n - 1].degreeValue;
    };
    return between(map.latLines, map.latLineCount, lat.degrees)
           && between(map.longLines, map.longLineCount, lon.degrees);
}

// Calls back, from the event loop, for every menu that pops up: a right-click on an entry
// box or a scroll bar opens one, and the scroll bar's waits for a choice.
class MenuWatch : public QObject {
public:
    explicit MenuWatch(std::function<void(QMenu &)> onMenu) : m_onMenu(std::move(onMenu))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *menu = qobject_cast<QMenu *>(watched))
                QTimer::singleShot(0, menu, [this, menu] { m_onMenu(*menu); });
        }
        return false;
    }

private:
    std::function<void(QMenu &)> m_onMenu;
};

enum class Act {
    ClickAnywhere,
    ClickStepButton,
    ClickOtherButton,
    DoubleClick,
    FocusBox,
    TypeValue,
    Digit,
    OtherChar,
    Tab,
    Enter,
    FindSheet,
    Play,
    Erase,
    OtherKey,
    Paste,
    CtrlWheel,
    Wheel,
    ShiftClick,
    Hover,
    Speed,
    DescriptionToFront,
    CloseDescription,
    Resize,
};

struct Weighted {
    Act act;
    int weight;
};

// Step buttons, entry boxes and typing most; the rest now and then.
constexpr Weighted kActs[] = {
    {Act::ClickAnywhere, 12},
    {Act::ClickStepButton, 13},
    {Act::ClickOtherButton, 2},
    {Act::DoubleClick, 1},
    {Act::FocusBox, 6},
    {Act::TypeValue, 7},
    {Act::Digit, 12},
    {Act::OtherChar, 3},
    {Act::Tab, 6},
    {Act::Enter, 2},
    {Act::FindSheet, 2},
    {Act::Play, 2},
    {Act::Erase, 4},
    {Act::OtherKey, 2},
    {Act::Paste, 1},
    {Act::CtrlWheel, 4},
    {Act::Wheel, 1},
    {Act::ShiftClick, 1},
    {Act::Hover, 2},
    {Act::Speed, 3},
    {Act::DescriptionToFront, 1},
    {Act::CloseDescription, 1},
    {Act::Resize, 2},
};

class Monkey {
public:
    Monkey(QString row, quint32 seed, int events, int startSpeedItem, DescriptionWindow &description)
        : m_row(std::move(row)),
          m_seed(seed),
          m_budget(events),
          m_startSpeedItem(startSpeedItem),
          m_description(description),
          m_rng(seed),
          m_trace(qEnvironmentVariableIntValue("PLENMARK_MONKEY_TRACE") != 0)
    {
        s_current = this;
        m_previousHandler = qInstallMessageHandler(&Monkey::OnMessage);
    }

    Monkey(const Monkey &) = delete;
    Monkey &operator=(const Monkey &) = delete;

    ~Monkey()
    {
        qInstallMessageHandler(m_previousHandler);
        s_current = nullptr;
        g_crashNoteLength = 0;
        m_form.reset();
        m_description.close();
    }

    // Sends the events; the text of the first broken check, or empty.
    QString Run()
    {
        while (m_sent < m_budget && m_failure.isEmpty()) {
            if (!m_form || !m_form->isVisible()) {
                OpenWindow();
                if (!m_failure.isEmpty())
                    break;
            }
            SendAndCheck(false);
            if (m_form->isVisible())
                RestoreSpeed();
        }
        return m_failure;
    }

    int Sessions() const { return m_sessions; }
    int MidAnimationEvents() const { return m_midAnimation; }
    int Steps() const { return m_stepsSeen; }
    int NumbersChecked() const { return m_numbersChecked; }
    int ShiftClicks() const { return m_shiftClicks; }

private:
    static void OnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The offscreen platform says so whenever it is asked for what it lacks (raise(),
        // size hints); that is not the program's doing.
        if (s_current && type != QtDebugMsg && type != QtInfoMsg
            && !message.startsWith(QLatin1String("This plugin does not support")))
            s_current->m_warnings << message;
        if (s_current && s_current->m_previousHandler)
            s_current->m_previousHandler(type, context, message);
    }

    MainWindow &Form() { return *m_form; }
    QWindow *Window() { return m_form->windowHandle(); }

    void OpenWindow()
    {
        m_running = false;
        m_form.reset();
        m_form = std::make_unique<MainWindow>();
        ++m_sessions;
        const int aboutsBefore = m_abouts;
        MainWindow &f = Form();
        f.beep = [] {};
        f.showMessage = [this](const QString &text) {
            MainWindow &w = Form();
            const TutorialRun &s = w.State();
            const bool refusal = text.startsWith(QLatin1String("The "))
                                 && text.contains(QLatin1String(" has no sheet at "))
                                 && !IsNumbered(s.series, DmsToSeconds(s.inputLat), DmsToSeconds(s.inputLong));
            // Save handout and Practice's Use these check the point at any step, and refuse one
            // the series does not number.
            const bool handoutRefusal =
                m_pointCheck && !w.IsAnimating()
                && (text.startsWith(QLatin1String("Invalid Input\n")) || refusal
                    || (text.endsWith(QLatin1String(", so it has no handout."))
                        && !IsNumbered(s.series, DmsToSeconds(s.inputLat), DmsToSeconds(s.inputLong))));
            if (handoutRefusal)
                return;
            // Enter in an entry box names a value out of range at any step, as START does.
            if (m_act == Act::Enter && !w.IsAnimating() && text.startsWith(QLatin1String("Invalid Input\n")))
                return;
            // The language radios say when the language chosen takes effect.
            const Language chosen = w.languageButtons->checkedId() == 1 ? Language::Hindi : Language::English;
            if (chosen != InstalledLanguage() && text == MainWindow::LanguageChangeMessage(LanguageName(chosen)))
                return;
            if ((!text.startsWith(QLatin1String("Invalid Input\n")) && !refusal) || s.currentStep != -1
                || w.IsAnimating())
                m_wrongMessage = QStringLiteral("message box \"%1\" at step %2").arg(text).arg(s.currentStep);
        };
        f.showAboutBox = [this] { RunAboutBox(); };
        // Save handout's file dialog: mostly cancelled, now and then a file in the
        // working folder, written while whatever the window was doing waits.
        f.askHandoutPath = [this](const QString &) {
            return m_rng.bounded(4) == 0 ? QDir::current().filePath(QStringLiteral("handout.pdf")) : QString();
        };
        f.SetDescriptionWindow(&m_description);
        f.DrawingSurface().SetDirtyHandler([this](const QRect &r) { OnStroke(r); });
        f.resize(1200, 780);
        f.show();
        if (!QTest::qWaitForWindowExposed(&f)) {
            m_failure = QStringLiteral("the window was never shown");
            return;
        }
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f)) {
            m_failure = QStringLiteral("the window never became active");
            return;
        }
        // The about box of the first show, then the first zoom-in.
        if (!QTest::qWaitFor([&] { return f.View().Zoom() == 1.0 && !f.IsAnimating() && m_abouts > aboutsBefore; })) {
            m_failure = QStringLiteral("the first zoom-in never ended");
            return;
        }
        f.speedButtons->button(m_startSpeedItem)->click();
        f.SetPlayHold(0);
        m_stepDrawing = false;
        m_numberKnown = false;
        m_strokesToPause = 1;
        m_running = true;
        Note(QStringLiteral("window opened (run %1)").arg(m_sessions), false);
    }

    // The about box as the program shows it, modal, closed again at once in one of the
    // ways a user closes it; its fades are ticked through rather than waited for.
    void RunAboutBox()
    {
        ++m_abouts;
        TAboutBox box(m_form.get());
        box.SetReachabilityProbe([] { return std::optional<QNetworkInformation::Reachability>(); });
        const int how = m_abouts % 3;
        QTimer::singleShot(0, &box, [&box, how] {
            for (int i = 0; i < 200 && box.fadeTimer->isActive(); ++i)
                box.fadeTimerTimer();
            if (how == 0)
                box.OKButton->click();
            else if (how == 1)
                QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
            else
                box.close();
            for (int i = 0; i < 200 && box.isVisible(); ++i)
                box.fadeTimerTimer();
        });
        box.exec();
    }

    // A menu is left as a user leaves it: through one of its entries or by closing it.
    void OnMenu(QMenu &menu)
    {
        QList<QAction *> usable;
        for (QAction *a : menu.actions()) {
            if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu())
                usable << a;
        }
        QAction *chosen = !usable.isEmpty() && m_rng.bounded(2) ? usable[m_rng.bounded(int(usable.size()))] : nullptr;
        Note(QStringLiteral("  menu: ") + (chosen ? chosen->text() : QStringLiteral("closed")), true);
        // A menu that pops up without waiting deletes itself when it closes.
        const QPointer<QMenu> alive(&menu);
        if (chosen) {
            menu.setActiveAction(chosen);
            QTest::keyClick(menu.windowHandle(), Qt::Key_Return);
        }
        if (alive && alive->isVisible())
            alive->close();
    }

    // Every stroke on the drawing surface passes here; see the header.
    void OnStroke(const QRect &r)
    {
        MainWindow &f = Form();
        f.drawingArea->ImageChanged(r);
        if (!f.IsAnimating())
            return;
        // A step reads its point before its first stroke, and nothing is handled in
        // between: this is the point and the frame it works on.
        // Find a sheet and Play run one step after another within a single event: each
        // step's first stroke starts the record afresh.
        if (f.IsStepRunning() && (!m_stepDrawing || m_stepDrawn != f.State().currentStep)) {
            m_stepDrawing = true;
            m_stepDrawn = f.State().currentStep;
            m_stepLat = f.State().inputLat;
            m_stepLong = f.State().inputLong;
            m_stepFrame = f.State().sheetFrame;
        }
        f.Clock().SetSpeed(SpeedFast);
        const int speed = SpeedOfItem(f.speedButtons->checkedId());
        if (m_running && !m_inPause && m_failure.isEmpty() && f.isVisible() && speed != SpeedFast
            && --m_strokesToPause <= 0) {
            m_strokesToPause = 1 + m_rng.bounded(speed == SpeedSlow ? 12 : 40);
            m_inPause = true;
            QCoreApplication::processEvents();
            if (m_sent < m_budget && m_rng.bounded(3) == 0)
                SendAndCheck(true);
            f.Clock().SetSpeed(SpeedFast);
            m_inPause = false;
        }
    }

    void RestoreSpeed()
    {
        Form().Clock().SetSpeed(static_cast<SpeedFactor>(SpeedOfItem(Form().speedButtons->checkedId())));
    }

    void SendAndCheck(bool midAnimation)
    {
        const int index = m_sent++;
        if (midAnimation)
            ++m_midAnimation;
        // Noted before it is sent, so that a crash names it.
        m_current = index;
        Note(QStringLiteral("#%1%2 ").arg(index).arg(midAnimation ? QStringLiteral(" [mid]") : QString()) + Describe(),
             true);
        SendPlanned();
        if (m_trace && m_form->isVisible()) {
            const MainWindow &f = Form();
            std::fprintf(stderr, "monkey %s:   step %d, buttons %s%s, number %s\n", qPrintable(m_row),
                         f.State().currentStep, qPrintable(ButtonStates(f)), f.IsAnimating() ? " (animating)" : "",
                         qPrintable(f.sheetNumberLabel->text()));
        }
        if (m_failure.isEmpty()) {
            const QString broken = Check();
            if (!broken.isEmpty())
                Fail(index, midAnimation, broken);
        }
    }

    // Picks the next event and its details from the generator; SendPlanned sends it.
    QString Describe()
    {
        int total = 0;
        for (const Weighted &w : kActs)
            total += w.weight;
        int pick = m_rng.bounded(total);
        m_act = kActs[0].act;
        for (const Weighted &w : kActs) {
            if (pick < w.weight) {
                m_act = w.act;
                break;
            }
            pick -= w.weight;
        }
        MainWindow &f = Form();
        m_mods = Qt::NoModifier;
        m_button = Qt::LeftButton;
        m_text.clear();
        switch (m_act) {
        case Act::ClickAnywhere:
        case Act::DoubleClick: {
            m_at = QPoint(m_rng.bounded(f.width()), m_rng.bounded(f.height()));
            const int b = m_rng.bounded(10);
            m_button = b == 0 ? Qt::RightButton : b == 1 ? Qt::MiddleButton : Qt::LeftButton;
            QWidget *under = f.childAt(m_at);
            return QStringLiteral("%1 %2 at %3,%4 on %5")
                .arg(m_act == Act::DoubleClick ? QStringLiteral("double-click") : QStringLiteral("click"))
                .arg(int(m_button))
                .arg(m_at.x())
                .arg(m_at.y())
                .arg(under ? QString::fromLatin1(under->metaObject()->className()) + u' ' + under->objectName()
                           : QStringLiteral("window"));
        }
        case Act::ClickStepButton: {
            // Next most, so that the steps go deep between two Clears.
            QPushButton *const buttons[8] = {f.NextBtn, f.NextBtn, f.NextBtn, f.NextBtn,
                                             f.PrevBtn, f.RepBtn,  f.RepBtn,  f.ClearBtn};
            QPushButton *b = buttons[m_rng.bounded(8)];
            m_at = Inside(b);
            return QStringLiteral("click %1 (%2)").arg(b->objectName(), b->isEnabled() ? u"on" : u"off");
        }
        case Act::ClickOtherButton: {
            // Exit ends the run of the program: one in twenty of these clicks.
            const int k = m_rng.bounded(20);
            QPushButton *b = k == 0 ? f.exitBtn : k % 3 == 0 ? f.HandoutBtn : k % 3 == 1 ? f.DescBtn : f.aboutBtn;
            m_at = Inside(b);
            return QStringLiteral("click ") + b->objectName();
        }
        case Act::FocusBox:
        case Act::TypeValue: {
            m_box = m_rng.bounded(6);
            m_at = Inside(f.edits[static_cast<std::size_t>(m_box)]);
            if (m_act == Act::FocusBox)
                return QStringLiteral("click Edit%1").arg(m_box + 1);
            // Mostly a value the box takes, so that START goes through often.
            static const int low[6] = {4, 0, 0, 68, 0, 0};
            static const int high[6] = {37, 59, 59, 97, 59, 59};
            const int value =
                m_rng.bounded(4) == 0 ? m_rng.bounded(130) : low[m_box] + m_rng.bounded(high[m_box] - low[m_box] + 1);
            m_text = QString::number(value);
            m_leaveWithTab = m_rng.bounded(3) != 0;
            return QStringLiteral("Edit%1 := %2%3").arg(m_box + 1).arg(m_text, m_leaveWithTab ? u", Tab" : u"");
        }
        case Act::Digit:
            m_key = Qt::Key(Qt::Key_0 + m_rng.bounded(10));
            return QStringLiteral("key %1").arg(QChar(u'0' + (m_key - Qt::Key_0)));
        case Act::OtherChar: {
            static const char chars[] = "azAZ-+ .,/%";
            m_char = chars[m_rng.bounded(int(sizeof chars) - 1)];
            return QStringLiteral("key '%1'").arg(QLatin1Char(m_char));
        }
        case Act::Tab:
            m_key = Qt::Key_Tab;
            if (m_rng.bounded(3) == 0)
                m_mods = Qt::ShiftModifier;
            return m_mods ? QStringLiteral("key Shift+Tab") : QStringLiteral("key Tab");
        case Act::Enter:
            m_key = m_rng.bounded(2) ? Qt::Key_Return : Qt::Key_Enter;
            return QStringLiteral("key Enter");
        case Act::FindSheet: {
            // Both series, so that a find also switches the series; and numbers it refuses.
            static const char *const numbers[] = {"G43T07", "g 43 t 7 ne", "H44G", "F44B13K07", "J43", "53J/3",
                                                  "45H/SW", "45h7ne",      "G43Z", "J41",       "50A", ""};
            m_text = QString::fromLatin1(numbers[m_rng.bounded(int(std::size(numbers)))]);
            m_at = Inside(f.FindEdit);
            return QStringLiteral("find sheet \"%1\"").arg(m_text);
        }
        case Act::Play:
            m_at = Inside(f.PlayBtn);
            return QStringLiteral("click PlayBtn (%1)").arg(f.PlayBtn->text());
        case Act::Erase:
            m_key = m_rng.bounded(2) ? Qt::Key_Delete : Qt::Key_Backspace;
            return m_key == Qt::Key_Delete ? QStringLiteral("key Delete") : QStringLiteral("key Backspace");
        case Act::OtherKey: {
            static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Space,
                                           Qt::Key_Up,   Qt::Key_Down,  Qt::Key_A,    Qt::Key_Z};
            m_key = keys[m_rng.bounded(int(std::size(keys)))];
            // A and Z with Ctrl: select all and undo.
            if (m_key == Qt::Key_A || m_key == Qt::Key_Z)
                m_mods = Qt::ControlModifier;
            return QStringLiteral("key 0x%1 mods 0x%2").arg(int(m_key), 0, 16).arg(int(m_mods), 0, 16);
        }
        case Act::Paste: {
            static const char *const texts[] = {"24", " 73 ", "-5", "99999999999", "1e3", "", "\t7", "+12"};
            m_text = QString::fromLatin1(texts[m_rng.bounded(int(std::size(texts)))]);
            return QStringLiteral("paste \"%1\"").arg(m_text);
        }
        case Act::CtrlWheel:
        case Act::Wheel: {
            m_at = m_rng.bounded(4) == 0 ? QPoint(m_rng.bounded(f.width()), m_rng.bounded(f.height()))
                                         : Inside(f.drawingArea);
            m_delta = (m_rng.bounded(2) ? 120 : -120) * (1 + m_rng.bounded(2));
            if (m_act == Act::CtrlWheel)
                m_mods = Qt::ControlModifier;
            return QStringLiteral("%1wheel %2 at %3,%4")
                .arg(m_mods ? QStringLiteral("Ctrl+") : QString())
                .arg(m_delta)
                .arg(m_at.x())
                .arg(m_at.y());
        }
        case Act::ShiftClick:
            ++m_shiftClicks;
            m_at = Inside(f.drawingArea);
            m_mods = Qt::ShiftModifier;
            return QStringLiteral("Shift-click drawing at %1,%2").arg(m_at.x()).arg(m_at.y());
        case Act::Hover:
            m_at = Inside(f.drawingArea);
            return QStringLiteral("move to %1,%2").arg(m_at.x()).arg(m_at.y());
        case Act::Speed:
            m_box = m_rng.bounded(3);
            m_at = f.speedButtons->button(m_box)->mapTo(&f, QPoint(8, 10));
            return QStringLiteral("speed %1").arg(f.speedButtons->button(m_box)->text());
        case Act::DescriptionToFront:
            return QStringLiteral("description window to the front");
        case Act::CloseDescription:
            return QStringLiteral("close description window");
        case Act::Resize:
            // From below the window's least size to more than a large screen.
            m_at = QPoint(500 + m_rng.bounded(1500), 300 + m_rng.bounded(900));
            return QStringLiteral("resize to %1 x %2").arg(m_at.x()).arg(m_at.y());
        }
        return {};
    }

    // A random point of the widget, in the window's coordinates.
    QPoint Inside(QWidget *w)
    {
        const QPoint local(m_rng.bounded(std::max(w->width(), 1)), m_rng.bounded(std::max(w->height(), 1)));
        return w->mapTo(m_form.get(), local);
    }

    // A click or a key on the main window first brings it to the front, as it would.
    void ToFront()
    {
        if (!Form().isActiveWindow()) {
            Form().activateWindow();
            QCoreApplication::processEvents();
        }
    }

    void SendPlanned()
    {
        MainWindow &f = Form();
        const bool click = m_act == Act::ClickAnywhere || m_act == Act::DoubleClick || m_act == Act::ClickOtherButton;
        // Enter or a key such as Space on a focused button presses it as a click does.
        const bool key = m_act == Act::Enter || m_act == Act::OtherKey;
        const auto pressed = [&](const QWidget *button) {
            return (click && f.childAt(m_at) == button) || (key && button->hasFocus());
        };
        m_pointCheck = pressed(f.HandoutBtn) || pressed(f.UsePointBtn);
        SendEvent();
        m_pointCheck = false;
    }

    void SendEvent()
    {
        MainWindow &f = Form();
        switch (m_act) {
        case Act::DescriptionToFront:
            if (m_description.isVisible()) {
                m_description.activateWindow();
                QCoreApplication::processEvents();
            }
            return;
        case Act::CloseDescription:
            m_description.close();
            return;
        case Act::Resize:
            f.resize(m_at.x(), m_at.y());
            return;
        case Act::CtrlWheel:
        case Act::Wheel: {
            ToFront();
            QWidget *target = f.childAt(m_at);
            if (!target)
                target = &f;
            const QPoint local = target->mapFrom(&f, m_at);
            QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, m_delta), Qt::NoButton, m_mods,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &e);
            return;
        }
        case Act::Hover:
            ToFront();
            QTest::mouseMove(Window(), m_at);
            return;
        default:
            break;
        }
        // A place that a resize has moved out of the window cannot be clicked.
        const bool mouse = m_act == Act::ClickAnywhere || m_act == Act::ClickStepButton
                           || m_act == Act::ClickOtherButton || m_act == Act::FocusBox || m_act == Act::ShiftClick
                           || m_act == Act::Speed || m_act == Act::Play || m_act == Act::FindSheet
                           || m_act == Act::DoubleClick || m_act == Act::TypeValue;
        if (mouse && !f.rect().contains(m_at))
            return;
        ToFront();
        switch (m_act) {
        case Act::ClickAnywhere:
        case Act::ClickStepButton:
        case Act::ClickOtherButton:
        case Act::FocusBox:
        case Act::ShiftClick:
        case Act::Speed:
        case Act::Play:
            QTest::mouseClick(Window(), m_button, m_mods, m_at);
            break;
        case Act::FindSheet:
            QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, m_at);
            QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
            // A copy: an event sent in a pause while typing plans the next and replaces
            // m_text under the loop.
            for (const QString text = m_text; QChar c : text)
                QTest::keyClick(Window(), char(c.unicode()));
            QTest::keyClick(Window(), Qt::Key_Return);
            break;
        case Act::DoubleClick:
            QTest::mouseDClick(Window(), m_button, m_mods, m_at);
            break;
        case Act::TypeValue:
            QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, m_at);
            QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
            // A copy: an event sent in a pause while typing plans the next and replaces
            // m_text under the loop.
            for (const QString text = m_text; QChar c : text)
                QTest::keyClick(Window(), char(c.unicode()));
            if (m_leaveWithTab)
                QTest::keyClick(Window(), Qt::Key_Tab);
            break;
        case Act::Digit:
        case Act::Tab:
        case Act::Enter:
        case Act::Erase:
        case Act::OtherKey:
            QTest::keyClick(Window(), m_key, m_mods);
            break;
        case Act::OtherChar:
            QTest::keyClick(Window(), m_char);
            break;
        case Act::Paste:
            QGuiApplication::clipboard()->setText(m_text);
            QTest::keyClick(Window(), Qt::Key_V, Qt::ControlModifier);
            break;
        default:
            break;
        }
    }

    // The checks of the header; empty when all hold.
    QString Check()
    {
        if (!m_warnings.isEmpty())
            return QStringLiteral("Qt warned: ") + m_warnings.join(QStringLiteral(" | "));
        if (!m_wrongMessage.isEmpty())
            return m_wrongMessage;
        MainWindow &f = Form();
        if (!f.isVisible())
            return {}; // Exit: the window is opened afresh before the next event
        const TutorialRun &s = f.State();
        const int step = s.currentStep;
        const int stepCount = StepCount(s.series);
        if (step < -1 || step >= stepCount)
            return QStringLiteral("step %1 out of range").arg(step);

        if (m_stepDrawing && !f.IsStepRunning()) {
            m_stepDrawing = false;
            m_numberKnown = true;
            m_numberLat = m_stepLat;
            m_numberLong = m_stepLong;
            m_blockFound = step == 0 ? OnKeyMap(f.KeyMap(), m_stepLat, m_stepLong)
                                           && IsNumbered(s.series, DmsToSeconds(m_stepLat), DmsToSeconds(m_stepLong))
                                     : Holds(m_stepFrame, m_stepLat, m_stepLong);
            // A block where no sheet is published ends the run as one not found does.
            m_blockPublished =
                StepFindsPublishedSheet(s.series, step, DmsToSeconds(m_stepLat), DmsToSeconds(m_stepLong));
        }
        if (step < 0)
            m_numberKnown = false;

        const QString buttons = ButtonStates(f);
        if (f.IsStepRunning()) {
            if (buttons != QLatin1String("nnnn"))
                return QStringLiteral("during step %1 the buttons are %2").arg(step).arg(buttons);
            return {};
        }
        if (f.IsAnimating()) {
            // Clear's zoom-in rests the step buttons; the first zoom-in leaves them as
            // they stand before START.
            if (buttons != QLatin1String("nnnn") && buttons != QLatin1String("nyny"))
                return QStringLiteral("during a zoom-in the buttons are %1").arg(buttons);
            return {};
        }
        // Practice (a click on its radio) rests the step buttons; its answers are
        // checked by its own tests.
        if (f.IsPracticing()) {
            m_numberKnown = false;
            if (buttons != QLatin1String("nnnn"))
                return QStringLiteral("in Practice the buttons are %1").arg(buttons);
            return {};
        }
        QString wantButtons = QLatin1String(step < 0                ? "nyny"
                                            : step + 1 == stepCount ? "ynyy"
                                            : step > 0              ? "yyyy"
                                                                    : "nyyy");
        if (step >= 0 && m_numberKnown && (!m_blockFound || !m_blockPublished))
            wantButtons[1] = u'n';
        // Next names the scale the next step finds; after the last step, none.
        const QString wantCaption =
            step < 0 ? QStringLiteral("START")
                     : MainWindow::NextCaption(ShortScaleName(s.series, StepLevel(s.series, step + 1)));
        if (buttons != wantButtons)
            return QStringLiteral("at step %1 the buttons are %2, not %3").arg(step).arg(buttons, wantButtons);
        if (f.NextBtn->text() != wantCaption)
            return QStringLiteral("at step %1 Next reads \"%2\"").arg(step).arg(f.NextBtn->text());
        if (f.sheetNumberLabel->isHidden() != (step < 0))
            return QStringLiteral("at step %1 the sheet number is %2")
                .arg(step)
                .arg(f.sheetNumberLabel->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
        if (step < 0)
            return {};
        ++m_stepsSeen;
        if (!m_numberKnown)
            return {};
        // A sheet number refused since may follow the step's own lines, so the line that
        // says there is no block is looked for among them all.
        const QStringList lines = WithoutJoiners(f.instructionsBox->toPlainText()).split(u'\n');
        const bool saysNoBlock =
            lines.contains(TutorialSession::OutsideSheetLine()) || lines.contains(TutorialSession::OutsideMapLine());
        if (saysNoBlock == m_blockFound)
            return QStringLiteral("at step %1 the point %2 N %3 E %4 a block, and the memo ends \"%5\"")
                .arg(step)
                .arg(Dms(m_numberLat), Dms(m_numberLong),
                     m_blockFound ? QStringLiteral("lies in") : QStringLiteral("has no"), lines.last());
        if (m_blockFound) {
            ++m_numbersChecked;
            // A block where no sheet is published keeps the number of the sheet it divides.
            const std::int32_t lat = DmsToSeconds(m_numberLat);
            const std::int32_t lon = DmsToSeconds(m_numberLong);
            const int stepLevel = StepLevel(s.series, step);
            const NumberingLevel *level = FindLevel(s.series, stepLevel);
            const int shown = level && level->level > PublishedLevels(s.series, lat, lon) ? level->parent : stepLevel;
            const QString want = QString::fromStdString(ComposeNumber(s.series, shown, lat, lon));
            if (f.sheetNumberLabel->text() != want)
                return QStringLiteral("at step %1 the number shown is %2, the point %3 N %4 E has %5")
                    .arg(step)
                    .arg(f.sheetNumberLabel->text(), Dms(m_numberLat), Dms(m_numberLong), want);
        }
        return {};
    }

    void Note(const QString &what, bool event)
    {
        if (m_trace)
            std::fprintf(stderr, "monkey %s: %s\n", qPrintable(m_row), qPrintable(what));
        if (event) {
            m_lastEvents.push_back(what);
            if (m_lastEvents.size() > kEventsShown)
                m_lastEvents.pop_front();
        }
        const QString text = QStringLiteral("\nmonkey: ended abnormally in row %1 at event %2 of %3\n")
                                 .arg(m_row)
                                 .arg(m_current)
                                 .arg(m_budget)
                             + LastEvents() + Replay() + u'\n';
        const QByteArray note = text.toLocal8Bit();
        const std::size_t n = std::min(sizeof g_crashNote, static_cast<std::size_t>(note.size()));
        g_crashNoteLength = 0;
        std::memcpy(g_crashNote, note.constData(), n);
        g_crashNoteLength = n;
    }

    QString LastEvents() const
    {
        QString s = QStringLiteral("last events:\n");
        for (const QString &e : m_lastEvents)
            s += QStringLiteral("  ") + e + u'\n';
        return s;
    }

    QString Replay() const
    {
        return QStringLiteral("replay: PLENMARK_MONKEY_SEED=0x%1 PLENMARK_MONKEY_EVENTS=%2 ./tst_monkey monkey:%3")
            .arg(m_seed, 0, 16)
            .arg(m_budget)
            .arg(m_row);
    }

    void Fail(int index, bool midAnimation, const QString &why)
    {
        // Events sent from pauses inside this one come before the check after it.
        m_failure = QStringLiteral("row %1, seed 0x%2, after event %3 of %4%5, %6 sent: %7\n")
                        .arg(m_row)
                        .arg(m_seed, 0, 16)
                        .arg(index)
                        .arg(m_budget)
                        .arg(midAnimation ? QStringLiteral(" (inside an animation)") : QString())
                        .arg(m_sent)
                        .arg(why)
                    + LastEvents() + Replay();
    }

    static inline Monkey *s_current = nullptr;

    const QString m_row;
    const quint32 m_seed;
    const int m_budget;
    const int m_startSpeedItem;
    DescriptionWindow &m_description;
    QRandomGenerator m_rng;
    const bool m_trace;
    QtMessageHandler m_previousHandler = nullptr;

    std::unique_ptr<MainWindow> m_form;
    bool m_running = false;
    bool m_inPause = false;
    int m_strokesToPause = 1;
    int m_sent = 0;
    int m_current = 0;
    int m_sessions = 0;
    int m_abouts = 0;
    int m_midAnimation = 0;
    int m_stepsSeen = 0;
    int m_shiftClicks = 0;
    bool m_pointCheck = false; // the event being sent presses Save handout or Use these

    // The event being sent.
    Act m_act = Act::ClickAnywhere;
    QPoint m_at;
    Qt::MouseButton m_button = Qt::LeftButton;
    Qt::KeyboardModifiers m_mods;
    Qt::Key m_key = Qt::Key_0;
    char m_char = 'a';
    int m_box = 0;
    int m_delta = 0;
    QString m_text;
    bool m_leaveWithTab = false;

    // The point and the frame of the step drawing now, and those of the last step.
    bool m_stepDrawing = false;
    DegMinSec m_stepLat;
    DegMinSec m_stepLong;
    SheetFrame m_stepFrame;
    int m_stepDrawn = -1; // the step m_stepLat, m_stepLong and m_stepFrame belong to
    bool m_numberKnown = false;
    DegMinSec m_numberLat;
    DegMinSec m_numberLong;
    bool m_blockFound = true;
    bool m_blockPublished = true;
    int m_numbersChecked = 0;

    MenuWatch m_menuWatch{[this](QMenu &menu) { OnMenu(menu); }};
    QStringList m_warnings;
    QString m_wrongMessage;
    QString m_failure;
    std::deque<QString> m_lastEvents;
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    QTemporaryDir m_workDir;
    QString m_startDir;
    std::optional<QDateTime> m_startDirImage; // an IndexMap.bmp already there, by its time
    std::unique_ptr<DescriptionWindow> m_description;

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        RegisterBundledFonts();
        // The language radios write their setting here, not into the user's.
        QStandardPaths::setTestModeEnabled(true);
        // Shift-click saves IndexMap.bmp into the working folder.
        QVERIFY(m_workDir.isValid());
        m_startDir = QDir::currentPath();
        const QFileInfo before(m_startDir + QStringLiteral("/IndexMap.bmp"));
        if (before.exists())
            m_startDirImage = before.lastModified();
        QVERIFY(QDir::setCurrent(m_workDir.path()));
        m_description = std::make_unique<DescriptionWindow>();

        struct sigaction action {};
        action.sa_handler = &OnFatalSignal;
        sigemptyset(&action.sa_mask);
        for (int sig : kFatalSignals)
            sigaction(sig, &action, &g_previousActions[sig]);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(&WriteCrashNote);
#endif
    }

    void cleanupTestCase()
    {
        for (int sig : kFatalSignals)
            sigaction(sig, &g_previousActions[sig], nullptr);
        m_description.reset();
        QDir::setCurrent(m_startDir);
        const QFileInfo after(m_startDir + QStringLiteral("/IndexMap.bmp"));
        QCOMPARE(after.exists(), m_startDirImage.has_value());
        if (m_startDirImage)
            QCOMPARE(after.lastModified(), *m_startDirImage);
    }

    void monkey_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("speedItem");
        bool fromEnvironment = false;
        const quint32 given = qEnvironmentVariable("PLENMARK_MONKEY_SEED").toUInt(&fromEnvironment, 0);
        auto seed = [&](quint32 fixed) { return fromEnvironment ? given : fixed; };
        // The speed each row starts at; the monkey changes it as it goes.
        QTest::newRow("slow") << seed(0x51f0u) << 0;
        QTest::newRow("normal") << seed(0x2b7du) << 1;
        QTest::newRow("fast") << seed(0xc4a9u) << 2;
        // Regression: a series radio clicked during a step, then Find a sheet, put the old
        // series in force while the Open run's step 4 was still current.
        QTest::newRow("seed7") << seed(0x7u) << 1;
    }

    void monkey()
    {
        QFETCH(quint32, seed);
        QFETCH(int, speedItem);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
        const int events = qEnvironmentVariableIsSet("PLENMARK_MONKEY_EVENTS")
                               ? qEnvironmentVariableIntValue("PLENMARK_MONKEY_EVENTS")
                               : kDefaultEvents;
        QVERIFY2(events > 0, "PLENMARK_MONKEY_EVENTS must be a positive number");

        Monkey monkey(QString::fromLatin1(QTest::currentDataTag()), seed, events, speedItem, *m_description);
        const QString failure = monkey.Run();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Shift-click saved into the temporary working folder.
        const QString saved = m_workDir.filePath(QStringLiteral("IndexMap.bmp"));
        QCOMPARE(QFileInfo::exists(saved), monkey.ShiftClicks() > 0);
        QFile::remove(saved);
        qInfo("%d events, %d inside animations; %d looks at a finished step, %d numbers checked; %d runs of the window",
              events, monkey.MidAnimationEvents(), monkey.Steps(), monkey.NumbersChecked(), monkey.Sessions());
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
