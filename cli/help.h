// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/arguments.h"
#include "engine/message.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plenmark {

// One part of a program's help: a text, translated as a whole, or the table of its
// options. The manual page is made of the same parts, in English: `manSection` names
// the section of the page the part goes in ("SYNOPSIS", "DESCRIPTION"), `manSubsection`
// a heading of its own within it; a part with no section is the --help's only.
struct HelpPart {
    std::string_view manSection = {};
    std::string_view manSubsection = {};
    TrText text = {};
    bool optionTable = false;         // the options follow the text (a heading, or nothing)
    std::string_view helpBefore = {}; // what --help sets before the part, such as a blank line
    // Fills the text's %1, %2, ... with values computed where they are defined.
    std::vector<std::string> (*arguments)() = nullptr;
};

// A program's help, with the options it describes (the same table the reader of its
// arguments takes).
struct ProgramHelp {
    std::string_view program;
    std::span<const HelpPart> parts;
    std::span<const KnownOption> options;
};

// A message in the language to speak, UTF-8.
using Speak = std::function<std::string(const Message &)>;

// What --help prints: each part in turn, an option table as
//   "  --speed SPEED     slow, normal (the default) or fast"
// with its description starting in column 21 and its further lines indented to it.
std::string HelpText(const ProgramHelp &help, const Speak &speak);

// The manual page: `page` with each line "@SECTION@" replaced by the parts of that section
// in English, made into roff. A part's first line in capitals (the --help's heading) is
// left out for the page's own; paragraphs are filled, lines set deeper than their
// paragraph (examples, tables) kept as they are, and an option table is a list of
// tagged paragraphs. Example: the line "@OPTIONS@" becomes ".TP\n.B \-\-exit\n...".
std::string ManPage(const ProgramHelp &help, std::string_view page);

// The option names a text holds ("--play", "-h"), each once, in order.
std::vector<std::string> OptionNames(std::string_view text);

// Each program's help, and the rules its reader of arguments follows, made from the
// same table of options.
extern const ProgramHelp kPlenmarkHelp;
extern const ArgumentRules kPlenmarkRules;
extern const ProgramHelp kPlenmarkSheetHelp;
extern const ArgumentRules kPlenmarkSheetRules;

} // namespace plenmark
