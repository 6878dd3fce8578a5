// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace plenmark {

namespace {

// Turns one description of a program, its parts and its option table, into two outputs: plain text
// for --help in the language spoken, and roff in English for the manual page. HelpText joins the
// parts as they come, while ManPage goes through a page template and puts the matching parts where
// a marker line names their section. The roff helpers work on views of the lines of a text, judge
// them by their indent, and escape them on the way out. OptionNames stands apart and collects the
// option names that a text mentions.
constexpr std::size_t kDescriptionColumn = 20; // where an option's description starts

// The views point into `text`, so its owner must outlive them. A final newline adds no empty line:
// "a\n\nb\n" gives "a", "" and "b", and an empty text gives none.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::size_t Indent(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    // A line of blanks only counts as indent for its whole length, which lets Trimmed cut it down
    // to nothing.
    return first == std::string_view::npos ? line.size() : first;
}

std::string_view Trimmed(std::string_view line)
{
    line.remove_prefix(Indent(line));
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    return line;
}

bool IsBlank(std::string_view line)
{
    return Trimmed(line).empty();
}

// A heading of the --help: a line of capitals and blanks ("THE TWO SERIES").
bool IsHeading(std::string_view line)
{
    const std::string_view text = Trimmed(line);
    // The test for empty text is needed because all_of holds for no characters at all, and a blank
    // line would pass as a heading.
    return !text.empty() && Indent(line) == 0
           && std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == ' '; });
}

