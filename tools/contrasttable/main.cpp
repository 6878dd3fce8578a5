// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-contrasttable [FILE]: writes the contrast table (docs/contrast.md) to FILE, or
// to standard output.
#include "tools/contrasttable/contrasttable.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QByteArray table = plenmark::ContrastTableMarkdown().toUtf8();
    if (argc < 2) {
        std::fwrite(table.constData(), 1, static_cast<std::size_t>(table.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QSaveFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size() || !file.commit()) {
        std::fprintf(stderr, "plenmark-contrasttable: %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
