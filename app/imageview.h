// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windowcontrols.h"

#include <QElapsedTimer>
#include <QRectF>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace plenmark {

class Canvas;

// The drawing area: shows the canvas's image, whose logical size is the design's, scaled
// uniformly to fit the widget and centred, and repaints only what the drawing code
// touched. The canvas is best rendered at RenderScale(), so that the image is shown
// pixel for pixel; an image of another scale is resampled until it is drawn again.
// Mouse positions are reported in the image's logical pixels (y down).
class ImageView : public QWidget, public LookFollower {
    Q_OBJECT
public:
    ImageView(Canvas &canvas, QWidget *parent = nullptr);

    // The look of the focus frame.
    void SetLook(Look look) override;

    // Widget pixels per logical pixel of the drawing.
    qreal ViewScale() const;
    // Device pixels per logical pixel at which the canvas should be rendered.
    qreal RenderScale() const;
    // Where the whole image is shown, in widget coordinates.
    QRectF ImageRect() const;
    // Schedules a repaint of a rectangle given in logical image pixels. Repaints come at
    // most once in kMinFrameMs, each of everything changed since the last: an animation
    // that draws a frame a millisecond shows no more than a screen can.
    void ImageChanged(const QRect &imageRect);
    static constexpr int kMinFrameMs = 16;
    // A widget position as a logical image position.
    QPoint ToImage(QPointF widgetPos) const;

signals:
    void painted();
    void imageMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void imageMouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);
    // The pointer has left the widget.
    void mouseLeft();
    // The widget was resized, or is shown on a screen of another device pixel ratio:
    // the canvas is no longer rendered at RenderScale().
    void renderScaleChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize LogicalSize() const;
    void Flush();

    Canvas &m_canvas;
    Look m_look = Look::Design;
    QRegion m_pending; // widget pixels changed since the last repaint was asked for
    QTimer m_flushTimer;
    QElapsedTimer m_sinceFlush;
};

} // namespace plenmark
