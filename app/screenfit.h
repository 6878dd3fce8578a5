// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tutorial/drawingarea.h"

#include <QSize>

namespace plenmark {

// The arithmetic of fitting the window to the screen and to the size of text the user
// wants, with no widgets, so that it can be checked by itself. Sizes are in the window's
// logical pixels.

// The panel's controls above the instructions box, from the entry boxes to Play and Save
// handout: what stays in the panel when the instructions move under the drawing. The
// instructions box gives up height in a short window, down to about two lines, the last
// of which it always shows; the sheet number's caption and the number stand under it,
// from its bottom edge.
inline constexpr int kPanelUpperHeight = 438;
inline constexpr int kMemoMinHeight = 43;
inline constexpr int kNumberBelowMemo = 24;
inline constexpr int kNumberHeight = 30;
// The panel's height in the design, and the least at which all of it shows in one
// column: that of a window maximised on a 1024 x 600 screen under a title bar (581
// pixels, 46 of them the tool bar's).
inline constexpr int kPanelMinHeight = kPanelUpperHeight + kMemoMinHeight + kNumberBelowMemo + kNumberHeight;
static_assert(kPanelMinHeight <= 581 - kToolBarHeight);
// The room under the instructions box for the sheet number's caption and the number.
inline constexpr int kUnderMemo = 61;
// Under the drawing, the instructions box keeps at least four lines of its 16 px face.
inline constexpr int kStripMemoMinHeight = 84;
// The instructions move under the drawing only while that leaves the drawing a quarter of
// the design's height; in a shorter window the panel scrolls instead.
inline constexpr int kDrawingLeastHeight = 176;

// How many times the design's size the user wants text, in the window's logical pixels:
// the screen's logical DPI over the design's 96, times the application's default font
// over 11 pt, the largest that the desktops ship with (GNOME's; KDE's is 10, Qt's own 9),
// so that only a font raised above a desktop's default counts. A smaller DPI or font asks
// for nothing. It goes in twentieths, from 1 to 3; a DPI or a font size of 0 or less
// (unknown) counts as the design's.
// Qt 6 turns a DPI above 96 into a device pixel ratio by default (QT_FONT_DPI=144, an
// Xft.dpi of 144 and QT_SCALE_FACTOR=1.5 all give a ratio of 1.5 and a logical DPI of
// 96), and that grows everything, geometry and text alike, with nothing asked here; the
// logical DPI reads above 96 where Qt leaves the DPI to the fonts
// (QT_ENABLE_HIGHDPI_SCALING=0, or a rounding policy that rounds the ratio down).
// Example: TextFactorFor(144, 9) is 1.5; TextFactorFor(96, 14) is 1.25.
double TextFactorFor(double logicalDpi, double fontPoints);

// The text factor of the primary screen and the application's default font.
double SystemTextFactor();

// The panel's scale in a window of `window`'s size: 1 up to the design's window, the
// drawing's 1045 x 703 beside the panel's 321 over the tool bar; in a larger one, what
// both its height beside the tool bar and its width allow, so that the drawing keeps its
// share of the width. It goes in twentieths, so that a window dragged larger lays the
// panel out again only now and then.
double PanelScaleFor(QSize window);

// The panel's height at a scale: in one column, the least at which the instructions box
// keeps its two lines and the sheet number shows under it; with the instructions under
// the drawing, that of the controls above them.
int PanelHeightFor(double scale, bool instructionsApart);

// How the window is laid out for its size and the text factor.
struct PanelArrangement {
    double scale = 1.0; // the panel's geometry and faces, times the design's
    int toolBarHeight = kToolBarHeight;
    bool instructionsApart = false; // the instructions box and the sheet number lie under the drawing
    int stripHeight = 0;            // their strip's height there, else 0

    friend bool operator==(const PanelArrangement &, const PanelArrangement &) = default;
};

// The panel grows by the text factor or by the window (PanelScaleFor), whichever is the
// larger: both ask for at least so much, the one for text the user can read, the other
// for the panel's share of a large window, and grown by both at once it would crowd the
// drawing out. The tool bar grows by the text factor. Where the panel in one column does
// not fit beside the tool bar, the instructions box and the sheet number move to a strip
// under the drawing, which gives up the height: the strip holds at least four lines, and
// more where the drawing, as wide as it can be, leaves more. Where even then the drawing
// would keep less than kDrawingLeastHeight, the panel stays whole and scrolls.
// Example: a 1366 x 722 window at a text factor of 1.5 lays the panel out at 1.5 with a
// tool bar of 69 pixels, the instructions in a strip of 218 pixels under the drawing.
PanelArrangement ArrangePanel(QSize window, double textFactor);

// How many times its size the drawing's text should be written, for a drawing shown at
// `viewScale` times its logical size (widget pixels per logical pixel): a drawing shown
// at four fifths of the text factor or more keeps its own faces, so a window near the
// design's shows the drawing as designed; a smaller one asks for its text to be shown at
// four fifths of the text factor all the same. In twentieths, rounded up, up to 3.
// Example: DrawingTextWish(0.5, 1) is 1.6.
double DrawingTextWish(double viewScale, double textFactor);

} // namespace plenmark
