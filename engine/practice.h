// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"
#include "engine/message.h"
#include "engine/numbering.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plenmark {

// Practice: the program gives a point, the student writes its sheet number scale by
// scale, and each answer is checked with a sentence that says what is wrong and why.
// Everything here reads the level tables of engine/numbering.h.

// The box the entry boxes take, in whole seconds of arc, both ends in: latitude 4° to
// 37°59'59" N, longitude 68° to 97°59'59" E.
inline constexpr std::int32_t kPracticeSouthSec = 4 * 3600;
inline constexpr std::int32_t kPracticeNorthSec = 38 * 3600 - 1;
inline constexpr std::int32_t kPracticeWestSec = 68 * 3600;
inline constexpr std::int32_t kPracticeEastSec = 98 * 3600 - 1;

// Seconds of arc either side of a dividing line within which a Hard point lies.
inline constexpr std::int32_t kHardLineSec = 3;

// How a practice point sits among the sheet lines of its series.
//   Easy:   whole minutes (seconds 0), and at every level of the series the point lies at
//           least a quarter of its block's height from the block's south and north edges
//           and a quarter of its width from its west and east edges.
//   Normal: any whole second.
//   Hard:   whole seconds, and at some level of the series the latitude, the longitude or
//           both lie within kHardLineSec (3") of a dividing line of that level, the line
//           itself included: for a block of height h, latitude % h <= 3 or >= h - 3, and
//           the same for the longitude and the width. Half of the draws put one
//           coordinate near a line of one level and leave the other free; the other half
//           put both near lines of the same level, so the point lies within 3" of a block
//           corner and in a corner block of its parent at every finer level. The level is
//           drawn evenly from all levels of the series, the index sheet's included, so
//           the lines of coarse sheets come up as often as those of fine ones.
enum class Difficulty : std::uint8_t { Easy, Normal, Hard };

// A point to practise on: latitude north and longitude east in whole seconds of arc.
struct PracticePoint {
    std::int32_t latSec = 0;
    std::int32_t lonSec = 0;
    bool fallback = false; // no drawn point passed within the tries: the fixed point below

    DegMinSec Latitude() const;
    DegMinSec Longitude() const;

    friend bool operator==(const PracticePoint &, const PracticePoint &) = default;
};

// Whether a point is on land, latitude and longitude in seconds of arc.
using OnLandTest = std::function<bool(std::int32_t latSec, std::int32_t lonSec)>;

// The most points the generator draws before it falls back.
inline constexpr int kPracticeTries = 1000;

// Draws a point for `difficulty` from the generator state `rngState` (SplitMix64; any
// value is a seed, and the state moves on so that the next call draws another point).
// The point lies in the entry boxes' box, every level of the series names a published
// sheet there (PublishedLevels, engine/numbering.h), and for the
// Open Series onLand holds for it (an empty onLand accepts every point; the old series,
// which numbers land beyond India's borders, does not ask it). The same state, series,
// difficulty and onLand give the same point on every machine.
// Work is bounded: after kPracticeTries points that fail, the result is a fixed point
// that suits the difficulty in both series, with `fallback` set, whatever onLand says:
// 25°19' N 74°19' E (G43O, old 45K) for Easy and Normal, 25°00' N 74°19' E (on the
// parallel between G43O and G43U, and between old 45K and 45L) for Hard.
// Example: two calls from the state 1 give two different points; setting the state back
// to 1 gives the first point again.
PracticePoint GeneratePracticePoint(Series series, Difficulty difficulty, std::uint64_t &rngState,
                                    const OnLandTest &onLand);

// Whether the point is one `difficulty` would give, judged on the lines alone (the box,
// PublishedLevels and onLand are not read). Normal accepts every point.
bool SuitsDifficulty(Series series, Difficulty difficulty, std::int32_t latSec, std::int32_t lonSec);

// What is wrong with an answer, judged part by part from the 1:1,000,000 sheet down.
enum class AnswerFault : std::uint8_t {
    Right,           // the sheet that holds the point, in any spelling the decoder reads
    Malformed,       // the text names no sheet (the decoder's message says why)
    OtherSeries,     // a sheet of the other series
    OtherScale,      // a sheet of this series at another scale
    WrongIndexSheet, // old series: the 1:1,000,000 sheet is wrong
    WrongBand,       // Open Series: the band letter is wrong (the zone may be wrong too)
    WrongZone,       // Open Series: the band letter is right and the zone number wrong
    WrongBlock,      // the level's own letter or number is wrong, its parent right
    WrongQuarter,    // the level's own quarter is wrong, its parent right
    WrongParent,     // a coarser part below the 1:1,000,000 sheet is wrong
    NoSheet,         // the series has no sheet of the level at the point: nothing to check
};

