// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace plenmark {

// Every drawing is made on a logical area of this size, the area that a maximised
// window has on a 1366 x 768 screen, and shown scaled to fit the area there is.
inline constexpr QSize kDesignDrawingSize(1045, 703);
// The panel beside the drawing area and the tool bar under both, in the design.
inline constexpr int kPanelWidth = 321;
inline constexpr int kToolBarHeight = 46;

} // namespace plenmark
