// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keymap/keymapdata.h"

#include <QByteArray>

namespace plenmark {

// Where the five key-map data sets are embedded, each by what it holds: India's outline
// ("MAP"), the 4-degree parallels ("LAT"), the 6-degree meridians ("LONG"), the grid's
// intersections ("TICK") and the index sheets' labels ("TNUM").
inline constexpr char kOutlineResourcePath[] = ":/keymap/outline";
inline constexpr char kParallelsResourcePath[] = ":/keymap/parallels";
inline constexpr char kMeridiansResourcePath[] = ":/keymap/meridians";
inline constexpr char kGridTicksResourcePath[] = ":/keymap/grid-ticks";
inline constexpr char kSheetLabelsResourcePath[] = ":/keymap/sheet-labels";

// The readers turn the bytes of one data set into its table and count in `data`, leaving
// the other tables alone. The bytes are records one after another, little-endian
// (signed 32-bit integers, IEEE binary64 floats), with no header or end marker.
//
// Every field is read whole or not at all: a field that the remaining bytes cannot hold
// delivers nothing (its destination keeps its value; a new element starts all zero) and
// everything after it delivers nothing either. So a record cut short loads with its
// missing fields zero, and the looped readers end at the first record whose first field
// (shape type or flag) is not greater than 0, which the end of the data always gives.
// That terminating element stays in the table, one past the count.
//
// Whatever the bytes, the readers stay within them and keep the tables safe to draw:
// - A record whose numParts or numPoints is negative, or larger than the remaining bytes
//   can hold, ends its list like the end of the data does: the element is reset to all
//   zero and is not counted (for "MAP" the one outline becomes empty; outlineCount stays
//   1). No array is sized before its count has been checked against the bytes.
// - After loading, every element has parts.size() == numParts and points.size() ==
//   numPoints. A record whose part indices are not strictly increasing within
//   0..numPoints-1 keeps its points but loses its parts (numParts 0), so it draws
//   nothing. Each part therefore holds at least one point; a line may still hold no
//   points at all (numPoints 0), and code that anchors at its first or last point checks.
// - A label's length byte above 4 is taken as 4; its bytes are read as Latin-1.
// Shape types, boxes and coordinates are taken as stored.

// "MAP": one polygon record into outlineShapes (exactly one element) and outlineCount (1).
void ReadPolyFromResource(const QByteArray &bytes, KeyMapData &data);
// "LAT": polyline records, each followed by its latitude in whole degrees, into latLines
// and latLineCount.
void ReadLat4FromResource(const QByteArray &bytes, KeyMapData &data);
// "LONG": as "LAT", with longitudes, into longLines and longLineCount.
void ReadLong6FromResource(const QByteArray &bytes, KeyMapData &data);
// "TICK": 28-byte records (flag, x, y, latitude, longitude) into gridTicks and
// gridTickCount; the flag is not kept.
void ReadTopoTicksFromResource(const QByteArray &bytes, KeyMapData &data);
// "TNUM": 25-byte records (flag, x, y, length byte, 4 text bytes) into sheetIndexLabels
// and sheetIndexLabelCount; the flag is not kept.
void ReadTopoNumFromResource(const QByteArray &bytes, KeyMapData &data);

// Sets mapExtent to the box of the ten parallels and loads the five embedded data sets,
// in the order MAP, LAT, LONG, TICK, TNUM. A data set that cannot be opened is read as
// no bytes (an empty outline, empty looped tables with their one zero element), and the
// result is then false; true when all five were found.
bool ReadSpatialData(KeyMapData &data);

} // namespace plenmark
