// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controlpanel.h"
#include "style/faces.h"

#include "app/entry.h"
#include "app/tutorial/steptexts.h"
#include "app/windowcontrols.h"
#include "canvas/canvas.h"
#include "i18n/language.h"
#include "i18n/message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace plenmark {

namespace {

// The Input group's height, its four rows 30 pixels apart, and the step list's rows.
constexpr int kInputHeight = 148;
constexpr int kStepSpacing = 23;
constexpr int kMemoTop = kPanelUpperHeight;
constexpr int kMemoDesignHeight = 204;
// The instructions box's margins in the panel, left and right.
constexpr int kMemoLeft = 11;
constexpr int kMemoRightMargin = kPanelWidth - (kMemoLeft + 302);
// The sheet number's caption and the number under the instructions box, from its
// bottom edge.
constexpr int kCaptionBelowMemo = 2;
constexpr int kCaptionHeight = 23;
constexpr int kCaptionLeft = 11;
constexpr int kNumberLeft = 68;
constexpr int kPanelDesignHeight = 703;
static_assert(kUnderMemo == kPanelDesignHeight - kMemoTop - kMemoDesignHeight);
// The headings' largest face and the least they may shrink to, in the design.
constexpr int kHeadingPixels = 15;
constexpr int kHeadingLeastPixels = 11;

// Makes a label of one line tall enough for its glyphs, about its middle: Devanagari
// rises above the Latin face's ascent, and in a larger face by more than the room the
// design leaves it.
void MakeRoomForInk(QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect();
    const QRect line = metrics.boundingRect(area, int(label->alignment()), label->text());
    const QRect ink = metrics.tightBoundingRect(label->text()).translated(line.x(), line.y() + metrics.ascent());
    const int over = std::max({0, area.top() - ink.top(), ink.bottom() - area.bottom()});
    if (over > 0)
        label->setGeometry(label->geometry().adjusted(0, -over, 0, over));
}

// Sets a group's title, and the controls that take its face, a pixel smaller at a time
// (three at the most) while the title's ink reaches down to its first row of controls:
// in a larger face Devanagari reaches further below the line than the Latin face does.
void KeepTitleClear(QGroupBox *group)
{
    int firstRow = std::numeric_limits<int>::max();
    for (const QWidget *w : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        firstRow = std::min(firstRow, w->y());
    for (int tries = 0; tries < 3; ++tries) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect place =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const QFontMetrics metrics(group->font());
        const QRect line = metrics.boundingRect(place, int(group->alignment()), group->title());
        const int inkBottom = line.y() + metrics.ascent() + metrics.tightBoundingRect(group->title()).bottom();
        if (inkBottom < firstRow)
            return;
        QFont face = group->font();
        face.setPixelSize(face.pixelSize() - 1);
        group->setFont(face);
    }
}

// Whether a widget only holds the panel's controls, each placed by the panel.
bool HoldsPlacedControls(const QWidget *w)
{
    return qobject_cast<const QGroupBox *>(w) || dynamic_cast<const ToolBarWidget *>(w);
}

} // namespace

ControlPanel::ControlPanel(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(PanelHeightFor(1.0, false));
    setFont(PixelFont(Face::Tahoma, 15));
    SetTextColour(this, ColourRole::PanelText, m_look);
    BuildInputPanel();
    BuildStepList();
    BuildLookChoice();
    BuildPracticeBox();
    BuildSpeedChoice();
    BuildSeriesChoice();
    BuildModeChoice();
    BuildLanguageChoice();
    BuildPanelButtons();
    BuildInstructions();
    m_panelFacePixels = font().pixelSize();
    m_memoFacePixels = instructionsBox->font().pixelSize();
    NoteDesign(this);
}

