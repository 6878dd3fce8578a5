// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes as a rich-text document and lays the result out at the width of the
// description window, which must end cleanly whatever the input.
#include "dialogs/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Laying text out needs fonts, and fonts need an application; no screen is used.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument document;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    plenmark::ReadRtf(bytes, document);
    document.setTextWidth(793);
    (void)document.documentLayout()->documentSize();
    return 0;
}
