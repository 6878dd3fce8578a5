// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer over the main window's drawing: the line at the foot of the drawing that
// reads the point under it, and the click on the key map that puts that point into the
// entry boxes.
#include "app/mainwindow.h"
#include "style/faces.h"

#include "app/entry.h"
#include "app/imageview.h"
#include "app/tutorial/steptexts.h"
#include "app/windowcontrols.h"
#include "engine/conversions.h"

#include <QLabel>

#include <cmath>

namespace plenmark {

namespace {

// Room between the line and the drawing's frame, and around its text.
constexpr int kReadoutInsetPx = 6;
constexpr int kReadoutMarginPx = 3;
// The line's face in the design.
constexpr int kReadoutPixels = 13;

} // namespace

void MainWindow::BuildPointerReadout()
{
    // Over the foot of the drawing rather than under it, so that the drawing keeps the
    // design's size; shown only while it has something to say.
    pointerReadout = new QLabel(drawingArea);
    pointerReadout->setObjectName(QStringLiteral("PointerReadout"));
    SizeReadoutFace();
    SetTextColour(pointerReadout, ColourRole::PanelText, m_look);
    pointerReadout->setAutoFillBackground(true);
    SetGroundColour(pointerReadout, QPalette::Window, ColourRole::Window, m_look);
    pointerReadout->setMargin(kReadoutMarginPx);
    // The clicks and the wheel go to the drawing under it.
    pointerReadout->setAttribute(Qt::WA_TransparentForMouseEvents);
    pointerReadout->hide();
    connect(drawingArea, &ImageView::mouseLeft, this, [this] {
        m_pointerAt.reset();
        ShowPointerReading();
    });
    connect(drawingArea, &ImageView::renderScaleChanged, this, &MainWindow::ShowPointerReading);
}

void MainWindow::SizeReadoutFace()
{
    pointerReadout->setFont(PixelFont(Face::Tahoma, static_cast<int>(std::lround(kReadoutPixels * m_textFactor))));
    ShowPointerReading();
}

void MainWindow::DrawingMouseMoved(int x, int y)
{
    m_pointerAt = QPoint(x, y);
    ShowPointerReading();
}

void MainWindow::ShowPointerReading()
{
    std::optional<PointReading> reading;
    if (m_pointerAt && !m_canvas.IsNull())
        reading = m_session->ReadingAt(*m_pointerAt);
    if (!reading) {
        pointerReadout->clear();
        pointerReadout->hide();
        return;
    }
    pointerReadout->setText(PointReadingText(reading->series, reading->level, reading->point));
    pointerReadout->adjustSize();
    // In the drawing's lower left corner, or the right one while the pointer is near the
    // left, so that the line never hides what the pointer is on.
    const QRect shown = drawingArea->ImageRect().toAlignedRect();
    const QSize size = pointerReadout->size();
    QRect at(QPoint(shown.left() + kReadoutInsetPx, shown.bottom() - kReadoutInsetPx - size.height() + 1), size);
    const QPoint pointer =
        (drawingArea->ImageRect().topLeft() + QPointF(*m_pointerAt) * drawingArea->ViewScale()).toPoint();
    if (at.adjusted(-kReadoutInsetPx * 4, -kReadoutInsetPx * 4, kReadoutInsetPx * 4, 0).contains(pointer))
        at.moveRight(shown.right() - kReadoutInsetPx);
    pointerReadout->setGeometry(at);
    pointerReadout->show();
}

void MainWindow::PickPointAt(int x, int y)
{
    // The key map before START, while the boxes can be typed in; the zoom in force sets
    // how much of the earth one pixel spans.
    if (m_session->IsRunning() || IsAnimating() || edits[0]->isReadOnly())
        return;
    const std::optional<PointReading> reading = m_session->ReadingAt(QPoint(x, y));
    if (!reading)
        return;
    // The boxes take the points of the series' numbered extent; a click beyond it beeps
    // as a box does at a value out of its range.
    if (!Contains(NumberedExtent(m_session->SeriesInForce()), reading->point.latSec, reading->point.lonSec)) {
        beep();
        return;
    }
    SetEntryPoint(SecondsToDms(reading->point.latSec), SecondsToDms(reading->point.lonSec));
}

} // namespace plenmark
