// SPDX-License-Identifier: GPL-3.0-or-later
// Practice: the program gives a point and the student writes its sheet numbers, scale by
// scale; each answer is checked at once, the step of its scale drawn as the tutorial
// draws it at Fast, and every point kept for a summary that can be printed.
#include "app/controlpanel.h"
#include "app/mainwindow.h"
#include "app/tutorial/autoplay.h"
#include "app/windowcontrols.h"
#include "style/colours.h"

#include "app/entry.h"
#include "app/savefolder.h"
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

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// "1:250,000"; empty for a level the series does not have.
QString ScaleText(Series series, int level)
{
    const NumberingLevel *l = FindLevel(series, level);
    return l ? Latin1(l->scaleText) : QString();
}

QString AskLine(Series series, int level)
{
    //: %1 is a scale, as 1:250,000.
    return QCoreApplication::translate("plenmark::PracticeBox",
                                       "Find the %1 sheet that holds this point and type its number, then press Enter.")
        .arg(ScaleText(series, level));
}

} // namespace

bool MainWindow::SetPracticeMode(bool practice)
{
    if (practice == m_practice)
        return true;
    if (IsAnimating())
        return false;
    m_autoPlay->Stop();
    m_practice = practice;
    m_askStep = -1;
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
    SetMemoFont(16, kPurple);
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
    const bool open = m_practice && m_askStep >= 0;
    AnswerEdit->setEnabled(open);
    CheckBtn->setEnabled(open);
    ShowAnswerBtn->setEnabled(open);
    SummaryBtn->setEnabled(!m_practised.empty());
    // The boxes show the point asked; between points a teacher may type one in them.
    for (DigitEdit *e : edits)
        e->setReadOnly(open);
}

void MainWindow::ShowPracticeAsk()
{
    if (m_askStep >= 0)
        AskLabel->setText(
            QCoreApplication::translate("plenmark::PracticeBox", "%1 sheet number:")
                .arg(ScaleText(m_session->SeriesInForce(), StepLevel(m_session->SeriesInForce(), m_askStep))));
    else
        AskLabel->setText(QCoreApplication::translate("plenmark::PracticeBox", "Press New point to begin."));
}

void MainWindow::ShowPracticeScore()
{
    ScoreLabel->setText(
        QCoreApplication::translate("plenmark::PracticeBox", "Right first time: %1 · after a hint: %2 · shown: %3")
            .arg(m_score.firstTime)
            .arg(m_score.afterHint)
            .arg(m_score.shown));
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
                        .arg(ScaleText(series, published + 1), AngleString(latitude, AngleStyle::Reading),
                             AngleString(longitude, AngleStyle::Reading)));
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
    m_practised.push_back(PractisedPoint{series, latSec, lonSec, {}});
    m_askStep = 0;
    m_askHinted = false;
    m_askFirstAnswer.clear();
    SetMemoFont(16, kPurple);
    SetMemoLines({AskLine(series, StepLevel(series, 0))});
    ShowPracticeAsk();
    EnablePracticeControls();
    AnswerEdit->clear();
    AnswerEdit->setFocus(Qt::OtherFocusReason);
}

void MainWindow::PutPointAway()
{
    m_askStep = -1;
    m_session->Clear(false);
}

void MainWindow::DrawPracticeStep(int step)
{
    // The step as the tutorial runs it at Fast, from the frame the step before it found.
    SetMemoFont(12, kBlue);
    m_session->RunStep(step, false);
    SetStepButtons(false, false, false, false);
}

