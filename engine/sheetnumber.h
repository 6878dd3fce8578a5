// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "degminsec.h"

#include <string>

namespace plenmark {

// Whether the Open Series Maps scheme numbers the point, judged on degree fields only.
// Not covered: latitude below 4 or from 40; longitude below 64 or from 100; latitude
// below 20 with longitude below 72; latitude below 21 with longitude 88..91; latitude
// below 16 with longitude 84..91.
bool IsPointCovered(const DegMinSec &longitude, const DegMinSec &latitude);

// The number of the sheet at `level` (1 = 1:1,000,000 ... 6 = 1:2,000) that holds the
// point, longitude first. Every block holds its south and west edges, not its north and
// east ones. An uncovered point gives "#", a level outside 1..6 the empty text.
// Inputs are expected with minutes and seconds in 0..59.
// Example: 73°25'0" E, 24°25'0" N -> G43, G43T, G43T07, G43T07/NE, G43T07I, G43T07I09.
std::string ComposeSheetNumber(const DegMinSec &longitude, const DegMinSec &latitude, int level);

} // namespace plenmark
