// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace plenmark {

namespace {

// One row per role, in the order of ColourRole: its colour in the design's look and in
// high contrast, as 0xRRGGBB.
struct ColourRow {
    ColourRole role;
    QRgb design;
    QRgb highContrast;
};

using R = ColourRole;

constexpr std::array kColours{
    ColourRow{R::Window, 0xFFFBF0, 0xFFFBF0},
    ColourRow{R::Well, 0xFFFFFF, 0xFFFFFF},
    ColourRow{R::FoundTint, 0xD7FFEB, 0xD7FFEB},
    ColourRow{R::ToolBarTop, 0xFFFFFF, 0xFFFFFF},
    ColourRow{R::ToolBarBottom, 0xDCDAC8, 0xDCDAC8},
    ColourRow{R::Drawing, 0xFFFFFF, 0xFFFFFF},
    ColourRow{R::MapFill, 0xFFF3E8, 0xFFF3E8},
    ColourRow{R::Page, 0xFFFFFF, 0xFFFFFF},
    ColourRow{R::AboutFace, 0xF0F0F0, 0xF0F0F0},

    ColourRow{R::PanelText, 0x0000FF, 0x0000FF},
    ColourRow{R::ChoiceText, 0x800000, 0x800000},
    ColourRow{R::InputCaption, 0xFF0000, 0xC00000},
    ColourRow{R::ColumnHeading, 0x808080, 0x595959},
    ColourRow{R::PlainText, 0x000000, 0x000000},
    // The design's red, #FF0000, read at 4.00:1 in the white boxes.
    ColourRow{R::EntryText, 0xE00000, 0xC00000},
    ColourRow{R::Placeholder, 0x707070, 0x595959},
    // High contrast marks the step drawing in purple where the design blinks fuchsia.
    ColourRow{R::StepRunning, 0xFF00FF, 0x800080},
    ColourRow{R::StepDone, 0x008000, 0x006400},
    ColourRow{R::BarText, 0x808000, 0x5C5C00},
    ColourRow{R::FocusFrame, 0x808000, 0x5C5C00},
    ColourRow{R::SheetCaption, 0x808000, 0x5C5C00},
    ColourRow{R::Emphasis, 0x800080, 0x800080},
    ColourRow{R::SheetNumberDrawing, 0x808080, 0x595959},
    ColourRow{R::EmphasisBlink, 0xFF00FF, 0x0000FF},

    ColourRow{R::DrawingText, 0x000000, 0x000000},
    ColourRow{R::DivisionValue, 0x808080, 0x595959},
    ColourRow{R::BlockLabel, 0x0000FF, 0x0000FF},
    ColourRow{R::FoundValue, 0x008000, 0x006400},
    ColourRow{R::FoundLine, 0xFF0000, 0xC00000},
    // In not-xor over the white paper a line shows in its own colour.
    ColourRow{R::SearchLine, 0xFFFF00, 0xA67C00},
    ColourRow{R::GridLine, 0x808080, 0x808080},
    ColourRow{R::Outline, 0xFFC68C, 0xB0703A},
    ColourRow{R::BeyondIndia, 0x969696, 0x595959},

    // The design's orange, #FF6600, read at 2.94:1 on the white page.
    ColourRow{R::DescriptionLead, 0xC05000, 0xA34200},
    ColourRow{R::DescriptionHeading, 0x0000FF, 0x0000FF},
    ColourRow{R::DescriptionText, 0x000000, 0x000000},
    ColourRow{R::AboutTitle, 0x800000, 0x800000},
    ColourRow{R::AboutSubtitle, 0x800080, 0x800080},
    ColourRow{R::AboutDate, 0x008080, 0x005F5F},
    ColourRow{R::AboutCredit, 0x000080, 0x000080},
    ColourRow{R::AboutSource, 0x0000FF, 0x0000FF},
    ColourRow{R::AboutNote, 0x808080, 0x595959},
};

constexpr bool InRoleOrder()
{
    for (std::size_t i = 0; i < kColours.size(); ++i)
        if (static_cast<std::size_t>(kColours[i].role) != i)
            return false;
    return kColours.back().role == ColourRole::AboutNote;
}
static_assert(InRoleOrder(), "one row per colour role, in the enum's order");

constexpr double kText = 4.5;
constexpr double kLine = 3.0;

ContrastPair Plain(const char *what, ColourRole ink, ColourRole ground, double least = kText, bool fixed = false)
{
    return {what, ink, ground, ground, least, fixed};
}

const ContrastPair kPairs[] = {
    Plain("Titles of the step list and Practice, the score, the pointer's reading, the instructions during a run",
          R::PanelText, R::Window),
    Plain("Titles and buttons of Speed, Series, Mode, Language and the difficulty; \"High contrast\"; the series "
          "waiting for Clear",
          R::ChoiceText, R::Window),
    Plain("\"Input\"", R::InputCaption, R::Window),
    Plain("\"Degrees\", \"Minutes\", \"Seconds\"", R::ColumnHeading, R::Window),
    Plain("\"Latitude\", \"Longitude\", \"Place\", \"Find a sheet\"; a step not yet shown; the sheet asked in Practice",
          R::PlainText, R::Window),
    Plain("Digits and names typed into the entry boxes, Place, Find a sheet and the answer", R::EntryText, R::Well,
          kText, true),
    Plain("The example in an empty Place, Find a sheet or answer box", R::Placeholder, R::Well, kText, true),
    Plain("The step drawing now, and its blink", R::StepRunning, R::FoundTint),
    Plain("A step shown", R::StepDone, R::Window),
    Plain("The step on show, once shown, and the other colour of a drawing step's blink", R::StepDone, R::FoundTint),
    {"Buttons of the tool bar, Play, Save handout and Practice's buttons, on their gradient", R::BarText, R::ToolBarTop,
     R::ToolBarBottom, kText, false},
    {"The focus frame of those buttons", R::FocusFrame, R::ToolBarTop, R::ToolBarBottom, kLine, false},
    Plain("The focus frame of the instructions box", R::FocusFrame, R::Window, kLine),
    Plain("\"Map Sheet Number\"", R::SheetCaption, R::Window),
    Plain("The sheet number; the instructions before START", R::Emphasis, R::Window),
    Plain("The sheet number while a step draws", R::SheetNumberDrawing, R::Window),
    Plain("The other colour of the blinking sheet number and instructions", R::EmphasisBlink, R::Window),

    Plain("The diagram's corner values; the key map's values and sheet numbers", R::DrawingText, R::Drawing),
    Plain("The diagram's values along its dividing lines", R::DivisionValue, R::Drawing),
    Plain("The diagram's block letters and numbers", R::BlockLabel, R::Drawing),
    Plain("The diagram's values of the block found", R::FoundValue, R::Drawing),
    Plain("The key map's values passed by the search, on their box", R::FoundValue, R::MapFill),
    Plain("The lines that bound the block or sheet found; the point's ring", R::FoundLine, R::Drawing, kLine),
    Plain("The same lines across India on the key map", R::FoundLine, R::MapFill, kLine),
    Plain("The line that walks the rows and columns", R::SearchLine, R::Drawing, kLine),
    Plain("The key map's parallels and meridians", R::GridLine, R::Drawing, kLine),
    Plain("India's outline", R::Outline, R::Drawing, kLine),
    Plain("The key map's numbers of the old series' sheets beyond India", R::BeyondIndia, R::Drawing),

    Plain("The description's opening and each scale's measure", R::DescriptionLead, R::Page, kText, true),
    Plain("The description's scale names", R::DescriptionHeading, R::Page),
    Plain("The description's text", R::DescriptionText, R::Page),
    Plain("The about box: \"PLENMARK\"", R::AboutTitle, R::AboutFace),
    Plain("The about box: what the program teaches", R::AboutSubtitle, R::AboutFace),
    Plain("The about box: the date", R::AboutDate, R::AboutFace),
    Plain("The about box: the credits and the website", R::AboutCredit, R::AboutFace),
    Plain("The about box: \"Maps: Survey of India\"", R::AboutSource, R::AboutFace),
    Plain("The about box: the licence and the place names' credit", R::AboutNote, R::AboutFace),
};

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A channel of a gradient `t` of the way from `from` to `to`, as QPainter blends it.
int Blend(int from, int to, double t)
{
    return static_cast<int>(std::lround(from + (to - from) * t));
}

} // namespace

