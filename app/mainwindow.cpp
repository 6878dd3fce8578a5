// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "style/faces.h"

#include "app/announcer.h"
#include "app/choiceaccessible.h"
#include "app/controlpanel.h"
#include "app/entry.h"
#include "app/imageview.h"
#include "app/lookchoice.h"
#include "app/savefolder.h"
#include "app/screenfit.h"
#include "app/steptoolbar.h"
#include "app/tutorial/announcements.h"
#include "app/tutorial/autoplay.h"
#include "app/tutorial/drawingarea.h"
#include "app/tutorial/handout.h"
#include "app/tutorial/steptexts.h"
#include "app/windowcontrols.h"
#include "diagram/sheetdiagram.h"
#include "dialogs/about.h"
#include "dialogs/description.h"
#include "dialogs/studentname.h"
#include "engine/conversions.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "i18n/settingsfile.h"
#include "keymap/indexkeymap.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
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

// A resized window draws again once the resizing has paused this long.
constexpr int kRenderAgainMs = 60;
// The least width of the drawing area beside the panel and its scroll bar: a window
// maximised on a 1024 x 600 screen at a device pixel ratio of 1.5 (QT_FONT_DPI=144) is
// 683 pixels wide.
constexpr int kDrawingMinWidth = 320;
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

} // namespace

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), m_clock(SteadyNow, WaitUntil)
{
    // The window measures and draws with the shipped faces, whatever the machine has.
    RegisterBundledFonts();
    // The choices' Toggle, for assistive technology, clicks them as Space does. Before
    // any control is made, so that each gets it.
    QAccessible::installFactory(ChoiceAccessibleFactory);
    // Frames a millisecond apart are slept a repaint's worth at a time: the screen shows
    // them no more often than the drawing area repaints.
    m_clock.Timeline().SetLeastWait(std::int64_t{ImageView::kMinFrameMs} * kNsPerMs);
    beep = [] { QApplication::beep(); };
    showMessage = [this](const QString &text) {
        // Sheet numbers, scales and angles are not cut at a line's end.
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), KeepWhole(text), QMessageBox::Ok, this);
        box.exec();
    };
    showAboutBox = [this] { ShowAboutBox(this, m_look); };
    askHandoutPath = [this](const QString &suggested) { return AskPdfPath(tr("Save handout"), suggested); };
    askSummaryPath = [this](const QString &suggested) { return AskPdfPath(tr("Save summary"), suggested); };
    askStudentName = [this] { return AskStudentName(this); };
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

