// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/savefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plenmark {

// Tests the candidates on disk in order of preference, afresh at each call.
QString SaveDialogFolder()
{
    for (const QString &folder :
         {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()}) {
        // writableLocation gives an empty string when it cannot determine the location.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::currentPath();
}

} // namespace plenmark