QColor Colour(Look look, ColourRole role)
{
    const ColourRow &row = kColours[static_cast<std::size_t>(role)];
    return QColor::fromRgb(look == Look::HighContrast ? row.highContrast : row.design);
}

double RelativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::span<const ContrastPair> ContrastPairs()
{
    return kPairs;
}

double LeastContrast(Look look, const ContrastPair &pair)
{
    const QColor ink = Colour(look, pair.ink);
    const QColor from = Colour(look, pair.ground);
    const QColor to = Colour(look, pair.groundEnd);
    // Every step of 8 bits a channel can take between the ends, and the ends themselves.
    constexpr int kSteps = 256;
    double least = ContrastRatio(ink, to);
    for (int i = 0; i < kSteps; ++i) {
        const double t = double(i) / kSteps;
        const QColor point(Blend(from.red(), to.red(), t), Blend(from.green(), to.green(), t),
                           Blend(from.blue(), to.blue(), t));
        least = std::min(least, ContrastRatio(ink, point));
    }
    return least;
}

bool BlinkGoesOn(Look look, int tick, int intervalMs)
{
    return look == Look::Design || static_cast<long long>(tick) * intervalMs < kHighContrastBlinkMs;
}

bool IsHighContrastPalette(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const double least = std::min(ContrastRatio(palette.color(QPalette::Active, QPalette::WindowText), window),
                                  ContrastRatio(palette.color(QPalette::Active, QPalette::Text),
                                                palette.color(QPalette::Active, QPalette::Base)));
    // A window darker than mid-grey, whose light text reads against it.
    const bool dark = RelativeLuminance(window) < 0.18;
    return least >= (dark ? 14.0 : 19.0);
}

} // namespace plenmark
