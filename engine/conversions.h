// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"

#include <cstdint>
#include <string>

namespace plenmark {

// Seconds of arc in a minute and in a degree.
inline constexpr std::int32_t kSecondsPerMinute = 60;
inline constexpr std::int32_t kSecondsPerDegree = 3600;

// Joins degrees, minutes and seconds into seconds of arc: (d * 60 + m) * 60 + s.
// Any int32 fields are accepted. Minutes or seconds of 60 or more, and negative fields,
// are neither rejected nor carried; they add in. A total beyond the int32 range is
// clamped to INT32_MIN or INT32_MAX (about 596,523 degrees), so no input overflows.
// Example: 24, 25, 0 -> 87900; 0, 75, 0 -> 4500; 0, 7, 30 -> 450.
std::int32_t DmsToSeconds(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds);
std::int32_t DmsToSeconds(const DegMinSec &angle);

// Splits seconds of arc into degrees, minutes and seconds with truncating division.
// A non-negative total gives minutes and seconds in 0..59 and any number of degrees;
// a negative total gives fields that are all zero or negative (-3661 -> -1, -1, -1).
// Every int32 total is accepted. DmsToSeconds of the result gives the total back.
// Example: 87900 -> 24, 25, 0; 4500 -> 1, 15, 0; 3599 -> 0, 59, 59.
void SecondsToDms(std::int32_t totalSeconds, std::int32_t &degrees, std::int32_t &minutes, std::int32_t &seconds);
DegMinSec SecondsToDms(std::int32_t totalSeconds);

} // namespace plenmark
