// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/message.h"
#include "engine/numbering.h"

#include <optional>
#include <string>
#include <string_view>

namespace plenmark {

// A sheet number read back: the sheet, or why the text names none.
struct DecodeResult {
    std::optional<Sheet> sheet; // set when the text names a sheet
    std::string error;          // otherwise one line saying what is wrong; empty with a sheet
    Message errorMessage;       // the same line as a message, for the user's language
};

// Reads a sheet number of either series as people write it and gives the sheet: its
// series and level (the level's scale is FindLevel(series, level)->scale), its
// canonical number and its bounds in whole seconds of arc.
//
// Input: any bytes. Blanks (space, tab) around the number are ignored; so are word
// joiners (U+2060, which the program's texts put inside numbers to keep them on one
// line), and a no-break space (U+00A0) is a blank. Letters may be
// of either case. Between two parts there may be any run of blanks, hyphens, dots and
// slashes, or nothing; a part is a run of letters or a run of digits, so a quarter's
// two letters stand together ("G43T07NE" is the quarter NE, "G43T07N" the 1:10,000
// block N), and a one-letter label may run into the letters after it ("53FNE" is
// 53F/NE). Numbers may carry leading zeros or not ("G43T7" is G43T07).
//   Open Series: band letter, zone, then the labels of engine/numbering.h:
//     G43T07, g 43 t 7, G-43-T/7, G43T07/NE, G43T07NE, G43T07I9. An index sheet alone
//     may also be written in the international form, N for the northern hemisphere
//     before the band letter: NG-43, ng43 and N-G-43 are G43; an S there is refused.
//   Old series: index number, then the labels: 53F/7, 53 F/7, 53-F-7, 53F7, 53F/7/NE, 53F/NE.
// A part that starts with a letter makes an Open Series number, with a digit an old one.
//
// A sheet decodes when its index sheet is one its series numbers (engine/indexsheets.h:
// the 32 published Open Series sheets, the 61 of the old series' chart): every cell of
// the grid below it decodes, whether the Survey of India publishes it or not
// (IsPublished in engine/numbering.h tells). Canonical numbers are those GridCellAt
// gives; decoding a canonical number gives the same sheet.
//
// Anything else gets an error naming the first fault, without quoting the input, e.g.
//   "G43Z" -> "a 1:250,000 block is a letter from A to X"
//   "36A"  -> "the old series has no 1:1,000,000 sheet 36"
//   "C42"  -> "no Open Series 1:1,000,000 sheet C42 lies over India"
// so that a caller reports "G43Z: a 1:250,000 block is a letter from A to X", quoting
// the input in its own safe way. Runs in time linear in the input, reads no byte past
// it and allocates only the result.
//
// Example: "53 j 3" -> old series, level 4 (1:50,000), "53J/3", south 30°15' (108900),
// west 78° (280800), north 30°30' (109800), east 78°15' (281700). "38D16SW" -> old series,
// level 5 (1:25,000), 32°00' to 32°07'30" N, 68°45' to 68°52'30" E; "G45B06" -> Open
// Series, level 3, a cell that is not published.
DecodeResult DecodeSheetNumber(std::string_view text);

} // namespace plenmark
