// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "app/entry.h"
#include "cli/arguments.h"
#include "cli/help.h"
#include "engine/angletext.h"
#include "engine/conversions.h"
#include "engine/pointparser.h"
#include "i18n/language.h"
#include "i18n/message.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenmark {

namespace {

// Turns the program's argument bytes into a CommandLine that says what to do, or into a refusal
// that says why not. ReadCommandLine has ReadArgumentList sort the arguments by kPlenmarkRules,
// then checks the result in stages: language, reader's fault, help or version, options that go
// together, option values, and last the point. The first fault ends the reading through Refuse,
// which starts from a fresh CommandLine and carries over only the language, so no half-read
// setting gets out. Errors stay as untranslated Messages until ErrorText is called, which lets the
// caller install the language in between.
CommandLine Refuse(CommandLine &&read, Message why, bool isUsageError)
{
    CommandLine refused;
    refused.request = Request::Refused;
    refused.language = std::move(read.language);
    refused.error = std::move(why);
    refused.isUsageError = isUsageError;
    return refused;
}

// A text of the command line whose %1 is an option's name.
Message AboutOption(TrText text, std::string_view option)
{
    return Message(text).Arg(std::string(option));
}

// A text of the command line whose %1 is a value as typed, in quotes and escaped.
Message AboutValue(TrText text, std::string_view value)
{
    return Message(text).Arg(QuoteForErrorMessage(value));
}

// Seconds from 0 to 3600 with up to three decimals, as milliseconds.
std::optional<int> HoldMilliseconds(std::string_view text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,3})?$"));
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (!form.match(QString::fromLatin1(bytes)).hasMatch())
        return std::nullopt;
    // Rounded, not truncated: a product that falls a hair under a whole number would otherwise
    // lose a millisecond. "2.5" gives 2500.
    const int ms = qRound(bytes.toDouble() * 1000.0);
    // The form above lets through up to 9999, so the upper limit is checked here: "3600" is
    // accepted as 3600000, "3600.001" is refused as 3600001.
    if (ms > 3600 * 1000)
        return std::nullopt;
    return ms;
}

// Lets option words be typed in either case, so "Fast" and "FAST" both match "fast". Refusals
// still quote the value as typed, because callers keep the original beside this copy.
std::string Lowered(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

// What the reader found wrong, as this program says it.
Message ProblemText(const ArgumentProblem &problem)
{
    switch (problem.fault) {
    case ArgumentFault::UnknownOption:
        return AboutValue(PLENMARK_TRTEXT("plenmark::CommandLine", "unknown option %1"), problem.argument);
    case ArgumentFault::ValueForFlag:
    case ArgumentFault::JoinedValues:
        //: %1 an option, e.g. --play
        return AboutOption(PLENMARK_TRTEXT("plenmark::CommandLine", "%1 takes no value"), problem.option);
    case ArgumentFault::MissingValue:
        //: %1 an option, e.g. --speed
        return AboutOption(PLENMARK_TRTEXT("plenmark::CommandLine", "%1 needs a value"), problem.option);
    case ArgumentFault::GivenTwice:
        //: %1 an option, e.g. --speed
        return AboutOption(PLENMARK_TRTEXT("plenmark::CommandLine", "%1 is given twice"), problem.option);
    // Gives an empty Message. ReadCommandLine calls this function only when there is a fault.
    case ArgumentFault::None:
        break;
    }
    return {};
}

} // namespace

QString CommandLine::ErrorText() const
{
    return Translated(error);
}

QString UsageHint()
{
    //: Only "usage" and "see" are words; the options, OPTIONS, FILE.pdf, LAT and LON stay as typed.
    return QCoreApplication::translate(
        "plenmark::CommandLine",
        "usage: plenmark [--play [OPTIONS] | --handout FILE.pdf [--series open|old]] LAT LON (see plenmark --help)");
}

QString CommandLineHelp()
{
    // HelpText receives the translator as a callback, so the language installed at the time of the
    // call decides the wording.
    return QString::fromStdString(
        HelpText(kPlenmarkHelp, [](const Message &message) { return Translated(message).toStdString(); }));
}

