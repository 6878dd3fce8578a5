// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/indexsheets.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace plenmark {

namespace {

constexpr std::int32_t kDegree = 3600;

// The rows of data/oldseries/old-series-1m-chart.tsv, generated at build time.
constexpr OldIndexSheet kOldRows[] = {
#include "oldseriesrows.inc"
};

// One row of data/openseries/open-series-published-sheets.tsv: a canonical Open Series
// number and its level (1 = 1:1,000,000, 2 = 1:250,000, 3 = 1:50,000).
struct PublishedRow {
    std::string_view number;
    int level = 0;
};

// The rows of data/openseries/open-series-published-sheets.tsv, generated at build time.
constexpr PublishedRow kOpenRows[] = {
#include "openseriessheets.inc"
};

// ---------------------------------------------------------------------------------------
// The old series: 4° x 4° cells of the 4° grid, looked up directly over latitude 0° to
// 92° and longitude 0° to 180°.

constexpr int kOldCellDeg = 4;
constexpr std::int32_t kOldCellSec = kOldCellDeg * kDegree;
constexpr int kOldLatCells = 23;
constexpr int kOldLonCells = 45;

constexpr bool DigitsOf(std::string_view text, int number)
{
    // The text is the number in decimal, without leading zeros.
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return !text.empty() && text.front() != '0' && value == number;
}

constexpr bool OldRowsAreCells()
{
    for (const OldIndexSheet &row : kOldRows) {
        if (row.southDeg % kOldCellDeg != 0 || row.westDeg % kOldCellDeg != 0
            || row.northDeg != row.southDeg + kOldCellDeg || row.eastDeg != row.westDeg + kOldCellDeg
            || row.southDeg / kOldCellDeg >= kOldLatCells || row.westDeg / kOldCellDeg >= kOldLonCells || row.number < 1
            || row.number > 0xFFFF || !DigitsOf(row.text, row.number))
            return false;
    }
    return true;
}

constexpr bool NoOldRowRepeats()
{
    const std::size_t count = std::size(kOldRows);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const bool sameCell =
                kOldRows[i].southDeg == kOldRows[j].southDeg && kOldRows[i].westDeg == kOldRows[j].westDeg;
            if (sameCell || kOldRows[i].number == kOldRows[j].number)
                return false;
        }
    }
    return true;
}

static_assert(OldRowsAreCells(), "every old index row is a 4° x 4° cell of the 4° grid, north of 0° and east of 0°, "
                                 "numbered 1 to 65535 in decimal");
static_assert(NoOldRowRepeats(), "no number and no cell comes twice in the old index");
static_assert(std::size(kOldRows) < 255, "an old cell's row fits a byte");

using OldCellTable = std::array<std::array<std::uint8_t, kOldLonCells>, kOldLatCells>;

// The position + 1 of each 4° cell's row, 0 where no sheet lies.
constexpr OldCellTable BuildOldCells()
{
    OldCellTable cells{};
    for (std::size_t i = 0; i < std::size(kOldRows); ++i) {
        const OldIndexSheet &row = kOldRows[i];
        cells[static_cast<std::size_t>(row.southDeg / kOldCellDeg)]
             [static_cast<std::size_t>(row.westDeg / kOldCellDeg)] = static_cast<std::uint8_t>(i + 1);
    }
    return cells;
}

constexpr OldCellTable kOldCells = BuildOldCells();

constexpr std::array<IndexSheet, std::size(kOldRows)> BuildOldIndex()
{
    std::array<IndexSheet, std::size(kOldRows)> sheets{};
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const OldIndexSheet &row = kOldRows[i];
        sheets[i] = {row.text,
                     {row.southDeg * kDegree, row.westDeg * kDegree, row.northDeg * kDegree, row.eastDeg * kDegree},
                     row.overIndia};
    }
    return sheets;
}

constexpr std::array<IndexSheet, std::size(kOldRows)> kOldIndex = BuildOldIndex();

