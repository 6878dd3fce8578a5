// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/contrasttable/contrasttable.h"

#include "style/look.h"

namespace plenmark {

namespace {

// Builds one Markdown document as a string: a fixed introduction, a table with one row for each
// contrast pair, and fixed closing notes. Each row asks for the same pair twice, once per look, so
// its colours and ratios come from the colour table and are not typed here. The small helpers only
// turn a colour, a ground or a ratio into cell text, and keep no state between calls.
QString Hex(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toUpper();
}

// "#808000 on #FFFFFF–#DCDAC8": the ink, and the ground or the ends of its gradient.
QString Colours(Look look, const ContrastPair &pair)
{
    QString ground = Hex(Colour(look, pair.ground));
    // What is compared is the pair's two entries, not the colours they resolve to in this look, so
    // two entries that share a colour in one look still print as a range.
    if (pair.groundEnd != pair.ground)
        ground += QStringLiteral("–") + Hex(Colour(look, pair.groundEnd));
    return QStringLiteral("`%1` on `%2`").arg(Hex(Colour(look, pair.ink)), ground);
}

// "3.87, under 4.5" for a ratio short of what the pair needs.
QString Ratio(Look look, const ContrastPair &pair)
{
    const double ratio = LeastContrast(look, pair);
    QString text = QString::number(ratio, 'f', 2);
    // The test uses the unrounded ratio, not the printed one: 4.496 against a need of 4.5 shows as
    // "4.50, under 4.5" and is still bold.
    if (ratio < pair.least)
        text = QStringLiteral("**%1, under %2**").arg(text, QString::number(pair.least));
    return text;
}

} // namespace

QString ContrastTableMarkdown()
{
    QString md = QStringLiteral(
        "# Contrast of Plenmark's colours\n"
        "\n"
        "Every text, line and focus frame that the window, its drawings, the description and the about box\n"
        "show, with the ground it stands on, and their contrast ratio by the WCAG 2 formula, in the design's\n"
        "look and in high contrast (the \"High contrast\" box in the panel). A text needs 4.5:1, a line or a\n"
        "frame 3:1; on the tool bar's gradient the ratio is that of its worst point. A ratio short of what the\n"
        "pair needs is in bold.\n"
        "\n"
        "This file is made from the colour table in `style/look.cpp` by `plenmark-contrasttable`\n"
        "(`make contrast-table` writes it again); the test `tst_look` fails when it is out of date, and\n"
        "when a pair in high contrast, or a pair whose design colour was darkened, falls short.\n"
        "\n"
        "| what | needs | design's look | ratio | high contrast | ratio |\n"
        "|---|---|---|---|---|---|\n");
    for (const ContrastPair &pair : ContrastPairs()) {
        QString what = QString::fromUtf8(pair.what);
        if (pair.fixedInDesign)
            what += QStringLiteral(" (darkened in the design's look too)");
        // The six values fill the header's columns in order, so a change to one needs the other.
        // One arg() call replaces them together, so a percent sign in a description is not taken
        // for a placeholder.
        md += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                  .arg(what, QString::number(pair.least), Colours(Look::Design, pair), Ratio(Look::Design, pair),
                       Colours(Look::HighContrast, pair), Ratio(Look::HighContrast, pair));
    }
    md += QStringLiteral(
        "\n"
        "Left out: the greyed text of a control that is resting (such as Previous before START), which\n"
        "tells it apart and is the system's; the sheet number drawn large and pale behind a step's diagram,\n"
        "a watermark under the drawing (the panel shows the number to read); and the handout and the\n"
        "Practice summary, which are printed in the design's colours. Dialogs of the system's own (messages,\n"
        "the file dialogs) take the system's colours.\n"
        "\n"
        "In high contrast the step drawing now blinks between purple and dark green, and the sheet number\n"
        "and the instructions between purple and blue, where the design blinks through fuchsia; every\n"
        "blink stops 5 seconds after it began, and leaves its text in purple.\n");
    return md;
}

} // namespace plenmark
