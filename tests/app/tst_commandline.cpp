// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "tests/support/angles.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace plenmark;
using namespace testsupport;

Q_DECLARE_METATYPE(plenmark::Request)
Q_DECLARE_METATYPE(plenmark::Series)

class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtimeDir;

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
        environment.insert("XDG_RUNTIME_DIR", m_runtimeDir.path());
        program.setProcessEnvironment(environment);
        program.start(PLENMARK_PATH, arguments);
        Outcome outcome;
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            return outcome;
        }
        if (program.exitStatus() == QProcess::NormalExit)
            outcome.status = program.exitCode();
        outcome.output = QString::fromLocal8Bit(program.readAllStandardOutput());
        // The offscreen platform notes what it cannot do; the program's own lines remain.
        for (const QString &line : QString::fromLocal8Bit(program.readAllStandardError()).split('\n'))
            if (!line.isEmpty() && !line.startsWith("This plugin does not support"))
                outcome.errorLines << line;
        return outcome;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtimeDir.isValid());
        QFile::setPermissions(m_runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void goodArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("exitAtEnd");
        QTest::addColumn<QString>("file");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        const DegMinSec none;
        QTest::newRow("nothing") << QStringList{} << Request::Window << Series::Open << int(SpeedNormal) << 4000
                                 << false << "" << none << none;
        QTest::newRow("help") << QStringList{"--play", "--help"} << Request::Help << Series::Open << int(SpeedNormal)
                              << 4000 << false << "" << none << none;
        QTest::newRow("play, defaults") << QStringList{"--play", "24:25:0", "73:25:0"} << Request::Play << Series::Open
                                        << int(SpeedNormal) << 4000 << false << "" << Dms(24, 25) << Dms(73, 25);
        QTest::newRow("play, every option")
            << QStringList{"--speed", "fast", "--series=old", "--hold", "2.5", "--exit", "--play", "30:19:0", "78:2:0"}
            << Request::Play << Series::Old << int(SpeedFast) << 2500 << true << "" << Dms(30, 19) << Dms(78, 2);
        QTest::newRow("play slow, no hold, decimal degrees")
            << QStringList{"--play", "--speed=SLOW", "--hold=0", "24.5", "73.25"} << Request::Play << Series::Open
            << int(SpeedSlow) << 0 << false << "" << Dms(24, 30) << Dms(73, 15);
        QTest::newRow("play at the boxes' far corner")
            << QStringList{"--play", "39:59:59", "83:59:59"} << Request::Play << Series::Open << int(SpeedNormal)
            << 4000 << false << "" << Dms(39, 59, 59) << Dms(83, 59, 59);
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
        QTest::newRow("language with play")
            << QStringList{"--play", "--lang=EN", "24:25:0", "73:25:0"} << Request::Play << Series::Open
            << int(SpeedNormal) << 4000 << false << "" << Dms(24, 25) << Dms(73, 25);
    }
    void goodArguments()
    {
        QFETCH(QStringList, arguments);
        const CommandLine read = ReadCommandLine(arguments);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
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
        QTest::addColumn<bool>("isUsageError");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"--fast"} << true << "unknown option \"--fast\"";
        QTest::newRow("unknown language") << QStringList{"--lang", "fr"} << true << "--lang takes en or hi, not \"fr\"";
        QTest::newRow("language twice") << QStringList{"--lang", "hi", "--lang=en"} << true << "--lang is given twice";
        QTest::newRow("control byte quoted") << QStringList{"-\x1b[2J"} << true << "unknown option \"-\\x1b[2J\"";
        QTest::newRow("value for a flag")
            << QStringList{"--play=yes", "24:25:0", "73:25:0"} << true << "--play takes no value";
        QTest::newRow("missing value") << QStringList{"--play", "24:25:0", "73:25:0", "--hold"} << true
                                       << "--hold needs a value";
        QTest::newRow("twice") << QStringList{"--play", "--speed", "fast", "--speed", "slow", "24:25:0", "73:25:0"}
                               << true << "--speed is given twice";
        QTest::newRow("both modes") << QStringList{"--play", "--handout", "a.pdf", "24:25:0", "73:25:0"} << true
                                    << "--play and --handout cannot be used together";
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
        QTest::newRow("negative hold") << QStringList{"--play", "--hold", "-1", "24:25:0", "73:25:0"} << true
                                       << "--hold takes 0 to 3600 seconds, not \"-1\"";
        QTest::newRow("hold past an hour") << QStringList{"--play", "--hold", "3600.001", "24:25:0", "73:25:0"} << true
                                           << "--hold takes 0 to 3600 seconds, not \"3600.001\"";
        QTest::newRow("empty file name") << QStringList{"--handout=", "24:25:0", "73:25:0"} << true
                                         << "--handout needs a file name";
        QTest::newRow("one coordinate") << QStringList{"--play", "24:25:0"} << true
                                        << "--play needs a point, LAT and LON";
        QTest::newRow("three coordinates")
            << QStringList{"--handout", "a.pdf", "24:25:0", "73:25:0", "5"} << true << "unexpected argument \"5\"";
        QTest::newRow("bad minutes") << QStringList{"--play", "24:61:0", "73:25:0"} << true
                                     << "latitude \"24:61:0\": minutes must be 0 to 59";
        QTest::newRow("south of the index") << QStringList{"--play", "3:59:59", "73:25:0"} << false
                                            << "the Open Series does not number the point 3:59:59 73:25:0";
        QTest::newRow("east of the index") << QStringList{"--play", "24:0:0", "102:0:0"} << false
                                           << "the Open Series does not number the point 24:0:0 102:0:0";
        QTest::newRow("open sea") << QStringList{"--handout", "a.pdf", "10:0:0", "70:0:0"} << false
                                  << "the Open Series does not number the point 10:0:0 70:0:0";
        QTest::newRow("outside the old index") << QStringList{"--play", "--series", "old", "5:0:0", "70:0:0"} << false
                                               << "the old series does not number the point 5:0:0 70:0:0";
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        const CommandLine read = ReadCommandLine(arguments);
        QCOMPARE(read.request, Request::Refused);
        QTEST(read.isUsageError, "isUsageError");
        QTEST(read.error, "error");
    }

    // The built program: a whole Play at Fast that ends by itself, and the messages and
    // exit status of arguments it refuses.
    void program_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("errorLines");
        QTest::newRow("play to the end and exit")
            << QStringList{"--play", "--speed", "fast", "--hold", "0", "--exit", "24:25:0", "73:25:0"} << 0
            << QStringList{};
        QTest::newRow("old series to the end and exit")
            << QStringList{"--play", "--series", "old", "--speed", "fast", "--hold", "0", "--exit", "30:19:0", "78:2:0"}
            << 0 << QStringList{};
        QTest::newRow("handout of a point no series numbers")
            << QStringList{"--handout", "never.pdf", "10:0:0", "70:0:0"} << 1
            << QStringList{"plenmark: the Open Series does not number the point 10:0:0 70:0:0"};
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
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("G43T07I09.pdf");
        const Outcome written = Run({"--handout", path, "24:25:0", "73:25:0"});
        QCOMPARE(written.status, 0);
        QCOMPARE(written.errorLines, QStringList{});
        QVERIFY(QFileInfo(path).size() > 0);

        const Outcome refused = Run({"--handout", folder.filePath("no/such/folder/h.pdf"), "24:25:0", "73:25:0"});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.errorLines.size(), 1);
        QVERIFY2(refused.errorLines[0].startsWith("plenmark: "), qPrintable(refused.errorLines[0]));
    }

    void programHelp()
    {
        const Outcome outcome = Run({"--help"});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.output, CommandLineHelp());
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
