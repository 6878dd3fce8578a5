// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plenmark {

// The two numbering systems of Survey of India topographic maps, and one table of levels
// for each. Composing, decoding, conversion, neighbours and grids all read these tables.
//
// Open: the Open Series Maps (WGS 84, UTM).
//   Level  Scale        Parent  Grid in parent          Block     Label                        Example
//     1    1:1,000,000  -       6° x 4° cells from 0°   6° x 4°   band letter, 2-digit zone    G43
//     2    1:250,000    1       6 x 4                   1°        A..X row by row from NW      G43T
//     3    1:50,000     2       4 x 4                   15'       01..16 down the columns      G43T07
//     4    1:25,000     3       2 x 2                   7'30"     "/" + NW, NE, SW, SE         G43T07/NE
//     5    1:10,000     3       5 x 5                   3'        A..Y row by row from NW      G43T07I
//     6    1:2,000      5       5 x 5                   36"       01..25 down the columns      G43T07I09
// Old: the India and Adjacent Countries series (Everest, polyconic).
//     1    1:1,000,000  -       4° x 4° cells from 0°   4° x 4°   the index's number           45
//     2    1:250,000    1       4 x 4                   1°        A..P down the columns        45H
//     3    1:100,000    2       2 x 2                   30'       "/" + NW, NE, SW, SE         45H/SW
//     4    1:50,000     2       4 x 4                   15'       "/" + 1..16 down the columns 45H/7
//     5    1:25,000     4       2 x 2                   7'30"     "/" + NW, NE, SW, SE         45H/7/NE
//
// Angles are whole seconds of arc, latitude north of the equator and longitude east of
// Greenwich. Every grid of every level starts at 0° latitude and 0° longitude, and at
// every level a block holds its south and west edges and not its north and east ones: a
// point on a dividing parallel belongs to the block north of it, a point on a dividing
// meridian to the block east of it.
enum class Series : std::uint8_t { Open, Old };

// How a level writes the label it appends to its parent's number.
enum class LabelKind : std::uint8_t {
    BandAndZone, // Open 1:1,000,000: 'A' + latitude / 4°, then the zone 31 + longitude / 6° in two digits
    IndexNumber, // Old 1:1,000,000: the sheet's number in the index (engine/indexsheets.h)
    Letter,      // 'A' + the block's index
    Number,      // 1 + the block's index
    Quarter,     // NW, NE, SW, SE: the block's index 0..3 counted row by row
};

// The Open Series zone that starts at 0° E: zones are those of the International Map of
// the World, 6° wide and counted from 180° W, so zone 43 runs from 72° E to 78° E.
inline constexpr int kZoneOfGreenwich = 31;

// The order in which a level counts its blocks, both from the north-west block.
enum class LabelOrder : std::uint8_t { RowByRow, DownTheColumns };

// One level of a series. An index level (parent 0) has columns and rows of 0: its blocks
// tile the globe from 0°. Any other level divides each block of its parent into
// columns x rows blocks.
struct NumberingLevel {
    int level = 0;              // 1 = the index sheet, then by scale
    std::int32_t scale = 0;     // the denominator: 1:50,000 -> 50000
    std::string_view scaleText; // "1:50,000"
    int parent = 0;             // the level this one divides; 0 for the index sheet
    int columns = 0;            // blocks west to east in one parent block
    int rows = 0;               // blocks south to north in one parent block
    std::int32_t blockWidthSec = 0;
    std::int32_t blockHeightSec = 0;
    LabelKind kind = LabelKind::Letter;
    LabelOrder order = LabelOrder::RowByRow;
    bool leadingZero = false;   // numbers below 10 written with a leading 0 ("07")
    std::string_view separator; // written between the parent's number and the label ("/" or "")
};

// The two tables. Columns: level, scale, scale text, parent, columns, rows, block width
// and height in seconds, label kind, label order, leading zero, separator.
// clang-format off
inline constexpr std::array<NumberingLevel, 6> kOpenSeriesLevels = {{
    {1, 1000000, "1:1,000,000", 0, 0, 0, 6 * 3600, 4 * 3600, LabelKind::BandAndZone, LabelOrder::RowByRow, false, ""},
    {2,  250000, "1:250,000",   1, 6, 4,     3600,     3600, LabelKind::Letter, LabelOrder::RowByRow, false, ""},
    {3,   50000, "1:50,000",    2, 4, 4,      900,      900, LabelKind::Number, LabelOrder::DownTheColumns, true, ""},
    {4,   25000, "1:25,000",    3, 2, 2,      450,      450, LabelKind::Quarter, LabelOrder::RowByRow, false, "/"},
    {5,   10000, "1:10,000",    3, 5, 5,      180,      180, LabelKind::Letter, LabelOrder::RowByRow, false, ""},
    {6,    2000, "1:2,000",     5, 5, 5,       36,       36, LabelKind::Number, LabelOrder::DownTheColumns, true, ""},
}};

