// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built plenmark-sheet command as a user would.
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "tests/support/angles.h"
#include "tests/support/process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

using testsupport::DmsText;

namespace {

// Runs the built command as a child process and compares its standard output, standard error and
// exit status with fixed texts or with the engine's own numbers. Most tests are a pair: a _data()
// function fills a table, and the slot of the same name passes a row to RunSheet and checks the
// Run it returns. The grid tests also parse the GeoJSON and KML. Tests that depend on the settings
// give the child a configuration folder of its own, so rows share no state. A Run keeps exitCode
// -1 and empty texts when the child did not start, end in time or exit normally.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the command, feeds it the whole input, waits for its end and collects what it wrote.
// Callers that pass no environment hand on the one the tests run in. Most tables expect English
// messages, so that environment's locale and any stored language choice must select English.
Run RunSheet(const QStringList &arguments, const QByteArray &input = {},
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // The process is local, so after a timeout its destructor kills the child and no hung command
    // outlives the call.
    QProcess process;
    process.setProcessEnvironment(environment);
    // QStringLiteral needs a literal, so PLENMARK_SHEET_PATH must be defined as a quoted string.
    // No shell stands between, so each argument arrives as one word, blanks and empty strings
    // included.
    process.start(QStringLiteral(PLENMARK_SHEET_PATH), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // Closing the channel takes effect once the pending input is written and gives the child its
    // end of file. Without it a command given "-" would wait for more lines until the timeout.
    process.closeWriteChannel();
    // QProcess goes on writing input and gathering both outputs while it waits, so several
    // megabytes each way do not block on a full pipe. After two minutes, or after a crash, the Run
    // goes back with -1, which no row expects.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The answer for 24:25:0 73:25:0, from 1:1,000,000 to 1:2,000. G43 starts at 24 N 72 E. T is the
// 20th letter, in the fourth row from the north and second column of six: 24 to 25 N, 73 to 74 E.
// Cell 07 is the third down in the second column of 15-minute sheets: 24:15 to 24:30 N, 73:15 to
// 73:30 E. The point lies in its NE quarter.
const QByteArray kReadmeNumbers = "G43\tG43T\tG43T07\tG43T07/NE\tG43T07I\tG43T07I09\n";
// A point on no sheet still gets a full line, with one mark for each of the six Open Series
// scales, so the columns stay in place.
const QByteArray kUncovered = "#\t#\t#\t#\t#\t#\n";

} // namespace

// QTest runs the private slots in the order declared and finds a slot's table by its name plus
// _data, so the two names must change together. A slot without a table runs once.
class TestPlenmarkSheet : public QObject {
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void usageErrors_data();
    void usageErrors();
    void help_data();
    void help();
    void standardInput_data();
    void standardInput();
    void manyLinesAcrossReadChunks();
    void series_data();
    void series();
    void bothSeriesAcrossReadChunks();
    void helpDescribesCommands_data();
    void helpDescribesCommands();
    void sheetCommands_data();
    void sheetCommands();
    void placeCommands_data();
    void placeCommands();
    void gridCounts_data();
    void gridCounts();
    void gridCsv_data();
    void gridCsv();
    void gridGeoJson_data();
    void gridGeoJson();
    void gridKml();
    void languages_data();
    void languages();
    void hindiHelp();
    void endOfOptions_data();
    void endOfOptions();
    void writeErrors_data();
    void writeErrors();
    void settingsNotARegularFile_data();
    void settingsNotARegularFile();
};

// Points given as arguments, in the notations the command reads, and the message for each kind of
// unreadable point. A refused point exits 1 and leaves standard output empty, while a point that
// no sheet covers is an answer and exits 0.
void TestPlenmarkSheet::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("README example") << QStringList{"24:25:0", "73:25:0"} << 0 << kReadmeNumbers << QByteArray();
    // Decimals are rounded to whole seconds: 24.4166667 * 3600 = 87900.00012, which becomes 87900,
    // or 24:25:0. The shorter 24.4167 further down gives 87900.12 and so the same sheet.
    QTest::newRow("decimal degrees") << QStringList{"24.4166667", "73.4166667"} << 0 << kReadmeNumbers << QByteArray();
    // 24.99999999 degrees is 89999.999964 seconds, which rounds to 90000, or 25:0:0, and the
    // longitude becomes 74:0:0 likewise. The point then sits on a corner of four sheets and
    // belongs to the one north and east of it: G43O starts at 25 N 74 E, and each finer number is
    // its south-west cell.
    QTest::newRow("decimal rounding carries to the next degree")
        << QStringList{"24.99999999", "73.99999999"} << 0
        << QByteArray("G43\tG43O\tG43O04\tG43O04/SW\tG43O04U\tG43O04U05\n") << QByteArray();
    QTest::newRow("uncovered point") << QStringList{"10:0:0", "70:0:0"} << 0 << kUncovered << QByteArray();
    QTest::newRow("printed, one argument") << QStringList{"24°25′0″N 73°25′0″E"} << 0 << kReadmeNumbers << QByteArray();
    QTest::newRow("printed, one argument with a comma")
        << QStringList{"24.4167, 73.4167"} << 0 << kReadmeNumbers << QByteArray();
    // The arguments are joined with spaces before they are read, so a coordinate may be spread
    // over several of them. The messages quote the joined text, as "x y" shows below.
    QTest::newRow("printed, an argument a part")
        << QStringList{"24", "25", "0", "N", "73", "25", "0", "E"} << 0 << kReadmeNumbers << QByteArray();
    QTest::newRow("printed, letters first")
        << QStringList{"N24.4167", "E73.4167"} << 0 << kReadmeNumbers << QByteArray();
    // 18:40:00.54 N lies in the 36-second row from 18:39:36 to 18:40:12, and 81:10:41.83 E in the
    // column from 81:10:12 to 81:10:48. That is the fourth row of the third column in block I,
    // counted down the columns: 2 * 5 + 4 = 14.
    QTest::newRow("fractional seconds rounded")
        << QStringList{"18°40′00.54″N", "81°10′41.83″E"} << 0
        << QByteArray("E44\tE44J\tE44J02\tE44J02/NE\tE44J02I\tE44J02I14\n") << QByteArray();
    QTest::newRow("bad latitude") << QStringList{"24:60:0", "73:25:0"} << 1 << QByteArray()
                                  << QByteArray("plenmark-sheet: latitude \"24:60:0\": minutes must be 0 to 59\n");
    QTest::newRow("bad longitude") << QStringList{"24", "180"} << 1 << QByteArray()
                                   << QByteArray("plenmark-sheet: longitude \"180\": must be below 180 degrees\n");
    QTest::newRow("not a point") << QStringList{"x", "y"} << 1 << QByteArray()
                                 << QByteArray("plenmark-sheet: unexpected \"x\" in \"x y\"\n");
    // The raw escape byte must not reach the terminal through the message. The expected text holds
    // a backslash, an x and two hex digits in its place, both for the unexpected character and in
    // the quoted argument.
    QTest::newRow("escape sequence in an argument shown escaped")
        << QStringList{"24\x1b[31m", "73"} << 1 << QByteArray()
        << QByteArray("plenmark-sheet: unexpected \"\\x1b\" in \"24\\x1b[31m 73\"\n");
    // A dash followed by a digit is read as a coordinate, so the error speaks of the latitude and
    // the status is 1. Compare "-x" in usageErrors_data, which is taken for an option and exits 2.
    QTest::newRow("negative number is a coordinate, not an option")
        << QStringList{"-5", "70"} << 1 << QByteArray()
        << QByteArray("plenmark-sheet: latitude \"-5\": south of the equator; both series number only points "
                      "north of it\n");
    QTest::newRow("negative longitude") << QStringList{"24.5", "-73.5"} << 1 << QByteArray()
                                        << QByteArray("plenmark-sheet: longitude \"-73.5\": west of Greenwich; both "
                                                      "series number only points east of it\n");
    QTest::newRow("one coordinate") << QStringList{"24:25:0"} << 1 << QByteArray()
                                    << QByteArray("plenmark-sheet: latitude \"24:25:0\": no longitude follows it\n");
    QTest::newRow("three numbers") << QStringList{"24.5", "73.5", "5"} << 1 << QByteArray()
                                   << QByteArray("plenmark-sheet: more than a latitude and a longitude: \"5\"\n");
}

// Compares the messages first: a failed QCOMPARE ends the function, and an unexpected message
// explains more than a wrong status would.
void TestPlenmarkSheet::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const Run run = RunSheet(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

// Command lines that are wrong in form, whatever the sheets or places hold: unknown, repeated or
// misplaced options, missing values and operands that do not go together. They exit 2, apart from
// the 1 that unreadable points and sheets give.
void TestPlenmarkSheet::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("blank arguments") << QStringList{" ", ""};
    QTest::newRow("unknown long option") << QStringList{"--frobnicate"};
    QTest::newRow("unknown option before a coordinate") << QStringList{"-x", "73"};
    QTest::newRow("standard input with a coordinate") << QStringList{"-", "73"};
    QTest::newRow("help with more") << QStringList{"--help", "24"};
    QTest::newRow("unknown series") << QStringList{"--series", "new", "24", "73"};
    QTest::newRow("series without its value") << QStringList{"24", "73", "--series"};
    // Both spellings of the option, with a blank and with "=", count towards the same limit of
    // one.
    QTest::newRow("series twice") << QStringList{"--series", "old", "--series=open", "24", "73"};
    QTest::newRow("bounds without a sheet") << QStringList{"bounds"};
    QTest::newRow("convert with - and a sheet") << QStringList{"convert", "-", "G43"};
    QTest::newRow("option to bounds") << QStringList{"bounds", "--series", "old", "G43"};
    QTest::newRow("neighbours of two sheets") << QStringList{"neighbours", "G43", "G44"};
    QTest::newRow("grid without a scale") << QStringList{"grid", "G43T"};
    QTest::newRow("grid with a sheet and a box")
        << QStringList{"grid", "G43T", "--box", "24", "73", "25", "74", "--scale", "1:50000"};
    QTest::newRow("grid without an area") << QStringList{"grid", "--scale", "1:50000"};
    QTest::newRow("grid with three box edges") << QStringList{"grid", "--scale", "1:50000", "--box", "24", "73", "25"};
    QTest::newRow("grid with an unreadable scale") << QStringList{"grid", "G43T", "--scale", "fifty thousand"};
    QTest::newRow("grid with an unknown format") << QStringList{"grid", "G43T", "--scale", "50000", "--format", "shp"};
    QTest::newRow("place without a name") << QStringList{"place"};
    QTest::newRow("places with - and a sheet") << QStringList{"places", "-", "53J/3"};
    // An option that one command knows is refused by another: --scale belongs to grid and --all to
    // place, and neither is silently ignored.
    QTest::newRow("grid's option to place") << QStringList{"place", "--scale", "50000", "Dehradun"};
    QTest::newRow("place's --all to places") << QStringList{"places", "--all", "53J/3"};
    QTest::newRow("place with an unknown series") << QStringList{"place", "--series", "new", "Dehradun"};
}

// Checks what every wrong command line has in common: status 2, nothing on standard output, and
// the usage at the start of standard error. The wording of the problem after it is left open.
void TestPlenmarkSheet::usageErrors()
{
    QFETCH(QStringList, arguments);
    // A good point waits on standard input, so a command that read it in spite of the wrong
    // arguments would print numbers and fail the check for empty output.
    const Run run = RunSheet(arguments, "24:25:0 73:25:0\n");
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // The newline belongs to the match: it pins the whole first line of the usage.
    QVERIFY2(run.err.startsWith("usage: plenmark-sheet LAT LON\n"), run.err.constData());
    // The usage's five lines (points, sheets, grid, places) and the problem.
    QVERIFY(run.err.count('\n') <= 6);
}

void TestPlenmarkSheet::help_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("-h") << QStringLiteral("-h");
}

