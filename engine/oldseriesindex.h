// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace plenmark {

// The index of the old (India and Adjacent Countries) series at 1:1,000,000: the 39
// sheets over India, each a 4° x 4° cell of the 4° grid that starts at 0°, with the
// number the Survey of India gave it. The rows come from
// data/oldseries/old-series-1m-sheets.tsv, compiled in at build time; a point outside
// them has no old-series number.
struct OldIndexSheet {
    int number = 0;
    int southDeg = 0;
    int westDeg = 0;
    int northDeg = 0;
    int eastDeg = 0;
};

// All rows, in the order of the data file. Example: the first row is 39, 28° to 32° N,
// 68° to 72° E.
std::span<const OldIndexSheet> OldSeriesIndex();

// The row of sheet `number`, or nullptr when no sheet of that number lies over India
// (any int is accepted). Example: 53 -> 28° to 32° N, 76° to 80° E; 50 -> nullptr.
const OldIndexSheet *FindOldIndexSheet(int number);

// The number of the sheet that holds the point (seconds of arc, latitude north and
// longitude east, any int32; the sheet holds its south and west edges), or 0 outside
// all of them. Example: 87900, 264300 (24°25' N 73°25' E) -> 45; 10° N 70° E -> 0.
int OldIndexNumberAt(std::int32_t latSec, std::int32_t lonSec);

} // namespace plenmark
