// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sheetnumber.h"

#include <cstdint>

namespace plenmark {

namespace {

// Block sizes of the scheme, each in the unit its name carries.
constexpr std::int64_t kBandHeightDeg = 4;
constexpr std::int64_t kZoneWidthDeg = 6;
constexpr std::int64_t kZoneOfGreenwich = 31; // the zone that starts at 0° E
constexpr std::int32_t kSheet50kMin = 15;
constexpr std::int32_t kQuarter25kSec = 450;
constexpr std::int32_t kSheet10kMin = 3;
constexpr std::int32_t kSheet2kSec = 36;

// An angle with minutes and seconds carried into 0..59 (for a non-negative total).
// Degrees are 64-bit because carrying int32 minutes can push them past the int32 range.
struct Angle {
    std::int64_t degrees;
    std::int32_t minutes;
    std::int32_t seconds;
};

Angle Carry(const DegMinSec &angle)
{
    const std::int64_t total = (std::int64_t{angle.degrees} * 60 + angle.minutes) * 60 + angle.seconds;
    return {total / 3600, static_cast<std::int32_t>(total / 60 % 60), static_cast<std::int32_t>(total % 60)};
}

bool IsCovered(const Angle &longitude, const Angle &latitude)
{
    const std::int64_t lat = latitude.degrees;
    const std::int64_t lon = longitude.degrees;
    if (lat < 4 || lat >= 40 || lon < 64 || lon >= 100)
        return false;
    if (lat < 20 && lon < 72)
        return false;
    if (lat < 21 && lon >= 88 && lon <= 91)
        return false;
    if (lat < 16 && lon >= 84 && lon <= 91)
        return false;
    return true;
}

void AppendTwoDigits(std::string &text, std::int64_t value)
{
    if (value < 10)
        text += '0';
    text += std::to_string(value);
}

// Seconds from the southern (or western) edge of the 15' block that holds the angle.
std::int32_t SecondsInto50kSheet(const Angle &angle)
{
    return (angle.minutes * 60 + angle.seconds) % (kSheet50kMin * 60);
}

// Appends the number of `level` (1..6) for a covered point, parent levels first.
void ComposeInto(std::string &text, const Angle &lon, const Angle &lat, int level)
{
    switch (level) {
    case 1:
        text += static_cast<char>('A' + lat.degrees / kBandHeightDeg);
        AppendTwoDigits(text, kZoneOfGreenwich + lon.degrees / kZoneWidthDeg);
        return;
    case 2: {
        // Zones start on multiples of 6°, so the degree within the zone is the column.
        const std::int64_t column = lon.degrees % kZoneWidthDeg;
        const std::int64_t rowFromNorth = kBandHeightDeg - 1 - lat.degrees % kBandHeightDeg;
        ComposeInto(text, lon, lat, 1);
        text += static_cast<char>('A' + column + 6 * rowFromNorth);
        return;
    }
    case 3: {
        // 59 - minutes turns "minutes from the south" into "minutes from the north" so
        // that a parallel on a whole 15' goes to the block north of it.
        const std::int32_t rowFromNorth = (59 - lat.minutes) / kSheet50kMin;
        const std::int32_t column = lon.minutes / kSheet50kMin;
        ComposeInto(text, lon, lat, 2);
        AppendTwoDigits(text, 4 * column + rowFromNorth + 1);
        return;
    }
    case 4:
        ComposeInto(text, lon, lat, 3);
        text += '/';
        text += SecondsInto50kSheet(lat) >= kQuarter25kSec ? 'N' : 'S';
        text += SecondsInto50kSheet(lon) >= kQuarter25kSec ? 'E' : 'W';
        return;
    case 5: {
        const std::int32_t column = lon.minutes % kSheet50kMin / kSheet10kMin;
        const std::int32_t rowFromNorth = 4 - lat.minutes % kSheet50kMin / kSheet10kMin;
        ComposeInto(text, lon, lat, 3);
        text += static_cast<char>('A' + column + 5 * rowFromNorth);
        return;
    }
    case 6: {
        const std::int32_t rowFromSouth = (lat.minutes % kSheet10kMin * 60 + lat.seconds) / kSheet2kSec;
        const std::int32_t column = (lon.minutes % kSheet10kMin * 60 + lon.seconds) / kSheet2kSec;
        ComposeInto(text, lon, lat, 5);
        AppendTwoDigits(text, 5 - rowFromSouth + 5 * column);
        return;
    }
    default:
        return;
    }
}

} // namespace

bool IsPointCovered(const DegMinSec &longitude, const DegMinSec &latitude)
{
    return IsCovered(Carry(longitude), Carry(latitude));
}

std::string ComposeSheetNumber(const DegMinSec &longitude, const DegMinSec &latitude, int level)
{
    const Angle lon = Carry(longitude);
    const Angle lat = Carry(latitude);
    if (!IsCovered(lon, lat))
        return "#";
    std::string text;
    if (level >= 1 && level <= 6)
        ComposeInto(text, lon, lat, level);
    return text;
}

} // namespace plenmark
