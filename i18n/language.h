// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace plenmark {

// The QSettings key of the language chosen in the program: its code.
inline constexpr char kLanguageSetting[] = "language";

// The languages the program speaks. English is the source of every text and needs no
// translation loaded.
enum class Language { English, Hindi };

// "en" or "hi", in any case, with or without a region ("hi_IN", "en-GB"); nothing for any
// other code.
std::optional<Language> LanguageFromCode(QStringView code);
QString LanguageCode(Language language);

// The language's own name, as a choice of it is shown: "English", "हिन्दी".
QString LanguageName(Language language);

// Hindi for a Hindi locale, English for any other.
Language LanguageOfLocale(const QLocale &locale);

// The language to speak: the command line's, else the one chosen in the program (the
// stored code), else the system's. A code that names no language counts as absent.
Language ChooseLanguage(const std::optional<QString> &commandLine, const QString &stored, const QLocale &system);

// The resource that holds the program's translation into the language; the empty text
// for English, which needs none.
QString TranslationResource(Language language);

// The resource that holds the translation of Qt's own texts the program shows (its
// dialogs' buttons and labels, an entry box's menu); the empty text for English.
QString QtTranslationResource(Language language);

// Loads the program's translation for the language, and Qt's, into the running application,
// replacing any loaded before; English removes it. False if the translation could not be
// loaded, in which case the program speaks English.
bool InstallLanguage(Language language);

// The language of the texts the program shows now.
Language InstalledLanguage();

} // namespace plenmark
