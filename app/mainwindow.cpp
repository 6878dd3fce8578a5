// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "style/colours.h"
#include "style/faces.h"

#include "app/autorun.h"
#include "app/entry.h"
#include "app/imageview.h"
#include "app/savefolder.h"
#include "app/tutorial/drawingarea.h"
#include "app/tutorial/handout.h"
#include "app/tutorial/steptexts.h"
#include "diagram/sheetdiagram.h"
#include "dialogs/about.h"
#include "engine/conversions.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "i18n/settingsfile.h"
#include "keymap/indexkeymap.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QWheelEvent>

#include <chrono>
#include <iterator>
#include <limits>
#include <utility>

namespace plenmark {

namespace {

// The instructions box gives up height in a short window, down to this: about two
// lines, the last of which it always shows.
constexpr int kMemoMinHeight = 43;
constexpr int kMemoTop = 438;
constexpr int kMemoDesignHeight = 204;
// The sheet number's caption and the number under the instructions box, from its
// bottom edge.
constexpr int kCaptionBelowMemo = 2;
constexpr int kNumberBelowMemo = 24;
constexpr int kNumberHeight = 30;
// The panel's height in the design, and the least at which all of it shows: that of a
// window maximised on a 1024 x 600 screen under a title bar (581 pixels, 46 of them
// the tool bar's).
constexpr int kPanelDesignHeight = 703;
constexpr int kPanelMinHeight = kMemoTop + kMemoMinHeight + kNumberBelowMemo + kNumberHeight;
static_assert(kPanelMinHeight <= 581 - kToolBarHeight);
// A resized window draws again once the resizing has paused this long.
constexpr int kRenderAgainMs = 60;
// The least width of the drawing area beside the panel.
constexpr int kDrawingMinWidth = 400;
constexpr std::int64_t kNsPerMs = 1'000'000;

std::int64_t SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A local event loop ended by a timer: clicks, timers and paints go through while the
// processor sleeps until the deadline, to the nearest millisecond, which is as fine as
// the timer goes; what is left over either way the next pause makes up.
void WaitUntil(std::int64_t deadline)
{
    const std::int64_t remainingMs = (deadline - SteadyNow() + kNsPerMs / 2) / kNsPerMs;
    if (remainingMs <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::min<std::int64_t>(remainingMs, std::numeric_limits<int>::max())));
    loop.exec();
}

// Room around a tool-bar caption, and its face's size in the design and at the least.
constexpr int kCaptionPadding = 24;
constexpr int kToolBarFontPx = 19;
constexpr int kToolBarMinFontPx = 12;

void SetTextColour(QWidget *w, const QColor &c)
{
    // Active and inactive only: a disabled control keeps the greyed text that tells it
    // apart.
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, c);
        p.setColor(g, QPalette::Text, c);
        p.setColor(g, QPalette::ButtonText, c);
    }
    w->setPalette(p);
}

// A label with the window's colours that keeps the design's geometry.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &geometry, const QFont &font, const QColor &c)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    SetTextColour(l, c);
    l->setGeometry(geometry);
    return l;
}

// Sizes a label to its text, with room for glyphs that reach past their advance, as
// Devanagari vowel signs at a word's end do.
void FitText(QLabel *label)
{
    label->adjustSize();
    const QFontMetrics fm(label->font());
    const int inkRight = label->contentsMargins().left() + fm.tightBoundingRect(label->text()).right() + 1;
    if (inkRight >= label->width())
        label->resize(inkRight + 1, label->height());
}

// A choice in the panel's style: a box titled in maroon, its radios stacked one under
// another (or in as many columns, left to right, then down), numbered from 0 in the
// group made for them.
QButtonGroup *StackedChoice(QGroupBox *box, QRect geometry, const QStringList &names, QObject *owner, int columns = 1)
{
    box->setGeometry(geometry);
    box->setFont(PixelFont(Face::Tahoma, 13, true));
    SetTextColour(box, kMaroon);
    auto *group = new QButtonGroup(owner);
    const int columnWidth = (geometry.width() - 8) / columns;
    int i = 0;
    for (const QString &name : names) {
        auto *b = new QRadioButton(name, box);
        b->setGeometry(6 + (i % columns) * columnWidth, 16 + (i / columns) * 18, columnWidth, 18);
        SetTextColour(b, kMaroon);
        group->addButton(b, i++);
    }
    return group;
}

// The tool bar's gradient background.
class ToolBarWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1.0, QColor(0xDC, 0xDA, 0xC8));
        p.fillRect(rect(), g);
    }
};

// A button of the tool bar or of the panel's strip. Tab reaches it but a click does not
// take the focus, so that a click never leaves an entry box; with the focus it shows a
// frame in the caption's colour, and Space, Enter and Return press it.
class BarButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kOlive, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 4, 4);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
                click();
                return;
            }
        }
        QPushButton::keyPressEvent(event);
    }
};

// Gives a button its keys as window-wide shortcuts and names them in its tooltip. A key
// presses the button as a click does, so it goes through the button's handler and does
// nothing while the button is disabled.
void AddShortcuts(QWidget *window, QAbstractButton *button, const QString &what, const QList<QKeySequence> &keys)
{
    QStringList names;
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, window, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
        names << key.toString(QKeySequence::NativeText);
    }
    button->setToolTip(QStringLiteral("%1 (%2)").arg(what, names.join(QStringLiteral(", "))));
}

} // namespace

QString MainWindow::StartLine1()
{
    return tr("Enter the Latitude and Longitude of Point of Interest and Press Start Button.");
}

QString MainWindow::StartLine2()
{
    return tr("The programme will guide and show you how to find out the number of Topographical Maps.");
}

