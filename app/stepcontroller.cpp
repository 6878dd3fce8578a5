// SPDX-License-Identifier: GPL-3.0-or-later
// The step controller of the main window: START, Next, Previous, Repeat, Clear, the
// steps themselves, the blinking, and the checks of the entry boxes.
#include "app/mainform.h"
#include "style/colours.h"

#include "app/entry.h"
#include "diagram/sheetdiagram.h"
#include "engine/numbering.h"
#include "engine/sheetnumber.h"
#include "keymap/keymapview.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace plenmark {

namespace {

// Short scale names by level, from the numbering table: "1:1M", "1:250K" ... "1:2K";
// a level outside the table gives the empty text.
QString scaleNames(int level)
{
    const NumberingLevel *numbering = FindLevel(Series::Open, level);
    if (!numbering)
        return {};
    const std::int32_t scale = numbering->scale;
    return scale % 1000000 == 0 ? QStringLiteral("1:%1M").arg(scale / 1000000)
                                : QStringLiteral("1:%1K").arg(scale / 1000);
}

// The instructions printed for each step.
QStringList StepInstructions(int step)
{
    switch (step) {
    case 0:
        return {
            QStringLiteral("Locate your point using Latitude and Longitude value on Index Map of India and read the "
                           "Index number")};
    case 1:
        return {
            QStringLiteral(
                "Draw a rectangle representing 1:1M sheet and write corner Lat. Long.from Index map of India."),
            QStringLiteral("Divide the rectangle of 1:1M sheet into 24 equall parts by drawing 5 vertical and 3 "
                           "horozontal lines at equall interval and write the lat. long. value for divisions."),
            QStringLiteral("Write alphabets from A to X in all 24 bloacks starting from left top, from left to right "
                           "direction."),
            QStringLiteral(
                "Now locate input point i.e. lat. long. on the drawing and read the alphabet of the block. The "
                "sheet number for 1:250K scale will be index number and alphabet as given below"),
        };
    case 2:
        return {
            QStringLiteral("Draw a rectangle representing 1:250K sheet and write corner Lat. Long."),
            QStringLiteral("Divide the rectangle into 16 parts by drawing 3 vertical and 3 horozontal lines at equall "
                           "interval and write the lat. long. value for divisions."),
            QStringLiteral(
                "Write numbers from 1 to 16 in all 16 bloacks starting from left top in downward direction."),
            QStringLiteral(
                "Now locate input point i.e. lat. long. on the drawing and read the number of the block. The "
                "sheet number for 1:50K scale will be 1:250K sheet number and block number (1..16) as shown "
                "below"),
        };
    case 3:
        return {
            QStringLiteral("Draw a rectangle representing 1:50K sheet and write corner Lat.Long."),
            QStringLiteral("Divide the rectangle into 4 parts by dividing it into 2 equall vertical and horozontal "
                           "divisions"),
            QStringLiteral("Write the lat. long. for divisions"),
            QStringLiteral(
                "Now locate input point i.e. lat. long. on the drawing and read the directional letters from "
                "the block. The sheet number for 1:25K scale will be 1:50K sheet number and directional "
                "alphabet in block as shown below"),
        };
    case 4:
        return {
            QStringLiteral("Draw a rectangle representing 1:50K sheet and write corner Lat.Long."),
            QStringLiteral("Divide the rectangle of 1:50K sheet into 25 equall parts by drawing 4 vertical and 4 "
                           "horozontal lines at equall interval and write the lat. long. value for divisions."),
            QStringLiteral("Write alphabets from A to Y in all 25 bloacks starting from left top, from left to right "
                           "direction."),
            QStringLiteral(
                "Now locate input point i.e. lat. long. on the drawing and read the alphabet of the block. The "
                "sheet number for 1:10K scale will be number for 1:50K sheet number and alphabet as given "
                "below"),
        };
    case 5:
        return {
            QStringLiteral("Draw a rectangle representing 1:10K sheet and write corner Lat.Long."),
            QStringLiteral("Divide the rectangle of 1:10K sheet into 25 equall parts by drawing 4 vertical and 4 "
                           "horozontal lines at equall interval and write the lat. long. value for divisions."),
            QStringLiteral(
                "Write numbers from 1 to 25 in all 25 bloacks starting from left top in downward direction."),
        };
    default:
        return {};
    }
}

// The level composed into the number of the sheet that step s divides (steps 1..5).
int ComposedLevel(int step)
{
    static const int levels[] = {1, 1, 2, 3, 3, 5};
    return levels[step];
}

struct BoxRange {
    std::int32_t low;
    std::int32_t high;
};

// Edit1..Edit6: latitude degrees, minutes, seconds, then longitude.
constexpr BoxRange kBoxRanges[6] = {{4, 37}, {0, 59}, {0, 59}, {68, 97}, {0, 59}, {0, 59}};

} // namespace

