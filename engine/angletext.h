// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"

#include <cstdint>
#include <string>

namespace plenmark {

// The ways the program writes an angle. Texts for people use the degree sign (U+00B0),
// the prime (U+2032) for minutes and the double prime (U+2033) for seconds; texts that
// a program reads back use colons; the diagram keeps the marks its drawings were made
// with. The hemisphere letter is not part of the angle: each sentence places its own
// "N" or "E", so that a translation can place it too.
enum class AngleStyle : std::uint8_t {
    // D:M:S as the command line and point files take it, no leading zeros: 24:25:0.
    Colons,
    // D:M:S with two-digit minutes and seconds, as plenmark-sheet's bounds columns
    // write it: 24:15:00, 4:00:00.
    ColonColumns,
    // An angle for people, every field written: 24°25′0″, 24°0′0″.
    Reading,
    // An angle for people with two-digit minutes and seconds, so that a line read as it
    // changes (the pointer's place on the drawing) keeps its width: 78°02′02″, 4°00′00″.
    ReadingColumns,
    // A sheet edge for people, as short as it goes: 24°, 24°15′, 24°7′30″, 24°0′36″.
    Edge,
    // The diagram's edge labels, two-digit fields and straight marks: 24°15', 04°00'.
    DiagramMinutes,
    // The same with seconds, for the grids finer than a minute: 73°07'30", 24°00'00".
    DiagramSeconds,
};

// The angle as UTF-8 text in the given style. Each field is written as it stands:
// nothing is carried or range-checked, and a negative field keeps its sign
// (Colons: -1:-1:-1). A two-digit field of a padded style gets a leading "0" only when
// its text is one character long (5 -> "05"; 100 and -5 stay as they are).
// Example: 24, 25, 0 -> Colons "24:25:0", Reading "24°25′0″", ReadingColumns
// "24°25′00″", Edge "24°25′",
// DiagramMinutes "24°25'".
std::string AngleText(const DegMinSec &angle, AngleStyle style);

// The same for an angle in seconds of arc, split as SecondsToDms splits it.
// Example: 87300 -> Reading "24°15′0″", Edge "24°15′", ColonColumns "24:15:00".
std::string AngleText(std::int32_t seconds, AngleStyle style);

} // namespace plenmark
