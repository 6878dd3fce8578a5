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
#include <QDir>
#include <QStringList>

#include <string_view>

namespace plenmark {

QString PracticeRecord::ScaleText(Series series, int level)
{
    const NumberingLevel *l = FindLevel(series, level);
    return l ? QString::fromLatin1(l->scaleText.data(), static_cast<qsizetype>(l->scaleText.size())) : QString();
}

QString PracticeRecord::AskLine(Series series, int level)
{
    //: %1 is a scale, as 1:250,000.
    return QCoreApplication::translate("plenmark::PracticeBox",
                                       "Find the %1 sheet that holds this point and type its number, then press Enter.")
        .arg(ScaleText(series, level));
}

void PracticeRecord::StartPoint(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    m_points.push_back(PractisedPoint{series, latSec, lonSec, {}});
    m_askStep = 0;
    m_askHinted = false;
    m_askFirstAnswer.clear();
}

Series PracticeRecord::PointSeries() const
{
    return m_points.empty() ? Series::Open : m_points.back().series;
}

PracticeRecord::Checked PracticeRecord::Check(const QString &answer)
{
    if (m_askStep < 0 || m_points.empty())
        return {};
    PractisedPoint &point = m_points.back();
    const int level = StepLevel(point.series, m_askStep);
    const AnswerCheck check = CheckAnswer(point.series, level, point.latSec, point.lonSec, answer.toStdString());
    if (m_askFirstAnswer.isEmpty())
        m_askFirstAnswer = answer;
    Checked checked{check.fault == AnswerFault::Right, Translated(check.explanationMessage)};
    if (!checked.right) {
        m_askHinted = true;
        return checked;
    }
    ++(m_askHinted ? m_score.afterHint : m_score.firstTime);
    point.scales.push_back({level, m_askFirstAnswer, QString::fromStdString(check.expected.number),
                            m_askHinted ? ScaleResult::AfterHint : ScaleResult::FirstTime});
    return checked;
}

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

bool PracticeRecord::OpenNextScale()
{
    ++m_askStep;
    m_askHinted = false;
    m_askFirstAnswer.clear();
    if (m_askStep >= StepCount(PointSeries()))
        m_askStep = -1;
    return m_askStep >= 0;
}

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
            lines << QStringLiteral("   %1: %2, %3").arg(ScaleText(p.series, s.level), answer, result);
        }
        if (p.scales.size() < static_cast<std::size_t>(StepCount(p.series)))
            //: Keep the leading spaces: the summary indents the lines of a point.
            lines << QCoreApplication::translate("plenmark::PracticeBox",
                                                 "   The rest of its sheets were not answered.");
    }
    return lines.join(u'\n');
}

bool PracticeRecord::WriteSummaryPdf(const QString &path, QString *reason) const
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
        for (const QString &line : Summary().split(u'\n')) {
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
