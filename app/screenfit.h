// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tutorial/drawingarea.h"

#include <QSize>

namespace plenmark {

// The arithmetic of fitting the window to the screen, with no widgets, so that it can be
// checked by itself. Sizes are in the window's logical pixels.

// The panel's height in the design, and the least at which all of it shows: that of a
// window maximised on a 1024 x 600 screen under a title bar (581 pixels, 46 of them the
// tool bar's).
inline constexpr int kPanelMinHeight = 438 + 43 + 24 + 30;
static_assert(kPanelMinHeight <= 581 - kToolBarHeight);

// The panel's scale in a window of `window`'s size: 1 up to the design's window, the
// drawing's 1045 x 703 beside the panel's 321 over the tool bar; in a larger one, what
// both its height beside the tool bar and its width allow, so that the drawing keeps its
// share of the width. It goes in twentieths, so that a window dragged larger lays the
// panel out again only now and then.
double PanelScaleFor(QSize window);

} // namespace plenmark
