// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet bounds, convert and neighbours: answers about sheets given by number.
#include "engine/angletext.h"
#include "engine/gazetteer.h"
#include "engine/numbering.h"
#include "engine/pointparser.h"
#include "engine/sheetdecode.h"
#include "engine/sheetrelations.h"
#include "tools/plenmark-sheet/commands.h"
#include "tools/plenmark-sheet/textio.h"

#include <optional>
#include <utility>

namespace plenmark {

namespace {

// The sheet a text names, or nothing after setting `error` to a line such as
//   sheet "G43Z": a 1:250,000 block is a letter from A to X
std::optional<Sheet> ReadSheet(std::string_view text, std::string &error)
{
    DecodeResult result = DecodeSheetNumber(text);
    if (!result.sheet)
        //: %1 is the sheet number as typed, in quotes; %2 why it names no sheet
        error = Say(Message(PLENMARK_TRTEXT("plenmark-sheet", "sheet %1: %2"))
                        .Arg(QuoteForErrorMessage(TrimBlanks(text)))
                        .Arg(std::move(result.errorMessage)));
    return std::move(result.sheet);
}

// Answers each sheet of the arguments, or with the one argument "-" of standard input
// (blank lines skipped), in order; reports the others.
template <typename Answer>
int AnswerSheets(std::span<const std::string_view> texts, Answer answer)
{
    OutputBuffer output;
    auto take = [&output, &answer](std::string_view text, std::string &error) {
        const std::optional<Sheet> sheet = ReadSheet(text, error);
        if (sheet)
            answer(*sheet, output);
        return sheet.has_value();
    };
    bool ok = true;
    if (texts.size() == 1 && texts[0] == "-") {
        LineReader reader;
        ok = reader.Run([&take](std::string_view line, std::string &error) {
            return TrimBlanks(line).empty() || take(line, error);
        });
    } else {
        std::string error;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!take(texts[i], error)) {
                ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {std::to_string(i + 1)}), error);
                ok = false;
            }
        }
    }
    return output.Finish() && ok ? 0 : 1;
}

std::string_view ScaleText(const Sheet &sheet)
{
    const NumberingLevel *level = FindLevel(sheet.series, sheet.level);
    return level ? level->scaleText : std::string_view("?");
}

// Whether the Survey of India publishes the sheet, as bounds writes it.
std::string_view PublishedWord(const Sheet &sheet)
{
    return IsPublished(sheet) ? "published" : "unpublished";
}

// A sheet as convert and neighbours write it: its number, with a tab and "unpublished"
// after a cell of the grid that the Survey of India does not publish.
void AddSheet(OutputBuffer &output, const Sheet &sheet)
{
    output.Add(sheet.number);
    if (!IsPublished(sheet)) {
        output.Add('\t');
        output.Add(PublishedWord(sheet));
    }
}

} // namespace

std::string_view SeriesWord(Series series)
{
    return series == Series::Open ? "open" : "old";
}

int RunBounds(std::span<const std::string_view> sheets)
{
    return AnswerSheets(sheets, [](const Sheet &sheet, OutputBuffer &output) {
        std::string line = sheet.number;
        for (const std::string_view field : {SeriesWord(sheet.series), ScaleText(sheet)}) {
            line += '\t';
            line += field;
        }
        for (const std::int32_t angle :
             {sheet.bounds.southSec, sheet.bounds.westSec, sheet.bounds.northSec, sheet.bounds.eastSec}) {
            line += '\t';
            line += AngleText(angle, AngleStyle::ColonColumns);
        }
        line += '\t';
        line += PublishedWord(sheet);
        line += '\n';
        output.Add(line);
    });
}

int RunConvert(std::span<const std::string_view> sheets)
{
    return AnswerSheets(sheets, [](const Sheet &sheet, OutputBuffer &output) {
        const std::vector<Sheet> others = ConvertSheet(sheet);
        if (others.empty())
            output.Add("#\n");
        for (const Sheet &other : others) {
            AddSheet(output, other);
            output.Add('\n');
        }
    });
}

int RunNeighbours(std::string_view sheetText)
{
    std::string error;
    const std::optional<Sheet> sheet = ReadSheet(sheetText, error);
    if (!sheet) {
        ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "argument %1"), {"SHEET"}), error);
        return 1;
    }
    OutputBuffer output;
    const std::array<std::optional<Sheet>, 8> around = Neighbours(*sheet);
    for (std::size_t i = 0; i < around.size(); ++i) {
        output.Add(kDirectionNames[i]);
        output.Add('\t');
        if (around[i])
            AddSheet(output, *around[i]);
        else
            output.Add("-");
        output.Add('\n');
    }
    return output.Finish() ? 0 : 1;
}

int RunPlaces(SeriesChoice series, std::span<const std::string_view> sheets)
{
    return AnswerSheets(sheets, [series](const Sheet &sheet, OutputBuffer &output) {
        for (const Place *place : PlacesOn(sheet.bounds))
            AddPlaceLine(output, series, *place);
    });
}

} // namespace plenmark