void MainWindow::ConnectControls()
{
    // The controls, for the tests and the handlers below.
    edits = panel->edits;
    FindEdit = panel->FindEdit;
    PlaceEdit = panel->PlaceEdit;
    stepLabels = panel->stepLabels;
    speedButtons = panel->speedButtons;
    seriesButtons = panel->seriesButtons;
    modeButtons = panel->modeButtons;
    languageButtons = panel->languageButtons;
    HighContrastBox = panel->HighContrastBox;
    PlayBtn = panel->PlayBtn;
    HandoutBtn = panel->HandoutBtn;
    difficultyButtons = panel->difficultyButtons;
    NewPointBtn = panel->NewPointBtn;
    UsePointBtn = panel->UsePointBtn;
    SummaryBtn = panel->SummaryBtn;
    AskLabel = panel->AskLabel;
    AnswerEdit = panel->AnswerEdit;
    CheckBtn = panel->CheckBtn;
    ShowAnswerBtn = panel->ShowAnswerBtn;
    ScoreLabel = panel->ScoreLabel;
    instructionsBox = panel->instructionsBox;
    sheetNumberCaption = panel->sheetNumberCaption;
    sheetNumberLabel = panel->sheetNumberLabel;
    PrevBtn = toolBar->PrevBtn;
    NextBtn = toolBar->NextBtn;
    RepBtn = toolBar->RepBtn;
    ClearBtn = toolBar->ClearBtn;
    DescBtn = toolBar->DescBtn;
    exitBtn = toolBar->exitBtn;
    aboutBtn = toolBar->aboutBtn;

    for (int i = 0; i < 6; ++i) {
        connect(edits[static_cast<std::size_t>(i)], &DigitEdit::exited, this, [this, i] { EditExit(i); });
        connect(edits[static_cast<std::size_t>(i)], &QLineEdit::returnPressed, this, [this, i] { EditEnter(i); });
    }
    edits[0]->takePaste = [this](const QString &text) { return PastePoint(text); };
    connect(FindEdit, &QLineEdit::returnPressed, this, &MainWindow::FindEditEnter);
    BuildPlaceSearch();
    connect(speedButtons, &QButtonGroup::idClicked, this, [this](int) { SpeedGroupClick(); });
    connect(seriesButtons, &QButtonGroup::idClicked, this, [this](int) { SeriesGroupClick(); });
    // The radios follow the series chosen, whoever chose it: a sheet number found, or a
    // choice that waited for Clear.
    seriesShown = [this](Series series) { ShowSeries(series); };
    connect(modeButtons, &QButtonGroup::idClicked, this, [this](int id) {
        if (!SetPracticeMode(id == 1))
            modeButtons->button(m_practice ? 1 : 0)->setChecked(true);
    });
    connect(languageButtons, &QButtonGroup::idClicked, this, &MainWindow::LanguageGroupClick);
    connect(HighContrastBox, &QCheckBox::clicked, this, &MainWindow::HighContrastClick);
    const std::pair<QPushButton *, void (MainWindow::*)()> handlers[] = {
        {PlayBtn, &MainWindow::PlayBtnClick},          {HandoutBtn, &MainWindow::SaveHandoutClick},
        {NewPointBtn, &MainWindow::NewPointClick},     {UsePointBtn, &MainWindow::UseTypedPointClick},
        {SummaryBtn, &MainWindow::SummaryClick},       {CheckBtn, &MainWindow::CheckClick},
        {ShowAnswerBtn, &MainWindow::ShowAnswerClick}, {PrevBtn, &MainWindow::PrevBtnClick},
        {NextBtn, &MainWindow::NextBtnClick},          {RepBtn, &MainWindow::RepBtnClick},
        {ClearBtn, &MainWindow::ClearBtnClick},        {DescBtn, &MainWindow::DescBtnClick},
        {exitBtn, &MainWindow::ExitBtnClick},          {aboutBtn, &MainWindow::AboutBtnClick},
    };
    for (const auto &[button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
    connect(AnswerEdit, &QLineEdit::returnPressed, this, &MainWindow::CheckClick);
    SetStepButtons(false, true, false, true);

    AddShortcuts(this, PlayBtn, tr("Play every step, or stop"), {QKeySequence(Qt::ALT | Qt::Key_L)});
    AddShortcuts(this, HandoutBtn, tr("Save handout\u2026"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    AddShortcuts(this, modeButtons->button(0), tr("Learn: the tutorial"), {QKeySequence(Qt::CTRL | Qt::Key_1)});
    AddShortcuts(this, modeButtons->button(1), tr("Practice: find the numbers yourself"),
                 {QKeySequence(Qt::CTRL | Qt::Key_2)});
    AddShortcuts(this, NewPointBtn, tr("A new point to practise on"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    AddShortcuts(this, UsePointBtn, tr("Practise on the point typed in the Input boxes"),
                 {QKeySequence(Qt::CTRL | Qt::Key_U)});
    AddShortcuts(this, SummaryBtn, tr("The points practised, shown and saved"), {QKeySequence(Qt::CTRL | Qt::Key_M)});

    // The instructions again for a screen reader, whatever has the keyboard. The box's
    // tooltip names the key, and a screen reader says it as the box's description.
    const QKeySequence readAgainKey(Qt::CTRL | Qt::Key_I);
    connect(new QShortcut(readAgainKey, this), &QShortcut::activated, this, &MainWindow::ReadInstructionsAgain);
    //: The instructions box's tooltip; %1 is the key, as Ctrl+I
    instructionsBox->setToolTip(tr("%1 reads the instructions again, for a screen reader")
                                    .arg(readAgainKey.toString(QKeySequence::NativeText)));
}

void MainWindow::BuildControls()
{
    setAutoFillBackground(true);
    ColourWindow();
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
    // Not a stop of its own: Tab goes through the panel's controls, which scroll it.
    panelScroll->setFocusPolicy(Qt::NoFocus);
    panel = new ControlPanel;
    panelScroll->setWidget(panel);
    row->addWidget(panelScroll);
    // The scroll bar of a panel taller than the window takes room beside it, not from
    // its groups: the box widens whenever the panel comes to need scrolling, and
    // narrows again when it no longer does. Once the scroll area has laid the panel out:
    // the change of width lays it out again.
    connect(
        panelScroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FitPanelWidth(); },
        Qt::QueuedConnection);

    drawingArea = new ImageView(m_canvas, this);
    drawingArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Under the drawing, the strip that takes the instructions box and the sheet number
    // from a panel too short for them.
    auto *drawingColumn = new QVBoxLayout;
    drawingColumn->setContentsMargins(0, 0, 0, 0);
    drawingColumn->setSpacing(0);
    instructionsStrip = new QWidget(this);
    instructionsStrip->setObjectName(QStringLiteral("InstructionsStrip"));
    auto *stripLayout = new QVBoxLayout(instructionsStrip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    instructionsStrip->hide();
    // A stop of the Tab chain, named and described for a screen reader; it shows a frame
    // while it has the focus.
    drawingArea->setFocusPolicy(Qt::TabFocus);
    //: The drawing area's name for a screen reader
    drawingArea->setAccessibleName(tr("Drawing"));
    drawingColumn->addWidget(drawingArea, 1);
    drawingColumn->addWidget(instructionsStrip);
    row->addLayout(drawingColumn, 1);
    m_canvas.SetDirtyHandler([this](const QRect &r) { drawingArea->ImageChanged(r); });
    connect(drawingArea, &ImageView::painted, this, &MainWindow::DrawingPainted);
    connect(drawingArea, &ImageView::imageMousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                if (m & Qt::ShiftModifier)
                    DrawingMousePressed(b, m, x, y);
                else if (b == Qt::LeftButton)
                    PickPointAt(x, y);
            });
    connect(drawingArea, &ImageView::imageMouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { DrawingMouseMoved(x, y); });
    BuildPointerReadout();
    m_renderTimer = new QTimer(this);
    m_renderTimer->setSingleShot(true);
    m_renderTimer->setInterval(kRenderAgainMs);
    connect(m_renderTimer, &QTimer::timeout, this, &MainWindow::RenderAgain);
    connect(drawingArea, &ImageView::renderScaleChanged, this, [this] {
        if (!m_renderTimer->isActive())
            m_renderTimer->start();
    });

    // The tool bar under the whole window.
    toolBar = new StepToolBar(this);
    outer->addWidget(toolBar);
    ConnectControls();

    stepBlinkTimer = new QTimer(this);
    stepBlinkTimer->setInterval(350);
    connect(stepBlinkTimer, &QTimer::timeout, this, &MainWindow::BlinkStepLabel);
    textBlinkTimer = new QTimer(this);
    textBlinkTimer->setInterval(450);
    connect(textBlinkTimer, &QTimer::timeout, this, &MainWindow::BlinkText);

    // The wheel zoom listens to the whole window, as a form-level wheel handler does.
    qApp->installEventFilter(this);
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
    m_announcer = new Announcer(this);
    m_autoPlay = new AutoPlay(
        *m_session, [this] { GoNext(); }, this);
    connect(m_autoPlay, &AutoPlay::started, this,
            [this](AutoPlay::Kind kind) { PlayBtn->setText(kind == AutoPlay::Kind::Play ? tr("Stop") : tr("Play")); });
    connect(m_autoPlay, &AutoPlay::stopped, this, [this] { PlayBtn->setText(tr("Play")); });
    connect(m_autoPlay, &AutoPlay::finished, this, [this](AutoPlay::Kind kind) {
        if (kind == AutoPlay::Kind::Find) {
            AppendMemoLine(m_findBoundsLine);
            ShowMemoEnd();
            m_announcer->Announce(
                SpokenText(QStringList{std::exchange(m_findStepEnd, {})} << m_findBoundsLine.split(u'\n')));
        } else {
            emit playFinished();
        }
    });
    DescribeDrawing(-1, false);
    connect(m_session.get(), &TutorialSession::stepStarted, this, &MainWindow::ShowStepStarted);
    connect(m_session.get(), &TutorialSession::stepFinished, this, &MainWindow::ShowStepFinished);
    connect(m_session.get(), &TutorialSession::buttonsChanged, this, &MainWindow::ShowButtons);
    connect(m_session.get(), &TutorialSession::idle, this, &MainWindow::ShowIdle);
    connect(m_session.get(), &TutorialSession::refused, this, [this](const QString &reason) { showMessage(reason); });
    connect(m_session.get(), &TutorialSession::chosenSeriesChanged, this, [this](Series series) {
        if (seriesShown)
            seriesShown(series);
        if (!m_session->IsRunning())
            DescribeDrawing(-1, false);
        const bool waiting = series != m_session->SeriesInForce();
        panel->ShowSeriesWaiting(waiting ? seriesButtons->button(series == Series::Old ? 1 : 0)->text() : QString());
        ClearFindUnlessItHoldsThePoint();
    });
    // A sheet number entered during a drawing is looked up once it is over, unless the
    // window has closed or Practice has taken the box away meanwhile.
    m_clock.ended = [this] {
        // A look chosen during the drawing: what it drew is drawn again in it.
        if (m_session->LookWaits())
            QTimer::singleShot(0, this, [this] {
                if (!IsAnimating())
                    ColourDrawings();
            });
        if (m_findWaiting)
            QTimer::singleShot(0, this, [this] {
                if (!m_findWaiting || IsAnimating())
                    return;
                m_findWaiting = false;
                if (isVisible() && FindEdit->isEnabled())
                    FindEditEnter();
            });
    };

    // Next's caption is the longest of those it shows during a run of either series.
    QStringList nextCaptions{tr("START")};
    for (Series series : {Series::Open, Series::Old})
        for (int step = 0; step < StepCount(series); ++step) {
            const QString scale = ShortScaleName(series, StepLevel(series, step));
            nextCaptions << CalculatingCaption(scale) << NextCaption(scale);
        }
    toolBar->Measure(nextCaptions);
    setMinimumSize(kPanelWidth + kDrawingMinWidth, kToolBarHeight + kPanelMinHeight / 2);
    SetTextFactor(SystemTextFactor());

    speedButtons->button(m_clock.Speed())->setChecked(true);

    const std::optional<Look> chosen = StoredLook();
    m_lookChosen = chosen.has_value();
    SetLook(ChooseLook(chosen, QGuiApplication::palette()));

    SetMemoFont(16, ColourRole::Emphasis);
    SetMemoLines({StartLine1(), StartLine2()});

    m_textBlinkCount = 1;
    textBlinkTimer->start();
}

void MainWindow::SetLook(Look look)
{
    m_look = look;
    ColourWindow();
    panel->SetLook(look);
    Recolour(toolBar, look);
    Recolour(drawingArea, look);
    if (auto *description = qobject_cast<DescriptionWindow *>(m_descriptionWindow))
        description->SetLook(look);
    ColourDrawings();
    // The design's look blinks without end: a blink that high contrast ended goes on.
    if (look == Look::Design && stepBlinkTimer && textBlinkTimer && m_session) {
        QTimer *blink = IsStepRunning() ? stepBlinkTimer : textBlinkTimer;
        if (!blink->isActive())
            blink->start();
    }
}

void MainWindow::ColourWindow()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Colour(m_look, ColourRole::Window));
    // The boxes' wells and their example text are the window's own, not the system's:
    // under a dark palette the wells would be dark behind the window's dark texts, and
    // the radios' checked dot, dark red on black, could not be seen.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, Colour(m_look, ColourRole::Well));
        pal.setColor(group, QPalette::PlaceholderText, Colour(m_look, ColourRole::Placeholder));
    }
    setPalette(pal);
}

void MainWindow::ColourDrawings()
{
    if (!m_session || !m_session->SetLook(m_look))
        return; // the end of the drawing under way applies it
    if (m_canvas.IsNull() || (!m_session->IsRunning() && View().Zoom() == 0.0))
        return; // nothing drawn yet, or the zoom-in still to come draws in it
    DrawAgain();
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
                m_autoPlay->Start(AutoPlay::Kind::Play, LastStep(m_session->SeriesInForce()));
        });
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ArrangeForSize();
}

