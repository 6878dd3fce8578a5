// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet: Survey of India map sheet numbers from the command line. Without a
// command it numbers points; bounds, convert, neighbours and grid answer about sheets.
// This file reads the command line and hands over to tools/plenmark-sheet/commands.h.
#include "cli/arguments.h"
#include "cli/help.h"
#include "engine/message.h"
#include "engine/pointparser.h"
#include "i18n/language.h"
#include "i18n/settingsfile.h"
#include "tools/plenmark-sheet/commands.h"
#include "tools/plenmark-sheet/textio.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using plenmark::GridFormat;
using plenmark::SeriesChoice;
using plenmark::TrText;

// Shown by Usage before the specific problem; the full help comes from HelpText instead.
constexpr TrText kUsage =
    PLENMARK_TRTEXT("plenmark-sheet", "usage: plenmark-sheet LAT LON\n"
                                      "       plenmark-sheet [--series open|old|both] (LAT LON | -)\n"
                                      "       plenmark-sheet (bounds | convert | neighbours) SHEET...\n"
                                      "       plenmark-sheet grid (SHEET | --box S W N E) --scale 1:N [options]\n"
                                      "       plenmark-sheet (place [--all] NAME... | places SHEET...) [options]\n");

// A text of the command whose %1 is a value as typed, quoted as error lines quote input.
std::string SayQuoted(TrText text, std::string_view value)
{
    return plenmark::Say(plenmark::Message(text).Arg(plenmark::QuoteForErrorMessage(value)));
}

// Returns 2 so that callers can pass it straight on as the exit status. This keeps a malformed
// command line apart from the 1 that the commands return for rejected input or failed output.
int Usage(std::string_view problem)
{
    std::fputs(plenmark::Say(kUsage).c_str(), stderr);
    //: %1 says what is wrong with the command line
    const std::string line =
        plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 (see 'plenmark-sheet --help')"), {problem});
    std::fprintf(stderr, "plenmark-sheet: %s\n", line.c_str());
    return 2;
}

// What the reader found wrong with the arguments, as this command says it.
std::string ProblemText(const plenmark::ArgumentProblem &problem)
{
    // The faults fall into two kinds: an unknown option is quoted because it is text as typed,
    // while the others name the option itself.
    switch (problem.fault) {
    case plenmark::ArgumentFault::UnknownOption:
        return SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "unknown option %1"), problem.argument);
    case plenmark::ArgumentFault::ValueForFlag:
        //: %1 an option, e.g. --cells
        return plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 takes no value"), {problem.option});
    case plenmark::ArgumentFault::JoinedValues:
        return plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 takes its values as separate arguments"),
                             {problem.option});
    // The number of values tells the options apart: one that takes a single value gets the general
    // text, otherwise the message lists the edges of --box.
    case plenmark::ArgumentFault::MissingValue:
        return plenmark::Say(problem.values == 1 ? PLENMARK_TRTEXT("plenmark-sheet", "%1 needs a value")
                                                 : PLENMARK_TRTEXT("plenmark-sheet", "%1 needs four values: S W N E"),
                             {problem.option});
    case plenmark::ArgumentFault::GivenTwice:
        return plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 given twice"), {problem.option});
    case plenmark::ArgumentFault::None:
        break;
    }
    // Reached only for None, which main rules out before it calls this.
    return {};
}

// The value of --series, or nothing after a usage error.
std::optional<SeriesChoice> ReadSeries(std::string_view text)
{
    // The words are matched exactly, so "Open" is refused.
    if (text == "open")
        return SeriesChoice::Open;
    if (text == "old")
        return SeriesChoice::Old;
    if (text == "both")
        return SeriesChoice::Both;
    // Nothing is printed here; ChosenSeries and RunGrid word the usage error themselves, as they
    // hold the text to quote.
    return std::nullopt;
}