// Both spellings of the option must succeed and write to standard output, so that the help can be
// piped. Only key phrases are looked for, which leaves the rest of the text free to change.
void TestPlenmarkSheet::help()
{
    QFETCH(QString, option);
    const Run run = RunSheet({option});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // The phrase itself is the failure message, so a failing run names what the help lacks.
    for (const char *part : {"usage: plenmark-sheet LAT LON", "D:M:S", "decimal degrees", "below 90 degrees",
                             "below 180 degrees", "# at every scale", "line number", "skipped", "Exit status"})
        QVERIFY2(run.out.contains(part), part);
}

// Points read line by line after "-". A line gives one line of numbers, one message or, when
// blank, nothing. A single bad line makes the status 1 but does not stop the lines after it.
void TestPlenmarkSheet::standardInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("good, bad and blank lines in order")
        << QByteArray("24:25:0 73:25:0\n"
                      "24:61:0 73:25:0\n"
                      "\n"
                      "10 70\n"
                      "nonsense\n"
                      "24.5, 73.5\r\n"
                      "24:25:0,73:25:0")
        << 1 << kReadmeNumbers + kUncovered + "G43\tG43T\tG43T10\tG43T10/SW\tG43T10U\tG43T10U05\n" + kReadmeNumbers
        << QByteArray("plenmark-sheet: line 2: latitude \"24:61:0\": minutes must be 0 to 59\n"
                      "plenmark-sheet: line 5: unexpected \"n\" in \"nonsense\"\n");
    // A point outside the sheets is no error: its line of marks comes with status 0.
    QTest::newRow("all good") << QByteArray("24:25:0 73:25:0\n10 70\n") << 0 << kReadmeNumbers + kUncovered
                              << QByteArray();
    QTest::newRow("empty input") << QByteArray() << 0 << QByteArray() << QByteArray();
    QTest::newRow("blank lines only") << QByteArray("\n  \n\t\r\n") << 0 << QByteArray() << QByteArray();
    QTest::newRow("bad last line without newline")
        << QByteArray("24:25:0 73:25:0\n\n24:25:0 -73") << 1 << kReadmeNumbers
        << QByteArray("plenmark-sheet: line 3: longitude \"-73\": west of Greenwich; both series number only "
                      "points east of it\n");
    // The line holds 100000 digits, a blank and "73": 100003 bytes without its newline, above the
    // limit of 65536. The message quotes the first 60 bytes and gives the full length. Reading
    // must pick up again at the next line, which still gets its numbers.
    QTest::newRow("overlong line skipped, next line kept")
        << QByteArray(100000, '1') + " 73\n24:25:0 73:25:0\n"
        << 1 << kReadmeNumbers
        << "plenmark-sheet: line 1: line longer than 65536 bytes: \"" + QByteArray(60, '1') + "...\" (100003 bytes)\n";
    // The literal is split after the mark because a hex escape in C++ takes every hex digit that
    // follows: unsplit, \xBF would swallow the "24" of the latitude. Keep the split when editing
    // such rows.
    QTest::newRow("byte-order mark before the first line") << QByteArray("\xEF\xBB\xBF"
                                                                         "24:25:0 73:25:0\r\n10 70\r\n")
                                                           << 0 << kReadmeNumbers + kUncovered << QByteArray();
    // After the mark is removed the first line is blank, so it is skipped without a message.
    QTest::newRow("byte-order mark on a line of its own")
        << QByteArray("\xEF\xBB\xBF\r\n24:25:0 73:25:0") << 0 << kReadmeNumbers << QByteArray();
    // The mark passed raw into the message, so that the value looked good.
    QTest::newRow("byte-order mark later is an error")
        << QByteArray("24:25:0 73:25:0\n\xEF\xBB\xBF"
                      "10 70\n")
        << 1 << kReadmeNumbers
        << QByteArray("plenmark-sheet: line 2: unexpected \"\\u{FEFF}\" in \"\\u{FEFF}10 70\"\n");
    // Three kinds of control character: the escape byte, the two-byte UTF-8 form of U+009B, and a
    // lone 0x9B byte that is not valid UTF-8. Each must appear as \x and two hex digits for each
    // byte. The second input literal is split before "2J" because the 2 would otherwise extend the
    // escape.
    QTest::newRow("control bytes escaped in the message")
        << QByteArray("24\x1b]0;owned\x07 73\n24\xC2\x9B"
                      "2J 73\n24\x9B 73\n")
        << 1 << QByteArray()
        << QByteArray("plenmark-sheet: line 1: unexpected \"\\x1b\" in \"24\\x1b]0;owned\\x07 73\"\n"
                      "plenmark-sheet: line 2: unexpected \"\\xc2\\x9b\" in \"24\\xc2\\x9b2J 73\"\n"
                      "plenmark-sheet: line 3: unexpected \"\\x9b\" in \"24\\x9b 73\"\n");
}

// Sends the row's bytes as they are, so marks, carriage returns and invalid UTF-8 reach the
// command unchanged. The whole of both outputs is compared, which also fixes the order of the
// lines.
void TestPlenmarkSheet::standardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const Run run = RunSheet({QStringLiteral("-")}, input);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