void MainWindow::SetTextFactor(double factor)
{
    m_textFactor = std::max(factor, 1.0);
    toolBar->SetTextScale(m_textFactor);
    SizeReadoutFace();
    ArrangeForSize();
    // The drawing's labels are written for the new factor once nothing draws.
    if (!m_canvas.IsNull() && !SurfaceIsCurrent())
        m_renderTimer->start();
}

void MainWindow::ArrangeForSize()
{
    // The panel grows with the window and with the text, and the drawing beside it takes
    // the rest; in a short window the instructions move under the drawing.
    const PanelArrangement arrangement = ArrangePanel(size(), m_textFactor);
    panel->SetScale(arrangement.scale);
    const bool apartBefore = panel->InstructionsApart();
    if (arrangement.instructionsApart) {
        instructionsStrip->setFixedHeight(arrangement.stripHeight);
        panel->SetInstructionsHolder(instructionsStrip);
        instructionsStrip->layout()->addWidget(panel->InstructionsPane());
        instructionsStrip->show();
    } else {
        instructionsStrip->hide();
        panel->SetInstructionsHolder(nullptr);
    }
    // At once, so that the drawing is not shown laid out for the panel's old width, nor
    // the panel for its old height: the scroll area fits the panel now rather than at its
    // next layout request, and a scroll bar that comes or goes with that takes its room
    // beside the panel or gives it back.
    bool changed = apartBefore != arrangement.instructionsApart;
    for (int pass = 0; pass < 2 && (FitPanelWidth() || changed); ++pass) {
        layout()->activate();
        panelScroll->setWidgetResizable(true);
        changed = false;
    }
}