// The series --series names, the Open Series without it; nothing after a usage error,
// whose exit status `refused` then holds.
std::optional<SeriesChoice> ChosenSeries(const plenmark::ReadArguments &arguments, int &refused)
{
    // Serves the commands for which a missing --series simply means the Open Series. RunGrid reads
    // the option itself because there its absence has another meaning.
    const std::optional<std::string_view> text = arguments.Value("--series");
    if (!text)
        return SeriesChoice::Open;
    if (const std::optional<SeriesChoice> chosen = ReadSeries(*text))
        return chosen;
    refused = Usage(SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--series takes open, old or both, not %1"), *text));
    return std::nullopt;
}

int RunPoints(const plenmark::ReadArguments &arguments)
{
    // Set by ChosenSeries only when it returns nothing, so it is read only in that case.
    int refused = 0;
    const std::optional<SeriesChoice> chosen = ChosenSeries(arguments, refused);
    if (!chosen)
        return refused;
    const SeriesChoice series = *chosen;
    const std::vector<std::string_view> &operands = arguments.operands;
    // A lone "-" is tested first; the search after it then finds only a "-" mixed with other
    // operands, which is an error and not part of a point.
    if (operands.size() == 1 && operands[0] == "-")
        return plenmark::RunPointInput(series);
    if (std::find(operands.begin(), operands.end(), "-") != operands.end())
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "a point is LAT LON, or - for standard input")));
    // One point in one argument or several ("24°25′0″N 73°25′0″E", 24 25 0 N 73 25 0 E):
    // read as one text.
    std::string point;
    // The blank goes in only once point holds something, so empty leading operands add none. The
    // operands 24, 25, 0, N become "24 25 0 N".
    for (const std::string_view operand : operands)
        point.append(point.empty() ? "" : " ").append(operand);
    // Catches a command line without operands as well as operands made up of blanks.
    if (plenmark::TrimBlanks(point).empty())
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "no point given")));
    return plenmark::RunPointArguments(series, point);
}

// Serves bounds, convert and neighbours. The last line takes whatever is not bounds to be convert,
// so main must have sent the other commands elsewhere before calling this.
int RunSheets(std::string_view command, const plenmark::ReadArguments &arguments)
{
    const std::vector<std::string_view> &sheets = arguments.operands;
    if (command == "neighbours") {
        // One sheet exactly, and no standard input: RunNeighbours takes a single text, and its
        // output lines do not say which sheet they belong to.
        if (sheets.size() != 1 || sheets[0] == "-")
            return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "neighbours takes one SHEET")));
        return plenmark::RunNeighbours(sheets[0]);
    }
    if (sheets.empty())
        return Usage(
            plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 needs a SHEET, or - for standard input"), {command}));
    // A single "-" passes this test and goes on as an ordinary operand, which RunBounds and
    // RunConvert take to mean standard input.
    if (sheets.size() > 1 && std::find(sheets.begin(), sheets.end(), "-") != sheets.end())
        return Usage(
            plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1: - stands alone, for standard input"), {command}));
    return command == "bounds" ? plenmark::RunBounds(sheets) : plenmark::RunConvert(sheets);
}

// Turns the options into a GridRequest for plenmark::RunGrid, which does the work; the qualified
// name at the end keeps this function from calling itself. Mistakes in the form of the arguments
// end here with 2, those in the sheet or the box edges there with 1.
int RunGrid(const plenmark::ReadArguments &arguments)
{
    plenmark::GridRequest request;
    request.allCells = arguments.Has("--cells");
    const plenmark::GivenOption *box = arguments.Find("--box");
    const bool hasBox = box != nullptr;
    // The area is given exactly once: --box excludes operands, and without it there must be one
    // operand.
    if (hasBox ? !arguments.operands.empty() : arguments.operands.size() != 1)
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "grid takes one SHEET or --box S W N E")));
    if (hasBox) {
        request.hasBox = true;
        // boxTexts has room for four values and the copy does not check, so the argument rules
        // must not let --box carry more. The order S, W, N, E is kept, which ReadBox depends on.
        std::copy(box->values.begin(), box->values.end(), request.boxTexts);
    } else {
        request.sheetText = arguments.operands[0];
    }
    const std::optional<std::string_view> scale = arguments.Value("--scale");
    if (!scale)
        return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "grid needs --scale, such as --scale 1:50000")));
    request.scale = plenmark::ParseScale(*scale);
    // ParseScale gives 0 for text it cannot read. A readable scale that no series has, such as
    // 1:12345, passes here and is left to plenmark::RunGrid.
    if (request.scale <= 0)
        return Usage(
            SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--scale takes a scale such as 1:50000, not %1"), *scale));
    // ChosenSeries would hide whether the option was there. Here that matters: without it a SHEET
    // is answered in its own series, so seriesGiven is set only when --series was typed.
    if (const std::optional<std::string_view> series = arguments.Value("--series")) {
        const std::optional<SeriesChoice> chosen = ReadSeries(*series);
        if (!chosen)
            return Usage(
                SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--series takes open, old or both, not %1"), *series));
        request.series = *chosen;
        request.seriesGiven = true;
    }
    // Without --format the Csv default of GridRequest stands.
    if (const std::optional<std::string_view> format = arguments.Value("--format")) {
        if (*format == "csv")
            request.format = GridFormat::Csv;
        else if (*format == "geojson")
            request.format = GridFormat::GeoJson;
        else if (*format == "kml")
            request.format = GridFormat::Kml;
        else
            return Usage(
                SayQuoted(PLENMARK_TRTEXT("plenmark-sheet", "--format takes csv, geojson or kml, not %1"), *format));
    }
    return plenmark::RunGrid(request);
}

// place NAME... and places SHEET..., with --series as for points.
int RunPlaceCommands(std::string_view command, const plenmark::ReadArguments &arguments)
{
    // The series is settled before the operands are looked at, so when both are wrong the message
    // is about --series.
    int refused = 0;
    const std::optional<SeriesChoice> chosen = ChosenSeries(arguments, refused);
    if (!chosen)
        return refused;
    const SeriesChoice series = *chosen;
    const std::vector<std::string_view> &operands = arguments.operands;
    if (operands.empty())
        return Usage(
            command == "place"
                ? plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "place needs a NAME, or - for standard input"))
                : plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 needs a SHEET, or - for standard input"),
                                {command}));
    // As in RunSheets, "-" may only be the sole operand; among others it would be unclear whether
    // it is a name or standard input.
    if (operands.size() > 1 && std::find(operands.begin(), operands.end(), "-") != operands.end())
        return Usage(
            plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1: - stands alone, for standard input"), {command}));
    if (command == "place")
        return plenmark::RunPlace(series, arguments.Has("--all"), operands);
    return plenmark::RunPlaces(series, operands);
}