// More input and output than one read or write chunk, so that lines straddle chunk
// borders; every line must match the engine's own numbers, in order.
void TestPlenmarkSheet::manyLinesAcrossReadChunks()
{
    QByteArray input;
    QByteArray expected;
    // Points start at 4 N 68 E and stay inside 34 degrees of latitude and 30 of longitude, so they
    // run over covered and uncovered ground alike. ComposeNumber supplies the expected text for
    // both.
    const std::int32_t south = plenmark::DmsToSeconds(4, 0, 0);
    const std::int32_t west = plenmark::DmsToSeconds(68, 0, 0);
    // The counter is 64 bits wide because i * 104729 reaches about 15.7 thousand million, far
    // beyond 32 bits. The remainder is taken before the cast and fits.
    for (std::int64_t i = 0; i < 150000; ++i) {
        // The range is 122400 seconds and shares no factor with 7919, so the steps visit every
        // second of latitude before they repeat. For i = 1 the point is 14400 + 7919 = 22319
        // seconds, or 6:11:59 N, and 244800 + 104729 = 349529 seconds, or 97:05:29 E.
        const std::int32_t lat = south + static_cast<std::int32_t>(i * 7919 % (std::int64_t{34} * 3600));
        const std::int32_t lon = west + static_cast<std::int32_t>(i * 104729 % (std::int64_t{30} * 3600));
        // Lines alternate between a blank and a comma with a blank, so both separators meet the
        // borders of chunks.
        input +=
            DmsText(plenmark::SecondsToDms(lat)) + (i % 2 ? " " : ", ") + DmsText(plenmark::SecondsToDms(lon)) + '\n';
        for (int level = 1; level <= 6; ++level) {
            expected += QByteArray::fromStdString(plenmark::ComposeNumber(plenmark::Series::Open, level, lat, lon));
            expected += level < 6 ? '\t' : '\n';
        }
    }
    // Guards the purpose of the test: if the loop were shortened, the data might fit into a few
    // chunks and the comparison would still pass.
    QVERIFY(input.size() > qsizetype{2} * 1024 * 1024);
    QVERIFY(expected.size() > qsizetype{2} * 1024 * 1024);

    const Run run = RunSheet({QStringLiteral("-")}, input);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The sizes are compared before the contents because two lengths in a failure tell something,
    // where the bare true or false of the last check does not. That check avoids QCOMPARE so that
    // megabytes are not handed to its printer.
    QCOMPARE(run.out.size(), expected.size());
    QVERIFY(run.out == expected);
}

// The numbers of the worked points in both series, and what --series chooses.
void TestPlenmarkSheet::series_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // Adds a row for one point in both series: six Open Series numbers, then five old ones, on one
    // line with tabs between all eleven.
    auto both = [](const char *name, const char *lat, const char *lon, const char *numbers) {
        QTest::newRow(name) << QStringList{"--series", "both", lat, lon} << QByteArray() << 0
                            << QByteArray(numbers) + '\n'
                            << QByteArray();
    };
    // The two series name the same ground differently. The old sheet 45 spans 4 degrees each way
    // and letters its blocks down the columns, so H, the 8th, is the fourth row of the second
    // column: 24 to 25 N, 73 to 74 E, the same block as G43T. Below that, 07 and /7 are the same
    // 15-minute sheet and share its NE quarter.
    both("24:25 N 73:25 E", "24:25:0", "73:25:0",
         "G43\tG43T\tG43T07\tG43T07/NE\tG43T07I\tG43T07I09\t45\t45H\t45H/SW\t45H/7\t45H/7/NE");
    both("Dehradun", "30:19:0", "78:2:0",
         "H44\tH44G\tH44G03\tH44G03/SW\tH44G03P\tH44G03P19\t53\t53J\t53J/SW\t53J/3\t53J/3/SW");
    both("Bengaluru", "12:58:0", "77:35:0",
         "D43\tD43X\tD43X09\tD43X09/NW\tD43X09B\tD43X09B19\t57\t57H\t57H/NE\t57H/9\t57H/9/NW");
    both("Raipur", "21:15:0", "81:37:30",
         "F44\tF44P\tF44P11\tF44P11/SE\tF44P11W\tF44P11W15\t64\t64G\t64G/SE\t64G/11\t64G/11/SE");
    both("Arabian Sea", "10:0:0", "70:0:0", "#\t#\t#\t#\t#\t#\t#\t#\t#\t#\t#");

    QTest::newRow("old series alone") << QStringList{"--series", "old", "24:25:0", "73:25:0"} << QByteArray() << 0
                                      << QByteArray("45\t45H\t45H/SW\t45H/7\t45H/7/NE\n") << QByteArray();
    QTest::newRow("--series=open after the point")
        << QStringList{"24:25:0", "73:25:0", "--series=open"} << QByteArray() << 0 << kReadmeNumbers << QByteArray();
    // Cover is decided scale by scale: the point lies on index sheet G42, but no finer Open Series
    // number applies and the old series has none, so one number is followed by ten marks.
    QTest::newRow("numbered by the Open Series only")
        << QStringList{"--series", "both", "27:30:0", "66:30:0"} << QByteArray() << 0
        << QByteArray("G42\t#\t#\t#\t#\t#\t#\t#\t#\t#\t#\n") << QByteArray();
    // Kathmandu: G45B06 is a cell of the grid the Survey of India does not publish, and the
    // old series numbered Nepal's sheets of its chart only after taking all 61.
    QTest::newRow("Kathmandu in both series")
        << QStringList{"--series", "both", "27:42:0", "85:19:0"} << QByteArray() << 0
        << QByteArray("G45\t#\t#\t#\t#\t#\t72\t72E\t72E/NW\t72E/6\t72E/6/NW\n") << QByteArray();
    QTest::newRow("standard input: mark, CRLF, blank and bad lines")
        << QStringList{"--series", "old", "-"}
        << QByteArray("\xEF\xBB\xBF"
                      "24:25:0 73:25:0\r\n"
                      "\r\n"
                      "30.3166667, 78.0333333\r\n"
                      "12°58′N 77°35′E\r\n"
                      "12:58 W77:35\r\n"
                      "10 70")
        << 1
        << QByteArray("45\t45H\t45H/SW\t45H/7\t45H/7/NE\n"
                      "53\t53J\t53J/SW\t53J/3\t53J/3/SW\n"
                      "57\t57H\t57H/NE\t57H/9\t57H/9/NW\n"
                      "#\t#\t#\t#\t#\n")
        << QByteArray("plenmark-sheet: line 5: longitude \"W77:35\": west of Greenwich; both series number only "
                      "points east of it\n");
}

// Rows that give the point as arguments leave the input empty. The three comparisons are exact, so
// a wrong number of columns fails as surely as a wrong number.
void TestPlenmarkSheet::series()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const Run run = RunSheet(arguments, input);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

// Both series at once, more lines than one read chunk, each compared with the engine's
// own number at each level: the numbers written in one go must be the numbers.
void TestPlenmarkSheet::bothSeriesAcrossReadChunks()
{
    QByteArray input;
    QByteArray expected;
    // This range is wider than in the Open Series test, 36 degrees each way from 4 N 64 E, because
    // the old series also numbers sheets beyond India.
    const std::int32_t south = plenmark::DmsToSeconds(4, 0, 0);
    const std::int32_t west = plenmark::DmsToSeconds(64, 0, 0);
    for (std::int64_t i = 0; i < 120000; ++i) {
        const auto lat = south + static_cast<std::int32_t>(i * 7919 % (std::int64_t{36} * 3600));
        const auto lon = west + static_cast<std::int32_t>(i * 104729 % (std::int64_t{36} * 3600));
        // Odd lines are D:M:S with a tab and a CRLF ending, even ones decimals with a bare comma,
        // so two notations and two line endings alternate across chunk borders.
        if (i % 2) {
            input += DmsText(plenmark::SecondsToDms(lat)) + '\t' + DmsText(plenmark::SecondsToDms(lon)) + "\r\n";
        } else {
            // Seven decimals are enough to name a second: rounding moves the value by at most
            // 0.00000005 degrees, or 0.00018 seconds, so the command's rounding to whole seconds
            // gives back lat and lon exactly.
            input += QByteArray::number(lat / 3600.0, 'f', 7) + ',' + QByteArray::number(lon / 3600.0, 'f', 7) + '\n';
        }
        for (const plenmark::Series series : {plenmark::Series::Open, plenmark::Series::Old}) {
            const int levels = static_cast<int>(plenmark::Levels(series).size());
            for (int level = 1; level <= levels; ++level) {
                expected += QByteArray::fromStdString(plenmark::ComposeNumber(series, level, lat, lon));
                // A tab follows every number except the last of the old series, which ends the
                // line. The tab after the sixth Open Series number therefore joins the two series.
                expected += series == plenmark::Series::Old && level == levels ? '\n' : '\t';
            }
        }
    }
    QVERIFY(input.size() > qsizetype{2} * 1024 * 1024);

    const Run run = RunSheet({QStringLiteral("--series"), QStringLiteral("both"), QStringLiteral("-")}, input);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.size(), expected.size());
    QVERIFY(run.out == expected);
}

// The full help must come whether --help stands alone or follows a command name.
void TestPlenmarkSheet::helpDescribesCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("after a command") << QStringList{"grid", "--help"};
}