QString MainWindow::AskPdfPath(const QString &title, const QString &suggested)
{
    // A dialog with a default suffix, so that the overwrite question is asked for the
    // name that will be written.
    QFileDialog dialog(this, title, suggested, tr("PDF documents (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), m_clock(SteadyNow, WaitUntil)
{
    // The window measures and draws with the shipped faces, whatever the machine has.
    RegisterBundledFonts();
    // Frames a millisecond apart are slept a repaint's worth at a time: the screen shows
    // them no more often than the drawing area repaints.
    m_clock.Timeline().SetLeastWait(std::int64_t{ImageView::kMinFrameMs} * kNsPerMs);
    beep = [] { QApplication::beep(); };
    showMessage = [this](const QString &text) {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, this);
        box.exec();
    };
    showAboutBox = [this] { ShowAboutBox(this); };
    askHandoutPath = [this](const QString &suggested) { return AskPdfPath(tr("Save handout"), suggested); };
    askSummaryPath = [this](const QString &suggested) { return AskPdfPath(tr("Save summary"), suggested); };
    // A new series of points in every session.
    m_practiceRng = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());

    setWindowTitle(QStringLiteral("Plenmark"));
    BuildControls();
    StartUp();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::BuildControls()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kCream);
    setPalette(pal);
    resize(969, 742);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The panel scrolls only in a window too short for it; the drawing beside it always
    // shows whole.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addLayout(row, 1);

    panelScroll = new QScrollArea(this);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setWidgetResizable(true);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll->setFixedWidth(kPanelWidth);
    panelScroll->viewport()->setAutoFillBackground(false);
    panel = new QWidget;
    panel->setMinimumHeight(kPanelMinHeight);
    panel->setFont(PixelFont(Face::Tahoma, 15));
    SetTextColour(panel, kBlue);
    panelScroll->setWidget(panel);
    row->addWidget(panelScroll);
    panel->installEventFilter(this);
    // The scroll bar of a panel taller than the window takes room beside it, not from
    // its groups: the box widens whenever the panel comes to need scrolling, and
    // narrows again when it no longer does.
    connect(panelScroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        const QScrollBar *bar = panelScroll->verticalScrollBar();
        panelScroll->setFixedWidth(kPanelWidth + (maximum > 0 ? bar->sizeHint().width() : 0));
    });

    drawingArea = new ImageView(m_canvas, this);
    drawingArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(drawingArea, 1);
    m_canvas.SetDirtyHandler([this](const QRect &r) { drawingArea->ImageChanged(r); });
    connect(drawingArea, &ImageView::painted, this, &MainWindow::DrawingPainted);
    connect(drawingArea, &ImageView::imageMousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { DrawingMousePressed(b, m, x, y); });
    connect(drawingArea, &ImageView::imageMouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { DrawingMouseMoved(x, y); });
    m_renderTimer = new QTimer(this);
    m_renderTimer->setSingleShot(true);
    m_renderTimer->setInterval(kRenderAgainMs);
    connect(m_renderTimer, &QTimer::timeout, this, &MainWindow::RenderAgain);
    connect(drawingArea, &ImageView::renderScaleChanged, this, [this] {
        if (!m_renderTimer->isActive())
            m_renderTimer->start();
    });

    // The panel's parts from the top down, then the tool bar under the whole window.
    BuildInputPanel();
    BuildStepList();
    BuildPracticeBox();
    BuildSpeedChoice();
    BuildSeriesChoice();
    BuildModeChoice();
    BuildLanguageChoice();
    BuildPanelButtons();
    BuildInstructions();
    BuildToolBar(outer);

    stepBlinkTimer = new QTimer(this);
    stepBlinkTimer->setInterval(350);
    connect(stepBlinkTimer, &QTimer::timeout, this, &MainWindow::BlinkStepLabel);
    textBlinkTimer = new QTimer(this);
    textBlinkTimer->setInterval(450);
    connect(textBlinkTimer, &QTimer::timeout, this, &MainWindow::BlinkText);
    m_holdTimer = new QTimer(this);
    m_holdTimer->setSingleShot(true);
    // A coarse timer may end a hold of seconds a twentieth early or late.
    m_holdTimer->setTimerType(Qt::PreciseTimer);
    connect(m_holdTimer, &QTimer::timeout, this, &MainWindow::AutoAdvance);

    // The wheel zoom listens to the whole window, as a form-level wheel handler does.
    qApp->installEventFilter(this);
}

