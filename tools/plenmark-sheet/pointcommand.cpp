// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet LAT LON and plenmark-sheet -: the sheet numbers of points.
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "engine/pointparser.h"
#include "tools/plenmark-sheet/commands.h"
#include "tools/plenmark-sheet/textio.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace plenmark {

namespace {

// The longest line a point can give, eleven numbers and their separators, and the bytes
// past it that PutLevels may write over.
constexpr std::size_t kMaxPointLine = std::size_t{2} * kMaxLevels * (kMaxNumberLength + 1);
constexpr std::size_t kCopyBytes = kMaxNumberLength;

// Writes the numbers of every level of one series, each followed by a tab. A number is
// copied as kCopyBytes whatever its length where the buffer holds that many bytes from
// its start (always, in practice): one copy of a fixed size needs no branch on the
// length, and the bytes past the number are overwritten by what follows.
char *PutLevels(char *at, Series series, std::int32_t latSec, std::int32_t lonSec)
{
    LevelNumbers numbers;
    ComposeAllLevels(series, latSec, lonSec, numbers);
    for (int level = 1; level <= numbers.levels; ++level) {
        const auto index = static_cast<std::size_t>(level);
        const std::size_t begin = numbers.begin[index];
        const std::size_t length = numbers.end[index] - begin;
        if (begin + kCopyBytes <= numbers.text.size())
            std::memcpy(at, numbers.text.data() + begin, kCopyBytes);
        else
            std::memcpy(at, numbers.text.data() + begin, length);
        at += length;
        *at++ = '\t';
    }
    return at;
}

// One line of numbers for a point: composed once per series, written straight into
// the output buffer.
void AddPoint(OutputBuffer &output, SeriesChoice series, std::int32_t latSec, std::int32_t lonSec)
{
    char *at = output.Room(kMaxPointLine + kCopyBytes);
    if (series != SeriesChoice::Old)
        at = PutLevels(at, Series::Open, latSec, lonSec);
    if (series != SeriesChoice::Open)
        at = PutLevels(at, Series::Old, latSec, lonSec);
    at[-1] = '\n';
    output.Commit(at);
}

} // namespace

void AddPointNumbers(OutputBuffer &output, SeriesChoice series, std::int32_t latSec, std::int32_t lonSec)
{
    AddPoint(output, series, latSec, lonSec);
}

int RunPointArguments(SeriesChoice series, std::string_view pointText)
{
    DegMinSec latitude;
    DegMinSec longitude;
    PointReading reading;
    Message error;
    if (ReadPrintedPoint(pointText, latitude, longitude, reading, error) != LineResult::Point) {
        const std::string line = std::string(kProgramName) + ": " + Say(error) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        return 1;
    }
    OutputBuffer output;
    AddPoint(output, series, DmsToSeconds(latitude), DmsToSeconds(longitude));
    return output.Finish() ? 0 : 1;
}

int RunPointInput(SeriesChoice series)
{
    OutputBuffer output;
    LineReader reader;
    const bool ok = reader.Run([&output, series](std::string_view line, std::string &error) {
        std::int32_t latSec = 0;
        std::int32_t lonSec = 0;
        Message why;
        switch (ReadPrintedPointSeconds(line, latSec, lonSec, why)) {
        case LineResult::Point:
            AddPoint(output, series, latSec, lonSec);
            return true;
        case LineResult::Blank:
            return true;
        case LineResult::Error:
            break;
        }
        error = Say(why);
        return false;
    });
    return output.Finish() && ok ? 0 : 1;
}

} // namespace plenmark
