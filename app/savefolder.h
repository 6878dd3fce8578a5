// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plenmark {

// The folder a save dialog starts in: the user's documents folder when it exists, else
// the home folder, else the working folder. Never one that is not there, where pressing
// Save at once would fail.
// Example: with no ~/Documents, /home/asha rather than /home/asha/Documents.
QString SaveDialogFolder();

} // namespace plenmark
