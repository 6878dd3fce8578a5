// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon at every shipped size into a hicolor theme folder:
//   plenmark-icongen packaging/icons/hicolor
#include "packaging/icongen/icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// Takes the theme folder from the command line and writes one PNG per layout below it, creating
// folders as needed. The first failure ends the run with status 1, leaving the icons already
// written in place; a wrong argument count gives 2.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: plenmark-icongen HICOLOR-FOLDER\n");
        return 2;
    }
    const QDir theme(args.at(1));
    for (const plenmark::icon::IconLayout &layout : plenmark::icon::Layouts()) {
        const QString path = theme.filePath(plenmark::icon::IconPath(layout.sizePx));
        // The folder has to exist before the save, and mkpath also succeeds when it already does.
        if (!QDir().mkpath(QFileInfo(path).path()) || !plenmark::icon::DrawIcon(layout).save(path, "PNG")) {
            std::fprintf(stderr, "plenmark-icongen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
