// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lookchoice.h"

#include "i18n/settingsfile.h"

#include <QCoreApplication>

namespace plenmark {

namespace {

// Turns the choice of look into settings text and back, with the system's palette deciding when
// nothing was chosen. StoreLook writes through LookCode and StoredLook reads through LookFromCode,
// so changing either code makes a choice already stored under it read as none.
constexpr char kDesignCode[] = "design";
constexpr char kHighContrastCode[] = "high-contrast";

} // namespace

std::optional<Look> LookFromCode(QStringView code)
{
    if (code == QLatin1StringView(kDesignCode))
        return Look::Design;
    if (code == QLatin1StringView(kHighContrastCode))
        return Look::HighContrast;
    return std::nullopt;
}

QString LookCode(Look look)
{
    // Any look but HighContrast is written as "design", so a further look needs its own code here
    // and in LookFromCode.
    return QString::fromLatin1(look == Look::HighContrast ? kHighContrastCode : kDesignCode);
}

std::optional<Look> StoredLook()
{
    const StoredSetting stored = ReadStoredSetting(QLatin1StringView(kLookSetting));
    return stored.refused ? std::nullopt : LookFromCode(stored.value);
}

bool StoreLook(Look look, QString *reasonText)
{
    QString problem;
    if (StoreSetting(QLatin1StringView(kLookSetting), LookCode(look), &problem))
        return true;
    // The caller may pass null to get only the result; on success the text is left untouched.
    if (reasonText)
        //: %1 says why, such as: the settings file "…" is not a regular file
        *reasonText =
            QCoreApplication::translate("plenmark::Settings", "The contrast could not be saved: %1.").arg(problem);
    return false;
}

Look ChooseLook(std::optional<Look> chosen, const QPalette &system)
{
    if (chosen)
        return *chosen;
    return IsHighContrastPalette(system) ? Look::HighContrast : Look::Design;
}

} // namespace plenmark
