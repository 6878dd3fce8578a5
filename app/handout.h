// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"
#include "engine/numbering.h"

#include <QString>

namespace plenmark {

// Writes the printed handout of one point as a PDF: a first page with the point and its
// numbers in both series, then one page per step of `series` with that step's drawing,
// title, sheet number and instructions. The file is replaced whole or not at all. False
// with a one-line reason in errorText (when given) if the point is not numbered by the
// series or the file cannot be written.
bool WriteHandout(const QString &path, Series series, const DegMinSec &latitude, const DegMinSec &longitude,
                  QString *errorText);

} // namespace plenmark
