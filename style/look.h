// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

#include <span>

namespace plenmark {

// The program's two looks. The design's keeps the colours the window was drawn with,
// except where a text read under 4.5:1 and a darker shade costs the design nothing (the
// entry boxes' digits and example text, the description's orange). High contrast gives
// every text at least 4.5:1 against what it stands on (7:1 where the hue allows), every
// line and focus frame at least 3:1, blinks between two readable colours instead of
// through fuchsia, and stops blinking kHighContrastBlinkMs after a blink starts.
enum class Look { Design, HighContrast };

// How long a blink lasts in high contrast, from its start; in the design's look it goes
// on until what it marks changes.
inline constexpr int kHighContrastBlinkMs = 5000;

// Whether a blink goes on at its `tick`th tick (1 the first), ticks `intervalMs` apart:
// always in the design's look; in high contrast until the tick that comes
// kHighContrastBlinkMs or more after the blink began, which ends it. Example: in high
// contrast, ticks 450 ms apart, ticks 1 to 11 blink and tick 12 (5,400 ms) ends it.
bool BlinkGoesOn(Look look, int tick, int intervalMs);

// What a colour of the window, the drawings or the dialogs colours: a text, a line or a
// frame, or a ground they stand on. Each has its colour in each look (Colour).
enum class ColourRole {
    // Grounds.
    Window,        // the window and the panel, the instructions box's page
    Well,          // the entry boxes', the radios' and the check box's wells
    FoundTint,     // the block or sheet found, the number display's box, under the step on show
    ToolBarTop,    // the tool bar's and the panel's button strips' gradient, top
    ToolBarBottom, // and bottom
    Drawing,       // the key map's and the diagram's paper
    MapFill,       // India on the key map, and the boxes of the values the search passes
    Page,          // the description's page
    AboutFace,     // the about box
    // The panel's texts.
    PanelText,          // titles of the step list and Practice, the score, the instructions during a run
    ChoiceText,         // the choices' titles and buttons, the series waiting for Clear
    InputCaption,       // "Input"
    ColumnHeading,      // "Degrees", "Minutes", "Seconds"
    PlainText,          // the rows' names, the steps not yet shown, the sheet asked in Practice
    EntryText,          // what is typed into the boxes
    Placeholder,        // the example an empty box shows
    StepRunning,        // the step drawing now, and the first colour of its blink
    StepDone,           // a step shown, and the second colour of a running step's blink
    BarText,            // the buttons of the tool bar and the panel's strips
    FocusFrame,         // the frame of the button or box that has the keyboard
    SheetCaption,       // "Map Sheet Number"
    Emphasis,           // the sheet number, the instructions before START, Practice's questions
    SheetNumberDrawing, // the sheet number while a step draws
    EmphasisBlink,      // the other colour of the blinking sheet number and instructions
    // The drawings.
    DrawingText,   // the diagram's corner values, the key map's values and sheet numbers
    DivisionValue, // the diagram's values along its dividing lines
    BlockLabel,    // the diagram's block letters and numbers
    FoundValue,    // the values of the lines that bound the block or sheet found
    FoundLine,     // those lines, and the point's ring and cross-hairs
    SearchLine,    // the line that walks the rows and columns, drawn in not-xor
    GridLine,      // the key map's parallels and meridians
    Outline,       // India's outline
    BeyondIndia,   // the key map's numbers of the old series' sheets beyond India
    // The description and the about box.
    DescriptionLead,    // the description's opening and each scale's measure
    DescriptionHeading, // each scale's name
    DescriptionText,    // the rest
    AboutTitle,         // "PLENMARK"
    AboutSubtitle,      // what the program teaches
    AboutDate,          // the date line
    AboutCredit,        // the credits and the website
    AboutSource,        // where the maps come from
    AboutNote,          // the licence line and the place names' credit
};

// The colour of a role in a look.
QColor Colour(Look look, ColourRole role);

// WCAG 2's relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor &colour);
// WCAG 2's contrast ratio of two opaque colours, 1 (the same) to 21 (black on white),
// in either order. Example: #808080 on #FFFFFF -> 3.95.
double ContrastRatio(const QColor &a, const QColor &b);

// A text, line or frame and the ground it stands on, wherever the window, the drawings or
// the dialogs show them together. A ground that runs from one colour to another (the
// tool bar's gradient) names both ends; a plain ground names itself twice.
struct ContrastPair {
    const char *what; // in English, as docs/contrast.md lists it
    ColourRole ink;
    ColourRole ground;
    ColourRole groundEnd;
    double least;       // what it must reach in high contrast: 4.5 for text, 3 for lines and frames
    bool fixedInDesign; // the design's colour was changed to reach `least`
};

// Every pair the program shows, the panel's first, then the drawings', the description's
// and the about box's.
std::span<const ContrastPair> ContrastPairs();

// The pair's lowest contrast ratio in a look: on a gradient, at its worst point, the
// gradient's colours taken as the painter blends them, channel by channel.
double LeastContrast(Look look, const ContrastPair &pair);

// Whether a palette is a high-contrast one, which the program follows when no look has
// been chosen: its window text on its window and its text on its base both reach 14:1
// over a dark window, or 19:1 over a light one. Ordinary dark palettes stay near 11:1 and
// ordinary light ones, black on a pale grey, near 18:1; high-contrast ones are white or
// yellow on black (15:1 to 21:1) or black on white (21:1).
bool IsHighContrastPalette(const QPalette &palette);

} // namespace plenmark
