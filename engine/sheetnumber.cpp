// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sheetnumber.h"

#include "engine/numbering.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace plenmark {

namespace {

// The angle as seconds of arc, minutes and seconds carried, or nothing when the total
// lies outside 0..INT32_MAX, where the scheme numbers nothing. Three int32 fields
// joined in 64 bits stay far below 2^63.
std::optional<std::int32_t> TotalSeconds(const DegMinSec &angle)
{
    const std::int64_t total = (std::int64_t{angle.degrees} * 60 + angle.minutes) * 60 + angle.seconds;
    if (total < 0 || total > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(total);
}

} // namespace

bool IsPointCovered(const DegMinSec &longitude, const DegMinSec &latitude)
{
    const std::optional<std::int32_t> lat = TotalSeconds(latitude);
    const std::optional<std::int32_t> lon = TotalSeconds(longitude);
    return lat && lon && IsNumbered(Series::Open, *lat, *lon);
}

std::string ComposeSheetNumber(const DegMinSec &longitude, const DegMinSec &latitude, int level)
{
    const std::optional<std::int32_t> lat = TotalSeconds(latitude);
    const std::optional<std::int32_t> lon = TotalSeconds(longitude);
    if (!lat || !lon)
        return "#";
    return ComposeNumber(Series::Open, level, *lat, *lon);
}

} // namespace plenmark
