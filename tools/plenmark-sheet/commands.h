// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace plenmark {

// The commands of plenmark-sheet, each run after main has checked its arguments. Each
// writes its answers to standard output and a one-line message per rejected input to
// standard error, and returns the exit status: 0 when every input was answered, 1 when
// some was rejected or reading or writing failed.

// Which series a command answers in.
enum class SeriesChoice : std::uint8_t { Open, Old, Both };

// The sheet numbers of points, one line each: the numbers at every level of the chosen
// series, separated by tabs (Open six, old five, both eleven); "#" at every level of a
// series that does not number the point.
int RunPointArguments(SeriesChoice series, std::string_view latText, std::string_view lonText);
int RunPointInput(SeriesChoice series); // points from standard input, one a line

} // namespace plenmark