void MainWindow::BuildInputPanel()
{
    inputGroup = new QGroupBox(tr("Input"), panel);
    inputGroup->setGeometry(11, 5, 302, 133);
    inputGroup->setFont(PixelFont(Face::Tahoma, 15, true));
    SetTextColour(inputGroup, kRed);
    const QFont headFont = PixelFont(Face::Tahoma, 15, true);
    degreesHeading = MakeLabel(inputGroup, tr("Degrees"), QRect(70, 11, 70, 18), headFont, kGray);
    minutesHeading = MakeLabel(inputGroup, tr("Minuts"), QRect(139, 11, 60, 18), headFont, kGray);
    secondsHeading = MakeLabel(inputGroup, tr("Seconds"), QRect(200, 11, 75, 18), headFont, kGray);
    const QFont rowFont = PixelFont(Face::MsSansSerif, 13, true);
    latitudeLabel = MakeLabel(inputGroup, tr("Latitude"), QRect(16, 30, 70, 26), rowFont, kBlack);
    longitudeLabel = MakeLabel(inputGroup, tr("Longitude"), QRect(3, 65, 82, 26), rowFont, kBlack);
    static const QPoint editPos[6] = {{86, 30}, {145, 32}, {211, 32}, {86, 64}, {145, 64}, {211, 64}};
    static const char *const editText[6] = {"24", "25", "0", "73", "25", "0"};
    for (int i = 0; i < 6; ++i) {
        auto *e = new DigitEdit(inputGroup);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setGeometry(QRect(editPos[i], QSize(30, 26)));
        e->setFont(PixelFont(Face::Tahoma, 15, true));
        e->setText(QString::fromLatin1(editText[i]));
        SetTextColour(e, kRed);
        connect(e, &DigitEdit::exited, this, [this, i] { EditExit(i); });
        connect(e, &QLineEdit::returnPressed, this, [this, i] { EditEnter(i); });
        edits[static_cast<std::size_t>(i)] = e;
    }
    // The third row takes a sheet number across all three entry columns.
    // Wider than the rows above: the caption is longer than "Longitude" and its width
    // varies by a few pixels with the hinting a system applies to the bundled face.
    FindLabel = MakeLabel(inputGroup, tr("Find a sheet"), QRect(3, 98, 90, 26), rowFont, kBlack);
    FindEdit = new QLineEdit(inputGroup);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setGeometry(94, 98, 147, 26);
    FindEdit->setFont(PixelFont(Face::Tahoma, 15, true));
    //: Two sheet numbers, of the Open Series and of the old series, as examples.
    FindEdit->setPlaceholderText(tr("G43T07 or 53J/3"));
    FindEdit->setMaxLength(40);
    SetTextColour(FindEdit, kRed);
    connect(FindEdit, &QLineEdit::returnPressed, this, &MainWindow::FindEditEnter);
    // Down each column: degrees, then minutes, then seconds; then the sheet number.
    for (std::size_t i = 0; i + 1 < std::size(kBoxTabOrder); ++i)
        setTabOrder(edits[static_cast<std::size_t>(kBoxTabOrder[i])],
                    edits[static_cast<std::size_t>(kBoxTabOrder[i + 1])]);
    setTabOrder(edits[static_cast<std::size_t>(kBoxTabOrder[5])], FindEdit);
}

void MainWindow::BuildStepList()
{
    // The step captions go in when the form is created.
    stepList = new QGroupBox(tr("Steps for Calculation"), panel);
    stepList->setGeometry(11, 139, 302, 173);
    stepList->setFont(PixelFont(Face::Tahoma, 13, true));
    SetTextColour(stepList, kBlue);
}

// The speed, the series and the mode share one row under the steps, each choice
// stacked in its part.
void MainWindow::BuildSpeedChoice()
{
    speedGroup = new QGroupBox(tr("Speed"), panel);
    speedButtons = StackedChoice(speedGroup, QRect(11, 309, 88, 87), {tr("Slow"), tr("Normal"), tr("Fast")}, this);
    connect(speedButtons, &QButtonGroup::idClicked, this, [this](int) { SpeedGroupClick(); });
}

void MainWindow::BuildSeriesChoice()
{
    SeriesGroup = new QGroupBox(tr("Series"), panel);
    SeriesGroup->setObjectName(QStringLiteral("SeriesGroup"));
    seriesButtons = StackedChoice(SeriesGroup, QRect(102, 309, 116, 52), {tr("Open Series"), tr("Old Series")}, this);
    seriesButtons->button(0)->setChecked(true);
    connect(seriesButtons, &QButtonGroup::idClicked, this, [this](int) { SeriesGroupClick(); });
    // The radios follow the series chosen, whoever chose it: a sheet number found, or a
    // choice that waited for Clear.
    seriesShown = [this](Series series) { ShowSeries(series); };
}

// Learn runs the tutorial; Practice asks the student for the numbers.
void MainWindow::BuildModeChoice()
{
    ModeGroup = new QGroupBox(tr("Mode"), panel);
    ModeGroup->setObjectName(QStringLiteral("ModeGroup"));
    modeButtons = StackedChoice(ModeGroup, QRect(221, 309, 92, 52), {tr("Learn"), tr("Practice")}, this);
    modeButtons->button(0)->setObjectName(QStringLiteral("ModeLearn"));
    modeButtons->button(1)->setObjectName(QStringLiteral("ModePractice"));
    modeButtons->button(0)->setChecked(true);
    connect(modeButtons, &QButtonGroup::idClicked, this, [this](int id) {
        if (!SetPracticeMode(id == 1))
            modeButtons->button(m_practice ? 1 : 0)->setChecked(true);
    });
}

// Under the series and the mode, side by side in the language's own names: the language
// the program speaks from its next start.
void MainWindow::BuildLanguageChoice()
{
    LanguageGroup = new QGroupBox(tr("Language"), panel);
    LanguageGroup->setObjectName(QStringLiteral("LanguageGroup"));
    languageButtons = StackedChoice(LanguageGroup, QRect(102, 362, 211, 34),
                                    {LanguageName(Language::English), LanguageName(Language::Hindi)}, this, 2);
    // The Hindi name is written in the shipped Devanagari face itself: from a Latin face
    // Qt shapes it through a fallback and warns that the Latin face cannot.
    QAbstractButton *hindi = languageButtons->button(1);
    QFont devanagari = hindi->font();
    devanagari.setFamilies({QStringLiteral("Noto Sans Devanagari"), devanagari.family()});
    hindi->setFont(devanagari);
    languageButtons->button(InstalledLanguage() == Language::Hindi ? 1 : 0)->setChecked(true);
    connect(languageButtons, &QButtonGroup::idClicked, this, &MainWindow::LanguageGroupClick);
}

void MainWindow::LanguageGroupClick(int id)
{
    const Language chosen = id == 1 ? Language::Hindi : Language::English;
    QString why;
    if (!StoreLanguage(chosen, &why)) {
        // Not stored, so the next start speaks what this one does.
        languageButtons->button(InstalledLanguage() == Language::Hindi ? 1 : 0)->setChecked(true);
        m_clock.Outside([&] { showMessage(why); });
        return;
    }
    if (chosen != InstalledLanguage())
        m_clock.Outside([&] { showMessage(LanguageChangeMessage(LanguageName(chosen))); });
}

