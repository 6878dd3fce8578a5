// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keymap/keymapdata.h"

#include <cstdint>

namespace plenmark {

// Whether a point lies inside the key map's outline of India: the point is projected as
// the map projects it (ProjectLonLat) and counted inside when it lies inside an odd number
// of the outline's parts, so that a hole cut out of a part is outside. Latitude north and
// longitude east in seconds of arc. A point on a part's edge may count either way.
// Example: 28°36' N 77°12' E (Delhi) is on land; 15° N 68° E, in the Arabian Sea, is not.
bool IsOnLand(const KeyMapData &data, std::int32_t latSec, std::int32_t lonSec);

} // namespace plenmark
