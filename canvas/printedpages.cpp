// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/printedpages.h"

#include "i18n/message.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QTextLayout>

#include <algorithm>

namespace plenmark {

namespace {

// One device unit a point: the painter then works in points, and a font of n points is
// n units high.
constexpr int kPointsPerInch = 72;
constexpr qreal kMarginMm = 12.0;

QFont PrintedFont(const PrintedTextStyle &style)
{
    QFont f(FaceFamily(style.face));
    f.setPointSizeF(std::max(style.points, 1.0));
    f.setBold(style.bold);
    // The face's own outlines and advances, not ones fitted to some pixel grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Lays the text out in lines of the width from y = 0; returns the height used.
qreal LayOut(QTextLayout &layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    qreal y = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0.0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// The text with each line break made one that a text layout keeps, and no line ending
// inside a sheet number, a scale or an angle.
QString WithLineSeparators(QString text)
{
    text = KeepWhole(text);
    text.replace(QLatin1StringView("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

} // namespace

PrintedPages::PrintedPages(QIODevice &device, QPageLayout::Orientation orientation, const QString &title)
    : m_device(device), m_checked(device), m_writer(&m_checked)
{
    m_writer.setTitle(title);
    m_writer.setCreator(QStringLiteral("Plenmark"));
    m_writer.setResolution(kPointsPerInch);
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    m_area = QRectF(QPointF(0.0, 0.0), m_writer.pageLayout().paintRect(QPageLayout::Point).size());
}

PrintedPages::~PrintedPages()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PrintedPages::NewPage()
{
    if (m_finished)
        return;
    if (!m_started) {
        m_started = true;
        // The writer would write into a closed device without a word.
        if (!m_device.isWritable() || !m_checked.open(QIODevice::WriteOnly))
            m_error = QCoreApplication::translate("plenmark::PrintedPages", "the file is not open for writing");
        else if (!m_painter.begin(&m_writer))
            m_error = QCoreApplication::translate("plenmark::PrintedPages", "the PDF could not be started");
        else // JPEG would smear the thin lines of a drawing
            m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                     | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
        return;
    }
    if (m_painter.isActive() && !m_writer.newPage())
        m_error = QCoreApplication::translate("plenmark::PrintedPages", "a new page could not be started");
}

QRectF PrintedPages::PlaceImage(const QImage &image, const QRectF &box)
{
    if (image.isNull() || box.isEmpty() || !m_painter.isActive())
        return {};
    // The image's shape in device-independent units; its resolution goes in whole.
    const QSizeF shape = image.deviceIndependentSize().scaled(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), shape);
    target.moveCenter(box.center());
    m_painter.drawImage(target, image);
    return target;
}

qreal PrintedPages::WriteText(const QPointF &at, qreal width, const QString &text, const PrintedTextStyle &style)
{
    if (text.isEmpty() || !m_painter.isActive())
        return 0.0;
    QTextLayout layout(WithLineSeparators(text), PrintedFont(style), &m_writer);
    const qreal height = LayOut(layout, width);
    m_painter.setPen(style.colour);
    layout.draw(&m_painter, at);
    return height;
}

qreal PrintedPages::TextHeight(qreal width, const QString &text, const PrintedTextStyle &style) const
{
    if (text.isEmpty())
        return 0.0;
    QTextLayout layout(WithLineSeparators(text), PrintedFont(style), &m_writer);
    return LayOut(layout, width);
}

bool PrintedPages::Finish()
{
    if (m_finished)
        return m_error.isEmpty();
    m_finished = true;
    if (!m_started)
        m_error = QCoreApplication::translate("plenmark::PrintedPages", "the document has no page");
    else if (m_painter.isActive() && !m_painter.end() && m_error.isEmpty())
        m_error = QCoreApplication::translate("plenmark::PrintedPages", "the PDF could not be finished");
    // The device's refusal is the cause of anything that failed after it.
    if (m_checked.isOpen() && !m_checked.Finish())
        m_error = m_checked.ErrorText();
    return m_error.isEmpty();
}

} // namespace plenmark
