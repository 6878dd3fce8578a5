// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style/look.h"

#include <QPalette>
#include <QString>
#include <QStringView>

#include <optional>

namespace plenmark {

// The settings file's key of the look chosen in the window, and its two values.
inline constexpr char kLookSetting[] = "look";

// "design" or "high-contrast"; nothing for any other text.
std::optional<Look> LookFromCode(QStringView code);
QString LookCode(Look look);

// The look chosen in the window and stored in the settings file; nothing when none is,
// when the stored text names no look, or when the file is not a regular file.
std::optional<Look> StoredLook();

// Stores the look chosen for this and every later start. False, with a sentence in
// `reasonText` in the installed language, when the settings file cannot take it.
bool StoreLook(Look look, QString *reasonText);

// The look to show: the one chosen, else high contrast under a high-contrast palette of
// the system's (IsHighContrastPalette), else the design's.
Look ChooseLook(std::optional<Look> chosen, const QPalette &system);

} // namespace plenmark