bool MainWindow::FitPanelWidth()
{
    const QScrollBar *bar = panelScroll->verticalScrollBar();
    const int width = panel->PanelWidth() + (bar->maximum() > 0 ? bar->sizeHint().width() : 0);
    if (panelScroll->minimumWidth() == width && panelScroll->maximumWidth() == width)
        return false;
    panelScroll->setFixedWidth(width);
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    m_autoPlay->Stop();
    // The program ends with its main window, whatever secondary window is open.
    if (m_descriptionWindow)
        m_descriptionWindow->close();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // While no look is chosen, a system palette that turns high-contrast, or back, is
    // followed.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp && !m_lookChosen) {
        const Look followed = ChooseLook(std::nullopt, QGuiApplication::palette());
        if (followed != m_look)
            SetLook(followed);
    }
    // A step button takes control back from Play or Find a sheet even while it rests
    // during a step: the run stops when that step ends.
    if (event->type() == QEvent::MouseButtonPress && IsAutoRunning()
        && (watched == PrevBtn || watched == NextBtn || watched == RepBtn || watched == ClearBtn))
        m_autoPlay->Stop();
    if (event->type() == QEvent::Wheel) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this) {
            auto *we = static_cast<QWheelEvent *>(event);
            const int delta = we->angleDelta().y() != 0 ? we->angleDelta().y() : we->angleDelta().x();
            if (we->modifiers() & Qt::ControlModifier) {
                if (!m_session->IsRunning() && !IsAnimating()) {
                    EnsureSurface();
                    // Over the drawing the zoom holds the map point under the pointer.
                    std::optional<QPointF> anchor;
                    const QPoint over = drawingArea->mapFromGlobal(we->globalPosition().toPoint());
                    if (drawingArea->rect().contains(over))
                        anchor = QPointF(drawingArea->ToImage(QPointF(over)));
                    View().FormMouseWheel(true, delta, anchor);
                    ShowPointerReading(); // another point lies under the pointer now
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
    // area shows it at.
    const qreal scale = drawingArea->RenderScale();
    if (m_canvas.IsNull() || m_canvas.Width() != kDesignDrawingSize.width()
        || m_canvas.Height() != kDesignDrawingSize.height() || !qFuzzyCompare(m_canvas.Scale(), scale))
        m_canvas.SetSize(kDesignDrawingSize.width(), kDesignDrawingSize.height(), scale);
    // Its labels written larger where it is shown small.
    m_canvas.SetTextWish(DrawingTextWish(drawingArea->ViewScale(), m_textFactor));
}

bool MainWindow::SurfaceIsCurrent() const
{
    return qFuzzyCompare(m_canvas.Scale(), drawingArea->RenderScale())
           && qFuzzyCompare(m_canvas.TextWish(), DrawingTextWish(drawingArea->ViewScale(), m_textFactor));
}

void MainWindow::RenderAgain()
{
    // Every drawing begins with a whole new picture, so the canvas can be made afresh at
    // the new scale at any time between animations, and what it showed drawn again at
    // once. While one runs, the old image is shown resampled and this waits.
    if (m_canvas.IsNull() || SurfaceIsCurrent())
        return;
    if (IsAnimating()) {
        m_renderTimer->start();
        return;
    }
    if (!m_session->IsRunning() && View().Zoom() == 0.0)
        return; // the zoom-in, still to come, makes its own surface
    DrawAgain();
}

void MainWindow::DrawAgain()
{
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
    m_autoPlay->Resume();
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
    // It opens at the series chosen.
    if (auto *description = qobject_cast<DescriptionWindow *>(m_descriptionWindow))
        description->SetSeries(seriesButtons->checkedId() == 1 ? Series::Old : Series::Open);
    m_clock.Outside([this] {
        m_descriptionWindow->show();
        m_descriptionWindow->raise();
        m_descriptionWindow->activateWindow();
    });
}

void MainWindow::ReadInstructionsAgain()
{
    m_announcer->Announce(SpokenText(instructionsBox->toPlainText().split(u'\n')));
}

void MainWindow::SetMemoLines(const QStringList &lines)
{
    instructionsBox->clear();
    for (const QString &l : lines)
        AppendMemoLine(l);
}

void MainWindow::AppendMemoLine(const QString &line)
{
    // A sheet number or an angle is never cut at the end of a line of the box.
    instructionsBox->appendPlainText(KeepWhole(line));
}

void MainWindow::SetMemoFont(int points, ColourRole colour)
{
    panel->SetInstructionsFace(Canvas::PointsToPixels(points));
    SetTextColour(instructionsBox, colour, m_look);
}

void MainWindow::SetDescriptionWindow(QWidget *form1)
{
    m_descriptionWindow = form1;
    if (auto *description = qobject_cast<DescriptionWindow *>(form1))
        description->SetLook(m_look);
}

} // namespace plenmark
