// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes as a rich-text document and lays the result out at the width of the
// description window, which must end cleanly whatever the input.
#include "dialogs/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// Qt's document layout keeps positions below INT_MAX / 256 pixels and never finishes a
// document taller than that (3300 lines of 1638 pt text, or 26 at 132-line spacing).
// The description is a few thousand pixels tall; documents that might come within half
// of the limit are read but not laid out.
constexpr double kLayoutLimit = std::numeric_limits<int>::max() / 256 / 2.0;

// A bound on the laid-out height: every character on a line of its own, each line as
// tall as the block's largest font with room to spare for ascent, descent and leading.
double HeightBound(const QTextDocument &document)
{
    double total = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        double points = std::max(12.0, block.charFormat().fontPointSize());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            points = std::max(points, it.fragment().charFormat().fontPointSize());
        const QTextBlockFormat format = block.blockFormat();
        double line = points * 96.0 / 72.0 * 3.0;
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            line *= std::max(1.0, format.lineHeight() / 100.0);
            break;
        case QTextBlockFormat::FixedHeight:
            line = std::max(line, format.lineHeight());
            break;
        case QTextBlockFormat::MinimumHeight:
            line = std::max(line, format.lineHeight());
            break;
        default:
            line += std::max(0.0, format.lineHeight());
            break;
        }
        total += format.topMargin() + format.bottomMargin() + block.length() * line;
    }
    return total;
}

} // namespace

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
    if (HeightBound(document) >= kLayoutLimit)
        return 0;
    document.setTextWidth(793);
    (void)document.documentLayout()->documentSize();
    return 0;
}
