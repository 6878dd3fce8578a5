// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"
#include "engine/message.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plenmark {

enum class Axis { Latitude, Longitude };

// Reads one coordinate, north latitude or east longitude, in one of two forms:
//   D:M:S  whole numbers, minutes and seconds 0..59 ("24:25:0", "073:07:30");
//   D.F    decimal degrees, rounded to the nearest second, halves up ("24.5", "24");
//          the rounding carries into minutes and degrees (24.99999999 -> 25:0:0).
// The value must be below 90° for a latitude and below 180° for a longitude (after
// rounding); signs, blanks, exponents and hemisphere letters are not accepted.
// On success returns true and sets `angle` with minutes and seconds in 0..59. On
// failure returns false, leaves `angle` alone and sets `error` to one line such as
//   latitude "24:61:0": minutes must be 0 to 59
// Example: "24.4166667" -> 24°25'0"; "73:25:0" -> 73°25'0".
bool ParseCoordinate(std::string_view text, Axis axis, DegMinSec &angle, std::string &error);
// The same with the error as a message, for showing it in the user's language.
bool ParseCoordinate(std::string_view text, Axis axis, DegMinSec &angle, Message &error);

enum class LineResult { Point, Blank, Error };

// Reads one input line holding a latitude and a longitude, in that order, separated by
// blanks (spaces, tabs), by one comma, or by a comma with blanks around it. Blanks at
// either end and one carriage return at the end are ignored. A line that holds
// nothing else is Blank. Otherwise the result is Point with both angles set, or Error
// with `error` set as for ParseCoordinate (or to 'expected LAT and LON: "..."').
// Example: "24:25:0, 73:25:0" and "24.4166667 73.4166667" -> Point 24°25'0", 73°25'0".
LineResult ParsePointLine(std::string_view line, DegMinSec &latitude, DegMinSec &longitude, std::string &error);
LineResult ParsePointLine(std::string_view line, DegMinSec &latitude, DegMinSec &longitude, Message &error);

// ParsePointLine with the angles in seconds of arc, for reading many lines: the common
// forms take a quicker path, and every line gives the same result and error as there.
// Example: "24:25:0 73:25:0" -> Point 87900, 264300.
LineResult ParsePointLineSeconds(std::string_view line, std::int32_t &latSec, std::int32_t &lonSec, std::string &error);
LineResult ParsePointLineSeconds(std::string_view line, std::int32_t &latSec, std::int32_t &lonSec, Message &error);

// What reading a printed point found besides the point itself.
struct PointReading {
    bool rounded = false;         // some part had a fraction of a second that was rounded away
    std::string latitudeAsGiven;  // the latitude's text as found in the input, trimmed ("18°40′00.54″N")
    std::string longitudeAsGiven; // the same for the longitude
};

// Reads a point as documents and programs print it, from one text: a pasted line, a
// command line's operands joined by one space, an input line. Each coordinate is one of
//   D:M:S or D:M   colons, the last field may have decimals     24:25:0, 24:25.5
//   D.F            decimal degrees                              24.4167
//   marked parts   degrees, minutes, seconds with their marks   24°25′0″, 24° 25' 0", 24°25.5′
//   bare parts     degrees, minutes, seconds with blanks        24 25 0
// where the marks are the degree sign ° (or º, ˚), the minute mark ′ (or ', ’, ‘, ´) and
// the second mark ″ (or ", ”, “, or two minute marks ''). A mark may be left off the last
// part (24°25 is 24°25′); blanks may stand between the parts and around the marks, and
// only the last part may have decimals. A hemisphere letter N, S, E or W (either case)
// may stand before or after each coordinate (N24.4167, 24°25′0″N, 24 25 0 N).
// The two coordinates stand in either order when both carry their letters (E73.4 N24.4),
// else the first is the latitude; they are separated by blanks, by a comma, or by their
// letters; where bare numbers leave it open (24 25 73) a comma is needed. Blanks are
// spaces, tabs, no-break and thin spaces; one carriage return at the end is ignored.
//
// Rounding: each coordinate is rounded to the nearest whole second, a half second up,
// and the rounding carries into minutes and degrees (24°59′59.5″ is 25°0′0″;
// 18°40′00.54″ is 18°40′1″). `reading.rounded` says that some part was not a whole
// second. A latitude must be below 90° and a longitude below 180° after rounding.
//
// Result: Blank for a text of blanks; Point with both angles and `reading` set; or Error
// with the angles and `reading` left alone and `error` one line naming the part, such as
//   latitude "24°61′": minutes must be 0 to 59
//   latitude "24.5S": south of the equator; both series number only points north of it
//   two latitudes: "24N" and "25N"
//   unexpected "x" in "24x 73"
// Minus signs (S and W) are refused, a plus sign is allowed.
// Example: "18°40′00.54″N 81°10′41.83″E" -> Point 18°40′1″, 81°10′42″, rounded, as given
// "18°40′00.54″N" and "81°10′41.83″E"; "N24.4167, E73.4167" -> 24°25′0″, 73°25′0″.
LineResult ReadPrintedPoint(std::string_view text, DegMinSec &latitude, DegMinSec &longitude, PointReading &reading,
                            Message &error);
LineResult ReadPrintedPoint(std::string_view text, DegMinSec &latitude, DegMinSec &longitude, PointReading &reading,
                            std::string &error);

// ReadPrintedPoint with the angles in seconds of arc, for reading many lines: the forms
// ParsePointLineSeconds reads quickly take the same quick path here, and every line gives
// the same result and error as ReadPrintedPoint.
LineResult ReadPrintedPointSeconds(std::string_view line, std::int32_t &latSec, std::int32_t &lonSec, Message &error);

// The text without the blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

// The text in double quotes as an error line shows it, safe to write to a terminal and
// showing what it holds. Control bytes (C0, DEL, and C1 such as U+009B, which is C2 9B in
// UTF-8) and bytes that are not UTF-8 are written as \xhh; format characters (Unicode
// category Cf: zero-width spaces, the byte-order mark, bidirectional marks, overrides and
// isolates) and the line and paragraph separators as \u{hex} in capitals; a double quote
// or backslash gets a backslash before it; other UTF-8 passes unchanged. Past 60 bytes of
// the text it is cut before a whole character and its length follows. Examples:
// "24\x9b" for "24" with a raw 0x9B byte; "\u{FEFF}24:25:0" for a leading byte-order
// mark; "24°N";
//   "aaaa...aaa..." (1234 bytes)
std::string QuoteForError(std::string_view text);

// The same for the first bytes of a longer text of `fullSize` bytes (a line too long to
// keep whole): cut as above, with `fullSize` shown.
std::string QuoteForError(std::string_view text, std::uint64_t fullSize);

// The same, never cut, for a text that must be shown whole, such as a file's name.
// Example: "/tmp/a\x1b[2Jb.pdf" for a name holding an escape sequence.
std::string QuoteWhole(std::string_view text);

// The same as messages, for showing them in the user's language.
Message QuoteForErrorMessage(std::string_view text);
Message QuoteForErrorMessage(std::string_view text, std::uint64_t fullSize);

} // namespace plenmark