void ControlPanel::NoteDesign(QWidget *holder)
{
    // In the panel's coordinates, so that a control's edges and those of the group
    // holding it round alike at every scale.
    const QPoint origin = holder == this ? QPoint() : holder->mapTo(this, QPoint());
    for (QWidget *w : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool ownFace = w->testAttribute(Qt::WA_SetFont) && w->font().pixelSize() > 0;
        // The instructions' face is set apart: the window changes it with what it shows.
        const bool memo = w == instructionsBox;
        // The instructions' pane is placed by PlaceInstructions, in the panel or out of it.
        if (w != m_instructionsPane)
            m_design.push_back(
                {w, origin, w->geometry().translated(origin), ownFace && !memo ? w->font().pixelSize() : 0});
        if (HoldsPlacedControls(w) || w == m_instructionsPane)
            NoteDesign(w);
    }
}

int ControlPanel::Scaled(int design) const
{
    return static_cast<int>(std::lround(design * m_scale));
}

// A rectangle's edges scaled, so that controls side by side in the design stay side by
// side, with no pixel between them or over each other.
QRect ControlPanel::Scaled(const QRect &design) const
{
    const int left = Scaled(design.x());
    const int top = Scaled(design.y());
    return {left, top, Scaled(design.x() + design.width()) - left, Scaled(design.y() + design.height()) - top};
}

int ControlPanel::PanelWidth() const
{
    return Scaled(kPanelWidth);
}

void ControlPanel::SetScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    QFont panelFace = font();
    panelFace.setPixelSize(Scaled(m_panelFacePixels));
    setFont(panelFace);
    for (const Placed &p : m_design) {
        if (!p.control)
            continue;
        if (p.facePixels > 0) {
            QFont face = p.control->font(); // bold or not, as it is now
            face.setPixelSize(Scaled(p.facePixels));
            p.control->setFont(face);
        }
        const QPoint origin(Scaled(p.holderOrigin.x()), Scaled(p.holderOrigin.y()));
        p.control->setGeometry(Scaled(p.geometry).translated(-origin));
    }
    // Labels fitted to their text are fitted again in their new faces.
    for (QLabel *l : stepLabels)
        FitText(l);
    FitColumnHeadings();
    if (m_scale > 1.0)
        for (const Placed &p : m_design) {
            if (auto *label = qobject_cast<QLabel *>(p.control.data()))
                MakeRoomForInk(label);
            if (auto *group = qobject_cast<QGroupBox *>(p.control.data()); group && p.facePixels > 0)
                KeepTitleClear(group);
        }
    SetInstructionsFace(m_memoFacePixels);
    PlaceInstructions();
    if (!m_sheetNumber.isEmpty())
        ShowSheetNumber(m_sheetNumber);
    if (!m_seriesWaiting.isEmpty())
        ShowSeriesWaiting(m_seriesWaiting);
}

void ControlPanel::SetInstructionsFace(int pixels)
{
    m_memoFacePixels = pixels;
    QFont face = instructionsBox->font();
    face.setPixelSize(Scaled(pixels));
    instructionsBox->setFont(face);
}

