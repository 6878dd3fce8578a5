// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet: the six Open Series Map sheet numbers of points given on the command
// line or on standard input, one tab-separated line per point.
#include "engine/convertions.h"
#include "engine/sheetnumber.h"
#include "tools/plenmark-sheet/pointparser.h"
#include "tools/plenmark-sheet/textio.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *kUsage = "usage: plenmark-sheet LAT LON\n"
                               "       plenmark-sheet -\n"
                               "       plenmark-sheet --help\n";

constexpr const char *kHelp = "usage: plenmark-sheet LAT LON\n"
                              "       plenmark-sheet -\n"
                              "       plenmark-sheet --help\n"
                              "\n"
                              "Prints the Survey of India Open Series Map sheet numbers of a point at the six\n"
                              "scales 1:1,000,000, 1:250,000, 1:50,000, 1:25,000, 1:10,000 and 1:2,000, on one\n"
                              "line, separated by tabs:\n"
                              "\n"
                              "  $ plenmark-sheet 24:25:0 73:25:0\n"
                              "  G43\tG43T\tG43T07\tG43T07/NE\tG43T07I\tG43T07I09\n"
                              "\n"
                              "LAT is a north latitude and LON an east longitude, each written either as\n"
                              "  D:M:S  whole degrees, minutes and seconds, minutes and seconds 0 to 59\n"
                              "         (24:25:0, 073:07:30), or as\n"
                              "  D.F    decimal degrees, rounded to the nearest second, halves up\n"
                              "         (24.4166667 is 24:25:0; 24.99999999 is 25:0:0).\n"
                              "No sign, blank or hemisphere letter is accepted. Any latitude below 90 degrees\n"
                              "and any longitude below 180 degrees (after rounding) is accepted, but the scheme\n"
                              "numbers only the area around India (latitudes 4 to 40 N, longitudes 64 to 100 E,\n"
                              "less the open sea; Plenmark's own entry boxes take 4 to 37:59:59 N and 68 to\n"
                              "97:59:59 E). A point outside that area prints # at every scale.\n"
                              "\n"
                              "With -, reads points from standard input, one a line: LAT then LON, separated\n"
                              "by blanks, by a comma, or by both (\"24:25:0 73:25:0\", \"24.5,73.5\",\n"
                              "\"24.5, 73.5\"), and writes one line for each point, in input order. Lines that\n"
                              "hold only blanks are skipped silently; a carriage return before the newline is\n"
                              "ignored, and so is a UTF-8 byte-order mark at the start of the input.\n"
                              "\n"
                              "A malformed or out-of-range coordinate is reported on standard error with the\n"
                              "line number (or the argument, LAT or LON) and the offending text, with control\n"
                              "characters and bytes that are not UTF-8 shown as \\xhh and a long text cut.\n"
                              "That line prints nothing and the rest of the input is still processed.\n"
                              "\n"
                              "Exit status: 0 when every point was numbered, 1 when some input was rejected\n"
                              "or reading or writing failed, 2 for wrong usage.\n";

// The six numbers of a point on one line, separated by tabs.
void AddPoint(plenmark::OutputBuffer &output, const plenmark::DegMinSec &latitude, const plenmark::DegMinSec &longitude)
{
    for (int level = 1; level <= 6; ++level) {
        output.Add(plenmark::ComposeSheetNumber(longitude, latitude, level));
        output.Add(level < 6 ? '\t' : '\n');
    }
}

int RunArguments(std::string_view latText, std::string_view longText)
{
    plenmark::DegMinSec latitude;
    plenmark::DegMinSec longitude;
    std::string error;
    bool ok = true;
    if (!plenmark::ParseCoordinate(latText, plenmark::Axis::Latitude, latitude, error)) {
        plenmark::ReportError("argument LAT", error);
        ok = false;
    }
    if (!plenmark::ParseCoordinate(longText, plenmark::Axis::Longitude, longitude, error)) {
        plenmark::ReportError("argument LON", error);
        ok = false;
    }
    if (!ok)
        return 1;
    plenmark::OutputBuffer output;
    AddPoint(output, latitude, longitude);
    return output.Finish() ? 0 : 1;
}

int RunStandardInput()
{
    plenmark::OutputBuffer output;
    plenmark::LineReader reader;
    const bool ok = reader.Run([&output](std::string_view line, std::string &error) {
        std::int32_t latitude = 0;
        std::int32_t longitude = 0;
        switch (plenmark::ParsePointLineSeconds(line, latitude, longitude, error)) {
        case plenmark::LineResult::Point:
            AddPoint(output, plenmark::SecondsToDms(latitude), plenmark::SecondsToDms(longitude));
            return true;
        case plenmark::LineResult::Blank:
            return true;
        case plenmark::LineResult::Error:
            break;
        }
        return false;
    });
    return output.Finish() && ok ? 0 : 1;
}

// "-x" and "--word" are options; "-5" and "-.5" are (rejected) negative coordinates.
bool IsOption(std::string_view argument)
{
    return argument.size() >= 2 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9')
           && argument[1] != '.';
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kHelp, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arguments.size() == 1 && arguments[0] == "-")
        return RunStandardInput();
    if (arguments.size() == 2 && !IsOption(arguments[0]) && !IsOption(arguments[1]) && arguments[0] != "-"
        && arguments[1] != "-")
        return RunArguments(arguments[0], arguments[1]);
    std::fputs(kUsage, stderr);
    std::fputs("Try 'plenmark-sheet --help' for more information.\n", stderr);
    return 2;
}
