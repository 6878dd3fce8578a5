// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet: Survey of India map sheet numbers from the command line. Without a
// command it numbers points; bounds, convert, neighbours and grid answer about sheets.
// This file reads the command line and hands over to tools/plenmark-sheet/commands.h.
#include "engine/message.h"
#include "engine/pointparser.h"
#include "i18n/language.h"
#include "i18n/settingsfile.h"
#include "tools/plenmark-sheet/commands.h"
#include "tools/plenmark-sheet/textio.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using plenmark::GridFormat;
using plenmark::SeriesChoice;
using plenmark::TrText;

constexpr TrText kUsage =
    PLENMARK_TRTEXT("plenmark-sheet", "usage: plenmark-sheet LAT LON\n"
                                      "       plenmark-sheet [--series open|old|both] (LAT LON | -)\n"
                                      "       plenmark-sheet (bounds | convert | neighbours) SHEET...\n"
                                      "       plenmark-sheet grid (SHEET | --box S W N E) --scale 1:N [options]\n");

// The help, a section at a time, so that each is translated whole.
constexpr std::array kHelp = {
    PLENMARK_TRTEXT("plenmark-sheet", "usage: plenmark-sheet LAT LON\n"
                                      "       plenmark-sheet [--series open|old|both] (LAT LON | -)\n"
                                      "       plenmark-sheet bounds (SHEET... | -)\n"
                                      "       plenmark-sheet convert (SHEET... | -)\n"
                                      "       plenmark-sheet neighbours SHEET\n"
                                      "       plenmark-sheet grid (SHEET | --box S W N E) --scale 1:N\n"
                                      "                           [--series open|old|both] [--format csv|geojson|kml]\n"
                                      "                           [--cells]\n"
                                      "       plenmark-sheet --help | --version\n"
                                      "       (each of them also takes --lang en|hi; -- ends the options)\n"
                                      "\n"),
    PLENMARK_TRTEXT("plenmark-sheet",
                    "Numbers the topographic map sheets of the Survey of India in its two series, and\n"
                    "tells the area, the counterpart in the other series, the neighbours and the grid\n"
                    "of a sheet.\n"
                    "\n"),
    PLENMARK_TRTEXT("plenmark-sheet",
                    "THE TWO SERIES\n"
                    "  The Open Series Maps (datum WGS 84, UTM projection), at six scales:\n"
                    "    1:1,000,000 G43, 1:250,000 G43T, 1:50,000 G43T07, 1:25,000 G43T07/NE,\n"
                    "    1:10,000 G43T07I, 1:2,000 G43T07I09.\n"
                    "  The older India and Adjacent Countries series (Everest datum, polyconic\n"
                    "  projection), at five: 1:1,000,000 45, 1:250,000 45H, 1:100,000 45H/SW,\n"
                    "  1:50,000 45H/7, 1:25,000 45H/7/NE.\n"
                    "  The Open Series is published over India only: its index lists 32 sheets at\n"
                    "  1:1,000,000, 393 at 1:250,000 and 5,112 at 1:50,000, and the finer sheets lie\n"
                    "  in those. Only these count as published; the other cells of the grid under\n"
                    "  the 32 index sheets (G45B06 over Nepal, say) have numbers but no map.\n"
                    "  The old series has the 61 sheets 37 to 97 of the Survey of India's conversion\n"
                    "  chart, 4 by 4 degrees, numbered down each column from the north, the columns\n"
                    "  west to east, from 68 to 100 E and 4 to 40 N: 39 over India and 22 over the\n"
                    "  adjacent countries (Pakistan, Nepal, Myanmar and others) and the sea.\n"
                    "  The two series were drawn on different datums, so the same sheet lines lie up\n"
                    "  to a few hundred metres apart on the ground. A latitude and longitude is read\n"
                    "  in the datum of the series that numbers it, and sheets are matched by their\n"
                    "  lines as numbered, not by where those lines lie on the ground.\n"
                    "\n"),
    PLENMARK_TRTEXT("plenmark-sheet",
                    "POINTS\n"
                    "  plenmark-sheet LAT LON prints the numbers of the sheets that hold a point at\n"
                    "  every scale of the Open Series, on one line, separated by tabs:\n"
                    "\n"
                    "    $ plenmark-sheet 24:25:0 73:25:0\n"
                    "    G43\tG43T\tG43T07\tG43T07/NE\tG43T07I\tG43T07I09\n"
                    "\n"
                    "  --series old prints the five numbers of the old series instead (45, 45H,\n"
                    "  45H/SW, 45H/7 and 45H/7/NE for that point), and --series both the six and\n"
                    "  then the five.\n"
                    "\n"
                    "  LAT is a north latitude and LON an east longitude, each written either as\n"
                    "    D:M:S  whole degrees, minutes and seconds, minutes and seconds 0 to 59\n"
                    "           (24:25:0, 073:07:30), or as\n"
                    "    D.F    decimal degrees, rounded to the nearest second, halves up\n"
                    "           (24.4166667 is 24:25:0; 24.99999999 is 25:0:0).\n"
                    "  No sign, blank or hemisphere letter is accepted. Any latitude below 90 degrees\n"
                    "  and any longitude below 180 degrees (after rounding) is accepted, but the Open\n"
                    "  Series numbers only its 32 published index sheets (within 4 to 40 N, 66 to\n"
                    "  102 E; Plenmark's own entry boxes take every point the chosen series numbers),\n"
                    "  and the old series only the 61 sheets of its chart (within 4 to 40 N, 68 to\n"
                    "  100 E). A point outside a series' area prints # at every scale of that\n"
                    "  series, and a point where the Open Series publishes no sheet at a scale\n"
                    "  prints # from that scale down (Kathmandu, 27:42:0 85:19:0, gives G45 and\n"
                    "  then # five times).\n"
                    "\n"
                    "  With -, reads points from standard input, one a line: LAT then LON, separated\n"
                    "  by blanks, by a comma, or by both (\"24:25:0 73:25:0\", \"24.5,73.5\",\n"
                    "  \"24.5, 73.5\"), and writes one line for each point, in input order.\n"
                    "\n"),
    PLENMARK_TRTEXT("plenmark-sheet",
                    "SHEETS\n"
                    "  A SHEET is a number of either series as people write it: letters in either\n"
                    "  case; blanks, hyphens, dots or slashes between the parts, or nothing; Open\n"
                    "  Series blocks with or without their leading zero. G43T07, g 43 t 7, G-43-T/7,\n"
                    "  G43T07/NE and G43T07NE are Open Series numbers; 53F/7, 53 F/7, 53-F-7, 53F7,\n"
                    "  53F/7/NE and 53F/NE old-series ones. A sheet holds its south and west edges,\n"
                    "  not its north and east ones. Every cell of the grid under a numbered index\n"
                    "  sheet is read, published or not.\n"
                    "\n"
                    "  bounds SHEET...\n"
                    "    One line for each sheet: its number as the map prints it, its series (open\n"
                    "    or old), its scale, its south, west, north and east edges as D:M:S, then\n"
                    "    published, or unpublished for a cell the Survey of India does not publish,\n"
                    "    separated by tabs:\n"
                    "      $ plenmark-sheet bounds 53j3\n"
                    "      53J/3\told\t1:50,000\t30:15:00\t78:00:00\t30:30:00\t78:15:00\tpublished\n"
                    "\n"
                    "  convert SHEET...\n"
                    "    The sheets of the other series that match each sheet, one a line. At\n"
                    "    1:250,000, 1:50,000 and 1:25,000 the two series share their grid, so a sheet\n"
                    "    has one counterpart (G43T07 and 45H/7). At the other scales the answer is\n"
                    "    every sheet that overlaps it at the nearest scale the other series has\n"
                    "    (45H/SW gives four 1:50,000 sheets). # where the other series numbers\n"
                    "    nothing there. A sheet that is not published is followed by a tab and\n"
                    "    unpublished (72E/6 gives G45B06 unpublished).\n"
                    "\n"
                    "  bounds - and convert - read the sheets from standard input, one a line.\n"
                    "\n"
                    "  neighbours SHEET\n"
                    "    The eight sheets around the sheet at its own scale, across the edges of\n"
                    "    larger sheets: eight lines of a direction (N, NE, E, SE, S, SW, W, NW), a\n"
                    "    tab and the sheet, or - where the series numbers nothing; a tab and\n"
                    "    unpublished follow a sheet that is not published.\n"
                    "\n"),
    PLENMARK_TRTEXT("plenmark-sheet",
                    "  grid SHEET --scale 1:N, or grid --box S W N E --scale 1:N\n"
                    "    Every published sheet of one scale that overlaps the sheet, or the box whose\n"
                    "    south, west, north and east edges are given (written as LAT and LON are).\n"
                    "    With --cells, every cell of the grid under the series' index sheets,\n"
                    "    published or not, with a last field published: 1 or 0 (true or false in\n"
                    "    GeoJSON). The scale is written 1:50000, 1:50,000 or 50000. --series\n"
                    "    chooses the series: by default that of SHEET, or the Open Series for a box;\n"
                    "    with both, each series that has the scale. At most 100,000 sheets are\n"
                    "    written for a series.\n"
                    "    --format chooses the output, each sheet with its outline in decimal degrees:\n"
                    "      csv      (the default) a header line, then for each sheet its number,\n"
                    "               series, scale, south, west, north and east edges, and the\n"
                    "               outline as a WKT POLYGON;\n"
                    "      geojson  a GeoJSON FeatureCollection (RFC 7946) of Polygons with the\n"
                    "               properties number, series and scale;\n"
                    "      kml      a KML 2.2 document with one Placemark for each sheet.\n"
                    "    GIS programs take these coordinates as WGS 84: old-series sheets drawn\n"
                    "    from them lie up to a few hundred metres from their place on the ground.\n"
                    "\n"),
    PLENMARK_TRTEXT("plenmark-sheet",
                    "INPUT AND ERRORS\n"
                    "  On standard input, lines that hold only blanks are skipped silently; a\n"
                    "  carriage return before the newline is ignored, and so is a UTF-8\n"
                    "  byte-order mark at the start of the input (as Windows editors write one).\n"
                    "\n"
                    "  A malformed or out-of-range coordinate, or a text that names no sheet, is\n"
                    "  reported on standard error with the line number (or the argument: LAT, LON,\n"
                    "  S, W, N, E, SHEET, or the count of a SHEET among several) and the offending\n"
                    "  text, with control characters and bytes that are not UTF-8 shown as \\xhh,\n"
                    "  invisible and direction characters (such as a byte-order mark, a zero-width\n"
                    "  space or a right-to-left override) as \\u{hex}, and a long text cut. That line\n"
                    "  or argument is skipped: it prints nothing, and the rest of the input is still\n"
                    "  processed.\n"
                    "\n"),
    PLENMARK_TRTEXT("plenmark-sheet",
                    "LANGUAGE\n"
                    "  --lang en or --lang hi, with any command, writes this help and the messages on\n"
                    "  standard error in English or in Hindi; the answers on standard output are the\n"
                    "  same in both. Without it, the language chosen in Plenmark is used, else the\n"
                    "  system's.\n"
                    "\n"),
    PLENMARK_TRTEXT("plenmark-sheet", "Exit status: 0 when every point or sheet was answered, 1 when some input was\n"
                                      "rejected or reading or writing failed, 2 for wrong usage.\n"),
};