// The row index + 1 of the old cell that holds the point, or 0.
int OldPositionAt(std::int32_t latSec, std::int32_t lonSec)
{
    if (latSec < 0 || lonSec < 0)
        return 0;
    const std::int32_t latCell = latSec / kOldCellSec;
    const std::int32_t lonCell = lonSec / kOldCellSec;
    if (latCell >= kOldLatCells || lonCell >= kOldLonCells)
        return 0;
    return kOldCells[static_cast<std::size_t>(latCell)][static_cast<std::size_t>(lonCell)];
}

// ---------------------------------------------------------------------------------------
// The Open Series. Published sheets are read in units of 15' (a 1:50,000 sheet), inside a
// box that holds every published index sheet; index sheets are looked up directly over
// bands A to W (0° to 92° N) and zones 31 to 60 (0° to 180° E).

constexpr std::int32_t kUnitSec = 900; // 15'
constexpr int kUnitsPerDegree = kDegree / kUnitSec;
constexpr int kBoxSouthDeg = 4;
constexpr int kBoxWestDeg = 64;
constexpr int kBoxRowsDeg = 36;    // to 40° N
constexpr int kBoxColumnsDeg = 40; // to 104° E
constexpr int kOpenBands = 23;
constexpr int kOpenZones = 30;

constexpr const NumberingLevel &kOpenIndexLevel = kOpenSeriesLevels[0];

// A published sheet as read from its number: its level and its block in units of 15'.
struct ParsedSheet {
    bool ok = false;
    int level = 0;
    int southUnits = 0;
    int westUnits = 0;
    int heightUnits = 0;
    int widthUnits = 0;
};

constexpr bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// Moves the block of `parsed` to the child block `index` of `level` (counted in the
// level's order); false when the index lies outside the level's grid.
constexpr bool NarrowParsed(ParsedSheet &parsed, const NumberingLevel &level, int index)
{
    if (index < 0 || index >= level.columns * level.rows)
        return false;
    const bool rowByRow = level.order == LabelOrder::RowByRow;
    const int column = rowByRow ? index % level.columns : index / level.rows;
    const int rowFromNorth = rowByRow ? index / level.columns : index % level.rows;
    parsed.heightUnits = level.blockHeightSec / kUnitSec;
    parsed.widthUnits = level.blockWidthSec / kUnitSec;
    parsed.southUnits += (level.rows - 1 - rowFromNorth) * parsed.heightUnits;
    parsed.westUnits += column * parsed.widthUnits;
    parsed.level = level.level;
    return true;
}

// Reads a canonical number of the levels the list holds: "G43", "G43T", "G43T07".
constexpr ParsedSheet ParseOpen(const PublishedRow &row)
{
    ParsedSheet parsed;
    constexpr std::size_t lengths[] = {0, 3, 4, 6};
    if (row.level < 1 || row.level > 3 || row.number.size() != lengths[row.level])
        return parsed;
    // Read through a pointer: the length is checked, and the compile-time evaluation has
    // a budget of steps that bounds-checked access would spend.
    const char *n = row.number.data();
    if (n[0] < 'A' || n[0] > 'Z' || !IsDigitChar(n[1]) || !IsDigitChar(n[2]))
        return parsed;
    const int zone = (n[1] - '0') * 10 + (n[2] - '0');
    if (zone < kZoneOfGreenwich || zone >= kZoneOfGreenwich + kOpenZones || n[0] - 'A' >= kOpenBands)
        return parsed;
    parsed.level = 1;
    parsed.heightUnits = kOpenIndexLevel.blockHeightSec / kUnitSec;
    parsed.widthUnits = kOpenIndexLevel.blockWidthSec / kUnitSec;
    parsed.southUnits = (n[0] - 'A') * parsed.heightUnits;
    parsed.westUnits = (zone - kZoneOfGreenwich) * parsed.widthUnits;
    if (row.level >= 2 && (n[3] < 'A' || !NarrowParsed(parsed, kOpenSeriesLevels[1], n[3] - 'A')))
        return parsed;
    if (row.level >= 3
        && (!IsDigitChar(n[4]) || !IsDigitChar(n[5])
            || !NarrowParsed(parsed, kOpenSeriesLevels[2], (n[4] - '0') * 10 + (n[5] - '0') - 1)))
        return parsed;
    parsed.ok = parsed.level == row.level;
    return parsed;
}