// Looks for the command forms, the output formats and the notes on accuracy and escaping. A
// command or option that is renamed has to be changed here as well as in the help.
void TestPlenmarkSheet::helpDescribesCommands()
{
    QFETCH(QStringList, arguments);
    const Run run = RunSheet(arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    for (const char *part :
         {"--series open|old|both", "bounds (SHEET... | -)", "convert (SHEET... | -)", "neighbours SHEET",
          "--box S W N E", "--scale", "csv", "geojson", "kml", "RFC 7946", "KML 2.2", "45H/7/NE", "Everest", "WGS 84",
          "few hundred metres", "byte-order mark", "\\xhh"})
        QVERIFY2(run.out.contains(part), part);
}

// bounds, convert and neighbours, from arguments and from standard input.
void TestPlenmarkSheet::sheetCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // The edges of old-series sheets as the Survey of India's index gives them.
    QTest::newRow("bounds of old-series sheets")
        << QStringList{"bounds", "53J/3", "45", "57h/9/nw", "46-A", "58A/NW", "92P/16"} << QByteArray() << 0
        << QByteArray("53J/3\told\t1:50,000\t30:15:00\t78:00:00\t30:30:00\t78:15:00\tpublished\n"
                      "45\told\t1:1,000,000\t24:00:00\t72:00:00\t28:00:00\t76:00:00\tpublished\n"
                      "57H/9/NW\told\t1:25,000\t12:52:30\t77:30:00\t13:00:00\t77:37:30\tpublished\n"
                      "46A\told\t1:250,000\t23:00:00\t72:00:00\t24:00:00\t73:00:00\tpublished\n"
                      "58A/NW\told\t1:100,000\t11:30:00\t76:00:00\t12:00:00\t76:30:00\tpublished\n"
                      "92P/16\told\t1:50,000\t24:00:00\t99:45:00\t24:15:00\t100:00:00\tpublished\n")
        << QByteArray();
    // Blanks, dashes, slashes and a missing leading zero all lead to one number: "g 43 t 7" and
    // "G-43-T/7" both print as G43T07, and the 9 at the end of "G43T7I9" as 09.
    QTest::newRow("bounds of Open Series sheets, as people write them")
        << QStringList{"bounds", "G43", "g 43 t 7", "G-43-T/7", "G43T07NE", "G43T7I9"} << QByteArray() << 0
        << QByteArray("G43\topen\t1:1,000,000\t24:00:00\t72:00:00\t28:00:00\t78:00:00\tpublished\n"
                      "G43T07\topen\t1:50,000\t24:15:00\t73:15:00\t24:30:00\t73:30:00\tpublished\n"
                      "G43T07\topen\t1:50,000\t24:15:00\t73:15:00\t24:30:00\t73:30:00\tpublished\n"
                      "G43T07/NE\topen\t1:25,000\t24:22:30\t73:22:30\t24:30:00\t73:30:00\tpublished\n"
                      "G43T07I09\topen\t1:2,000\t24:24:36\t73:24:36\t24:25:12\t73:25:12\tpublished\n")
        << QByteArray();
    // A bad sheet is reported with its place among the arguments, good ones counted, and the rest
    // are still answered. The expected text stops after the last sheet's name, without a newline,
    // which tells sheetCommands to compare only the start of that message.
    QTest::newRow("bounds: bad sheets reported, the rest answered")
        << QStringList{"bounds", "G43Z", "45H", "36A", "G43T07\x1b[2J"} << QByteArray() << 1
        << QByteArray("45H\told\t1:250,000\t24:00:00\t73:00:00\t25:00:00\t74:00:00\tpublished\n")
        << QByteArray("plenmark-sheet: argument 1: sheet \"G43Z\": a 1:250,000 block is a letter from A to X\n"
                      "plenmark-sheet: argument 3: sheet \"36A\": the old series has no 1:1,000,000 sheet 36\n"
                      "plenmark-sheet: argument 4: sheet \"G43T07\\x1b[2J\": ");
    QTest::newRow("bounds - : mark, CRLF, blank lines, a bad line")
        << QStringList{"bounds", "-"}
        << QByteArray("\xEF\xBB\xBF"
                      "53J/3\r\n"
                      "  \r\n"
                      "G43Z\r\n"
                      " g43t07 \r\n"
                      "45")
        << 1
        << QByteArray("53J/3\told\t1:50,000\t30:15:00\t78:00:00\t30:30:00\t78:15:00\tpublished\n"
                      "G43T07\topen\t1:50,000\t24:15:00\t73:15:00\t24:30:00\t73:30:00\tpublished\n"
                      "45\told\t1:1,000,000\t24:00:00\t72:00:00\t28:00:00\t76:00:00\tpublished\n")
        << QByteArray("plenmark-sheet: line 3: sheet \"G43Z\": a 1:250,000 block is a letter from A to X\n");

    // The direction follows from the number given: an Open Series sheet is answered in the old
    // series and the reverse. Where both series have the scale, one sheet gives one sheet.
    QTest::newRow("convert at the shared scales, both ways")
        << QStringList{"convert", "G43T", "45H/7", "G43T07/NE", "45h7ne"} << QByteArray() << 0
        << QByteArray("45H\nG43T07\n45H/7/NE\nG43T07/NE\n") << QByteArray();
    // Without a partner at its own scale, a sheet is answered with the sheets of the other series
    // that fit. The half-degree 45H/SW gives the four 15-minute sheets that fill it, the northern
    // pair first and each pair from west to east. The 3-minute block G43T07I gives the one quarter
    // sheet that holds it.
    QTest::newRow("convert at the other scales")
        << QStringList{"convert", "45H/SW", "G43T07I"} << QByteArray() << 0
        << QByteArray("G43T03\nG43T07\nG43T04\nG43T08\n45H/7/NE\n") << QByteArray();
    // As with points, ground without a number is an answer, so the mark comes with status 0.
    QTest::newRow("convert where the old series numbers nothing")
        << QStringList{"convert", "G42A"} << QByteArray() << 0 << QByteArray("#\n") << QByteArray();
    // The second column appears only when the sheet is a cell that is not published. An
    // unpublished cell is still accepted as input, as the conversion back to 72E/6 shows.
    QTest::newRow("convert to a sheet that is not published")
        << QStringList{"convert", "72E/6", "G45B06"} << QByteArray() << 0 << QByteArray("G45B06\tunpublished\n72E/6\n")
        << QByteArray();
    // Sheets beyond India were refused, and cells that are not published passed for sheets.
    QTest::newRow("bounds of the old chart's example and of a cell not published")
        << QStringList{"bounds", "38D16SW", "G45B06"} << QByteArray() << 0
        << QByteArray("38D/16/SW\told\t1:25,000\t32:00:00\t68:45:00\t32:07:30\t68:52:30\tpublished\n"
                      "G45B06\topen\t1:50,000\t27:30:00\t85:15:00\t27:45:00\t85:30:00\tunpublished\n")
        << QByteArray();
    QTest::newRow("bounds of an index sheet the Open Series does not publish")
        << QStringList{"bounds", "C42"} << QByteArray() << 1 << QByteArray()
        << QByteArray("plenmark-sheet: argument 1: sheet \"C42\": no Open Series 1:1,000,000 sheet C42 lies over "
                      "India\n");
    // One input line may give several output lines, and nothing ties them to it: the first comes
    // from 46A and the next four from 58A/NW. The refused second line leaves no gap between them.
    QTest::newRow("convert - with an error")
        << QStringList{"convert", "-"} << QByteArray("46A\r\nZZ\r\n58A/NW\r\n") << 1
        << QByteArray("F43A\nC43E01\nC43E05\nC43E02\nC43E06\n") << QByteArray("plenmark-sheet: line 2: sheet \"ZZ\": ");

    // The eight directions run clockwise from north. 45H/16 is the south-east corner of 45H, at
    // 24:00 to 24:15 N and 73:45 to 74:00 E, so its east side lies on 45L, its south side on 46E
    // and the corner on 46I. Both the block and the index sheet have to change on the way.
    QTest::newRow("neighbours across parent sheets")
        << QStringList{"neighbours", "45H/16"} << QByteArray() << 0
        << QByteArray("N\t45H/15\nNE\t45L/3\nE\t45L/4\nSE\t46I/1\nS\t46E/13\nSW\t46E/9\nW\t45H/12\nNW\t45H/11\n")
        << QByteArray();
    // A dash stands for a direction without a number, while a numbered cell that is not published
    // keeps its number and is marked. The other spelling of the command is accepted too.
    QTest::newRow("neighbours at the edge of the numbered area")
        << QStringList{"neighbors", "J43A"} << QByteArray() << 0
        << QByteArray(
               "N\t-\nNE\t-\nE\tJ43B\tunpublished\nSE\tJ43H\tunpublished\nS\tJ43G\tunpublished\nSW\t-\nW\t-\nNW\t-\n")
        << QByteArray();
    // The command takes a single sheet, so its message says "argument SHEET" instead of a
    // position.
    QTest::newRow("neighbours of no sheet")
        << QStringList{"neighbours", "G43Z"} << QByteArray() << 1 << QByteArray()
        << QByteArray("plenmark-sheet: argument SHEET: sheet \"G43Z\": a 1:250,000 block is a letter from A to X\n");
}

