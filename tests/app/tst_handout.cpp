// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"
#include "app/mainwindow.h"
#include "app/savefolder.h"
#include "app/tutorial/handout.h"
#include "engine/numbering.h"
#include "i18n/message.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/writefaults.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace plenmark;
using namespace testsupport;

// Tests the PDF handout by three routes: WriteHandout called directly, the program run with
// --handout as a child process, and SaveHandoutClick in the window. Finished files are read back
// with the poppler tools, so the checks see the text and page count that a PDF reader would. The
// failure tests prepare a target that cannot be written, note what is there, try to write and then
// compare. The window tests replace the form's callbacks for messages and the file dialog, so
// nothing waits for a user. Series is declared as a metatype so that it can be a column of the
// test tables.
Q_DECLARE_METATYPE(plenmark::Series)

namespace {

// The output of a poppler tool run on a file; fails the test when the tool is missing.
QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForStarted()) {
        // qFail records the failure but does not leave the test that called this helper. The
        // caller goes on with an empty string, which PageTexts turns into an empty list and
        // PageCount into -1.
        QTest::qFail(qPrintable(tool + " is missing: scripts/install-deps.sh installs poppler-utils"), __FILE__,
                     __LINE__);
        return {};
    }
    // A time of -1 waits without limit for the tool to end, so the output read next is complete.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page, as pdftotext reads it.
QStringList PageTexts(const QString &pdf)
{
    // The "-" sends the text to standard output. A form feed ends each page, so two pages split
    // into three pieces, the last one blank; that piece is dropped below to keep the list as long
    // as the document.
    QStringList pages = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Takes the number from the "Pages:" line that pdfinfo prints. Without such a line the result is
// -1, which cannot equal a real page count.
int PageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The word must stand between blanks or at an end of the text, because sheet numbers are prefixes
// of one another: a plain search for "45" would also succeed on "45H/SW". Escaping makes the word
// match literally.
bool HasWord(const QString &text, const QString &word)
{
    return text.contains(
        QRegularExpression(QStringLiteral("(^|\\s)") + QRegularExpression::escape(word) + QStringLiteral("($|\\s)")));
}

// An unreadable file gives a marker text and not an empty array, so it cannot pass for an empty
// file and fails a check for "%PDF-".
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// What `plenmark --handout` did: its status (-1 when it did not end by itself), what it
// wrote on standard output and its lines on standard error.
struct Run {
    int status = -1;
    QByteArray output;
    QStringList errorLines;
};

// Runs the real program for the point 24°25′0″ N 73°25′0″ E and collects what it did. The path is
// passed on unchanged, so "-" reaches the program as it stands.
Run RunHandoutCommand(const QString &path, const QString &workingFolder, const QString &standardOutputFile = {})
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child run where there is no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(workingFolder);
    // Once redirected, standard output goes to the file and the output field stays empty; the
    // caller must read the file instead.
    if (!standardOutputFile.isEmpty())
        program.setStandardOutputFile(standardOutputFile);
    program.start(PLENMARK_PATH, {"--handout", path, "24:25:0", "73:25:0"});
    Run run;
    // After two minutes the child is killed and then waited for, so that it has ended before its
    // QProcess is destroyed. The status keeps its -1.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    // A crash also leaves -1, so a crash is not mistaken for an ordinary exit with status 1.
    if (program.exitStatus() == QProcess::NormalExit)
        run.status = program.exitCode();
    run.output = program.readAllStandardOutput();
    // Lines from Qt itself, about the platform plugin and the standard paths, are dropped. The
    // tests count the remaining lines and expect exactly one on failure and none on success.
    for (const QString &line : QString::fromLocal8Bit(program.readAllStandardError()).split('\n'))
        if (!line.isEmpty() && !line.startsWith("This plugin does not support") && !line.startsWith("QStandardPaths:"))
            run.errorLines << line;
    return run;
}

