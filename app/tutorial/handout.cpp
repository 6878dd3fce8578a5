// SPDX-License-Identifier: GPL-3.0-or-later
// The printed handout: the tutorial run once, with no window, on a fine drawing surface,
// each step laid out on an A4 page as it ends.
#include "app/tutorial/handout.h"
#include "app/tutorial/session.h"
#include "app/tutorial/steptexts.h"
#include "keymap/indexkeymap.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"
#include "state/animationclock.h"
#include "style/colours.h"
#include "style/faces.h"

#include "app/tutorial/drawingarea.h"
#include "canvas/printedpages.h"
#include "canvas/safefile.h"
#include "engine/conversions.h"
#include "engine/gazetteer.h"
#include "i18n/message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRectF>
#include <QSizeF>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace plenmark {

namespace {

// The least resolution of a printed drawing, in pixels per inch.
constexpr qreal kPrintedPixelsPerInch = 300.0;
constexpr qreal kPointsPerInch = 72.0;

// What one step's page shows: the step's name, the sheet number it finds, its drawing
// and the instructions under it, one paragraph a line.
struct StepPage {
    QString title;
    QString number;
    QImage drawing;
    QStringList paragraphs;
};

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString HandoutPointText(const DegMinSec &latitude, const DegMinSec &longitude)
{
    //: %1 is the latitude, %2 the longitude, as 24°25′0″.
    return QCoreApplication::translate("plenmark::Handout", "%1 N  %2 E")
        .arg(AngleString(latitude, AngleStyle::Reading), AngleString(longitude, AngleStyle::Reading));
}

QString HandoutPlacesText(Series series, const DegMinSec &latitude, const DegMinSec &longitude)
{
    const NumberingLevel *level = FindLevelByScale(series, 50000);
    const std::optional<Sheet> sheet =
        level ? SheetAt(series, level->level, DmsToSeconds(latitude), DmsToSeconds(longitude)) : std::nullopt;
    if (!sheet)
        //: The first page, when no published 1:50,000 sheet holds the point.
        return QCoreApplication::translate("plenmark::Handout", "No published 1:50,000 sheet holds the point.");
    const QString number = QString::fromStdString(sheet->number);
    QStringList names;
    for (const Place *place : PlacesOn(sheet->bounds))
        names << PlaceName(*place);
    if (names.isEmpty())
        //: %1 a 1:50,000 sheet number.
        return QCoreApplication::translate("plenmark::Handout", "The gazetteer names no place on %1, the 1:50,000 "
                                                                "sheet of the point.")
            .arg(number);
    //: %1 a 1:50,000 sheet number; %2 the places on it, largest first, as "Dehradun, Mussoorie and Raipur".
    return QCoreApplication::translate("plenmark::Handout", "Places on %1, the 1:50,000 sheet of the point: %2.")
        .arg(number, JoinedNames(names));
}

namespace {

QString PointText(const DegMinSec &latitude, const DegMinSec &longitude)
{
    return HandoutPointText(latitude, longitude);
}

QString SeriesTitle(Series series)
{
    return series == Series::Open
               ? QCoreApplication::translate("plenmark::Handout", "Open Series Maps")
               : QCoreApplication::translate("plenmark::Handout", "India and Adjacent Countries series (old series)");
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
            .arg(AngleString(latitude, AngleStyle::Reading), AngleString(longitude, AngleStyle::Reading)),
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
    y += pages.WriteText(QPointF(0.0, y), width, HandoutPlacesText(series, latitude, longitude), BodyStyle());
    y += kGap;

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

// Where a step page's parts go: the title line's height, and the box the drawing is
// fitted into, as large as the page allows between the title line and the paragraphs.
struct StepPageLayout {
    QString title;
    QString number;
    qreal lineHeight = 0.0;
    QRectF drawingBox;
};

StepPageLayout LayOutStepPage(const PrintedPages &pages, const StepPage &step, int index, int stepCount)
{
    StepPageLayout layout;
    const qreal width = pages.PageWidth();
    //: %1 is this step, %2 the steps, %3 the step's name.
    layout.title = QCoreApplication::translate("plenmark::Handout", "Step %1 of %2: %3")
                       .arg(index + 1)
                       .arg(stepCount)
                       .arg(step.title);
    layout.number = QCoreApplication::translate("plenmark::Handout", "Map Sheet Number  %1").arg(step.number);
    const qreal numberWidth = width * 0.4;
    layout.lineHeight = std::max(pages.TextHeight(width - numberWidth, layout.title, StepTitleStyle()),
                                 pages.TextHeight(numberWidth, layout.number, SheetNumberStyle()));
    const qreal y = layout.lineHeight + kGap;
    qreal textHeight = 0.0;
    for (const QString &p : step.paragraphs)
        textHeight += pages.TextHeight(width, p, BodyStyle()) + kGap / 3;
    const qreal footerHeight = pages.TextHeight(width, QStringLiteral("X"), FooterStyle()) + kGap;
    const qreal drawingHeight = pages.PageHeight() - y - textHeight - footerHeight - kGap;
    layout.drawingBox = QRectF(0.0, y, width, std::max(drawingHeight, 1.0));
    return layout;
}

// The device pixels per logical pixel at which the drawing, fitted into the box, prints
// at no less than kPrintedPixelsPerInch.
qreal PrintScale(const QRectF &box)
{
    const QSizeF shape = QSizeF(kDesignDrawingSize).scaled(box.size(), Qt::KeepAspectRatio);
    const qreal pixels = std::ceil(shape.width() / kPointsPerInch * kPrintedPixelsPerInch);
    return std::max(1.0, pixels / kDesignDrawingSize.width());
}

// The step and the sheet number it finds on one line, the drawing as large as the page
// allows, and the instructions under it.
void WriteStepPage(PrintedPages &pages, const StepPage &step, int index, int stepCount)
{
    const StepPageLayout layout = LayOutStepPage(pages, step, index, stepCount);
    const qreal width = pages.PageWidth();
    const qreal numberWidth = width * 0.4;
    const qreal titleHeight = pages.TextHeight(width - numberWidth, layout.title, StepTitleStyle());
    const qreal numberHeight = pages.TextHeight(numberWidth, layout.number, SheetNumberStyle());
    pages.WriteText(QPointF(0.0, (layout.lineHeight - titleHeight) / 2), width - numberWidth, layout.title,
                    StepTitleStyle());
    pages.WriteText(QPointF(width - numberWidth, (layout.lineHeight - numberHeight) / 2), numberWidth, layout.number,
                    SheetNumberStyle());
    const QRectF placed = pages.PlaceImage(step.drawing, layout.drawingBox);
    qreal y = (placed.isEmpty() ? layout.drawingBox.top() : placed.bottom()) + kGap;
    for (const QString &p : step.paragraphs)
        y += pages.WriteText(QPointF(0.0, y), width, p, BodyStyle()) + kGap / 3;
}

// The steps the run of the point takes: down to the last of the series, or to the first
// whose block holds no published sheet, where the run ends.
int StepsOfRun(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    for (int step = 0; step < StepCount(series); ++step)
        if (!StepFindsPublishedSheet(series, step, latSec, lonSec))
            return step + 1;
    return StepCount(series);
}

// Runs the tutorial for the point on a surface of the design's drawing size at print
// resolution, with no pauses and no window, and lays out each step's page as the step
// ends, so that only one drawing is held at a time. False with the reason when a step
// fails or the document does.
// Draws the steps of a run with no window, on a thread of its own, each on a surface of
// the scale given for it, and hands each finished step over. At most one finished step
// waits, so the next step draws while the last one is written.
class StepDrawer {
public:
    StepDrawer(Series series, const DegMinSec &latitude, const DegMinSec &longitude, std::vector<qreal> scales)
        : m_series(series), m_latitude(latitude), m_longitude(longitude), m_scales(std::move(scales)), m_thread([this] {
              Run();
          })
    {}
    ~StepDrawer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    StepDrawer(const StepDrawer &) = delete;
    StepDrawer &operator=(const StepDrawer &) = delete;

    // The next step drawn; nothing once the run has ended, with the reason when a step
    // found no block.
    std::optional<StepPage> Next(QString *reason)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ready.has_value() || m_done; });
        if (!m_ready) {
            *reason = m_reason;
            return std::nullopt;
        }
        std::optional<StepPage> page = std::exchange(m_ready, std::nullopt);
        lock.unlock();
        m_changed.notify_all();
        return page;
    }

private:
    void Run()
    {
        KeyMapData stored;
        ReadSpatialData(stored);
        const KeyMapData keyMap = BuildIndexKeyMap(stored, m_series);
        Canvas canvas;
        AnimationClock clock([] { return std::int64_t{0}; }, [](std::int64_t) {});
        clock.SetSpeed(SpeedFast);
        TutorialSession session(canvas, clock, keyMap, keyMap);
        // START comes after the first zoom-in, as in the window.
        session.KeyMap().SetZoom(1.0);
        session.SetSeries(m_series);
        session.SetPoint(m_latitude, m_longitude);
        session.prepareSurface = [&] {
            const auto step = static_cast<std::size_t>(session.CurrentStep());
            canvas.SetSize(kDesignDrawingSize.width(), kDesignDrawingSize.height(),
                           step < m_scales.size() ? m_scales[step] : 1.0);
        };
        bool ended = false;
        QString reason;
        QObject::connect(&session, &TutorialSession::refused, [&](const QString &why) {
            reason = why;
            ended = true;
        });
        QObject::connect(&session, &TutorialSession::stepFinished, [&](const StepOutcome &outcome) {
            if (!outcome.blockFound) {
                reason = outcome.lines.join(u' ');
                ended = true;
                return;
            }
            StepPage page;
            page.title = StepCaption(m_series, outcome.step);
            page.number = outcome.number;
            page.drawing = canvas.Image();
            page.paragraphs = StepInstructions(m_series, outcome.step) + outcome.lines;
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_ready.has_value() || m_stop; });
            ended = m_stop;
            if (!m_stop)
                m_ready = std::move(page);
            lock.unlock();
            m_changed.notify_all();
        });
        // START, then Next for as long as the run offers one.
        for (std::size_t drawn = 0; !ended && drawn < m_scales.size() && session.Next(); ++drawn) {
        }
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
            m_reason = reason;
        }
        m_changed.notify_all();
    }

    const Series m_series;
    const DegMinSec m_latitude;
    const DegMinSec m_longitude;
    const std::vector<qreal> m_scales;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<StepPage> m_ready;
    bool m_done = false;
    bool m_stop = false;
    QString m_reason;
    std::thread m_thread; // last: it starts once everything above is made
};

