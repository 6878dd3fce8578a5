// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/message.h"
#include "engine/numbering.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenmark {

// Sheets around, inside and across from a sheet. Each function takes a sheet as
// DecodeSheetNumber, SheetAt or these functions give it; it reads the sheet's series,
// level and bounds, not its number.

// The level of `series` whose scale is nearest `scale` (a denominator) on a log scale,
// the finer one of two equally near; nullptr for a scale of 0 or less.
// Open to old: 1:1,000,000 -> 1:1,000,000; 1:250,000, 1:50,000, 1:25,000 -> the same;
// 1:10,000 and 1:2,000 -> 1:25,000. Old to Open: 1:100,000 -> 1:50,000 (a factor of 2
// against 2.5 to 1:250,000); the other four -> the same scale.
const NumberingLevel *NearestLevel(Series series, std::int32_t scale);

// The sheets of the other series that overlap the sheet at NearestLevel of its scale,
// north to south then west to east: the cells of the other series' grid, published or
// not (IsPublished tells); none where the other series numbers nothing there.
// At 1:250,000, 1:50,000 and 1:25,000 the two series share their grid (1°, 15', 7'30"),
// so a sheet has exactly one counterpart with the same bounds, or none. The two series
// were drawn on different datums (Everest and polyconic for the old, WGS 84 and UTM for
// the Open Series): the same sheet lines lie up to a few hundred metres apart on the
// ground, which the counterparts here ignore.
// Examples: G43T -> 45H; 45H/7 -> G43T07; G43T07/NE -> 45H/7/NE; G43 -> 45, 54;
// 45H/SW -> G43T03, G43T07, G43T04, G43T08; G43T07I -> 45H/7/NE; 72E/6 -> G45B06, a cell
// the Survey of India does not publish.
std::vector<Sheet> ConvertSheet(const Sheet &sheet);

// The eight directions, clockwise from north, in the order Neighbours gives them.
enum class Direction : std::uint8_t { N, NE, E, SE, S, SW, W, NW };
inline constexpr std::array<std::string_view, 8> kDirectionNames = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// The sheets of the same level around the sheet, in Direction order: the block one step
// north, north-east and so on in the level's grid, across the edges of parent sheets
// and index sheets alike: cells of the grid as GridCellAt gives them, published or not.
// A direction holds nothing where the series does not number that block (outside its
// index sheets, or a sheet outside 0..INT32_MAX seconds).
// Example: 45H/16 (24° to 24°15' N, 73°45' to 74° E) -> N 45H/15, NE 45L/3, E 45L/4,
// SE 46I/1, S 46E/13, SW 46E/9, W 45H/12, NW 45H/11.
std::array<std::optional<Sheet>, 8> Neighbours(const Sheet &sheet);

// The most sheets a grid lists unless told otherwise.
inline constexpr std::size_t kMaxGridSheets = 100000;

// The sheets of a grid, or why there are none.
struct GridResult {
    std::vector<Sheet> sheets;
    std::string error;    // set when the request was refused; sheets is then empty
    Message errorMessage; // the same as a message, for the user's language
};

// Which sheets a grid lists: the ones the Survey of India publishes, or every cell of
// the grid under the series' index sheets.
enum class GridCells : std::uint8_t { Published, All };

// The sheets of `level` of `series` that overlap the box (seconds of arc; south and west
// edges in, north and east out, so a sheet that only touches the box is left out): rows
// from north to south, each from west to east. With GridCells::Published only published
// sheets (IsPublished) are listed, with GridCells::All every cell of the grid whose index
// sheet the series numbers. The box is first cut to NumberedExtent(series); when the
// blocks of the level over what is left number more than maxSheets, the request is
// refused with an error and no sheets. A box with south >= north or west >= east is an
// error; a box outside the numbered area gives no sheets and no error.
// Examples: Open level 2 inside G43 -> 24 sheets, G43A first and G43X last; Open level 2
// inside C43 -> 16 published sheets, 24 cells; Open level 6 inside G43 -> 240,000 blocks,
// refused; the box of sheet 45 (24° to 28° N, 72° to 76° E) at Open level 3 -> 256 sheets
// from G43A01 to G43V16.
GridResult SheetsInBox(Series series, int level, const SheetBounds &box, GridCells cells = GridCells::Published,
                       std::size_t maxSheets = kMaxGridSheets);

} // namespace plenmark