void ControlPanel::PlaceColumnHeadings(const std::array<QString, 3> &texts)
{
    std::array<QLabel **, 3> headings{&degreesHeading, &minutesHeading, &secondsHeading};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        *headings[i] = MakeLabel(inputGroup, texts[i], QRect(), PixelFont(Face::Tahoma, kHeadingPixels, true),
                                 ColourRole::ColumnHeading, m_look);
        (*headings[i])->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

void ControlPanel::FitColumnHeadings()
{
    // Each heading is centred over its column of boxes, in the largest face up to the
    // design's 15 px at which neighbours keep a few pixels apart ("Degrees" and
    // "Minutes" do not at 15 px: their columns are 59 px apart).
    const std::array<QLabel *, 3> headings{degreesHeading, minutesHeading, secondsHeading};
    std::array<int, 3> centres{};
    for (std::size_t i = 0; i < centres.size(); ++i)
        centres[i] = edits[i]->x() + edits[i]->width() / 2;
    const int gap = Scaled(4);
    QFont face = PixelFont(Face::Tahoma, Scaled(kHeadingPixels), true);
    std::array<int, 3> widths{};
    for (int pixels = Scaled(kHeadingPixels); pixels >= Scaled(kHeadingLeastPixels); --pixels) {
        face = PixelFont(Face::Tahoma, pixels, true);
        const QFontMetrics metrics(face);
        for (std::size_t i = 0; i < headings.size(); ++i)
            widths[i] = metrics.horizontalAdvance(headings[i]->text()) + 2;
        bool clear = true;
        for (std::size_t i = 0; i + 1 < headings.size(); ++i)
            clear = clear && centres[i] + widths[i] / 2 + gap <= centres[i + 1] - widths[i + 1] / 2;
        if (clear)
            break;
    }
    for (std::size_t i = 0; i < headings.size(); ++i) {
        headings[i]->setFont(face);
        headings[i]->setGeometry(centres[i] - widths[i] / 2, Scaled(11), widths[i], Scaled(18));
    }
}

void ControlPanel::BuildInputPanel()
{
    inputGroup = new QGroupBox(tr("Input"), this);
    inputGroup->setGeometry(11, 5, 302, kInputHeight);
    inputGroup->setFont(PixelFont(Face::Tahoma, 15, true));
    SetTextColour(inputGroup, ColourRole::InputCaption, m_look);
    PlaceColumnHeadings({tr("Degrees"), tr("Minutes"), tr("Seconds")});
    const QFont rowFont = PixelFont(Face::MsSansSerif, 13, true);
    latitudeLabel =
        MakeLabel(inputGroup, tr("Latitude"), QRect(16, 28, 70, 26), rowFont, ColourRole::PlainText, m_look);
    longitudeLabel =
        MakeLabel(inputGroup, tr("Longitude"), QRect(3, 58, 82, 26), rowFont, ColourRole::PlainText, m_look);
    static const QPoint editPos[6] = {{86, 28}, {145, 29}, {211, 29}, {86, 58}, {145, 58}, {211, 58}};
    static const char *const editText[6] = {"24", "25", "0", "73", "25", "0"};
    for (int i = 0; i < 6; ++i) {
        auto *e = new DigitEdit(inputGroup);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setGeometry(QRect(editPos[i], QSize(30, 26)));
        e->setFont(PixelFont(Face::Tahoma, 15, true));
        e->setText(QString::fromLatin1(editText[i]));
        e->setAccessibleName(BoxName(i));
        SetTextColour(e, ColourRole::EntryText, m_look);
        edits[static_cast<std::size_t>(i)] = e;
    }
    FitColumnHeadings();
    // The row captions are not tied to the boxes: a screen reader would say "Latitude" in
    // place of the box's own name, "Latitude degrees".
    // The third row takes a place's name, and the list of places it names opens under it.
    PlaceLabel = MakeLabel(inputGroup, tr("Place"), QRect(3, 88, 90, 26), rowFont, ColourRole::PlainText, m_look);
    PlaceEdit = new QLineEdit(inputGroup);
    PlaceEdit->setObjectName(QStringLiteral("PlaceEdit"));
    PlaceEdit->setGeometry(94, 88, 200, 26);
    PlaceEdit->setFont(PixelFont(Face::Tahoma, 15, true));
    //: A place, as an example of what the Place box takes.
    PlaceEdit->setPlaceholderText(tr("Dehradun"));
    PlaceEdit->setMaxLength(60);
    PlaceEdit->setAccessibleName(tr("Place"));
    PlaceEdit->setToolTip(tr("Type a place and choose it from the list (Down, Enter): its point fills the boxes"));
    SetTextColour(PlaceEdit, ColourRole::EntryText, m_look);
    PlaceLabel->setBuddy(PlaceEdit);
    // The fourth row takes a sheet number across all three entry columns.
    // Wider than the rows above: the caption is longer than "Longitude" and its width
    // varies by a few pixels with the hinting a system applies to the bundled face.
    FindLabel =
        MakeLabel(inputGroup, tr("Find a sheet"), QRect(3, 118, 90, 26), rowFont, ColourRole::PlainText, m_look);
    FindEdit = new QLineEdit(inputGroup);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setGeometry(94, 118, 147, 26);
    FindEdit->setFont(PixelFont(Face::Tahoma, 15, true));
    //: Two sheet numbers, of the Open Series and of the old series, as examples.
    FindEdit->setPlaceholderText(tr("G43T07 or 53J/3"));
    FindEdit->setMaxLength(40);
    FindEdit->setAccessibleName(FindLabel->text());
    FindLabel->setBuddy(FindEdit);
    SetTextColour(FindEdit, ColourRole::EntryText, m_look);
    // In the order a point is read and typed: the latitude's degrees, minutes and seconds,
    // then the longitude's; then the place and the sheet number.
    for (std::size_t i = 0; i + 1 < edits.size(); ++i)
        setTabOrder(edits[i], edits[i + 1]);
    setTabOrder(edits[5], PlaceEdit);
    setTabOrder(PlaceEdit, FindEdit);
}

void ControlPanel::BuildStepList()
{
    stepList = new QGroupBox(tr("Steps for Calculation"), this);
    stepList->setGeometry(11, 5 + kInputHeight + 1, 302, 312 - (5 + kInputHeight + 1));
    stepList->setFont(PixelFont(Face::Tahoma, 13, true));
    SetTextColour(stepList, ColourRole::PanelText, m_look);
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(stepList);
        QFont f = QApplication::font();
        f.setFamily(FaceFamily(Face::MsSansSerif));
        f.setPixelSize(Canvas::PointsToPixels(10));
        f.setBold(false);
        l->setFont(f);
        SetTextColour(l, ColourRole::PlainText, m_look);
        l->move(8, 19 + kStepSpacing * i);
        // The old series' steps carry the same captions as the first four of the Open Series.
        l->setText(StepCaption(Series::Open, i));
        FitText(l);
        stepLabels[static_cast<std::size_t>(i)] = l;
    }
}