static_assert(kOpenSeriesLevels[1].parent == 1 && kOpenSeriesLevels[2].parent == 2
                  && kOpenSeriesLevels[2].blockHeightSec == kUnitSec && kOpenSeriesLevels[2].blockWidthSec == kUnitSec,
              "the list's levels are 1:1,000,000, 1:250,000 and 1:50,000, each dividing the one before");

constexpr std::size_t CountLevel(int level)
{
    std::size_t count = 0;
    for (const PublishedRow &row : kOpenRows)
        count += row.level == level ? 1 : 0;
    return count;
}

constexpr std::size_t kOpenIndexCount = CountLevel(1);
static_assert(kOpenIndexCount > 0 && kOpenIndexCount < 255, "an index cell's row fits a byte");

constexpr int kBoxUnitRows = kBoxRowsDeg * kUnitsPerDegree;
constexpr int kBoxUnitColumns = kBoxColumnsDeg * kUnitsPerDegree;
constexpr std::size_t kBoxUnits = std::size_t{kBoxUnitRows} * std::size_t{kBoxUnitColumns};

// Everything looked up about the Open Series, built at compile time from the list.
struct OpenTables {
    bool ok = false;
    std::array<IndexSheet, kOpenIndexCount> index{};
    std::array<std::array<std::uint8_t, kOpenZones>, kOpenBands> indexCells{}; // row position + 1
    // OpenSeriesPublishedDepth of every 15' cell of the box, two bits a cell, so that
    // composing reads it with one load and no branch.
    std::array<std::uint64_t, (kBoxUnits * 2 + 63) / 64> depths{};
};

// The place of a 15' cell of the box in OpenTables::depths, in bits.
constexpr std::size_t DepthAt(int southUnits, int westUnits)
{
    const auto row = static_cast<std::size_t>(southUnits - kBoxSouthDeg * kUnitsPerDegree);
    const auto column = static_cast<std::size_t>(westUnits - kBoxWestDeg * kUnitsPerDegree);
    return (row * std::size_t{kBoxUnitColumns} + column) * 2;
}

constexpr int Depth(const OpenTables &tables, int southUnits, int westUnits)
{
    const std::size_t at = DepthAt(southUnits, westUnits);
    return static_cast<int>(tables.depths[at / 64] >> (at % 64) & 3U);
}

constexpr bool InBox(const ParsedSheet &sheet)
{
    return sheet.southUnits >= kBoxSouthDeg * kUnitsPerDegree && sheet.westUnits >= kBoxWestDeg * kUnitsPerDegree
           && sheet.southUnits + sheet.heightUnits <= (kBoxSouthDeg + kBoxRowsDeg) * kUnitsPerDegree
           && sheet.westUnits + sheet.widthUnits <= (kBoxWestDeg + kBoxColumnsDeg) * kUnitsPerDegree;
}

// Raises every 15' cell of the sheet from depth level - 1 to its level. The cells of a
// block always share their depth, so its south-west cell tells whether its parent is
// published (depth level - 1) and whether it came before (depth level); false then.
constexpr bool Publish(OpenTables &tables, const ParsedSheet &sheet)
{
    if (Depth(tables, sheet.southUnits, sheet.westUnits) != sheet.level - 1)
        return false;
    for (int row = 0; row < sheet.heightUnits; ++row) {
        for (int column = 0; column < sheet.widthUnits; ++column) {
            const std::size_t at = DepthAt(sheet.southUnits + row, sheet.westUnits + column);
            tables.depths[at / 64] += std::uint64_t{1} << (at % 64);
        }
    }
    return true;
}

