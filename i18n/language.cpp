// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace plenmark {

namespace {

std::unique_ptr<QTranslator> &LoadedTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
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

bool InstallLanguage(Language language)
{
    std::unique_ptr<QTranslator> &loaded = LoadedTranslator();
    if (loaded) {
        QCoreApplication::removeTranslator(loaded.get());
        loaded.reset();
    }
    Installed() = Language::English;
    if (language == Language::English)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(TranslationResource(language)) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    loaded = std::move(translator);
    Installed() = language;
    return true;
}

Language InstalledLanguage()
{
    return Installed();
}

} // namespace plenmark
