// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"
#include "engine/gazetteer.h"
#include "engine/numbering.h"
#include "engine/tutorialsteps.h"

#include <QString>
#include <QStringList>

namespace plenmark {

// The steps of the tutorial in each series and what the instructions box says at each.
// Step 0 finds the 1:1,000,000 index sheet on the key map; every later step divides the
// sheet that the step before it found and finds one level of the series' table. The
// Open Series has six steps, down to 1:2,000; the old series four, down to 1:25,000,
// its 1:100,000 quarters named at the step that finds their 1:250,000 sheet.

// A level's scale as the Next button names it: "1:1M", "1:250K" ... "1:2K"; the empty
// text for a level outside the series' table (0 included).
QString ShortScaleName(Series series, int level);

// The instructions shown while `step` runs, one paragraph a line, from the step table
// (engine/tutorialsteps.h) in the language in force; none for a step outside the series.
QStringList StepInstructions(Series series, int step);

// The step list's name for `step`, e.g. "Calculate 1:250,000 Sheet Number"; the empty
// text outside the series.
QString StepCaption(Series series, int step);

// The lines added to the instructions once `step` has found the block that holds the
// point (seconds of arc). At the old 1:250,000 step, the 1:100,000 quarter that holds
// it ("The 1:250,000 sheet is also divided into four 1:100,000 sheets, NW, NE, SW and
// SE; this point lies in 45H/SW."); last, at a scale whose sheets both series share
// (1:250,000, 1:50,000, 1:25,000), the number of the same sheet in the other series
// ("In the Old Series this sheet is 45H/7.") or, where that series numbers nothing,
// "The Old Series does not number this point.". None at the other steps.
QStringList StepResultLines(Series series, int step, std::int32_t latSec, std::int32_t lonSec);

// Whether the block that `step` finds at the point (seconds of arc) is a sheet the Survey
// of India publishes: its level lies within PublishedLevels. Example: Open, Kathmandu
// (27°42' N 85°19' E): step 0 (G45) true, step 1 (block B of G45) false.
bool StepFindsPublishedSheet(Series series, int step, std::int32_t latSec, std::int32_t lonSec);

// The line that ends a step whose block holds no published sheet, naming the step's
// scale: "The Survey of India publishes no 1:250,000 sheet for this block: it lies in the
// open sea or beyond India. The steps end here; press Clear to start again."
QString UnpublishedBlockLine(Series series, int step);

// Why START refuses a point the series does not number:
// "The Old Series has no sheet at 10°0′0″ N 70°0′0″ E."
QString NoSheetMessage(Series series, const DegMinSec &lat, const DegMinSec &lon);

// The line under the drawing that reads the point under the pointer: its latitude and
// longitude to the second, then the sheet of `level` that holds it, "—" where the series
// numbers nothing there and marked where the Survey of India does not publish it.
// Example: Old, level 4, 30°19'28" N 78°2'2" E -> "30°19′28″ N 78°02′02″ E · 53J/3";
// Open, level 2, Kathmandu -> "27°42′00″ N 85°19′00″ E · G45B (not published)".
QString PointReadingText(Series series, int level, const LatLonSec &point);

// What the drawing shows, in words for a screen reader: before START the key map; at the
// first step the index sheet that holds the point, with its edges; at a later step the
// sheet it divides, its blocks, and (once `found`) the block that holds the point.
// Examples (24°25' N 73°25' E, Open Series): step 0 found -> "Key map of India; index
// sheet G43 tinted, 24° to 28° N, 72° to 78° E"; step 1 found -> "Sheet G43 divided into
// 24 blocks; block T holds the point, 24° to 25° N, 73° to 74° E".
QString DrawingDescription(Series series, int step, std::int32_t latSec, std::int32_t lonSec, bool found);

// A place's name as the gazetteer writes it, in Latin letters in every language.
QString PlaceName(const Place &place);

// How a place is chosen from a list: its name, then where it lies, so that places of one
// name are told apart; the other English name it was found by comes after the name.
// Example: "Udaipur — Udaipur, Rajasthan"; "Mumbai (Bombay) — Mumbai, Maharashtra".
QString PlaceChoiceText(const PlaceMatch &match);

// The memo's line that names the place chosen for the point, with its state (abroad its
// country) and its point: "Dehradun (Uttarakhand) lies at 30°19′28″ N 78°02′02″ E."
QString PlaceLine(const Place &place);

// Names joined as the language joins a list: "A", "A and B", "A, B and C".
QString JoinedNames(const QStringList &names);

// The line that names the largest places on a sheet, up to four (PlacesOn, largest
// first): "53J/3 covers Dehradun, Mussoorie, Raipur and Clement Town."; empty for a sheet
// with no place on it.
QString PlacesOnSheetLine(const Sheet &sheet);

} // namespace plenmark
