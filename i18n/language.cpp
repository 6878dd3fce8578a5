// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <vector>

namespace plenmark {

namespace {

// The program's own texts, and Qt's own that it shows.
std::vector<std::unique_ptr<QTranslator>> &LoadedTranslators()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

Language &Installed()
{
    static Language language = Language::English;
    return language;
}

} // namespace

std::optional<Language> LanguageFromCode(QStringView code)
{
    const qsizetype cut = code.indexOf(QRegularExpression(QStringLiteral("[_-]")));
    const QStringView base = cut < 0 ? code : code.left(cut);
    if (base.compare(QLatin1StringView("en"), Qt::CaseInsensitive) == 0)
        return Language::English;
    if (base.compare(QLatin1StringView("hi"), Qt::CaseInsensitive) == 0)
        return Language::Hindi;
    return std::nullopt;
}

QString LanguageCode(Language language)
{
    return language == Language::Hindi ? QStringLiteral("hi") : QStringLiteral("en");
}

QString LanguageName(Language language)
{
    return language == Language::Hindi ? QStringLiteral("हिन्दी") : QStringLiteral("English");
}

Language LanguageOfLocale(const QLocale &locale)
{
    return locale.language() == QLocale::Hindi ? Language::Hindi : Language::English;
}

Language ChooseLanguage(const std::optional<QString> &commandLine, const QString &stored, const QLocale &system)
{
    if (commandLine) {
        if (const auto language = LanguageFromCode(*commandLine))
            return *language;
    }
    if (const auto language = LanguageFromCode(stored))
        return *language;
    return LanguageOfLocale(system);
}

QString TranslationResource(Language language)
{
    return language == Language::English ? QString()
                                         : QStringLiteral(":/i18n/plenmark_%1.qm").arg(LanguageCode(language));
}

QString QtTranslationResource(Language language)
{
    return language == Language::English ? QString() : QStringLiteral(":/i18n/qt_%1.qm").arg(LanguageCode(language));
}

bool InstallLanguage(Language language)
{
    std::vector<std::unique_ptr<QTranslator>> &loaded = LoadedTranslators();
    for (const std::unique_ptr<QTranslator> &translator : loaded)
        QCoreApplication::removeTranslator(translator.get());
    loaded.clear();
    Installed() = Language::English;
    if (language == Language::English)
        return true;
    for (const QString &resource : {QtTranslationResource(language), TranslationResource(language)}) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(resource) || !QCoreApplication::installTranslator(translator.get())) {
            for (const std::unique_ptr<QTranslator> &installed : loaded)
                QCoreApplication::removeTranslator(installed.get());
            loaded.clear();
            return false;
        }
        loaded.push_back(std::move(translator));
    }
    Installed() = language;
    return true;
}

Language InstalledLanguage()
{
    return Installed();
}

} // namespace plenmark
