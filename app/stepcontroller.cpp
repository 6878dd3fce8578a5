// SPDX-License-Identifier: GPL-3.0-or-later
// The step controller of the main window: START, Next, Previous, Repeat, Clear, the
// steps themselves, the blinking, and the checks of the entry boxes.
#include "app/announcer.h"
#include "app/controlpanel.h"
#include "app/mainwindow.h"
#include "app/steptoolbar.h"
#include "app/tutorial/autoplay.h"
#include "app/windowcontrols.h"
#include "style/look.h"

#include "app/entry.h"
#include "app/imageview.h"
#include "app/tutorial/announcements.h"
#include "app/tutorial/steptexts.h"
#include "diagram/sheetdiagram.h"
#include "engine/conversions.h"
#include "engine/gazetteer.h"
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

QString MainWindow::StartLine1()
{
    return tr("Enter the Latitude and Longitude of Point of Interest and Press Start Button.");
}

QString MainWindow::StartLine2()
{
    return tr("The programme will guide and show you how to find out the number of Topographical Maps.");
}

QString MainWindow::CalculatingCaption(const QString &scale)
{
    //: Next's caption while a step works out the sheet number of the scale %1 (e.g. 1:250K).
    return tr("Calculating %1").arg(scale);
}

QString MainWindow::NextCaption(const QString &scale)
{
    //: Next's caption once a step is done: it goes on to the scale %1 (e.g. 1:50K).
    return tr("Next %1").arg(scale);
}

bool MainWindow::ParseBox(int boxIndex)
{
    DegMinSec latitude = m_session->Latitude();
    DegMinSec longitude = m_session->Longitude();
    DegMinSec &angle = boxIndex < 3 ? latitude : longitude;
    std::int32_t *const targets[3] = {&angle.degrees, &angle.minutes, &angle.seconds};
    // The boxes take what the series that the next run uses numbers.
    const BoxRange r = BoxRanges(ChosenSeries())[static_cast<std::size_t>(boxIndex)];
    // A box that does not hold a number in its range counts as 0, as it is then shown.
    const std::optional<std::int32_t> value =
        ParseRangedInt(edits[static_cast<std::size_t>(boxIndex)]->text(), r.low, r.high);
    *targets[boxIndex % 3] = value.value_or(0);
    m_session->SetPoint(latitude, longitude);
    return value.has_value();
}

void MainWindow::EditExit(int boxIndex)
{
    if (boxIndex < 0 || boxIndex > 5)
        return;
    if (!ParseBox(boxIndex)) {
        beep();
        edits[static_cast<std::size_t>(boxIndex)]->setText(QStringLiteral("0"));
    }
}

void MainWindow::EditEnter(int boxIndex)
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

