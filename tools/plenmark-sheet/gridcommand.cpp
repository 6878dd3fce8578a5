// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet grid: the sheets of one scale over a sheet or a box, as CSV with WKT
// polygons, as GeoJSON (RFC 7946) or as KML 2.2.
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "engine/pointparser.h"
#include "engine/sheetdecode.h"
#include "engine/sheetrelations.h"
#include "tools/plenmark-sheet/commands.h"
#include "tools/plenmark-sheet/textio.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plenmark {

namespace {

// An angle in seconds of arc as decimal degrees with at most six decimals and no
// trailing zeros: 87300 -> "24.25", 264600 -> "73.5", 86400 -> "24".
std::string SecondsToDecimalDegrees(std::int32_t seconds)
{
    // Millionths of a degree, rounded half up; exact for every multiple of 9 seconds.
    const std::int64_t micro = (std::int64_t{seconds} * 1'000'000 + 1800) / 3600;
    // The product is formed in 64 bits because a degree value times a million outgrows 32 bits.
    // 87300 seconds give 24250000 millionths: the whole part is 24 and the remainder 250000, which
    // the steps below shorten to 25.
    std::string text = std::to_string(micro / 1'000'000);
    const std::int64_t fraction = micro % 1'000'000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        text += '.';
        // The number's own text has lost the leading zeros of the fraction. They are restored
        // while digits still has its full length; stripping the trailing zeros first would give a
        // wrong count. 86580 seconds leave 50000, five digits, so one zero goes in before the 5
        // and the result is 24.05.
        text.append(6 - digits.size(), '0');
        // The fraction is not zero here, so a digit other than 0 stops the loop before digits runs
        // empty.
        while (digits.back() == '0')
            digits.pop_back();
        text += digits;
    }
    return text;
}

// Builds the text from the bare denominator, because the error messages in RunGrid must name
// scales for which no level, and so no scaleText, was found. 50000 becomes 1:50,000.
std::string ScaleName(std::int32_t scale)
{
    std::string digits = std::to_string(scale);
    // Commas go in from the right, so the positions still to come do not shift: 1000000 gets one
    // at 4, then one at 1. The position is signed because it can fall to zero or below; stopping
    // at 0 keeps 250000 from becoming ",250,000".
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return "1:" + digits;
}

// The corners of a sheet counter-clockwise from the south-west, closed: the exterior
// ring as RFC 7946 wants it. Each corner is longitude then latitude, in decimal degrees.
// How one format writes a ring of longitude, latitude pairs.
struct RingStyle {
    std::string_view open;    // before each pair
    std::string_view inner;   // between longitude and latitude
    std::string_view close;   // after each pair
    std::string_view between; // between pairs
};

// The sheet's outline, counter-clockwise from its south-west corner and closed, in
// decimal degrees, longitude first.
void AppendRing(std::string &text, const SheetBounds &bounds, const RingStyle &style)
{
    const std::string west = SecondsToDecimalDegrees(bounds.westSec);
    const std::string east = SecondsToDecimalDegrees(bounds.eastSec);
    const std::string south = SecondsToDecimalDegrees(bounds.southSec);
    const std::string north = SecondsToDecimalDegrees(bounds.northSec);
    // Pointers let the corners share the four texts without copying them. A sheet from 24.25 to
    // 24.5 north and 73.25 to 73.5 east comes out in CSV as 73.25 24.25, 73.5 24.25, 73.5 24.5,
    // 73.25 24.5, 73.25 24.25. Reordering the rows would reverse or cross the ring in all three
    // formats.
    const std::string *const corners[5][2] = {
        {&west, &south}, {&east, &south}, {&east, &north}, {&west, &north}, {&west, &south}};
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            text += style.between;
        text += style.open;
        text += *corners[i][0];
        text += style.inner;
        text += *corners[i][1];
        text += style.close;
    }
}

void WriteCsvHeader(OutputBuffer &output, bool allCells)
{
    // The column order is repeated by hand in WriteCsvSheet, so a change to one needs the same
    // change in the other.
    output.Add(allCells ? "number,series,scale,south,west,north,east,wkt,published\n"
                        : "number,series,scale,south,west,north,east,wkt\n");
}

void WriteCsvSheet(OutputBuffer &output, const Sheet &sheet, std::string_view scaleText, bool allCells)
{
    std::string line = sheet.number;
    line += ',';
    line += SeriesWord(sheet.series);
    // The scale is quoted because its text can hold a comma, as 1:50,000 does, which would
    // otherwise split the field. The polygon below is quoted for the same reason.
    line += ",\"";
    line += scaleText;
    line += '"';
    for (const std::int32_t angle :
         {sheet.bounds.southSec, sheet.bounds.westSec, sheet.bounds.northSec, sheet.bounds.eastSec}) {
        line += ',';
        line += SecondsToDecimalDegrees(angle);
    }
    line += ",\"POLYGON ((";
    AppendRing(line, sheet.bounds, {.open = "", .inner = " ", .close = "", .between = ", "});
    line += "))\"";
    // Must follow the same allCells that WriteCsvHeader was given, or the rows and the header
    // would differ in their number of fields.
    if (allCells)
        line += IsPublished(sheet) ? ",1" : ",0";
    line += '\n';
    output.Add(line);
}