QString MainWindow::LanguageChangeMessage(const QString &languageName)
{
    static const char *const source = QT_TR_NOOP("The language changes to %1 when Plenmark is started again.");
    QString message = QString::fromLatin1(source).arg(languageName);
    QTranslator hindi;
    if (hindi.load(TranslationResource(Language::Hindi))) {
        const QString translated = hindi.translate(staticMetaObject.className(), source);
        if (!translated.isEmpty())
            message += QStringLiteral("\n\n") + translated.arg(languageName);
    }
    return message;
}

// In the step list's place: the difficulty, the point's buttons, the sheet asked, the
// answer and the score.
void MainWindow::BuildPracticeBox()
{
    PracticeBox = new QGroupBox(tr("Practice"), panel);
    PracticeBox->setObjectName(QStringLiteral("PracticeBox"));
    PracticeBox->setGeometry(stepList->geometry());
    PracticeBox->setFont(PixelFont(Face::Tahoma, 13, true));
    SetTextColour(PracticeBox, kBlue);
    PracticeBox->hide();

    difficultyButtons = new QButtonGroup(this);
    static const char *const difficultyNames[3] = {QT_TR_NOOP("Easy"), QT_TR_NOOP("Normal"), QT_TR_NOOP("Hard")};
    static const int difficultyX[3] = {8, 98, 188};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(tr(difficultyNames[i]), PracticeBox);
        b->setObjectName(QStringLiteral("Difficulty%1").arg(QString::fromLatin1(difficultyNames[i])));
        b->setGeometry(difficultyX[i], 18, 84, 18);
        SetTextColour(b, kMaroon);
        difficultyButtons->addButton(b, i);
    }
    difficultyButtons->button(1)->setChecked(true);

    struct ButtonDef {
        QPushButton **slot;
        const char *name;
        const char *caption;
        int width;
        void (MainWindow::*handler)();
    };
    const auto makeStrip = [this](QRect geometry, std::initializer_list<ButtonDef> defs) {
        auto *strip = new ToolBarWidget(PracticeBox);
        strip->setGeometry(geometry);
        int x = 0;
        for (const ButtonDef &d : defs) {
            auto *b = new BarButton(tr(d.caption), strip);
            b->setObjectName(QString::fromLatin1(d.name));
            b->setGeometry(x, 1, d.width, geometry.height() - 2);
            b->setFlat(true);
            b->setFocusPolicy(Qt::TabFocus);
            b->setFont(PixelFont(Face::Tahoma, 14, true));
            SetTextColour(b, kOlive);
            connect(b, &QPushButton::clicked, this, d.handler);
            *d.slot = b;
            x += d.width;
        }
    };
    makeStrip(QRect(6, 40, 290, 30),
              {{&NewPointBtn, "NewPointBtn", QT_TR_NOOP("New point"), 100, &MainWindow::NewPointClick},
               {&UsePointBtn, "UsePointBtn", QT_TR_NOOP("Use these"), 92, &MainWindow::UseTypedPointClick},
               {&SummaryBtn, "SummaryBtn", QT_TR_NOOP("Summary"), 98, &MainWindow::SummaryClick}});

    AskLabel = MakeLabel(PracticeBox, QString(), QRect(8, 74, 286, 20), PixelFont(Face::MsSansSerif, 13, true), kBlack);
    AnswerEdit = new QLineEdit(PracticeBox);
    AnswerEdit->setObjectName(QStringLiteral("AnswerEdit"));
    AnswerEdit->setGeometry(8, 98, 84, 28);
    AnswerEdit->setFont(PixelFont(Face::Tahoma, 14, true));
    AnswerEdit->setMaxLength(40);
    AnswerEdit->setPlaceholderText(QStringLiteral("G43T07"));
    SetTextColour(AnswerEdit, kRed);
    connect(AnswerEdit, &QLineEdit::returnPressed, this, &MainWindow::CheckClick);
    // "Show answer" needs up to 113 px, depending on how the face is hinted.
    makeStrip(QRect(94, 97, 200, 30),
              {{&CheckBtn, "CheckBtn", QT_TR_NOOP("Check"), 80, &MainWindow::CheckClick},
               {&ShowAnswerBtn, "ShowAnswerBtn", QT_TR_NOOP("Show answer"), 120, &MainWindow::ShowAnswerClick}});
    // Esc in the answer box gives up the sheet asked.
    auto *giveUp = new QShortcut(QKeySequence(Qt::Key_Escape), AnswerEdit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(giveUp, &QShortcut::activated, this, [this] {
        if (ShowAnswerBtn->isEnabled())
            ShowAnswerClick();
    });
    AnswerEdit->setToolTip(tr("The sheet number asked (Enter checks it, Esc shows the answer)"));
    CheckBtn->setToolTip(tr("Check the answer (Enter in the answer box)"));
    ShowAnswerBtn->setToolTip(tr("Show the answer and go on (Esc in the answer box)"));

    ScoreLabel = MakeLabel(PracticeBox, QString(), QRect(8, 136, 286, 20), PixelFont(Face::Tahoma, 12, false), kBlue);
    ScoreLabel->setObjectName(QStringLiteral("ScoreLabel"));

    // From the difficulty to the point's buttons, then the answer and its buttons.
    setTabOrder(difficultyButtons->button(2), NewPointBtn);
    setTabOrder(NewPointBtn, UsePointBtn);
    setTabOrder(UsePointBtn, SummaryBtn);
    setTabOrder(SummaryBtn, AnswerEdit);
    setTabOrder(AnswerEdit, CheckBtn);
    setTabOrder(CheckBtn, ShowAnswerBtn);
}

