// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tutorial/practice.h"
#include "style/colours.h"
#include "style/faces.h"

#include "canvas/printedpages.h"
#include "canvas/safefile.h"
#include "engine/practice.h"
#include "engine/tutorialsteps.h"
#include "i18n/message.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStringList>

#include <array>
#include <string_view>

namespace plenmark {

// Keeps a practice session as a list of points, each with the scales settled so far, and turns it
// into a text summary and a PDF. StartPoint opens the first scale; Check or GiveUp settles the
// scale asked, adding one record to the last point and one to the score; OpenNextScale must then
// move on, as neither of them does. The step, the hint flag and the first answer describe just the
// scale asked now and are reset together. Summary reads the records back, and WriteSummaryPdf lays
// out its lines.
QString PracticeRecord::ScaleText(Series series, int level)
{
    const NumberingLevel *l = FindLevel(series, level);
    // The length is passed along because the text is taken by pointer and size, with no reliance
    // on a closing zero.
    return l ? QString::fromLatin1(l->scaleText.data(), static_cast<qsizetype>(l->scaleText.size())) : QString();
}

QString PracticeRecord::AskLine(Series series, int level)
{
    //: %1 is a scale, as 1:250,000.
    return QCoreApplication::translate("plenmark::PracticeBox",
                                       "Find the %1 sheet that holds this point and type its number, then press Enter.")
        .arg(ScaleText(series, level));
}

// Earlier points stay in the list as they were left, finished or not, and the score runs on. From
// here on the other methods work on the last element of the list.
void PracticeRecord::StartPoint(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    m_points.push_back(PractisedPoint{series, latSec, lonSec, {}});
    m_askStep = 0;
    m_askHinted = false;
    m_askFirstAnswer.clear();
}

// Still the last point's series after PutAway or its last scale, since only the step is cleared
// then; Open merely stands in when nothing has been practised.
Series PracticeRecord::PointSeries() const
{
    return m_points.empty() ? Series::Open : m_points.back().series;
}

QString PracticeRecord::AskedNumber() const
{
    // A step of -1 means nothing is asked, though the list may hold points; the second test guards
    // back(), which is undefined on an empty vector.
    if (m_askStep < 0 || m_points.empty())
        return {};
    const PractisedPoint &point = m_points.back();
    return QString::fromStdString(
        ComposeNumber(point.series, StepLevel(point.series, m_askStep), point.latSec, point.lonSec));
}

// Settles the sheet on a right answer or on the second wrong one. The step does not move, so
// OpenNextScale has to follow a settled sheet: another call before it would score and record the
// same sheet again.
PracticeRecord::Checked PracticeRecord::Check(const QString &answer)
{
    if (m_askStep < 0 || m_points.empty())
        return {};
    PractisedPoint &point = m_points.back();
    const int level = StepLevel(point.series, m_askStep);
    // The number only once a wrong answer has had its hint.
    const AnswerCheck check = CheckAnswer(point.series, level, point.latSec, point.lonSec, answer.toStdString(),
                                          m_askHinted ? Explain::WithAnswer : Explain::Reasoning);
    // Stored before the verdict is acted on, so that the summary can quote it however the sheet
    // ends; a second try does not replace it.
    if (m_askFirstAnswer.isEmpty())
        m_askFirstAnswer = answer;
    Checked checked{check.fault == AnswerFault::Right, false, Translated(check.explanationMessage), {}};
    const QString expected = QString::fromStdString(check.expected.number);
    // First wrong answer: no score and no record yet. The flag alone makes the next call ask for
    // the explanation with the number and count a right answer as after a hint.
    if (!checked.right && !m_askHinted) {
        m_askHinted = true;
        return checked;
    }
    if (!checked.right) {
        checked.shown = true;
        checked.expected = expected;
        ++m_score.shown;
        point.scales.push_back({level, m_askFirstAnswer, expected, ScaleResult::Shown});
        return checked;
    }
    // The same flag picks the counter here and the result recorded below, which keeps the score in
    // step with the records.
    ++(m_askHinted ? m_score.afterHint : m_score.firstTime);
    point.scales.push_back(
        {level, m_askFirstAnswer, expected, m_askHinted ? ScaleResult::AfterHint : ScaleResult::FirstTime});
    return checked;
}

// Leaves the same record as a second wrong answer. The first answer may be empty here, which the
// summary prints as "no answer".
QString PracticeRecord::GiveUp()
{
    if (m_askStep < 0 || m_points.empty())
        return {};
    PractisedPoint &point = m_points.back();
    const int level = StepLevel(point.series, m_askStep);
    QString expected = QString::fromStdString(ComposeNumber(point.series, level, point.latSec, point.lonSec));
    ++m_score.shown;
    point.scales.push_back({level, m_askFirstAnswer, expected, ScaleResult::Shown});
    return expected;
}

// With a StepCount of 4, step 3 becomes 4 and then -1, which ends the point. Call it only while a
// scale is asked: from -1 it would go to 0 and ask the first scale again.
bool PracticeRecord::OpenNextScale()
{
    ++m_askStep;
    m_askHinted = false;
    m_askFirstAnswer.clear();
    if (m_askStep >= StepCount(PointSeries()))
        m_askStep = -1;
    return m_askStep >= 0;
}

// WriteSummaryPdf depends on the layout of these lines: those of a scale begin with blanks, and
// those that head a point do not.
QString PracticeRecord::Summary() const
{
    QStringList lines;
    lines << QCoreApplication::translate("plenmark::PracticeBox",
                                         "Points practised: %1. Right first time: %2, after a hint: %3, shown: %4.")
                 .arg(m_points.size())
                 .arg(m_score.firstTime)
                 .arg(m_score.afterHint)
                 .arg(m_score.shown);
    int index = 0;
    for (const PractisedPoint &p : m_points) {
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
            // All three texts are filled in by one call, so an answer typed as "%2" is printed as
            // typed.
            lines << QStringLiteral("   %1: %2, %3").arg(ScaleText(p.series, s.level), answer, result);
        }
        // Holds for a point put away early and also for the one still being asked: with 2 records
        // out of 4 steps, the closing line is added.
        if (p.scales.size() < static_cast<std::size_t>(StepCount(p.series)))
            //: Keep the leading spaces: the summary indents the lines of a point.
            lines << QCoreApplication::translate("plenmark::PracticeBox",
                                                 "   The rest of its sheets were not answered.");
    }
    return lines.join(u'\n');
}