void MainWindow::CheckClick()
{
    if (!m_practice || m_askStep < 0 || IsAnimating())
        return;
    const QString answer = AnswerEdit->text().trimmed();
    if (answer.isEmpty()) {
        beep();
        return;
    }
    const PractisedPoint &point = m_practised.back();
    const int level = StepLevel(point.series, m_askStep);
    const AnswerCheck check = CheckAnswer(point.series, level, point.latSec, point.lonSec, answer.toStdString());
    if (m_askFirstAnswer.isEmpty())
        m_askFirstAnswer = answer;
    const QString sentence = Translated(check.explanationMessage);
    DrawPracticeStep(m_askStep);
    if (check.fault == AnswerFault::Right) {
        const ScaleResult result = m_askHinted ? ScaleResult::AfterHint : ScaleResult::FirstTime;
        ++(m_askHinted ? m_score.afterHint : m_score.firstTime);
        m_practised.back().scales.push_back(
            {level, m_askFirstAnswer, QString::fromStdString(check.expected.number), result});
        SetMemoLines({sentence});
        OpenNextScale();
        return;
    }
    // The drawing shows the block that holds the point; the number stays for the student.
    m_askHinted = true;
    sheetNumberCaption->hide();
    sheetNumberLabel->hide();
    SetMemoLines(
        {sentence, QCoreApplication::translate("plenmark::PracticeBox", "Try again, or press Esc to see the answer.")});
    AnswerEdit->setFocus(Qt::OtherFocusReason);
    AnswerEdit->selectAll();
}

void MainWindow::ShowAnswerClick()
{
    if (!m_practice || m_askStep < 0 || IsAnimating())
        return;
    const PractisedPoint &point = m_practised.back();
    const int level = StepLevel(point.series, m_askStep);
    const QString expected = QString::fromStdString(ComposeNumber(point.series, level, point.latSec, point.lonSec));
    ++m_score.shown;
    m_practised.back().scales.push_back({level, m_askFirstAnswer, expected, ScaleResult::Shown});
    DrawPracticeStep(m_askStep);
    AnswerEdit->setText(expected);
    SetMemoLines({QCoreApplication::translate("plenmark::PracticeBox", "The %1 sheet is %2.")
                      .arg(ScaleText(point.series, level), expected)});
    OpenNextScale();
}

void MainWindow::OpenNextScale()
{
    const Series series = m_practised.back().series;
    ++m_askStep;
    m_askHinted = false;
    m_askFirstAnswer.clear();
    if (m_askStep >= StepCount(series)) {
        m_askStep = -1;
        instructionsBox->appendPlainText(QCoreApplication::translate(
            "plenmark::PracticeBox", "Well done: that is every sheet of this point. Press New point for "
                                     "the next one, or Summary to see them all."));
    } else {
        instructionsBox->appendPlainText(AskLine(series, StepLevel(series, m_askStep)));
    }
    ShowPracticeAsk();
    ShowPracticeScore();
    EnablePracticeControls();
    ShowMemoEnd();
    if (m_askStep >= 0) {
        // The number so far stays in the box, selected: typing the whole next number
        // replaces it, and End carries it on.
        AnswerEdit->setFocus(Qt::OtherFocusReason);
        AnswerEdit->selectAll();
    } else {
        NewPointBtn->setFocus(Qt::OtherFocusReason);
    }
}

