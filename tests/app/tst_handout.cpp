// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"
#include "app/handout.h"
#include "app/mainform.h"
#include "engine/numbering.h"
#include "style/faces.h"
#include "tests/support/angles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace plenmark;
using namespace testsupport;

Q_DECLARE_METATYPE(plenmark::Series)

namespace {

// The output of a poppler tool run on a file; fails the test when the tool is missing.
QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForStarted()) {
        QTest::qFail(qPrintable(tool + " is missing: scripts/install-deps.sh installs poppler-utils"), __FILE__,
                     __LINE__);
        return {};
    }
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page, as pdftotext reads it.
QStringList PageTexts(const QString &pdf)
{
    QStringList pages = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int PageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool HasWord(const QString &text, const QString &word)
{
    return text.contains(
        QRegularExpression(QStringLiteral("(^|\\s)") + QRegularExpression::escape(word) + QStringLiteral("($|\\s)")));
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestHandout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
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
        const QStringList open{"G43", "G43T", "G43T07", "G43T07/NE", "G43T07I", "G43T07I09"};
        QTest::newRow("Open, 24 25 N 73 25 E") << Series::Open << Dms(24, 25) << Dms(73, 25)
                                               << open + QStringList{"45", "45H", "45H/SW", "45H/7/NE"} << open;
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
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file, longer than nothing");
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QString reason;
        QVERIFY2(WriteHandout(path, series, latitude, longitude, &reason), qPrintable(reason));
        QVERIFY(ReadAll(path).startsWith("%PDF-"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handout.pdf"});

        const QStringList pages = PageTexts(path);
        QVERIFY(!pages.isEmpty());
        QCOMPARE(PageCount(path), pages.size());
        for (const QString &n : numbers)
            QVERIFY2(HasWord(pages.first(), n), qPrintable(n + " is not on the first page:\n" + pages.first()));
        // One page a step, each titled "Step k of n".
        const int steps = static_cast<int>(pages.size()) - 1;
        QVERIFY(steps > 0);
        for (int k = 1; k <= steps; ++k)
            QVERIFY2(pages[k].contains(QStringLiteral("Step %1 of %2").arg(k).arg(steps)), qPrintable(pages[k]));
        if (!stepPages.isEmpty()) {
            QCOMPARE(steps, static_cast<int>(Levels(series).size()));
            QCOMPARE(steps, static_cast<int>(stepPages.size()));
            for (int k = 1; k <= steps; ++k)
                QVERIFY2(HasWord(pages[k], stepPages[k - 1]),
                         qPrintable(stepPages[k - 1] + " is not on page " + QString::number(k + 1)));
        }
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
        QVERIFY(HasWord(pages[0], "72E/6/NW"));
        QVERIFY(!pages[0].contains(u'#'));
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
        QVERIFY(!WriteHandout(intoAFile ? existing + "/handout.pdf" : existing, series, latitude, longitude, &reason));
        QVERIFY2(reason.contains(reasonHolds), qPrintable(reason));
        QCOMPARE(ReadAll(existing), contents);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"handout.pdf"});
    }

    void saveHandoutClick_data()
    {
        QTest::addColumn<QString>("answer"); // the dialog's, in the temporary folder; empty: cancelled
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("complaint");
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
        TMainForm form;
        QStringList messages;
        form.showMessage = [&messages](const QString &t) { messages << t; };
        form.showAboutBox = [] {};
        QStringList suggested;
        form.askHandoutPath = [&](const QString &s) {
            suggested << s;
            return answer.isEmpty() ? QString() : dir.filePath(answer);
        };
        form.SaveHandoutClick(); // the point in the boxes: 24 25 0, 73 25 0
        QCOMPARE(suggested.size(), 1);
        QVERIFY2(suggested.first().endsWith("/Handout G43T07I09.pdf"), qPrintable(suggested.first()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), written.isEmpty() ? QStringList{} : QStringList{written});
        QCOMPARE(messages.size(), complaint ? 1 : 0);
        if (complaint)
            QVERIFY2(messages.first().contains("cannot be written"), qPrintable(messages.first()));
        if (!written.isEmpty()) {
            QVERIFY(ReadAll(dir.filePath(written)).startsWith("%PDF-"));
            QVERIFY(form.Memo1->toPlainText().contains(QDir::toNativeSeparators(dir.filePath(written))));
        }
    }

    void saveHandoutClickWaitsForTheStep()
    {
        TMainForm form;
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
            if (!form.IsAnimating())
                return;
            ++triedDuringStep;
            form.SaveHandoutClick();
        });
        poke.start();
        form.NextBtnClick(); // START at Normal; returns when step 0 has ended
        poke.stop();
        QVERIFY(triedDuringStep > 0);
        QCOMPARE(asked, 0);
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
        TMainForm form;
        QStringList messages;
        form.showMessage = [&messages](const QString &t) { messages << t; };
        form.showAboutBox = [] {};
        int asked = 0;
        form.askHandoutPath = [&asked](const QString &) {
            ++asked;
            return QString();
        };
        QVERIFY(form.SetSeries(series));
        for (int i = 0; i < 6; ++i)
            form.edits[i]->setText(boxes[i]);
        form.SaveHandoutClick();
        QCOMPARE(asked, 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(messageHolds), qPrintable(messages.first()));
    }
};

QTEST_MAIN(TestHandout)
#include "tst_handout.moc"
