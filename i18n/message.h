// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/angletext.h"
#include "engine/degminsec.h"
#include "engine/message.h"
#include "engine/numbering.h"

#include <QString>

namespace plenmark {

// The engine's message in the installed language: each marked text is looked up with
// QCoreApplication::translate under its context and disambiguation, and its
// placeholders %1 to %9 are filled in one pass with its arguments, themselves
// translated the same way; literal arguments (numbers, sheet numbers, angles, quoted
// input) pass unchanged. With no translation installed this is the English text.
// Example: in Hindi, the decoder's "a number from 1 to 16" is "1 से 16 तक की एक संख्या".
QString Translated(const Message &message);

// The text in double quotes and escaped as plenmark::QuoteWhole does, never cut: for a
// file's name in a message. Example: "/tmp/a\nb.pdf" for a name holding a newline.
QString QuotedWhole(const QString &text);

// The text with its sheet numbers and angles made unbreakable where a line may otherwise
// end inside them: a word joiner (U+2060) after each "/" between the parts of a sheet
// number, and a no-break space inside an angle and between it and the N or E after it
// (a scale such as 1:50,000 needs nothing). For text that is shown wrapping; the rest
// is unchanged. Example: "45H/SW at 24° 25′ N" is "45H/", U+2060, "SW at 24°", U+00A0,
// "25′", U+00A0, "N".
QString KeepWhole(const QString &text);

// The text with what KeepWhole added taken out again: the word joiners dropped and the
// no-break spaces made plain. For text the user gives back, as a sheet number pasted
// from a message.
QString WithoutJoiners(const QString &text);

// SeriesName in the installed language.
QString SeriesNameText(Series series);

// An angle in one of the engine's styles (engine/angletext.h), as a QString: the same
// text in every language. Example: 24°25'0" in AngleStyle::Reading is "24°25′0″".
QString AngleString(const DegMinSec &angle, AngleStyle style);
QString AngleString(std::int32_t seconds, AngleStyle style);

} // namespace plenmark