void WriteGeoJsonHeader(OutputBuffer &output)
{
    output.Add("{\"type\": \"FeatureCollection\", \"features\": [");
}

// The separator is written before a feature, not after it, since JSON allows no comma after the
// last element. The caller passes first as true for the very first sheet of the whole collection,
// not of one series.
void WriteGeoJsonSheet(OutputBuffer &output, const Sheet &sheet, std::string_view scaleText, bool first, bool allCells)
{
    // Sheet numbers and scale texts hold only letters, digits, '/', ':' and ',': nothing
    // that JSON would escape.
    std::string line = first ? "\n" : ",\n";
    line += "{\"type\": \"Feature\", \"properties\": {\"number\": \"";
    line += sheet.number;
    line += "\", \"series\": \"";
    line += SeriesWord(sheet.series);
    line += "\", \"scale\": \"";
    line += scaleText;
    line += '"';
    if (allCells)
        line += IsPublished(sheet) ? ", \"published\": true" : ", \"published\": false";
    line += "}, \"geometry\": {\"type\": \"Polygon\", \"coordinates\": [[";
    // The style supplies the brackets of a position; the text around this call supplies those of
    // the ring and of the list of rings.
    AppendRing(line, sheet.bounds, {.open = "[", .inner = ", ", .close = "]", .between = ", "});
    line += "]]}}";
    output.Add(line);
}

void WriteGeoJsonFooter(OutputBuffer &output)
{
    // Starts with the newline that the last feature leaves out. With no sheets at all the header
    // and this footer still make a valid, empty collection.
    output.Add("\n]}\n");
}

void WriteKmlHeader(OutputBuffer &output, std::string_view title)
{
    output.Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
               "<Document>\n"
               "<name>");
    output.Add(title);
    output.Add("</name>\n");
}

void WriteKmlSheet(OutputBuffer &output, const Sheet &sheet, std::string_view scaleText, bool allCells)
{
    // As in GeoJSON, nothing in a number or a scale needs escaping in XML.
    std::string text = "<Placemark>\n<name>";
    text += sheet.number;
    text += "</name>\n<ExtendedData>\n<Data name=\"series\"><value>";
    text += SeriesWord(sheet.series);
    text += "</value></Data>\n<Data name=\"scale\"><value>";
    text += scaleText;
    text += "</value></Data>\n";
    if (allCells)
        text += IsPublished(sheet) ? "<Data name=\"published\"><value>1</value></Data>\n"
                                   : "<Data name=\"published\"><value>0</value></Data>\n";
    text += "</ExtendedData>\n"
            "<Polygon><tessellate>1</tessellate><outerBoundaryIs><LinearRing><coordinates>";
    // KML separates tuples by blanks, so there must be none between longitude and latitude inside
    // one.
    AppendRing(text, sheet.bounds, {.open = "", .inner = ",", .close = "", .between = " "});
    text += "</coordinates></LinearRing></outerBoundaryIs></Polygon>\n</Placemark>\n";
    output.Add(text);
}

void WriteKmlFooter(OutputBuffer &output)
{
    output.Add("</Document>\n</kml>\n");
}

// Reads the four box arguments; false after reporting each bad one.
bool ReadBox(const GridRequest &request, SheetBounds &box)
{
    // The order S, W, N, E is that of boxTexts and of the pointers below; the loop relies on all
    // three agreeing.
    static constexpr const char *kNames[4] = {"S", "W", "N", "E"};
    std::int32_t *fields[4] = {&box.southSec, &box.westSec, &box.northSec, &box.eastSec};
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        DegMinSec angle;
        Message error;
        // Odd places are west and east, so they are read as longitudes, the even ones as
        // latitudes. A bad argument does not end the loop, so that one run reports all of them.
        if (ParseCoordinate(request.boxTexts[i], i % 2 ? Axis::Longitude : Axis::Latitude, angle, error))
            *fields[i] = DmsToSeconds(angle);
        else {
            ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {kNames[i]}), Say(error));
            ok = false;
        }
    }
    // The edges may be compared only when all four were read; a rejected argument has left its
    // field in box unset by this loop.
    if (!ok)
        return false;
    // Equal edges are refused too, since such a box has no area. If both pairs are the wrong way
    // round, only the south and north message appears.
    if (box.southSec >= box.northSec || box.westSec >= box.eastSec) {
        ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {"--box"}),
                    Say(box.southSec >= box.northSec
                            ? PLENMARK_TRTEXT("plenmark-sheet", "the south edge must lie south of the north edge")
                            : PLENMARK_TRTEXT("plenmark-sheet", "the west edge must lie west of the east edge")));
        return false;
    }
    return true;
}

} // namespace

