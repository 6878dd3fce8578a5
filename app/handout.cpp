// SPDX-License-Identifier: GPL-3.0-or-later
// The printed handout: the tutorial run once, hidden, on a fine drawing surface, its
// steps captured and laid out on A4 pages.
#include "app/handout.h"
#include "app/mainform.h"
#include "app/savefolder.h"
#include "style/colours.h"
#include "style/faces.h"

#include "app/drawingarea.h"
#include "app/entry.h"
#include "canvas/printedpages.h"
#include "canvas/safefile.h"
#include "engine/conversions.h"
#include "i18n/message.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace plenmark {

namespace {

// The printed drawing's device pixels per logical pixel: on a page it then prints at
// 300 to 400 pixels per inch.
constexpr qreal kPrintScale = 3.0;
constexpr int kFastSpeedItem = 2; // Slow, Normal, Fast

// What one step of the run leaves on the screen.
struct StepCapture {
    QString title;
    QString number;
    QImage drawing;
    QString instructions;
};

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString PointText(const DegMinSec &latitude, const DegMinSec &longitude)
{
    //: %1 is the latitude, %2 the longitude, as 24°25'0".
    return QCoreApplication::translate("plenmark::Handout", "%1 N  %2 E")
        .arg(QString::fromStdString(DmsToText(latitude, true)), QString::fromStdString(DmsToText(longitude, true)));
}

QString SeriesTitle(Series series)
{
    return series == Series::Open
               ? QCoreApplication::translate("plenmark::Handout", "Open Series Maps")
               : QCoreApplication::translate("plenmark::Handout", "India and Adjacent Countries series (old series)");
}

// Runs the tutorial for the point in a window that is never shown, at Fast, on a
// surface of the design's drawing size at print resolution, and keeps each step.
// False with a reason when the window refuses the point or a step reports a problem.
bool RunSteps(Series series, const DegMinSec &latitude, const DegMinSec &longitude, std::vector<StepCapture> &steps,
              QString *errorText)
{
    TMainForm form;
    QString message;
    form.beep = [] {};
    form.showMessage = [&message](const QString &text) {
        if (message.isEmpty())
            message = text;
    };
    form.showAboutBox = [] {};
    form.askHandoutPath = [](const QString &) { return QString(); };
    // The controls take the places they have in the maximised window, so that the key map
    // fits the drawing area as it does on the screen.
    form.resize(kPanelWidth + kDesignDrawingSize.width(), kDesignDrawingSize.height() + kToolBarHeight);
    if (form.layout())
        form.layout()->activate();
    form.speedButtons->button(kFastSpeedItem)->setChecked(true);
    form.RadioGroup2Click();
    form.SetSeries(series);
    const std::int32_t fields[6] = {latitude.degrees,  latitude.minutes,  latitude.seconds,
                                    longitude.degrees, longitude.minutes, longitude.seconds};
    for (std::size_t i = 0; i < form.edits.size(); ++i)
        form.edits[i]->setText(QString::number(fields[i]));
    form.SetDrawingSurface(kDesignDrawingSize, kPrintScale);

    // START, then Next for as long as the run offers one.
    int lastStep = -1;
    do {
        form.NextBtnClick();
        const int step = form.State().currentStep;
        if (!message.isEmpty() || step <= lastStep)
            break;
        lastStep = step;
        StepCapture capture;
        if (step < static_cast<int>(form.stepLabels.size()) && form.stepLabels[static_cast<std::size_t>(step)])
            capture.title = form.stepLabels[static_cast<std::size_t>(step)]->text();
        capture.number = form.Label9->toolTip();
        capture.drawing = form.DrawingSurface().Image();
        capture.instructions = form.Memo1->toPlainText();
        steps.push_back(std::move(capture));
    } while (form.NextBtn->isEnabled());

    if (steps.empty()) {
        // START refused the point: the entry check.
        if (errorText)
            *errorText = QCoreApplication::translate("plenmark::Handout", "the entry boxes do not take it");
        return false;
    }
    if (!message.isEmpty()) {
        if (errorText)
            *errorText = message;
        return false;
    }
    return true;
}

// The page's texts, in the bundled faces and the window's colours.
PrintedTextStyle TitleStyle()
{
    return {Face::Tahoma, 22.0, true, kBlue};
}
PrintedTextStyle PointStyle()
{
    return {Face::Tahoma, 14.0, true, kRed};
}
PrintedTextStyle HeadingStyle()
{
    return {Face::Tahoma, 14.0, true, kMaroon};
}
PrintedTextStyle ScaleStyle()
{
    return {Face::Tahoma, 13.0, false, kBlack};
}
PrintedTextStyle ListedNumberStyle()
{
    return {Face::Tahoma, 13.0, true, kPurple};
}
PrintedTextStyle BodyStyle()
{
    return {Face::Arial, 11.0, false, kBlack};
}
PrintedTextStyle StepTitleStyle()
{
    return {Face::Tahoma, 16.0, true, kBlue};
}
PrintedTextStyle SheetNumberStyle()
{
    return {Face::Calibri, 20.0, true, kPurple};
}
PrintedTextStyle FooterStyle()
{
    return {Face::Arial, 8.0, false, kGray};
}
constexpr qreal kGap = 10.0; // points between the blocks of a page

void WriteFooter(PrintedPages &pages, const QString &pointText, Series series, int page, int pageCount)
{
    //: The foot of every page: %1 the point, %2 the series, %3 this page, %4 the pages.
    const QString text = QCoreApplication::translate("plenmark::Handout", "Plenmark  -  %1  -  %2  -  page %3 of %4")
                             .arg(pointText, SeriesNameText(series))
                             .arg(page)
                             .arg(pageCount);
    const qreal height = pages.TextHeight(pages.PageWidth(), text, FooterStyle());
    pages.WriteText(QPointF(0.0, pages.PageHeight() - height), pages.PageWidth(), text, FooterStyle());
}

// The title, the point, and its numbers at every scale of both series, the one the steps
// follow first: scales in one column, numbers in the next.
void WriteFirstPage(PrintedPages &pages, Series series, const DegMinSec &latitude, const DegMinSec &longitude,
                    int stepCount)
{
    const std::int32_t latSec = DmsToSeconds(latitude);
    const std::int32_t lonSec = DmsToSeconds(longitude);
    const qreal width = pages.PageWidth();
    qreal y = 0.0;
    y += pages.WriteText(QPointF(0.0, y), width,
                         QCoreApplication::translate("plenmark::Handout", "The map sheets of a point"), TitleStyle());
    y += pages.WriteText(
        QPointF(0.0, y), width,
        QCoreApplication::translate("plenmark::Handout", "Latitude %1 N    Longitude %2 E")
            .arg(QString::fromStdString(DmsToText(latitude, true)), QString::fromStdString(DmsToText(longitude, true))),
        PointStyle());
    y += kGap * 2;

    const qreal column = (width - kGap * 2) / 2;
    const qreal scaleWidth = pages.TextHeight(width, QStringLiteral("X"), ScaleStyle()) * 6;
    qreal bottom = y;
    const Series order[2] = {series, series == Series::Open ? Series::Old : Series::Open};
    for (int i = 0; i < 2; ++i) {
        const qreal x = i * (column + kGap * 2);
        qreal cy = y;
        cy += pages.WriteText(QPointF(x, cy), column, SeriesTitle(order[i]), HeadingStyle());
        cy += pages.WriteText(
            QPointF(x, cy), column,
            i == 0 ? QCoreApplication::translate("plenmark::Handout", "the series of the steps that follow")
                   : QCoreApplication::translate("plenmark::Handout", "the other series"),
            BodyStyle());
        cy += kGap / 2;
        LevelNumbers numbers;
        if (!ComposeAllLevels(order[i], latSec, lonSec, numbers)) {
            cy += pages.WriteText(QPointF(x, cy), column,
                                  QCoreApplication::translate("plenmark::Handout", "not numbered"), ScaleStyle());
        } else {
            const int published = PublishedLevels(order[i], latSec, lonSec);
            for (const NumberingLevel &level : Levels(order[i])) {
                pages.WriteText(QPointF(x, cy), scaleWidth, Latin1(level.scaleText), ScaleStyle());
                // A level past the published ones names no sheet.
                const QString number = level.level <= published
                                           ? Latin1(numbers.Number(level.level))
                                           : QCoreApplication::translate("plenmark::Handout", "not published");
                cy += pages.WriteText(QPointF(x + scaleWidth, cy), column - scaleWidth, number, ListedNumberStyle());
            }
        }
        bottom = std::max(bottom, cy);
    }
    y = bottom + kGap * 2;

    //: %1 is the number of pages, %2 the series.
    const QString about =
        QCoreApplication::translate(
            "plenmark::Handout",
            "The %1 pages that follow work the point through the steps of the %2, one step a page: the "
            "step's drawing, the sheet number it finds and what to do. At 1:250,000, 1:50,000 and "
            "1:25,000 the two series share their sheet lines; those lines were drawn on different "
            "datums, so on the ground they lie up to a few hundred metres apart.")
            .arg(stepCount)
            .arg(SeriesNameText(series));
    pages.WriteText(QPointF(0.0, y), width, about, BodyStyle());
}

// The step and the sheet number it finds on one line, the drawing as large as the page
// allows, and the instructions under it.
void WriteStepPage(PrintedPages &pages, const StepCapture &step, int index, int stepCount)
{
    const qreal width = pages.PageWidth();
    //: %1 is this step, %2 the steps, %3 the step's name.
    const QString title = QCoreApplication::translate("plenmark::Handout", "Step %1 of %2: %3")
                              .arg(index + 1)
                              .arg(stepCount)
                              .arg(step.title);
    const QString number = QCoreApplication::translate("plenmark::Handout", "Map Sheet Number  %1").arg(step.number);
    const qreal numberWidth = width * 0.4;
    const qreal titleHeight = pages.TextHeight(width - numberWidth, title, StepTitleStyle());
    const qreal numberHeight = pages.TextHeight(numberWidth, number, SheetNumberStyle());
    const qreal lineHeight = std::max(titleHeight, numberHeight);
    pages.WriteText(QPointF(0.0, (lineHeight - titleHeight) / 2), width - numberWidth, title, StepTitleStyle());
    pages.WriteText(QPointF(width - numberWidth, (lineHeight - numberHeight) / 2), numberWidth, number,
                    SheetNumberStyle());
    qreal y = lineHeight + kGap;

    const QStringList paragraphs = step.instructions.split(u'\n', Qt::SkipEmptyParts);
    qreal textHeight = 0.0;
    for (const QString &p : paragraphs)
        textHeight += pages.TextHeight(width, p, BodyStyle()) + kGap / 3;
    const qreal footerHeight = pages.TextHeight(width, QStringLiteral("X"), FooterStyle()) + kGap;
    const qreal drawingHeight = pages.PageHeight() - y - textHeight - footerHeight - kGap;
    const QRectF placed = pages.PlaceImage(step.drawing, QRectF(0.0, y, width, std::max(drawingHeight, 1.0)));
    y = (placed.isEmpty() ? y : placed.bottom()) + kGap;
    for (const QString &p : paragraphs)
        y += pages.WriteText(QPointF(0.0, y), width, p, BodyStyle()) + kGap / 3;
}

// Lays the handout out on pages written into the device; false with the reason when the
// document fails.
bool LayOutHandout(QIODevice &device, Series series, const DegMinSec &latitude, const DegMinSec &longitude,
                   const std::vector<StepCapture> &steps, QString *reason)
{
    const QString pointText = PointText(latitude, longitude);
    const int stepCount = static_cast<int>(steps.size());
    const int pageCount = stepCount + 1;
    PrintedPages pages(device, QPageLayout::Landscape,
                       QCoreApplication::translate("plenmark::Handout", "Map sheets of %1").arg(pointText));
    pages.NewPage();
    WriteFirstPage(pages, series, latitude, longitude, stepCount);
    WriteFooter(pages, pointText, series, 1, pageCount);
    for (int i = 0; i < stepCount; ++i) {
        pages.NewPage();
        WriteStepPage(pages, steps[static_cast<std::size_t>(i)], i, stepCount);
        WriteFooter(pages, pointText, series, i + 2, pageCount);
    }
    if (pages.Finish())
        return true;
    *reason = pages.ErrorText();
    return false;
}

} // namespace

