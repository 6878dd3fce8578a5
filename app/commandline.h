// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/degminsec.h"
#include "engine/message.h"
#include "engine/numbering.h"
#include "state/animationdelay.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace plenmark {

// What the arguments ask the program to do.
enum class Request : std::uint8_t {
    Window,  // no arguments: the window as always
    Help,    // --help: print CommandLineHelp() and end
    Version, // --version: print the program's name and version and end
    Play,    // the window with the point in the entry boxes, playing every step
    Handout, // write the handout of the point, with no window
    Refused, // arguments that cannot be followed; see CommandLine::error
};

struct CommandLine {
    Request request = Request::Window;
    Series series = Series::Open;
    SpeedFactor speed = SpeedNormal;
    int holdMs = 4000;          // how long Play holds each finished step
    bool exitAtEnd = false;     // Play without the about box, ending the program after the last step
    bool platformGiven = false; // Qt's -platform option is among the arguments
    QString handoutPath;
    DegMinSec latitude;
    DegMinSec longitude;
    // The value of --lang as typed, whatever else is refused, so that the refusal is said
    // in the language asked for; nothing when --lang is absent or names no language.
    std::optional<QString> language;
    // Refused: one line saying what is wrong, kept apart from its language until it is
    // said, and whether it is a wrong use of the arguments (a usage hint follows, exit
    // status 2) rather than a point the program does not take (exit status 1).
    Message error;
    bool isUsageError = false;

    // The error in the installed language.
    QString ErrorText() const;
};

// Reads the program's arguments as the bytes they are, the program's name left out, with
// the reader both programs share (cli/arguments.h) and the options of cli/plenmarkhelp.cpp:
//   plenmark
//   plenmark --play [--speed slow|normal|fast] [--series open|old] [--hold SECONDS] [--exit] LAT LON
//   plenmark --handout FILE.pdf [--series open|old] LAT LON
//   plenmark --help | --version
// "--" ends the options; an argument after it, or one that starts with '-' and a digit or
// a point ("-24", "-.5"), is a coordinate, refused as not north or east. Qt's own options
// (-platform NAME, -style NAME, -reverse and the others QApplication takes) are passed
// over, for QApplication. LAT and LON are a north latitude and an east longitude as D:M:S
// ("24:25:0") or decimal degrees, as plenmark-sheet reads them. --hold takes 0 to 3600
// seconds with up to three decimals (4 when not given). A point to play or for a handout
// must be one the series numbers (the entry boxes take every such point). An argument shown in a refusal is quoted
// from its bytes, escaped as plenmark::QuoteForError does.
// Example: {"--play", "--speed", "fast", "24:25:0", "73:25:0"} -> Play at Fast,
// 24°25'0" N 73°25'0" E, Open Series, a hold of 4 s.
CommandLine ReadCommandLine(const QList<QByteArray> &arguments);

// What --help prints (cli/plenmarkhelp.cpp, from which the manual page is made too) in
// the installed language, and the line that follows a usage error.
QString CommandLineHelp();
QString UsageHint();

} // namespace plenmark