// Serves bounds, convert and neighbours alike. In a row with a partial message, the number of
// newlines must be one more than expected, which allows exactly the one unfinished message and no
// further output.
void TestPlenmarkSheet::sheetCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const Run run = RunSheet(arguments, input);
    // A row whose expected error does not end in a newline gives the start of the
    // last message only: the engine's wording of it is not this command's concern.
    if (err.isEmpty() || err.endsWith('\n'))
        QCOMPARE(run.err, err);
    else
        QVERIFY2(run.err.startsWith(err) && run.err.count('\n') == err.count('\n') + 1, run.err.constData());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

// Places by name and the places on sheets: the best matches or all of them, the
// columns and numbers of each line, input from standard input, and what finds nothing.
void TestPlenmarkSheet::placeCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // The columns before the numbers are name, district, state, latitude and longitude. Both
    // variants below start with them and differ only in the series.
    const QByteArray dehradun = "Dehradun\tDehradun\tUttarakhand\t30:19:28\t78:02:02\t";
    // Ends in 18 where the Dehradun row of series_data ends in 19, because the points differ. In
    // block P, from 30:18 to 30:21 N, the latitude 30:19:28 falls in the third 36-second row from
    // the top and 30:19:00 in the fourth. Both are in the fourth column: 15 + 3 = 18 and 15 + 4 =
    // 19.
    const QByteArray dehradunOpen = dehradun + "H44\tH44G\tH44G03\tH44G03/SW\tH44G03P\tH44G03P18\n";
    const QByteArray dehradunOld = dehradun + "53\t53J\t53J/SW\t53J/3\t53J/3/SW\n";

    QTest::newRow("a spelling of Dehradun")
        << QStringList{"place", "dehra dun"} << QByteArray() << 0 << dehradunOpen << QByteArray();
    QTest::newRow("Kathmandu in the old series, the option before the command")
        << QStringList{"--series", "old", "place", "Kathmandu"} << QByteArray() << 0
        << QByteArray("Kathmandu\tKathmandu\tNepal\t27:42:06\t85:19:14\t72\t72E\t72E/NW\t72E/6\t72E/6/NW\n")
        << QByteArray();
    // Several places may share the best match, and each gets a line of its own with its district
    // and state to tell them apart.
    QTest::newRow("every place of the best match, largest first")
        << QStringList{"place", "Udaipur"} << QByteArray() << 0
        << QByteArray(
               "Udaipur\tUdaipur\tRajasthan\t24:35:09\t73:42:48\tG43\tG43T\tG43T10\tG43T10/SE\tG43T10T\tG43T10T07\n"
               "Udaipur\tJhunjhunu District\tRajasthan\t27:43:23\t75:28:18\tG43\tG43D\tG43D06\tG43D06/NE\tG43D06E\t"
               "G43D06E13\n"
               "Udaipur\tGomati\tTripura\t23:32:00\t91:29:00\tF46\tF46B\tF46B06\tF46B06/SE\tF46B06Y\tF46B06Y17\n")
        << QByteArray();
    // The answer carries the main name, not the one asked for. An empty district keeps its column,
    // hence the two tabs in a row.
    QTest::newRow("an other name, a place without a district")
        << QStringList{"place", "--series", "old", "Bombay"} << QByteArray() << 0
        << QByteArray("Mumbai\t\tMaharashtra\t19:04:22\t72:52:57\t47\t47A\t47A/SE\t47A/16\t47A/16/SE\n")
        << QByteArray();
    // The numbers in the messages are positions among all the names, so the good one in second
    // place is counted.
    QTest::newRow("names that find nothing are reported, the others answered")
        << QStringList{"place", "xyzzyq", "Dehradun", "\x1b[2J"} << QByteArray() << 1 << dehradunOpen
        << QByteArray("plenmark-sheet: argument 1: no place named \"xyzzyq\"\n"
                      "plenmark-sheet: argument 3: no place named \"\\x1b[2J\"\n");
    QTest::newRow("names from standard input, blank lines skipped")
        << QStringList{"--series", "old", "place", "-"}
        << QByteArray("\xEF\xBB\xBF"
                      "Dehrdun\r\n\n  \nnowhere at all\n")
        << 1 << dehradunOld << QByteArray("plenmark-sheet: line 4: no place named \"nowhere at all\"\n");
    // The places are those whose point lies on the sheet. They may differ at the finest scale:
    // Mussoorie, at 30:27:18 N, lies north of 30:22:30, the middle of 53J/3, and so in its NW
    // quarter.
    QTest::newRow("places on a sheet, largest first")
        << QStringList{"places", "--series", "old", "53 j 3"} << QByteArray() << 0
        << dehradunOld
               + "Clement Town\tDehradun\tUttarakhand\t30:15:49\t78:00:31\t53\t53J\t53J/SW\t53J/3\t53J/3/SW\n"
                 "Mussoorie\tDehradun\tUttarakhand\t30:27:18\t78:04:14\t53\t53J\t53J/SW\t53J/3\t53J/3/NW\n"
                 "R\xC4\x81ipur\tDehradun\tUttarakhand\t30:18:39\t78:05:23\t53\t53J\t53J/SW\t53J/3\t53J/3/SW\n"
        << QByteArray();
    // A good sheet without places gives neither a line nor a message. The status 1 comes from the
    // second sheet alone.
    QTest::newRow("a sheet over the sea, and a bad sheet")
        << QStringList{"places", "E43A01", "G43Z"} << QByteArray() << 1 << QByteArray()
        << QByteArray("plenmark-sheet: argument 2: sheet \"G43Z\": a 1:250,000 block is a letter from A to X\n");
    QTest::newRow("sheets from standard input")
        << QStringList{"places", "-"} << QByteArray("\nH44G03P18\n") << 0 << dehradunOpen << QByteArray();
}

// QTEST takes the expected value straight from the named column, so only the two columns that feed
// the command are fetched.
void TestPlenmarkSheet::placeCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    const Run run = RunSheet(arguments, input);
    QTEST(run.err, "err");
    QTEST(run.out, "out");
    QTEST(run.exitCode, "exitCode");
}

void TestPlenmarkSheet::gridCounts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("sheets");

    // Every cell of the grid was listed as a sheet: 1,012, 16,192 and 24.
    const QStringList india = {"grid", "--box", "4", "66", "40", "100", "--scale"};
    // The three counts with --cells are of cells, which do fit the subdivision: 752 * 16 = 12032,
    // and C43 has its 6 * 4 = 24 blocks. The published counts do not multiply this way, 393 * 16
    // being more than 5112, because a published sheet may contain cells that are not published.
    QTest::newRow("India at 1:250,000") << (india + QStringList{"1:250000"}) << 393;
    QTest::newRow("India at 1:50,000") << (india + QStringList{"1:50000"}) << 5112;
    QTest::newRow("C43 at 1:250,000") << QStringList{"grid", "C43", "--scale", "1:250000"} << 16;
    QTest::newRow("India's cells at 1:250,000") << (india + QStringList{"1:250000", "--cells"}) << 752;
    // The shared list ends in "--scale", so here --cells stands between that option and its value.
    // The row expects the value to be found all the same.
    QTest::newRow("India's cells at 1:50,000") << (india + QStringList{"--cells", "1:50000"}) << 12032;
    QTest::newRow("C43's cells at 1:250,000") << QStringList{"grid", "--cells", "C43", "--scale", "1:250000"} << 24;
    // The box reaches almost to the limits of 90 and 180 degrees, so the count is set by the
    // series and not by the area.
    QTest::newRow("the old chart's 61") << QStringList{"grid", "--box",   "0",         "0",        "89",
                                                       "179",  "--scale", "1:1000000", "--series", "old"}
                                        << 61;
}

// The sheets a grid lists, counted: the published ones, or every cell with --cells.
void TestPlenmarkSheet::gridCounts()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, sheets);

    const Run run = RunSheet(arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The header line is taken off. This count holds while no field contains a newline.
    QCOMPARE(run.out.count('\n') - 1, sheets);
}

