// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imageview.h"

#include "app/tutorial/drawingarea.h"
#include "canvas/canvas.h"
#include "style/look.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace plenmark {

ImageView::ImageView(Canvas &canvas, QWidget *parent) : QWidget(parent), m_canvas(canvas)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_flushTimer, &QTimer::timeout, this, &ImageView::Flush);
}

QSize ImageView::LogicalSize() const
{
    return m_canvas.IsNull() ? kDesignDrawingSize : QSize(m_canvas.Width(), m_canvas.Height());
}

qreal ImageView::ViewScale() const
{
    const QSize logical = LogicalSize();
    const qreal s = std::min(qreal(width()) / logical.width(), qreal(height()) / logical.height());
    return s > 0.0 ? s : 1.0;
}

qreal ImageView::RenderScale() const
{
    return ViewScale() * devicePixelRatioF();
}

QRectF ImageView::ImageRect() const
{
    // The size in device pixels is whole, so that an image rendered at RenderScale()
    // covers it exactly; the corner sits on a device pixel for the same reason.
    const qreal dpr = devicePixelRatioF();
    const QSize logical = LogicalSize();
    const qreal scale = RenderScale();
    const qreal w = std::ceil(logical.width() * scale - 1e-6);
    const qreal h = std::ceil(logical.height() * scale - 1e-6);
    const qreal x = std::floor((width() * dpr - w) / 2);
    const qreal y = std::floor((height() * dpr - h) / 2);
    return {x / dpr, y / dpr, w / dpr, h / dpr};
}

void ImageView::ImageChanged(const QRect &imageRect)
{
    const QRectF shown = ImageRect();
    const qreal s = ViewScale();
    const QRectF r(shown.left() + imageRect.x() * s, shown.top() + imageRect.y() * s, imageRect.width() * s,
                   imageRect.height() * s);
    // A pixel more all round covers what smoothing spreads at the edges.
    m_pending += r.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (m_flushTimer.isActive())
        return;
    const qint64 wait = m_sinceFlush.isValid() ? kMinFrameMs - m_sinceFlush.elapsed() : 0;
    if (wait <= 0)
        Flush();
    else
        m_flushTimer.start(static_cast<int>(wait));
}

void ImageView::Flush()
{
    m_sinceFlush.start();
    update(m_pending);
    m_pending = QRegion();
}

QPoint ImageView::ToImage(QPointF widgetPos) const
{
    const QRectF shown = ImageRect();
    const qreal s = ViewScale();
    return {static_cast<int>(std::floor((widgetPos.x() - shown.left()) / s)),
            static_cast<int>(std::floor((widgetPos.y() - shown.top()) / s))};
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRegion &dirty = event->region();
    if (m_canvas.IsNull()) {
        for (const QRect &r : dirty)
            p.fillRect(r, palette().window());
    } else {
        const QRectF shown = ImageRect();
        // Around the image the window colour shows.
        for (const QRect &r : dirty.subtracted(QRegion(shown.toRect())))
            p.fillRect(r, palette().window());
        // Pixel for pixel when the image was rendered for this size; otherwise smoothly
        // resampled until it is drawn again.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setClipRegion(dirty);
        p.drawImage(shown, m_canvas.Image());
        // A window moved to a screen of another device pixel ratio repaints without
        // being resized.
        if (!qFuzzyCompare(m_canvas.Scale(), RenderScale()))
            emit renderScaleChanged();
    }
    if (hasFocus()) {
        // The frame of a control that has the focus, in the buttons' olive.
        p.setClipping(false);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Colour(m_look, ColourRole::FocusFrame), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    emit painted();
}

void ImageView::SetLook(Look look)
{
    m_look = look;
    update();
}

void ImageView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ImageView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = ToImage(event->position());
    emit imageMousePressed(event->button(), event->modifiers(), p.x(), p.y());
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = ToImage(event->position());
    emit imageMouseMoved(event->modifiers(), p.x(), p.y());
}

void ImageView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit renderScaleChanged();
}

} // namespace plenmark
