// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controlpanel.h"
#include "app/entry.h"
#include "app/imageview.h"
#include "app/mainwindow.h"
#include "app/screenfit.h"
#include "app/steptoolbar.h"
#include "app/tutorial/drawingarea.h"
#include "app/tutorial/steptexts.h"
#include "diagram/sheetdiagram.h"
#include "dialogs/description.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "i18n/settingsfile.h"
#include "keymap/keymapview.h"
#include "keymap/projection.h"
#include "style/faces.h"
#include "style/look.h"
#include "tests/support/angles.h"
#include "tests/support/series.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace plenmark;
using namespace testsupport;

namespace {

struct Harness {
    std::unique_ptr<MainWindow> form;
    int beeps = 0;
    int abouts = 0;
    QStringList messages;
};

QString MemoText(const MainWindow &f)
{
    return WithoutJoiners(f.instructionsBox->toPlainText());
}

// Types the point into the six entry boxes.
void EnterPoint(MainWindow &f, const DegMinSec &lat, const DegMinSec &lon)
{
    const int values[6] = {lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes, lon.seconds};
    for (int i = 0; i < 6; ++i)
        f.edits[static_cast<std::size_t>(i)]->setText(QString::number(values[i]));
}

// The sheet of a level that holds the point, as the engine bounds it.
SheetFrame EngineFrame(Series series, int level, const DegMinSec &lat, const DegMinSec &lon)
{
    const std::optional<Sheet> sheet = SheetAt(series, level, DmsToSeconds(lat), DmsToSeconds(lon));
    if (!sheet)
        return {};
    const SheetBounds &b = sheet->bounds;
    return Frame({.south = SecondsToDms(b.southSec),
                  .north = SecondsToDms(b.northSec),
                  .west = SecondsToDms(b.westSec),
                  .east = SecondsToDms(b.eastSec)});
}

// Whether the key map in use labels one of its index sheets so.
bool HasSheetLabel(MainWindow &f, const char *label)
{
    const std::vector<TopoPointInfo> &labels = f.View().Data().sheetIndexLabels;
    return std::any_of(labels.begin(), labels.end(),
                       [label](const TopoPointInfo &p) { return p.label == QLatin1String(label); });
}

// Where the drawing area shows the middle of an image pixel, in its own coordinates.
QPoint OnScreen(const MainWindow &f, QPoint imagePixel)
{
    const QRectF shown = f.drawingArea->ImageRect();
    return (shown.topLeft() + (QPointF(imagePixel) + QPointF(0.5, 0.5)) * f.drawingArea->ViewScale()).toPoint();
}

// Moves the pointer over an image pixel, from elsewhere so that the move is not dropped
// as no move at all; gives the pixel the drawing area reads there, which at a scale under
// 1 may be a neighbour.
QPoint MovePointerTo(MainWindow &f, QPoint imagePixel)
{
    const QPoint to = OnScreen(f, imagePixel);
    QTest::mouseMove(f.drawingArea, to + QPoint(7, 5));
    QTest::mouseMove(f.drawingArea, to);
    return f.drawingArea->ToImage(to);
}

// The Place box's list of places, once it has been made.
QAbstractItemView *PlaceList(const MainWindow &f)
{
    const QCompleter *completer = f.findChild<QCompleter *>();
    return completer ? completer->popup() : nullptr;
}

QStringList BoxTexts(const MainWindow &f)
{
    QStringList texts;
    for (const DigitEdit *e : f.edits)
        texts << e->text();
    return texts;
}

int VisibleStepLabels(const MainWindow &f)
{
    return int(std::count_if(f.stepLabels.begin(), f.stepLabels.end(), [](QLabel *l) { return l->isVisible(); }));
}

// The step the step list marks as on show, on its tint; -1 for none, -2 for more than one.
int StepOnShow(const MainWindow &f)
{
    int found = -1;
    for (std::size_t i = 0; i < f.stepLabels.size(); ++i) {
        const QLabel *l = f.stepLabels[i];
        if (!l->autoFillBackground()
            || l->palette().color(QPalette::Window) != Colour(Look::Design, ColourRole::FoundTint))
            continue;
        found = found == -1 ? static_cast<int>(i) : -2;
    }
    return found;
}

QByteArray Where(const QRect &r)
{
    return QByteArray::number(r.x()) + "," + QByteArray::number(r.y()) + " " + QByteArray::number(r.width()) + "x"
           + QByteArray::number(r.height());
}

// A control as a failure message names it: its class and its caption, or where it lies
// when it has none.
QString Name(const QWidget *w)
{
    QString caption = w->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        caption = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        caption = button->text();
    else if (const auto *box = qobject_cast<const QGroupBox *>(w))
        caption = box->title();
    const QString className = QString::fromLatin1(w->metaObject()->className());
    if (caption.isEmpty())
        return className + " at " + QString::fromLatin1(Where(w->geometry()));
    return className + " \"" + caption + '"';
}

// Whether the instructions box shows its last line whole.
bool LastLineShows(const MainWindow &f)
{
    QTextCursor end(f.instructionsBox->document());
    end.movePosition(QTextCursor::End);
    return f.instructionsBox->viewport()->rect().contains(f.instructionsBox->cursorRect(end));
}

// A part of the window that a user reads or clicks, in window coordinates; `control`
// is null for a group's title.
struct Piece {
    const QWidget *control;
    QString name;
    QRect area;
};

// The pixels a one-line text covers when drawn with this alignment inside `box`: its
// glyphs' own outline, not the advance widths and line height around them. The outline
// is rounded out to whole pixels; its outermost ones are only edged by antialiasing,
// so they are left out.
QRect Ink(const QFontMetrics &metrics, const QRect &box, Qt::Alignment alignment, const QString &text)
{
    const QRect line = metrics.boundingRect(box, int(alignment), text);
    return metrics.tightBoundingRect(text).translated(line.x(), line.y() + metrics.ascent()).adjusted(1, 1, -1, -1);
}

// Where a label's text shows, in the label's coordinates.
QRect TextArea(const QLabel *label)
{
    return Ink(label->fontMetrics(), label->contentsRect(), label->alignment(), label->text());
}

// Where a group box's title shows, in the box's coordinates.
QRect GroupBoxTitle(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect place = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return Ink(box->fontMetrics(), place, box->alignment(), box->title());
}

// Whether a widget only holds and arranges controls: a panel, a scroll area, a group.
bool HoldsControls(const QWidget *w)
{
    return qobject_cast<const QGroupBox *>(w) || qobject_cast<const QScrollArea *>(w)
           || qobject_cast<const ControlPanel *>(w) || qobject_cast<const StepToolBar *>(w)
           || w->metaObject() == &QWidget::staticMetaObject;
}

// Every control of the panel and of its groups and strips as laid out: its name, where
// it lies in the panel and the pixel size of its face, one a line.
QStringList PanelLayout(const ControlPanel *panel, const QWidget *holder)
{
    QStringList lines;
    for (const QWidget *w : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        lines << Name(w) + u' ' + QString::fromLatin1(Where(QRect(w->mapTo(panel, QPoint()), w->size()))) + u' '
                     + QString::number(w->font().pixelSize());
        if (HoldsControls(w))
            lines << PanelLayout(panel, w);
    }
    return lines;
}

// Walks the visible controls under `holder`, checking that each lies whole inside its
// holder, and gathers what a user reads or clicks: group titles, labels' texts and
// every other control whole.
void Gather(const QWidget *holder, const QWidget *window, std::vector<Piece> &pieces)
{
    const auto inWindow = [window](const QWidget *w, const QRect &r) {
        return r.translated(w->mapTo(window, QPoint()));
    };
    if (const auto *box = qobject_cast<const QGroupBox *>(holder))
        pieces.push_back({nullptr, "the title of " + Name(box), inWindow(box, GroupBoxTitle(box))});
    for (const QWidget *w : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        const QByteArray name = Name(w).toUtf8();
        const auto *label = qobject_cast<const QLabel *>(w);
        const QRect area = label ? TextArea(label) : w->rect();
        QVERIFY2(!area.isEmpty(), (name + " shows nothing").constData());
        QVERIFY2(holder->rect().contains(area.translated(w->pos())),
                 (name + " at " + Where(area.translated(w->pos())) + " reaches out of " + Name(holder).toUtf8())
                     .constData());
        if (HoldsControls(w)) {
            Gather(w, window, pieces);
            if (QTest::currentTestFailed())
                return;
        } else {
            pieces.push_back({w, Name(w), inWindow(w, area)});
        }
    }
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    Harness h;

    MainWindow &Form() { return *h.form; }

    void SetSpeed(int item) { Form().speedButtons->button(item)->click(); }

    // Buttons Previous, Next, Repeat, Clear as enabled now.
    QString ButtonStates()
    {
        MainWindow &f = Form();
        auto yn = [](QPushButton *b) { return b->isEnabled() ? QStringLiteral("y") : QStringLiteral("n"); };
        return yn(f.PrevBtn) + yn(f.NextBtn) + yn(f.RepBtn) + yn(f.ClearBtn);
    }

    // A new window, built in the language installed now.
    void MakeForm()
    {
        h = Harness{};
        h.form = std::make_unique<MainWindow>();
        h.form->beep = [this] { ++h.beeps; };
        h.form->showMessage = [this](const QString &t) { h.messages << t; };
        h.form->showAboutBox = [this] { ++h.abouts; };
        h.form->resize(1200, 780);
        h.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
        // The first paint zooms the key map in.
        QTRY_COMPARE(h.form->View().Zoom(), 1.0);
    }

    // The window built again with the language installed; English comes back at cleanup.
    void RebuildIn(Language language)
    {
        h.form.reset();
        QVERIFY(InstallLanguage(language));
        MakeForm();
    }

    // The window in `language`: the English one init() made, or one built anew in
    // another language; false when that failed.
    bool UseLanguage(Language language)
    {
        if (language != Language::English)
            RebuildIn(language);
        return !QTest::currentTestFailed();
    }

    // A test's rows, one for each language.
    static void LanguageRows()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Hindi") << Language::Hindi;
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        // The faces the program ships, Devanagari included, as the program entry loads them.
        RegisterBundledFonts();
        // The language choice writes its setting here, not into the user's.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() { MakeForm(); }

    void cleanup()
    {
        h.form.reset();
        InstallLanguage(Language::English);
    }

    // A whole point pasted into the first box fills all six and says how it was rounded,
    // and START runs it; a text that is no point leaves the boxes and says why, with no
    // beep and no message box; a plain number is pasted as before.
    void pasteWholePoint()
    {
        MainWindow &f = Form();
        QClipboard *clipboard = QApplication::clipboard();
        clipboard->setText(QStringLiteral("7"));
        if (clipboard->text() != QStringLiteral("7"))
            QSKIP("no clipboard on this platform");
        SetSpeed(2);
        auto boxes = [&f] {
            QStringList texts;
            for (const DigitEdit *edit : f.edits)
                texts << edit->text();
            return texts;
        };
        auto lastNote = [&f] { return WithoutJoiners(f.instructionsBox->toPlainText()).split(u'\n').last(); };
        f.edits[0]->setFocus();

        f.edits[0]->clear();
        QTest::keyClick(f.edits[0], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.edits[0]->text(), QStringLiteral("7"));

        const QStringList before = boxes();
        clipboard->setText(QStringLiteral("24°61′ 73°"));
        QTest::keyClick(f.edits[0], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxes(), before);
        QCOMPARE(lastNote(),
                 QStringLiteral("The pasted text is not a point: latitude \"24°61′\": minutes must be 0 to 59"));
        QCOMPARE(h.beeps, 0);
        QVERIFY(h.messages.isEmpty());

        // Through the context menu's Paste this time.
        clipboard->setText(QStringLiteral("18°40′00.54″N 81°10′41.83″E"));
        const QPoint at(2, 2);
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, f.edits[0]->mapToGlobal(at));
        QApplication::sendEvent(f.edits[0], &menuEvent);
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        QCOMPARE(boxes(), (QStringList{"18", "40", "1", "81", "10", "42"}));
        QCOMPARE(lastNote(), QStringLiteral("Read 18°40′00.54″N 81°10′41.83″E as 18°40′1″ N 81°10′42″ E, to the "
                                            "nearest second."));

        const char *const numbers[6] = {"E44", "E44J", "E44J02", "E44J02/NE", "E44J02I", "E44J02I14"};
        for (const char *number : numbers) {
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
            QCOMPARE(f.sheetNumberLabel->text(), QString::fromLatin1(number));
        }
        QCOMPARE(h.messages, QStringList());
    }

