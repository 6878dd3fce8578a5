// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/numbering.h"
#include "keymap/keymapdata.h"

namespace plenmark {

// The key map of a series at 1:1,000,000, built from its index sheets (IndexSheets of
// engine/indexsheets.h) over the outline of India loaded from the stored data:
// - the stored outline, copied;
// - a world box (mapExtent) that holds the outline and the index grids of both series,
//   the same for both, so that switching the series keeps the map's size and place;
// - the series' parallels (Open every 4°, old every 4°) and meridians (Open every 6°,
//   old every 4°), ascending, each running along the edges of the index sheets that it
//   bounds and nowhere else, one part for each unbroken run of them (Open: the 8° N
//   parallel from 72° E to 84° E and from 90° E to 96° E, the 40° N one from 72° E to
//   84° E); parts and their points run west to east on a parallel and south to north on
//   a meridian;
// - a tick at every corner of an index sheet, by latitude, then longitude;
// - one label per index sheet, its number as the engine writes it ("G43", "45"), at the
//   projection of the sheet's middle (for G43, 26° N 75° E), in the order of
//   IndexSheets; a sheet beyond India (old series: 22 of the 61) has `beyondIndia` set.
// All positions come from ProjectLonLat. The vertices of a line are its crossings with
// the other direction's lines: a 6° chord departs from its parallel's arc by under 0.6
// pixels at full size, meridians are straight, and a walk's highlight, drawn segment by
// segment in not-xor, leaves a gap at every vertex. Every looped table ends with its
// all-zero element one past its count. The stored grid tables are not read.
KeyMapData BuildIndexKeyMap(const KeyMapData &stored, Series series);

} // namespace plenmark
