// SPDX-License-Identifier: GPL-3.0-or-later
// Practice: the program gives a point and the student writes its sheet numbers, scale by
// scale; each answer is checked at once, the step of its scale drawn as the tutorial
// draws it at Fast, and every point kept for a summary that can be printed.
#include "app/announcer.h"
#include "app/controlpanel.h"
#include "app/mainwindow.h"
#include "app/tutorial/autoplay.h"
#include "app/tutorial/practice.h"
#include "app/windowcontrols.h"
#include "style/look.h"

#include "app/entry.h"
#include "app/savefolder.h"
#include "app/tutorial/announcements.h"
#include "app/tutorial/steptexts.h"
#include "canvas/printedpages.h"
#include "canvas/safefile.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "i18n/message.h"
#include "keymap/landtest.h"
#include "style/faces.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plenmark {

bool MainWindow::SetPracticeMode(bool practice)
{
    if (practice == m_practice)
        return true;
    if (IsAnimating())
        return false;
    m_autoPlay->Stop();
    m_practice = practice;
    m_record.PutAway();
    modeButtons->button(practice ? 1 : 0)->setChecked(true);
    panel->stepList->setVisible(!practice);
    panel->PracticeBox->setVisible(practice);
    // Play, the handout and Find a sheet belong to the tutorial; in Practice they would
    // give the answers away.
    PlayBtn->setEnabled(!practice);
    HandoutBtn->setEnabled(!practice);
    FindEdit->setEnabled(!practice);
    m_session->Clear(false);
    m_session->ApplyPendingSeries();
    ShowPracticeScore();
    EnablePracticeControls();
    if (practice)
        NewPointBtn->setFocus(Qt::OtherFocusReason);
    return true;
}

void MainWindow::ShowPracticeIdle()
{
    SetMemoFont(16, ColourRole::Emphasis);
    SetMemoLines(
        {QCoreApplication::translate("plenmark::PracticeBox",
                                     "Choose the series and how hard the points should be, then press New "
                                     "point."),
         QCoreApplication::translate("plenmark::PracticeBox",
                                     "The programme gives a point; you find the number of each of its sheets, from the "
                                     "1:1,000,000 sheet down, and each answer is checked at once.")});
    ShowPracticeAsk();
    EnablePracticeControls();
}

void MainWindow::EnablePracticeControls()
{
    const bool open = m_practice && m_record.IsAsking();
    AnswerEdit->setEnabled(open);
    CheckBtn->setEnabled(open);
    ShowAnswerBtn->setEnabled(open);
    SummaryBtn->setEnabled(m_record.HasPoints());
    // The boxes show the point asked; between points a teacher may type one in them.
    for (DigitEdit *e : edits)
        e->setReadOnly(open);
}

void MainWindow::ShowPracticeAsk()
{
    // The example in the empty answer box is one of the series and the scale asked, never
    // the sheet asked; between points, a 1:50,000 sheet of the series chosen.
    if (m_record.IsAsking()) {
        const Series series = m_record.PointSeries();
        const int level = StepLevel(series, m_record.AskedStep());
        AskLabel->setText(QCoreApplication::translate("plenmark::PracticeBox", "%1 sheet number:")
                              .arg(PracticeRecord::ScaleText(series, level)));
        AnswerEdit->setPlaceholderText(PracticeRecord::AnswerExample(series, level, m_record.AskedNumber()));
        // A screen reader names the box by what it asks.
        //: The answer box's name for a screen reader; %1 is a scale, as in "1:50,000"
        AnswerEdit->setAccessibleName(QCoreApplication::translate("plenmark::PracticeBox", "Answer: %1 sheet number")
                                          .arg(PracticeRecord::ScaleText(series, level)));
    } else {
        AskLabel->setText(QCoreApplication::translate("plenmark::PracticeBox", "Press New point to begin."));
        //: The answer box's name for a screen reader, before a point is asked
        AnswerEdit->setAccessibleName(QCoreApplication::translate("plenmark::PracticeBox", "Answer"));
        const Series series = ChosenSeries();
        AnswerEdit->setPlaceholderText(
            PracticeRecord::AnswerExample(series, FindLevelByScale(series, 50000)->level, {}));
    }
}

void MainWindow::ShowPracticeScore()
{
    ScoreLabel->setText(
        QCoreApplication::translate("plenmark::PracticeBox", "Right first time: %1 · after a hint: %2 · shown: %3")
            .arg(m_record.GetScore().firstTime)
            .arg(m_record.GetScore().afterHint)
            .arg(m_record.GetScore().shown));
}

void MainWindow::NewPointClick()
{
    if (!m_practice || IsAnimating())
        return;
    static const Difficulty difficulties[3] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};
    const int item = difficultyButtons->checkedId();
    const Difficulty difficulty = difficulties[item >= 0 && item < 3 ? item : 1];
    const OnLandTest onLand = [this](std::int32_t latSec, std::int32_t lonSec) {
        return IsOnLand(m_keyMapData, latSec, lonSec);
    };
    const PracticePoint point = GeneratePracticePoint(ChosenSeries(), difficulty, m_practiceRng, onLand);
    StartPracticePoint(point.latSec, point.lonSec);
}