    void startValues()
    {
        MainWindow &f = Form();
        const TutorialRun &s = f.State();
        QCOMPARE(s.currentStep, -1);
        QCOMPARE(f.Clock().Speed(), SpeedNormal);
        QCOMPARE(f.speedButtons->checkedId(), 1);
        QCOMPARE(ButtonStates(), QStringLiteral("nyny"));
        QCOMPARE(f.NextBtn->text(), QStringLiteral("START"));
        QVERIFY(!f.sheetNumberCaption->isVisible());
        QVERIFY(!f.sheetNumberLabel->isVisible());
        QCOMPARE(MemoText(f), MainWindow::StartLine1() + u'\n' + MainWindow::StartLine2());
        QVERIFY(f.textBlinkTimer->isActive());
        QVERIFY(!f.stepBlinkTimer->isActive());
        QCOMPARE(h.abouts, 1); // the about box opened once at the first show
        // Before START the point is untouched by the texts in the boxes.
        QCOMPARE(s.inputLat, Dms(0, 0, 0));
        // The steps read from top to bottom in their order.
        for (int i = 0; i + 1 < 6; ++i)
            QVERIFY(f.stepLabels[i]->geometry().bottom() < f.stepLabels[i + 1]->geometry().top());
    }

    void columnHeadings_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QSize>("window");
        for (const Language language : {Language::English, Language::Hindi})
            for (const QSize window :
                 {QSize(1024, 581), QSize(1366, 768), QSize(1600, 900), QSize(1920, 1080), QSize(2560, 1440)})
                QTest::newRow(QByteArray(language == Language::Hindi ? "Hindi, " : "English, ")
                              + QByteArray::number(window.width()) + "x" + QByteArray::number(window.height()))
                    << language << window;
    }
    // Each heading stands centred over its column of boxes, whole, and clear of the next,
    // at every size of the panel. The middle one once read "Minuts"; spelt "Minutes" in
    // the design's face it ran into "Seconds" with no space between them.
    void columnHeadings()
    {
        QFETCH(Language, language);
        QFETCH(QSize, window);
        if (!UseLanguage(language))
            return;
        MainWindow &f = Form();
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        const QLabel *headings[3] = {f.panel->degreesHeading, f.panel->minutesHeading, f.panel->secondsHeading};
        if (language == Language::English) {
            QCOMPARE(headings[0]->text(), QStringLiteral("Degrees"));
            QCOMPARE(headings[1]->text(), QStringLiteral("Minutes"));
            QCOMPARE(headings[2]->text(), QStringLiteral("Seconds"));
        }
        int lastRight = std::numeric_limits<int>::min();
        for (std::size_t i = 0; i < 3; ++i) {
            const QLabel *heading = headings[i];
            const QWidget *box = f.panel->edits[i];
            const int centre = heading->geometry().center().x();
            QVERIFY2(std::abs(centre - box->geometry().center().x()) <= 1, qPrintable(heading->text()));
            const int advance = heading->fontMetrics().horizontalAdvance(heading->text());
            QVERIFY2(advance <= heading->width(), qPrintable(heading->text()));
            QVERIFY2(centre - advance / 2 >= lastRight + 3, qPrintable(heading->text()));
            lastRight = centre + advance / 2;
        }
    }

    void controlsStayClearOfEachOther_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("textFactor");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("practice");
        struct Size {
            QSize window;
            double textFactor;
        };
        for (const Language language : {Language::English, Language::Hindi}) {
            const QByteArray in = language == Language::Hindi ? ", in Hindi" : "";
            // 1024 x 581: maximised on a 1024 x 600 screen under a title bar. 911 x 493:
            // maximised on a 1366 x 768 screen at QT_FONT_DPI=144, which Qt makes a device
            // pixel ratio of 1.5; 1366 x 740 at 125 % and 150 %: the same screen where Qt
            // leaves the DPI to the fonts, or a desktop's large text.
            for (const Size size :
                 {Size{QSize(1024, 581), 1.0}, Size{QSize(1024, 600), 1.0}, Size{QSize(1366, 768), 1.0},
                  Size{QSize(1600, 900), 1.0}, Size{QSize(1920, 1080), 1.0}, Size{QSize(2100, 1120), 1.0},
                  Size{QSize(2560, 1440), 1.0}, Size{QSize(911, 493), 1.0}, Size{QSize(1366, 740), 1.25},
                  Size{QSize(1366, 740), 1.5}, Size{QSize(1920, 1050), 2.0}}) {
                QByteArray name =
                    QByteArray::number(size.window.width()) + "x" + QByteArray::number(size.window.height());
                if (size.textFactor != 1.0)
                    name += " at " + QByteArray::number(qRound(size.textFactor * 100)) + " %";
                for (const int steps : {0, 6}) {
                    const QByteArray state = steps == 0 ? ", before START" : ", at the last step";
                    QTest::newRow(name + state + in) << language << size.window << size.textFactor << steps << false;
                }
                QTest::newRow(name + ", practising" + in) << language << size.window << size.textFactor << 1 << true;
            }
        }
    }
    // Nothing a user reads or clicks lies under something else, in a small, the design's
    // and a large window, and with text at 125 %, 150 % and 200 %: every visible control
    // is whole inside its panel or group and the window (so the panel does not scroll),
    // every label shows its whole text, and no two controls, labels' texts or group
    // titles overlap anywhere in the window. The whole drawing shows, rendered for the
    // size it is shown at. At the last step every step label is bold and the sheet
    // number shows, with the instructions box of a few lines above it, in the panel or in
    // the strip under the drawing. The same holds in Hindi, whose texts run longer, with
    // no warning from a text put together wrongly. In the larger windows the panel is
    // scaled up; there "Old Series" once rounded out of its group, and the Hindi
    // sheet-number caption rose out of the top of its label, and at 1.5 the Hindi title
    // of the Series group reached down into its first radio.
    void controlsStayClearOfEachOther()
    {
        QFETCH(Language, language);
        QFETCH(QSize, window);
        QFETCH(double, textFactor);
        QFETCH(int, steps);
        QFETCH(bool, practice);
        // Qt notes, and only notes, each space between Devanagari words that it takes
        // from the Latin face in force.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!\\s*OpenType support missing for )")));
        if (!UseLanguage(language))
            return;
        MainWindow &f = Form();
        f.SetTextFactor(textFactor);
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        SetSpeed(2);
        if (practice) {
            // A point asked and its first sheet answered: the number shows under the box.
            QVERIFY(f.SetPracticeMode(true));
            f.NewPointBtn->click();
            const TutorialRun &st = f.State();
            f.AnswerEdit->setText(QString::fromStdString(
                ComposeNumber(st.series, 1, DmsToSeconds(st.inputLat), DmsToSeconds(st.inputLong))));
            f.CheckBtn->click();
        } else {
            for (int s = 0; s < steps; ++s)
                f.NextBtnClick();
            if (steps > 0)
                f.seriesButtons->button(1)->click(); // waits for Clear, and says so
        }
        QCOMPARE(f.State().currentStep, steps - 1);
        QTRY_VERIFY(qFuzzyCompare(f.DrawingSurface().Scale(), f.drawingArea->RenderScale()));
        const QRectF drawing = f.drawingArea->ImageRect();
        QVERIFY(QRectF(f.drawingArea->rect()).contains(drawing));
        QVERIFY(f.rect().contains(QRect(f.drawingArea->mapTo(&f, QPoint()), f.drawingArea->size())));
        // Scaled to fit: it fills the drawing area's width or its height.
        QVERIFY(drawing.width() >= f.drawingArea->width() - 1 || drawing.height() >= f.drawingArea->height() - 1);
        QCOMPARE(f.DrawingSurface().Width(), 1045);
        QCOMPARE(f.DrawingSurface().Height(), 703);

        // Regression: at 1024 x 581 the panel scrolled, the sheet number under the
        // instructions cut in half; at 150 % the sheet number fell below the screen. The
        // panel shows whole, with no scroll bar; under the drawing the instructions box
        // holds three lines or more of the largest face it shows.
        QCOMPARE(f.panelScroll->verticalScrollBar()->maximum(), 0);
        QVERIFY(!f.panelScroll->verticalScrollBar()->isVisible());
        QCOMPARE(f.panel->InstructionsApart(), ArrangePanel(window, textFactor).instructionsApart);
        const QWidget *numberHolder = f.panel->InstructionsApart() ? f.instructionsStrip : f.panelScroll->viewport();
        QVERIFY(f.rect().contains(QRect(numberHolder->mapTo(&f, QPoint()), numberHolder->size())));
        if (steps > 0) {
            const QRect number(f.sheetNumberLabel->mapTo(numberHolder, QPoint()), f.sheetNumberLabel->size());
            QVERIFY2(numberHolder->rect().contains(number),
                     ("the sheet number at " + Where(number) + " is cut by the edge of its holder").constData());
        }
        if (f.panel->InstructionsApart()) {
            const int lines = f.instructionsBox->viewport()->height() / f.instructionsBox->fontMetrics().lineSpacing();
            QVERIFY2(lines >= 3, QByteArray::number(lines) + " lines");
        }

        std::vector<Piece> pieces;
        Gather(&f, &f, pieces);
        if (QTest::currentTestFailed())
            return;

        std::vector<const QWidget *> expected{f.instructionsBox, f.drawingArea,      f.PrevBtn,  f.NextBtn,
                                              f.RepBtn,          f.ClearBtn,         f.DescBtn,  f.exitBtn,
                                              f.aboutBtn,        f.panel->FindLabel, f.FindEdit, f.PlayBtn,
                                              f.HandoutBtn,      f.HighContrastBox};
        expected.insert(expected.end(), f.edits.begin(), f.edits.end());
        for (const QAbstractButton *b : f.modeButtons->buttons())
            expected.push_back(b);
        if (practice) {
            expected.insert(expected.end(), {f.NewPointBtn, f.UsePointBtn, f.SummaryBtn, f.AskLabel, f.AnswerEdit,
                                             f.CheckBtn, f.ShowAnswerBtn, f.ScoreLabel});
            for (const QAbstractButton *b : f.difficultyButtons->buttons())
                expected.push_back(b);
        } else {
            expected.insert(expected.end(), f.stepLabels.begin(), f.stepLabels.end());
        }
        for (const QAbstractButton *b : f.speedButtons->buttons())
            expected.push_back(b);
        for (const QAbstractButton *b : f.seriesButtons->buttons())
            expected.push_back(b);
        for (const QAbstractButton *b : f.languageButtons->buttons())
            expected.push_back(b);
        if (steps > 0)
            expected.insert(expected.end(), {f.sheetNumberCaption, f.sheetNumberLabel});
        if (steps > 0 && !practice)
            expected.push_back(f.panel->seriesWaitLabel);
        for (const QWidget *w : expected) {
            const bool found =
                std::any_of(pieces.begin(), pieces.end(), [w](const Piece &p) { return p.control == w; });
            QVERIFY2(found, (Name(w).toUtf8() + " is not among the visible controls").constData());
        }

        for (const Piece &p : pieces) {
            const auto *label = qobject_cast<const QLabel *>(p.control);
            if (!label)
                continue;
            // Regression: "Map Sheet Number" lost a pixel at each end (184 px of glyphs in a
            // 182 px label).
            QVERIFY2(label->rect().contains(TextArea(label)),
                     (p.name.toUtf8() + " cuts its text: " + Where(TextArea(label)) + " in " + Where(label->rect()))
                         .constData());
        }
        // Every button and radio has room for its whole caption, Next for the longest it
        // shows during a run, and the sheet-number box for its hint inside its frame and
        // its two-pixel margins.
        for (const QAbstractButton *b : f.findChildren<QAbstractButton *>())
            QVERIFY2(b->sizeHint().width() <= b->width(),
                     (Name(b).toUtf8() + " needs " + QByteArray::number(b->sizeHint().width()) + " px, has "
                      + QByteArray::number(b->width()))
                         .constData());
        for (Series series : {Series::Open, Series::Old})
            for (int step = 0; step < StepCount(series); ++step)
                for (const QString &caption :
                     {MainWindow::CalculatingCaption(ShortScaleName(series, StepLevel(series, step))),
                      MainWindow::NextCaption(ShortScaleName(series, StepLevel(series, step)))})
                    QVERIFY2(f.NextBtn->fontMetrics().horizontalAdvance(caption) < f.NextBtn->width() - 8,
                             qPrintable(caption + " does not fit Next"));
        const int frame = f.FindEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, f.FindEdit);
        QVERIFY(f.FindEdit->fontMetrics().horizontalAdvance(f.FindEdit->placeholderText()) + 2 * frame + 4
                <= f.FindEdit->width());

        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                QVERIFY2(!pieces[i].area.intersects(pieces[j].area),
                         (pieces[i].name.toUtf8() + " at " + Where(pieces[i].area) + " overlaps "
                          + pieces[j].name.toUtf8() + " at " + Where(pieces[j].area))
                             .constData());
    }

    void panelGrowsWithTheWindow_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("design"); // no larger than the design's window
        for (const Language language : {Language::English, Language::Hindi}) {
            const QByteArray in = language == Language::Hindi ? "Hindi, " : "English, ";
            for (const QSize window : {QSize(1024, 581), QSize(1024, 600), QSize(1366, 768), QSize(1366, 1080),
                                       QSize(1920, 700), QSize(1600, 900), QSize(1920, 1080), QSize(2560, 1440)})
                QTest::newRow(in + QByteArray::number(window.width()) + "x" + QByteArray::number(window.height()))
                    << language << window << (window.width() <= 1366 || window.height() <= 768);
        }
    }
    // Up to the design's window, in its width or its height, the panel is laid out as
    // designed, and again exactly so after the window has been larger. Larger every way,
    // it grows, the drawing beside it taking the rest, and at 1920 x 1080 the
    // instructions read in a face of 18 px or more and the sheet number of 28 px or more.
    // The instructions box keeps its last line in view throughout, and the sheet number
    // shows whole.
    void panelGrowsWithTheWindow()
    {
        QFETCH(Language, language);
        QFETCH(QSize, window);
        QFETCH(bool, design);
        if (!UseLanguage(language))
            return;
        MainWindow &f = Form();
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        SetSpeed(2);
        f.NextBtnClick();
        f.NextBtnClick();
        QTRY_VERIFY(LastLineShows(f));
        QCOMPARE(f.sheetNumberLabel->text(), f.sheetNumberLabel->toolTip());
        QCOMPARE(f.panelScroll->verticalScrollBar()->maximum(), 0);
        const int memoPixels = f.instructionsBox->font().pixelSize();
        const int numberPixels = f.sheetNumberLabel->font().pixelSize();
        if (design) {
            QCOMPARE(f.panel->Scale(), 1.0);
            QCOMPARE(f.panelScroll->width(), kPanelWidth);
            QCOMPARE(memoPixels, 16);
            QCOMPARE(numberPixels, 27);
        } else {
            QVERIFY(f.panel->Scale() > 1.0);
            QCOMPARE(f.panelScroll->width(), f.panel->PanelWidth());
            QVERIFY(f.panel->PanelWidth() > kPanelWidth);
            QVERIFY2(memoPixels > 16, QByteArray::number(memoPixels));
            QVERIFY2(numberPixels > 27, QByteArray::number(numberPixels));
            // The drawing shows at least as large beside the panel as it would beside
            // the design's.
            const QRectF drawing = f.drawingArea->ImageRect();
            QVERIFY(drawing.width() >= f.panel->Scale() * kDesignDrawingSize.width() - 1);
            if (window == QSize(1920, 1080)) {
                QVERIFY2(memoPixels >= 18, QByteArray::number(memoPixels));
                QVERIFY2(numberPixels >= 28, QByteArray::number(numberPixels));
            }
        }
        // Larger, then back: everything where it was, in the face it had.
        const QStringList before = PanelLayout(f.panel, f.panel);
        const QSize larger = window.expandedTo(QSize(2560, 1440)) + QSize(320, 180);
        f.resize(larger);
        QTRY_COMPARE(f.size(), larger);
        QTRY_VERIFY(LastLineShows(f));
        QVERIFY(f.instructionsBox->font().pixelSize() > memoPixels);
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        QTRY_VERIFY(LastLineShows(f));
        QCOMPARE(PanelLayout(f.panel, f.panel), before);
    }

    void panelScrollsBesideItsGroups_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("textFactor");
        QTest::addColumn<QSize>("tall"); // a window that holds the panel whole
        for (const Language language : {Language::English, Language::Hindi}) {
            const QByteArray in = language == Language::Hindi ? ", in Hindi" : "";
            QTest::newRow("1024x480" + in) << language << QSize(1024, 480) << 1.0 << QSize(1200, 780);
            // A 1024 x 600 screen at QT_FONT_DPI=144, which Qt makes a ratio of 1.5.
            QTest::newRow("683x380" + in) << language << QSize(683, 380) << 1.0 << QSize(1200, 780);
            QTest::newRow("1366x740 at 200 %" + in) << language << QSize(1366, 740) << 2.0 << QSize(1920, 1050);
        }
    }
    // Regression: in a window too short for the panel its scroll bar lay over the right
    // edge of the Mode and Language groups. The bar stands beside them and every group
    // shows whole across. The sheet number shows whole, under the drawing where the
    // instructions stand there, else with the panel scrolled to its end; once the window
    // is tall again the bar goes and its room with it.
    void panelScrollsBesideItsGroups()
    {
        QFETCH(Language, language);
        QFETCH(QSize, window);
        QFETCH(double, textFactor);
        QFETCH(QSize, tall);
        if (!UseLanguage(language))
            return;
        MainWindow &f = Form();
        f.SetTextFactor(textFactor);
        SetSpeed(2);
        f.NextBtnClick();
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        QScrollBar *bar = f.panelScroll->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        QWidget *viewport = f.panelScroll->viewport();
        QTRY_VERIFY(viewport->width() >= f.panel->PanelWidth());
        const QRect barArea(bar->mapTo(&f, QPoint()), bar->size());
        for (const QWidget *w : f.panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            QVERIFY2(w->geometry().right() < viewport->width(),
                     (Name(w).toUtf8() + " reaches under the scroll bar").constData());
            QVERIFY2(!QRect(w->mapTo(&f, QPoint()), w->size()).intersects(barArea),
                     (Name(w).toUtf8() + " lies under the scroll bar").constData());
        }
        QWidget *numberHolder = viewport;
        if (f.panel->InstructionsApart())
            numberHolder = f.instructionsStrip;
        else
            bar->setValue(bar->maximum());
        const QRect number(f.sheetNumberLabel->mapTo(numberHolder, QPoint()), f.sheetNumberLabel->size());
        QVERIFY2(numberHolder->rect().contains(number), ("the sheet number lies at " + Where(number)).constData());
        QVERIFY(f.rect().contains(QRect(numberHolder->mapTo(&f, QPoint()), numberHolder->size())));

        f.resize(tall);
        QTRY_COMPARE(f.size(), tall);
        QTRY_VERIFY(!bar->isVisible());
        QTRY_COMPARE(f.panelScroll->width(), f.panel->PanelWidth());
    }

    void instructionsShowTheirLastLine_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("steps");
        for (const Language language : {Language::English, Language::Hindi}) {
            const QByteArray in = language == Language::Hindi ? "Hindi" : "English";
            // At 1600 x 840 the window's 60 pixels more lay the panel out at a larger scale.
            for (const QSize window : {QSize(1024, 581), QSize(1366, 768), QSize(1600, 840)}) {
                const QByteArray size = QByteArray::number(window.width()) + "x" + QByteArray::number(window.height());
                QTest::newRow(in + ", " + size + ", step 1") << language << window << Series::Open << 2;
                QTest::newRow(in + ", " + size + ", old step 2") << language << window << Series::Old << 3;
                if (window.height() < 768)
                    QTest::newRow(in + ", " + size + ", last step") << language << window << Series::Open << 6;
            }
        }
    }
    // Regression: in Hindi, step 1's instructions stopped short of their end, the line
    // naming the other series' sheet hidden and the line above it cut in half. The box
    // shows the last line written, whole, in every language, and again after the
    // window has changed its height.
    void instructionsShowTheirLastLine()
    {
        QFETCH(Language, language);
        QFETCH(QSize, window);
        QFETCH(Series, series);
        QFETCH(int, steps);
        if (!UseLanguage(language))
            return;
        MainWindow &f = Form();
        const auto lastLineShows = [&f] {
            QTextCursor end(f.instructionsBox->document());
            end.movePosition(QTextCursor::End);
            return f.instructionsBox->viewport()->rect().contains(f.instructionsBox->cursorRect(end));
        };
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        SetSpeed(2);
        QVERIFY(f.SetSeries(series));
        for (int s = 0; s < steps; ++s)
            f.NextBtnClick();
        QCOMPARE(f.State().currentStep, steps - 1);
        // More lines than the box holds, so that it has to scroll to show the last.
        QVERIFY(f.instructionsBox->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(lastLineShows());
        f.resize(window + QSize(0, 60));
        QTRY_COMPARE(f.size(), window + QSize(0, 60));
        QTRY_VERIFY(lastLineShows());
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        QTRY_VERIFY(lastLineShows());
    }

    // The series radios choose the series taught from the next START.
    void seriesRadiosChooseTheSeries()
    {
        MainWindow &f = Form();
        QCOMPARE(f.seriesButtons->checkedId(), 0);
        QTest::mouseClick(f.seriesButtons->button(1), Qt::LeftButton);
        QCOMPARE(f.State().series, Series::Old);
        QTest::mouseClick(f.seriesButtons->button(0), Qt::LeftButton);
        QCOMPARE(f.State().series, Series::Open);
        QVERIFY(!f.panel->seriesWaitLabel->isVisible());

        // During a run the series chosen waits for Clear, and says so under the series.
        // Regression: the radio showed checked with no word that it was not yet in force.
        f.NextBtnClick();
        QTest::mouseClick(f.seriesButtons->button(1), Qt::LeftButton);
        QCOMPARE(f.State().series, Series::Open);
        QVERIFY(f.panel->seriesWaitLabel->isVisible());
        QCOMPARE(f.panel->seriesWaitLabel->text(), QStringLiteral("Old Series after Clear"));
        QTest::mouseClick(f.seriesButtons->button(0), Qt::LeftButton); // back to the one in force
        QVERIFY(!f.panel->seriesWaitLabel->isVisible());
        QTest::mouseClick(f.seriesButtons->button(1), Qt::LeftButton);
        QVERIFY(f.panel->seriesWaitLabel->isVisible());
        f.ClearBtnClick();
        QTRY_COMPARE(f.State().series, Series::Old);
        QVERIFY(!f.panel->seriesWaitLabel->isVisible());
    }

    // The language radio shows the language in force; choosing the other stores its code
    // for the next start and says so in both languages, by mouse or by the arrow keys;
    // choosing back the language in force stores it and says nothing.
    void languageChoiceStoresTheCode_data()
    {
        QTest::addColumn<Language>("inForce");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("English, clicked") << Language::English << false;
        QTest::newRow("English, arrow key") << Language::English << true;
        QTest::newRow("Hindi, clicked") << Language::Hindi << false;
    }
    void languageChoiceStoresTheCode()
    {
        QFETCH(Language, inForce);
        QFETCH(bool, byKey);
        QSettings().remove(QLatin1String(kLanguageSetting));
        if (inForce != Language::English) {
            RebuildIn(inForce);
            if (QTest::currentTestFailed())
                return;
        }
        MainWindow &f = Form();
        const int inForceId = inForce == Language::Hindi ? 1 : 0;
        const int otherId = 1 - inForceId;
        QCOMPARE(f.languageButtons->checkedId(), inForceId);
        QAbstractButton *other = f.languageButtons->button(otherId);
        QAbstractButton *back = f.languageButtons->button(inForceId);
        if (byKey) {
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            back->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(back->hasFocus());
            QTest::keyClick(back, otherId > inForceId ? Qt::Key_Right : Qt::Key_Left);
        } else {
            QTest::mouseClick(other, Qt::LeftButton);
        }
        QCOMPARE(f.languageButtons->checkedId(), otherId);
        const Language chosen = otherId == 1 ? Language::Hindi : Language::English;
        QCOMPARE(QSettings().value(QLatin1String(kLanguageSetting)).toString(), LanguageCode(chosen));
        const QString name = LanguageName(chosen);
        QCOMPARE(h.messages, QStringList{"The language changes to " + name + " when Plenmark is started again.\n\n"
                                         + "Plenmark को फिर से शुरू करने पर भाषा " + name + " हो जाएगी।"});

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(f.languageButtons->checkedId(), inForceId);
        QCOMPARE(QSettings().value(QLatin1String(kLanguageSetting)).toString(), LanguageCode(inForce));
        QCOMPARE(h.messages.size(), 1);
        QSettings().remove(QLatin1String(kLanguageSetting));
    }

    // A language choice that cannot be stored (a directory where the settings file goes)
    // says so in the window and shows the language in force again: it was lost unsaid.
    void languageChoiceRefused()
    {
        // The file the choice goes to is the one QSettings() names.
        QCOMPARE(SettingsFilePath(), QSettings().fileName());
        const QString path = SettingsFilePath();
        QVERIFY(!QFileInfo::exists(path) || QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        const auto removeDirectory = qScopeGuard([&] { QDir().rmdir(path); });
        MainWindow &f = Form();
        QTest::mouseClick(f.languageButtons->button(1), Qt::LeftButton);
        QCOMPARE(f.languageButtons->checkedId(), 0);
        QCOMPARE(h.messages, QStringList{"The language could not be saved: the settings file \"" + path
                                         + "\" is not a regular file."});
        QVERIFY(QFileInfo(path).isDir());
    }

    // The seven tool-bar buttons in their designed order from left to right, each whole
    // inside the tool bar and the window, and each the control that a click on its
    // middle reaches. A click on none takes the focus from an entry box.
    void toolBarButtonsInOrderAndReachable()
    {
        MainWindow &f = Form();
        int leftEdge = -1;
        for (QPushButton *b : {f.PrevBtn, f.NextBtn, f.RepBtn, f.ClearBtn, f.DescBtn, f.exitBtn, f.aboutBtn}) {
            const QByteArray name = Name(b).toUtf8();
            const QRect inWindow(b->mapTo(&f, QPoint(0, 0)), b->size());
            QVERIFY2(!inWindow.isEmpty(), (name + " has no size").constData());
            QVERIFY2(f.toolBar->rect().contains(b->geometry()), (name + " reaches out of the tool bar").constData());
            QVERIFY2(f.rect().contains(inWindow), (name + " reaches out of the window").constData());
            QVERIFY2(inWindow.left() > leftEdge, (name + " does not start right of the button before it").constData());
            leftEdge = inWindow.right();
            QCOMPARE(f.childAt(inWindow.center()), b);
            QVERIFY2(!(b->focusPolicy() & Qt::ClickFocus), (name + " takes the focus on a click").constData());
        }
    }

    void pauseHandlesEventsAtNormalOnly()
    {
        MainWindow &f = Form();
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        f.Clock().Pause(0, 30);
        QVERIFY(fired);

        SetSpeed(2);
        QCOMPARE(f.Clock().Speed(), SpeedFast);
        fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        f.Clock().Pause(0, 200);
        QVERIFY(!fired); // at Fast the pause returns without handling anything
        QTRY_VERIFY(fired);

        SetSpeed(0);
        QCOMPARE(f.Clock().Speed(), SpeedSlow);
    }

    void leavingABoxChecksIt()
    {
        MainWindow &f = Form();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.edits[0]->setFocus();
        QTRY_VERIFY(f.edits[0]->hasFocus());
        f.edits[0]->setText(QStringLiteral("40"));
        QTest::keyClick(f.edits[0], Qt::Key_Tab);
        QCOMPARE(h.beeps, 1);
        QCOMPARE(f.edits[0]->text(), QStringLiteral("0"));
        QCOMPARE(f.State().inputLat.degrees, 0);
        QVERIFY(f.edits[1]->hasFocus()); // on to the latitude's minutes, in reading order
        QVERIFY(h.messages.isEmpty());

        // Text that is not a number leaves 0 in the point, as the box then shows: not the
        // digits read before the reading stopped, which the next step would work on.
        f.edits[1]->setText(QStringLiteral("12x"));
        f.EditExit(1);
        QCOMPARE(h.beeps, 2);
        QCOMPARE(f.edits[1]->text(), QStringLiteral("0"));
        QCOMPARE(f.State().inputLat.minutes, 0);
        h.beeps = 1;

        // A valid value reaches the point at once, without a beep.
        f.edits[3]->setFocus();
        QTRY_VERIFY(f.edits[3]->hasFocus());
        f.edits[3]->setText(QStringLiteral("75"));
        QTest::keyClick(f.edits[3], Qt::Key_Tab);
        QCOMPARE(h.beeps, 1);
        QCOMPARE(f.State().inputLong.degrees, 75);

        // START now refuses the 0 left in Edit1 and changes nothing else.
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(h.messages, QStringList{QStringLiteral("Invalid Input\nLatitude degrees must be 4 to 39.")});
        QCOMPARE(f.State().currentStep, -1);
        QCOMPARE(f.NextBtn->text(), QStringLiteral("START"));
        QCOMPARE(MemoText(f), MainWindow::StartLine1() + u'\n' + MainWindow::StartLine2());
        QCOMPARE(ButtonStates(), QStringLiteral("nyny"));
        QCOMPARE(h.beeps, 1);
    }

    void invalidStartKeepsTheTexts()
    {
        MainWindow &f = Form();
        f.edits[0]->setText(QStringLiteral("3"));
        f.edits[3]->setText(QStringLiteral("80"));
        f.edits[4]->setText(QStringLiteral("60"));
        f.NextBtnClick();
        QCOMPARE(h.messages, QStringList{QStringLiteral("Invalid Input\nLatitude degrees must be 4 to 39.")});
        QCOMPARE(f.edits[0]->text(), QStringLiteral("3"));
        QCOMPARE(f.edits[4]->text(), QStringLiteral("60"));
        // Every box is read even after an invalid one.
        QCOMPARE(f.State().inputLong.degrees, 80);
        QCOMPARE(f.State().inputLat.minutes, 25);
        QCOMPARE(f.State().currentStep, -1);
        QCOMPARE(h.beeps, 0);
    }

    // The message names the first wrong box in the order the point is read and Tab walks
    // (the latitude's degrees, minutes and seconds, then the longitude's) and hands that
    // box the keyboard with its text selected.
    void invalidInputNamesTheBox_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("focused");
        QTest::newRow("latitude degrees below")
            << QStringList{"3", "0", "0", "75", "0", "0"} << "Latitude degrees must be 4 to 39." << 0;
        QTest::newRow("latitude minutes")
            << QStringList{"24", "60", "0", "75", "0", "0"} << "Latitude minutes must be 0 to 59." << 1;
        QTest::newRow("latitude seconds")
            << QStringList{"24", "0", "99", "75", "0", "0"} << "Latitude seconds must be 0 to 59." << 2;
        QTest::newRow("longitude degrees above")
            << QStringList{"24", "0", "0", "102", "0", "0"} << "Longitude degrees must be 66 to 101." << 3;
        QTest::newRow("longitude minutes")
            << QStringList{"24", "0", "0", "75", "60", "0"} << "Longitude minutes must be 0 to 59." << 4;
        QTest::newRow("longitude seconds empty")
            << QStringList{"24", "0", "0", "75", "0", ""} << "Longitude seconds must be 0 to 59." << 5;
        QTest::newRow("latitude seconds before longitude degrees")
            << QStringList{"24", "0", "61", "65", "0", "0"} << "Latitude seconds must be 0 to 59." << 2;
        QTest::newRow("minutes before seconds")
            << QStringList{"24", "0", "0", "75", "70", "70"} << "Longitude minutes must be 0 to 59." << 4;
        QTest::newRow("latitude before longitude")
            << QStringList{"24", "75", "0", "75", "75", "0"} << "Latitude minutes must be 0 to 59." << 1;
    }
    void invalidInputNamesTheBox()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, line);
        QFETCH(int, focused);
        MainWindow &f = Form();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.NextBtn->setFocus();
        QTRY_VERIFY(f.NextBtn->hasFocus());
        for (int i = 0; i < 6; ++i)
            f.edits[static_cast<std::size_t>(i)]->setText(boxes[i]);
        QTest::keyClick(f.NextBtn, Qt::Key_Space);
        QCOMPARE(h.messages, QStringList{"Invalid Input\n" + line});
        QCOMPARE(f.State().currentStep, -1);
        QLineEdit *box = f.edits[static_cast<std::size_t>(focused)];
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), boxes[focused]);
        QCOMPARE(box->text(), boxes[focused]); // left as typed, to be corrected
        QCOMPARE(h.beeps, 0);
    }

    // Shift-click saves the drawing into the working folder and says where it went; a
    // failed save says why, and leaves the memo alone.
    void shiftClickSavesTheDrawing_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("saved") << false;
        QTest::newRow("a folder of that name") << true;
    }
    void shiftClickSavesTheDrawing()
    {
        QFETCH(bool, blocked);
        MainWindow &f = Form();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = QDir(dir.path()).absoluteFilePath("IndexMap.bmp");
        if (blocked)
            QVERIFY(QDir(dir.path()).mkdir("IndexMap.bmp"));
        const QString startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString memoBefore = MemoText(f);
        QTest::mouseClick(f.drawingArea, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 30));
        QDir::setCurrent(startDir);
        if (blocked) {
            QCOMPARE(h.messages.size(), 1);
            const QString prefix = "Could not save the drawing as \"" + QDir::toNativeSeparators(path) + "\": ";
            QVERIFY2(h.messages[0].startsWith(prefix), qPrintable(h.messages[0]));
            QVERIFY(h.messages[0].size() > prefix.size());
            QVERIFY(!h.messages[0].contains("encoded"));
            QCOMPARE(MemoText(f), memoBefore);
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QVERIFY(h.messages.isEmpty());
            QCOMPARE(MemoText(f), memoBefore + "\nThe drawing was saved as " + QDir::toNativeSeparators(path) + ".");
            QCOMPARE(QImageReader(path).format(), QByteArray("bmp"));
            // The drawing's own size, whatever the size it is shown at.
            QCOMPARE(QImageReader(path).size(), QSize(1045, 703));
        }
        // A click without Shift saves nothing.
        QVERIFY(QFile::remove(path) || blocked);
        QVERIFY(QDir::setCurrent(dir.path()));
        QTest::mouseClick(f.drawingArea, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
        QDir::setCurrent(startDir);
        QCOMPARE(QFileInfo::exists(path), blocked);
    }

    // The description window is a tool window of the main window: kept above it, not
    // modal, and closed with it.
    void descriptionStaysAboveAndClosesWithTheWindow()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        QPointer<DescriptionWindow> form1 = new DescriptionWindow(&f);
        f.SetDescriptionWindow(form1);
        QTest::mouseClick(f.DescBtn, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form1));
        QVERIFY(form1->isWindow());
        QCOMPARE(form1->windowType(), Qt::Tool);
        QVERIFY(!form1->isModal());
        QVERIFY(form1->windowHandle());
        QCOMPARE(form1->windowHandle()->transientParent(), f.windowHandle());
        // The main window stays usable while it is shown.
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 0);
        f.ClearBtnClick();
        QVERIFY(f.close());
        QVERIFY(form1);
        QVERIFY(!form1->isVisible());
    }

    // The description opens at the series chosen, and turns with the choice while shown.
    void descriptionFollowsTheSeriesChosen()
    {
        MainWindow &f = Form();
        QPointer<DescriptionWindow> form1 = new DescriptionWindow(&f);
        f.SetDescriptionWindow(form1);
        f.seriesButtons->button(1)->click();
        QTest::mouseClick(f.DescBtn, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form1));
        QCOMPARE(form1->DescribedSeries(), Series::Old);
        QVERIFY(WithoutJoiners(form1->descriptionText->toPlainText()).contains("45H/7/NE"));
        f.seriesButtons->button(0)->click();
        QCOMPARE(form1->DescribedSeries(), Series::Open);
        QVERIFY(WithoutJoiners(form1->descriptionText->toPlainText()).contains("G43T07I09"));
    }

    // Every step at Fast, with no warning from Qt (a painter that is not active, a
    // missing resource) anywhere on the way.
    void wholeRunAtFast()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        MainWindow &f = Form();
        SetSpeed(2);

        struct Expect {
            const char *number;
            const char *caption;
            const char *buttons;
            SheetFrame frame;
        };
        const Expect steps[6] = {
            {"G43", "Next 1:250K", "nyyy",
             Frame({.south = Dms(24, 0, 0), .north = Dms(28, 0, 0), .west = Dms(72, 0, 0), .east = Dms(78, 0, 0)})},
            {"G43T", "Next 1:50K", "yyyy",
             Frame({.south = Dms(24, 0, 0), .north = Dms(25, 0, 0), .west = Dms(73, 0, 0), .east = Dms(74, 0, 0)})},
            {"G43T07", "Next 1:25K", "yyyy",
             Frame({.south = Dms(24, 15, 0), .north = Dms(24, 30, 0), .west = Dms(73, 15, 0), .east = Dms(73, 30, 0)})},
            {"G43T07/NE", "Next 1:10K", "yyyy",
             Frame({.south = Dms(24, 15, 0), .north = Dms(24, 30, 0), .west = Dms(73, 15, 0), .east = Dms(73, 30, 0)})},
            {"G43T07I", "Next 1:2K", "yyyy",
             Frame({.south = Dms(24, 24, 0), .north = Dms(24, 27, 0), .west = Dms(73, 24, 0), .east = Dms(73, 27, 0)})},
            {"G43T07I09", "Next ", "yny",
             Frame({.south = Dms(24, 24, 36),
                    .north = Dms(24, 25, 12),
                    .west = Dms(73, 24, 36),
                    .east = Dms(73, 25, 12)})},
        };
        for (int s = 0; s < 6; ++s) {
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
            const TutorialRun &st = f.State();
            QCOMPARE(st.currentStep, s);
            QCOMPARE(StepLevel(st.series, st.currentStep), s + 1);
            QCOMPARE(f.sheetNumberLabel->text(), QString::fromLatin1(steps[s].number));
            QCOMPARE(f.NextBtn->text(), QString::fromLatin1(steps[s].caption));
            QCOMPARE(st.sheetFrame, steps[s].frame);
            QVERIFY(f.sheetNumberCaption->isVisible());
            QVERIFY(f.sheetNumberLabel->isVisible());
            QVERIFY(!f.stepBlinkTimer->isActive());
            QVERIFY(f.textBlinkTimer->isActive());
            QCOMPARE(f.stepLabels[s]->palette().color(QPalette::WindowText), QColor(0, 128, 0));
            QVERIFY(f.stepLabels[s]->font().bold());
            QCOMPARE(StepOnShow(f), s);
            if (s == 0)
                QCOMPARE(ButtonStates(), QStringLiteral("nyyy"));
            else if (s < 5)
                QCOMPARE(ButtonStates(), QStringLiteral("yyyy"));
            else
                QCOMPARE(ButtonStates(), QStringLiteral("ynyy"));
            if (s >= 1)
                QCOMPARE(f.View().Zoom(), 1.0);
        }
        QCOMPARE(f.State().sheetNumberText, QStringLiteral("G43T07I"));
        QCOMPARE(f.instructionsBox->font().pixelSize(), Canvas::PointsToPixels(12));
        QCOMPARE(f.instructionsBox->palette().color(QPalette::Text), QColor(0, 0, 255));
        // Next at the last step does nothing.
        f.NextBtnClick();
        QCOMPARE(f.State().currentStep, 5);

        // Previous from step 5 restores the 1:10,000 frame and runs step 4 again.
        QTest::mouseClick(f.PrevBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 4);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43T07I"));
        QCOMPARE(f.State().sheetFrame, steps[4].frame);
        QCOMPARE(f.NextBtn->text(), QStringLiteral("Next 1:2K"));
        QCOMPARE(ButtonStates(), QStringLiteral("yyyy"));
        QVERIFY(f.stepLabels[5]->font().bold()); // steps already shown stay marked
        // Regression: the list marked only the furthest step reached, not the step on show.
        QCOMPARE(StepOnShow(f), 4);

        // Repeat at step 4 restarts from the 1:50,000 sheet.
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 4);
        QCOMPARE(f.Diagram().StepFrame(), steps[3].frame);
        QCOMPARE(f.State().sheetFrame, steps[4].frame);

        // Back to step 3, then Repeat: the 1:50,000 frame again.
        QTest::mouseClick(f.PrevBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 3);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43T07/NE"));
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        QCOMPARE(f.State().sheetFrame, steps[3].frame);
        QCOMPARE(f.State().frameHistory[4], f.State().frameHistory[3]);

        // Back to step 0: the search finds the index sheet anew.
        for (int s = 2; s >= 0; --s)
            QTest::mouseClick(f.PrevBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 0);
        QCOMPARE(f.State().sheetFrame, steps[0].frame);
        QCOMPARE(ButtonStates(), QStringLiteral("nyyy"));

        // Clear returns to idle, and START finds the same sheet again.
        QTest::mouseClick(f.ClearBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, -1);
        QCOMPARE(f.View().Zoom(), 1.0);
        QCOMPARE(f.NextBtn->text(), QStringLiteral("START"));
        QCOMPARE(ButtonStates(), QStringLiteral("nyny"));
        QVERIFY(!f.sheetNumberLabel->isVisible());
        QCOMPARE(MemoText(f), MainWindow::StartLine1() + u'\n' + MainWindow::StartLine2());
        QCOMPARE(f.instructionsBox->font().pixelSize(), Canvas::PointsToPixels(16));
        for (QLabel *l : f.stepLabels)
            QVERIFY(!l->font().bold());
        QCOMPARE(StepOnShow(f), -1);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.State().sheetFrame, steps[0].frame);
    }

    void controlsHaveNames_data() { LanguageRows(); }
    // A screen reader names every stop of the Tab chain, the entry boxes by what they
    // take, the sheet number by its caption and value, and the answer box by what it
    // asks; the step list says which steps are done and which is on show, and the
    // drawing what it shows.
    // Regression: the six boxes and Find a sheet were all named "Input", after their
    // group, and the sheet number only by its value.
    void controlsHaveNames()
    {
        QFETCH(Language, language);
        if (!UseLanguage(language))
            return;
        MainWindow &f = Form();
        const auto name = [](QWidget *w) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            return a ? a->text(QAccessible::Name) : QString();
        };
        const auto description = [](QWidget *w) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            return a ? a->text(QAccessible::Description) : QString();
        };
        const auto everyStopNamed = [&] {
            for (QWidget *w : f.findChildren<QWidget *>())
                if (w->isVisibleTo(&f) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
                    QVERIFY2(!name(w).trimmed().isEmpty(), qPrintable(Name(w) + " has no name"));
        };
        everyStopNamed();
        if (language == Language::English)
            QCOMPARE(description(f.drawingArea),
                     QStringLiteral("Key map of India in the 1:1,000,000 sheets of the Open Series"));
        f.NextBtnClick();
        if (language == Language::English)
            QCOMPARE(description(f.drawingArea),
                     QStringLiteral("Key map of India; index sheet G43 tinted, 24° to 28° N, 72° to 78° E"));
        f.NextBtnClick();
        QVERIFY(f.State().currentStep == 1);
        if (language == Language::English) {
            QCOMPARE(name(f.drawingArea), QStringLiteral("Drawing"));
            QCOMPARE(description(f.drawingArea),
                     QStringLiteral("Sheet G43 divided into 24 blocks; block T holds the point, 24° to 25° N, 73° to "
                                    "74° E"));
            const QStringList boxes{"Latitude degrees",  "Latitude minutes",  "Latitude seconds",
                                    "Longitude degrees", "Longitude minutes", "Longitude seconds"};
            for (std::size_t i = 0; i < f.edits.size(); ++i)
                QCOMPARE(name(f.edits[i]), boxes[int(i)]);
            QCOMPARE(name(f.FindEdit), QStringLiteral("Find a sheet"));
            QCOMPARE(name(f.PlaceEdit), QStringLiteral("Place"));
            QCOMPARE(name(f.instructionsBox), QStringLiteral("Instructions"));
            QCOMPARE(name(f.sheetNumberLabel), QStringLiteral("Map sheet number: G43T"));
            QCOMPARE(description(f.stepLabels[0]), QStringLiteral("done"));
            QCOMPARE(description(f.stepLabels[1]), QStringLiteral("current step"));
            QCOMPARE(description(f.stepLabels[2]), QString());
        } else {
            QVERIFY(name(f.sheetNumberLabel).endsWith(QStringLiteral("G43T")));
            QVERIFY(!description(f.stepLabels[0]).isEmpty());
            QVERIFY(description(f.stepLabels[1]) != description(f.stepLabels[0]));
        }
        QVERIFY(f.SetPracticeMode(true));
        f.NewPointBtn->click();
        everyStopNamed();
        if (language == Language::English)
            QCOMPARE(name(f.AnswerEdit), QStringLiteral("Answer: 1:1,000,000 sheet number"));
    }

    // A screen reader says a box's label in place of its name where a label is tied to it
    // (a group's title it leaves to the group), so a label tied to a control must say
    // what the control's name says.
    // Regression: "Latitude" labelled the latitude's degrees box, and Orca read "Latitude
    // text" for "Latitude degrees".
    void labelsSayTheNamesOfTheirControls()
    {
        MainWindow &f = Form();
        for (QWidget *w : f.findChildren<QWidget *>()) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            if (!a)
                continue;
            for (const auto &[label, relation] : a->relations(QAccessible::Label))
                if (label->role() == QAccessible::StaticText)
                    QCOMPARE(label->text(QAccessible::Name), a->text(QAccessible::Name));
        }
    }

    // Assistive technology chooses with a choice's Toggle action; the window then follows
    // the choice as it follows a click. Regression: Qt's own Toggle flipped the radio
    // without the click, so the panel showed Fast while the drawings kept to Normal.
    void choicesFollowTheirToggleAction()
    {
        MainWindow &f = Form();
        const auto toggle = [](QAbstractButton *button) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
            QVERIFY(a && a->actionInterface());
            QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(button->isChecked() == a->state().checked);
        };
        toggle(f.speedButtons->button(2));
        QCOMPARE(f.Clock().Speed(), SpeedFast);
        toggle(f.speedButtons->button(0));
        QCOMPARE(f.Clock().Speed(), SpeedSlow);
        toggle(f.seriesButtons->button(1));
        QCOMPARE(f.ChosenSeries(), Series::Old);
        // A radio already chosen stays chosen.
        toggle(f.seriesButtons->button(1));
        QVERIFY(f.seriesButtons->button(1)->isChecked());
        toggle(f.modeButtons->button(1));
        QVERIFY(f.IsPracticing());
        toggle(f.modeButtons->button(0));
        QVERIFY(!f.IsPracticing());
        const Look before = f.CurrentLook();
        toggle(f.panel->HighContrastBox);
        QVERIFY(f.CurrentLook() != before);
        toggle(f.panel->HighContrastBox);
        QCOMPARE(f.CurrentLook(), before);
    }

    void memoKeepsNumbersWhole_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<Series>("series");
        for (const Language language : {Language::English, Language::Hindi})
            for (const Series series : {Series::Open, Series::Old})
                QTest::newRow(QByteArray(language == Language::Hindi ? "Hindi, " : "English, ")
                              + (series == Series::Old ? "old series" : "Open Series"))
                    << language << series;
    }
    // At every step of a run in the narrowest window, no sheet number or angle in the
    // instructions box is cut at the end of a line.
    // Regression: the Hindi memo ended a line with "45H/" and began the next with "SW".
    void memoKeepsNumbersWhole()
    {
        QFETCH(Language, language);
        QFETCH(Series, series);
        if (!UseLanguage(language))
            return;
        MainWindow &f = Form();
        f.resize(1024, 581);
        QTRY_COMPARE(f.size(), QSize(1024, 581));
        SetSpeed(2);
        QVERIFY(f.SetSeries(series));
        EnterPoint(f, Dms(24, 25, 0), Dms(73, 25, 0));
        static const QRegularExpression whole(
            QStringLiteral("[0-9]+[A-Z]?(?:[/\\x{2060}]+[0-9A-Z]+)+|[0-9]+°[0-9]+′[0-9]+″(?:[ \\x{00A0}][NE])?"));
        int checked = 0;
        for (int s = 0; s < StepCount(series); ++s) {
            f.NextBtnClick();
            for (QTextBlock block = f.instructionsBox->document()->begin(); block.isValid(); block = block.next()) {
                const QTextLayout *layout = block.layout();
                for (auto m = whole.globalMatch(block.text()); m.hasNext();) {
                    const QRegularExpressionMatch match = m.next();
                    const QTextLine first = layout->lineForTextPosition(int(match.capturedStart()));
                    const QTextLine last = layout->lineForTextPosition(int(match.capturedEnd() - 1));
                    QVERIFY2(first.lineNumber() == last.lineNumber(),
                             qPrintable(WithoutJoiners(match.captured()) + " is cut in: " + block.text()));
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 0);
    }

    // A run in either series at Fast, step by step: the number shown, the Next caption
    // and buttons, the frame the engine gives the sheet found, the block the diagram
    // highlights carrying the label the number appends, and the lines the instructions
    // end with once the block is found (the old 1:100,000 quarter and what books call
    // it, then the same sheet in the other series). Then Previous and Repeat at the last step.
    void runInEachSeries_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<QStringList>>("endings");

        const QStringList oldCaptions{"Next 1:250K", "Next 1:50K", "Next 1:25K", "Next "};
        const auto quarters = [](const char *number) {
            return QStringLiteral("The 1:250,000 sheet is also divided into four 1:100,000 sheets, NW, NE, SW and SE; "
                                  "this point lies in %1.")
                .arg(QLatin1String(number));
        };
        // What the books call the 30′ sheet follows its name.
        const QString books = QStringLiteral(
            "Plenmark, like the Survey of India's conversion chart and NPTEL's surveying notes, calls this 30′ sheet "
            "1:100,000. NCERT's Practical Work in Geography (Class 11) calls it 1:1,25,000 (the half-inch sheets of "
            "1:126,720), and gives the 1:25,000 sheet as 5′ × 7′30″, where Plenmark and the chart use the 7′30″ "
            "quarter of a 15′ sheet.");
        const auto inOpen = [](const char *number) {
            return QStringLiteral("In the Open Series this sheet is %1.").arg(QLatin1String(number));
        };
        const auto inOld = [](const char *number) {
            return QStringLiteral("In the Old Series this sheet is %1.").arg(QLatin1String(number));
        };
        QTest::newRow("old, 45H/7/NE") << Series::Old << Dms(24, 25) << Dms(73, 25)
                                       << QStringList{"45", "45H", "45H/7", "45H/7/NE"} << oldCaptions
                                       << QList<QStringList>{{},
                                                             {quarters("45H/SW"), books, inOpen("G43T")},
                                                             {inOpen("G43T07")},
                                                             {inOpen("G43T07/NE")}};
        QTest::newRow("old, 53J/3/SW") << Series::Old << Dms(30, 19) << Dms(78, 2)
                                       << QStringList{"53", "53J", "53J/3", "53J/3/SW"} << oldCaptions
                                       << QList<QStringList>{{},
                                                             {quarters("53J/SW"), books, inOpen("H44G")},
                                                             {inOpen("H44G03")},
                                                             {inOpen("H44G03/SW")}};
        // On a dividing parallel and meridian of every level: the block north and east.
        QTest::newRow("old, on dividing lines")
            << Series::Old << Dms(24, 30) << Dms(73, 30) << QStringList{"45", "45H", "45H/10", "45H/10/SW"}
            << oldCaptions
            << QList<QStringList>{
                   {}, {quarters("45H/NE"), books, inOpen("G43T")}, {inOpen("G43T10")}, {inOpen("G43T10/SW")}};
        // The Open Series numbers the point (F45) but publishes no sheet there.
        const QString noOpen = QStringLiteral("The Open Series publishes no sheet here.");
        QTest::newRow("old, where the Open Series publishes nothing")
            << Series::Old << Dms(20, 59, 59) << Dms(88) << QStringList{"79", "79D", "79D/1", "79D/1/NW"} << oldCaptions
            << QList<QStringList>{{}, {quarters("79D/NW"), books, noOpen}, {noOpen}, {noOpen}};

        const QStringList openCaptions{"Next 1:250K", "Next 1:50K", "Next 1:25K", "Next 1:10K", "Next 1:2K", "Next "};
        QTest::newRow("Open, G43T07/NE") << Series::Open << Dms(24, 25) << Dms(73, 25)
                                         << QStringList{"G43", "G43T", "G43T07", "G43T07/NE", "G43T07I", "G43T07I09"}
                                         << openCaptions
                                         << QList<QStringList>{
                                                {}, {inOld("45H")}, {inOld("45H/7")}, {inOld("45H/7/NE")}, {}, {}};
        // Every sheet the Open Series publishes lies inside the old chart's 61 sheets, so no
        // Open run meets a point the old series does not number.
    }
    void runInEachSeries()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, captions);
        QFETCH(QList<QStringList>, endings);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        MainWindow &f = Form();
        SetSpeed(2);
        QVERIFY(f.SetSeries(series));
        EnterPoint(f, lat, lon);
        const int last = int(numbers.size()) - 1;
        QCOMPARE(VisibleStepLabels(f), last + 1);

        std::vector<SheetFrame> frames;
        for (int s = 0; s <= last; ++s) {
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
            const TutorialRun &st = f.State();
            const QByteArray where = "at step " + QByteArray::number(s);
            QVERIFY2(h.messages.isEmpty(), where.constData());
            QCOMPARE(st.currentStep, s);
            QCOMPARE(f.sheetNumberLabel->text(), numbers[s]);
            QCOMPARE(f.NextBtn->text(), captions[s]);
            QCOMPARE(ButtonStates(), s == 0     ? QStringLiteral("nyyy")
                                     : s < last ? QStringLiteral("yyyy")
                                                : QStringLiteral("ynyy"));
            // The Open 1:25,000 quarter hands its 1:50,000 sheet on to the 1:10,000 step.
            const int level = StepLevel(st.series, st.currentStep);
            const int frameLevel = series == Series::Open && level == 4 ? 3 : level;
            QVERIFY2(st.sheetFrame == EngineFrame(series, frameLevel, lat, lon),
                     (where + ": " + FrameText(st.sheetFrame)).constData());
            frames.push_back(st.sheetFrame);
            if (s > 0) {
                // The label of the highlighted block is what the number appends to the
                // number of the sheet divided, without its "/" or leading zero.
                QVERIFY2(numbers[s].startsWith(st.sheetNumberText), where.constData());
                QString appended = numbers[s].mid(st.sheetNumberText.size());
                if (appended.startsWith(u'/'))
                    appended.remove(0, 1);
                if (appended.front().isDigit())
                    appended = QString::number(appended.toInt());
                QCOMPARE(SheetDiagram::BlockLabel(series, level, f.Diagram().FoundColumn(), f.Diagram().FoundRow()),
                         appended);
            }
            const QStringList memo = MemoText(f).split(u'\n');
            const QStringList &ending = endings[s];
            QCOMPARE(memo.mid(memo.size() - ending.size()), ending);
            for (const QString &line : memo.mid(0, memo.size() - ending.size()))
                QVERIFY2(!line.contains(QLatin1String("this sheet is")) && !line.contains(QLatin1String("number this"))
                             && !line.contains(QLatin1String("this point lies in")),
                         qPrintable(line));
        }
        // Next at the last step does nothing.
        f.NextBtnClick();
        QCOMPARE(f.State().currentStep, last);

        // Previous runs the step before again from the frame it began with; Repeat too.
        QTest::mouseClick(f.PrevBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, last - 1);
        QCOMPARE(f.sheetNumberLabel->text(), numbers[last - 1]);
        QCOMPARE(f.State().sheetFrame, frames[static_cast<std::size_t>(last - 1)]);
        QCOMPARE(f.NextBtn->text(), captions[last - 1]);
        QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        QCOMPARE(f.State().sheetFrame, frames[static_cast<std::size_t>(last - 1)]);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.sheetNumberLabel->text(), numbers[last]);
    }

    // START refuses a point that the series in force does not number, whichever the
    // series, rather than running to a "#" number; nothing else changes.
    void startRefusesAnUnnumberedPoint_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<QString>("message");
        QTest::newRow("old, Arabian Sea")
            << Series::Old << Dms(10) << Dms(70) << "The Old Series has no sheet at 10°0′0″ N 70°0′0″ E.";
        QTest::newRow("old, Bay of Bengal")
            << Series::Old << Dms(14) << Dms(90) << "The Old Series has no sheet at 14°0′0″ N 90°0′0″ E.";
        QTest::newRow("old, Arabian Sea, beyond its chart")
            << Series::Old << Dms(10) << Dms(70) << "The Old Series has no sheet at 10°0′0″ N 70°0′0″ E.";
        QTest::newRow("Open, Arabian Sea")
            << Series::Open << Dms(10) << Dms(70) << "The Open Series has no sheet at 10°0′0″ N 70°0′0″ E.";
        QTest::newRow("Open, Bay of Bengal, D45 not published")
            << Series::Open << Dms(14) << Dms(86) << "The Open Series has no sheet at 14°0′0″ N 86°0′0″ E.";
    }
    void startRefusesAnUnnumberedPoint()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(QString, message);
        MainWindow &f = Form();
        SetSpeed(2);
        QVERIFY(f.SetSeries(series));
        EnterPoint(f, lat, lon);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(h.messages, QStringList{message});
        QCOMPARE(f.State().currentStep, -1);
        QCOMPARE(f.NextBtn->text(), QStringLiteral("START"));
        QCOMPARE(ButtonStates(), QStringLiteral("nyny"));
        QVERIFY(!f.sheetNumberLabel->isVisible());
        QCOMPARE(MemoText(f), MainWindow::StartLine1() + u'\n' + MainWindow::StartLine2());
        QCOMPARE(h.beeps, 0);
        // The point read from the boxes is the one named.
        QCOMPARE(f.State().inputLat, lat);
        QCOMPARE(f.State().inputLong, lon);
    }

    // The series changes at once before START and after Clear; a choice made during a
    // run waits for Clear, and choosing the series in force again withdraws it. Whoever
    // shows the choice is told of every change.
    void seriesSwitch()
    {
        MainWindow &f = Form();
        QList<Series> shown;
        f.seriesShown = [&shown](Series s) { shown << s; };
        SetSpeed(2);

        const QImage openMap = f.DrawingSurface().Image();
        QVERIFY(f.SetSeries(Series::Old));
        QCOMPARE(f.State().series, Series::Old);
        QCOMPARE(shown, QList<Series>{Series::Old});
        // The key map shows the old index at once.
        QVERIFY(HasSheetLabel(f, "45"));
        QVERIFY(f.DrawingSurface().Image() != openMap);
        QCOMPARE(VisibleStepLabels(f), 4);
        QVERIFY(f.stepLabels[3]->isVisible() && !f.stepLabels[4]->isVisible() && !f.stepLabels[5]->isVisible());
        QCOMPARE(ButtonStates(), QStringLiteral("nyny"));
        QCOMPARE(f.NextBtn->text(), QStringLiteral("START"));
        QCOMPARE(MemoText(f), MainWindow::StartLine1() + u'\n' + MainWindow::StartLine2());

        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("45"));

        // During the run: the choice waits.
        QVERIFY(!f.SetSeries(Series::Open));
        QCOMPARE(f.State().series, Series::Old);
        QCOMPARE(f.ChosenSeries(), Series::Open);
        QCOMPARE(shown.last(), Series::Open);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("45H"));
        QCOMPARE(VisibleStepLabels(f), 4);

        // Choosing the series in force again withdraws the waiting choice.
        QVERIFY(!f.SetSeries(Series::Old));
        QCOMPARE(f.ChosenSeries(), Series::Old);
        QCOMPARE(shown.last(), Series::Old);
        QVERIFY(!f.SetSeries(Series::Open));

        // Clear applies it.
        QTest::mouseClick(f.ClearBtn, Qt::LeftButton);
        QCOMPARE(f.State().series, Series::Open);
        QCOMPARE(f.ChosenSeries(), Series::Open);
        QCOMPARE(shown.last(), Series::Open);
        QVERIFY(HasSheetLabel(f, "G43"));
        QCOMPARE(VisibleStepLabels(f), 6);
        QCOMPARE(ButtonStates(), QStringLiteral("nyny"));
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43"));

        // A choice made while Clear's zoom-in animates applies when it ends.
        SetSpeed(1);
        bool chosen = false;
        QTimer poke;
        poke.setInterval(1);
        connect(&poke, &QTimer::timeout, &f, [&] {
            if (f.IsAnimating() && !chosen)
                chosen = !f.SetSeries(Series::Old);
        });
        poke.start();
        QTest::mouseClick(f.ClearBtn, Qt::LeftButton);
        poke.stop();
        QVERIFY(chosen);
        QCOMPARE(f.State().series, Series::Old);
        QCOMPARE(VisibleStepLabels(f), 4);
        QCOMPARE(shown.last(), Series::Old);
    }

    void keyMapDrawnAgainWhole_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<bool>("previous");
        QTest::newRow("Repeat, far north-east") << Series::Open << Dms(29, 0, 0) << Dms(96, 0, 0) << false;
        QTest::newRow("Previous, far north-east") << Series::Open << Dms(29, 0, 0) << Dms(96, 0, 0) << true;
        QTest::newRow("Repeat, far south") << Series::Open << Dms(8, 30, 0) << Dms(77, 0, 0) << false;
        QTest::newRow("old series, Previous, north-east") << Series::Old << Dms(27, 30, 0) << Dms(94, 0, 0) << true;
    }
    // Regression: Previous or Repeat back to the key map drew it shifted by the offsets
    // that centre the sheet found, for a sheet near the map's edge cut off at the
    // bottom. It is drawn as START drew it, with the same mark.
    void keyMapDrawnAgainWhole()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(bool, previous);
        MainWindow &f = Form();
        SetSpeed(2);
        QVERIFY(f.SetSeries(series));
        EnterPoint(f, lat, lon);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 0);
        QVERIFY(f.NextBtn->isEnabled());
        const QImage atStart = f.DrawingSurface().Image().copy();
        if (previous) {
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
            QCOMPARE(f.State().currentStep, 1);
            QTest::mouseClick(f.PrevBtn, Qt::LeftButton);
        } else {
            QTest::mouseClick(f.RepBtn, Qt::LeftButton);
        }
        QCOMPARE(f.State().currentStep, 0);
        QVERIFY(f.DrawingSurface().Image() == atStart);
    }

    void changedPointOutsideTheSheet()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        // The point moves to another index sheet between the steps.
        f.edits[0]->setText(QStringLiteral("30"));
        f.EditExit(0);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QCOMPARE(f.State().currentStep, 1);
        QVERIFY(MemoText(f).endsWith(TutorialSession::OutsideSheetLine()));
        QCOMPARE(f.State().sheetFrame,
                 Frame({.south = Dms(24, 0, 0), .north = Dms(28, 0, 0), .west = Dms(72, 0, 0), .east = Dms(78, 0, 0)}));
        // No block, so no next step to go on to.
        QCOMPARE(ButtonStates(), QStringLiteral("ynyy"));
    }

    // Everything a user can do while step 0 animates at Normal: nothing starts a second
    // step, nothing crashes, and the buttons end as they should.
    void clicksDuringAStep()
    {
        MainWindow &f = Form();
        auto *form1 = new QWidget;
        f.SetDescriptionWindow(form1);
        int stepsSeen = 0;
        bool sawDisabled = false;
        QTimer poke;
        poke.setInterval(40);
        connect(&poke, &QTimer::timeout, &f, [&] {
            if (!f.IsStepRunning())
                return;
            ++stepsSeen;
            sawDisabled = sawDisabled || ButtonStates() == QStringLiteral("nnnn");
            f.NextBtnClick();
            f.RepBtnClick();
            f.PrevBtnClick();
            f.ClearBtnClick();
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
            QTest::keyClicks(f.edits[1], QStringLiteral("a"));
            f.speedButtons->button(stepsSeen % 2 ? 0 : 1)->click();
            f.AboutBtnClick();
            f.DescBtnClick();
            QTest::mouseMove(f.drawingArea, f.drawingArea->ImageRect().center().toPoint());
        });
        poke.start();
        QTest::mouseClick(f.NextBtn, Qt::LeftButton); // START; returns when step 0 has ended
        poke.stop();
        QVERIFY(stepsSeen > 0);
        QVERIFY(sawDisabled);
        QCOMPARE(f.State().currentStep, 0);
        QCOMPARE(ButtonStates(), QStringLiteral("nyyy"));
        QCOMPARE(f.NextBtn->text(), QStringLiteral("Next 1:250K"));
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43"));
        QCOMPARE(h.abouts, 1 + stepsSeen);
        QVERIFY(form1->isVisible());
        // The pointer was read on the way.
        QVERIFY(f.pointerReadout->text().contains(QStringLiteral(" N ")));
        delete form1;
    }

    // Clear's zoom-in pauses like a step does; a click on a step button meanwhile once
    // ran a whole step inside Clear.
    void clicksDuringClearStartNothing()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        const SheetFrame frameAfterStep1 = f.State().sheetFrame;
        const std::optional<SheetFrame> entry3 = f.State().frameHistory[3];
        SetSpeed(1);
        int pokes = 0;
        bool sawDisabled = false;
        QTimer poke;
        poke.setInterval(1);
        connect(&poke, &QTimer::timeout, &f, [&] {
            if (!f.IsAnimating())
                return;
            ++pokes;
            sawDisabled = sawDisabled || ButtonStates() == QStringLiteral("nnnn");
            f.NextBtnClick();
            f.PrevBtnClick();
            f.RepBtnClick();
            f.ClearBtnClick();
        });
        poke.start();
        QTest::mouseClick(f.ClearBtn, Qt::LeftButton);
        poke.stop();
        QVERIFY(pokes > 0);
        QVERIFY(sawDisabled);
        QCOMPARE(f.State().currentStep, -1);
        QCOMPARE(f.State().sheetFrame, frameAfterStep1);
        QCOMPARE(f.State().frameHistory[3], entry3);
        QCOMPARE(f.View().Zoom(), 1.0);
        QCOMPARE(ButtonStates(), QStringLiteral("nyny"));
    }

    void exitDuringAStepFinishesIt()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        SetSpeed(1);
        QTimer::singleShot(100, &f, [&] { QTest::mouseClick(f.exitBtn, Qt::LeftButton); });
        QTest::mouseClick(f.NextBtn, Qt::LeftButton); // step 1 at Normal, cut short by Exit
        QCOMPARE(f.Clock().Speed(), SpeedFast);
        QCOMPARE(f.State().currentStep, 1);
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("G43T"));
        QVERIFY(!f.isVisible());
    }

    void wheelZoomsOnlyWhenIdle()
    {
        MainWindow &f = Form();
        // Off the centre, where a zoom about the centre would move the map under the pointer.
        const QPoint at = f.drawingArea->rect().center() + QPoint(-300, 200);
        auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
            QWheelEvent e(at, f.drawingArea->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.drawingArea, &e);
        };
        const std::optional<WorldPoint> under = f.View().ScreenToMap(QPointF(f.drawingArea->ToImage(at)));
        wheel(120, Qt::ControlModifier);
        QCOMPARE(f.View().Zoom(), 1.0625);
        // The map point under the pointer stays under it.
        QVERIFY(under);
        QVERIFY((f.View().MapToScreen(*under) - f.drawingArea->ToImage(at)).manhattanLength() <= 2);
        wheel(-120, Qt::NoModifier);
        QCOMPARE(f.View().Zoom(), 1.0625);
        SetSpeed(2);
        QTest::mouseClick(f.NextBtn, Qt::LeftButton);
        wheel(120, Qt::ControlModifier);
        QCOMPARE(f.View().Zoom(), 1.0625); // after START the wheel does nothing
    }

    void blockLettersReadAtTheTextSize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("textFactor");
        QTest::newRow("the design's window") << QSize(321 + 1045, 703 + 46) << 1.0;
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0;
        // QT_FONT_DPI=144 on a 1366 x 768 screen: Qt's ratio of 1.5 leaves 911 x 493.
        QTest::newRow("911x493") << QSize(911, 493) << 1.0;
        QTest::newRow("1366x740 at 150 %") << QSize(1366, 740) << 1.5;
        QTest::newRow("1920x1050 at 200 %") << QSize(1920, 1050) << 2.0;
    }
    // Regression: at QT_FONT_DPI=144 the drawing shrank so far that a block letter read
    // 22 pixels high instead of the design's 26. On screen a block letter is at least four
    // fifths of its design size times the text factor, and stays inside its block.
    void blockLettersReadAtTheTextSize()
    {
        QFETCH(QSize, window);
        QFETCH(double, textFactor);
        MainWindow &f = Form();
        f.SetTextFactor(textFactor);
        f.resize(window);
        QTRY_COMPARE(f.size(), window);
        SetSpeed(2);
        f.NextBtnClick();
        f.NextBtnClick(); // the 1:1,000,000 sheet in 24 blocks; T holds the point
        QTRY_VERIFY(qFuzzyCompare(f.DrawingSurface().Scale(), f.drawingArea->RenderScale()));
        QTRY_VERIFY(
            qFuzzyCompare(f.DrawingSurface().TextWish(), DrawingTextWish(f.drawingArea->ViewScale(), textFactor)));

        // The rows of ink of the letter "A" in a block, in image pixels.
        const auto inkRows = [](const QImage &image, const QRect &area) {
            QRect ink;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.blue() > 160 && c.red() < 96 && c.green() < 96)
                        ink |= QRect(x, y, 1, 1);
                }
            return ink;
        };
        Canvas design;
        design.SetSize(100, 100);
        design.SetFontSize(26);
        design.SetFontColor(Colour(Look::Design, ColourRole::BlockLabel));
        design.SetBrushStyle(Canvas::BrushStyle::Clear);
        design.TextOut(20, 20, QStringLiteral("A"));
        const int designInk = inkRows(design.Image(), QRect(0, 0, 100, 100)).height();
        QVERIFY(designInk >= 24);

        const SheetDiagram &d = f.Diagram();
        const qreal scale = f.DrawingSurface().Scale();
        const int side = d.BoxWidth() / 6;
        const QRect block(qRound(d.BoxLeft() * scale), qRound(d.BoxTop() * scale), qRound(side * scale),
                          qRound(side * scale));
        // The search's not-xor lines leave blue over the black edges: the letter is looked
        // for inside them, and must not reach them.
        const QRect inside = block.adjusted(qCeil(6 * scale), qCeil(6 * scale), -qCeil(6 * scale), -qCeil(6 * scale));
        const QRect ink = inkRows(f.DrawingSurface().Image(), inside);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(inside.adjusted(1, 1, -1, -1).contains(ink), (Where(ink) + " leaves " + Where(inside)).constData());
        const qreal onScreen = ink.height() / f.drawingArea->devicePixelRatioF();
        const qreal least = 0.8 * textFactor * designInk;
        QVERIFY2(onScreen >= least - 1,
                 (QByteArray::number(onScreen) + " px, not " + QByteArray::number(least)).constData());
    }

    void drawingFollowsTheWindowSize_data()
    {
        QTest::addColumn<int>("steps");
        QTest::newRow("key map before START") << 0;
        QTest::newRow("1:1,000,000 sheet found") << 1;
        QTest::newRow("1:50,000 diagram") << 3;
        QTest::newRow("1:2,000 diagram") << 6;
    }
    // A window made larger shows the same drawing rendered finer, not stretched, and the
    // run goes on as it was: made the design's size again, it shows the very pixels it
    // showed at that size before.
    void drawingFollowsTheWindowSize()
    {
        QFETCH(int, steps);
        MainWindow &f = Form();
        const QSize design(321 + 1045, 703 + 46);
        f.resize(design);
        SetSpeed(2);
        for (int s = 0; s < steps; ++s)
            f.NextBtnClick();
        QTRY_COMPARE(f.DrawingSurface().Scale(), 1.0);
        const QImage before = f.DrawingSurface().Image().copy();
        const TutorialRun was = f.State();
        const QPoint wasPan = f.View().Pan();
        const double wasZoom = f.View().Zoom();
        const QString number = f.sheetNumberLabel->toolTip();
        const QString memo = MemoText(f);

        f.resize(1920, 1080);
        QTRY_VERIFY(f.DrawingSurface().Scale() > 1.3);
        QVERIFY(qFuzzyCompare(f.DrawingSurface().Scale(), f.drawingArea->RenderScale()));
        QCOMPARE(f.DrawingSurface().Image().width(), qCeil(1045 * f.DrawingSurface().Scale() - 1e-6));
        QCOMPARE(f.State().currentStep, was.currentStep);
        QCOMPARE(f.State().sheetFrame, was.sheetFrame);
        QCOMPARE(f.State().frameHistory, was.frameHistory);
        QCOMPARE(f.View().Pan(), wasPan);
        QCOMPARE(f.View().Zoom(), wasZoom);
        QCOMPARE(f.sheetNumberLabel->toolTip(), number);
        QCOMPARE(MemoText(f), memo);

        f.resize(design);
        QTRY_COMPARE(f.DrawingSurface().Scale(), 1.0);
        QVERIFY(f.DrawingSurface().Image() == before);
        // The run goes on from there.
        if (steps > 0 && steps < 6) {
            f.NextBtnClick();
            QCOMPARE(f.State().currentStep, steps);
        }
    }

    // The line at the foot of the drawing reads the point under the pointer and its sheet
    // at the scale on show, whatever the drawing's scale; it empties when the pointer
    // leaves.
    void pointerReadoutReadsTheDrawing_data()
    {
        QTest::addColumn<int>("steps"); // steps run at Fast before the pointer moves
        QTest::addColumn<QPoint>("at"); // in image pixels
        QTest::addColumn<QString>("text");
        // The 1:1,000,000 sheet G43 in its box, 660 pixels for 6 degrees, left at 192 and
        // top at 131: a block is 110 pixels.
        QTest::newRow("1:250,000 diagram, a block's south-west corner")
            << 2 << QPoint(192 + 110, 131 + 330) << QStringLiteral("25°00′00″ N 73°00′00″ E · G43N");
        QTest::newRow("1:250,000 diagram, half a block on")
            << 2 << QPoint(192 + 165, 131 + 275) << QStringLiteral("25°30′00″ N 73°30′00″ E · G43N");
        QTest::newRow("1:250,000 diagram, off its box") << 2 << QPoint(100, 100) << QString();
        // G43T, 1 degree in 440 pixels, left and top at 302 and 131: 110 pixels for 15'.
        QTest::newRow("1:50,000 diagram")
            << 3 << QPoint(302 + 220, 131 + 220) << QStringLiteral("24°30′00″ N 73°30′00″ E · G43T10");
    }
    void pointerReadoutReadsTheDrawing()
    {
        QFETCH(int, steps);
        QFETCH(QPoint, at);
        QFETCH(QString, text);
        MainWindow &f = Form();
        f.resize(1920, 1080);
        QTRY_VERIFY(f.DrawingSurface().Scale() > 1.3);
        SetSpeed(2);
        for (int s = 0; s < steps; ++s)
            f.NextBtnClick();
        QCOMPARE(MovePointerTo(f, at), at);
        QCOMPARE(f.pointerReadout->text(), text);
        QCOMPARE(f.pointerReadout->isVisible(), !text.isEmpty());
        QVERIFY(f.windowTitle() == QStringLiteral("Plenmark"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.drawingArea, &leave);
        QCOMPARE(f.pointerReadout->text(), QString());
        QVERIFY(!f.pointerReadout->isVisible());
    }

    // On the key map the line names the 1:1,000,000 sheet of the series in force, and a
    // dash where that series numbers nothing; the point is the one a click picks.
    void pointerReadoutOnTheKeyMap_data()
    {
        QTest::addColumn<int>("series");
        QTest::addColumn<double>("lonDeg");
        QTest::addColumn<double>("latDeg");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("Open Series, Delhi") << 0 << 77.209 << 28.6139 << QStringLiteral("H43");
        QTest::newRow("old series, Delhi") << 1 << 77.209 << 28.6139 << QStringLiteral("53");
        QTest::newRow("Open Series, Kathmandu") << 0 << 85.3167 << 27.7 << QStringLiteral("G45");
        QTest::newRow("Open Series, the Arabian Sea") << 0 << 70.0 << 10.0 << QStringLiteral("\u2014");
    }
    void pointerReadoutOnTheKeyMap()
    {
        QFETCH(int, series);
        QFETCH(double, lonDeg);
        QFETCH(double, latDeg);
        QFETCH(QString, sheet);
        MainWindow &f = Form();
        f.seriesButtons->button(series)->click();
        const QPoint at = MovePointerTo(f, f.View().MapToScreen(ProjectLonLat(lonDeg, latDeg)));
        const std::optional<LatLonSec> point = f.View().PointAt(at);
        QVERIFY(point);
        // A pixel of the key map at full size spans under 200 seconds; the pixel read may
        // be the neighbour of the one aimed at.
        QVERIFY(std::abs(point->latSec - latDeg * 3600) < 400 && std::abs(point->lonSec - lonDeg * 3600) < 400);
        QCOMPARE(f.pointerReadout->text(), AngleString(point->latSec, AngleStyle::ReadingColumns) + " N "
                                               + AngleString(point->lonSec, AngleStyle::ReadingColumns) + " E · "
                                               + sheet);
        // Ctrl and the wheel zoom the map under a pointer that stays: the line follows.
        const QString before = f.pointerReadout->text();
        QWheelEvent wheel(OnScreen(f, at), f.drawingArea->mapToGlobal(OnScreen(f, at)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.drawingArea, &wheel);
        QCOMPARE(f.View().Zoom(), 1.0625);
        QCOMPARE(f.pointerReadout->text(), PointReadingText(Series(series), 1, *f.View().PointAt(at)));
        QVERIFY(f.pointerReadout->text() != before);
    }

    void clickPicksThePoint_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("steps"); // run at Fast before the click
        QTest::addColumn<bool>("picks");
        QTest::newRow("a click before START picks") << Qt::KeyboardModifiers() << 0 << true;
        QTest::newRow("a Shift-click saves instead") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << false;
        QTest::newRow("after START a click picks nothing") << Qt::KeyboardModifiers() << 1 << false;
    }
    // A click on the key map before START puts the point under the pointer, to the
    // second, into the six boxes: the point lies on the pixel clicked.
    void clickPicksThePoint()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, steps);
        QFETCH(bool, picks);
        MainWindow &f = Form();
        QTemporaryDir dir; // where a Shift-click saves
        QVERIFY(dir.isValid());
        const QString startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(startDir); });
        SetSpeed(2);
        for (int s = 0; s < steps; ++s)
            f.NextBtnClick();
        // Two Ctrl+wheel notches in, as a user zooms to pick more finely.
        for (int notch = 0; notch < 2 && steps == 0; ++notch)
            f.View().FormMouseWheel(true, 120);
        const QPoint onScreen = OnScreen(f, f.View().MapToScreen(ProjectLonLat(77.209, 28.6139))); // Delhi
        const QPoint at = f.drawingArea->ToImage(onScreen);
        const QStringList before = BoxTexts(f);
        QTest::mouseClick(f.drawingArea, Qt::LeftButton, modifiers, onScreen);
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("IndexMap.bmp"))), bool(modifiers & Qt::ShiftModifier));
        if (!picks) {
            QCOMPARE(BoxTexts(f), before);
            return;
        }
        QVERIFY(f.IsInputOK());
        const DegMinSec lat = f.Session().Latitude();
        const DegMinSec lon = f.Session().Longitude();
        const QPoint picked =
            f.View().MapToScreen(ProjectLonLat(DmsToSeconds(lon) / 3600.0, DmsToSeconds(lat) / 3600.0));
        QVERIFY2((picked - at).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(picked.x()).arg(picked.y())));
        QCOMPARE(h.beeps, 0);
        // START runs the point picked: Delhi's sheet.
        f.NextBtnClick();
        QCOMPARE(f.sheetNumberLabel->text(), QStringLiteral("H43"));
    }

    void placeChosenByKeys_data()
    {
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("step"); // the step of the 1:50,000 sheet
        QTest::addColumn<QString>("sheet");
        QTest::newRow("Open Series") << 0 << 2 << QStringLiteral("H44G03");
        QTest::newRow("old series") << 1 << 2 << QStringLiteral("53J/3");
    }
    // Typing a place, Down and Enter put its point into the boxes; START names it, and the
    // run finds its sheets.
    void placeChosenByKeys()
    {
        QFETCH(int, series);
        QFETCH(int, step);
        QFETCH(QString, sheet);
        MainWindow &f = Form();
        f.seriesButtons->button(series)->click();
        SetSpeed(2);
        f.PlaceEdit->setFocus();
        QTest::keyClicks(f.PlaceEdit, QStringLiteral("dehra dun"));
        QAbstractItemView *list = PlaceList(f);
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Dehradun — Dehradun, Uttarakhand"));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QCOMPARE(BoxTexts(f), (QStringList{"30", "19", "28", "78", "2", "2"}));
        QCOMPARE(f.PlaceEdit->text(), QStringLiteral("Dehradun — Dehradun, Uttarakhand"));
        f.NextBtnClick();
        QVERIFY2(MemoText(f).startsWith(QStringLiteral("Dehradun (Uttarakhand) lies at 30°19′28″ N 78°02′02″ E.\n")),
                 qPrintable(MemoText(f)));
        while (f.State().currentStep < step)
            f.NextBtnClick();
        QCOMPARE(f.sheetNumberLabel->text(), sheet);
    }

    // Places of one name are told apart by district and state; Escape closes the list;
    // editing a box to another point forgets the place.
    void placeListAndForgetting()
    {
        MainWindow &f = Form();
        f.PlaceEdit->setFocus();
        QTest::keyClicks(f.PlaceEdit, QStringLiteral("Udaipur"));
        QAbstractItemView *list = PlaceList(f);
        QVERIFY(list && list->isVisible());
        QStringList entries;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            entries << list->model()->index(row, 0).data().toString();
        QVERIFY2(entries.contains(QStringLiteral("Udaipur — Udaipur, Rajasthan")), qPrintable(entries.join('|')));
        QVERIFY2(entries.contains(QStringLiteral("Udaipur — Gomati, Tripura")), qPrintable(entries.join('|')));
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        QCOMPARE(BoxTexts(f), (QStringList{"24", "25", "0", "73", "25", "0"}));

        QTest::keyClicks(f.PlaceEdit, QStringLiteral(" "));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(f.Session().ChosenPlace());
        f.edits[2]->setFocus();
        f.edits[2]->selectAll();
        QTest::keyClicks(f.edits[2], QStringLiteral("1"));
        QCOMPARE(f.Session().ChosenPlace(), nullptr);
        QCOMPARE(f.PlaceEdit->text(), QString());
        SetSpeed(2);
        f.NextBtnClick();
        QVERIFY(!MemoText(f).contains(QStringLiteral(" lies at ")));
    }

    // Find a sheet ends by naming the largest places on the sheet.
    void findASheetNamesItsPlaces()
    {
        MainWindow &f = Form();
        SetSpeed(2);
        f.FindEdit->setText(QStringLiteral("53J/3"));
        f.FindEditEnter();
        QTRY_VERIFY(!f.IsAutoRunning());
        QVERIFY2(MemoText(f).endsWith(QStringLiteral("53J/3 covers 30°15′ to 30°30′ N and 78° to 78°15′ E.\n"
                                                     "53J/3 covers Dehradun, Clement Town, Mussoorie and Rāipur.")),
                 qPrintable(MemoText(f)));
    }

    // A click beyond what the boxes take (the series' numbered extent) picks nothing and
    // beeps, as a box does at a value out of range.
    void clickBeyondTheBoxesBeeps()
    {
        MainWindow &f = Form();
        const QStringList before = BoxTexts(f);
        const QPoint at = f.View().MapToScreen(ProjectLonLat(63.0, 30.0)); // west of 66 degrees E
        QTest::mouseClick(f.drawingArea, Qt::LeftButton, Qt::NoModifier, OnScreen(f, at));
        QCOMPARE(BoxTexts(f), before);
        QCOMPARE(h.beeps, 1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
