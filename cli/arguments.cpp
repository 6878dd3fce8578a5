// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plenmark {

namespace {

// How many arguments from `at` are one of Qt's own options, which QApplication takes
// out (with one dash or two, as it reads them): 0 when none is there.
std::size_t QtOptionLength(std::span<const std::string_view> arguments, std::size_t at)
{
    // Names are kept without dashes and compared whole: "-platform" and "--platform" match here,
    // "--platform=xcb" does not.
    static constexpr std::array<std::string_view, 15> withValue = {"platform",
                                                                   "platformpluginpath",
                                                                   "platformtheme",
                                                                   "plugin",
                                                                   "qwindowgeometry",
                                                                   "qwindowtitle",
                                                                   "qwindowicon",
                                                                   "geometry",
                                                                   "title",
                                                                   "icon",
                                                                   "display",
                                                                   "style",
                                                                   "stylesheet",
                                                                   "session",
                                                                   "name"};
    static constexpr std::array<std::string_view, 5> flags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    // Matched as prefixes, because the value sits in the same argument: "-style=fusion" is one
    // argument, while "-style fusion" is found in withValue and makes two.
    static constexpr std::array<std::string_view, 3> joined = {"style=", "stylesheet=", "qmljsdebugger="};
    std::string_view name = arguments[at];
    if (name.starts_with("--"))
        name.remove_prefix(1);
    if (!name.starts_with('-'))
        return 0;
    name.remove_prefix(1);
    // As the last argument, such an option has no value to skip; answering 1 then keeps the
    // caller's index inside the list.
    if (std::find(withValue.begin(), withValue.end(), name) != withValue.end())
        return at + 1 < arguments.size() ? 2 : 1;
    if (std::find(flags.begin(), flags.end(), name) != flags.end())
        return 1;
    if (std::any_of(joined.begin(), joined.end(), [name](std::string_view option) { return name.starts_with(option); }))
        return 1;
    return 0;
}

const KnownOption *FindOption(std::span<const KnownOption> options, std::string_view name)
{
    const auto found = std::find_if(options.begin(), options.end(), [name](const KnownOption &option) {
        // An option's value may be an empty argument and is looked up here too when flags are
        // sought among values; without the test for an empty alias it would match the first option
        // that has none.
        return option.name == name || (!option.alias.empty() && option.alias == name);
    });
    return found == options.end() ? nullptr : &*found;
}

const KnownCommand *FindCommand(std::span<const KnownCommand> commands, std::string_view word)
{
    const auto found = std::find_if(commands.begin(), commands.end(), [word](const KnownCommand &command) {
        return command.name == word || (!command.alias.empty() && command.alias == word);
    });
    return found == commands.end() ? nullptr : &*found;
}

} // namespace

// Compares known names, so an option typed "-h" is found as "--help" and not as "-h". The pointer
// leads into `options` and holds only until that vector changes.
const GivenOption *ReadArguments::Find(std::string_view name) const
{
    const auto found =
        std::find_if(options.begin(), options.end(), [name](const GivenOption &given) { return given.name == name; });
    return found == options.end() ? nullptr : &*found;
}

std::optional<std::string_view> ReadArguments::Value(std::string_view name) const
{
    const GivenOption *given = Find(name);
    // A flag has no values, and neither has a one-value option that stood last with nothing after
    // it: Has is true for both while Value gives nothing.
    if (!given || given->values.empty())
        return std::nullopt;
    return given->values.front();
}

bool ReadArguments::HasOtherThan(std::initializer_list<std::string_view> names) const
{
    // `names` must hold the known names, not aliases, since those are what is stored. The command
    // itself does not count.
    return !operands.empty() || std::any_of(options.begin(), options.end(), [names](const GivenOption &given) {
        return std::find(names.begin(), names.end(), given.name) == names.end();
    });
}

bool IsOption(std::string_view argument)
{
    // "--" passes as an option too, which is what lets ReadArgumentList reach its own test for it.
    return argument.size() >= 2 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9')
           && argument[1] != '.';
}

