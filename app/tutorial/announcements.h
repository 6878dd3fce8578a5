// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tutorial/practice.h"
#include "app/tutorial/session.h"
#include "engine/numbering.h"

#include <QString>
#include <QStringList>

namespace plenmark {

// What a screen reader is told as the tutorial goes on, in the language in force: short
// sentences for the ear, with no word joiners and no line breaks. The window says them
// through its Announcer (app/announcer.h) while the keyboard stays where it is.

// When `step` begins: its place in the series, its caption and its first instruction.
// Example: Open, step 1 -> "Step 2 of 6: Calculate 1:250,000 Sheet Number. Draw a
// rectangle representing 1:1M sheet and write corner Lat. Long. from Index map of
// India."; the empty text outside the series.
QString StepStartAnnouncement(Series series, int step);

// When a step has drawn: the sheet it found and the lines it added to the instructions;
// where it found no published sheet, or no block, only those lines say so.
// Example: Open, step 1 at 24°25' N 73°25' E -> "The 1:250,000 sheet is G43T. In the Old
// Series this sheet is 45H."
QString StepEndAnnouncement(Series series, const StepOutcome &outcome);

// A practice point as it is asked: the point, then what to find.
// Example: 24°25'0" N 73°25'0" E, 1:1,000,000 -> "The point is 24°25′0″ N 73°25′0″ E.
// Find the 1:1,000,000 sheet that holds this point and type its number, then press
// Enter."
QString PracticePointAnnouncement(std::int32_t latSec, std::int32_t lonSec, const QString &askLine);

// The practice score in words: "Score: 2 right first time, 1 after a hint, 0 shown."
QString PracticeScoreAnnouncement(const PracticeRecord::Score &score);

// Lines as one text for the ear: each without the joiners that keep numbers whole on
// screen, one after another; empty lines left out.
QString SpokenText(const QStringList &lines);

} // namespace plenmark
