// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/message.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace plenmark {

// One option a program takes: its name ("--series"), how many arguments after it are its
// values (0 for a flag; --box takes four), another spelling ("-h"), and for the help
// what its values are called ("SERIES") and what it does.
struct KnownOption {
    std::string_view name;
    int values = 0;
    std::string_view alias = {};
    std::string_view valueName = {};
    TrText help = {};
};

// A word that, as the first argument, names a command of its own with its own options
// ("grid"); `alias` is another spelling ("neighbors").
struct KnownCommand {
    std::string_view name;
    std::span<const KnownOption> options;
    std::string_view alias = {};
};

// What a program takes: options known everywhere (--lang), the options without a
// command, its commands, and whether Qt's own options (-platform NAME, -reverse, ...) are
// passed over for QApplication.
struct ArgumentRules {
    std::span<const KnownOption> global;
    std::span<const KnownOption> options;
    std::span<const KnownCommand> commands;
    bool passQtOptions = false;
    // A flag is taken as the flag even where an option's value is due: "--scale --cells
    // 1:50000" gives --cells and the scale 1:50000.
    bool flagsAmongValues = false;
};

// The first thing wrong with the arguments, in their order.
enum class ArgumentFault : std::uint8_t {
    None,
    UnknownOption, // an option the program or command does not take; `argument` as typed
    ValueForFlag,  // "--play=yes"
    MissingValue,  // the arguments ended before the option's values
    JoinedValues,  // "--box=24": an option of several values takes them apart
    GivenTwice,    // an option with a value given again; a flag may be repeated
};

struct ArgumentProblem {
    ArgumentFault fault = ArgumentFault::None;
    std::string_view option;   // the option's name as typed, without "=value"
    std::string_view argument; // the whole argument as typed
    int values = 0;            // how many values the option takes
};

// One option as given: its name (the known option's, whatever spelling was typed) and values.
struct GivenOption {
    std::string_view name;
    std::vector<std::string_view> values;
};

// The arguments read: the command, the options and the operands, and the first problem.
// Reading goes on past a problem, so that an option later on (the language to say the
// problem in) is still read.
struct ReadArguments {
    const KnownCommand *command = nullptr;
    std::vector<GivenOption> options;
    std::vector<std::string_view> operands;
    bool platformGiven = false; // Qt's -platform among the options passed over
    ArgumentProblem problem;

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const GivenOption *Find(std::string_view name) const;
    // The one value of an option, if it was given.
    std::optional<std::string_view> Value(std::string_view name) const;
    // Whether anything but the command and the options named was given: an operand or
    // another option.
    bool HasOtherThan(std::initializer_list<std::string_view> names) const;
};

// "-x" and "--word" are options; "-24" and "-.5" are (refused) negative coordinates, and
// "-" alone is an operand of its own (standard input).
bool IsOption(std::string_view argument);

// Reads the arguments, the program's name left out, as the bytes they are. "--" ends the
// options: every argument after it is an operand. An option's values are the arguments
// after it, whatever they are ("--handout --lang" names a file "--lang"), or, for one
// value, the text after '=' in "--name=value". A command is taken only as the first
// argument that is not an option or its value, and only when the options before it are
// global ones or ones the command takes too ("--series old place" is place with
// --series). Example, with --series of one value: {"--series=old", "--", "-5", "70"}
// gives --series "old" and the operands "-5" and "70".
ReadArguments ReadArgumentList(std::span<const std::string_view> arguments, const ArgumentRules &rules);

} // namespace plenmark