// How much a wrong answer's sentence tells. Reasoning, for the first wrong answer to a
// sheet: which band or zone, which row and column, which side of a halving line holds the
// point, and where the student's sheet lies, naming neither the right sheet nor its part.
// WithAnswer, for a later one: the same reason ending in the right part ("so the
// 1:250,000 block is T, not S").
enum class Explain : std::uint8_t { Reasoning, WithAnswer };

struct AnswerCheck {
    AnswerFault fault = AnswerFault::NoSheet;
    Sheet expected;             // the sheet of the level that holds the point (empty with NoSheet)
    std::string explanation;    // one or two sentences for the student, UTF-8, no line break
    Message explanationMessage; // the same sentences as a message, for the student's language
};

// Checks the student's `answer` for the sheet of `level` of `series` that holds the point
// (latitude and longitude in seconds of arc). The answer is read by DecodeSheetNumber,
// so blanks, case, separators and leading zeros do not matter ("g43t7" and "G-43-T/07"
// are right for G43T07). A wrong sheet of the right series and scale is compared with
// the right one level by level along its parents, from the 1:1,000,000 sheet down, and
// the first part that differs names the fault; a wrong 1:1,000,000 sheet is always
// WrongBand, WrongZone or WrongIndexSheet, at any level. `explain` says whether that
// part's sentence gives the right part (Explain above); the other faults' sentences name
// no answer either way. Where the point lies on a dividing line of the part that differs
// and the student's sheet lies across it, a second sentence gives the rule for a point on
// a line (a point on a dividing parallel belongs to the block north of it, on a dividing
// meridian to the block east of it). The point's angles are written as people read them
// (24°25′0″), a sheet's edges as short as they go (24°, 24°15′), sheet numbers in their
// canonical form, and the student's text is quoted only when it names no sheet, shown as
// typed when it holds only letters, digits and separators (at most 20 of them), otherwise
// as QuoteForError gives it.
// Examples for 24°25' N 73°25' E, Open Series, WithAnswer:
//   level 1, "H43"      -> WrongBand, "The latitude 24°25′0″ lies between 24° and 28°, so
//                          the band letter is G, not H."
//   level 2, "G43S"     -> WrongBlock, "The point lies in the fourth row and second column
//                          of G43, so the 1:250,000 block is T, not S."
//   level 3, "G43S07"   -> WrongParent, "The 1:250,000 part of G43S07 is wrong: the point
//                          lies in the fourth row and second column of G43, so the
//                          1:250,000 block is T, not S."
//   level 4, "G43T07NE" -> Right; "G43T07/SE" -> WrongQuarter, "The point is in the
//                          north-eastern quarter, so the 1:25,000 sheet ends in /NE, not /SE."
//   level 3, "G43T"     -> OtherScale, "G43T is a sheet of another scale, 1:250,000, and it
//                          holds the point; this step asks for the 1:50,000 sheet."
//   level 2, "G43Z"     -> Malformed, "G43Z: a 1:250,000 block is a letter from A to X"
//   level 3, "G43T07"   -> Right, "Right: the 1:50,000 sheet is G43T07."
// The same with Reasoning:
//   level 2, "G43S"     -> WrongBlock, "The point lies in the fourth row and second column
//                          of G43, and S in the fourth row and first column: count the
//                          1:250,000 blocks row by row from A in the north-west."
//   level 4, "G43T07/SE" -> WrongQuarter, "/SE lies south of 24°22′30″, the parallel that
//                          halves G43T07, and the point lies north of it."
// At 25°0' N 73°25' E, level 2, "G43T" (the block south of the parallel) -> WrongBlock,
// "... The latitude 25°0′0″ lies on a parallel that divides the 1:250,000 sheets: a point
// on a dividing parallel belongs to the block north of it."
// A level outside the series' table or a point the series does not number gets NoSheet
// and a sentence saying that the series has no such sheet there.
AnswerCheck CheckAnswer(Series series, int level, std::int32_t latSec, std::int32_t lonSec, std::string_view answer,
                        Explain explain = Explain::WithAnswer);

} // namespace plenmark
