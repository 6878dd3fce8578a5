// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/settingsfile.h"

#include "i18n/message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace plenmark {

namespace {

constexpr char kLockSuffix[] = ".lock";

// True when nothing is at `path` (a symbolic link to nothing included), or a regular
// file, through any symbolic links.
bool AbsentOrRegular(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() || !info.exists();
}

QString NotRegularText(const QString &path)
{
    //: %1 the settings file's path, in quotes
    return QCoreApplication::translate("plenmark::Settings", "the settings file %1 is not a regular file")
        .arg(QuotedWhole(path));
}

} // namespace

QString SettingsFilePath()
{
    // The organization's name as QSettings fills it in when none is set.
    QString organization = QCoreApplication::organizationName();
    if (organization.isEmpty())
        organization = QStringLiteral("Unknown Organization");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(organization + u'/' + QCoreApplication::applicationName() + QStringLiteral(".conf"));
}

StoredSetting ReadStoredSetting(QLatin1StringView key)
{
    const QString path = SettingsFilePath();
    StoredSetting stored;
    if (!AbsentOrRegular(path)) {
        stored.refused = true;
        return stored;
    }
    if (QFileInfo::exists(path))
        stored.value = QSettings(path, QSettings::IniFormat).value(key).toString();
    return stored;
}

StoredLanguage ReadStoredLanguage()
{
    const StoredSetting stored = ReadStoredSetting(QLatin1StringView(kLanguageSetting));
    return {stored.value, stored.refused};
}

QString RefusedSettingsText()
{
    //: %1 says which file is not a regular file
    return QCoreApplication::translate("plenmark::Settings", "%1; it is left alone and the defaults are used")
        .arg(NotRegularText(SettingsFilePath()));
}

bool StoreSetting(QLatin1StringView key, const QString &value, QString *problemText)
{
    const QString path = SettingsFilePath();
    QString problem;
    // QSettings waits for its lock file without end when it cannot take it, and reads a
    // FIFO there for ever: a lock file that is no regular file is refused as well.
    for (const QString &file : {path, path + QLatin1StringView(kLockSuffix)}) {
        if (!AbsentOrRegular(file)) {
            problem = NotRegularText(file);
            break;
        }
    }
    if (problem.isEmpty()) {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return true;
        //: %1 the settings file's path, in quotes
        problem = QCoreApplication::translate("plenmark::Settings", "the settings file %1 cannot be written")
                      .arg(QuotedWhole(path));
    }
    if (problemText)
        *problemText = problem;
    return false;
}

bool StoreLanguage(Language language, QString *reasonText)
{
    QString problem;
    if (StoreSetting(QLatin1StringView(kLanguageSetting), LanguageCode(language), &problem))
        return true;
    if (reasonText)
        //: %1 says why, such as: the settings file "…" is not a regular file
        *reasonText =
            QCoreApplication::translate("plenmark::Settings", "The language could not be saved: %1.").arg(problem);
    return false;
}

} // namespace plenmark
