// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "i18n/language.h"

#include <QString>

namespace plenmark {

// The file in which the program keeps what is chosen in its window, the language and the
// look:
// ORGANIZATION/APPLICATION.conf under $XDG_CONFIG_HOME (~/.config/Plenmark/Plenmark.conf),
// where QSettings() keeps the running application's settings. Only this file is read and
// written, and only while it is a regular file (or, to be written, absent): a FIFO in its
// place would hold the program at its start for ever, and neither a FIFO, a device nor a
// directory is ever replaced.
QString SettingsFilePath();

// The text stored under `key` in the settings file, or the empty text when none is.
// `refused` is set when the file is there but is not a regular file, and so was not read.
struct StoredSetting {
    QString value;
    bool refused = false;
};
StoredSetting ReadStoredSetting(QLatin1StringView key);

// Stores a text under `key` in the settings file. False, with what went wrong in
// `problemText` in the installed language ("the settings file "…" is not a regular
// file"), when the file (or the lock file QSettings takes beside it) is there and is not a
// regular file, or when it could not be written.
bool StoreSetting(QLatin1StringView key, const QString &value, QString *problemText);

// The language code stored in the settings file (as written, possibly one that names no
// language), or the empty text when none is. `refused` is set when the file is there but
// is not a regular file, and so was not read.
struct StoredLanguage {
    QString code;
    bool refused = false;
};
StoredLanguage ReadStoredLanguage();

// The line a program says once, on standard error, after ReadStoredLanguage refused the
// file: "the settings file "/home/u/.config/Plenmark/Plenmark.conf" is not a regular
// file; it is left alone and the defaults are used". In the installed language.
QString RefusedSettingsText();

// Stores the language for the program's next start. False, with a sentence in
// `reasonText` in the installed language, when the settings file (or the lock file QSettings
// takes beside it) is there and is not a regular file, or when it could not be written.
bool StoreLanguage(Language language, QString *reasonText);

} // namespace plenmark
