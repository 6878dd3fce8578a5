// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet place and places: places by name, and the places on sheets, each with
// its point and the sheet numbers there.
#include "engine/angletext.h"
#include "engine/gazetteer.h"
#include "engine/pointparser.h"
#include "tools/plenmark-sheet/commands.h"
#include "tools/plenmark-sheet/textio.h"

#include <limits>
#include <string>
#include <vector>

namespace plenmark {

namespace {

// The places a name finds: every match with --all, else those of the best quality.
std::vector<PlaceMatch> Matches(std::string_view name, bool all)
{
    std::vector<PlaceMatch> matches = FindPlaces(name, std::numeric_limits<std::size_t>::max());
    if (!all && !matches.empty()) {
        const int best = matches.front().quality;
        std::erase_if(matches, [best](const PlaceMatch &match) { return match.quality != best; });
    }
    return matches;
}

// Answers one name, or sets `error` when it finds no place.
bool AnswerName(std::string_view name, SeriesChoice series, bool all, OutputBuffer &output, std::string &error)
{
    const std::vector<PlaceMatch> matches = Matches(name, all);
    if (matches.empty()) {
        //: %1 the name as typed, in quotes
        error = Say(Message(PLENMARK_TRTEXT("plenmark-sheet", "no place named %1"))
                        .Arg(QuoteForErrorMessage(TrimBlanks(name))));
        return false;
    }
    for (const PlaceMatch &match : matches)
        AddPlaceLine(output, series, *match.place);
    return true;
}

} // namespace

void AddPlaceLine(OutputBuffer &output, SeriesChoice series, const Place &place)
{
    std::string line(place.name);
    line += '\t';
    line += place.district;
    line += '\t';
    line += place.country == "India" ? place.state : place.country;
    for (const std::int32_t angle : {place.latSec, place.lonSec}) {
        line += '\t';
        line += AngleText(angle, AngleStyle::ColonColumns);
    }
    line += '\t';
    output.Add(line);
    AddPointNumbers(output, series, place.latSec, place.lonSec);
}

int RunPlace(SeriesChoice series, bool all, std::span<const std::string_view> names)
{
    OutputBuffer output;
    bool ok = true;
    if (names.size() == 1 && names[0] == "-") {
        LineReader reader;
        ok = reader.Run([&](std::string_view line, std::string &error) {
            return TrimBlanks(line).empty() || AnswerName(line, series, all, output, error);
        });
    } else {
        std::string error;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!AnswerName(names[i], series, all, output, error)) {
                ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {std::to_string(i + 1)}), error);
                ok = false;
            }
        }
    }
    return output.Finish() && ok ? 0 : 1;
}

} // namespace plenmark
