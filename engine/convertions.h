// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "degminsec.h"

#include <cstdint>
#include <string>

namespace plenmark {

// Joins degrees, minutes and seconds into seconds of arc: (d * 60 + m) * 60 + s.
// Minutes or seconds of 60 or more are neither rejected nor carried; they add in.
// Example: 24, 25, 0 -> 87900; 0, 75, 0 -> 4500.
std::int32_t DmsToSeconds(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds);
std::int32_t DmsToSeconds(const DegMinSec &angle);

// Splits seconds of arc into degrees, minutes and seconds with truncating division;
// a negative total gives fields that are all zero or negative (-3661 -> -1, -1, -1).
// Example: 87900 -> 24, 25, 0; 4500 -> 1, 15, 0.
void SecondsToDms(std::int32_t totalSeconds, std::int32_t &degrees, std::int32_t &minutes,
                  std::int32_t &seconds);
DegMinSec SecondsToDms(std::int32_t totalSeconds);

// An angle as display text, UTF-8: degrees, the degree sign, minutes, an apostrophe,
// then with showSeconds the seconds and a straight double quote. A field whose text is
// one character long gets a leading "0" (5 -> "05"; 100 stays "100"; -5 stays "-5").
// Example: 73, 7, 30 with seconds -> 73°07'30"; 24, 0, 0 without -> 24°00'.
std::string DmsToText(const DegMinSec &angle, bool showSeconds);

} // namespace plenmark
