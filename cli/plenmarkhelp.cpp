// SPDX-License-Identifier: GPL-3.0-or-later
// What `plenmark --help` prints and its manual page says of the command line, and the
// options its reader takes.
#include "cli/help.h"

#include <array>

namespace plenmark {

namespace {

//: The options and their values (en, hi, slow, normal, fast, open, old) stay as typed;
//: the lines of a description stay within 70 columns.
constexpr std::array kOptions = {
    KnownOption{.name = "--play",
                .help = PLENMARK_TRTEXT("plenmark::CommandLine",
                                        "opens the window with the point in the entry boxes and runs every\n"
                                        "step by itself, as the Play button does; the point must be one\n"
                                        "the series numbers")},
    KnownOption{.name = "--speed",
                .values = 1,
                .valueName = "SPEED",
                .help = PLENMARK_TRTEXT("plenmark::CommandLine", "slow, normal (the default) or fast")},
    KnownOption{.name = "--series",
                .values = 1,
                .valueName = "SERIES",
                .help = PLENMARK_TRTEXT("plenmark::CommandLine",
                                        "open (the Open Series, the default) or old (the India and\n"
                                        "Adjacent Countries series)")},
    KnownOption{.name = "--hold",
                .values = 1,
                .valueName = "SECONDS",
                .help = PLENMARK_TRTEXT("plenmark::CommandLine",
                                        "how long each finished step stays before the next, 0 to 3600\n"
                                        "(4 when not given; 0 goes straight on)")},
    KnownOption{.name = "--exit",
                .help = PLENMARK_TRTEXT("plenmark::CommandLine",
                                        "shows no about box and ends the program after the last step")},
    KnownOption{.name = "--handout",
                .values = 1,
                .valueName = "FILE",
                .help = PLENMARK_TRTEXT("plenmark::CommandLine",
                                        "writes the handout of the point as a PDF file, with no window\n"
                                        "and without a display; - as FILE writes it to standard output")},
    KnownOption{.name = "--lang",
                .values = 1,
                .valueName = "LANGUAGE",
                .help = PLENMARK_TRTEXT("plenmark::CommandLine",
                                        "en (English) or hi (Hindi) for this run; without it, the language\n"
                                        "chosen in the window, else the system's")},
    KnownOption{.name = "--help", .alias = "-h", .help = PLENMARK_TRTEXT("plenmark::CommandLine", "prints this help")},
    KnownOption{.name = "--version", .help = PLENMARK_TRTEXT("plenmark::CommandLine", "prints the program's version")},
};

// In parts, each translated whole; the option names and their values are typed as they
// stand, whatever the language.
constexpr std::array kParts = {
    HelpPart{
        .manSection = "SYNOPSIS",
        //: The synopsis: only "usage" and the last line's words are words; keep the columns.
        .text = PLENMARK_TRTEXT(
            "plenmark::CommandLine",
            "usage: plenmark\n"
            "       plenmark --play [--speed slow|normal|fast] [--series open|old] [--hold SECONDS] [--exit] LAT LON\n"
            "       plenmark --handout FILE.pdf [--series open|old] LAT LON\n"
            "       plenmark --help | --version\n"
            "Any of them also takes --lang en|hi; -- ends the options.\n")},
    HelpPart{.manSection = "OPTIONS",
             .text = PLENMARK_TRTEXT(
                 "plenmark::CommandLine",
                 "Without arguments, opens the tutorial window. LAT and LON are a north latitude and an\n"
                 "east longitude as D:M:S (24:25:0) or decimal degrees (24.4166667).\n"),
             .helpBefore = "\n"},
    HelpPart{.manSection = "OPTIONS", .optionTable = true, .helpBefore = "\n"},
    HelpPart{.manSection = "EXIT STATUS",
             .text = PLENMARK_TRTEXT("plenmark::CommandLine",
                                     "Exit status: 0 on success, 1 when the point is not one the program takes or the\n"
                                     "handout cannot be written, 2 for wrong usage.\n"),
             .helpBefore = "\n"},
    HelpPart{.manSection = "EXAMPLE",
             .text = PLENMARK_TRTEXT("plenmark::CommandLine",
                                     "Example: plenmark --play --speed fast --hold 2 24:25:0 73:25:0\n")},
};

} // namespace

// Ties the texts above to the name they are printed under. The name must be the word that starts
// each form in the synopsis, because SynopsisRoff tells a form from a note by it: "plenmark --help
// | --version" becomes a form, "Any of them also takes..." a note. The parts keep their order in
// --help, and the two with the section "OPTIONS" follow one another in the manual page, first the
// text and then the table. Only spans are stored, which is sound because the arrays last as long
// as the program.
const ProgramHelp kPlenmarkHelp{"plenmark", kParts, kOptions};
// The fields go by position: no global options, kOptions as the options without a command, no
// commands, and Qt's options passed over. With no commands, a word that is not an option or a
// value is an operand: "--hold 2 24:25:0 73:25:0" gives --hold the value "2" and leaves two
// operands. flagsAmongValues stays false, so "--speed --play" takes "--play" as the speed. Sharing
// kOptions with the help means that an option added there is read, printed and put in the manual
// page alike; acting on it is left to whoever uses the result.
const ArgumentRules kPlenmarkRules{{}, kOptions, {}, true};

} // namespace plenmark