QString MainWindow::PracticeSummary() const
{
    QStringList lines;
    lines << QCoreApplication::translate("plenmark::PracticeBox",
                                         "Points practised: %1. Right first time: %2, after a hint: %3, shown: %4.")
                 .arg(m_practised.size())
                 .arg(m_score.firstTime)
                 .arg(m_score.afterHint)
                 .arg(m_score.shown);
    int index = 0;
    for (const PractisedPoint &p : m_practised) {
        //: %1 counts the points, %2 is the latitude, %3 the longitude, %4 the series.
        lines << QCoreApplication::translate("plenmark::PracticeBox", "%1. %2 N %3 E, %4:")
                     .arg(++index)
                     .arg(AngleString(p.latSec, AngleStyle::Reading), AngleString(p.lonSec, AngleStyle::Reading),
                          SeriesNameText(p.series));
        for (const PractisedScale &s : p.scales) {
            const QString answer = s.firstAnswer.isEmpty()
                                       ? QCoreApplication::translate("plenmark::PracticeBox", "no answer")
                                       : QStringLiteral("\"%1\"").arg(s.firstAnswer);
            QString result;
            switch (s.result) {
            case ScaleResult::FirstTime:
                result = QCoreApplication::translate("plenmark::PracticeBox", "right first time");
                break;
            case ScaleResult::AfterHint:
                result = QCoreApplication::translate("plenmark::PracticeBox", "wrong, right after a hint: %1")
                             .arg(s.expected);
                break;
            case ScaleResult::Shown:
                result = QCoreApplication::translate("plenmark::PracticeBox", "shown: %1").arg(s.expected);
                break;
            }
            lines << QStringLiteral("   %1: %2, %3").arg(ScaleText(p.series, s.level), answer, result);
        }
        if (p.scales.size() < static_cast<std::size_t>(StepCount(p.series)))
            //: Keep the leading spaces: the summary indents the lines of a point.
            lines << QCoreApplication::translate("plenmark::PracticeBox",
                                                 "   The rest of its sheets were not answered.");
    }
    return lines.join(u'\n');
}

void MainWindow::SummaryClick()
{
    if (IsAnimating() || m_practised.empty())
        return;
    SetMemoFont(12, kBlue);
    SetMemoLines(PracticeSummary().split(u'\n'));
    QString path = askSummaryPath(QDir(SaveDialogFolder()).filePath(QStringLiteral("Practice summary.pdf")));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString reason;
    if (WriteSummaryPdf(path, &reason))
        instructionsBox->appendPlainText(
            QCoreApplication::translate("plenmark::PracticeBox", "The summary is saved as \"%1\".")
                .arg(QDir::toNativeSeparators(path)));
    else
        showMessage(
            QCoreApplication::translate("plenmark::PracticeBox", "The summary could not be saved: %1").arg(reason));
    ShowMemoEnd();
}

bool MainWindow::WriteSummaryPdf(const QString &path, QString *reason) const
{
    RegisterBundledFonts();
    SafeFile file(path);
    if (!file.Open()) {
        *reason = QCoreApplication::translate("plenmark::PracticeBox", "%1 cannot be written: %2")
                      .arg(QuotedWhole(QDir::toNativeSeparators(path)), file.ErrorText());
        return false;
    }
    bool written = false;
    {
        const QString heading = QCoreApplication::translate("plenmark::PracticeBox", "Practice summary");
        PrintedPages pages(file.Device(), QPageLayout::Portrait, heading);
        const PrintedTextStyle title{Face::Arial, 18.0, true, kBlue};
        const PrintedTextStyle body{Face::Arial, 11.0, false, Qt::black};
        const PrintedTextStyle pointStyle{Face::Arial, 11.0, true, Qt::black};
        pages.NewPage();
        qreal y = pages.WriteText(QPointF(0.0, 0.0), pages.PageWidth(), heading, title);
        y += 8.0;
        // One line at a time, so that a long session goes on to another page.
        for (const QString &line : PracticeSummary().split(u'\n')) {
            const bool isPoint = !line.startsWith(u' ');
            const PrintedTextStyle &style = isPoint ? pointStyle : body;
            const qreal height = pages.TextHeight(pages.PageWidth(), line, style);
            if (y + height > pages.PageHeight()) {
                pages.NewPage();
                y = 0.0;
            }
            y += pages.WriteText(QPointF(0.0, y), pages.PageWidth(), line, style) + (isPoint ? 2.0 : 0.0);
        }
        written = pages.Finish();
        if (!written)
            *reason = pages.ErrorText();
    }
    if (written && !file.Commit()) {
        written = false;
        *reason = file.ErrorText();
    }
    if (!written)
        *reason = QCoreApplication::translate("plenmark::PracticeBox", "%1 could not be written: %2")
                      .arg(QuotedWhole(QDir::toNativeSeparators(path)), *reason);
    return written; // a file not committed is removed with the SafeFile
}

} // namespace plenmark