// At the right of the step list's title row, which Practice's title shares: the
// design's colours or high contrast. Made after the entry boxes and before Practice, so
// that Tab reaches it where it is read.
void ControlPanel::BuildLookChoice()
{
    //: The check box that turns the window's high-contrast look on and off
    HighContrastBox = new QCheckBox(tr("High contrast"), this);
    HighContrastBox->setObjectName(QStringLiteral("HighContrastBox"));
    HighContrastBox->setFont(PixelFont(Face::Tahoma, 13, true));
    SetTextColour(HighContrastBox, ColourRole::ChoiceText, m_look);
    //: The High contrast box's tooltip, also said by a screen reader
    const QString what = tr("Darker colours for every text, and blinking that stops after 5 seconds");
    HighContrastBox->setToolTip(what);
    HighContrastBox->setAccessibleDescription(what);
    // Room to spare beside the text, so that it stays whole in a face rounded up at a
    // larger scale.
    const int width = HighContrastBox->sizeHint().width() + 10;
    const QRect list = stepList->geometry();
    HighContrastBox->setGeometry(list.right() + 1 - width, list.top(), width, 17);
}

// The speed, the series and the mode share one row under the steps, each choice
// stacked in its part.
void ControlPanel::BuildSpeedChoice()
{
    speedGroup = new QGroupBox(tr("Speed"), this);
    speedButtons =
        StackedChoice(speedGroup, QRect(11, 309, 88, 87), {tr("Slow"), tr("Normal"), tr("Fast")}, this, m_look);
}

