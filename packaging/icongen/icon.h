// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>

namespace plenmark::icon {

// The name under which the desktop entry, the metainfo and the icon theme know the program.
inline constexpr char kAppId[] = "io.github.plenmark.plenmark";

// How the design is fitted to one pixel size. Everything is in whole image pixels
// (y down) so that every edge of the sheet, its grid and the tinted block falls on a
// pixel boundary: a 16 px icon drawn with fractional edges would come out grey and soft.
struct IconLayout {
    int sizePx;    // width and height of the square image
    int divisions; // blocks along each side of the sheet (3 at the smallest sizes)
    int blockPx;   // inner width of one block, without the lines around it
    int borderPx;  // the sheet's outer frame
    int gridPx;    // the division lines between blocks
    int pointPx;   // diameter of the point of interest in the tinted block
};

// The sizes shipped in the hicolor theme, smallest first.
const QList<IconLayout> &Layouts();

// Width and height of the framed sheet in pixels, frame included.
int SheetSpanPx(const IconLayout &layout);

// Column and row (0 = west, 0 = north) of the tinted block: block 7 of a 4 × 4 sheet
// numbered down the columns, and the middle block of a 3 × 3 one.
int TintedColumn(const IconLayout &layout);
int TintedRow(const IconLayout &layout);

// The icon at one size, as non-premultiplied ARGB so that it saves to PNG unchanged.
QImage DrawIcon(const IconLayout &layout);

// Where the image of one size lives below a hicolor theme folder.
QString IconPath(int sizePx);

} // namespace plenmark::icon
