// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/numbering.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace plenmark {

// The 1:1,000,000 index sheets each series numbers, and the Open Series sheets the Survey
// of India publishes, compiled in at build time from the data files:
//   Open: data/openseries/open-series-published-sheets.tsv, the sheets the Survey of
//         India's Open Series index lists: 32 at 1:1,000,000, 393 at 1:250,000 and 5,112
//         at 1:50,000 (1:25,000, 1:10,000 and 1:2,000 sheets follow their 1:50,000 sheet).
//   Old:  data/oldseries/old-series-1m-chart.tsv, the 61 cells of the Survey of India's
//         chart of the India and Adjacent Countries series, 37 to 97, of which 39 lie
//         over India.
// The engine checks the files at compile time: every number is well formed and comes
// once, every published sheet's parent is published, every old row is a 4° x 4° cell.
// Lookups read tables built at compile time and allocate nothing.

// One 1:1,000,000 sheet of a series.
struct IndexSheet {
    std::string_view number; // "G43", "45"
    SheetBounds bounds;      // seconds of arc
    bool overIndia = true;   // Open: always true; old series: the 39 sheets over India
};

// Open: the 32 published 1:1,000,000 sheets; old series: the 61 cells of the chart. In
// the order of their data file. Example: IndexSheets(Series::Old)[0] is 37, 36° to 40° N,
// 68° to 72° E, not over India.
std::span<const IndexSheet> IndexSheets(Series series);

// The index sheet that holds the point (seconds of arc, any int32; the sheet holds its
// south and west edges), or nullptr outside all of them.
// Example: Open, 27°42' N 85°19' E (Kathmandu) -> G45; Open, 10° N 70° E -> nullptr.
const IndexSheet *IndexSheetAt(Series series, std::int32_t latSec, std::int32_t lonSec);

// The index sheet with the canonical number (upper-case letters, no leading zero:
// "G43", "45"), or nullptr. Example: Open "C42" -> nullptr; Old "38" -> 32° to 36° N,
// 68° to 72° E.
const IndexSheet *FindIndexSheet(Series series, std::string_view number);

// How deep the Open Series publishes the sheets at the point: 0 outside the published
// index sheets, 1 when the point's 1:250,000 sheet is not published, 2 when its 1:50,000
// sheet is not, 3 when that is published too (and with it the finer sheets in it).
// Example: 27°42' N 85°19' E -> 1 (G45B is not published); 24°25' N 73°25' E -> 3.
int OpenSeriesPublishedDepth(std::int32_t latSec, std::int32_t lonSec);

// The old series' index with its numbers as numbers: the 61 rows of the chart, in the
// file's order, each a 4° x 4° cell of the 4° grid that starts at 0°.
struct OldIndexSheet {
    int number = 0;
    int southDeg = 0;
    int westDeg = 0;
    int northDeg = 0;
    int eastDeg = 0;
    bool overIndia = false;  // one of the 39 sheets over India
    std::string_view text{}; // the number as text: "45"
};

// All rows. Example: the first row is 37, 36° to 40° N, 68° to 72° E, not over India.
std::span<const OldIndexSheet> OldSeriesIndex();

// The row of sheet `number`, or nullptr when the chart has no sheet of that number (any
// int is accepted). Example: 53 -> 28° to 32° N, 76° to 80° E; 50 -> 4° to 8° N, 72° to
// 76° E; 36 -> nullptr.
const OldIndexSheet *FindOldIndexSheet(int number);

// The number of the old sheet that holds the point (seconds of arc, any int32), or 0
// outside all of them. Example: 24°25' N 73°25' E -> 45; 27°42' N 85°19' E -> 72;
// 10° N 70° E -> 0.
int OldIndexNumberAt(std::int32_t latSec, std::int32_t lonSec);

} // namespace plenmark
