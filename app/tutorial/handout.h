// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"
#include "engine/numbering.h"

#include <QString>

namespace plenmark {

// Writes the printed handout of one point as a PDF: a first page with the point and its
// numbers in both series, then one page per step of `series` with that step's drawing,
// title, sheet number and instructions. The file is replaced whole or not at all
// (SafeFile): a write that fails on the way (a full disk, a file size limit) leaves an
// existing file as it was, and a target that is not a regular file (a device, a FIFO, or
// a link to one) is refused and left alone. A path of "-" writes the PDF to standard
// output, which must not be a terminal. False with a one-line reason in errorText (when
// given) if the point is not numbered by the series or the file cannot be written; the
// reason ends in the system's words for what failed ("No space left on device").
// A point as the handout writes it: "24°25′0″ N  73°25′0″ E".
QString HandoutPointText(const DegMinSec &latitude, const DegMinSec &longitude);

// The first page's paragraph on the places of the point's 1:50,000 sheet of `series`, all
// of them, largest first: "Places on 53J/3, the 1:50,000 sheet of the point: Dehradun,
// Mussoorie, ... and Clement Town."; it says so when the sheet has none, or when no
// published 1:50,000 sheet holds the point.
QString HandoutPlacesText(Series series, const DegMinSec &latitude, const DegMinSec &longitude);

bool WriteHandout(const QString &path, Series series, const DegMinSec &latitude, const DegMinSec &longitude,
                  QString *errorText);

} // namespace plenmark