void ControlPanel::BuildSeriesChoice()
{
    SeriesGroup = new QGroupBox(tr("Series"), this);
    SeriesGroup->setObjectName(QStringLiteral("SeriesGroup"));
    seriesButtons =
        StackedChoice(SeriesGroup, QRect(102, 309, 116, 52), {tr("Open Series"), tr("Old Series")}, this, m_look);
    seriesButtons->button(0)->setChecked(true);
}

// Learn runs the tutorial; Practice asks the student for the numbers.
void ControlPanel::BuildModeChoice()
{
    ModeGroup = new QGroupBox(tr("Mode"), this);
    ModeGroup->setObjectName(QStringLiteral("ModeGroup"));
    modeButtons = StackedChoice(ModeGroup, QRect(221, 309, 92, 52), {tr("Learn"), tr("Practice")}, this, m_look);
    modeButtons->button(0)->setObjectName(QStringLiteral("ModeLearn"));
    modeButtons->button(1)->setObjectName(QStringLiteral("ModePractice"));
    modeButtons->button(0)->setChecked(true);
}

// Under the series and the mode, side by side in the language's own names: the language
// the program speaks from its next start.
void ControlPanel::BuildLanguageChoice()
{
    LanguageGroup = new QGroupBox(tr("Language"), this);
    LanguageGroup->setObjectName(QStringLiteral("LanguageGroup"));
    languageButtons = StackedChoice(LanguageGroup, QRect(102, 362, 211, 34),
                                    {LanguageName(Language::English), LanguageName(Language::Hindi)}, this, m_look, 2);
    // The Hindi name is written in the shipped Devanagari face itself: from a Latin face
    // Qt shapes it through a fallback and warns that the Latin face cannot.
    QAbstractButton *hindi = languageButtons->button(1);
    QFont devanagari = hindi->font();
    devanagari.setFamilies({QStringLiteral("Noto Sans Devanagari"), devanagari.family()});
    hindi->setFont(devanagari);
    languageButtons->button(InstalledLanguage() == Language::Hindi ? 1 : 0)->setChecked(true);

    // On the Language group's title row, right of its title and under the series: a
    // series chosen during a run waits there for Clear.
    seriesWaitLabel = MakeLabel(this, QString(), QRect(0, 362, 0, 15), PixelFont(Face::Tahoma, 11, true),
                                ColourRole::ChoiceText, m_look);
    seriesWaitLabel->setObjectName(QStringLiteral("SeriesWaitLabel"));
    seriesWaitLabel->setAutoFillBackground(true);
    SetGroundColour(seriesWaitLabel, QPalette::Window, ColourRole::Window, m_look);
    seriesWaitLabel->hide();
}