constexpr OpenTables BuildOpenTables()
{
    OpenTables tables;
    std::size_t indexCount = 0;
    // The list gives each sheet after its parent (the file lists the scales in turn).
    for (const PublishedRow &row : kOpenRows) {
        const ParsedSheet sheet = ParseOpen(row);
        if (!sheet.ok || !InBox(sheet) || !Publish(tables, sheet))
            return tables;
        if (sheet.level == 1) {
            tables.indexCells[static_cast<std::size_t>(sheet.southUnits / sheet.heightUnits)]
                             [static_cast<std::size_t>(sheet.westUnits / sheet.widthUnits)] =
                static_cast<std::uint8_t>(indexCount + 1);
            tables.index[indexCount++] = {row.number,
                                          {sheet.southUnits * kUnitSec, sheet.westUnits * kUnitSec,
                                           (sheet.southUnits + sheet.heightUnits) * kUnitSec,
                                           (sheet.westUnits + sheet.widthUnits) * kUnitSec},
                                          true};
        }
    }
    tables.ok = indexCount == kOpenIndexCount;
    return tables;
}

constexpr OpenTables kOpen = BuildOpenTables();
static_assert(kOpen.ok, "every published Open Series sheet is a canonical 1:1,000,000, 1:250,000 or 1:50,000 number "
                        "inside 4° to 40° N and 64° to 104° E, listed once and after its parent sheet");

} // namespace

std::span<const IndexSheet> IndexSheets(Series series)
{
    if (series == Series::Open)
        return kOpen.index;
    return kOldIndex;
}

const IndexSheet *IndexSheetAt(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    if (series == Series::Old) {
        const int position = OldPositionAt(latSec, lonSec);
        return position == 0 ? nullptr : &kOldIndex[static_cast<std::size_t>(position - 1)];
    }
    if (latSec < 0 || lonSec < 0)
        return nullptr;
    const std::int32_t band = latSec / kOpenIndexLevel.blockHeightSec;
    const std::int32_t zone = lonSec / kOpenIndexLevel.blockWidthSec;
    if (band >= kOpenBands || zone >= kOpenZones)
        return nullptr;
    const int position = kOpen.indexCells[static_cast<std::size_t>(band)][static_cast<std::size_t>(zone)];
    return position == 0 ? nullptr : &kOpen.index[static_cast<std::size_t>(position - 1)];
}

const IndexSheet *FindIndexSheet(Series series, std::string_view number)
{
    for (const IndexSheet &sheet : IndexSheets(series)) {
        if (sheet.number == number)
            return &sheet;
    }
    return nullptr;
}

int OpenSeriesPublishedDepth(std::int32_t latSec, std::int32_t lonSec)
{
    // Every published index sheet lies inside the box; outside it the depth is 0.
    const std::int32_t southUnits = latSec / kUnitSec;
    const std::int32_t westUnits = lonSec / kUnitSec;
    if (latSec < 0 || lonSec < 0 || southUnits < kBoxSouthDeg * kUnitsPerDegree
        || southUnits >= kBoxSouthDeg * kUnitsPerDegree + kBoxUnitRows || westUnits < kBoxWestDeg * kUnitsPerDegree
        || westUnits >= kBoxWestDeg * kUnitsPerDegree + kBoxUnitColumns)
        return 0;
    return Depth(kOpen, southUnits, westUnits);
}

std::span<const OldIndexSheet> OldSeriesIndex()
{
    return kOldRows;
}

const OldIndexSheet *FindOldIndexSheet(int number)
{
    for (const OldIndexSheet &row : kOldRows) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

int OldIndexNumberAt(std::int32_t latSec, std::int32_t lonSec)
{
    const int position = OldPositionAt(latSec, lonSec);
    return position == 0 ? 0 : kOldRows[static_cast<std::size_t>(position - 1)].number;
}

} // namespace plenmark