void MainWindow::BuildPanelButtons()
{
    // A strip in the tool bar's colours, so that these read as buttons too.
    PanelBar = new ToolBarWidget(panel);
    PanelBar->setGeometry(11, 400, 302, 34);
    struct ButtonDef {
        QPushButton **slot;
        const char *name;
        QString caption;
        int width;
        void (MainWindow::*handler)();
    };
    // Play, which also reads "Stop", needs less room than the handout's caption.
    const ButtonDef defs[] = {
        {&PlayBtn, "PlayBtn", tr("Play"), 126, &MainWindow::PlayBtnClick},
        {&HandoutBtn, "HandoutBtn", tr("Save handout\u2026"), 176, &MainWindow::SaveHandoutClick},
    };
    int x = 0;
    for (const ButtonDef &d : defs) {
        auto *b = new BarButton(d.caption, PanelBar);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setGeometry(x, 1, d.width, 32);
        b->setFlat(true);
        b->setFocusPolicy(Qt::TabFocus);
        b->setFont(PixelFont(Face::Tahoma, 19, true));
        SetTextColour(b, kOlive);
        connect(b, &QPushButton::clicked, this, d.handler);
        *d.slot = b;
        x += d.width;
    }
}

void MainWindow::BuildInstructions()
{
    instructionsBox = new QPlainTextEdit(panel);
    instructionsBox->setGeometry(11, kMemoTop, 302, kMemoDesignHeight);
    instructionsBox->setReadOnly(true);
    instructionsBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    instructionsBox->setFont(PixelFont(Face::Arial, 11));
    {
        QPalette p = instructionsBox->palette();
        p.setColor(QPalette::Base, kCream);
        instructionsBox->setPalette(p);
    }
    // The box shows the last line written, whole, however the lines wrap and whenever
    // they are laid out again (another font, another height): while it follows its
    // end, every change of its range scrolls to the end. Writing follows the end
    // again; the user's scrolling up leaves it where the user put it.
    QScrollBar *memoBar = instructionsBox->verticalScrollBar();
    connect(memoBar, &QScrollBar::rangeChanged, this, [this, memoBar](int, int maximum) {
        if (m_memoFollowsEnd)
            memoBar->setValue(maximum);
    });
    connect(memoBar, &QScrollBar::actionTriggered, this,
            [this, memoBar](int) { m_memoFollowsEnd = memoBar->sliderPosition() >= memoBar->maximum(); });
    connect(instructionsBox, &QPlainTextEdit::textChanged, this, [this, memoBar] {
        m_memoFollowsEnd = true;
        memoBar->setValue(memoBar->maximum());
    });

    // As wide as the panel's boxes, about the design's centre: the design's 182 px cut the
    // caption, which in the bundled face is 184 px wide or more, depending on the hinting.
    sheetNumberCaption =
        MakeLabel(panel, tr("Map Sheet Number"), QRect(11, 632, 300, 23), PixelFont(Face::Tahoma, 19, true), kOlive);
    sheetNumberCaption->setAlignment(Qt::AlignCenter);
    sheetNumberCaption->hide();
    sheetNumberLabel = MakeLabel(panel, QStringLiteral("1"), QRect(68, 656, 185, kNumberHeight),
                                 PixelFont(Face::Calibri, 27, true), kPurple);
    sheetNumberLabel->setAlignment(Qt::AlignCenter);
    sheetNumberLabel->hide();
    m_sheetNumberText = QStringLiteral("1");
}

