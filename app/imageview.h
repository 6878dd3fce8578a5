// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace plenmark {

class Canvas;

// The drawing area: shows the canvas's persistent image centred in the widget and
// repaints only what the drawing code touched. Mouse positions are reported in image
// pixels (y down).
class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(Canvas &canvas, QWidget *parent = nullptr);

    // Top-left corner of the image inside the widget.
    QPoint ImageOrigin() const;
    // Schedules a repaint of a rectangle given in image pixels.
    void ImageChanged(const QRect &imageRect);

signals:
    void painted();
    void imageMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void imageMouseMoved(Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Canvas &m_canvas;
};

} // namespace plenmark
