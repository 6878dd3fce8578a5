// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keymap/keymapdata.h"

namespace plenmark {

// The key map of the old (India and Adjacent Countries) series at 1:1,000,000, built from
// the Open Series key map and the old index (engine/indexsheets.h):
// - the same outline and mapExtent, copied, so that both maps fit the window alike;
// - one parallel every 4° from 4° N to 40° N and one meridian every 4° from 68° E to
//   100° E, ascending, each running along the edges of the old sheets that it bounds
//   (the 36° N parallel from 72° E to 84° E, the 68° E meridian from 20° N to 32° N);
//   parallels run west to east and meridians south to north, like the stored lines;
// - a tick at every crossing of a parallel and a meridian, in the order of the stored
//   table (by latitude, then longitude);
// - one label per index sheet, its number in digits ("45"), at the projection of the
//   cell's middle (for 45, 26° N 74° E).
// All positions come from ProjectLonLat. The vertices of a line are its crossings with
// the other direction's whole 4° lines, as in the stored graticule: a 4° chord departs
// from its parallel's arc by under 0.3 pixels at full size, meridians are straight, and
// a walk's highlight, drawn segment by segment in not-xor, leaves a gap at every vertex.
// Every looped table ends with its all-zero element one past its count. The argument is
// only read.
KeyMapData BuildOldSeriesKeyMap(const KeyMapData &openSeries);

} // namespace plenmark