// A text of the command whose %1 is a value as typed, quoted as error lines quote input.
std::string SayQuoted(TrText text, std::string_view value)
{
    return plenmark::Say(plenmark::Message(text).Arg(plenmark::QuoteForErrorMessage(value)));
}

int Usage(std::string_view problem)
{
    std::fputs(plenmark::Say(kUsage).c_str(), stderr);
    //: %1 says what is wrong with the command line
    const std::string line =
        plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 (see 'plenmark-sheet --help')"), {problem});
    std::fprintf(stderr, "plenmark-sheet: %s\n", line.c_str());
    return 2;
}

// "-x" and "--word" are options; "-5" and "-.5" are (rejected) negative coordinates,
// and "-" alone is standard input.
bool IsOption(std::string_view argument)
{
    return argument.size() >= 2 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9')
           && argument[1] != '.';
}

// The arguments of a command, options taken out. Each option that takes values takes
// the arguments after it ("--series old") or, for one value, after an '=' ("--series=old").
struct Arguments {
    std::optional<std::string_view> series;
    std::optional<std::string_view> scale;
    std::optional<std::string_view> format;
    std::vector<std::string_view> box; // 4 values when given
    std::vector<std::string_view> operands;
};

// Splits the arguments; `allowed` names the options the command takes, and "--" ends
// them: every argument after it is an operand. Gives the problem for a usage error, or an
// empty text.
std::string Split(const std::vector<std::string_view> &list, std::initializer_list<std::string_view> allowed,
                  Arguments &out)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string_view argument = list[i];
        if (optionsEnded || !IsOption(argument)) {
            out.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string_view> inlineValue;
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            inlineValue = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        if (std::find(allowed.begin(), allowed.end(), argument) == allowed.end())
            return SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "unknown option %1"), list[i]);
        const std::size_t count = argument == "--box" ? 4 : 1;
        std::vector<std::string_view> values;
        if (inlineValue) {
            if (count != 1)
                return plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 takes its values as separate arguments"),
                                     {argument});
            values.push_back(*inlineValue);
        }
        while (values.size() < count && i + 1 < list.size())
            values.push_back(list[++i]);
        if (values.size() < count)
            return plenmark::Say(count == 1 ? PLENMARK_TRTEXT("plenmark-sheet", "%1 needs a value")
                                            : PLENMARK_TRTEXT("plenmark-sheet", "%1 needs four values: S W N E"),
                                 {argument});
        std::optional<std::string_view> *single = argument == "--series"   ? &out.series
                                                  : argument == "--scale"  ? &out.scale
                                                  : argument == "--format" ? &out.format
                                                                           : nullptr;
        if ((single && single->has_value()) || (!single && !out.box.empty()))
            return plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 given twice"), {argument});
        if (single)
            *single = values[0];
        else
            out.box = values;
    }
    return {};
}