// A target that fails: "full disk" (a tmpfs of 300 KB holding the old file), "size limit"
// (a limit on file sizes, as ulimit -f sets), or a kind MakeNonRegular makes. The path to
// write, in the small disk or in the folder given.
QString PrepareFailingTarget(const QString &fault, const SmallDisk &disk, const QTemporaryDir &dir,
                             const QByteArray &oldBytes)
{
    // An empty result means that the target could not be made, and callers must check for it
    // before they use the path. The disk has to be mounted already when the fault is "full disk".
    const QString path = fault == "full disk" ? disk.FilePath("keep.pdf") : dir.filePath("keep.pdf");
    // Both of these faults start from an ordinary old file. For "size limit" nothing is limited
    // yet: the caller sets the limit later, around the write alone.
    if (fault == "full disk" || fault == "size limit") {
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write(oldBytes) != oldBytes.size())
            return {};
    } else if (!MakeNonRegular(fault, path)) {
        return {};
    }
    return path;
}

// Twenty kilobytes, as an earlier handout might be.
QByteArray OldHandout()
{
    // The result is 9 + 20,000 = 20,009 bytes and the same on each call, so a test can write it
    // once and call this again to compare. It fits on the small disk and under the size limit used
    // below.
    return "%PDF-1.4 " + QByteArray(20'000, 'h');
}

} // namespace