inline constexpr std::array<NumberingLevel, 5> kOldSeriesLevels = {{
    {1, 1000000, "1:1,000,000", 0, 0, 0, 4 * 3600, 4 * 3600, LabelKind::IndexNumber, LabelOrder::RowByRow, false, ""},
    {2,  250000, "1:250,000",   1, 4, 4,     3600,     3600, LabelKind::Letter, LabelOrder::DownTheColumns, false, ""},
    {3,  100000, "1:100,000",   2, 2, 2,     1800,     1800, LabelKind::Quarter, LabelOrder::RowByRow, false, "/"},
    {4,   50000, "1:50,000",    2, 4, 4,      900,      900, LabelKind::Number, LabelOrder::DownTheColumns, false, "/"},
    {5,   25000, "1:25,000",    4, 2, 2,      450,      450, LabelKind::Quarter, LabelOrder::RowByRow, false, "/"},
}};
// clang-format on

// The most levels a series has, and the longest number any level writes.
inline constexpr int kMaxLevels = 6;
inline constexpr std::size_t kMaxNumberLength = 16;

// The levels of a series, index 0 holding level 1.
std::span<const NumberingLevel> Levels(Series series);

// The level of a series, or nullptr for a level outside 1..Levels(series).size().
// Example: FindLevel(Series::Old, 3)->scaleText is "1:100,000"; FindLevel(Series::Old, 6) is nullptr.
const NumberingLevel *FindLevel(Series series, int level);

// The level of a series at a scale given by its denominator, or nullptr when the series
// has none. Example: FindLevelByScale(Series::Open, 50000)->level is 3; 100000 gives
// nullptr for the Open Series and level 3 for the old series.
const NumberingLevel *FindLevelByScale(Series series, std::int32_t scale);

// "Open Series" or "old series", as messages name the series.
// Marked for translation in the context "plenmark::Numbering" (i18n/message.h: SeriesNameText).
std::string_view SeriesName(Series series);

// The label of the block in `column` (0 = west) and `rowFromNorth` (0 = north) of a
// non-index level: "T", "07", "NE", "9". Empty for an index level or a block outside
// the level's grid. Example: Open level 2, column 1, row 3 -> "T"; Old level 4, column 1,
// row 2 -> "7".
std::string BlockLabel(const NumberingLevel &level, int column, int rowFromNorth);

// A sheet's bounds in whole seconds of arc. The sheet holds its south and west edges
// and not its north and east ones.
struct SheetBounds {
    std::int32_t southSec = 0;
    std::int32_t westSec = 0;
    std::int32_t northSec = 0;
    std::int32_t eastSec = 0;

    friend bool operator==(const SheetBounds &, const SheetBounds &) = default;
};

// The smallest area that holds every point the series numbers: the box around
// IndexSheets(series) (engine/indexsheets.h). Open: 4° to 40° N, 66° to 102° E (F42 to
// H47). Old: 4° to 40° N, 68° to 100° E.
SheetBounds NumberedExtent(Series series);

// Whether a point lies in the sheet (south and west edges in, north and east out).
constexpr bool Contains(const SheetBounds &bounds, std::int32_t latSec, std::int32_t lonSec)
{
    return latSec >= bounds.southSec && latSec < bounds.northSec && lonSec >= bounds.westSec && lonSec < bounds.eastSec;
}

// The part of `a` that lies in `b`, or nothing when they share no area (touching edges
// share none). Example: 24..28 N x 72..78 E within 26..30 N x 70..76 E -> 26..28 N x 72..76 E.
constexpr std::optional<SheetBounds> Intersection(const SheetBounds &a, const SheetBounds &b)
{
    const SheetBounds common{std::max(a.southSec, b.southSec), std::max(a.westSec, b.westSec),
                             std::min(a.northSec, b.northSec), std::min(a.eastSec, b.eastSec)};
    if (common.southSec >= common.northSec || common.westSec >= common.eastSec)
        return std::nullopt;
    return common;
}

// One sheet: its series and level, its number as printed on the map, and its bounds.
struct Sheet {
    Series series = Series::Open;
    int level = 0;
    std::string number;
    SheetBounds bounds;

    friend bool operator==(const Sheet &, const Sheet &) = default;
};

// Whether the series numbers the point (latitude and longitude in seconds of arc, any
// int32; a negative angle is never numbered): whether it lies in one of the series'
// index sheets, IndexSheets(series) of engine/indexsheets.h. Open: the 32 published
// 1:1,000,000 sheets. Old: the 61 cells of the chart.
// Example: 27°42' N 85°19' E (Kathmandu) is numbered by both (G45, 72); 10° N 70° E by
// neither; 34° N 68° E only by the old series (38; the Open Series does not publish I42).
bool IsNumbered(Series series, std::int32_t latSec, std::int32_t lonSec);