// The value of --series, or nothing after a usage error.
std::optional<SeriesChoice> ReadSeries(std::string_view text)
{
    if (text == "open")
        return SeriesChoice::Open;
    if (text == "old")
        return SeriesChoice::Old;
    if (text == "both")
        return SeriesChoice::Both;
    return std::nullopt;
}

int RunPoints(const std::vector<std::string_view> &list)
{
    Arguments arguments;
    if (const std::string problem = Split(list, {"--series"}, arguments); !problem.empty())
        return Usage(problem);
    SeriesChoice series = SeriesChoice::Open;
    if (arguments.series) {
        const std::optional<SeriesChoice> chosen = ReadSeries(*arguments.series);
        if (!chosen)
            return Usage(SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--series takes open, old or both, not %1"),
                                   *arguments.series));
        series = *chosen;
    }
    const std::vector<std::string_view> &operands = arguments.operands;
    if (operands.size() == 1 && operands[0] == "-")
        return plenmark::RunPointInput(series);
    if (operands.size() == 2 && operands[0] != "-" && operands[1] != "-")
        return plenmark::RunPointArguments(series, operands[0], operands[1]);
    return Usage(plenmark::Say(operands.empty()
                                   ? PLENMARK_TRTEXT("plenmark-sheet", "no point given")
                                   : PLENMARK_TRTEXT("plenmark-sheet", "a point is LAT LON, or - for standard input")));
}