void TestPlenmarkSheet::gridCsv_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // Scales and polygons are quoted in the rows because they contain commas.
    const QByteArray header = "number,series,scale,south,west,north,east,wkt\n";
    // The polygon gives longitude before latitude, while the columns before it start with the
    // south edge. Its ring starts at the south-west corner, runs counter-clockwise and repeats the
    // first corner at the end. Sheets come from west to east, northern row first.
    QTest::newRow("quarters of an old 1:250,000 sheet")
        << QStringList{"grid", "45H", "--scale", "1:100,000"} << 0
        << header
               + "45H/NW,old,\"1:100,000\",24.5,73,25,73.5,\"POLYGON ((73 24.5, 73.5 24.5, 73.5 25, 73 25, 73 "
                 "24.5))\"\n"
                 "45H/NE,old,\"1:100,000\",24.5,73.5,25,74,\"POLYGON ((73.5 24.5, 74 24.5, 74 25, 73.5 25, 73.5 "
                 "24.5))\"\n"
                 "45H/SW,old,\"1:100,000\",24,73,24.5,73.5,\"POLYGON ((73 24, 73.5 24, 73.5 24.5, 73 24.5, 73 24))\"\n"
                 "45H/SE,old,\"1:100,000\",24,73.5,24.5,74,\"POLYGON ((73.5 24, 74 24, 74 24.5, 73.5 24.5, 73.5 "
                 "24))\"\n"
        << QByteArray();
    // The box is exactly one 7.5-minute quarter sheet, so neighbours that merely touch its edges
    // must not be listed. Box edges may mix notations, and a scale may be written without "1:" and
    // the comma, though the output has both.
    QTest::newRow("a box in D:M:S and decimals, both series")
        << QStringList{"grid", "--box", "24:22:30", "73:22:30", "24.5", "73.5", "--scale", "25000", "--series", "both"}
        << 0
        << header
               + "G43T07/NE,open,\"1:25,000\",24.375,73.375,24.5,73.5,\"POLYGON ((73.375 24.375, 73.5 24.375, 73.5 "
                 "24.5, 73.375 24.5, 73.375 24.375))\"\n"
                 "45H/7/NE,old,\"1:25,000\",24.375,73.375,24.5,73.5,\"POLYGON ((73.375 24.375, 73.5 24.375, 73.5 "
                 "24.5, 73.375 24.5, 73.375 24.375))\"\n"
        << QByteArray();
    // An area without a published sheet is no error: the header comes alone, with status 0.
    QTest::newRow("a cell not published is left out")
        << QStringList{"grid", "--box", "11:45:0", "72", "12", "72:15:0", "--scale", "1:50000"} << 0 << header
        << QByteArray();
    // With --cells the header gains a last column, and both cells carry 0 in it. The wider box
    // takes in two cells side by side.
    QTest::newRow("--cells takes it, marked")
        << QStringList{"grid", "--box", "11:45:0", "72", "12", "72:30:0", "--scale", "1:50000", "--cells"} << 0
        << QByteArray(
               "number,series,scale,south,west,north,east,wkt,published\n"
               "C43A01,open,\"1:50,000\",11.75,72,12,72.25,\"POLYGON ((72 11.75, 72.25 11.75, 72.25 12, 72 12, "
               "72 11.75))\",0\n"
               "C43A05,open,\"1:50,000\",11.75,72.25,12,72.5,\"POLYGON ((72.25 11.75, 72.5 11.75, 72.5 12, 72.25 "
               "12, 72.25 11.75))\",0\n")
        << QByteArray();
    QTest::newRow("a box outside both series")
        << QStringList{"grid", "--box", "50", "10", "51", "11", "--scale", "1:50000", "--series", "both"} << 0 << header
        << QByteArray();
    // The edges are given as south, west, north, east, so here 25 is the south and 24 the north.
    QTest::newRow("box edges reversed")
        << QStringList{"grid", "--box", "25", "73", "24", "74", "--scale", "1:50000"} << 1 << QByteArray()
        << QByteArray("plenmark-sheet: argument --box: the south edge must lie south of the north edge\n");
    // Each edge is checked on its own and named by its letter in the usage, so one run reports
    // both bad ones.
    QTest::newRow("bad box edges") << QStringList{"grid", "--box", "24", "x", "25", "180", "--scale", "1:50000"} << 1
                                   << QByteArray()
                                   << QByteArray(
                                          "plenmark-sheet: argument W: longitude \"x\": not D:M:S or decimal degrees\n"
                                          "plenmark-sheet: argument E: longitude \"180\": must be below 180 degrees\n");
    QTest::newRow("a scale the series lacks")
        << QStringList{"grid", "G43T", "--scale", "1:100000"} << 1 << QByteArray()
        << QByteArray("plenmark-sheet: argument --scale: the Open Series has no 1:100,000 sheets (its scales: "
                      "1:1,000,000, 1:250,000, 1:50,000, 1:25,000, 1:10,000, 1:2,000)\n");
    QTest::newRow("a scale neither series has")
        << QStringList{"grid", "G43T", "--scale", "1:30000", "--series", "both"} << 1 << QByteArray()
        << QByteArray("plenmark-sheet: argument --scale: neither series has 1:30,000 sheets\n");
    // The expected text stops before the engine's reason, without a newline, so gridCsv compares
    // the start of the message.
    QTest::newRow("a bad sheet") << QStringList{"grid", "G43Z", "--scale", "1:50000"} << 1 << QByteArray()
                                 << QByteArray("plenmark-sheet: argument SHEET: sheet \"G43Z\": ");
    // G43 divides into 24 * 16 * 25 * 25 = 240000 cells at 1:2,000. Such a request is refused
    // before a sheet is written.
    QTest::newRow("too many sheets") << QStringList{"grid", "G43", "--scale", "1:2000"} << 1 << QByteArray()
                                     << QByteArray("plenmark-sheet: grid: ");
}

// For a row with a partial message, exactly one line is allowed on standard error. Output is
// compared byte for byte, so the number of decimals and the quoting are fixed too.
void TestPlenmarkSheet::gridCsv()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const Run run = RunSheet(arguments);
    if (err.isEmpty() || err.endsWith('\n'))
        QCOMPARE(run.err, err);
    else
        QVERIFY2(run.err.startsWith(err) && run.err.count('\n') == 1, run.err.constData());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

// The counts follow from the subdivision: 16 sheets of 15 minutes in a one-degree block, four
// times as many quarters, and for 45H/SW four sheets in each series, Open Series first. The box
// around 28 N 78 E touches one block in each quadrant, and the north-western one, H43X, comes
// first.
void TestPlenmarkSheet::gridGeoJson_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QByteArray>("firstNumber");

    QTest::newRow("1:50,000 sheets of an Open Series sheet")
        << QStringList{"grid", "G43T", "--scale", "1:50000"} << 16 << QByteArray("G43T01");
    QTest::newRow("1:25,000 sheets of an old 1:250,000 sheet")
        << QStringList{"grid", "45h", "--scale", "1:25,000"} << 64 << QByteArray("45H/1/NW");
    QTest::newRow("both series over an old 1:100,000 sheet")
        << QStringList{"grid", "45H/SW", "--scale", "1:50000", "--series", "both"} << 8 << QByteArray("G43T03");
    QTest::newRow("a box across two index sheets")
        << QStringList{"grid", "--box", "27:30:0", "77:30:0", "28:30:0", "78:30:0", "--scale", "1:250000"} << 4
        << QByteArray("H43X");
    QTest::newRow("nothing there") << QStringList{"grid", "--box", "0", "0", "1", "1", "--scale", "1:250000"} << 0
                                   << QByteArray();
}

