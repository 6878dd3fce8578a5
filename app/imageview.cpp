// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imageview.h"

#include "canvas/canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace plenmark {

ImageView::ImageView(Canvas &canvas, QWidget *parent) : QWidget(parent), m_canvas(canvas)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPoint ImageView::ImageOrigin() const
{
    if (m_canvas.IsNull())
        return {};
    return QPoint((width() - m_canvas.Width()) / 2, (height() - m_canvas.Height()) / 2);
}

void ImageView::ImageChanged(const QRect &imageRect)
{
    update(imageRect.translated(ImageOrigin()));
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    if (m_canvas.IsNull()) {
        p.fillRect(dirty, palette().window());
    } else {
        const QPoint origin = ImageOrigin();
        const QImage &image = m_canvas.Image();
        const QRect imageArea(origin, image.size());
        // Around a smaller image the window colour shows.
        const QRegion around = QRegion(dirty).subtracted(imageArea);
        for (const QRect &r : around)
            p.fillRect(r, palette().window());
        const QRect part = dirty.intersected(imageArea);
        if (!part.isEmpty())
            p.drawImage(part.topLeft(), image, part.translated(-origin));
    }
    emit painted();
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint() - ImageOrigin();
    emit imageMousePressed(event->button(), event->modifiers(), p.x(), p.y());
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint() - ImageOrigin();
    emit imageMouseMoved(event->modifiers(), p.x(), p.y());
}

} // namespace plenmark
