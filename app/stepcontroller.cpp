// SPDX-License-Identifier: GPL-3.0-or-later
// The step controller of the main window: START, Next, Previous, Repeat, Clear, the
// steps themselves, the blinking, and the checks of the entry boxes.
#include "app/mainform.h"
#include "style/colours.h"

#include "app/entry.h"
#include "app/tutorialsteps.h"
#include "diagram/sheetdiagram.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "keymap/keymapview.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace plenmark {

QString TMainForm::ComposeSheetNumber(const DegMinSec &longitude, const DegMinSec &latitude) const
{
    return QString::fromStdString(
        ComposeNumber(m_state.series, m_state.currentLevel, DmsToSeconds(latitude), DmsToSeconds(longitude)));
}

QString TMainForm::CalculatingCaption(const QString &scale)
{
    //: Next's caption while a step works out the sheet number of the scale %1 (e.g. 1:250K).
    return tr("Calculating %1").arg(scale);
}

QString TMainForm::NextCaption(const QString &scale)
{
    //: Next's caption once a step is done: it goes on to the scale %1 (e.g. 1:50K).
    return tr("Next %1").arg(scale);
}

bool TMainForm::ParseBox(int boxIndex)
{
    DegMinSec &angle = boxIndex < 3 ? m_state.inputLat : m_state.inputLong;
    std::int32_t *const targets[3] = {&angle.degrees, &angle.minutes, &angle.seconds};
    // The boxes take what the series that the next run uses numbers.
    const BoxRange r = BoxRanges(ChosenSeries())[static_cast<std::size_t>(boxIndex)];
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

void TMainForm::EditEnter(int boxIndex)
{
    if (boxIndex < 0 || boxIndex > 5 || IsAnimating() || !NextBtn->isEnabled())
        return;
    // A student who pressed Enter never saw a box turn to 0: a value out of range is
    // named with its range, as START names it, and nothing starts.
    if (!ParseBox(boxIndex)) {
        ShowInvalidBox(boxIndex);
        return;
    }
    NextBtnClick();
}

void TMainForm::ShowInvalidBox(int boxIndex)
{
    showMessage(tr("Invalid Input") + u'\n' + BoxRangeLine(ChosenSeries(), boxIndex));
    // The box takes the keyboard back with its text selected, ready to be typed over.
    DigitEdit *box = edits[static_cast<std::size_t>(boxIndex)];
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool TMainForm::SetSeries(Series series)
{
    if (m_state.currentStep != -1 || IsAnimating()) {
        // The run, or the key map's zoom-in, ends in the series it began with.
        if (series == m_state.series)
            m_pendingSeries.reset();
        else
            m_pendingSeries = series;
        if (seriesShown)
            seriesShown(ChosenSeries());
        return false;
    }
    const bool changed = series != m_state.series || m_pendingSeries.has_value();
    m_pendingSeries.reset();
    if (series != m_state.series) {
        m_state.series = series;
        UseSeriesKeyMap();
        ShowIdle();
        RedrawKeyMap();
    }
    if (changed && seriesShown)
        seriesShown(series);
    return true;
}

void TMainForm::ApplyPendingSeries()
{
    if (m_pendingSeries)
        SetSeries(*m_pendingSeries);
}

void TMainForm::UseSeriesKeyMap()
{
    // The key map draws the index grid of the series in force.
    m_view->SetData(m_state.series == Series::Old ? m_oldKeyMapData : m_keyMapData);
}

void TMainForm::RedrawKeyMap()
{
    // Before the first paint the zoom-in will draw it; at any other time it is drawn
    // again at the zoom in force, which the wheel may have left below full size.
    if (m_canvas.IsNull() || m_state.zoomFactor == 0.0)
        return;
    BeginAnimation();
    m_view->Redraw();
    EndAnimation();
}

bool TMainForm::IsPointNumbered()
{
    if (IsNumbered(m_state.series, DmsToSeconds(m_state.inputLat), DmsToSeconds(m_state.inputLong)))
        return true;
    showMessage(NoSheetMessage(m_state.series, m_state.inputLat, m_state.inputLong));
    return false;
}

bool TMainForm::IsInputOK()
{
    // Every box is read, whatever the earlier ones gave, so that the whole point is fresh.
    std::array<bool, 6> wrong{};
    for (int i = 0; i < 6; ++i)
        wrong[static_cast<std::size_t>(i)] = !ParseBox(i);
    // The message names the first wrong box in the order Tab walks them.
    const int *first = std::find_if(std::begin(kBoxTabOrder), std::end(kBoxTabOrder),
                                    [&wrong](int box) { return wrong[static_cast<std::size_t>(box)]; });
    if (first == std::end(kBoxTabOrder))
        return true;
    ShowInvalidBox(*first);
    return false;
}

void TMainForm::PerformAction(int step)
{
    const Series series = m_state.series;
    if (step < 0 || step >= StepCount(series) || IsAnimating())
        return;
    // The point of this step, read once: a box edited during the step's pauses counts
    // from the next step.
    const DegMinSec lat = m_state.inputLat;
    const DegMinSec lon = m_state.inputLong;
    m_stepRunning = true;
    BeginAnimation();

    SetStepLabel(step, kFuchsia, true);
    m_state.stepBlinkCount = 1;

    Timer2->stop();
    SetLabelColour(Label9, kGray);
    Timer1->start();

    // A step button pressed from the keyboard keeps the focus through its step: resting
    // the buttons would pass it on along the tab chain, away from the step buttons.
    const QPointer<QWidget> keyButton = FocusedStepButton();
    SetStepButtons(false, false, false, false);

    // The surface, made afresh after a resize, is drawn on only once the buttons rest.
    EnsureSurface();
    m_canvas.SetPenMode(Canvas::PenMode::Copy);

    Memo1->clear();
    for (const QString &line : StepInstructions(series, step))
        Memo1->appendPlainText(line);

    // The key map is drawn whole at step 0, as START draws it. The offsets that centre
    // the sheet found last would shift it, and for a sheet near the map's edge push
    // part of the map out of the drawing.
    if (step == 0) {
        m_state.panOffsetX = 0;
        m_state.panOffsetY = 0;
    }
    // What the step's drawing starts from, so that it can be drawn again at another scale.
    m_shownStep = ShownStep{step,
                            lat,
                            lon,
                            m_state.panOffsetX,
                            m_state.panOffsetY,
                            m_state.zoomFactor,
                            m_state.sheetFrame,
                            m_state.sheetNumberText};

    if (step == 1)
        m_view->DisAppear();

    bool blockFound = true;
    const int level = StepLevel(series, step);
    const QString nextCaption = NextCaption(ShortScaleName(series, StepLevel(series, step + 1)));
    if (step == 0) {
        m_view->Appear();
        m_state.currentLevel = level;
        NextBtn->setText(CalculatingCaption(ShortScaleName(series, level)));
        blockFound = m_view->FindIndexNo(lat, lon);
        NextBtn->setText(nextCaption);
    } else {
        // The number of the sheet this step divides (the level's parent), from its
        // south-west corner, which the sheet holds.
        m_state.currentLevel = FindLevel(series, level)->parent;
        m_state.sheetNumberText = ComposeSheetNumber(m_state.sheetFrame.westLong, m_state.sheetFrame.southLat);
        m_shownStep->sheetNumberText = m_state.sheetNumberText;
        m_state.currentLevel = level;
        NextBtn->setText(CalculatingCaption(ShortScaleName(series, level)));
        blockFound = m_diagram->FindNumberAfterIndexNo(level, lat, lon);
        NextBtn->setText(nextCaption);
        m_state.zoomFactor = 1.0;
    }
    // The drawing is done: what its last pauses left is slept before the buttons come
    // back, so that nothing looks ready while the step still rests.
    m_timeline.Finish();
    // A block where the Survey of India publishes no sheet is found like any other, and
    // the run ends with it, as outside the index.
    const bool published = blockFound && StepFindsPublishedSheet(series, step, DmsToSeconds(lat), DmsToSeconds(lon));
    // On the key map a cell without an index sheet (a point changed before Repeat) is no
    // sheet at all: the walk's lines bound it, but nothing is numbered there.
    if (step == 0 && !published)
        blockFound = false;
    if (published)
        for (const QString &line : StepResultLines(series, step, DmsToSeconds(lat), DmsToSeconds(lon)))
            Memo1->appendPlainText(line);

    Label8->show();
    Label9->show();
    if (published) {
        SetLabel9Caption(ComposeSheetNumber(lon, lat));
    } else if (blockFound) {
        Memo1->appendPlainText(UnpublishedBlockLine(series, step));
        // The number shown stays that of the sheet the diagram divides.
        SetLabel9Caption(m_state.sheetNumberText);
    } else {
        EndStepWithoutBlock(step);
    }

    Timer1->stop();

    SetStepButtons(step > 0, step < StepCount(series) - 1 && published, true, true);
    ReturnFocus(keyButton);

    Timer2->start();
    m_state.textBlinkCount = 1;

    SetStepLabel(step, kGreen, true);
    EndAnimation();
    m_stepRunning = false;
}

void TMainForm::EndStepWithoutBlock(int step)
{
    Memo1->appendPlainText(step == 0 ? OutsideMapLine() : OutsideSheetLine());
    // No number was found at this level: the number shown is that of the sheet the
    // diagram divides, and none at all on the key map.
    SetLabel9Caption(step == 0 ? QString() : m_state.sheetNumberText);
    // The frames from the level not found on belong to another point, if to any.
    ForgetFrames(StepLevel(m_state.series, step));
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
    // The frame that the step before it found.
    const std::optional<SheetFrame> &frame =
        m_state.frameHistory[static_cast<std::size_t>(StepLevel(m_state.series, step - 1))];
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

QWidget *TMainForm::FocusedStepButton() const
{
    QWidget *w = QApplication::focusWidget();
    return w == PrevBtn || w == NextBtn || w == RepBtn || w == ClearBtn ? w : nullptr;
}

void TMainForm::ReturnFocus(QWidget *stepButton)
{
    // Only while the focus is still on the tool bar, where the resting buttons sent it;
    // a box clicked into during the step keeps it. A button that now rests hands it to
    // the way on.
    QWidget *now = QApplication::focusWidget();
    if (!stepButton || !now || !ToolBar1->isAncestorOf(now))
        return;
    for (QWidget *w : {stepButton, static_cast<QWidget *>(NextBtn), static_cast<QWidget *>(RepBtn)}) {
        if (w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TMainForm::NextBtnClick()
{
    StopAutoRun();
    GoNext();
}

void TMainForm::GoNext()
{
    // A click that arrives while anything animates (a step, Clear's zoom-in, the first
    // zoom-in) starts nothing: steps never nest.
    if (IsAnimating() || !NextBtn->isEnabled())
        return;
    if (m_state.currentStep == -1) {
        if (!IsInputOK() || !IsPointNumbered())
            return;
        ForgetFrames(1); // a new run starts from no frame
    }
    SetMemoFont(12, kBlue);
    if (m_state.currentStep < StepCount(m_state.series) - 1)
        ++m_state.currentStep;
    PerformAction(m_state.currentStep);
}

void TMainForm::PrevBtnClick()
{
    StopAutoRun();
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
    StopAutoRun();
    if (IsAnimating() || !RepBtn->isEnabled() || m_state.currentStep < 0 || !RestoreFrame(m_state.currentStep))
        return;
    PerformAction(m_state.currentStep);
}

void TMainForm::ClearBtnClick()
{
    StopAutoRun();
    if (IsAnimating() || !ClearBtn->isEnabled())
        return;
    // The step buttons rest while the key map zooms in, as they do during a step.
    const QPointer<QWidget> keyButton = FocusedStepButton();
    ClearDrawing();
    ReturnFocus(keyButton);
    // One chosen while the key map zoomed in.
    ApplyPendingSeries();
}

void TMainForm::ClearDrawing()
{
    SetStepButtons(false, false, false, false);
    // The run ends before anything else changes: events handled during the zoom-in see
    // no step, whichever series is in force by then.
    m_state.currentStep = -1;
    ForgetFrames(1);
    // A series chosen during the run takes over now, so that the key map zooms in with
    // its grid.
    if (m_pendingSeries) {
        m_state.series = *m_pendingSeries;
        m_pendingSeries.reset();
        UseSeriesKeyMap();
        if (seriesShown)
            seriesShown(m_state.series);
    }
    BeginAnimation();
    m_state.zoomFactor = 0.0;
    m_state.panOffsetX = 0;
    m_state.panOffsetY = 0;
    EnsureSurface();
    m_view->Appear();
    EndAnimation();
    ShowIdle();
}

void TMainForm::ShowIdle()
{
    Label8->hide();
    Label9->hide();
    NextBtn->setText(tr("START"));
    // The step list holds the steps of the series in force.
    const int steps = StepCount(m_state.series);
    for (int i = 0; i < 6; ++i) {
        SetStepLabel(i, kBlack, false);
        stepLabels[static_cast<std::size_t>(i)]->setVisible(i < steps);
    }
    if (m_practice) {
        // The step buttons rest in Practice: the answers lead from sheet to sheet.
        SetStepButtons(false, false, false, false);
        ShowPracticeIdle();
        return;
    }
    SetStepButtons(false, true, false, true);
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