// Speaks the language of --lang, else the one chosen in Plenmark, else the system's.
// Gives the problem for a --lang that names no language, or an empty text.
std::string ChooseLanguage(const plenmark::ReadArguments &arguments)
{
    // An option that was not given stays distinct from one given with an empty value, because
    // askedText is empty only in the first case.
    const std::optional<std::string_view> asked = arguments.Value("--lang");
    const std::optional<QString> askedText =
        asked ? std::optional<QString>(QString::fromUtf8(asked->data(), static_cast<qsizetype>(asked->size())))
              : std::nullopt;
    const plenmark::StoredLanguage stored = plenmark::ReadStoredLanguage();
    // Installed before anything is reported, so that the two messages below, and a usage error in
    // main, are already translated. An unknown code in --lang is therefore refused only after a
    // language has been chosen.
    plenmark::InstallLanguage(plenmark::ChooseLanguage(askedText, stored.code, QLocale::system()));
    if (stored.refused)
        std::fprintf(stderr, "%s: %s\n", plenmark::kProgramName, plenmark::RefusedSettingsText().toStdString().c_str());
    // askedText holds a value only when asked does, so asked can be read here without a test of
    // its own.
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
    // The silence covers only the construction of the application; later Qt messages go to the
    // previous handler again.
    qInstallMessageHandler(previous);
    QCoreApplication::setOrganizationName(QStringLiteral("Plenmark"));
    QCoreApplication::setApplicationName(QStringLiteral("Plenmark"));

    // The views point into argv, which lasts as long as the program, so they can be handed on
    // without copying. The program's own name is left out.
    const std::vector<std::string_view> list(argv + 1, argv + argc);
    const plenmark::ReadArguments arguments = plenmark::ReadArgumentList(list, plenmark::kPlenmarkSheetRules);
    // Comes before the reader's problem is looked at, so that even a faulty command line is
    // answered in the right language. An unknown --lang thus takes precedence over other mistakes.
    if (const std::string problem = ChooseLanguage(arguments); !problem.empty())
        return Usage(problem);
    // An empty name means that no command was given, which the rest of main takes as a request to
    // number points.
    const std::string_view command = arguments.command ? arguments.command->name : std::string_view();
    // Must stay ahead of the code that runs the commands, since they read options without asking
    // about faults. With a command its name leads the message, as in "grid: --scale given twice".
    if (arguments.problem.fault != plenmark::ArgumentFault::None) {
        const std::string problem = ProblemText(arguments.problem);
        return Usage(command.empty() ? problem
                                     : plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1: %2"), {command, problem}));
    }
    // --lang is let through because it sets the language of the help. Given together, --help and
    // --version are refused in the name of --help, the first one tried.
    for (const std::string_view alone : {"--help", "--version"}) {
        if (arguments.Has(alone) && arguments.HasOtherThan({alone, "--lang"}))
            //: %1 --help or --version
            return Usage(plenmark::Say(PLENMARK_TRTEXT("plenmark-sheet", "%1 goes without other arguments"), {alone}));
    }
    if (arguments.Has("--help"))
        return Print(plenmark::HelpText(plenmark::kPlenmarkSheetHelp,
                                        [](const plenmark::Message &message) { return plenmark::Say(message); }));
    if (arguments.Has("--version"))
        return Print(std::string(plenmark::kProgramName) + " " PLENMARK_VERSION "\n");
    if (command.empty())
        return RunPoints(arguments);
    if (command == "grid")
        return RunGrid(arguments);
    if (command == "place" || command == "places")
        return RunPlaceCommands(command, arguments);
    // What is left after the tests above is bounds, convert or neighbours; a new command needs its
    // own branch before this line, or RunSheets would run it as convert.
    return RunSheets(command, arguments);
}