int RunSheets(std::string_view command, const std::vector<std::string_view> &list)
{
    Arguments arguments;
    if (const std::string problem = Split(list, {}, arguments); !problem.empty())
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1: %2"), {command, problem}));
    const std::vector<std::string_view> &sheets = arguments.operands;
    if (command == "neighbours") {
        if (sheets.size() != 1 || sheets[0] == "-")
            return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "neighbours takes one SHEET")));
        return plenmark::RunNeighbours(sheets[0]);
    }
    if (sheets.empty())
        return Usage(
            plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 needs a SHEET, or - for standard input"), {command}));
    if (sheets.size() > 1 && std::find(sheets.begin(), sheets.end(), "-") != sheets.end())
        return Usage(
            plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1: - stands alone, for standard input"), {command}));
    return command == "bounds" ? plenmark::RunBounds(sheets) : plenmark::RunConvert(sheets);
}

int RunGrid(std::vector<std::string_view> list)
{
    // --cells is the one option without a value.
    const auto cells = std::remove(list.begin(), list.end(), std::string_view("--cells"));
    const bool allCells = cells != list.end();
    list.erase(cells, list.end());
    Arguments arguments;
    if (const std::string problem = Split(list, {"--box", "--scale", "--series", "--format"}, arguments);
        !problem.empty())
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1: %2"), {"grid", problem}));
    plenmark::GridRequest request;
    request.allCells = allCells;
    const bool hasBox = !arguments.box.empty();
    if (hasBox ? !arguments.operands.empty() : arguments.operands.size() != 1)
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "grid takes one SHEET or --box S W N E")));
    if (hasBox) {
        request.hasBox = true;
        std::copy(arguments.box.begin(), arguments.box.end(), request.boxTexts);
    } else {
        request.sheetText = arguments.operands[0];
    }
    if (!arguments.scale)
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "grid needs --scale, such as --scale 1:50000")));
    request.scale = plenmark::ParseScale(*arguments.scale);
    if (request.scale <= 0)
        return Usage(SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--scale takes a scale such as 1:50000, not %1"),
                               *arguments.scale));
    if (arguments.series) {
        const std::optional<SeriesChoice> chosen = ReadSeries(*arguments.series);
        if (!chosen)
            return Usage(SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--series takes open, old or both, not %1"),
                                   *arguments.series));
        request.series = *chosen;
        request.seriesGiven = true;
    }
    if (arguments.format) {
        if (*arguments.format == "csv")
            request.format = GridFormat::Csv;
        else if (*arguments.format == "geojson")
            request.format = GridFormat::GeoJson;
        else if (*arguments.format == "kml")
            request.format = GridFormat::Kml;
        else
            return Usage(SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--format takes csv, geojson or kml, not %1"),
                                   *arguments.format));
    }
    return plenmark::RunGrid(request);
}

