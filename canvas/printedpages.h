// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/checkeddevice.h"
#include "style/faces.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

class QIODevice;

namespace plenmark {

// How a run of printed text looks: one of the bundled faces, so that it measures the
// same on every machine and goes into the file with it, at a size in points.
struct PrintedTextStyle {
    Face face = Face::Arial;
    qreal points = 11.0;
    bool bold = false;
    QColor colour = Qt::black;
};

// A PDF document of A4 pages written to an open device. Positions and sizes are in
// points (1/72 inch) from the top-left corner of the page's printable area, y down; the
// margins lie outside it.
// The writer never opens, closes or commits the device: the caller hands it an open
// device (a SafeFile's, so that an existing file is replaced whole or not at all), calls
// Finish, and commits only when that succeeds. Every byte for the device is checked on
// its way (CheckedDevice): a device that refuses some fails the document.
class PrintedPages {
public:
    PrintedPages(QIODevice &device, QPageLayout::Orientation orientation, const QString &title);
    ~PrintedPages();
    PrintedPages(const PrintedPages &) = delete;
    PrintedPages &operator=(const PrintedPages &) = delete;

    // Width and height of the printable area, in points.
    qreal PageWidth() const { return m_area.width(); }
    qreal PageHeight() const { return m_area.height(); }

    // The first call starts the first page; each later one starts a new page.
    void NewPage();

    // Draws the image as large as fits in the box with its aspect ratio kept, centred
    // in it, at the image's full resolution; returns where it went (empty for an empty
    // image or box).
    QRectF PlaceImage(const QImage &image, const QRectF &box);

    // Writes text from the top-left corner at, wrapped at word breaks to the width given
    // (a word wider than that is broken), each line break of the text starting a new
    // line. Returns the height used in points (0 for empty text).
    // Example: a paragraph too long for one line at this width returns about two
    // line heights.
    qreal WriteText(const QPointF &at, qreal width, const QString &text, const PrintedTextStyle &style);

    // The height WriteText would use for the same text, width and style, without
    // writing anything.
    qreal TextHeight(qreal width, const QString &text, const PrintedTextStyle &style) const;

    // Ends the document and flushes the device when it is a file. False when no page
    // was started, the painter failed or the device refused bytes, with a reason in
    // ErrorText: for the device, its own words ("No space left on device").
    bool Finish();
    QString ErrorText() const { return m_error; }

private:
    QIODevice &m_device;
    CheckedDevice m_checked; // the device, as the writer writes into it
    QPdfWriter m_writer;
    QPainter m_painter;
    QRectF m_area; // the printable area in points, from its own corner
    bool m_started = false;
    bool m_finished = false;
    QString m_error;
};

} // namespace plenmark
