// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "tests/support/angles.h"
#include "tests/support/process.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace plenmark;
using namespace testsupport;

namespace {

// Checks how the program reads its command line, first by calling ReadCommandLine in the test
// process and then by starting the built programs and judging exit status, standard output and
// standard error. Qt Test runs a slot that has a _data partner once for each row of that table.
// Child processes go through one of two runners: Run takes text and names the offscreen platform,
// while RunBytes takes raw bytes and an environment without a display. Both point the child at the
// test's own runtime directory, which initTestCase must prepare first. Expected messages are
// mostly compared word for word, so a change of wording in the program has to be made here too.
QList<QByteArray> Bytes(const QStringList &arguments)
{
    // UTF-8 agrees with the C.UTF-8 locale that RunBytes gives its programs. Tests that need bytes
    // which are no valid text build their QByteArray directly and do not come through here.
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    return bytes;
}

// The program's own lines of standard error: the offscreen platform notes what it cannot do.
QByteArray OwnLines(const QByteArray &err)
{
    // Each kept line gets its newline back, so "a\n" splits into "a" and "" and comes out as "a\n"
    // again. Callers can therefore compare the whole text or count its newlines. Blank lines are
    // dropped, and a last line without a newline gains one.
    QByteArray own;
    for (const QByteArray &line : err.split('\n'))
        if (!line.isEmpty() && !line.startsWith("This plugin does not support"))
            own += line + '\n';
    return own;
}

} // namespace

// Lets the two enums be stored in a QVariant, which addColumn, QFETCH and QTEST need. The
// declarations stand outside any namespace, hence the qualified names, and come before the first
// use in a table.
Q_DECLARE_METATYPE(plenmark::Request)
Q_DECLARE_METATYPE(plenmark::Series)

class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtimeDir;

    // What one Run leaves behind. The output is kept whole, while errorLines holds standard error
    // line by line, without newlines and without the platform's notes.
    struct Outcome {
        int status = -1; // -1 when it crashed or did not end
        QString output;
        QStringList errorLines;
    };

    // Runs the built program headless.
    Outcome Run(const QStringList &arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Qt warns on standard error when the runtime directory is unset or has the wrong
        // permissions. Such a warning would count as one of the program's lines and upset the
        // comparisons of errorLines.
        environment.insert("XDG_RUNTIME_DIR", m_runtimeDir.path());
        program.setProcessEnvironment(environment);
        program.start(PLENMARK_PATH, arguments);
        Outcome outcome;
        // Two minutes at most. A program that could not be started also ends up here, and the
        // outcome goes back with status -1 and no text. The second wait lets the killed process
        // end before its QProcess is destroyed.
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            return outcome;
        }
        // After a crash the exit code means nothing, so the status stays -1, which no row expects.
        if (program.exitStatus() == QProcess::NormalExit)
            outcome.status = program.exitCode();
        // Text is decoded in the locale of the test process, since Run passes its own environment
        // on.
        outcome.output = QString::fromLocal8Bit(program.readAllStandardOutput());
        // The offscreen platform notes what it cannot do; the program's own lines remain.
        for (const QString &line : QString::fromLocal8Bit(program.readAllStandardError()).split('\n'))
            if (!line.isEmpty() && !line.startsWith("This plugin does not support"))
                outcome.errorLines << line;
        return outcome;
    }

    // Runs a built program without a display, in English and with no settings of the
    // machine's user, its arguments as bytes.
    ProcessRun RunBytes(const char *program, const QList<QByteArray> &arguments, const QString &outputFile = {},
                        const QString &configHome = {}, int timeoutMs = 120000)
    {
        // Arguments stay bytes so that a lone 0xFF can be handed over, which would not survive a
        // trip through QString.
        QProcessEnvironment environment = EnvironmentWithoutDisplay();
        environment.insert("XDG_RUNTIME_DIR", m_runtimeDir.path());
        // Without a configHome the settings are looked for below the test's own directory, so what
        // the user has saved cannot change a result. A test that plants a settings file passes its
        // own folder.
        environment.insert("XDG_CONFIG_HOME", configHome.isEmpty() ? m_runtimeDir.filePath("config") : configHome);
        // Fixes both the language and the encoding. Expected texts such as "No space left on
        // device" and the quoting of invalid bytes depend on it.
        environment.insert("LC_ALL", "C.UTF-8");
        return RunProgram(QString::fromUtf8(program), arguments, environment, {}, outputFile, timeoutMs);
    }