// In the step list's place: the difficulty, the point's buttons, the sheet asked, the
// answer and the score.
void ControlPanel::BuildPracticeBox()
{
    PracticeBox = new QGroupBox(tr("Practice"), this);
    PracticeBox->setObjectName(QStringLiteral("PracticeBox"));
    PracticeBox->setGeometry(stepList->geometry());
    PracticeBox->setFont(PixelFont(Face::Tahoma, 13, true));
    SetTextColour(PracticeBox, ColourRole::PanelText, m_look);
    PracticeBox->hide();

    difficultyButtons = new QButtonGroup(this);
    static const char *const difficultyNames[3] = {QT_TR_NOOP("Easy"), QT_TR_NOOP("Normal"), QT_TR_NOOP("Hard")};
    static const int difficultyX[3] = {8, 98, 188};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(tr(difficultyNames[i]), PracticeBox);
        b->setObjectName(QStringLiteral("Difficulty%1").arg(QString::fromLatin1(difficultyNames[i])));
        b->setGeometry(difficultyX[i], 18, 84, 18);
        SetTextColour(b, ColourRole::ChoiceText, m_look);
        difficultyButtons->addButton(b, i);
    }
    difficultyButtons->button(1)->setChecked(true);
    FocusLandsOnChecked(difficultyButtons);

    struct ButtonDef {
        QPushButton **slot;
        const char *name;
        const char *caption;
        int width;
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
            SetTextColour(b, ColourRole::BarText, m_look);
            *d.slot = b;
            x += d.width;
        }
    };
    makeStrip(QRect(6, 40, 290, 30), {{&NewPointBtn, "NewPointBtn", QT_TR_NOOP("New point"), 100},
                                      {&UsePointBtn, "UsePointBtn", QT_TR_NOOP("Use these"), 92},
                                      {&SummaryBtn, "SummaryBtn", QT_TR_NOOP("Summary"), 98}});

    AskLabel = MakeLabel(PracticeBox, QString(), QRect(8, 74, 286, 20), PixelFont(Face::MsSansSerif, 13, true),
                         ColourRole::PlainText, m_look);
    AnswerEdit = new QLineEdit(PracticeBox);
    AnswerEdit->setObjectName(QStringLiteral("AnswerEdit"));
    AnswerEdit->setGeometry(8, 98, 84, 28);
    AnswerEdit->setFont(PixelFont(Face::Tahoma, 14, true));
    AnswerEdit->setMaxLength(40);
    AnswerEdit->setPlaceholderText(QStringLiteral("G43T07"));
    SetTextColour(AnswerEdit, ColourRole::EntryText, m_look);
    // "Show answer" needs up to 113 px, depending on how the face is hinted.
    makeStrip(QRect(94, 97, 200, 30), {{&CheckBtn, "CheckBtn", QT_TR_NOOP("Check"), 80},
                                       {&ShowAnswerBtn, "ShowAnswerBtn", QT_TR_NOOP("Show answer"), 120}});
    // Esc in the answer box gives up the sheet asked.
    auto *giveUp = new QShortcut(QKeySequence(Qt::Key_Escape), AnswerEdit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(giveUp, &QShortcut::activated, this, [this] {
        if (ShowAnswerBtn->isEnabled())
            ShowAnswerBtn->click();
    });
    AnswerEdit->setToolTip(tr("The sheet number asked (Enter checks it, Esc shows the answer)"));
    CheckBtn->setToolTip(tr("Check the answer (Enter in the answer box)"));
    ShowAnswerBtn->setToolTip(tr("Show the answer and go on (Esc in the answer box)"));

    ScoreLabel = MakeLabel(PracticeBox, QString(), QRect(8, 136, 286, 20), PixelFont(Face::Tahoma, 12, false),
                           ColourRole::PanelText, m_look);
    ScoreLabel->setObjectName(QStringLiteral("ScoreLabel"));

    // From the difficulty to the point's buttons, then the answer and its buttons.
    setTabOrder(difficultyButtons->button(2), NewPointBtn);
    setTabOrder(NewPointBtn, UsePointBtn);
    setTabOrder(UsePointBtn, SummaryBtn);
    setTabOrder(SummaryBtn, AnswerEdit);
    setTabOrder(AnswerEdit, CheckBtn);
    setTabOrder(CheckBtn, ShowAnswerBtn);
}

void ControlPanel::BuildPanelButtons()
{
    // A strip in the tool bar's colours, so that these read as buttons too.
    PanelBar = new ToolBarWidget(this);
    PanelBar->setGeometry(11, 400, 302, 34);
    struct ButtonDef {
        QPushButton **slot;
        const char *name;
        QString caption;
        int width;
    };
    // Play, which also reads "Stop", needs less room than the handout's caption.
    const ButtonDef defs[] = {
        {&PlayBtn, "PlayBtn", tr("Play"), 126},
        {&HandoutBtn, "HandoutBtn", tr("Save handout\u2026"), 176},
    };
    int x = 0;
    for (const ButtonDef &d : defs) {
        auto *b = new BarButton(d.caption, PanelBar);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setGeometry(x, 1, d.width, 32);
        b->setFlat(true);
        b->setFocusPolicy(Qt::TabFocus);
        b->setFont(PixelFont(Face::Tahoma, 19, true));
        SetTextColour(b, ColourRole::BarText, m_look);
        *d.slot = b;
        x += d.width;
    }
}

