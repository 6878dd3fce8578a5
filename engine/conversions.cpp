// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversions.h"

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

void AppendField(std::string &text, std::int32_t value)
{
    const std::string digits = std::to_string(value);
    if (digits.size() == 1)
        text += '0';
    text += digits;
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

std::string DmsToText(const DegMinSec &angle, bool showSeconds)
{
    std::string text;
    text.reserve(16);
    AppendField(text, angle.degrees);
    text += "\xC2\xB0"; // the degree sign, U+00B0, in UTF-8
    AppendField(text, angle.minutes);
    text += '\'';
    if (showSeconds) {
        AppendField(text, angle.seconds);
        text += '"';
    }
    return text;
}

} // namespace plenmark
