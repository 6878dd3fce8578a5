// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/oldseriesindex.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace plenmark {

namespace {

// The rows of data/oldseries/old-series-1m-sheets.tsv, generated at build time.
constexpr OldIndexSheet kRows[] = {
#include "oldseriesrows.inc"
};

constexpr int kCellDeg = 4;
constexpr std::int32_t kCellSec = kCellDeg * 3600;
// The cells looked up directly: latitude 0° to 92°, longitude 0° to 180°.
constexpr int kLatCells = 23;
constexpr int kLonCells = 45;

// Evaluated by the static_assert below. BuildCells uses the corners divided by 4 as table indexes
// and narrows the number to 16 bits, so a row off the grid, past the last cell or above 65535 has
// to stop the build. Number 0 is refused because the table uses it for an empty cell.
constexpr bool RowsAreCells()
{
    for (const OldIndexSheet &row : kRows) {
        if (row.southDeg % kCellDeg != 0 || row.westDeg % kCellDeg != 0 || row.northDeg != row.southDeg + kCellDeg
            || row.eastDeg != row.westDeg + kCellDeg || row.southDeg / kCellDeg >= kLatCells
            || row.westDeg / kCellDeg >= kLonCells || row.number < 1 || row.number > 0xFFFF)
            return false;
    }
    return true;
}

// Compares each pair of rows once. With a repeated cell the later row would overwrite the earlier
// one in BuildCells; with a repeated number FindOldIndexSheet would reach only the first.
constexpr bool NoRowRepeats()
{
    const std::size_t count = std::size(kRows);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const bool sameCell = kRows[i].southDeg == kRows[j].southDeg && kRows[i].westDeg == kRows[j].westDeg;
            if (sameCell || kRows[i].number == kRows[j].number)
                return false;
        }
    }
    return true;
}

static_assert(RowsAreCells(), "every index row is a 4° x 4° cell of the 4° grid, north of 0° and east of 0°, "
                              "numbered 1 to 65535");
static_assert(NoRowRepeats(), "no number and no cell comes twice in the index");

// The number of each 4° cell, 0 where no sheet lies.
using CellTable = std::array<std::array<std::uint16_t, kLonCells>, kLatCells>;

constexpr CellTable BuildCells()
{
    CellTable cells{};
    for (const OldIndexSheet &row : kRows)
        cells[static_cast<std::size_t>(row.southDeg / kCellDeg)][static_cast<std::size_t>(row.westDeg / kCellDeg)] =
            static_cast<std::uint16_t>(row.number);
    return cells;
}

constexpr CellTable kCells = BuildCells();

} // namespace

std::span<const OldIndexSheet> OldSeriesIndex()
{
    return kRows;
}

const OldIndexSheet *FindOldIndexSheet(int number)
{
    for (const OldIndexSheet &row : kRows) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

int OldIndexNumberAt(std::int32_t latSec, std::int32_t lonSec)
{
    // Integer division rounds toward zero, so without this test -1 / 14400 would give cell 0 and a
    // point just south or west of 0° would fall in the first cell.
    if (latSec < 0 || lonSec < 0)
        return 0;
    // Example: 87900 / 14400 = 6 and 264300 / 14400 = 18, the cell that starts at 24° N, 72° E. A
    // latitude of exactly 86400 also gives 6, so an edge belongs to the cell north of it.
    const std::int32_t latCell = latSec / kCellSec;
    const std::int32_t lonCell = lonSec / kCellSec;
    if (latCell >= kLatCells || lonCell >= kLonCells)
        return 0;
    return kCells[static_cast<std::size_t>(latCell)][static_cast<std::size_t>(lonCell)];
}

} // namespace plenmark