private slots:
    // Qt Test calls this once before the tests and runs none of them if it fails, so they can rely
    // on the directory being there.
    void initTestCase()
    {
        QVERIFY(m_runtimeDir.isValid());
        // Mode 0700, owner only, is what Qt expects of a runtime directory; with another mode it
        // prints a warning.
        QFile::setPermissions(m_runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The column names here must match the strings in goodArguments, and each row streams its
    // values in column order. A row that leaves an option out expects its default: Open Series,
    // normal speed, a hold of 4000 ms and no exit at the end.
    void goodArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<Series>("series");
        // Held as an int, with a cast in the rows and in the comparison, so the speed needs no
        // metatype declaration of its own.
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("exitAtEnd");
        QTest::addColumn<QString>("file");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        // A default-constructed value stands for a coordinate that was not given; the reader must
        // leave it so.
        const DegMinSec none;
        QTest::newRow("nothing") << QStringList{} << Request::Window << Series::Open << int(SpeedNormal) << 4000
                                 << false << "" << none << none;
        // --help wins over --play, and the missing point is then no error.
        QTest::newRow("help") << QStringList{"--play", "--help"} << Request::Help << Series::Open << int(SpeedNormal)
                              << 4000 << false << "" << none << none;
        QTest::newRow("play, defaults") << QStringList{"--play", "24:25:0", "73:25:0"} << Request::Play << Series::Open
                                        << int(SpeedNormal) << 4000 << false << "" << Dms(24, 25) << Dms(73, 25);
        // Values come both as the next argument and after "=", and options may stand before the
        // point. The hold is given in seconds and kept in milliseconds: 2.5 becomes 2500.
        QTest::newRow("play, every option")
            << QStringList{"--speed", "fast", "--series=old", "--hold", "2.5", "--exit", "--play", "30:19:0", "78:2:0"}
            << Request::Play << Series::Old << int(SpeedFast) << 2500 << true << "" << Dms(30, 19) << Dms(78, 2);
        // The speed is read without regard to case, and 0 is a valid hold. Decimal degrees turn
        // into minutes: 24.5 is 24°30' and 73.25 is 73°15'.
        QTest::newRow("play slow, no hold, decimal degrees")
            << QStringList{"--play", "--speed=SLOW", "--hold=0", "24.5", "73.25"} << Request::Play << Series::Open
            << int(SpeedSlow) << 0 << false << "" << Dms(24, 30) << Dms(73, 15);
        // One second short of 40° N and 84° E.
        QTest::newRow("play at the boxes' far corner")
            << QStringList{"--play", "39:59:59", "83:59:59"} << Request::Play << Series::Open << int(SpeedNormal)
            << 4000 << false << "" << Dms(39, 59, 59) << Dms(83, 59, 59);
        // After "--" the two coordinates are still read as the point, and the options before it
        // keep their effect.
        QTest::newRow("handout") << QStringList{"--handout", "out.pdf", "--series", "old", "--", "24:25:0", "73:25:0"}
                                 << Request::Handout << Series::Old << int(SpeedNormal) << 4000 << false << "out.pdf"
                                 << Dms(24, 25) << Dms(73, 25);
        // A handout is not bound by the entry boxes.
        QTest::newRow("handout beyond the boxes")
            << QStringList{"--handout", "h.pdf", "38:30:0", "75:0:0"} << Request::Handout << Series::Open
            << int(SpeedNormal) << 4000 << false << "h.pdf" << Dms(38, 30) << Dms(75);
        // The language was taken before the arguments were read; it goes with any request.
        QTest::newRow("language alone") << QStringList{"--lang", "hi"} << Request::Window << Series::Open
                                        << int(SpeedNormal) << 4000 << false << "" << none << none;
        QTest::newRow("version") << QStringList{"--version"} << Request::Version << Series::Open << int(SpeedNormal)
                                 << 4000 << false << "" << none << none;
        QTest::newRow("options ended before the point")
            << QStringList{"--play", "--", "24:25:0", "73:25:0"} << Request::Play << Series::Open << int(SpeedNormal)
            << 4000 << false << "" << Dms(24, 25) << Dms(73, 25);
        // Qt's own options are QApplication's to take.
        QTest::newRow("Qt's options passed over")
            << QStringList{"-platform", "offscreen",     "--play", "-reverse", "--style",
                           "fusion",    "-qwindowtitle", "T",      "24:25:0",  "73:25:0"}
            << Request::Play << Series::Open << int(SpeedNormal) << 4000 << false << "" << Dms(24, 25) << Dms(73, 25);
        // The language code, like the speed, may be written in capitals.
        QTest::newRow("language with play")
            << QStringList{"--play", "--lang=EN", "24:25:0", "73:25:0"} << Request::Play << Series::Open
            << int(SpeedNormal) << 4000 << false << "" << Dms(24, 25) << Dms(73, 25);
    }
    void goodArguments()
    {
        QFETCH(QStringList, arguments);
        const CommandLine read = ReadCommandLine(Bytes(arguments));
        // Checked first so that a refused row reports the reader's own message instead of a bare
        // mismatch of enums.
        QVERIFY2(read.request != Request::Refused, qPrintable(read.ErrorText()));
        // QTEST compares with the named column of the current row and leaves the function at the
        // first mismatch, so later fields go unreported until earlier ones agree.
        QTEST(read.request, "request");
        QTEST(read.series, "series");
        QTEST(int(read.speed), "speed");
        QTEST(read.holdMs, "holdMs");
        QTEST(read.exitAtEnd, "exitAtEnd");
        QTEST(read.handoutPath, "file");
        QTEST(read.latitude, "latitude");
        QTEST(read.longitude, "longitude");
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // True for a command line that is wrongly put together, false for a well-formed point that
        // the chosen series does not number. In the runs of the built program the first kind ends
        // with status 2 and a usage hint, the second with status 1 and no hint.
        QTest::addColumn<bool>("isUsageError");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"--fast"} << true << "unknown option \"--fast\"";
        QTest::newRow("unknown language") << QStringList{"--lang", "fr"} << true << "--lang takes en or hi, not \"fr\"";
        // The two spellings, with a space and with "=", count as the same option.
        QTest::newRow("language twice") << QStringList{"--lang", "hi", "--lang=en"} << true << "--lang is given twice";
        // The argument holds a real escape byte; the expected message holds the four characters
        // \x1b in its place.
        QTest::newRow("control byte quoted") << QStringList{"-\x1b[2J"} << true << "unknown option \"-\\x1b[2J\"";
        // A negative coordinate was an unknown option here and a coordinate in plenmark-sheet.
        QTest::newRow("negative latitude") << QStringList{"--play", "-24", "73"} << true
                                           << "latitude \"-24\": only north latitudes and east longitudes are accepted";
        // A minus followed by a point, with no digit between, is still taken as a coordinate and
        // not as an option.
        QTest::newRow("negative decimal longitude")
            << QStringList{"--handout", "a.pdf", "24", "-.5"} << true
            << "longitude \"-.5\": only north latitudes and east longitudes are accepted";
        // Behind "--" even the name of a real option is read as the latitude, and its leading
        // minus brings the message for negative coordinates.
        QTest::newRow("an option after --") << QStringList{"--play", "--", "--exit", "73"} << true
                                            << "latitude \"--exit\": only north latitudes and east longitudes are "
                                               "accepted";
        QTest::newRow("value for a flag")
            << QStringList{"--play=yes", "24:25:0", "73:25:0"} << true << "--play takes no value";
        QTest::newRow("missing value") << QStringList{"--play", "24:25:0", "73:25:0", "--hold"} << true
                                       << "--hold needs a value";
        // A repeated option is refused; neither the first value nor the last one wins.
        QTest::newRow("twice") << QStringList{"--play", "--speed", "fast", "--speed", "slow", "24:25:0", "73:25:0"}
                               << true << "--speed is given twice";
        QTest::newRow("both modes") << QStringList{"--play", "--handout", "a.pdf", "24:25:0", "73:25:0"} << true
                                    << "--play and --handout cannot be used together";
        // The value itself is good; what is refused is the option without its mode.
        QTest::newRow("speed without play")
            << QStringList{"--speed", "fast"} << true << "--speed goes only with --play";
        QTest::newRow("hold with handout") << QStringList{"--handout", "a.pdf", "--hold", "1", "24:25:0", "73:25:0"}
                                           << true << "--hold goes only with --play";
        QTest::newRow("series alone") << QStringList{"--series", "old"} << true
                                      << "--series goes only with --play or --handout";
        QTest::newRow("point alone") << QStringList{"24:25:0", "73:25:0"} << true
                                     << "a point goes only with --play or --handout";
        QTest::newRow("bad speed") << QStringList{"--play", "--speed", "quick", "24:25:0", "73:25:0"} << true
                                   << "--speed takes slow, normal or fast, not \"quick\"";
        QTest::newRow("bad series") << QStringList{"--play", "--series", "new", "24:25:0", "73:25:0"} << true
                                    << "--series takes open or old, not \"new\"";
        // The "-1" is taken as the value of --hold and not as another option, so the message is
        // about the range.
        QTest::newRow("negative hold") << QStringList{"--play", "--hold", "-1", "24:25:0", "73:25:0"} << true
                                       << "--hold takes 0 to 3600 seconds, not \"-1\"";
        // One millisecond above the upper limit of 3600 seconds.
        QTest::newRow("hold past an hour") << QStringList{"--play", "--hold", "3600.001", "24:25:0", "73:25:0"} << true
                                           << "--hold takes 0 to 3600 seconds, not \"3600.001\"";
        // An empty value after "=" counts as given but unusable, so the message differs from the
        // "needs a value" of an option that ends the line.
        QTest::newRow("empty file name") << QStringList{"--handout=", "24:25:0", "73:25:0"} << true
                                         << "--handout needs a file name";
        QTest::newRow("one coordinate") << QStringList{"--play", "24:25:0"} << true
                                        << "--play needs a point, LAT and LON";
        // The first two coordinates are taken as the point, and the message names the first
        // argument left over.
        QTest::newRow("three coordinates")
            << QStringList{"--handout", "a.pdf", "24:25:0", "73:25:0", "5"} << true << "unexpected argument \"5\"";
        QTest::newRow("bad minutes") << QStringList{"--play", "24:61:0", "73:25:0"} << true
                                     << "latitude \"24:61:0\": minutes must be 0 to 59";
        // One second south of 4° N. The point is well formed, so this is not a usage error, and
        // the message repeats it in degrees, minutes and seconds.
        QTest::newRow("south of the index") << QStringList{"--play", "3:59:59", "73:25:0"} << false
                                            << "the Open Series does not number the point 3:59:59 73:25:0";
        QTest::newRow("east of the index") << QStringList{"--play", "24:0:0", "102:0:0"} << false
                                           << "the Open Series does not number the point 24:0:0 102:0:0";
        // Both coordinates are ordinary values; no sheet of the series covers them.
        QTest::newRow("open sea") << QStringList{"--handout", "a.pdf", "10:0:0", "70:0:0"} << false
                                  << "the Open Series does not number the point 10:0:0 70:0:0";
        // The message names the series that was chosen, here the old one.
        QTest::newRow("outside the old index") << QStringList{"--play", "--series", "old", "5:0:0", "70:0:0"} << false
                                               << "the old series does not number the point 5:0:0 70:0:0";
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        const CommandLine read = ReadCommandLine(Bytes(arguments));
        // Checked before the text, so a row that is wrongly accepted fails on the request itself.
        QCOMPARE(read.request, Request::Refused);
        QTEST(read.isUsageError, "isUsageError");
        QTEST(read.ErrorText(), "error");
    }

    // The built program: a whole Play at Fast that ends by itself, and the messages and
    // exit status of arguments it refuses.
    void program_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("errorLines");
        // Status 0 also shows that the program ended without help, because a run stopped after two
        // minutes would report -1.
        QTest::newRow("play to the end and exit")
            << QStringList{"--play", "--speed", "fast", "--hold", "0", "--exit", "24:25:0", "73:25:0"} << 0
            << QStringList{};
        QTest::newRow("old series to the end and exit")
            << QStringList{"--play", "--series", "old", "--speed", "fast", "--hold", "0", "--exit", "30:19:0", "78:2:0"}
            << 0 << QStringList{};
        // Refused for its point, so one line is expected and no usage hint follows it.
        QTest::newRow("handout of a point no series numbers")
            << QStringList{"--handout", "never.pdf", "10:0:0", "70:0:0"} << 1
            << QStringList{"plenmark: the Open Series does not number the point 10:0:0 70:0:0"};
        // A usage error gives two lines, the message and then the hint, and status 2.
        QTest::newRow("wrong usage") << QStringList{"--play", "--speed", "quick", "24:25:0", "73:25:0"} << 2
                                     << QStringList{"plenmark: --speed takes slow, normal or fast, not \"quick\"",
                                                    UsageHint()};
    }
    void program()
    {
        QFETCH(QStringList, arguments);
        const Outcome outcome = Run(arguments);
        QTEST(outcome.status, "status");
        QTEST(outcome.errorLines, "errorLines");
    }

    // A handout is written where asked, with no window; a place it cannot be written
    // gets one line.
    void programHandout()
    {
        // The folder and what was written into it are removed when the function returns.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("G43T07I09.pdf");
        const Outcome written = Run({"--handout", path, "24:25:0", "73:25:0"});
        QCOMPARE(written.status, 0);
        QCOMPARE(written.errorLines, QStringList{});
        // QFileInfo gives size 0 for a missing file as well, so this one check covers both a file
        // that is absent and one that is empty.
        QVERIFY(QFileInfo(path).size() > 0);

        // The folders in this path do not exist, so the file cannot be created there.
        const Outcome refused = Run({"--handout", folder.filePath("no/such/folder/h.pdf"), "24:25:0", "73:25:0"});
        QCOMPARE(refused.status, 1);
        // Must come before the next line: QCOMPARE returns when it fails, so errorLines[0] is not
        // read from an empty list.
        QCOMPARE(refused.errorLines.size(), 1);
        QVERIFY2(refused.errorLines[0].startsWith("plenmark: "), qPrintable(refused.errorLines[0]));
    }

    void programHelp()
    {
        const Outcome outcome = Run({"--help"});
        QCOMPARE(outcome.status, 0);
        // The expected text comes from the same function, so this checks that the help arrives
        // whole on standard output and leaves its wording free.
        QCOMPARE(outcome.output, CommandLineHelp());
    }

    // With no display at all, as over ssh or from cron: help, the version and every
    // refusal need none, a handout makes its own, and the window says why it cannot open.
    void withoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        // Shared by the rows that need a window, with and without --play.
        const QByteArray noDisplay = "plenmark: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                                     "not set); --handout needs none\n";
        // Each of these aborted in QApplication, status 134.
        QTest::newRow("help") << QStringList{"--help"} << 0 << CommandLineHelp().toUtf8() << QByteArray();
        QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("plenmark " PLENMARK_VERSION "\n")
                                 << QByteArray();
        // OwnLines gives every line its newline, so the expected text needs one after the hint
        // too.
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QByteArray()
                                        << "plenmark: unknown option \"--bogus\"\n" + UsageHint().toUtf8() + '\n';
        // The point is judged before a display matters, so the message is the same as in the
        // offscreen run.
        QTest::newRow("a point no series numbers")
            << QStringList{"--handout", "never.pdf", "10:0:0", "70:0:0"} << 1 << QByteArray()
            << QByteArray("plenmark: the Open Series does not number the point 10:0:0 70:0:0\n");
        // The language was read apart from the other options, and took this file's name for Hindi.
        QTest::newRow("a file named like --lang")
            << QStringList{"--handout", "--lang=hi_IN.pdf", "10:0:0", "70:0:0"} << 1 << QByteArray()
            << QByteArray("plenmark: the Open Series does not number the point 10:0:0 70:0:0\n");
        QTest::newRow("the window") << QStringList{} << 1 << QByteArray() << noDisplay;
        // The point is one the series numbers, which leaves the missing display as the reason for
        // the refusal.
        QTest::newRow("play") << QStringList{"--play", "24:25:0", "73:25:0"} << 1 << QByteArray() << noDisplay;
    }
    void withoutDisplay()
    {
        QFETCH(QStringList, arguments);
        const ProcessRun run = RunBytes(PLENMARK_PATH, Bytes(arguments));
        QTEST(run.exitCode, "status");
        // Standard output is compared unfiltered; the platform's notes are taken out of standard
        // error alone.
        QTEST(run.out, "out");
        QTEST(OwnLines(run.err), "err");
    }

    // A handout without a display: the program chooses the offscreen platform itself.
    void handoutWithoutDisplay()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("G43T07I09.pdf");
        const ProcessRun run = RunBytes(PLENMARK_PATH, Bytes({"--handout", path, "24:25:0", "73:25:0"}));
        // Standard error is compared before the exit code, so a failing run shows its message in
        // the report.
        QCOMPARE(OwnLines(run.err), QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // The file name of --handout is quoted and escaped as every argument is: an escape
    // sequence or a newline in it went straight to the terminal.
    void handoutFileNameQuoted()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Holds an escape byte, a newline and the bytes E2 80 AE, which are U+202E in UTF-8. The
        // folder "no/such" is missing, so the program has to quote the name in an error.
        const QByteArray path = QFile::encodeName(folder.path()) + "/no/such/a\x1b[2J\nb\xE2\x80\xAE.pdf";
        const ProcessRun run = RunBytes(PLENMARK_PATH, {"--handout", path, "24:25:0", "73:25:0"});
        QCOMPARE(run.exitCode, 1);
        const QByteArray err = OwnLines(run.err);
        const QByteArray shown = "plenmark: \"" + QFile::encodeName(folder.path())
                                 + "/no/such/a\\x1b[2J\\x0ab\\u{202E}.pdf\" cannot be written: ";
        QVERIFY2(err.startsWith(shown), err.constData());
        // A single newline shows that the one inside the file name did not break the message in
        // two.
        QCOMPARE(err.count('\n'), 1);
    }

    // A file name that is not text in the system's encoding is refused: it was written
    // under another name, its bad bytes turned into U+FFFD.
    void handoutFileNameNotText()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The byte FF cannot occur in UTF-8, the encoding RunBytes sets for the program.
        const QByteArray path = QFile::encodeName(folder.path()) + "/h\xFF.pdf";
        const ProcessRun run = RunBytes(PLENMARK_PATH, {"--handout", path, "24:25:0", "73:25:0"});
        QCOMPARE(OwnLines(run.err), "plenmark: the file name \"" + QFile::encodeName(folder.path())
                                        + "/h\\xff.pdf\" is not text in the system's encoding\n");
        QCOMPARE(run.exitCode, 1);
        // The folder must hold no file under any name, which also rules out one written with the
        // bad byte replaced.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    }

    // Standard output that cannot be written is said, with status 1: the help went to a
    // full disk with status 0.
    void writeErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--version") << QStringList{"--version"};
    }
    void writeErrors()
    {
        QFETCH(QStringList, arguments);
        // On Linux every write to /dev/full fails for want of space, so the error can be had
        // without filling a disk.
        const ProcessRun run = RunBytes(PLENMARK_PATH, Bytes(arguments), QStringLiteral("/dev/full"));
        // Compared without OwnLines, so any further line on standard error fails the test.
        QCOMPARE(run.err, QByteArray("plenmark: writing standard output: No space left on device\n"));
        QCOMPARE(run.exitCode, 1);
    }

    // Invisible and direction characters, and bytes that are not UTF-8, shown the same way
    // by both programs: they passed raw (plenmark showed bad bytes as U+FFFD), so that a
    // value refused looked good.
    void invisibleCharactersInBothPrograms_data()
    {
        QTest::addColumn<QByteArray>("latitude");
        QTest::addColumn<QByteArray>("shown");
        // The literal is split because a hex escape takes in every hex digit after it: joined up,
        // \xBF would swallow the "24" that follows. The rows for the direction override and the
        // line separator are split for the same reason.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "24:25:0")
                                         << QByteArray("\\u{FEFF}24:25:0");
        QTest::newRow("zero-width space") << QByteArray("24\xE2\x80\x8B") << QByteArray("24\\u{200B}");
        QTest::newRow("right-to-left override") << QByteArray("\xE2\x80\xAE"
                                                              "0:52:42")
                                                << QByteArray("\\u{202E}0:52:42");
        QTest::newRow("line separator") << QByteArray("24\xE2\x80\xA8"
                                                      "25")
                                        << QByteArray("24\\u{2028}25");
        QTest::newRow("not UTF-8") << QByteArray("24\xFF") << QByteArray("24\\xff");
        QTest::newRow("escape sequence") << QByteArray("24\x1b[2J") << QByteArray("24\\x1b[2J");
    }
    void invisibleCharactersInBothPrograms()
    {
        QFETCH(QByteArray, latitude);
        QFETCH(QByteArray, shown);
        const ProcessRun plenmark = RunBytes(PLENMARK_PATH, {"--play", latitude, "73:25:0"});
        QCOMPARE(plenmark.exitCode, 2);
        const QByteArray plenmarkErr = OwnLines(plenmark.err);
        // Only the quoted latitude is fixed; the explanation after the colon may change.
        QVERIFY2(plenmarkErr.startsWith("plenmark: latitude \"" + shown + "\": "), plenmarkErr.constData());
        QCOMPARE(plenmarkErr.count('\n'), 2); // and the usage hint

        // plenmark-sheet reads the point as one text and names the character it cannot read.
        const ProcessRun sheet = RunBytes(PLENMARK_SHEET_PATH, {latitude, "73:25:0"});
        // This program ends with 1 for the text that makes plenmark end with 2.
        QCOMPARE(sheet.exitCode, 1);
        QVERIFY2(sheet.err.startsWith("plenmark-sheet: unexpected \""), sheet.err.constData());
        QVERIFY2(sheet.err.endsWith("\" in \"" + shown + " 73:25:0\"\n"), sheet.err.constData());
        // One line here, with no usage hint after it.
        QCOMPARE(sheet.err.count('\n'), 1);
    }

    // A settings file that is no regular file is not waited on, read or replaced: the
    // program says so once and goes on with the defaults. A FIFO held it at its start for ever.
    void settingsNotARegularFile_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<bool>("handout");
        QTest::newRow("FIFO, version") << true << false;
        QTest::newRow("FIFO, handout") << true << true;
        QTest::newRow("directory, version") << false << false;
    }
    void settingsNotARegularFile()
    {
        QFETCH(bool, fifo);
        QFETCH(bool, handout);
        QTemporaryDir config;
        QVERIFY(config.isValid());
        QVERIFY(QDir(config.path()).mkpath("Plenmark"));
        // RunBytes passes this folder as XDG_CONFIG_HOME, and the program looks for its settings
        // at this path below it.
        const QString path = config.filePath("Plenmark/Plenmark.conf");
        // Opening a FIFO for reading normally blocks until someone opens it for writing, and
        // nothing here does. A program that simply opened its settings would therefore hang.
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(path));
        const QString pdf = config.filePath("h.pdf");
        const QStringList arguments =
            handout ? QStringList{"--handout", pdf, "24:25:0", "73:25:0"} : QStringList{"--version"};
        // Thirty seconds in place of the usual two minutes, so a program stuck on the FIFO fails
        // the test sooner.
        const ProcessRun run = RunBytes(PLENMARK_PATH, Bytes(arguments), {}, config.path(), 30000);
        QCOMPARE(run.exitCode, 0);
        // The whole text is compared, so a second copy of the notice would fail.
        QCOMPARE(OwnLines(run.err), "plenmark: the settings file \"" + QFile::encodeName(path)
                                        + "\" is not a regular file; it is left alone and the defaults are used\n");
        QCOMPARE(QFileInfo(path).isDir(), !fifo);
        // The path must still exist and still be no regular file, which shows that the settings
        // were not saved over it.
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
        if (handout)
            QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

// Supplies main with an application object for the tests. The class with Q_OBJECT is defined in
// this source file, so the code moc generates for it has to be included after it.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