// Speaks the language of --lang, else the one chosen in Plenmark, else the system's, and
// takes --lang out of the arguments before any "--". Gives the problem for a --lang that
// names no language, or an empty text.
std::string ChooseLanguage(std::vector<std::string_view> &arguments)
{
    std::optional<std::string_view> asked;
    std::vector<std::string_view> kept;
    bool missingValue = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        optionsEnded = optionsEnded || argument == "--";
        if (!optionsEnded && argument == "--lang") {
            if (i + 1 == arguments.size())
                missingValue = true;
            else
                asked = arguments[++i];
        } else if (!optionsEnded && argument.starts_with("--lang=")) {
            asked = argument.substr(std::string_view("--lang=").size());
        } else {
            kept.push_back(argument);
        }
    }
    arguments = std::move(kept);

    const std::optional<QString> askedText =
        asked ? std::optional<QString>(QString::fromUtf8(asked->data(), static_cast<qsizetype>(asked->size())))
              : std::nullopt;
    const plenmark::StoredLanguage stored = plenmark::ReadStoredLanguage();
    plenmark::InstallLanguage(plenmark::ChooseLanguage(askedText, stored.code, QLocale::system()));
    if (stored.refused)
        std::fprintf(stderr, "%s: %s\n", plenmark::kProgramName, plenmark::RefusedSettingsText().toStdString().c_str());

    if (missingValue)
        return plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 needs a value"), {"--lang"});
    if (askedText && !plenmark::LanguageFromCode(*askedText))
        return SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--lang takes en or hi, not %1"), *asked);
    return {};
}

// Writes a text of the command to standard output: the exit status, 1 (after a message)
// when it could not be written.
int Print(const std::string &text)
{
    std::fputs(text.c_str(), stdout);
    return plenmark::FinishStandardOutput() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt warns on standard error when it moves a non-UTF-8 locale (LANG=C) to UTF-8;
    // this command's standard error is for its own messages.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QCoreApplication application(argc, argv);
    qInstallMessageHandler(previous);
    QCoreApplication::setOrganizationName(QStringLiteral("Plenmark"));
    QCoreApplication::setApplicationName(QStringLiteral("Plenmark"));

    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const std::string problem = ChooseLanguage(arguments); !problem.empty())
        return Usage(problem);
    if (arguments.size() == 1 && arguments[0] == "--version")
        return Print(std::string(plenmark::kProgramName) + " " PLENMARK_VERSION "\n");
    const bool help = !arguments.empty() && (arguments.back() == "--help" || arguments.back() == "-h");
    std::string_view command;
    if (!arguments.empty()
        && (arguments[0] == "bounds" || arguments[0] == "convert" || arguments[0] == "neighbours"
            || arguments[0] == "neighbors" || arguments[0] == "grid")) {
        command = arguments[0] == "neighbors" ? "neighbours" : arguments[0];
        arguments.erase(arguments.begin());
    }
    if (help && arguments.size() == 1) {
        std::string text;
        for (const TrText &section : kHelp)
            text += plenmark::Say(section);
        return Print(text);
    }
    if (command.empty())
        return RunPoints(arguments);
    if (command == "grid")
        return RunGrid(arguments);
    return RunSheets(command, arguments);
}
