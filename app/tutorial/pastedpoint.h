// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"

#include <QString>

#include <optional>

namespace plenmark {

// What a text pasted into the first entry box stands for: a whole point for the six
// boxes, or the reason it is none. `note` is the line for the instructions box.
struct PastedPoint {
    bool isPoint = false;
    DegMinSec latitude;  // when isPoint
    DegMinSec longitude; // when isPoint
    QString note;
};

// Reads a pasted text as ReadPrintedPoint (engine/pointparser.h) reads a printed point,
// its line breaks taken as blanks. Nothing for a text the box takes as it is: a plain
// number (digits with blanks around) or nothing. Otherwise a point, rounded to the second,
// with a note such as
//   Read 18°40′00.54″N 81°10′41.83″E as 18°40′1″ N 81°10′42″ E, to the nearest second.
// or no point, with the reader's reason in the user's language:
//   The pasted text is not a point: latitude "24°61′": minutes must be 0 to 59
std::optional<PastedPoint> ReadPastedPoint(const QString &text);

} // namespace plenmark