void PracticeRecord::SetStudentName(const QString &name)
{
    // A name is one line of plain text: no control or direction characters from a paste.
    QString plain;
    // Hidden characters become blanks instead of being dropped, so that words parted by a tab or
    // line break stay apart; simplified() then reduces each run to one blank and trims the ends.
    for (const QChar c : name) {
        const bool hidden = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        plain += hidden ? QChar(u' ') : c;
    }
    m_studentName = plain.simplified();
    // Set for an empty name too, so that declining to give one also counts as having been asked.
    m_nameAsked = true;
}

// Numbers are formatted without the locale, and hours and minutes are padded to two digits: five
// past nine gives "09:05".
QString PracticeRecord::DateTimeText(const QDateTime &when)
{
    // The macro only marks the names for translation; the lookup happens at each call, so a change
    // of language takes effect although the array is static.
    static const std::array<const char *, 12> months = {QT_TRANSLATE_NOOP("plenmark::PracticeBox", "January"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "February"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "March"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "April"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "May"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "June"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "July"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "August"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "September"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "October"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "November"),
                                                        QT_TRANSLATE_NOOP("plenmark::PracticeBox", "December")};
    const QDate date = when.date();
    const QTime time = when.time();
    // Months count from 1, the array from 0. The date must be valid, because an invalid one has
    // month 0 and would index outside the array.
    const QString month =
        QCoreApplication::translate("plenmark::PracticeBox", months[static_cast<std::size_t>(date.month() - 1)]);
    //: %1 is the day, %2 the month's name, %3 the year, %4 the time (14:05); keep the digits Western.
    return QCoreApplication::translate("plenmark::PracticeBox", "%1 %2 %3, %4")
        .arg(QString::number(date.day()), month, QString::number(date.year()),
             QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QChar(u'0')).arg(time.minute(), 2, 10, QChar(u'0')));
}