bool WriteHandout(const QString &path, Series series, const DegMinSec &latitude, const DegMinSec &longitude,
                  QString *errorText)
{
    const auto fail = [errorText](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    RegisterBundledFonts();
    const std::int32_t latSec = DmsToSeconds(latitude);
    const std::int32_t lonSec = DmsToSeconds(longitude);
    if (!IsNumbered(series, latSec, lonSec))
        //: %1 is the series, %2 the point.
        return fail(QCoreApplication::translate("plenmark::Handout", "the %1 does not number %2")
                        .arg(SeriesNameText(series), PointText(latitude, longitude)));

    // "-" is standard output, for a pipe or a redirection; a file is written beside the
    // old one and put in its place only when complete.
    const bool toStandardOutput = path == QLatin1StringView("-");
    QFile standardOutput;
    SafeFile file(toStandardOutput ? QString() : path);
    QIODevice *device = nullptr;
    if (toStandardOutput) {
#ifdef Q_OS_UNIX
        if (::isatty(STDOUT_FILENO))
            return fail(QCoreApplication::translate("plenmark::Handout",
                                                    "standard output is a terminal: send the PDF to a file or a "
                                                    "program (--handout - > handout.pdf)"));
#endif
        if (!standardOutput.open(fileno(stdout), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return fail(QCoreApplication::translate("plenmark::Handout", "standard output cannot be written: %1")
                            .arg(standardOutput.errorString()));
        device = &standardOutput;
    } else {
        if (!file.Open())
            return fail(QCoreApplication::translate("plenmark::Handout", "%1 cannot be written: %2")
                            .arg(QuotedWhole(QDir::toNativeSeparators(path)), file.ErrorText()));
        device = &file.Device();
    }

    std::vector<StepCapture> steps;
    QString reason;
    if (!RunSteps(series, latitude, longitude, steps, &reason))
        return fail(QStringLiteral("%1: %2").arg(PointText(latitude, longitude), reason));
    const bool written =
        LayOutHandout(*device, series, latitude, longitude, steps, &reason) && (toStandardOutput || file.Commit());
    if (written)
        return true;
    if (reason.isEmpty())
        reason = file.ErrorText();
    if (toStandardOutput)
        return fail(
            QCoreApplication::translate("plenmark::Handout", "standard output could not be written: %1").arg(reason));
    return fail(QCoreApplication::translate("plenmark::Handout", "%1 could not be written: %2")
                    .arg(QuotedWhole(QDir::toNativeSeparators(path)), reason));
}

void TMainForm::SaveHandoutClick()
{
    if (IsAnimating() || !IsInputOK())
        return;
    const std::int32_t latSec = DmsToSeconds(m_state.inputLat);
    const std::int32_t lonSec = DmsToSeconds(m_state.inputLong);
    if (!IsNumbered(m_state.series, latSec, lonSec)) {
        showMessage(QCoreApplication::translate("plenmark::Handout", "The %1 does not number %2, so it has no handout.")
                        .arg(SeriesNameText(m_state.series), PointText(m_state.inputLat, m_state.inputLong)));
        return;
    }
    // A name from the finest published number, with the separators a file name cannot
    // hold; where the finer sheets are not published, that of the last one that is.
    const std::string finest =
        ComposeNumber(m_state.series, PublishedLevels(m_state.series, latSec, lonSec), latSec, lonSec);
    const QString name = QStringLiteral("Handout ") + QString::fromStdString(finest).replace(u'/', u'-');
    QString path = askHandoutPath(QDir(SaveDialogFolder()).filePath(name + QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString reason;
    const bool written = WriteHandout(path, m_state.series, m_state.inputLat, m_state.inputLong, &reason);
    QGuiApplication::restoreOverrideCursor();
    if (written)
        Memo1->appendPlainText(QCoreApplication::translate("plenmark::Handout", "The handout is saved as \"%1\".")
                                   .arg(QDir::toNativeSeparators(path)));
    else
        showMessage(QCoreApplication::translate("plenmark::Handout", "The handout could not be saved: %1").arg(reason));
}

} // namespace plenmark
