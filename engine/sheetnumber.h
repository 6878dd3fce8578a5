// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"

#include <string>

namespace plenmark {

// Sheet numbers of the Survey of India Open Series Maps, computed from whole degrees,
// minutes and seconds of arc (latitude north, longitude east) with integer arithmetic.
// Both functions read the Open Series table of engine/numbering.h; they take D:M:S
// angles, longitude first, where the functions there take seconds, latitude first.
//
// Level  Scale        Built on  Appends                                  Example
//   1    1:1,000,000  -         4-degree band letter, 6-degree zone      G43
//   2    1:250,000    1         1-degree block, A..X row by row from NW  G43T
//   3    1:50,000     2         15' block, 01..16 down the columns       G43T07
//   4    1:25,000     3         "/" and 7'30" quarter NW, NE, SW or SE   G43T07/NE
//   5    1:10,000     3         3' block, A..Y row by row from NW        G43T07I
//   6    1:2,000      5         36" block, 01..25 down the columns       G43T07I09
//
// Edge ownership: at every level a block holds its southern and western edges and not
// its northern and eastern ones, so a point exactly on a dividing parallel belongs to
// the block north of it and a point on a dividing meridian to the block east of it.
//
// Both functions first carry minutes and seconds outside 0..59 into the higher fields
// (24°75'0" is read as 25°15'0", 24°-1'0" as 23°59'0"); inputs the program builds
// already lie in 0..59 and are read unchanged. A negative total angle is not covered.

// Whether the scheme numbers the point: whether it lies in one of the 32 published
// 1:1,000,000 sheets (IsNumbered in engine/numbering.h).
// Example: 24°25' N 73°25' E (G43) is covered; 34° N 68° E (I42, not published) is not.
bool IsPointCovered(const DegMinSec &longitude, const DegMinSec &latitude);

// The number of the sheet at `level` (1 = 1:1,000,000 ... 6 = 1:2,000) that holds the
// point, longitude first. Any int32 fields are accepted. An uncovered point gives "#"
// whatever the level, and so does a level whose sheet is not published there
// (PublishedLevels); a covered point with a level outside 1..6 gives the empty text.
// Zones are those of the International Map of the World, counted from 180° W:
// zone 42 runs from 66° E to 72° E, zone 41 from 60° E to 66° E.
// Example: 73°25'0" E, 24°25'0" N -> G43, G43T, G43T07, G43T07/NE, G43T07I, G43T07I09;
// 73°30'0" E, 24°30'0" N (a corner of four 1:50,000 sheets) -> G43T10 at level 3.
std::string ComposeSheetNumber(const DegMinSec &longitude, const DegMinSec &latitude, int level);

} // namespace plenmark