// One pass from left to right, in which an option moves the index over its own values. The result
// holds views and a pointer into `arguments` and `rules`, not copies, so the text and tables
// behind both must outlive it.
ReadArguments ReadArgumentList(std::span<const std::string_view> arguments, const ArgumentRules &rules)
{
    ReadArguments read;
    std::span<const KnownOption> local = rules.options;
    bool optionsEnded = false;
    bool commandPlace = true; // nothing but options read so far
    const auto problem = [&read](ArgumentFault fault, std::string_view option, std::string_view argument, int values) {
        // Only the first problem is kept; later ones, often consequences of it, leave it as it is.
        if (read.problem.fault == ArgumentFault::None)
            read.problem = {fault, option, argument, values};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !IsOption(argument)) {
            const KnownCommand *command =
                commandPlace && !optionsEnded ? FindCommand(rules.commands, argument) : nullptr;
            // Options before the command must be the command's too ("--series old place").
            if (command && !std::all_of(read.options.begin(), read.options.end(), [&](const GivenOption &given) {
                    // A word whose command does not take an option already read is no command here
                    // but an operand, and no later word is tried, as commandPlace ends with it.
                    return FindOption(rules.global, given.name) || FindOption(command->options, given.name);
                }))
                command = nullptr;
            if (command) {
                read.command = command;
                // From here on the command's options replace those without a command; the global
                // ones stay known.
                local = command->options;
            } else {
                read.operands.push_back(argument);
            }
            commandPlace = false;
            continue;
        }
        // Reached only for the first "--": after it optionsEnded sends a second one to the
        // operands.
        if (argument == "--") {
            optionsEnded = true;
            commandPlace = false;
            continue;
        }
        // Qt's options are tried before the program's own, so an own option with one of Qt's names
        // would never be seen while passQtOptions is set.
        if (rules.passQtOptions) {
            if (const std::size_t length = QtOptionLength(arguments, i); length > 0) {
                read.platformGiven = read.platformGiven || argument == "-platform" || argument == "--platform";
                // The loop adds the last step itself: "-platform offscreen" at 0 has length 2, so
                // i becomes 1 here and 2 for the next round.
                i += length - 1;
                commandPlace = false;
                continue;
            }
        }
        std::string_view name = argument;
        std::optional<std::string_view> attached; // --speed=fast
        // Only a name with two dashes is split, at its first '=': "--handout=a=b.pdf" gives the
        // value "a=b.pdf", and "--series=" an empty value that still counts as one. "--=x", with
        // no name before the '=', stays whole and is reported as unknown.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos && equals > 2) {
            name = argument.substr(0, equals);
            attached = argument.substr(equals + 1);
        }
        const KnownOption *known = FindOption(rules.global, name);
        if (!known)
            known = FindOption(local, name);
        commandPlace = commandPlace && known != nullptr;
        if (!known) {
            problem(ArgumentFault::UnknownOption, name, argument, 0);
            continue;
        }
        // Stores the table's spelling, so that later lookups need not know the aliases.
        GivenOption given{known->name, {}};
        if (attached) {
            if (known->values == 0)
                problem(ArgumentFault::ValueForFlag, name, argument, 0);
            else if (known->values > 1)
                problem(ArgumentFault::JoinedValues, name, argument, known->values);
            else
                given.values.push_back(*attached);
        } else {
            // Each value taken moves i, so the outer loop does not read it again as an operand or
            // option. std::cmp_less compares the unsigned size with the int count by value.
            while (std::cmp_less(given.values.size(), known->values) && i + 1 < arguments.size()) {
                const std::string_view next = arguments[++i];
                const KnownOption *flag = FindOption(rules.global, next);
                if (!flag)
                    flag = FindOption(local, next);
                // Only flags are picked out; an option that takes values is itself taken as the
                // value. A picked flag does not count towards the number due, so the loop goes on
                // to the next argument.
                if (rules.flagsAmongValues && flag && flag->values == 0) {
                    if (!read.Find(flag->name))
                        read.options.push_back({flag->name, {}});
                    continue;
                }
                given.values.push_back(next);
            }
            if (std::cmp_less(given.values.size(), known->values))
                problem(ArgumentFault::MissingValue, name, argument, known->values);
        }
        // Tested after the values are read, so that those of a repeated option do not end up among
        // the operands. The first values stay: "--speed slow --speed fast" keeps "slow" and
        // reports GivenTwice.
        if (read.Find(known->name)) {
            if (known->values > 0)
                problem(ArgumentFault::GivenTwice, name, argument, known->values);
            continue;
        }
        // An option with a faulty value is stored as well: "--play=yes" reports ValueForFlag, yet
        // Has("--play") is true.
        read.options.push_back(std::move(given));
    }
    return read;
}

} // namespace plenmark