// How many levels of the series, counted in table order from the index sheet, name a
// sheet the Survey of India publishes at the point (seconds of arc, any int32): 0 when
// the series does not number the point, Levels(series).size() when every level does.
// Open: the published 1:1,000,000, 1:250,000 and 1:50,000 sheets of
// data/openseries/open-series-published-sheets.tsv; 1:25,000, 1:10,000 and 1:2,000 follow
// their 1:50,000 sheet. Old: all 5 levels anywhere in the 61 index sheets.
// Example: Kathmandu, 27°42' N 85°19' E -> Open 1 (G45B is not published), old 5;
// 24°25' N 73°25' E -> Open 6.
int PublishedLevels(Series series, std::int32_t latSec, std::int32_t lonSec);

// Whether the series numbers some point of the area (half-open, as a sheet). An area
// with south >= north or west >= east holds no point.
// Example: Open, 16° to 20° N, 90° to 96° E (sheet E46) -> true; Open, 8° to 12° N, 66° to
// 72° E (C42, not published) -> false.
bool HasNumberedPoint(Series series, const SheetBounds &area);

// The numbers of one point at every level of a series, composed together into one
// buffer: a level whose parent came just before it in the table extends the parent's
// text in place, any other starts from a copy of it. Number(level) is one level's text.
struct LevelNumbers {
    std::array<char, 4 * kMaxNumberLength> text{};
    std::array<std::uint8_t, kMaxLevels + 1> begin{}; // by level; [0] unused
    std::array<std::uint8_t, kMaxLevels + 1> end{};
    int levels = 0; // the series' level count

    // The number at `level` (1..levels), or empty text for any other level. Valid while
    // this object lives and is not composed into again.
    std::string_view Number(int level) const
    {
        if (level < 1 || level > levels)
            return {};
        const auto at = static_cast<std::size_t>(level);
        return {text.data() + begin[at], static_cast<std::size_t>(end[at] - begin[at])};
    }
};

// Composes the numbers of a point at all levels of a series into `out` (latitude and
// longitude in seconds of arc, any int32). Returns whether the series numbers the point
// (IsNumbered); when it does not, every level's number is "#", and when it does, every
// level past PublishedLevels is "#", as no published sheet holds the point there.
// Allocates nothing.
//
// The numbers of a series form a tree, not one chain, so the shorter numbers are not
// all prefixes of the longest: Open G43T07I09 extends G43, G43T and G43T07, while
// G43T07/NE branches off G43T07; old 45H/7/NE extends 45, 45H and 45H/7, while 45H/SW
// branches off 45H. Read each level with out.Number(level).
// Example: Open, 87900, 264300 (24°25' N 73°25' E) -> true, Number(4) "G43T07/NE",
// Number(6) "G43T07I09"; Old at the same point -> Number(3) "45H/SW", Number(5) "45H/7/NE".
// Open at 27°42' N 85°19' E (Kathmandu) -> true, "G45" then "#" at every other level.
bool ComposeAllLevels(Series series, std::int32_t latSec, std::int32_t lonSec, LevelNumbers &out);

// The number at one level: "#" when the series does not number the point, whatever the
// level, or when the level lies past PublishedLevels; empty text for a numbered point
// and a level outside the series' table.
// Example: Old, level 4, 30°19' N 78°2' E -> "53J/3"; Open, level 2, Kathmandu -> "#".
std::string ComposeNumber(Series series, int level, std::int32_t latSec, std::int32_t lonSec);

// The published sheet of `level` that holds the point: nothing for a point the series
// does not number, a level past PublishedLevels or a level outside the table.
// Example: Old, level 4, 30°19' N 78°2' E -> 53J/3, 30°15' to 30°30' N, 78° to 78°15' E;
// Open, level 3, Kathmandu -> nothing.
std::optional<Sheet> SheetAt(Series series, int level, std::int32_t latSec, std::int32_t lonSec);

// The cell of the grid of `level` that holds the point, published or not, whenever the
// series numbers the point: its number as the grid composes it and its bounds. Nothing
// for a point outside the index sheets or a level outside the table.
// Example: Open, level 3, Kathmandu (27°42' N 85°19' E) -> G45B06, 27°30' to 27°45' N,
// 85°15' to 85°30' E, a cell the Survey of India does not publish.
std::optional<Sheet> GridCellAt(Series series, int level, std::int32_t latSec, std::int32_t lonSec);

// Whether the Survey of India publishes the sheet: a cell of the grid of its series and
// level under a numbered index sheet (bounds as GridCellAt gives them; the number is not
// read) whose level lies within PublishedLevels there. Any other sheet gives false.
// Example: G43T07 -> true; G45B06 -> false; old 72E/6 -> true.
bool IsPublished(const Sheet &sheet);

} // namespace plenmark