void ControlPanel::BuildInstructions()
{
    // The instructions box and the sheet number under it share a pane, which the window
    // may move under the drawing.
    m_instructionsPane = new QWidget(this);
    m_instructionsPane->setObjectName(QStringLiteral("InstructionsPane"));
    m_instructionsPane->setGeometry(0, kMemoTop, kPanelWidth, kPanelDesignHeight - kMemoTop);
    m_instructionsPane->installEventFilter(this);
    instructionsBox = new TextBox(m_instructionsPane);
    instructionsBox->setGeometry(kMemoLeft, 0, 302, kMemoDesignHeight);
    instructionsBox->setReadOnly(true);
    //: The instructions box's name for a screen reader
    instructionsBox->setAccessibleName(tr("Instructions"));
    instructionsBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    instructionsBox->setFont(PixelFont(Face::Arial, 11));
    SetGroundColour(instructionsBox, QPalette::Base, ColourRole::Window, m_look);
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
    sheetNumberCaption = MakeLabel(m_instructionsPane, tr("Map Sheet Number"),
                                   QRect(kCaptionLeft, kMemoDesignHeight + kCaptionBelowMemo, 300, kCaptionHeight),
                                   PixelFont(Face::Tahoma, 19, true), ColourRole::SheetCaption, m_look);
    sheetNumberCaption->setAlignment(Qt::AlignCenter);
    sheetNumberCaption->hide();
    sheetNumberLabel = MakeLabel(m_instructionsPane, QStringLiteral("1"),
                                 QRect(kNumberLeft, kMemoDesignHeight + kNumberBelowMemo, 185, kNumberHeight),
                                 PixelFont(Face::Calibri, 27, true), ColourRole::Emphasis, m_look);
    sheetNumberLabel->setAlignment(Qt::AlignCenter);
    sheetNumberLabel->hide();
}

void ControlPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceInstructions();
}

bool ControlPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The pane laid out again in the strip under the drawing.
    if (watched == m_instructionsPane && event->type() == QEvent::Resize)
        PlaceInstructions();
    return QWidget::eventFilter(watched, event);
}

void ControlPanel::SetInstructionsHolder(QWidget *holder)
{
    QWidget *target = holder ? holder : this;
    if (m_instructionsPane->parentWidget() == target)
        return;
    m_instructionsPane->setParent(target);
    m_instructionsPane->show();
    PlaceInstructions();
}

bool ControlPanel::InstructionsApart() const
{
    return m_instructionsPane->parentWidget() != this;
}

void ControlPanel::PlaceInstructions()
{
    // In the panel the pane takes the room under the controls; a short panel takes its
    // height from the instructions box, a tall one gives it the room. Under the drawing
    // the pane is as large as its strip. The sheet number stays under the box.
    const bool apart = InstructionsApart();
    QWidget *pane = m_instructionsPane;
    if (!apart) {
        const int top = Scaled(kMemoTop);
        pane->setGeometry(0, top, width(), std::max(height(), PanelHeightFor(m_scale, false)) - top);
    }
    const int memoHeight = std::max(Scaled(kMemoMinHeight), pane->height() - Scaled(kUnderMemo));
    const int memoLeft = Scaled(kMemoLeft);
    const int memoRight = apart ? pane->width() - Scaled(kMemoRightMargin) : Scaled(kMemoLeft + 302);
    instructionsBox->setGeometry(memoLeft, 0, memoRight - memoLeft, memoHeight);
    // Each about the middle of its place, which a label grown for its ink stands over; in
    // the panel where the design has it, under the drawing centred under the box.
    const auto placeAt = [this, apart, memoLeft, memoRight](QLabel *label, int designLeft, int top, int height) {
        const int x = apart ? (memoLeft + memoRight - label->width()) / 2 : Scaled(designLeft);
        label->move(x, top - (label->height() - height) / 2);
    };
    placeAt(sheetNumberCaption, kCaptionLeft, memoHeight + Scaled(kCaptionBelowMemo), Scaled(kCaptionHeight));
    placeAt(sheetNumberLabel, kNumberLeft, memoHeight + Scaled(kNumberBelowMemo), Scaled(kNumberHeight));
    setMinimumHeight(PanelHeightFor(m_scale, apart));
}

