// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "app/entry.h"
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

namespace plenmark {

namespace {

CommandLine Refuse(const QString &why, bool isUsageError)
{
    CommandLine refused;
    refused.request = Request::Refused;
    refused.error = why;
    refused.isUsageError = isUsageError;
    return refused;
}

// An argument in double quotes, safe to print whatever bytes it holds.
QString Quoted(const QByteArray &text)
{
    return QString::fromStdString(
        QuoteForError(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
}

// "-x" and "--word" are options; "-24" and "-.5" are (refused) negative coordinates, and
// "-" alone is a text of its own.
bool IsOption(const QByteArray &argument)
{
    return argument.size() >= 2 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9')
           && argument[1] != '.';
}

// How many arguments from `at` are one of Qt's own options, which QApplication takes
// out (with one dash or two, as it reads them): 0 when none is there.
qsizetype QtOptionLength(const QList<QByteArray> &arguments, qsizetype at)
{
    static const char *const withValue[] = {"platform",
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
    static const char *const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    static const char *const joined[] = {"style=", "stylesheet=", "qmljsdebugger="};
    QByteArray name = arguments[at];
    if (name.startsWith("--"))
        name.remove(0, 1);
    if (!name.startsWith('-'))
        return 0;
    name.remove(0, 1);
    for (const char *option : withValue)
        if (name == option)
            return at + 1 < arguments.size() ? 2 : 1;
    for (const char *option : flags)
        if (name == option)
            return 1;
    for (const char *option : joined)
        if (name.startsWith(option))
            return 1;
    return 0;
}

// Seconds from 0 to 3600 with up to three decimals, as milliseconds.
std::optional<int> HoldMilliseconds(const QByteArray &text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,3})?$"));
    if (!form.match(QString::fromLatin1(text)).hasMatch())
        return std::nullopt;
    const int ms = qRound(text.toDouble() * 1000.0);
    if (ms > 3600 * 1000)
        return std::nullopt;
    return ms;
}

// The options, as given: a flag is set or not, a value option holds its value.
struct Given {
    bool help = false;
    bool play = false;
    bool exit = false;
    bool version = false;
    bool platform = false;
    std::optional<QByteArray> handout;
    std::optional<QByteArray> speed;
    std::optional<QByteArray> series;
    std::optional<QByteArray> hold;
    std::optional<QByteArray> lang;
    QList<QByteArray> point;
};

} // namespace

QString UsageHint()
{
    //: Only "usage" and "see" are words; the options, OPTIONS, FILE.pdf, LAT and LON stay as typed.
    return QCoreApplication::translate(
        "plenmark::CommandLine",
        "usage: plenmark [--play [OPTIONS] | --handout FILE.pdf [--series open|old]] LAT LON (see plenmark --help)");
}

QString CommandLineHelp()
{
    // In paragraphs, each translated whole; the option names and their values are typed
    // as they stand, whatever the language.
    //: The synopsis: only "usage" and the last line's words are words; keep the columns.
    const QString synopsis = QCoreApplication::translate(
        "plenmark::CommandLine",
        "usage: plenmark\n"
        "       plenmark --play [--speed slow|normal|fast] [--series open|old] [--hold SECONDS] [--exit] LAT LON\n"
        "       plenmark --handout FILE.pdf [--series open|old] LAT LON\n"
        "       plenmark --help | --version\n"
        "Any of them also takes --lang en|hi; -- ends the options.\n");
    const QString about = QCoreApplication::translate(
        "plenmark::CommandLine",
        "Without arguments, opens the tutorial window. LAT and LON are a north latitude and an\n"
        "east longitude as D:M:S (24:25:0) or decimal degrees (24.4166667).\n");
    //: The options and their values (en, hi, slow, normal, fast, open, old) stay as typed; the
    //: descriptions start in column 21 and lines stay within 90 columns.
    const QString options = QCoreApplication::translate(
        "plenmark::CommandLine",
        "  --play            opens the window with the point in the entry boxes and runs every\n"
        "                    step by itself, as the Play button does; the point must be one\n"
        "                    the series numbers\n"
        "  --speed SPEED     slow, normal (the default) or fast\n"
        "  --series SERIES   open (the Open Series, the default) or old (the India and\n"
        "                    Adjacent Countries series)\n"
        "  --hold SECONDS    how long each finished step stays before the next, 0 to 3600\n"
        "                    (4 when not given; 0 goes straight on)\n"
        "  --exit            shows no about box and ends the program after the last step\n"
        "  --handout FILE    writes the handout of the point as a PDF file, with no window\n"
        "                    and without a display; - as FILE writes it to standard output\n"
        "  --lang LANGUAGE   en (English) or hi (Hindi) for this run; without it, the language\n"
        "                    chosen in the window, else the system's\n"
        "  --help            prints this help\n"
        "  --version         prints the program's version\n");
    const QString status = QCoreApplication::translate(
        "plenmark::CommandLine", "Exit status: 0 on success, 1 when the point is not one the program takes or the\n"
                                 "handout cannot be written, 2 for wrong usage.\n"
                                 "Example: plenmark --play --speed fast --hold 2 24:25:0 73:25:0\n");
    return synopsis + u'\n' + about + u'\n' + options + u'\n' + status;
}

CommandLine ReadCommandLine(const QList<QByteArray> &arguments)
{
    Given given;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        if (optionsEnded || !IsOption(argument)) {
            given.point << argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (const qsizetype length = QtOptionLength(arguments, i); length > 0) {
            given.platform = given.platform || argument == "-platform" || argument == "--platform";
            i += length - 1;
            continue;
        }
        QByteArray name = argument;
        std::optional<QByteArray> attached; // --speed=fast
        const qsizetype equals = argument.indexOf('=');
        if (argument.startsWith("--") && equals > 2) {
            name = argument.left(equals);
            attached = argument.mid(equals + 1);
        }
        const QString nameText = QString::fromLatin1(name);

        bool *flag = nullptr;
        if (name == "--help" || name == "-h")
            flag = &given.help;
        else if (name == "--version")
            flag = &given.version;
        else if (name == "--play")
            flag = &given.play;
        else if (name == "--exit")
            flag = &given.exit;
        if (flag) {
            if (attached)
                //: %1 an option, e.g. --play
                return Refuse(QCoreApplication::translate("plenmark::CommandLine", "%1 takes no value").arg(nameText),
                              true);
            *flag = true;
            continue;
        }

        std::optional<QByteArray> *value = nullptr;
        if (name == "--handout")
            value = &given.handout;
        else if (name == "--speed")
            value = &given.speed;
        else if (name == "--series")
            value = &given.series;
        else if (name == "--hold")
            value = &given.hold;
        else if (name == "--lang")
            value = &given.lang;
        if (!value)
            return Refuse(
                QCoreApplication::translate("plenmark::CommandLine", "unknown option %1").arg(Quoted(argument)), true);
        if (*value)
            //: %1 an option, e.g. --speed
            return Refuse(QCoreApplication::translate("plenmark::CommandLine", "%1 is given twice").arg(nameText),
                          true);
        if (attached) {
            *value = *attached;
        } else {
            if (i + 1 >= arguments.size())
                //: %1 an option, e.g. --speed
                return Refuse(QCoreApplication::translate("plenmark::CommandLine", "%1 needs a value").arg(nameText),
                              true);
            *value = arguments[++i];
        }
    }

    CommandLine out;
    out.platformGiven = given.platform;
    // The language is chosen before the arguments are read, so that what is said about
    // them is said in it; here it is only checked.
    if (given.lang && !LanguageFromCode(QString::fromUtf8(*given.lang)))
        return Refuse(QCoreApplication::translate("plenmark::CommandLine", "--lang takes en or hi, not %1")
                          .arg(Quoted(*given.lang)),
                      true);
    if (given.help || given.version) {
        out.request = given.help ? Request::Help : Request::Version;
        return out;
    }
    if (given.play && given.handout)
        return Refuse(
            QCoreApplication::translate("plenmark::CommandLine", "--play and --handout cannot be used together"), true);
    if (!given.play) {
        const QLatin1String what = given.speed  ? QLatin1String("--speed")
                                   : given.hold ? QLatin1String("--hold")
                                   : given.exit ? QLatin1String("--exit")
                                                : QLatin1String();
        if (!what.isEmpty())
            //: %1 an option, e.g. --speed
            return Refuse(QCoreApplication::translate("plenmark::CommandLine", "%1 goes only with --play").arg(what),
                          true);
    }
    if (!given.play && !given.handout) {
        if (given.series)
            return Refuse(
                QCoreApplication::translate("plenmark::CommandLine", "--series goes only with --play or --handout"),
                true);
        if (!given.point.isEmpty())
            return Refuse(
                QCoreApplication::translate("plenmark::CommandLine", "a point goes only with --play or --handout"),
                true);
        return out; // the window as always
    }

    out.request = given.play ? Request::Play : Request::Handout;
    if (given.handout) {
        if (given.handout->isEmpty())
            return Refuse(QCoreApplication::translate("plenmark::CommandLine", "--handout needs a file name"), true);
        out.handoutPath = QFile::decodeName(*given.handout);
        // A name the system's encoding cannot carry would be written under another name.
        if (QFile::encodeName(out.handoutPath) != *given.handout)
            //: %1 the file name as typed, in quotes
            return Refuse(QCoreApplication::translate("plenmark::CommandLine",
                                                      "the file name %1 is not text in the system's encoding")
                              .arg(QString::fromStdString(
                                  QuoteWhole(std::string_view(given.handout->constData(), given.handout->size())))),
                          false);
    }
    if (given.speed) {
        const QByteArray speed = given.speed->toLower();
        if (speed == "slow")
            out.speed = SpeedSlow;
        else if (speed == "normal")
            out.speed = SpeedNormal;
        else if (speed == "fast")
            out.speed = SpeedFast;
        else
            return Refuse(
                QCoreApplication::translate("plenmark::CommandLine", "--speed takes slow, normal or fast, not %1")
                    .arg(Quoted(*given.speed)),
                true);
    }
    if (given.series) {
        const QByteArray series = given.series->toLower();
        if (series == "open")
            out.series = Series::Open;
        else if (series == "old")
            out.series = Series::Old;
        else
            return Refuse(QCoreApplication::translate("plenmark::CommandLine", "--series takes open or old, not %1")
                              .arg(Quoted(*given.series)),
                          true);
    }
    if (given.hold) {
        const std::optional<int> ms = HoldMilliseconds(*given.hold);
        if (!ms)
            return Refuse(QCoreApplication::translate("plenmark::CommandLine", "--hold takes 0 to 3600 seconds, not %1")
                              .arg(Quoted(*given.hold)),
                          true);
        out.holdMs = *ms;
    }
    out.exitAtEnd = given.exit;

    const QString mode = given.play ? QStringLiteral("--play") : QStringLiteral("--handout");
    if (given.point.size() < 2)
        //: %1 --play or --handout
        return Refuse(QCoreApplication::translate("plenmark::CommandLine", "%1 needs a point, LAT and LON").arg(mode),
                      true);
    if (given.point.size() > 2)
        return Refuse(
            QCoreApplication::translate("plenmark::CommandLine", "unexpected argument %1").arg(Quoted(given.point[2])),
            true);
    Message error;
    if (!ParseCoordinate(given.point[0].toStdString(), Axis::Latitude, out.latitude, error)
        || !ParseCoordinate(given.point[1].toStdString(), Axis::Longitude, out.longitude, error))
        return Refuse(Translated(error), true);

    const QString point = QString::fromStdString(AngleText(out.latitude, AngleStyle::Colons) + ' '
                                                 + AngleText(out.longitude, AngleStyle::Colons));
    // The entry boxes take every point their series numbers (BoxRanges), so this check
    // also keeps --play within them.
    if (!IsNumbered(out.series, DmsToSeconds(out.latitude), DmsToSeconds(out.longitude)))
        //: %1 the series' name, %2 the point as LAT LON
        return Refuse(QCoreApplication::translate("plenmark::CommandLine", "the %1 does not number the point %2")
                          .arg(SeriesNameText(out.series), point),
                      false);
    return out;
}

} // namespace plenmark