// Zero stands for unreadable text, and also comes out for "", "1:" and "0", so a caller needs just
// one test. Commas are skipped wherever they follow a digit, without regard to grouping:
// "1:50,000" and "50000" both give 50000, while ",500" gives 0.
std::int32_t ParseScale(std::string_view text)
{
    if (text.starts_with("1:"))
        text.remove_prefix(2);
    std::int64_t value = 0;
    bool digitSeen = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digitSeen = true;
            // Checked after each digit, so value stays far inside 64 bits however long the text
            // is, and the cast at the end fits 32 bits.
            if (value > 100'000'000)
                return 0;
        } else if (c != ',' || !digitSeen) {
            return 0;
        }
    }
    return static_cast<std::int32_t>(value);
}

// Works in three stages: settle the box and the series, collect the sheets of each series at the
// scale, then write them. Errors in the first two stages return before any output is made, so
// standard output does not get half a document.
int RunGrid(const GridRequest &request)
{
    SheetBounds box;
    SeriesChoice series = request.series;
    if (request.hasBox) {
        if (!ReadBox(request, box))
            return 1;
    } else {
        DecodeResult decoded = DecodeSheetNumber(request.sheetText);
        if (!decoded.sheet) {
            ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {"SHEET"}),
                        Say(Message(PLENMARK_TRTEXT("plenmark-sheet", "sheet %1: %2"))
                                .Arg(QuoteForErrorMessage(request.sheetText))
                                .Arg(std::move(decoded.errorMessage))));
            return 1;
        }
        // From here on a sheet is treated just like a box: its bounds become the area, and its
        // series is taken unless --series named one.
        box = decoded.sheet->bounds;
        if (!request.seriesGiven)
            series = decoded.sheet->series == Series::Open ? SeriesChoice::Open : SeriesChoice::Old;
    }

    // The series asked for, each at the level of the scale; a series without that scale
    // is an error unless the other one has it and both were asked for.
    std::vector<std::pair<Series, const NumberingLevel *>> parts;
    for (const Series one : {Series::Open, Series::Old}) {
        if ((one == Series::Open && series == SeriesChoice::Old)
            || (one == Series::Old && series == SeriesChoice::Open))
            continue;
        // When both series were asked for, one that lacks the scale is passed over silently; the
        // check after the loop catches the case where neither has it.
        if (const NumberingLevel *level = FindLevelByScale(one, request.scale))
            parts.emplace_back(one, level);
        else if (series != SeriesChoice::Both) {
            std::string scales;
            for (const NumberingLevel &level : Levels(one))
                scales += (scales.empty() ? "" : ", ") + std::string(level.scaleText);
            //: %1 is the scale asked for, %2 the scales the series has
            ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {"--scale"}),
                        Say(one == Series::Open
                                ? PLENMARK_TRTEXT("plenmark-sheet", "the Open Series has no %1 sheets (its scales: %2)")
                                : PLENMARK_TRTEXT("plenmark-sheet", "the old series has no %1 sheets (its scales: %2)"),
                            {ScaleName(request.scale), scales}));
            return 1;
        }
    }
    if (parts.empty()) {
        ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {"--scale"}),
                    Say(PLENMARK_TRTEXT("plenmark-sheet", "neither series has %1 sheets"), {ScaleName(request.scale)}));
        return 1;
    }

    // Sheets are kept per series because the scale text belongs to the level of that series and is
    // needed when the rows are written.
    std::vector<std::pair<std::vector<Sheet>, std::string_view>> grids;
    for (const auto &[one, level] : parts) {
        GridResult grid = SheetsInBox(one, level->level, box, request.allCells ? GridCells::All : GridCells::Published);
        // An error in the second series also discards the sheets already collected for the first.
        if (!grid.error.empty()) {
            ReportError("grid", Say(grid.errorMessage));
            return 1;
        }
        grids.emplace_back(std::move(grid.sheets), level->scaleText);
    }

    OutputBuffer output;
    switch (request.format) {
    case GridFormat::Csv:
        WriteCsvHeader(output, request.allCells);
        for (const auto &[sheets, scaleText] : grids)
            for (const Sheet &sheet : sheets)
                WriteCsvSheet(output, sheet, scaleText, request.allCells);
        break;
    case GridFormat::GeoJson: {
        WriteGeoJsonHeader(output);
        // Declared outside both loops so that it turns false once for the whole collection;
        // resetting it per series would leave out the comma between the two.
        bool first = true;
        for (const auto &[sheets, scaleText] : grids)
            for (const Sheet &sheet : sheets) {
                WriteGeoJsonSheet(output, sheet, scaleText, first, request.allCells);
                first = false;
            }
        WriteGeoJsonFooter(output);
        break;
    }
    case GridFormat::Kml:
        WriteKmlHeader(output, "Survey of India " + ScaleName(request.scale) + " sheets");
        for (const auto &[sheets, scaleText] : grids)
            for (const Sheet &sheet : sheets)
                WriteKmlSheet(output, sheet, scaleText, request.allCells);
        WriteKmlFooter(output);
        break;
    }
    // Output that could not be written gives 1, even though the sheets themselves were found.
    return output.Finish() ? 0 : 1;
}

} // namespace plenmark
