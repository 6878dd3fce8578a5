// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversions.h"

#include "engine/angletext.h"

#include <algorithm>
#include <limits>

namespace plenmark {

namespace {

// One sexagesimal step, high * 60 + low, kept in 64 bits: three int32 fields joined
// twice stay far below 2^63, so the clamp at the end is the only range handling.
constexpr std::int64_t JoinSexagesimal(std::int64_t high, std::int64_t low)
{
    return high * 60 + low;
}

} // namespace

std::int32_t DmsToSeconds(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds)
{
    const std::int64_t total = JoinSexagesimal(JoinSexagesimal(degrees, minutes), seconds);
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(total, low, high));
}

std::int32_t DmsToSeconds(const DegMinSec &angle)
{
    return DmsToSeconds(angle.degrees, angle.minutes, angle.seconds);
}

void SecondsToDms(std::int32_t totalSeconds, std::int32_t &degrees, std::int32_t &minutes, std::int32_t &seconds)
{
    // Signed division truncates toward zero and the remainder keeps the sign of the
    // dividend, so a negative total gives fields that are all zero or negative.
    const std::int32_t wholeMinutes = totalSeconds / 60;
    seconds = totalSeconds % 60;
    degrees = wholeMinutes / 60;
    minutes = wholeMinutes % 60;
}

DegMinSec SecondsToDms(std::int32_t totalSeconds)
{
    DegMinSec angle;
    SecondsToDms(totalSeconds, angle.degrees, angle.minutes, angle.seconds);
    return angle;
}

} // namespace plenmark