QString TMainForm::ComposeSheetNumber(const DegMinSec &longitude, const DegMinSec &latitude) const
{
    return QString::fromStdString(plenmark::ComposeSheetNumber(longitude, latitude, m_state.currentLevel));
}

bool TMainForm::ParseBox(int boxIndex)
{
    DegMinSec &angle = boxIndex < 3 ? m_state.inputLat : m_state.inputLong;
    std::int32_t *const targets[3] = {&angle.degrees, &angle.minutes, &angle.seconds};
    const BoxRange r = kBoxRanges[boxIndex];
    bool ok = false;
    ParseRangedInt(edits[static_cast<std::size_t>(boxIndex)]->text(), *targets[boxIndex % 3], r.low, ok, r.high);
    return ok;
}

void TMainForm::EditExit(int boxIndex)
{
    if (boxIndex < 0 || boxIndex > 5)
        return;
    if (!ParseBox(boxIndex)) {
        beep();
        edits[static_cast<std::size_t>(boxIndex)]->setText(QStringLiteral("0"));
    }
}

bool TMainForm::SetSeries(Series series)
{
    if (m_state.currentStep != -1 || IsAnimating())
        return false;
    m_state.series = series;
    return true;
}

bool TMainForm::IsInputOK()
{
    // Every box is read, whatever the earlier ones gave, so that the whole point is fresh.
    bool all = true;
    for (int i = 0; i < 6; ++i)
        all = ParseBox(i) && all;
    if (!all)
        showMessage(QStringLiteral("Invalid Input"));
    return all;
}

void TMainForm::PerformAction(int step)
{
    if (step < 0 || step > 5 || IsAnimating())
        return;
    // The point of this step, read once: a box edited during the step's pauses counts
    // from the next step.
    const DegMinSec lat = m_state.inputLat;
    const DegMinSec lon = m_state.inputLong;
    m_stepRunning = true;
    ++m_animating;
    EnsureSurface();
    m_view->SetScrollBoxSize(ScrollBox1->width(), ScrollBox1->height());

    SetStepLabel(step, kFuchsia, true);
    m_state.stepBlinkCount = 1;

    Timer2->stop();
    SetLabelColour(Label9, kGray);
    Timer1->start();

    SetStepButtons(false, false, false, false);

    m_canvas.SetPenMode(Canvas::PenMode::Copy);

    Memo1->clear();
    for (const QString &line : StepInstructions(step))
        Memo1->appendPlainText(line);

    if (step == 1)
        m_view->DisAppear();

    bool blockFound = true;
    if (step == 0) {
        m_view->Appear();
        m_state.currentLevel = 1;
        NextBtn->setText(QStringLiteral("Calculating ") + scaleNames(1));
        blockFound = m_view->FindIndexNo(lat, lon);
        NextBtn->setText(QStringLiteral("Next ") + scaleNames(2));
    } else {
        // The number of the sheet the diagram divides, from its south-west corner, which
        // the sheet holds.
        m_state.currentLevel = ComposedLevel(step);
        m_state.sheetNumberText = ComposeSheetNumber(m_state.sheetFrame.westLong, m_state.sheetFrame.southLat);
        m_state.currentLevel = step + 1;
        NextBtn->setText(QStringLiteral("Calculating ") + scaleNames(m_state.currentLevel));
        blockFound = m_diagram->FindNumberAfterIndexNo(m_state.currentLevel, lat, lon);
        NextBtn->setText(QStringLiteral("Next ") + scaleNames(m_state.currentLevel + 1));
        m_state.zoomFactor = 1.0;
    }

    Label8->show();
    Label9->show();
    if (blockFound)
        SetLabel9Caption(ComposeSheetNumber(lon, lat));
    else
        EndStepWithoutBlock(step);

    Timer1->stop();

    SetStepButtons(step > 0, step < 5 && blockFound, true, true);

    Timer2->start();
    m_state.textBlinkCount = 1;

    SetStepLabel(step, kGreen, true);
    --m_animating;
    m_stepRunning = false;
}