CommandLine ReadCommandLine(const QList<QByteArray> &arguments)
{
    // These are views onto the caller's byte arrays, not copies, so `arguments` must stay
    // unchanged while they are in use. What goes into the result is converted to types that own
    // their data.
    std::vector<std::string_view> list;
    list.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QByteArray &argument : arguments)
        list.emplace_back(argument.constData(), static_cast<std::size_t>(argument.size()));
    const ReadArguments given = ReadArgumentList(list, kPlenmarkRules);

    CommandLine out;
    out.platformGiven = given.platformGiven;
    // The language is settled before the first check that can refuse, since Refuse takes it from
    // `out`. An unknown code leaves out.language empty, and the check further down relies on that
    // to tell "--lang" with a bad value from no "--lang" at all.
    const std::optional<std::string_view> lang = given.Value("--lang");
    const std::optional<QString> langText =
        lang ? std::optional(QString::fromUtf8(lang->data(), static_cast<qsizetype>(lang->size()))) : std::nullopt;
    if (langText && LanguageFromCode(*langText))
        out.language = langText;
    // Comes before the complaint about --lang, so when both are wrong the reader's fault is the
    // one reported.
    if (given.problem.fault != ArgumentFault::None)
        return Refuse(std::move(out), ProblemText(given.problem), true);
    if (langText && !out.language)
        return Refuse(std::move(out),
                      AboutValue(PLENMARK_TRTEXT("plenmark::CommandLine", "--lang takes en or hi, not %1"), *lang),
                      true);
    // Help wins when both are given. Returning here skips the checks below, so "--help --speed
    // slow" prints the help instead of complaining that --speed needs --play.
    if (given.Has("--help") || given.Has("--version")) {
        out.request = given.Has("--help") ? Request::Help : Request::Version;
        return out;
    }
    const bool play = given.Has("--play");
    const std::optional<std::string_view> handout = given.Value("--handout");
    const std::optional<std::string_view> speed = given.Value("--speed");
    const std::optional<std::string_view> series = given.Value("--series");
    const std::optional<std::string_view> hold = given.Value("--hold");
    if (play && handout)
        return Refuse(std::move(out),
                      PLENMARK_TRTEXT("plenmark::CommandLine", "--play and --handout cannot be used together"), true);
    if (!play) {
        // One option is named even if several are misplaced, in this fixed order and not as typed:
        // "--hold 3 --speed fast" without --play names --speed. An empty string means none was
        // given. The test also covers --handout, which uses none of the three.
        const std::string_view what = speed ? "--speed" : hold ? "--hold" : given.Has("--exit") ? "--exit" : "";
        if (!what.empty())
            //: %1 an option, e.g. --speed
            return Refuse(std::move(out),
                          AboutOption(PLENMARK_TRTEXT("plenmark::CommandLine", "%1 goes only with --play"), what),
                          true);
    }
    // Reached with neither mode chosen. A series or a point would have no use here, so each is
    // refused instead of being silently dropped; --lang alone still opens the window.
    if (!play && !handout) {
        if (series)
            return Refuse(std::move(out),
                          PLENMARK_TRTEXT("plenmark::CommandLine", "--series goes only with --play or --handout"),
                          true);
        if (!given.operands.empty())
            return Refuse(std::move(out),
                          PLENMARK_TRTEXT("plenmark::CommandLine", "a point goes only with --play or --handout"), true);
        return out; // the window as always
    }

    out.request = play ? Request::Play : Request::Handout;
    if (handout) {
        if (handout->empty())
            return Refuse(std::move(out), PLENMARK_TRTEXT("plenmark::CommandLine", "--handout needs a file name"),
                          true);
        const QByteArray name(handout->data(), static_cast<qsizetype>(handout->size()));
        // The name is decoded and then encoded again, and must come back byte for byte.
        out.handoutPath = QFile::decodeName(name);
        // A name the system's encoding cannot carry would be written under another name.
        if (QFile::encodeName(out.handoutPath) != name)
            //: %1 the file name as typed, in quotes
            return Refuse(std::move(out),
                          Message(PLENMARK_TRTEXT("plenmark::CommandLine",
                                                  "the file name %1 is not text in the system's encoding"))
                              .Arg(QuoteWhole(*handout)),
                          false);
    }
    if (speed) {
        const std::string word = Lowered(*speed);
        if (word == "slow")
            out.speed = SpeedSlow;
        else if (word == "normal")
            out.speed = SpeedNormal;
        else if (word == "fast")
            out.speed = SpeedFast;
        else
            return Refuse(
                std::move(out),
                AboutValue(PLENMARK_TRTEXT("plenmark::CommandLine", "--speed takes slow, normal or fast, not %1"),
                           *speed),
                true);
    }
    // Must be read before the point is checked, because IsNumbered is asked about this series.
    // Without the option the default, Series::Open, stands.
    if (series) {
        const std::string word = Lowered(*series);
        if (word == "open")
            out.series = Series::Open;
        else if (word == "old")
            out.series = Series::Old;
        else
            return Refuse(
                std::move(out),
                AboutValue(PLENMARK_TRTEXT("plenmark::CommandLine", "--series takes open or old, not %1"), *series),
                true);
    }
    if (hold) {
        const std::optional<int> ms = HoldMilliseconds(*hold);
        if (!ms)
            return Refuse(
                std::move(out),
                AboutValue(PLENMARK_TRTEXT("plenmark::CommandLine", "--hold takes 0 to 3600 seconds, not %1"), *hold),
                true);
        // Without --hold the 4000 ms default of CommandLine stays.
        out.holdMs = *ms;
    }
    // Can be true only for Play: --exit without --play has already been refused.
    out.exitAtEnd = given.Has("--exit");

    const std::string_view mode = play ? "--play" : "--handout";
    const std::vector<std::string_view> &point = given.operands;
    // The count is checked before any element is read, so point[0] and point[1] exist from here
    // on.
    if (point.size() < 2)
        //: %1 --play or --handout
        return Refuse(std::move(out),
                      AboutOption(PLENMARK_TRTEXT("plenmark::CommandLine", "%1 needs a point, LAT and LON"), mode),
                      true);
    // Only the first surplus argument is named: for "24 73 5 6" it is "5".
    if (point.size() > 2)
        return Refuse(std::move(out),
                      AboutValue(PLENMARK_TRTEXT("plenmark::CommandLine", "unexpected argument %1"), point[2]), true);
    Message error;
    // The || stops at the first failure, so if both coordinates are bad the message is about the
    // latitude. Both are written straight into `out`, which Refuse then discards.
    if (!ParseCoordinate(std::string(point[0]), Axis::Latitude, out.latitude, error)
        || !ParseCoordinate(std::string(point[1]), Axis::Longitude, out.longitude, error))
        return Refuse(std::move(out), std::move(error), true);

    // The entry boxes take every point their series numbers (BoxRanges), so this check
    // also keeps --play within them.
    if (!IsNumbered(out.series, DmsToSeconds(out.latitude), DmsToSeconds(out.longitude))) {
        // Only the pointer of this view goes into the TrText below, without its length, so
        // SeriesName has to return text that ends in a null character.
        const std::string_view name = SeriesName(out.series);
        //: %1 the series' name, %2 the point as LAT LON
        Message why(PLENMARK_TRTEXT("plenmark::CommandLine", "the %1 does not number the point %2"));
        // The series' name goes in as a Message of its own, so it is translated together with the
        // sentence around it.
        why.Arg(Message(TrText{"plenmark::Numbering", name.data(), nullptr}))
            .Arg(AngleText(out.latitude, AngleStyle::Colons) + ' ' + AngleText(out.longitude, AngleStyle::Colons));
        // Not a usage error: the arguments are well formed, and only the point lies outside what
        // the series numbers.
        return Refuse(std::move(out), std::move(why), false);
    }
    return out;
}

} // namespace plenmark