// The GeoJSON parses and is what RFC 7946 asks for: a FeatureCollection of Polygons,
// each ring closed and counter-clockwise, in [longitude, latitude] within the area.
void TestPlenmarkSheet::gridGeoJson()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, sheets);
    QFETCH(QByteArray, firstNumber);

    const Run run = RunSheet(arguments + QStringList{"--format", "geojson"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(document.object().value("type").toString(), QStringLiteral("FeatureCollection"));
    const QJsonArray features = document.object().value("features").toArray();
    QCOMPARE(features.size(), sheets);
    // A set drops repeats, so comparing its size with the number of features at the end shows that
    // no sheet is listed twice.
    QSet<QString> numbers;
    for (const QJsonValue value : features) {
        const QJsonObject feature = value.toObject();
        QCOMPARE(feature.value("type").toString(), QStringLiteral("Feature"));
        const QJsonObject properties = feature.value("properties").toObject();
        const QString number = properties.value("number").toString();
        QVERIFY(!number.isEmpty());
        numbers.insert(number);
        QVERIFY(properties.value("series").toString() == "open" || properties.value("series").toString() == "old");
        QVERIFY(properties.value("scale").toString().startsWith("1:"));
        const QJsonObject geometry = feature.value("geometry").toObject();
        QCOMPARE(geometry.value("type").toString(), QStringLiteral("Polygon"));
        const QJsonArray rings = geometry.value("coordinates").toArray();
        // One ring means a polygon without holes. The check has to come before rings[0] is read.
        QCOMPARE(rings.size(), 1);
        const QJsonArray ring = rings[0].toArray();
        // Four corners and the first one again.
        QCOMPARE(ring.size(), 5);
        QCOMPARE(ring.first(), ring.last());
        // The shoelace sum is twice the signed area, positive for a counter-clockwise ring. For
        // G43T01, from 73 to 73.25 E and 24.75 to 25 N, the four terms are -6.1875, 18.3125, 6.25
        // and -18.25, which add up to 0.125, twice 0.25 * 0.25.
        double twiceArea = 0;
        for (qsizetype i = 0; i + 1 < ring.size(); ++i) {
            const QJsonArray a = ring[i].toArray();
            const QJsonArray b = ring[i + 1].toArray();
            QCOMPARE(a.size(), 2);
            // The two ranges do not overlap, so a position written with latitude first fails here,
            // which the area alone would show only as a wrong sign.
            QVERIFY(a[0].toDouble() >= 60 && a[0].toDouble() <= 100); // longitude first
            QVERIFY(a[1].toDouble() >= 4 && a[1].toDouble() <= 40);
            twiceArea += a[0].toDouble() * b[1].toDouble() - b[0].toDouble() * a[1].toDouble();
        }
        QVERIFY2(twiceArea > 0, qPrintable(number)); // counter-clockwise
    }
    QCOMPARE(numbers.size(), sheets);
    // The guard keeps features[0] from being read when the row expects an empty collection.
    if (sheets > 0)
        QCOMPARE(features[0].toObject().value("properties").toObject().value("number").toString().toUtf8(),
                 firstNumber);
}

// The KML is well-formed KML 2.2 with one Placemark, name and closed ring per sheet.
void TestPlenmarkSheet::gridKml()
{
    // One 15-minute sheet holds four quarters, and both series number them: eight placemarks.
    const Run run = RunSheet({"grid", "45H/7", "--scale", "1:25000", "--series", "both", "--format", "kml"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QXmlStreamReader xml(run.out);
    QStringList names;
    int placemarks = 0;
    // The reader also counts as at its end after a parse error, so broken XML leaves the loop and
    // is caught by the hasError() check below.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The namespace is what makes the file KML 2.2. A name is collected only after the first
        // Placemark has opened, so a title of the document itself would not be counted among the
        // sheets.
        if (xml.name() == QLatin1String("kml"))
            QCOMPARE(xml.namespaceUri().toString(), QStringLiteral("http://www.opengis.net/kml/2.2"));
        else if (xml.name() == QLatin1String("Placemark"))
            ++placemarks;
        else if (xml.name() == QLatin1String("name") && placemarks > 0)
            names << xml.readElementText();
        else if (xml.name() == QLatin1String("coordinates")) {
            // Corners are separated by blanks, and each is longitude and latitude without a
            // height. As in the GeoJSON, the ring has five positions and ends where it began.
            const QStringList corners = xml.readElementText().split(' ');
            QCOMPARE(corners.size(), 5);
            QCOMPARE(corners.first(), corners.last());
            QCOMPARE(corners[0].split(',').size(), 2);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(placemarks, 8);
    // Order counts here: the Open Series first, then the old one, and in each the northern pair
    // before the southern.
    QCOMPARE(names, QStringList({"G43T07/NW", "G43T07/NE", "G43T07/SW", "G43T07/SE", "45H/7/NW", "45H/7/NE", "45H/7/SW",
                                 "45H/7/SE"}));
}

// The language of the help and of the messages: --lang, else the choice stored by
// Plenmark, else the system's locale; the answers on standard output stay the same.
void TestPlenmarkSheet::languages_data()
{
    QTest::addColumn<QStringList>("locale"); // NAME=value
    QTest::addColumn<QString>("stored");     // the language chosen in Plenmark
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // A locale without a language, so a row that starts from it shows English unless an option or
    // the stored choice says otherwise.
    const QStringList c{"LANG=C", "LC_ALL=C"};
    // The option names and placeholders are the same as in the English usage below. A change to
    // the usage must be made in both, and in endOfOptions_data.
    const QByteArray hindiUsage("उपयोग: plenmark-sheet LAT LON\n"
                                "      plenmark-sheet [--series open|old|both] (LAT LON | -)\n"
                                "      plenmark-sheet (bounds | convert | neighbours) SHEET...\n"
                                "      plenmark-sheet grid (SHEET | --box S W N E) --scale 1:N [विकल्प]\n"
                                "      plenmark-sheet (place [--all] NAME... | places SHEET...) [विकल्प]\n");
    const QByteArray englishUsage("usage: plenmark-sheet LAT LON\n"
                                  "       plenmark-sheet [--series open|old|both] (LAT LON | -)\n"
                                  "       plenmark-sheet (bounds | convert | neighbours) SHEET...\n"
                                  "       plenmark-sheet grid (SHEET | --box S W N E) --scale 1:N [options]\n"
                                  "       plenmark-sheet (place [--all] NAME... | places SHEET...) [options]\n");
    const QByteArray hindiLongitude("plenmark-sheet: देशांतर \"180\": 180 अंश से कम होना चाहिए\n");
    const QByteArray englishLongitude("plenmark-sheet: longitude \"180\": must be below 180 degrees\n");

    QTest::newRow("--lang hi: a bad longitude") << c << QString() << QStringList{"--lang", "hi", "24", "180"}
                                                << QByteArray() << 1 << QByteArray() << hindiLongitude;
    QTest::newRow("--lang=hi: the answer unchanged") << c << QString() << QStringList{"--lang=hi", "24:25:0", "73:25:0"}
                                                     << QByteArray() << 0 << kReadmeNumbers << QByteArray();
    // Line numbers and quoted input are as in English, but the order of words is not: the whole
    // text comes before the unexpected character, so the translation has to be able to swap the
    // two.
    QTest::newRow("--lang hi: lines of standard input")
        << c << QString() << QStringList{"--lang", "hi", "-"} << QByteArray("24:61:0 73:25:0\nnonsense\n10 70\n") << 1
        << kUncovered
        << QByteArray("plenmark-sheet: पंक्ति 1: अक्षांश \"24:61:0\": मिनट 0 से 59 तक होने चाहिए\n"
                      "plenmark-sheet: पंक्ति 2: \"nonsense\" में अनपेक्षित \"n\"\n");
    QTest::newRow("--lang hi: a sheet that is no sheet")
        << c << QString() << QStringList{"--lang", "hi", "bounds", "G43T07-9"} << QByteArray() << 1 << QByteArray()
        << QByteArray("plenmark-sheet: तर्क 1: शीट \"G43T07-9\": 1:50,000 खंड के बाद 1:25,000 चतुर्थांश "
                      "(NW, NE, SW या SE) या 1:10,000 खंड (A से Y तक का कोई अक्षर) आता है\n");
    QTest::newRow("--lang hi: a scale the series lacks")
        << c << QString() << QStringList{"grid", "G43", "--scale", "1:100000", "--lang", "hi"} << QByteArray() << 1
        << QByteArray()
        << QByteArray("plenmark-sheet: तर्क --scale: ओपन सीरीज़ में 1:100,000 शीटें नहीं हैं (इसकी मापनियाँ: "
                      "1:1,000,000, 1:250,000, 1:50,000, 1:25,000, 1:10,000, 1:2,000)\n");
    // --lang must take effect although the unknown option stands before it: the usage and the
    // problem are both in Hindi, and the status stays 2.
    QTest::newRow("--lang hi: wrong usage still exits 2")
        << c << QString() << QStringList{"--bogus", "--lang", "hi"} << QByteArray() << 2 << QByteArray()
        << hindiUsage + "plenmark-sheet: अज्ञात विकल्प \"--bogus\" ('plenmark-sheet --help' देखें)\n";
    // A language the command lacks is a usage error. The message falls back to the language of the
    // locale, here English.
    QTest::newRow("--lang without a language")
        << c << QString() << QStringList{"--lang", "fr", "24", "73"} << QByteArray() << 2 << QByteArray()
        << englishUsage + "plenmark-sheet: --lang takes en or hi, not \"fr\" (see 'plenmark-sheet --help')\n";
    // Qt moves a non-UTF-8 locale to UTF-8 and says so; the command keeps that off stderr.
    QTest::newRow("LANG=C: English, nothing from Qt")
        << c << QString() << QStringList{"24", "180"} << QByteArray() << 1 << QByteArray() << englishLongitude;
    QTest::newRow("a Hindi locale") << QStringList{"LANG=hi_IN.UTF-8"} << QString() << QStringList{"24", "180"}
                                    << QByteArray() << 1 << QByteArray() << hindiLongitude;
    QTest::newRow("the choice stored by Plenmark")
        << c << QStringLiteral("hi") << QStringList{"24", "180"} << QByteArray() << 1 << QByteArray() << hindiLongitude;
    // Both the locale and the stored choice say Hindi, so English can come only from the option.
    QTest::newRow("--lang en over the stored choice")
        << QStringList{"LANG=hi_IN.UTF-8"} << QStringLiteral("hi") << QStringList{"--lang", "en", "24", "180"}
        << QByteArray() << 1 << QByteArray() << englishLongitude;
}

// Builds an environment in which the row alone decides the language, runs the command in it and
// compares the status and both outputs.
void TestPlenmarkSheet::languages()
{
    QFETCH(QStringList, locale);
    QFETCH(QString, stored);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited variables would decide in place of the row: a set LC_ALL, for one, overrides the
    // LANG that some rows give.
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LC_NUMERIC"})
        environment.remove(QString::fromLatin1(name));
    // An empty folder stands in for the user's configuration, so a language chosen by whoever runs
    // the tests has no effect and is not touched.
    environment.insert("XDG_CONFIG_HOME", config.path());
    // Splits at the first "=" only: "LANG=hi_IN.UTF-8" gives the name LANG and the value
    // hi_IN.UTF-8, and a later "=" would stay in the value.
    for (const QString &setting : locale)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    if (!stored.isEmpty()) {
        QVERIFY(QDir(config.path()).mkpath("Plenmark"));
        // The file is closed, and so written out, when it leaves this block. It must stay inside,
        // since the command is started right after it and has to find the text on disk.
        QFile file(config.filePath("Plenmark/Plenmark.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nlanguage=" + stored.toLatin1() + "\n");
    }

    const Run run = RunSheet(arguments, input, environment);
    QTEST(run.exitCode, "exitCode");
    QTEST(run.out, "out");
    QTEST(run.err, "err");
}

// The Hindi help must be complete: translated headings are there, the English ones are gone, and
// the examples keep their tabs and commands.
void TestPlenmarkSheet::hindiHelp()
{
    const Run run = RunSheet({"--lang", "hi", "--help"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.startsWith("उपयोग: plenmark-sheet LAT LON\n"), qPrintable(out));
    // The examples and the notation stay as the command writes and reads them.
    for (const char *part :
         {"निकास स्थिति", "--lang en|hi", "    $ plenmark-sheet 24:25:0 73:25:0\n    G43\tG43T\tG43T07",
          "53J/3\told\t1:50,000", "\\xhh", "--format csv|geojson|kml"})
        QVERIFY2(out.contains(QString::fromUtf8(part)), part);
    // These headings must be absent. A paragraph left without a translation would bring one of
    // them back.
    for (const char *english : {"THE TWO SERIES", "POINTS", "INPUT AND ERRORS", "Exit status", "usage:"})
        QVERIFY2(!out.contains(QString::fromUtf8(english)), english);
}

// "--" ends the options, as in Plenmark and other Unix tools: what follows is taken as
// points or sheets, a negative number included.
void TestPlenmarkSheet::endOfOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    const QByteArray usage = "usage: plenmark-sheet LAT LON\n"
                             "       plenmark-sheet [--series open|old|both] (LAT LON | -)\n"
                             "       plenmark-sheet (bounds | convert | neighbours) SHEET...\n"
                             "       plenmark-sheet grid (SHEET | --box S W N E) --scale 1:N [options]\n"
                             "       plenmark-sheet (place [--all] NAME... | places SHEET...) [options]\n";
    // "--" was refused as an unknown option.
    QTest::newRow("before the point") << QStringList{"--", "24:25:0", "73:25:0"} << 0 << kReadmeNumbers << QByteArray();
    // The option before the mark keeps its effect, so the answer is in the old series.
    QTest::newRow("after an option") << QStringList{"--series", "old", "--", "24:25:0", "73:25:0"} << 0
                                     << QByteArray("45\t45H\t45H/SW\t45H/7\t45H/7/NE\n") << QByteArray();
    QTest::newRow("then a negative latitude")
        << QStringList{"--", "-5", "70"} << 1 << QByteArray()
        << QByteArray("plenmark-sheet: latitude \"-5\": south of the equator; both series number only points "
                      "north of it\n");
    // "--" ends the options but does not change the meaning of a single dash, which still stands
    // for standard input.
    QTest::newRow("then standard input") << QStringList{"--", "-"} << 0 << kReadmeNumbers << QByteArray();
    QTest::newRow("in a command") << QStringList{"bounds", "--", "G43T07"} << 0
                                  << QByteArray(
                                         "G43T07\topen\t1:50,000\t24:15:00\t73:15:00\t24:30:00\t73:30:00\tpublished\n")
                                  << QByteArray();
    // The two words are read as a point, which fails at the first dash with status 1. The message
    // in English shows that the language was not switched either.
    QTest::newRow("--lang after it is no option") << QStringList{"--", "--lang", "hi"} << 1 << QByteArray()
                                                  << QByteArray("plenmark-sheet: unexpected \"-\" in \"--lang hi\"\n");
    // --cells was taken out of the arguments wherever it stood, after "--" too.
    QTest::newRow("--cells after it is no option")
        << QStringList{"grid", "G43T", "--scale", "1:250000", "--", "--cells"} << 2 << QByteArray()
        << usage + "plenmark-sheet: grid takes one SHEET or --box S W N E (see 'plenmark-sheet --help')\n";
    QTest::newRow("--help after it is no option") << QStringList{"--", "--help"} << 1 << QByteArray()
                                                  << QByteArray("plenmark-sheet: unexpected \"-\" in \"--help\"\n");
}

// The same point is offered to every row, though only the one that reads standard input should use
// it. Its numbers in another row's output would show that the input was read without being asked
// for.
void TestPlenmarkSheet::endOfOptions()
{
    QFETCH(QStringList, arguments);
    const Run run = RunSheet(arguments, "24:25:0 73:25:0\n");
    QTEST(run.err, "err");
    QTEST(run.out, "out");
    QTEST(run.exitCode, "exitCode");
}

// Standard output that cannot be written ends the command with a message and status 1,
// whatever it was writing.
void TestPlenmarkSheet::writeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The help went unwritten with no word said.
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("a point") << QStringList{"24:25:0", "73:25:0"};
    QTest::newRow("bounds") << QStringList{"bounds", "G43T07"};
}

// Sends standard output to /dev/full, where every write fails as on a full disk. RunProgram is
// used because RunSheet can only collect the output through a pipe.
void TestPlenmarkSheet::writeErrors()
{
    QFETCH(QStringList, arguments);
    QList<QByteArray> bytes;
    // RunProgram takes arguments as bytes, so the row's text is encoded first.
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    const testsupport::ProcessRun run =
        testsupport::RunProgram(QStringLiteral(PLENMARK_SHEET_PATH), bytes, QProcessEnvironment::systemEnvironment(),
                                {}, QStringLiteral("/dev/full"));
    // The comparison is exact: the failure must be reported once, even if both a write and the
    // final flush run into it.
    QCOMPARE(run.err, QByteArray("plenmark-sheet: writing standard output: No space left on device\n"));
    QCOMPARE(run.exitCode, 1);
}

// A settings file that is no regular file is neither waited on nor read: the command
// says so once and goes on in the language of the system, and leaves the node alone.
void TestPlenmarkSheet::settingsNotARegularFile_data()
{
    QTest::addColumn<QString>("node"); // fifo or directory
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("warned");
    // A FIFO held both programs at their start for ever.
    QTest::newRow("FIFO") << "fifo"
                          << "Plenmark/Plenmark.conf" << true;
    QTest::newRow("directory") << "directory"
                               << "Plenmark/Plenmark.conf" << true;
    // A FIFO where QSettings also looked, for settings of the whole organisation.
    QTest::newRow("FIFO in the organisation's place") << "fifo"
                                                      << "Plenmark.conf" << false;
}

// Puts the node where the settings are looked for, runs the command with a bad longitude and
// checks three things: the run ends, its messages are as expected, and the node is still what it
// was.
void TestPlenmarkSheet::settingsNotARegularFile()
{
    QFETCH(QString, node);
    QFETCH(QString, where);
    QFETCH(bool, warned);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    // mkfifo does not create parent folders, so the folder must exist first, for the row that uses
    // the organisation's place as well as for the others.
    QVERIFY(QDir(config.path()).mkpath("Plenmark"));
    const QString path = config.filePath(where);
    if (node == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(path));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    // LC_ALL outranks the other locale variables, so the expected messages are in English whatever
    // the tests inherit.
    environment.insert("LC_ALL", "C.UTF-8");

    // Opening a FIFO to read blocks until something opens it to write, and nothing here does. The
    // limit of 20 seconds turns such a wait into kTimedOut, which fails the next check and does
    // not hold up the suite.
    const testsupport::ProcessRun run =
        testsupport::RunProgram(QStringLiteral(PLENMARK_SHEET_PATH), {"24", "180"}, environment, {}, {}, 20000);
    QCOMPARE(run.exitCode, 1);
    const QByteArray warning = "plenmark-sheet: the settings file \"" + QFile::encodeName(path)
                               + "\" is not a regular file; it is left alone and the defaults are used\n";
    // The warning, if there is one, comes before the command's own message and just once. The
    // longitude is still examined, so an odd settings file does not stop the work.
    QCOMPARE(run.err,
             (warned ? warning : QByteArray()) + "plenmark-sheet: longitude \"180\": must be below 180 degrees\n");
    // Looks at the path again after the run: a FIFO must still exist and be neither a regular file
    // nor a folder, which it would be had the command written its settings there.
    const QFileInfo after(path);
    QVERIFY(node == "fifo" ? !after.isFile() && after.exists() && !after.isDir() : after.isDir());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPlenmarkSheet)
#include "tst_plenmarksheet.moc"
