// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/numbering.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace plenmark {

class OutputBuffer;
struct Place;

// The commands of plenmark-sheet, each run after main has checked its arguments. Each
// writes its answers to standard output and a one-line message per rejected input to
// standard error, and returns the exit status: 0 when every input was answered, 1 when
// some was rejected or reading or writing failed.

// Which series a command answers in.
enum class SeriesChoice : std::uint8_t { Open, Old, Both };

// The sheet numbers of points, one line each: the numbers at every level of the chosen
// series, separated by tabs (Open six, old five, both eleven); "#" at every level of a
// series that does not number the point. Points are read as ReadPrintedPoint reads them
// (engine/pointparser.h): from the command line's operands joined by one blank, or from
// standard input one a line.
int RunPointArguments(SeriesChoice series, std::string_view pointText);
int RunPointInput(SeriesChoice series);
// The numbers of one point as a point line writes them, and the newline.
void AddPointNumbers(OutputBuffer &output, SeriesChoice series, std::int32_t latSec, std::int32_t lonSec);

// Places of the gazetteer (engine/gazetteer.h), one a line: the place, its district, its
// state (abroad its country), its latitude and longitude as D:M:S, then its numbers as a
// point line writes them, separated by tabs.
//   place:  for each name (or with "-" each line of standard input) the places it
//           finds best, or with `all` every place it finds; a name that finds none is
//           reported.
//   places: the places on each sheet, largest first.
int RunPlace(SeriesChoice series, bool all, std::span<const std::string_view> names);
int RunPlaces(SeriesChoice series, std::span<const std::string_view> sheets);
void AddPlaceLine(OutputBuffer &output, SeriesChoice series, const Place &place);

// Sheet numbers given as arguments, or with the single argument "-" one a line on
// standard input.
//   bounds:  CANONICAL, SERIES (open or old), SCALE (1:50,000), then SOUTH, WEST, NORTH
//            and EAST as D:M:S (24:15:00), then "published" or "unpublished" (a cell of
//            the grid the Survey of India does not publish), separated by tabs.
//   convert: the sheets of the other series that match the sheet, one a line, each
//            followed by a tab and "unpublished" when it is not published; or "#".
int RunBounds(std::span<const std::string_view> sheets);
int RunConvert(std::span<const std::string_view> sheets);

// The eight sheets around one sheet, one line each: DIRECTION, a tab, the sheet or "-";
// a sheet that is not published is followed by a tab and "unpublished".
int RunNeighbours(std::string_view sheet);

enum class GridFormat : std::uint8_t { Csv, GeoJson, Kml };

// The sheets of one scale over an area: a sheet's (sheetText) or a box of latitude and
// longitude (boxTexts: south, west, north, east, each as LAT or LON is written).
struct GridRequest {
    std::string_view sheetText; // used when hasBox is false
    bool hasBox = false;
    std::string_view boxTexts[4]; // south, west, north, east
    std::int32_t scale = 0;       // the denominator
    bool seriesGiven = false;     // without it: the sheet's series, or Open for a box
    SeriesChoice series = SeriesChoice::Open;
    GridFormat format = GridFormat::Csv;
    bool allCells = false; // every cell of the grid, each marked published or not
};
int RunGrid(const GridRequest &request);

// Reads a scale as "1:50000", "1:50,000" or "50000": its denominator, or 0.
std::int32_t ParseScale(std::string_view text);

// "open" or "old", as the output names a series.
std::string_view SeriesWord(Series series);

} // namespace plenmark