QStringList PracticeRecord::SummaryHead(const QDateTime &made) const
{
    //: %1 is a date and time, as 18 December 2026, 14:05
    QStringList lines{QCoreApplication::translate("plenmark::PracticeBox", "Date: %1").arg(DateTimeText(made))};
    if (!m_studentName.isEmpty())
        //: %1 is the student's name, as typed
        lines << QCoreApplication::translate("plenmark::PracticeBox", "Name: %1").arg(m_studentName);
    return lines;
}

QString PracticeRecord::AnswerExample(Series series, int level, const QString &avoid)
{
    // Each series' own example first: G43T07 (24°25' N 73°25' E) and 53J/3 (Dehradun,
    // 30°19' N 78°02' E); the two lie on different 1:1,000,000 sheets of both series, so
    // the other one differs wherever the first is the sheet asked.
    constexpr std::array<std::array<std::int32_t, 2>, 2> points = {{{87900, 264300}, {109140, 280920}}};
    const std::size_t first = series == Series::Open ? 0 : 1;
    // Tries the series' own point and then the other: indices 0, 1 for Open and 1, 0 otherwise.
    // The pairs are seconds of arc: 87900 is 24 × 3600 + 25 × 60, or 24°25′.
    for (const std::size_t i : {first, 1 - first}) {
        QString example = QString::fromStdString(ComposeNumber(series, level, points[i][0], points[i][1]));
        if (example != avoid)
            return example;
    }
    return {};
}

// The order is open, draw, finish, commit; a failure at any stage gives false and a sentence in
// `reason`, which must not be null.
bool PracticeRecord::WriteSummaryPdf(const QString &path, const QDateTime &made, QString *reason) const
{
    RegisterBundledFonts();
    SafeFile file(path);
    if (!file.Open()) {
        *reason = QCoreApplication::translate("plenmark::PracticeBox", "%1 cannot be written: %2")
                      .arg(QuotedWhole(QDir::toNativeSeparators(path)), file.ErrorText());
        return false;
    }
    // The inner block ends the life of `pages`, which writes to the file's device, before the file
    // is committed. The result is declared outside it to outlive it.
    bool written = false;
    {
        const QString heading = QCoreApplication::translate("plenmark::PracticeBox", "Practice summary");
        PrintedPages pages(file.Device(), QPageLayout::Portrait, heading);
        const PrintedTextStyle title{Face::Arial, 18.0, true, kBlue};
        const PrintedTextStyle body{Face::Arial, 11.0, false, Qt::black};
        const PrintedTextStyle pointStyle{Face::Arial, 11.0, true, Qt::black};
        pages.NewPage();
        qreal y = pages.WriteText(QPointF(0.0, 0.0), pages.PageWidth(), heading, title);
        y += 4.0;
        for (const QString &line : SummaryHead(made))
            y += pages.WriteText(QPointF(0.0, y), pages.PageWidth(), line, body);
        y += 8.0;
        // One line at a time, so that a long session goes on to another page.
        for (const QString &line : Summary().split(u'\n')) {
            // The leading blank set by Summary is the only mark of a scale line. The opening line
            // with the totals has none, so it is printed bold like a point's heading.
            const bool isPoint = !line.startsWith(u' ');
            const PrintedTextStyle &style = isPoint ? pointStyle : body;
            // Measured before it is drawn, so that a line which would cross the bottom edge starts
            // the next page at 0 instead of being split.
            const qreal height = pages.TextHeight(pages.PageWidth(), line, style);
            if (y + height > pages.PageHeight()) {
                pages.NewPage();
                y = 0.0;
            }
            y += pages.WriteText(QPointF(0.0, y), pages.PageWidth(), line, style) + (isPoint ? 2.0 : 0.0);
        }
        // The error text has to be fetched inside this block, while `pages` still exists.
        written = pages.Finish();
        if (!written)
            *reason = pages.ErrorText();
    }
    // Reached with a finished PDF only; a failed Finish skips the commit and keeps its own reason.
    if (written && !file.Commit()) {
        written = false;
        *reason = file.ErrorText();
    }
    // Until here `reason` holds the bare cause from Finish or Commit; it is now wrapped in a
    // sentence with the path. A failed Open has returned earlier with its own sentence.
    if (!written)
        *reason = QCoreApplication::translate("plenmark::PracticeBox", "%1 could not be written: %2")
                      .arg(QuotedWhole(QDir::toNativeSeparators(path)), *reason);
    return written; // a file not committed is removed with the SafeFile
}

} // namespace plenmark