// Lays the handout out on pages written into the device while a StepDrawer draws the
// steps; false with the reason when a step fails or the document does.
bool LayOutHandout(QIODevice &device, Series series, const DegMinSec &latitude, const DegMinSec &longitude,
                   QString *reason)
{
    const QString pointText = PointText(latitude, longitude);
    const std::int32_t latSec = DmsToSeconds(latitude);
    const std::int32_t lonSec = DmsToSeconds(longitude);
    const int stepCount = StepsOfRun(series, latSec, lonSec);
    const int pageCount = stepCount + 1;
    PrintedPages pages(device, QPageLayout::Landscape,
                       QCoreApplication::translate("plenmark::Handout", "Map sheets of %1").arg(pointText));
    // Each step draws on a surface just fine enough for the box its page gives the
    // drawing, found from the texts the step will leave.
    std::vector<qreal> scales;
    for (int step = 0; step < stepCount; ++step) {
        const int level = StepLevel(series, step);
        const StepOutcome outcome = OutcomeOfStep(
            series, step, latSec, lonSec, true,
            QString::fromStdString(ComposeNumber(series, FindLevel(series, level)->parent, latSec, lonSec)));
        StepPage page;
        page.title = StepCaption(series, step);
        page.number = outcome.number;
        page.paragraphs = StepInstructions(series, step) + outcome.lines;
        scales.push_back(PrintScale(LayOutStepPage(pages, page, step, stepCount).drawingBox));
    }
    StepDrawer drawer(series, latitude, longitude, scales);

    pages.NewPage();
    WriteFirstPage(pages, series, latitude, longitude, stepCount);
    WriteFooter(pages, pointText, series, 1, pageCount);
    for (int written = 0; written < stepCount; ++written) {
        const std::optional<StepPage> step = drawer.Next(reason);
        if (!step) {
            if (reason->isEmpty())
                *reason = QCoreApplication::translate("plenmark::Handout", "the steps ended early");
            *reason = QStringLiteral("%1: %2").arg(pointText, *reason);
            pages.Finish();
            return false;
        }
        pages.NewPage();
        WriteStepPage(pages, *step, written, stepCount);
        WriteFooter(pages, pointText, series, written + 2, pageCount);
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

    // The point as the entry boxes would hold it: minutes and seconds below 60.
    const auto inBoxes = [](const DegMinSec &a) {
        return a.minutes >= 0 && a.minutes < 60 && a.seconds >= 0 && a.seconds < 60;
    };
    if (!inBoxes(latitude) || !inBoxes(longitude))
        return fail(QStringLiteral("%1: %2").arg(
            PointText(latitude, longitude),
            QCoreApplication::translate("plenmark::Handout", "the entry boxes do not take it")));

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

    QString reason;
    const bool written =
        LayOutHandout(*device, series, latitude, longitude, &reason) && (toStandardOutput || file.Commit());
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

} // namespace plenmark
