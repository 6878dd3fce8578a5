// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Find a sheet's reading of a sheet number: the point it puts in the entry boxes and the
// line that says what the sheet covers.

#include "engine/degminsec.h"
#include "engine/numbering.h"
#include "engine/tutorialsteps.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace plenmark {

// The line that ends Find a sheet: the sheet's number and its edges, south to north and
// west to east. Example: G43T07 -> "G43T07 covers 24°15′ to 24°30′ N and 73°15′ to
// 73°30′ E."
QString BoundsLine(const Sheet &sheet);

// A point as the entry boxes hold it.
struct BoxPoint {
    DegMinSec latitude;
    DegMinSec longitude;

    friend bool operator==(const BoxPoint &, const BoxPoint &) = default;
};

// The point Find a sheet puts in the entry boxes: the sheet's centre, which is whole
// seconds for every sheet of both series. Nothing when the boxes do not take the centre
// in the sheet's series (BoxRanges, app/entry.h) or the series does not number it; a
// sheet under one of the series' index sheets always has its centre taken.
// Example: G43T07 -> 24°22′30″ N 73°22′30″ E; G47 (24° to 28° N, 96° to 102° E) ->
// 26° N 99° E.
std::optional<BoxPoint> PointToShow(const Sheet &sheet);

// Whether a sheet number typed into Find a sheet still answers for the point and series
// chosen now: it names a sheet of that series that holds the point. A number that names
// no sheet is left to Find's own message, so it counts as holding.
// Example: "53J/3", old series, 30°19′28″ N 78°2′2″ E -> true; the same with the Open
// Series, or at 24°25′ N 73°25′ E -> false.
bool SheetTextHoldsPoint(const QString &sheetText, Series series, std::int32_t latSec, std::int32_t lonSec);

} // namespace plenmark