void MainWindow::UseTypedPointClick()
{
    if (!m_practice || IsAnimating() || !IsInputOK())
        return;
    const DegMinSec latitude = m_session->Latitude();
    const DegMinSec longitude = m_session->Longitude();
    const std::int32_t latSec = DmsToSeconds(latitude);
    const std::int32_t lonSec = DmsToSeconds(longitude);
    const Series series = ChosenSeries();
    if (!IsNumbered(series, latSec, lonSec)) {
        showMessage(NoSheetMessage(series, latitude, longitude));
        return;
    }
    // Practice asks every scale, so every one must name a published sheet.
    const int published = PublishedLevels(series, latSec, lonSec);
    if (published < static_cast<int>(Levels(series).size())) {
        //: %1 a scale ("1:250,000"); %2 and %3 the point's latitude and longitude, as 27°42′0″.
        showMessage(tr("The Survey of India publishes no %1 sheet at %2 N %3 E: it lies in the open sea or beyond "
                       "India. Practice asks every scale, so choose another point.")
                        .arg(PracticeRecord::ScaleText(series, published + 1),
                             AngleString(latitude, AngleStyle::Reading), AngleString(longitude, AngleStyle::Reading)));
        return;
    }
    StartPracticePoint(latSec, lonSec);
}

void MainWindow::StartPracticePoint(std::int32_t latSec, std::int32_t lonSec)
{
    // The key map as Clear leaves it, in the series chosen.
    m_session->Clear(false);
    m_session->ApplyPendingSeries();
    const Series series = m_session->SeriesInForce();
    m_session->SetPoint(SecondsToDms(latSec), SecondsToDms(lonSec));
    SetEntryPoint(m_session->Latitude(), m_session->Longitude());
    m_session->ForgetFrames(1);
    m_record.StartPoint(series, latSec, lonSec);
    SetMemoFont(16, ColourRole::Emphasis);
    const QString askLine = PracticeRecord::AskLine(series, StepLevel(series, 0));
    SetMemoLines({askLine});
    ShowPracticeAsk();
    EnablePracticeControls();
    AnswerEdit->clear();
    AnswerEdit->setFocus(Qt::OtherFocusReason);
    // The boxes that show the point are not where the keyboard is: a screen reader is
    // told the point with the question.
    m_announcer->Announce(PracticePointAnnouncement(latSec, lonSec, askLine));
}

void MainWindow::PutPointAway()
{
    m_record.PutAway();
    m_session->Clear(false);
}

void MainWindow::DrawPracticeStep(int step)
{
    // The step as the tutorial runs it at Fast, from the frame the step before it found.
    SetMemoFont(12, ColourRole::PanelText);
    m_session->RunStep(step, false);
}

void MainWindow::CheckClick()
{
    if (!m_practice || !m_record.IsAsking() || IsAnimating())
        return;
    const QString answer = AnswerEdit->text().trimmed();
    if (answer.isEmpty()) {
        beep();
        return;
    }
    const PracticeRecord::Checked checked = m_record.Check(answer);
    if (checked.right) {
        DrawPracticeStep(m_record.AskedStep());
        SetMemoLines({checked.sentence});
        OpenNextScale();
        return;
    }
    if (checked.shown) {
        // A second wrong answer: the step is drawn with its block, and the number given.
        const Series series = m_record.PointSeries();
        const int level = StepLevel(series, m_record.AskedStep());
        DrawPracticeStep(m_record.AskedStep());
        AnswerEdit->setText(checked.expected);
        SetMemoLines({checked.sentence, QCoreApplication::translate("plenmark::PracticeBox", "The %1 sheet is %2.")
                                            .arg(PracticeRecord::ScaleText(series, level), checked.expected)});
        OpenNextScale();
        return;
    }
    // The first wrong answer: the reasoning alone, and the drawing stays as it was, so
    // that neither gives the sheet away.
    SetMemoFont(12, ColourRole::PanelText);
    SetMemoLines({checked.sentence, QCoreApplication::translate("plenmark::PracticeBox",
                                                                "Try again, or press Esc to see the answer; a second "
                                                                "wrong answer shows it too.")});
    AnswerEdit->setFocus(Qt::OtherFocusReason);
    AnswerEdit->selectAll();
    m_announcer->Announce(SpokenText(instructionsBox->toPlainText().split(u'\n')));
}

void MainWindow::ShowAnswerClick()
{
    if (!m_practice || !m_record.IsAsking() || IsAnimating())
        return;
    const Series series = m_record.PointSeries();
    const int level = StepLevel(series, m_record.AskedStep());
    const QString expected = m_record.GiveUp();
    DrawPracticeStep(m_record.AskedStep());
    AnswerEdit->setText(expected);
    SetMemoLines({QCoreApplication::translate("plenmark::PracticeBox", "The %1 sheet is %2.")
                      .arg(PracticeRecord::ScaleText(series, level), expected)});
    OpenNextScale();
}

void MainWindow::OpenNextScale()
{
    const Series series = m_record.PointSeries();
    if (!m_record.OpenNextScale()) {
        AppendMemoLine(QCoreApplication::translate("plenmark::PracticeBox",
                                                   "Well done: that is every sheet of this point. Press New point for "
                                                   "the next one, or Summary to see them all."));
    } else {
        AppendMemoLine(PracticeRecord::AskLine(series, StepLevel(series, m_record.AskedStep())));
    }
    ShowPracticeAsk();
    ShowPracticeScore();
    EnablePracticeControls();
    ShowMemoEnd();
    if (m_record.IsAsking()) {
        // The number so far stays in the box, selected: typing the whole next number
        // replaces it, and End carries it on.
        AnswerEdit->setFocus(Qt::OtherFocusReason);
        AnswerEdit->selectAll();
    } else {
        NewPointBtn->setFocus(Qt::OtherFocusReason);
    }
    // What the instructions box now says (the answer's verdict and the next question),
    // then the score.
    m_announcer->Announce(
        SpokenText(instructionsBox->toPlainText().split(u'\n') << PracticeScoreAnnouncement(m_record.GetScore())));
}

} // namespace plenmark
