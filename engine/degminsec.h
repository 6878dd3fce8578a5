// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace plenmark {

// An angle in whole degrees, minutes and seconds of arc. Latitudes count north of
// the equator and longitudes east of Greenwich; there is no hemisphere field.
// Values the program builds keep minutes and seconds within 0..59.
struct DegMinSec {
    std::int32_t degrees = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;

    friend bool operator==(const DegMinSec &, const DegMinSec &) = default;
};

// A point in whole seconds of arc, latitude north and longitude east.
struct LatLonSec {
    std::int32_t latSec = 0;
    std::int32_t lonSec = 0;

    friend bool operator==(const LatLonSec &, const LatLonSec &) = default;
};

// The bounds of one map sheet. The sheet holds its south and west edges and not
// its north and east ones.
struct SheetFrame {
    DegMinSec westLong;
    DegMinSec eastLong;
    DegMinSec southLat;
    DegMinSec northLat;

    friend bool operator==(const SheetFrame &, const SheetFrame &) = default;
};

} // namespace plenmark