// Tests that write files make their own temporary folder, which is removed at the end of the row,
// so no row sees files of another. WriteHandout returns false on failure and gives the cause
// through its last argument, which the checks print when they fail.
class TestHandout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // By default Qt asks the application to quit when its last window closes. The tests make
        // one window after another in a single application, so that is turned off.
        QApplication::setQuitOnLastWindowClosed(false);
        RegisterBundledFonts();
    }

    // The first page holds the point's numbers in both series; each step gets a page
    // with the number it finds. The file replaces what was there, whole.
    void handoutHoldsTheNumbersAndTheSteps_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        QTest::addColumn<QStringList>("numbers");   // on the first page
        QTest::addColumn<QStringList>("stepPages"); // the number on each step page, when known
        // One list serves two columns: its six numbers must stand together on the first page, and
        // one by one on the step pages, from "G43" on the second page to "G43T07I09" on the
        // seventh.
        const QStringList open{"G43", "G43T", "G43T07", "G43T07/NE", "G43T07I", "G43T07I09"};
        QTest::newRow("Open, 24 25 N 73 25 E") << Series::Open << Dms(24, 25) << Dms(73, 25)
                                               << open + QStringList{"45", "45H", "45H/SW", "45H/7/NE"} << open;
        // With an empty stepPages list, this row checks the titles of the step pages but not the
        // numbers on them.
        QTest::newRow("old, 30 19 N 78 2 E")
            << Series::Old << Dms(30, 19) << Dms(78, 2)
            << QStringList{"53", "53J", "53J/SW", "53J/3", "53J/3/SW", "H44", "H44G03P19"} << QStringList{};
    }
    void handoutHoldsTheNumbersAndTheSteps()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, latitude);
        QFETCH(DegMinSec, longitude);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, stepPages);
        QTemporaryDir dir;
        const QString path = dir.filePath("handout.pdf");
        {
            // The inner block closes the old file before the handout is written over the same
            // path.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file, longer than nothing");
        }
        // From here on a Qt warning of any text fails the test, so a problem that Qt only reports
        // while the PDF is drawn does not go unseen.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QString reason;
        QVERIFY2(WriteHandout(path, series, latitude, longitude, &reason), qPrintable(reason));
        QVERIFY(ReadAll(path).startsWith("%PDF-"));
        // The handout must be the only entry, hidden files included: a temporary file left beside
        // it would show here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handout.pdf"});

        const QStringList pages = PageTexts(path);
        QVERIFY(!pages.isEmpty());
        // Two tools count the pages independently, which also guards the page splitting in
        // PageTexts that the checks below build on.
        QCOMPARE(PageCount(path), pages.size());
        for (const QString &n : numbers)
            QVERIFY2(HasWord(pages.first(), n), qPrintable(n + " is not on the first page:\n" + pages.first()));
        // One page a step, each titled "Step k of n".
        const int steps = static_cast<int>(pages.size()) - 1;
        QVERIFY(steps > 0);
        for (int k = 1; k <= steps; ++k)
            QVERIFY2(pages[k].contains(QStringLiteral("Step %1 of %2").arg(k).arg(steps)), qPrintable(pages[k]));
        if (!stepPages.isEmpty()) {
            // The series must have as many levels as the handout has steps; this also keeps the
            // index k - 1 below within the expected list.
            QCOMPARE(steps, static_cast<int>(Levels(series).size()));
            QCOMPARE(steps, static_cast<int>(stepPages.size()));
            for (int k = 1; k <= steps; ++k)
                QVERIFY2(HasWord(pages[k], stepPages[k - 1]),
                         qPrintable(stepPages[k - 1] + " is not on page " + QString::number(k + 1)));
        }
    }

    void firstPageNamesThePlacesOfThe50000Sheet_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        QTest::addColumn<QString>("text");
        QTest::newRow("Dehradun, old series")
            << Series::Old << Dms(30, 19, 28) << Dms(78, 2, 2)
            << "Places on 53J/3, the 1:50,000 sheet of the point: Dehradun, Clement Town, Mussoorie and Rāipur.";
        // The same point as in the row above. The places stay the same, and only the sheet number
        // changes from 53J/3 to H44G03.
        QTest::newRow("Dehradun, Open Series")
            << Series::Open << Dms(30, 19, 28) << Dms(78, 2, 2)
            << "Places on H44G03, the 1:50,000 sheet of the point: Dehradun, Clement Town, Mussoorie and Rāipur.";
        QTest::newRow("Kathmandu, Open Series, no 1:50,000 sheet")
            << Series::Open << Dms(27, 42) << Dms(85, 19) << "No published 1:50,000 sheet holds the point.";
        QTest::newRow("a sheet without a place") << Series::Old << Dms(34, 50) << Dms(78, 50)
                                                 << "The gazetteer names no place on 52J/13, the 1:50,000 sheet";
    }
    // The first page lists the places on the point's 1:50,000 sheet, largest first.
    void firstPageNamesThePlacesOfThe50000Sheet()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, latitude);
        QFETCH(DegMinSec, longitude);
        QFETCH(QString, text);
        // The wording is checked first in the function that composes it and then in the finished
        // PDF, so a failure tells whether the text or its printing is wrong.
        QVERIFY2(HandoutPlacesText(series, latitude, longitude).startsWith(text),
                 qPrintable(HandoutPlacesText(series, latitude, longitude)));
        QTemporaryDir dir;
        const QString path = dir.filePath("places.pdf");
        QString reason;
        QVERIFY2(WriteHandout(path, series, latitude, longitude, &reason), qPrintable(reason));
        const QStringList pages = PageTexts(path);
        QVERIFY(!pages.isEmpty());
        // pdftotext returns the lines as they wrap on the page. Simplifying both sides turns each
        // run of blanks and line breaks into one blank, so a sentence matches wherever it was
        // broken.
        QVERIFY2(pages[0].simplified().contains(text.simplified()), qPrintable(pages[0]));
    }

    // At Kathmandu the Open Series publishes only G45: the handout listed "#" for the
    // finer sheets and went on past the unpublished block.
    void handoutStopsAtAnUnpublishedBlock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("kathmandu.pdf");
        QString reason;
        QVERIFY2(WriteHandout(path, Series::Open, Dms(27, 42), Dms(85, 19), &reason), qPrintable(reason));
        const QStringList pages = PageTexts(path);
        QCOMPARE(pages.size(), 3); // the numbers, step 0 (G45) and step 1, which ends the run
        QVERIFY(HasWord(pages[0], "G45"));
        // The old series still has numbers at this point, and they must stay on the page although
        // the Open Series stops at G45.
        QVERIFY(HasWord(pages[0], "72E/6/NW"));
        QVERIFY(!pages[0].contains(u'#'));
        // A point has six Open Series numbers, as the list of the first handout test shows. Only
        // G45 is published here, so five are left to be marked.
        QCOMPARE(pages[0].count(QStringLiteral("not published")), 5);
        QVERIFY(pages[2].contains(QStringLiteral("Step 2 of 2")));
        QVERIFY2(pages[2].simplified().contains(QStringLiteral("publishes no 1:250,000 sheet for this block")),
                 qPrintable(pages[2]));
    }

    void refusalsLeaveFilesAlone_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        QTest::addColumn<bool>("intoAFile"); // the path runs through the existing file as a folder
        QTest::addColumn<QString>("reasonHolds");
        QTest::newRow("old series, 10 N 70 E") << Series::Old << Dms(10) << Dms(70) << false << "does not number";
        QTest::newRow("Open, 40 N") << Series::Open << Dms(40) << Dms(73, 25) << false << "does not number";
        // Minutes run from 0 to 59, so 60 is refused for its form, with a reason other than that
        // of a well-formed point outside the series.
        QTest::newRow("minutes of 60") << Series::Open << Dms(24, 60) << Dms(73, 25) << false << "entry boxes";
        QTest::newRow("Open, 102 E") << Series::Open << Dms(24) << Dms(102) << false << "does not number";
        QTest::newRow("unwritable path") << Series::Open << Dms(24, 25) << Dms(73, 25) << true << "cannot be written";
    }
    void refusalsLeaveFilesAlone()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, latitude);
        QFETCH(DegMinSec, longitude);
        QFETCH(bool, intoAFile);
        QFETCH(QString, reasonHolds);
        QTemporaryDir dir;
        const QString existing = dir.filePath("handout.pdf");
        const QByteArray contents("%PDF-1.4 a handout written before");
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        QString reason;
        // With intoAFile the path goes on below handout.pdf, which is a file and not a folder, so
        // the system cannot create anything there. The other rows aim at the existing file itself
        // and must be refused before it is touched.
        QVERIFY(!WriteHandout(intoAFile ? existing + "/handout.pdf" : existing, series, latitude, longitude, &reason));
        QVERIFY2(reason.contains(reasonHolds), qPrintable(reason));
        QCOMPARE(ReadAll(existing), contents);
        // The folder listing proves that a refusal leaves no partial or temporary file behind
        // either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handout.pdf"});
    }

    // A write that fails on the way, and a target that is not a regular file: false with
    // the system's words or the refusal, and the old file or the thing there as it was.
    // Regression: a full disk left a cut PDF in place of the old file and reported success;
    // a FIFO or a device node was replaced by a PDF; a size limit ended the program.
    void failedWriteLeavesWhatWasThere_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reasonEnd");
        // The expected words come from the system's own error text and not from a literal, so the
        // rows do not depend on the platform's wording or language.
        QTest::newRow("full disk") << "full disk" << qt_error_string(ENOSPC);
        QTest::newRow("file size limit") << "size limit" << qt_error_string(EFBIG);
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
        QTest::newRow("character device") << "char device"
                                          << "it is not a regular file";
        QTest::newRow("link to a character device") << "link to char device"
                                                    << "it is not a regular file";
    }
    void failedWriteLeavesWhatWasThere()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reasonEnd);
        // The small disk is wanted only for its own row. It must outlive the checks at the end,
        // since the path lies on it.
        SmallDisk disk(fault == "full disk");
        if (fault == "full disk" && !disk.Mounted())
            QSKIP("mounting a tmpfs is not permitted here");
        QTemporaryDir dir;
        const QString path = PrepareFailingTarget(fault, disk, dir, OldHandout());
        if (path.isEmpty())
            QSKIP("cannot make that here (a device node needs the superuser)");
        // The kind and the folder listing are taken before the write, to be compared afterwards.
        // The listing follows the path's own folder, which for a full disk is on the small disk
        // and not in dir.
        const QString kindBefore = KindOf(path);
        const QStringList entriesBefore =
            QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QString reason;
        bool written = false;
        {
            // The limit is 204,800 bytes: above the old file's 20,009 and meant to lie below the
            // handout's size. If handouts shrank under it, the write would succeed and the test
            // fail. The object ends with the block, before the checks run.
            const FileSizeLimit limit(fault == "size limit" ? 200 * 1024 : RLIM_INFINITY);
            written = WriteHandout(path, Series::Open, Dms(24, 25), Dms(73, 25), &reason);
        }
        QVERIFY(!written);
        // The reason has a fixed frame: the path in quotes at the start, and the cause after a
        // colon at the end. Only these two parts are compared, so the words between them may
        // change.
        QVERIFY2(reason.startsWith("\"" + QDir::toNativeSeparators(path) + "\""), qPrintable(reason));
        QVERIFY2(reason.endsWith(": " + reasonEnd), qPrintable(reason));
        QCOMPARE(KindOf(path), kindBefore);
        // The contents are read only for a regular file. Opening a FIFO for reading would wait for
        // a writer that never comes.
        if (kindBefore == "file")
            QCOMPARE(ReadAll(path), OldHandout());
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 entriesBefore);
    }

    // Through a link to a file, the file gets the handout and the link stays.
    void linkToAFileIsSavedThrough()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("kept.pdf");
        const QString link = dir.filePath("handout.pdf");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(OldHandout());
        old.close();
        // The link holds a relative name, which the system resolves from the link's own folder,
        // not from the working folder of the test.
        QVERIFY(QFile::link("kept.pdf", link));
        QString reason;
        QVERIFY2(WriteHandout(link, Series::Open, Dms(24, 25), Dms(73, 25), &reason), qPrintable(reason));
        QCOMPARE(KindOf(link), "link to " + QFileInfo(file).absoluteFilePath());
        QVERIFY(ReadAll(file).startsWith("%PDF-"));
        // Seven pages: the first with the numbers and one for each of the six Open Series steps.
        QCOMPARE(PageCount(file), 7);
    }

    // plenmark --handout: exit 1 and one line naming the file and what failed, the old
    // file or the thing there left alone; "-" writes the PDF to standard output.
    // Regression: these exited 0, and "-" wrote a file named "-".
    void handoutCommand_data()
    {
        QTest::addColumn<QString>("fault");          // as PrepareFailingTarget; "-" standard output
        QTest::addColumn<QString>("standardOutput"); // a file standard output goes to
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorEnd");
        QTest::newRow("full disk") << "full disk"
                                   << "" << 1 << qt_error_string(ENOSPC);
        QTest::newRow("FIFO") << "fifo"
                              << "" << 1 << "it is not a regular file";
        QTest::newRow("character device") << "char device"
                                          << "" << 1 << "it is not a regular file";
        QTest::newRow("- into a file") << "-"
                                       << "out.pdf" << 0 << "";
        // On Linux /dev/full accepts an open but fails writes with ENOSPC, so a full disk behind
        // standard output can be tested without a mount.
        QTest::newRow("- into a full device") << "-"
                                              << "/dev/full" << 1 << qt_error_string(ENOSPC);
    }
    void handoutCommand()
    {
        QFETCH(QString, fault);
        QFETCH(QString, standardOutput);
        QFETCH(int, status);
        QFETCH(QString, errorEnd);
        SmallDisk disk(fault == "full disk");
        if (fault == "full disk" && !disk.Mounted())
            QSKIP("mounting a tmpfs is not permitted here");
        if (standardOutput.startsWith("/dev/") && !QFileInfo::exists(standardOutput))
            QSKIP("this system has no device that is always full");
        QTemporaryDir dir;
        // For "-" there is no target to prepare, and the fault's own name becomes the path
        // argument.
        const QString path = fault == "-" ? fault : PrepareFailingTarget(fault, disk, dir, OldHandout());
        if (path.isEmpty())
            QSKIP("cannot make that here (a device node needs the superuser)");
        const QString kindBefore = KindOf(path);
        // An empty name means no redirection and an absolute one is a device; both are used as
        // they are. A plain name such as "out.pdf" is placed in the temporary folder.
        const QString outputFile =
            standardOutput.isEmpty() || standardOutput.startsWith('/') ? standardOutput : dir.filePath(standardOutput);

        // The child works in the temporary folder, so a file wrongly named "-" would appear there,
        // where the check below looks for it.
        const Run run = RunHandoutCommand(path, dir.path(), outputFile);
        QCOMPARE(run.status, status);
        if (errorEnd.isEmpty()) {
            QCOMPARE(run.errorLines, QStringList{});
        } else {
            // Exactly one line: a second message, even a correct one, would fail here.
            QCOMPARE(run.errorLines.size(), 1);
            QVERIFY2(run.errorLines[0].startsWith("plenmark: "), qPrintable(run.errorLines[0]));
            QVERIFY2(run.errorLines[0].endsWith(": " + errorEnd), qPrintable(run.errorLines[0]));
        }
        if (fault == "-") {
            QVERIFY(!QFileInfo::exists(dir.filePath("-")));
            if (status == 0) {
                QVERIFY(ReadAll(outputFile).startsWith("%PDF-"));
                QCOMPARE(PageCount(outputFile), 7);
            }
        } else {
            QCOMPARE(KindOf(path), kindBefore);
            if (kindBefore == "file")
                QCOMPARE(ReadAll(path), OldHandout());
        }
    }

    void saveHandoutClick_data()
    {
        QTest::addColumn<QString>("answer"); // the dialog's, in the temporary folder; empty: cancelled
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("complaint");
        // The user may leave out the extension: "mine" must be saved as "mine.pdf", and the
        // listing below allows no other file.
        QTest::newRow("name without .pdf") << "mine"
                                           << "mine.pdf" << false;
        QTest::newRow("cancelled") << ""
                                   << "" << false;
        QTest::newRow("folder that does not exist") << "nowhere/mine.pdf"
                                                    << "" << true;
    }
    void saveHandoutClick()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(bool, complaint);
        QTemporaryDir dir;
        MainWindow form;
        QStringList messages;
        form.showMessage = [&messages](const QString &t) { messages << t; };
        form.showAboutBox = [] {};
        QStringList suggested;
        form.askHandoutPath = [&](const QString &s) {
            suggested << s;
            // An empty path is how the dialog reports a cancel. The test must not join it to the
            // folder, as that would give the folder's path instead.
            return answer.isEmpty() ? QString() : dir.filePath(answer);
        };
        form.SaveHandoutClick(); // the point in the boxes: 24 25 0, 73 25 0
        QCOMPARE(suggested.size(), 1);
        QVERIFY2(suggested.first().endsWith("/Handout G43T07I09.pdf"), qPrintable(suggested.first()));
        // The exact listing covers all three rows: one file after a save, and none after a cancel
        // or a failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), written.isEmpty() ? QStringList{} : QStringList{written});
        QCOMPARE(messages.size(), complaint ? 1 : 0);
        if (complaint)
            QVERIFY2(messages.first().contains("cannot be written"), qPrintable(messages.first()));
        if (!written.isEmpty()) {
            QVERIFY(ReadAll(dir.filePath(written)).startsWith("%PDF-"));
            // After a save the window must tell the user where the file went, with the full path
            // in the platform's own separators.
            QVERIFY(WithoutJoiners(form.instructionsBox->toPlainText())
                        .contains(QDir::toNativeSeparators(dir.filePath(written))));
        }
    }

    // A failed save in the window says what failed in the system's words and does not
    // say the handout is saved.
    // Regression: on a full disk the window said "The handout is saved".
    void saveHandoutClickSaysWhatFailed_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reasonEnd");
        QTest::newRow("full disk") << "full disk" << qt_error_string(ENOSPC);
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
    }
    void saveHandoutClickSaysWhatFailed()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reasonEnd);
        SmallDisk disk(fault == "full disk");
        if (fault == "full disk" && !disk.Mounted())
            QSKIP("mounting a tmpfs is not permitted here");
        QTemporaryDir dir;
        const QString path = PrepareFailingTarget(fault, disk, dir, OldHandout());
        // An empty path fails the test here instead of skipping it: neither row needs a device
        // node, and a missing mount was already dealt with above.
        QVERIFY(!path.isEmpty());
        const QString kindBefore = KindOf(path);
        MainWindow form;
        QStringList messages;
        form.showMessage = [&messages](const QString &t) { messages << t; };
        form.showAboutBox = [] {};
        form.askHandoutPath = [&path](const QString &) { return path; };
        // The text in the window is kept for comparison. If it is unchanged after the failed save,
        // no claim that the handout was saved can have been added.
        const QString memoBefore = WithoutJoiners(form.instructionsBox->toPlainText());
        form.SaveHandoutClick();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith("The handout could not be saved: \"" + QDir::toNativeSeparators(path) + "\""),
                 qPrintable(messages[0]));
        QVERIFY2(messages[0].endsWith(": " + reasonEnd), qPrintable(messages[0]));
        QCOMPARE(WithoutJoiners(form.instructionsBox->toPlainText()), memoBefore);
        QCOMPARE(KindOf(path), kindBefore);
        if (kindBefore == "file")
            QCOMPARE(ReadAll(path), OldHandout());
    }

    // Save handout starts in a folder that is there: the documents folder when there is
    // one, else home, else the working folder.
    // Regression: it offered ~/Documents when there was none, and Save failed with "No such
    // file or directory".
    void saveDialogStartsInAFolderThatExists_data()
    {
        QTest::addColumn<QString>("home"); // "with documents", "without documents", "missing"
        QTest::newRow("documents folder") << "with documents";
        QTest::newRow("no documents folder") << "without documents";
        QTest::newRow("no home folder") << "missing";
    }
    void saveDialogStartsInAFolderThatExists()
    {
        QFETCH(QString, home);
        QTemporaryDir dir;
        // The folder "gone" is never created, so HOME then names a place that does not exist.
        const QString homePath = home == "missing" ? dir.filePath("gone") : dir.path();
        if (home == "with documents")
            QVERIFY(QDir(homePath).mkdir("Documents"));
        // Both variables must be set before the folder is asked for, and the objects must live
        // until the end of the test, because SaveHandoutClick looks the folder up again.
        const EnvironmentOverride homeVariable("HOME", QFile::encodeName(homePath));
        // The desktop's settings may name another documents folder. Overriding this variable keeps
        // the settings of whoever runs the tests out of the result.
        const EnvironmentOverride configVariable("XDG_CONFIG_HOME", {});
        const QString expected = home == "with documents"      ? QDir(homePath).filePath("Documents")
                                 : home == "without documents" ? homePath
                                                               : QDir::currentPath();
        QCOMPARE(SaveDialogFolder(), expected);

        MainWindow form;
        form.showMessage = [](const QString &) {};
        form.showAboutBox = [] {};
        QString suggested;
        form.askHandoutPath = [&suggested](const QString &s) {
            suggested = s;
            // The empty answer cancels the save, so nothing is written to the suggested folder,
            // which in the last row is the real working folder.
            return QString();
        };
        form.SaveHandoutClick();
        QCOMPARE(suggested, QDir(expected).filePath("Handout G43T07I09.pdf"));
    }

    // A save asked for while a step is being animated must be ignored. NextBtnClick returns only
    // when the step has ended, so the attempt has to come from a timer that fires while the step
    // runs.
    void saveHandoutClickWaitsForTheStep()
    {
        MainWindow form;
        form.showMessage = [](const QString &) {};
        form.showAboutBox = [] {};
        int asked = 0;
        form.askHandoutPath = [&asked](const QString &) {
            ++asked;
            return QString();
        };
        int triedDuringStep = 0;
        QTimer poke;
        poke.setInterval(30);
        connect(&poke, &QTimer::timeout, &form, [&] {
            // Ticks outside the animation are passed over: a save at such a moment is allowed and
            // would raise the count of questions.
            if (!form.IsAnimating())
                return;
            ++triedDuringStep;
            form.SaveHandoutClick();
        });
        poke.start();
        form.NextBtnClick(); // START at Normal; returns when step 0 has ended
        poke.stop();
        // Without this check the test could pass with no attempt made, for example if the step
        // ended before the first tick at 30 ms.
        QVERIFY(triedDuringStep > 0);
        QCOMPARE(asked, 0);
        // The same click now opens the dialog, which shows that the earlier ones were held back by
        // the running step and not by something lasting.
        form.SaveHandoutClick();
        QCOMPARE(asked, 1);
    }

    // A point that has no handout is refused as the window refuses points, before any
    // dialog opens.
    void saveHandoutClickRefusesBeforeAsking_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("messageHolds");
        // The boxes are filled in the order degrees, minutes, seconds, first for latitude and then
        // for longitude, so the 75 lands in the latitude minutes.
        QTest::newRow("minutes of 75") << Series::Open << QStringList{"24", "75", "0", "73", "25", "0"}
                                       << "Invalid Input";
        QTest::newRow("old series, 10 N 70 E")
            << Series::Old << QStringList{"10", "0", "0", "70", "0", "0"} << "does not number";
    }
    void saveHandoutClickRefusesBeforeAsking()
    {
        QFETCH(Series, series);
        QFETCH(QStringList, boxes);
        QFETCH(QString, messageHolds);
        MainWindow form;
        QStringList messages;
        form.showMessage = [&messages](const QString &t) { messages << t; };
        form.showAboutBox = [] {};
        int asked = 0;
        form.askHandoutPath = [&asked](const QString &) {
            ++asked;
            return QString();
        };
        // The series is chosen before the boxes are filled, and a refused change ends the test
        // here, since the row would otherwise test its point against the wrong series.
        QVERIFY(form.SetSeries(series));
        for (int i = 0; i < 6; ++i)
            form.edits[i]->setText(boxes[i]);
        form.SaveHandoutClick();
        // The user must not be asked for a file name that cannot be used: one message and no
        // dialog.
        QCOMPARE(asked, 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(messageHolds), qPrintable(messages.first()));
    }
};

// The generated main sets up the QApplication that the windows need before the first slot runs.
QTEST_MAIN(TestHandout)
#include "tst_handout.moc"