void TMainForm::EndStepWithoutBlock(int step)
{
    Memo1->appendPlainText(step == 0 ? OutsideMapLine() : OutsideSheetLine());
    // No number was found at this level: the number shown is that of the sheet the
    // diagram divides, and none at all on the key map.
    SetLabel9Caption(step == 0 ? QString() : m_state.sheetNumberText);
    // The frames from the level not found on belong to another point, if to any.
    ForgetFrames(step + 1);
}

void TMainForm::ForgetFrames(int fromLevel)
{
    for (std::size_t k = static_cast<std::size_t>(std::max(fromLevel, 1)); k < m_state.frameHistory.size(); ++k)
        m_state.frameHistory[k].reset();
}

bool TMainForm::RestoreFrame(int step)
{
    if (step < 1)
        return true; // step 0 finds its own sheet
    const std::optional<SheetFrame> &frame = m_state.frameHistory[static_cast<std::size_t>(step)];
    if (!frame)
        return false;
    m_state.sheetFrame = *frame;
    return true;
}

void TMainForm::SetStepButtons(bool previous, bool next, bool repeat, bool clear)
{
    PrevBtn->setEnabled(previous);
    NextBtn->setEnabled(next);
    RepBtn->setEnabled(repeat);
    ClearBtn->setEnabled(clear);
}

void TMainForm::NextBtnClick()
{
    // A click that arrives while anything animates (a step, Clear's zoom-in, the first
    // zoom-in) starts nothing: steps never nest.
    if (IsAnimating() || !NextBtn->isEnabled())
        return;
    if (m_state.currentStep == -1) {
        if (!IsInputOK())
            return;
        ForgetFrames(1); // a new run starts from no frame
    }
    SetMemoFont(12, kBlue);
    if (m_state.currentStep <= 4)
        ++m_state.currentStep;
    PerformAction(m_state.currentStep);
}

void TMainForm::PrevBtnClick()
{
    if (IsAnimating() || !PrevBtn->isEnabled() || m_state.currentStep < 1)
        return;
    const int s = m_state.currentStep - 1;
    if (!RestoreFrame(s))
        return;
    m_state.currentStep = s;
    PrevBtn->setEnabled(false);
    PerformAction(s);
}

void TMainForm::RepBtnClick()
{
    if (IsAnimating() || !RepBtn->isEnabled() || m_state.currentStep < 0 || !RestoreFrame(m_state.currentStep))
        return;
    PerformAction(m_state.currentStep);
}

void TMainForm::ClearBtnClick()
{
    if (IsAnimating() || !ClearBtn->isEnabled())
        return;
    // The step buttons rest while the key map zooms in, as they do during a step.
    SetStepButtons(false, false, false, false);
    ++m_animating;
    m_state.zoomFactor = 0.0;
    m_state.panOffsetX = 0;
    m_state.panOffsetY = 0;
    EnsureSurface();
    m_view->SetScrollBoxSize(ScrollBox1->width(), ScrollBox1->height());
    m_view->Appear();
    --m_animating;

    m_state.currentStep = -1;
    ForgetFrames(1);
    Label8->hide();
    Label9->hide();
    SetStepButtons(false, true, false, true);
    NextBtn->setText(QStringLiteral("START"));
    for (int i = 0; i < 6; ++i)
        SetStepLabel(i, kBlack, false);
    Memo1->clear();
    SetMemoFont(16, kPurple);
    Memo1->appendPlainText(StartLine1());
    Memo1->appendPlainText(StartLine2());
}

void TMainForm::Timer1Timer()
{
    if (m_state.currentStep < 0 || m_state.currentStep > 5)
        return;
    SetStepLabel(m_state.currentStep, (m_state.stepBlinkCount % 2 != 0) ? kFuchsia : kGreen, true);
    ++m_state.stepBlinkCount;
}

void TMainForm::Timer2Timer()
{
    const QColor c = (m_state.textBlinkCount % 2 != 0) ? kFuchsia : kPurple;
    SetLabelColour(m_state.currentStep == -1 ? static_cast<QWidget *>(Memo1) : Label9, c);
    ++m_state.textBlinkCount;
}

} // namespace plenmark