// Text for roff: backslashes and hyphens escaped, and a line that would read as a
// request ('.' or '\'' first) guarded.
std::string Roff(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // A lone backslash would start a roff escape, and a plain '-' may be set as a typographic
        // hyphen; "\-" gives the minus sign that a reader can copy into a command.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string RoffLine(std::string_view text)
{
    std::string line = Roff(text);
    // "\&" has no width; it only keeps the '.' or '\'' from being first on the line, so ".5"
    // becomes "\&.5" and prints as ".5".
    if (!line.empty() && (line.front() == '.' || line.front() == '\''))
        line.insert(0, "\\&");
    return line;
}

Message PartMessage(const HelpPart &part)
{
    Message message(part.text);
    // The values are added in the order given, the first for %1. They can be moved out because the
    // vector is this call's own.
    if (part.arguments)
        for (std::string &argument : part.arguments())
            message.Arg(std::move(argument));
    return message;
}

std::string OptionTerm(const KnownOption &option)
{
    std::string term(option.name);
    if (!option.valueName.empty())
        term += ' ' + std::string(option.valueName);
    return term;
}

// The synopsis: "usage: " left out, one line for each form of the command (its
// continuation lines, set deeper, joined to it), and the notes after them a paragraph.
std::string SynopsisRoff(std::string_view program, std::string_view text)
{
    std::string out;
    std::string notes;
    std::size_t formIndent = 0;
    bool anyForm = false;
    for (std::string_view line : Lines(text)) {
        if (IsBlank(line))
            continue;
        std::size_t indent = Indent(line);
        if (line.starts_with("usage: ")) {
            // The first form stands behind "usage: ", so its indent is set to 7, the width of that
            // word and its blank. The forms below it are written at that column, and a
            // continuation line is told by being deeper.
            line.remove_prefix(std::string_view("usage: ").size());
            indent = std::string_view("usage: ").size();
        }
        const std::string_view words = Trimmed(line);
        // The program's name must end there or be followed by a blank: for "plenmark", a line that
        // begins with "plenmark-sheet" is not a form.
        if (words.starts_with(program) && (words.size() == program.size() || words[program.size()] == ' ')) {
            if (anyForm)
                out += "\n.br\n";
            // No newline is written after a form, since a continuation may follow; the next ".br",
            // or the end of the function, closes the line.
            out += ".B " + RoffLine(program);
            if (words.size() > program.size())
                out += '\n' + RoffLine(Trimmed(words.substr(program.size())));
            formIndent = indent;
            anyForm = true;
        } else if (anyForm && indent > formIndent && notes.empty()) {
            out += '\n' + RoffLine(words);
        } else {
            // Once a note has begun, deeper lines belong to the notes too, even when they are set
            // deeper than the last form.
            notes += RoffLine(words) + '\n';
        }
    }
    out += '\n';
    if (!notes.empty())
        out += ".PP\n" + notes;
    return out;
}

// A text of the --help in roff: its paragraphs (lines at one indent) filled; a term set
// out above its paragraph ("  bounds SHEET..." over lines set two deeper) a tagged
// paragraph; anything else, such as an example, kept line for line.
std::string BodyRoff(std::string_view text)
{
    std::vector<std::string_view> lines = Lines(text);
    // Only the very first line can be dropped as a heading; capitals further down stay as text.
    if (!lines.empty() && IsHeading(lines.front()))
        lines.erase(lines.begin());
    std::string out;
    std::size_t i = 0;
    while (i < lines.size()) {
        if (IsBlank(lines[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        // Line i is not blank, so the group has at least one line and front() is valid.
        while (end < lines.size() && !IsBlank(lines[end]))
            ++end;
        const std::span<const std::string_view> group(lines.data() + i, end - i);
        const std::size_t base = Indent(group.front());
        // A line that starts with "$ " is a shell example and must not be filled, so one such line
        // is enough to have the group kept line for line.
        const bool flat = std::all_of(group.begin(), group.end(), [base](std::string_view line) {
            return Indent(line) == base && !Trimmed(line).starts_with("$ ");
        });
        // With indents 2, 4, 4 the first line is the tag and the rest its paragraph; with 2, 4, 6
        // the group is neither flat nor tagged and is kept as it stands.
        const bool tagged =
            group.size() > 1 && std::all_of(group.begin() + 1, group.end(), [base](std::string_view line) {
                return Indent(line) == base + 2 && !Trimmed(line).starts_with("$ ");
            });
        if (flat || tagged) {
            if (tagged)
                out += ".TP\n.B " + RoffLine(Trimmed(group.front())) + '\n';
            else
                out += ".PP\n";
            for (std::size_t k = tagged ? 1 : 0; k < group.size(); ++k)
                out += RoffLine(Trimmed(group[k])) + '\n';
        } else {
            // The smallest indent is taken off every line, which keeps their places relative to
            // each other: indents 4, 2, 6 become 2, 0, 4.
            std::size_t least = base;
            for (const std::string_view line : group)
                least = std::min(least, Indent(line));
            out += ".PP\n.nf\n";
            // Each line gets "\&" whatever it starts with, so Roff is enough here and RoffLine's
            // guard is not needed.
            for (const std::string_view line : group)
                out += "\\&" + Roff(line.substr(least)) + '\n';
            out += ".fi\n";
        }
        i = end;
    }
    return out;
}

std::string OptionsRoff(std::span<const KnownOption> options)
{
    std::string out;
    for (const KnownOption &option : options) {
        out += ".TP\n";
        // ".BI" sets its arguments in bold and italic by turns with no space between, so the
        // value's name is quoted with a blank in front: .BI \-\-speed " SPEED".
        if (option.valueName.empty())
            out += ".B " + Roff(option.name);
        else
            out += ".BI " + Roff(option.name) + " \" " + Roff(option.valueName) + "\"";
        // ".TQ" adds a second tag to the same paragraph, so "-h" stands under "--help" above one
        // description.
        if (!option.alias.empty())
            out += "\n.TQ\n.B " + Roff(option.alias);
        out += '\n';
        // Kept in a variable because Lines gives views into it, which the loop below still reads.
        const std::string description = Message(option.help).English();
        for (const std::string_view line : Lines(description))
            out += RoffLine(Trimmed(line)) + '\n';
    }
    return out;
}

} // namespace

std::string HelpText(const ProgramHelp &help, const Speak &speak)
{
    std::string out;
    for (const HelpPart &part : help.parts) {
        out += part.helpBefore;
        if (part.text.source)
            out += speak(PartMessage(part));
        if (!part.optionTable)
            continue;
        for (const KnownOption &option : help.options) {
            std::string line = "  " + OptionTerm(option);
            // At least two blanks part the term from its description: "  --speed SPEED" is 15 long
            // and is filled up to 20, while a term line of 19 would grow to 21 and push its first
            // description line one column right.
            line.resize(std::max(line.size() + 2, kDescriptionColumn), ' ');
            const std::string description = speak(Message(option.help));
            bool first = true;
            for (const std::string_view part : Lines(description)) {
                out += (first ? line : std::string(kDescriptionColumn, ' ')) + std::string(part) + '\n';
                first = false;
            }
        }
    }
    return out;
}

std::string ManPage(const ProgramHelp &help, std::string_view page)
{
    std::string out;
    for (const std::string_view line : Lines(page)) {
        // A marker needs at least one character between its signs, so "@@" is copied like any
        // other line. This also means a part with an empty manSection never matches.
        if (!(line.size() > 2 && line.front() == '@' && line.back() == '@')) {
            out += std::string(line) + '\n';
            continue;
        }
        const std::string_view section = line.substr(1, line.size() - 2);
        // Several parts may share a section and follow in table order; a marker that no part names
        // leaves nothing in the page.
        for (const HelpPart &part : help.parts) {
            if (part.manSection != section)
                continue;
            if (!part.manSubsection.empty())
                out += ".SS " + std::string(part.manSubsection) + '\n';
            if (part.text.source) {
                const std::string text = PartMessage(part).English();
                out += section == "SYNOPSIS" ? SynopsisRoff(help.program, text) : BodyRoff(text);
            }
            if (part.optionTable)
                out += OptionsRoff(help.options);
        }
    }
    return out;
}

std::vector<std::string> OptionNames(std::string_view text)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '-' inside a word starts no name: "sub-sheet" gives nothing, while "[--speed
        // slow|normal]" gives "--speed".
        const bool starts = text[i] == '-'
                            && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n' || text[i - 1] == '['
                                || text[i - 1] == '(' || text[i - 1] == '|');
        // A letter or a second dash must follow, which leaves out "-24" and a lone "-". The cast
        // is needed because isalpha is undefined for negative char values, which UTF-8 text can
        // hold.
        if (!starts || i + 1 >= text.size()
            || !(std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '-'))
            continue;
        std::size_t end = i + 1;
        while (end < text.size() && (text[end] == '-' || std::isalnum(static_cast<unsigned char>(text[end]))))
            ++end;
        const std::string name(text.substr(i, end - i));
        if (name != "--" && IsOption(name) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        // The loop then steps over the character that ended the name. That loses nothing, as it
        // cannot be a '-', and it still serves as the character before the next name: "-h|--help"
        // gives both.
        i = end;
    }
    return names;
}

} // namespace plenmark