void ControlPanel::SetLook(Look look)
{
    m_look = look;
    Recolour(this, look);
    const QSignalBlocker quiet(HighContrastBox);
    HighContrastBox->setChecked(look == Look::HighContrast);
}

void ControlPanel::SetStepLabel(int step, ColourRole role, bool bold)
{
    QLabel *l = stepLabels[static_cast<std::size_t>(step)];
    SetTextColour(l, role, m_look);
    QFont f = l->font();
    if (f.bold() != bold) {
        f.setBold(bold);
        l->setFont(f);
        FitText(l);
        DescribeSteps();
    }
}

void ControlPanel::DescribeSteps()
{
    // The step list's colours and weights, in words for a screen reader.
    for (QLabel *l : stepLabels) {
        //: A step of the step list, for a screen reader: the step on show
        l->setAccessibleDescription(l->autoFillBackground() ? tr("current step")
                                    //: A step of the step list, for a screen reader: a step already shown
                                    : l->font().bold() ? tr("done")
                                                       : QString());
    }
}

void ControlPanel::MarkStepOnShow(int step)
{
    for (std::size_t i = 0; i < stepLabels.size(); ++i) {
        QLabel *l = stepLabels[i];
        const bool onShow = static_cast<int>(i) == step;
        if (l->autoFillBackground() == onShow)
            continue;
        SetGroundColour(l, QPalette::Window, ColourRole::FoundTint, m_look);
        l->setAutoFillBackground(onShow);
    }
    DescribeSteps();
}

void ControlPanel::ShowSeriesWaiting(const QString &seriesName)
{
    m_seriesWaiting = seriesName;
    if (seriesName.isEmpty()) {
        seriesWaitLabel->hide();
        return;
    }
    //: Under the series during a run: the series just chosen takes over when Clear is pressed.
    seriesWaitLabel->setText(tr("%1 after Clear").arg(seriesName));
    // Right-aligned on the title row, in the largest face up to 11 px (at the panel's
    // scale) that clears the title.
    const QRect group = LanguageGroup->geometry();
    const int titleRight =
        group.x() + Scaled(12) + QFontMetrics(LanguageGroup->font()).horizontalAdvance(LanguageGroup->title());
    for (int pixels = Scaled(11); pixels >= Scaled(8); --pixels) {
        seriesWaitLabel->setFont(PixelFont(Face::Tahoma, pixels, true));
        FitText(seriesWaitLabel);
        if (group.right() - seriesWaitLabel->width() >= titleRight)
            break;
    }
    seriesWaitLabel->move(group.right() - seriesWaitLabel->width(), group.y());
    seriesWaitLabel->show();
    seriesWaitLabel->raise();
}

void ControlPanel::ShowSheetNumber(const QString &text)
{
    // A number too long for the label is cut with an ellipsis.
    m_sheetNumber = text;
    const QFontMetrics fm(sheetNumberLabel->font());
    sheetNumberLabel->setText(fm.elidedText(text, Qt::ElideRight, sheetNumberLabel->width()));
    sheetNumberLabel->setToolTip(text);
    //: The sheet number's name for a screen reader, e.g. "Map sheet number: G43T"
    sheetNumberLabel->setAccessibleName(tr("Map sheet number: %1").arg(WithoutJoiners(text)));
}

} // namespace plenmark