void MainWindow::BuildToolBar(QVBoxLayout *outer)
{
    toolBar = new ToolBarWidget(this);
    toolBar->setFixedHeight(46);
    toolBar->setFont(PixelFont(Face::Tahoma, 16, true));
    outer->addWidget(toolBar);
    struct ButtonDef {
        QPushButton **slot;
        const char *name;
        const char *caption;
        void (MainWindow::*handler)();
    };
    const ButtonDef defs[] = {
        {&PrevBtn, "PrevBtn", QT_TR_NOOP("Previous"), &MainWindow::PrevBtnClick},
        {&NextBtn, "NextBtn", QT_TR_NOOP("START"), &MainWindow::NextBtnClick},
        {&RepBtn, "RepBtn", QT_TR_NOOP("Repeat"), &MainWindow::RepBtnClick},
        {&ClearBtn, "ClearBtn", QT_TR_NOOP("Clear"), &MainWindow::ClearBtnClick},
        {&DescBtn, "DescBtn", QT_TR_NOOP("Description"), &MainWindow::DescBtnClick},
        {&exitBtn, "exitBtn", QT_TR_NOOP("Exit"), &MainWindow::ExitBtnClick},
        {&aboutBtn, "aboutBtn", QT_TR_NOOP("About"), &MainWindow::AboutBtnClick},
    };
    for (const ButtonDef &d : defs) {
        auto *b = new BarButton(tr(d.caption), toolBar);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setFlat(true);
        b->setFocusPolicy(Qt::TabFocus); // clicking a tool-bar button never leaves an entry box
        b->setFont(PixelFont(Face::Tahoma, kToolBarFontPx, true));
        SetTextColour(b, kOlive);
        connect(b, &QPushButton::clicked, this, d.handler);
        *d.slot = b;
    }
    m_toolButtons = {PrevBtn, NextBtn, RepBtn, ClearBtn, DescBtn, exitBtn, aboutBtn};
    toolBar->installEventFilter(this);
    SetStepButtons(false, true, false, true);

    // No '&' in the captions: the program and its users read them as they stand.
    const auto alt = [](Qt::Key k) { return QKeySequence(Qt::ALT | k); };
    AddShortcuts(this, PrevBtn, tr("Previous step"), {alt(Qt::Key_P)});
    AddShortcuts(this, NextBtn, tr("START, then the next step"), {alt(Qt::Key_S), alt(Qt::Key_N)});
    AddShortcuts(this, RepBtn, tr("Repeat this step"), {alt(Qt::Key_R)});
    AddShortcuts(this, ClearBtn, tr("Clear and start again"), {alt(Qt::Key_C)});
    AddShortcuts(this, DescBtn, tr("Description"), {QKeySequence(Qt::Key_F1)});
    AddShortcuts(this, exitBtn, tr("Exit"), {alt(Qt::Key_X)});
    AddShortcuts(this, aboutBtn, tr("About"), {alt(Qt::Key_A)});
    AddShortcuts(this, PlayBtn, tr("Play every step, or stop"), {alt(Qt::Key_L)});
    AddShortcuts(this, HandoutBtn, tr("Save handout\u2026"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    AddShortcuts(this, modeButtons->button(0), tr("Learn: the tutorial"), {QKeySequence(Qt::CTRL | Qt::Key_1)});
    AddShortcuts(this, modeButtons->button(1), tr("Practice: find the numbers yourself"),
                 {QKeySequence(Qt::CTRL | Qt::Key_2)});
    AddShortcuts(this, NewPointBtn, tr("A new point to practise on"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    AddShortcuts(this, UsePointBtn, tr("Practise on the point typed in the Input boxes"),
                 {QKeySequence(Qt::CTRL | Qt::Key_U)});
    AddShortcuts(this, SummaryBtn, tr("The points practised, shown and saved"), {QKeySequence(Qt::CTRL | Qt::Key_M)});
}

void MainWindow::StartUp()
{
    KeyMapData stored;
    if (!ReadSpatialData(stored))
        qWarning("Plenmark: the embedded key-map data could not be read");
    m_keyMapData = BuildIndexKeyMap(stored, Series::Open);
    m_oldKeyMapData = BuildIndexKeyMap(stored, Series::Old);
    m_session = std::make_unique<TutorialSession>(m_canvas, m_clock, m_keyMapData, m_oldKeyMapData);
    m_session->prepareSurface = [this] { EnsureSurface(); };
    connect(m_session.get(), &TutorialSession::stepStarted, this, &MainWindow::ShowStepStarted);
    connect(m_session.get(), &TutorialSession::stepFinished, this, &MainWindow::ShowStepFinished);
    connect(m_session.get(), &TutorialSession::buttonsChanged, this, &MainWindow::ShowButtons);
    connect(m_session.get(), &TutorialSession::idle, this, &MainWindow::ShowIdle);
    connect(m_session.get(), &TutorialSession::refused, this, [this](const QString &reason) { showMessage(reason); });
    connect(m_session.get(), &TutorialSession::chosenSeriesChanged, this, [this](Series series) {
        if (seriesShown)
            seriesShown(series);
    });
    // A sheet number entered during a drawing is looked up once it is over, unless the
    // window has closed or Practice has taken the box away meanwhile.
    m_clock.ended = [this] {
        if (m_findWaiting)
            QTimer::singleShot(0, this, [this] {
                if (!m_findWaiting || IsAnimating())
                    return;
                m_findWaiting = false;
                if (isVisible() && FindEdit->isEnabled())
                    FindEditEnter();
            });
    };

    // The key map fits the design's window, whatever the window's size: the drawing is
    // made at the design's size and shown scaled.
    View().SetScrollBoxSize(kPanelWidth + kDesignDrawingSize.width(), kDesignDrawingSize.height());
    MeasureToolBar();
    LayoutToolBar();

    speedButtons->button(m_clock.Speed())->setChecked(true);

    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(stepList);
        QFont f = QApplication::font();
        f.setFamily(FaceFamily(Face::MsSansSerif));
        f.setPixelSize(Canvas::PointsToPixels(10));
        f.setBold(false);
        l->setFont(f);
        SetTextColour(l, kBlack);
        l->move(8, 20 + 26 * i);
        // The old series' steps carry the same captions as the first four of the Open Series.
        l->setText(StepCaption(Series::Open, i));
        FitText(l);
        stepLabels[static_cast<std::size_t>(i)] = l;
    }

    SetMemoFont(16, kPurple);
    SetMemoLines({StartLine1(), StartLine2()});

    textBlinkTimer->start();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The about box opens once, over the window, at its first show; it runs its own
    // modal loop, so it is started from the event loop rather than inside this event.
    // A Play asked for at start waits until the box is closed.
    if (!m_aboutShownOnce || m_playOnShow) {
        const bool about = !m_aboutShownOnce;
        m_aboutShownOnce = true;
        QTimer::singleShot(0, this, [this, about] {
            if (about)
                AboutBtnClick();
            if (std::exchange(m_playOnShow, false))
                StartAutoRun(AutoRun::Play, LastStep(m_session->SeriesInForce()));
        });
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    StopAutoRun();
    // The program ends with its main window, whatever secondary window is open.
    if (m_descriptionWindow)
        m_descriptionWindow->close();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == panel)
            LayoutPanel();
        else if (watched == toolBar)
            LayoutToolBar();
    }
    // A step button takes control back from Play or Find a sheet even while it rests
    // during a step: the run stops when that step ends.
    if (event->type() == QEvent::MouseButtonPress && IsAutoRunning()
        && (watched == PrevBtn || watched == NextBtn || watched == RepBtn || watched == ClearBtn))
        StopAutoRun();
    if (event->type() == QEvent::Wheel) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this) {
            auto *we = static_cast<QWheelEvent *>(event);
            const int delta = we->angleDelta().y() != 0 ? we->angleDelta().y() : we->angleDelta().x();
            if (we->modifiers() & Qt::ControlModifier) {
                if (!m_session->IsRunning() && !IsAnimating()) {
                    EnsureSurface();
                    View().FormMouseWheel(true, delta);
                }
                return true; // Ctrl+wheel zooms the map; it does not scroll the panel as well
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::EnsureSurface()
{
    // The surface has the design's logical size and is rendered at the scale the drawing
    // area shows it at; a surface set for printing keeps its own.
    if (m_fixedSurface && !m_canvas.IsNull())
        return;
    const qreal scale = drawingArea->RenderScale();
    if (m_canvas.IsNull() || m_canvas.Width() != kDesignDrawingSize.width()
        || m_canvas.Height() != kDesignDrawingSize.height() || !qFuzzyCompare(m_canvas.Scale(), scale))
        m_canvas.SetSize(kDesignDrawingSize.width(), kDesignDrawingSize.height(), scale);
}

void MainWindow::SetDrawingSurface(QSize logicalSize, qreal scale)
{
    if (IsAnimating())
        return;
    m_fixedSurface = true;
    m_canvas.SetSize(logicalSize.width(), logicalSize.height(), scale);
}

void MainWindow::RenderAgain()
{
    // Every drawing begins with a whole new picture, so the canvas can be made afresh at
    // the new scale at any time between animations, and what it showed drawn again at
    // once. While one runs, the old image is shown resampled and this waits.
    if (m_canvas.IsNull() || m_fixedSurface || qFuzzyCompare(m_canvas.Scale(), drawingArea->RenderScale()))
        return;
    if (IsAnimating()) {
        m_renderTimer->start();
        return;
    }
    if (!m_session->IsRunning() && View().Zoom() == 0.0)
        return; // the zoom-in, still to come, makes its own surface
    // The step buttons rest while it draws, as they do during any drawing, and come back
    // as they were.
    const QPointer<QWidget> keyButton = FocusedStepButton();
    const std::array<bool, 4> enabled{PrevBtn->isEnabled(), NextBtn->isEnabled(), RepBtn->isEnabled(),
                                      ClearBtn->isEnabled()};
    SetStepButtons(false, false, false, false);
    m_session->Redraw();
    SetStepButtons(enabled[0], enabled[1], enabled[2], enabled[3]);
    ReturnFocus(keyButton);
}

void MainWindow::MeasureToolBar()
{
    // What each caption needs in the tool bar's face; Next's is that of the longest
    // caption it shows during a run of either series.
    QStringList nextCaptions{tr("START")};
    for (Series series : {Series::Open, Series::Old})
        for (int step = 0; step < StepCount(series); ++step) {
            const QString scale = ShortScaleName(series, StepLevel(series, step));
            nextCaptions << CalculatingCaption(scale) << NextCaption(scale);
        }
    for (std::size_t i = 0; i < m_toolButtons.size(); ++i) {
        QPushButton *b = m_toolButtons[i];
        const QFontMetrics fm(PixelFont(Face::Tahoma, kToolBarFontPx, true));
        int need = fm.horizontalAdvance(b->text());
        if (b == NextBtn)
            for (const QString &c : nextCaptions)
                need = std::max(need, fm.horizontalAdvance(c));
        m_toolButtonNeeds[i] = need + kCaptionPadding;
    }
    setMinimumSize(kPanelWidth + kDrawingMinWidth, kToolBarHeight + kPanelMinHeight / 2);
}

void MainWindow::LayoutToolBar()
{
    // The seven buttons share the window's width equally, except that a button whose
    // caption needs more than its share takes what it needs and the others share the
    // rest. In a window too narrow for every caption, the captions shrink together.
    const int count = static_cast<int>(m_toolButtons.size());
    const int width = toolBar->width();
    int total = 0;
    for (int need : m_toolButtonNeeds)
        total += need;
    const qreal shrink = total > width ? qreal(width) / total : 1.0;
    std::array<int, 7> needs{};
    for (std::size_t i = 0; i < needs.size(); ++i)
        needs[i] = static_cast<int>(m_toolButtonNeeds[i] * shrink);
    std::array<bool, 7> wide{};
    int share = width / count;
    for (bool changed = true; changed;) {
        changed = false;
        int rest = width;
        int others = count;
        for (std::size_t i = 0; i < wide.size(); ++i) {
            if (!wide[i] && needs[i] > share) {
                wide[i] = true;
                changed = true;
            }
            if (wide[i]) {
                rest -= needs[i];
                --others;
            }
        }
        share = others > 0 ? std::max(rest / others, 0) : 0;
    }
    const int pixels = std::max(static_cast<int>(kToolBarFontPx * shrink), kToolBarMinFontPx);
    int x = 0;
    for (std::size_t i = 0; i < m_toolButtons.size(); ++i) {
        QPushButton *b = m_toolButtons[i];
        if (b->font().pixelSize() != pixels)
            b->setFont(PixelFont(Face::Tahoma, pixels, true));
        const int w = wide[i] ? needs[i] : share;
        b->setGeometry(x, 3, w, 40);
        x += w;
    }
}

void MainWindow::LayoutPanel()
{
    // A short window takes its height from the instructions box; a tall one gives it
    // the room. The sheet number stays under it.
    const int memoHeight = std::max(kMemoMinHeight, panel->height() - (kPanelDesignHeight - kMemoDesignHeight));
    instructionsBox->setGeometry(11, kMemoTop, 302, memoHeight);
    const int below = kMemoTop + memoHeight;
    sheetNumberCaption->move(sheetNumberCaption->x(), below + kCaptionBelowMemo);
    sheetNumberLabel->move(sheetNumberLabel->x(), below + kNumberBelowMemo);
}

void MainWindow::DrawingPainted()
{
    if (View().Zoom() == 0.0 && !m_appearScheduled && !IsAnimating()) {
        // Never animate inside a paint event: the zoom-in runs from the event loop.
        m_appearScheduled = true;
        QTimer::singleShot(0, this, &MainWindow::PaintAppear);
    }
}

void MainWindow::PaintAppear()
{
    m_appearScheduled = false;
    if (View().Zoom() != 0.0 || IsAnimating() || !drawingArea->isVisible())
        return;
    EnsureSurface();
    m_clock.Begin();
    View().Appear();
    m_clock.End();
    // A series chosen while the key map zoomed in.
    if (!m_session->IsRunning())
        m_session->ApplyPendingSeries();
    if (m_autoWaiting)
        QTimer::singleShot(0, this, &MainWindow::AutoAdvance);
}

void MainWindow::DrawingMousePressed(Qt::MouseButton, Qt::KeyboardModifiers shift, int, int)
{
    if (!(shift & Qt::ShiftModifier) || m_canvas.IsNull())
        return;
    // Into the working folder; the memo tells where that is.
    const QString file = QFileInfo(QStringLiteral("IndexMap.bmp")).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(file);
    // At the design's size, whatever the scale the drawing is shown at.
    QImage image = m_canvas.Image();
    if (image.size() != kDesignDrawingSize || image.devicePixelRatio() != 1.0) {
        image = image.scaled(kDesignDrawingSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(1.0);
    }
    QString reason;
    if (SaveIndexMap(image, file, &reason))
        instructionsBox->appendPlainText(tr("The drawing was saved as %1.").arg(shown));
    else
        m_clock.Outside(
            [&] { showMessage(tr("Could not save the drawing as %1: %2").arg(QuotedWhole(shown), reason)); });
}

void MainWindow::DrawingMouseMoved(int x, int y)
{
    setWindowTitle(QStringLiteral("%1 :%2").arg(x).arg(y));
}

void MainWindow::SpeedGroupClick()
{
    static const int factors[3] = {SpeedSlow, SpeedNormal, SpeedFast};
    const int item = speedButtons->checkedId();
    if (item >= 0 && item < 3)
        m_clock.SetSpeed(static_cast<SpeedFactor>(factors[item]));
}

void MainWindow::SeriesGroupClick()
{
    // In Practice the point on show belongs to the series it was drawn for: it is put
    // away, and New point draws one for the series chosen.
    if (m_practice && !IsAnimating()) {
        PutPointAway();
        SetSeries(seriesButtons->checkedId() == 1 ? Series::Old : Series::Open);
        return;
    }
    // During a run the choice waits for Clear.
    SetSeries(seriesButtons->checkedId() == 1 ? Series::Old : Series::Open);
}

void MainWindow::ExitBtnClick()
{
    // A step still animating finishes without further pauses before the program ends.
    m_clock.SetSpeed(SpeedFast);
    close();
}

void MainWindow::AboutBtnClick()
{
    if (showAboutBox)
        m_clock.Outside(showAboutBox);
}

void MainWindow::DescBtnClick()
{
    if (!m_descriptionWindow)
        return;
    m_clock.Outside([this] {
        m_descriptionWindow->show();
        m_descriptionWindow->raise();
        m_descriptionWindow->activateWindow();
    });
}

void MainWindow::SetMemoLines(const QStringList &lines)
{
    instructionsBox->clear();
    for (const QString &l : lines)
        instructionsBox->appendPlainText(l);
}

void MainWindow::SetMemoFont(int points, const QColor &colour)
{
    QFont f = instructionsBox->font();
    f.setPixelSize(Canvas::PointsToPixels(points));
    instructionsBox->setFont(f);
    SetTextColour(instructionsBox, colour);
}

void MainWindow::SetLabelColour(QWidget *control, const QColor &colour)
{
    SetTextColour(control, colour);
}

void MainWindow::SetStepLabel(int step, const QColor &colour, bool bold)
{
    QLabel *l = stepLabels[static_cast<std::size_t>(step)];
    SetTextColour(l, colour);
    QFont f = l->font();
    if (f.bold() != bold) {
        f.setBold(bold);
        l->setFont(f);
        FitText(l);
    }
}

void MainWindow::ShowSheetNumber(const QString &text)
{
    // A number too long for the label is cut with an ellipsis.
    m_sheetNumberText = text;
    const QFontMetrics fm(sheetNumberLabel->font());
    sheetNumberLabel->setText(fm.elidedText(text, Qt::ElideRight, sheetNumberLabel->width()));
    sheetNumberLabel->setToolTip(text);
}

void MainWindow::SaveHandoutClick()
{
    if (IsAnimating() || !IsInputOK())
        return;
    const Series series = m_session->SeriesInForce();
    const DegMinSec latitude = m_session->Latitude();
    const DegMinSec longitude = m_session->Longitude();
    const std::int32_t latSec = DmsToSeconds(latitude);
    const std::int32_t lonSec = DmsToSeconds(longitude);
    if (!IsNumbered(series, latSec, lonSec)) {
        showMessage(QCoreApplication::translate("plenmark::Handout", "The %1 does not number %2, so it has no handout.")
                        .arg(SeriesNameText(series), HandoutPointText(latitude, longitude)));
        return;
    }
    // A name from the finest published number, with the separators a file name cannot
    // hold; where the finer sheets are not published, that of the last one that is.
    const std::string finest = ComposeNumber(series, PublishedLevels(series, latSec, lonSec), latSec, lonSec);
    const QString name = QStringLiteral("Handout ") + QString::fromStdString(finest).replace(u'/', u'-');
    QString path = askHandoutPath(QDir(SaveDialogFolder()).filePath(name + QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString reason;
    const bool written = WriteHandout(path, series, latitude, longitude, &reason);
    QGuiApplication::restoreOverrideCursor();
    if (written)
        instructionsBox->appendPlainText(
            QCoreApplication::translate("plenmark::Handout", "The handout is saved as \"%1\".")
                .arg(QDir::toNativeSeparators(path)));
    else
        showMessage(QCoreApplication::translate("plenmark::Handout", "The handout could not be saved: %1").arg(reason));
}

} // namespace plenmark