void MainWindow::ShowInvalidBox(int boxIndex)
{
    showMessage(tr("Invalid Input") + u'\n' + BoxRangeLine(ChosenSeries(), boxIndex));
    // The box takes the keyboard back with its text selected, ready to be typed over.
    DigitEdit *box = edits[static_cast<std::size_t>(boxIndex)];
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool MainWindow::SetSeries(Series series)
{
    return m_session->SetSeries(series);
}

bool MainWindow::IsInputOK()
{
    // Every box is read, whatever the earlier ones gave, so that the whole point is fresh.
    std::array<bool, 6> wrong{};
    for (int i = 0; i < 6; ++i)
        wrong[static_cast<std::size_t>(i)] = !ParseBox(i);
    // The message names the first wrong box in the order Tab walks them, the order the
    // point is read in.
    const auto first = std::find(wrong.begin(), wrong.end(), true);
    if (first == wrong.end())
        return true;
    ShowInvalidBox(static_cast<int>(first - wrong.begin()));
    return false;
}

void MainWindow::ShowStepStarted(int step)
{
    panel->SetStepLabel(step, ColourRole::StepRunning, true);
    panel->MarkStepOnShow(step);
    DescribeDrawing(step, false);
    m_stepBlinkCount = 1;
    textBlinkTimer->stop();
    SetTextColour(sheetNumberLabel, ColourRole::SheetNumberDrawing, m_look);
    stepBlinkTimer->start();
    QStringList lines = StepInstructions(m_session->SeriesInForce(), step);
    // START first names the place the point was chosen by, then says what to do with it.
    if (const Place *place = m_session->ChosenPlace(); place && step == 0)
        lines.prepend(PlaceLine(*place));
    SetMemoLines(lines);
    NextBtn->setText(
        CalculatingCaption(ShortScaleName(m_session->SeriesInForce(), StepLevel(m_session->SeriesInForce(), step))));
    // In Practice the answer is what is said, once it has been checked.
    if (!m_practice)
        m_announcer->Announce(StepStartAnnouncement(m_session->SeriesInForce(), step));
}

void MainWindow::ShowStepFinished(const StepOutcome &outcome)
{
    const Series series = m_session->SeriesInForce();
    NextBtn->setText(NextCaption(ShortScaleName(series, StepLevel(series, outcome.step + 1))));
    for (const QString &line : outcome.lines)
        AppendMemoLine(line);
    sheetNumberCaption->show();
    sheetNumberLabel->show();
    panel->ShowSheetNumber(outcome.number);
    stepBlinkTimer->stop();
    textBlinkTimer->start();
    m_textBlinkCount = 1;
    panel->SetStepLabel(outcome.step, ColourRole::StepDone, true);
    DescribeDrawing(outcome.step, outcome.blockFound);
    if (m_practice)
        return;
    if (m_autoPlay->Running() == AutoPlay::Kind::Find && outcome.step >= m_autoPlay->LastStep())
        m_findStepEnd = StepEndAnnouncement(series, outcome);
    else
        m_announcer->Announce(StepEndAnnouncement(series, outcome));
}

void MainWindow::DescribeDrawing(int step, bool found)
{
    drawingArea->setAccessibleDescription(DrawingDescription(m_session->SeriesInForce(), step,
                                                             DmsToSeconds(m_session->Latitude()),
                                                             DmsToSeconds(m_session->Longitude()), found));
}

void MainWindow::ShowButtons(StepButtons buttons)
{
    // A step button pressed from the keyboard keeps the focus through what it started:
    // resting the buttons would pass it on along the tab chain, away from them.
    const bool resting = !buttons.previous && !buttons.next && !buttons.repeat && !buttons.clear;
    if (resting) {
        if (QWidget *focused = FocusedStepButton())
            m_keyButton = focused;
        SetStepButtons(false, false, false, false);
        return;
    }
    // In Practice the step buttons rest: the answers lead from sheet to sheet.
    if (m_practice)
        buttons = {};
    SetStepButtons(buttons.previous, buttons.next, buttons.repeat, buttons.clear);
    ReturnFocus(std::exchange(m_keyButton, nullptr));
}

void MainWindow::SetStepButtons(bool previous, bool next, bool repeat, bool clear)
{
    PrevBtn->setEnabled(previous);
    NextBtn->setEnabled(next);
    RepBtn->setEnabled(repeat);
    ClearBtn->setEnabled(clear);
}

QWidget *MainWindow::FocusedStepButton() const
{
    QWidget *w = QApplication::focusWidget();
    return w == PrevBtn || w == NextBtn || w == RepBtn || w == ClearBtn ? w : nullptr;
}

void MainWindow::ReturnFocus(QWidget *stepButton)
{
    // Only while the focus is still on the tool bar, where the resting buttons sent it;
    // a box clicked into during the step keeps it. A button that now rests hands it to
    // the way on.
    QWidget *now = QApplication::focusWidget();
    if (!stepButton || !now || !toolBar->isAncestorOf(now))
        return;
    for (QWidget *w : {stepButton, static_cast<QWidget *>(NextBtn), static_cast<QWidget *>(RepBtn)}) {
        if (w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void MainWindow::NextBtnClick()
{
    m_autoPlay->Stop();
    GoNext();
}

void MainWindow::GoNext()
{
    // A click that arrives while anything animates (a step, Clear's zoom-in, the first
    // zoom-in) starts nothing: steps never nest.
    if (IsAnimating() || !NextBtn->isEnabled())
        return;
    if (!m_session->IsRunning() && !IsInputOK())
        return;
    SetMemoFont(12, ColourRole::PanelText);
    m_session->Next();
}

void MainWindow::PrevBtnClick()
{
    m_autoPlay->Stop();
    if (IsAnimating() || !PrevBtn->isEnabled())
        return;
    m_session->Previous();
}

void MainWindow::RepBtnClick()
{
    m_autoPlay->Stop();
    if (IsAnimating() || !RepBtn->isEnabled())
        return;
    m_session->Repeat();
}

void MainWindow::ClearBtnClick()
{
    m_autoPlay->Stop();
    if (IsAnimating() || !ClearBtn->isEnabled())
        return;
    // The step buttons rest while the key map zooms in, as they do during a step.
    m_session->Clear();
    // One chosen while the key map zoomed in.
    m_session->ApplyPendingSeries();
}

void MainWindow::ShowIdle()
{
    sheetNumberCaption->hide();
    sheetNumberLabel->hide();
    NextBtn->setText(tr("START"));
    // The step list holds the steps of the series in force.
    const Series series = m_session->SeriesInForce();
    panel->MarkStepOnShow(-1);
    DescribeDrawing(-1, false);
    for (int i = 0; i < 6; ++i) {
        panel->SetStepLabel(i, ColourRole::PlainText, false);
        stepLabels[static_cast<std::size_t>(i)]->setVisible(i < StepCount(series));
    }
    if (m_practice) {
        // The step buttons rest in Practice: the answers lead from sheet to sheet.
        SetStepButtons(false, false, false, false);
        ShowPracticeIdle();
        return;
    }
    SetStepButtons(false, true, false, true);
    instructionsBox->clear();
    SetMemoFont(16, ColourRole::Emphasis);
    AppendMemoLine(StartLine1());
    AppendMemoLine(StartLine2());
    // The opening instructions blink afresh, for the whole of a high-contrast blink.
    m_textBlinkCount = 1;
    textBlinkTimer->start();
}

void MainWindow::BlinkStepLabel()
{
    const int step = m_session->CurrentStep();
    if (step < 0 || step > 5)
        return;
    const bool goesOn = BlinkGoesOn(m_look, m_stepBlinkCount, stepBlinkTimer->interval());
    if (!goesOn)
        stepBlinkTimer->stop();
    panel->SetStepLabel(step, goesOn && m_stepBlinkCount % 2 == 0 ? ColourRole::StepDone : ColourRole::StepRunning,
                        true);
    ++m_stepBlinkCount;
}

void MainWindow::BlinkText()
{
    const bool goesOn = BlinkGoesOn(m_look, m_textBlinkCount, textBlinkTimer->interval());
    if (!goesOn)
        textBlinkTimer->stop();
    const ColourRole colour = goesOn && m_textBlinkCount % 2 != 0 ? ColourRole::EmphasisBlink : ColourRole::Emphasis;
    SetTextColour(m_session->IsRunning() ? sheetNumberLabel : static_cast<QWidget *>(instructionsBox), colour, m_look);
    ++m_textBlinkCount;
}

} // namespace plenmark
