// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"
#include "app/tutorial/pastedpoint.h"
#include "engine/degminsec.h"
#include "tests/support/angles.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <limits>
#include <optional>

using namespace plenmark;

// Tests how typed and pasted text becomes a coordinate: the filter for single keys, the
// range-checked integer parser, the DigitEdit box and the reader of pasted points. The
// table-driven tests come in pairs: Qt Test calls the slot ending in _data to build rows, then
// runs the slot of the same name once per row, where QFETCH reads columns by name and type. The
// DigitEdit tests send key events to a real widget, so they cover the filter as the box applies
// it. Pasted text takes another path: the box accepts it unfiltered, and ReadPastedPoint decides
// whether it is a point, a failed point or a plain number.
class TestEntry : public QObject {
    Q_OBJECT
private slots:
    void filterDigitKey_data()
    {
        // Keys are held as int, so that control codes and 0xB0 fit in the same column as letters.
        // An expected 0 means that the key is dropped.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("digit 0") << int('0') << int('0');
        QTest::newRow("digit 9") << int('9') << int('9');
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("minus") << int('-') << 0;
        QTest::newRow("point") << int('.') << 0;
        QTest::newRow("letter") << int('a') << 0;
        QTest::newRow("blank") << int(' ') << 0;
        QTest::newRow("tab") << 9 << 0;
        QTest::newRow("high byte") << 0xB0 << 0;
    }
    void filterDigitKey()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        // Going through unsigned char keeps the value in 0 to 255. Where char is signed, a
        // returned byte of 0xB0 would otherwise show as -80 and not as 176.
        QCOMPARE(int(static_cast<unsigned char>(FilterDigitKey(static_cast<char>(key)))), expected);
    }

    void parseRangedInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("target");
        // Both bounds belong to the range: with 4 to 37, "4" and "37" are read while "3" and "38"
        // are refused.
        QTest::newRow("in range") << "24" << 4 << 37 << true << 24;
        QTest::newRow("low bound") << "4" << 4 << 37 << true << 4;
        QTest::newRow("high bound") << "37" << 4 << 37 << true << 37;
        QTest::newRow("below") << "3" << 4 << 37 << false << 0;
        QTest::newRow("above") << "38" << 4 << 37 << false << 0;
        QTest::newRow("leading zero") << "07" << 0 << 59 << true << 7;
        QTest::newRow("blanks around") << "  12\t " << 0 << 59 << true << 12;
        QTest::newRow("empty") << "" << 0 << 59 << false << 0;
        QTest::newRow("only blanks") << "   " << 0 << 59 << false << 0;
        QTest::newRow("sign") << "+5" << 0 << 59 << true << 5;
        QTest::newRow("negative out of range") << "-5" << 0 << 59 << false << 0;
        QTest::newRow("negative in range") << "-5" << -10 << 10 << true << -5;
        QTest::newRow("digits then junk keep the digits") << "12x" << 0 << 59 << false << 12;
        QTest::newRow("junk first") << "x12" << 0 << 59 << false << 0;
        // This number does not fit in 32 bits and must be refused, not wrapped into some value
        // that might land in range. The next row does fit, so there the upper bound of 59 is what
        // refuses it.
        QTest::newRow("beyond 32 bits") << "99999999999" << 0 << 59 << false << 999999999;
        QTest::newRow("32-bit max out of range") << "2147483647" << 0 << 59 << false << 0;
        QTest::newRow("sixty") << "60" << 0 << 59 << false << 0;
    }
    void parseRangedInt()
    {
        QFETCH(QString, text);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(bool, ok);
        QFETCH(int, target);
        const std::optional<std::int32_t> read = ParseRangedInt(text, low, high);
        QCOMPARE(read.has_value(), ok);
        // A refused text leaves no value to dereference, so the target of such a row is not
        // compared: the 12 beside "12x" plays no part.
        if (ok)
            QCOMPARE(*read, target);
    }

    void typingKeepsOnlyDigits()
    {
        DigitEdit e;
        e.setText(QStringLiteral("24"));
        // With the cursor after the 4, an accepted 5 gives "245".
        e.setCursorPosition(2);
        QTest::keyClicks(&e, QStringLiteral("a-. x"));
        QCOMPARE(e.text(), QStringLiteral("24"));
        QTest::keyClicks(&e, QStringLiteral("5"));
        QCOMPARE(e.text(), QStringLiteral("245"));
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("24"));
        // Delete edits as usual, also where the key carries the text 0x7F.
        e.setCursorPosition(0);
        // The event is built by hand to make sure that it carries 0x7F as its text. With the
        // cursor at 0, Delete takes the 2 and leaves "4".
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
        QApplication::sendEvent(&e, &del);
        QCOMPARE(e.text(), QStringLiteral("4"));
    }

    void readPastedPoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("isPoint");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        QTest::addColumn<QString>("note");

        auto row = [](const char *name, const char *text, bool isPoint, DegMinSec latitude, DegMinSec longitude,
                      const char *note) {
            QTest::newRow(name) << QString::fromUtf8(text) << true << isPoint << latitude << longitude
                                << QString::fromUtf8(note);
        };
        // Rows for text that ReadPastedPoint does not take: it returns no value, and the remaining
        // columns are only fillers.
        auto left = [](const char *name, const char *text) {
            QTest::newRow(name) << QString::fromUtf8(text) << false << false << DegMinSec{} << DegMinSec{} << QString();
        };
        // The seconds round to the nearest whole: 0.54 becomes 1 and 41.83 becomes 42. The note
        // then says that it rounded, which the note for whole seconds does not.
        row("rounded to the second", "18°40′00.54″N 81°10′41.83″E", true, {18, 40, 1}, {81, 10, 42},
            "Read 18°40′00.54″N 81°10′41.83″E as 18°40′1″ N 81°10′42″ E, to the nearest second.");
        row("whole seconds", " 24:25:0, 73:25:0\n", true, {24, 25, 0}, {73, 25, 0},
            "Read 24:25:0 73:25:0 as 24°25′0″ N 73°25′0″ E.");
        // Half a degree is 30 minutes, so 24.5 becomes 24°30′0″. The line break shows as one blank
        // in the note.
        row("on two lines", "N24.5\r\nE73.5", true, {24, 30, 0}, {73, 30, 0},
            "Read N24.5 E73.5 as 24°30′0″ N 73°30′0″ E.");
        // A failed point is still taken, with isPoint false, so that the note can give the reason.
        // Here 61 is above the limit of 59 minutes.
        row("not a point", "24°61′ 73°", false, {}, {},
            "The pasted text is not a point: latitude \"24°61′\": minutes must be 0 to 59");
        row("a decimal alone", "24.5", false, {}, {},
            "The pasted text is not a point: latitude \"24.5\": no longitude follows it");
        left("a plain number", "24");
        left("a plain number with blanks", " 07 \n");
        left("nothing", "");
    }

    // A paste into the first box: a printed point, a text that is no point, or a number
    // the box takes as it is.
    void readPastedPoint()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(bool, isPoint);
        QFETCH(DegMinSec, latitude);
        QFETCH(DegMinSec, longitude);
        QFETCH(QString, note);

        const std::optional<PastedPoint> pasted = ReadPastedPoint(text);
        QCOMPARE(pasted.has_value(), taken);
        if (!pasted)
            return;
        QCOMPARE(pasted->isPoint, isPoint);
        QCOMPARE(pasted->note, note);
        if (isPoint) {
            QCOMPARE(pasted->latitude, latitude);
            QCOMPARE(pasted->longitude, longitude);
        }
    }

    void pastedTextIsLetThrough()
    {
        // Pasted text is not filtered; the leave check judges it.
        DigitEdit e;
        // The clipboard is read back first because a platform may not keep the text. The test is
        // then skipped, as a failure would say nothing about DigitEdit.
        QApplication::clipboard()->setText(QStringLiteral("x1"));
        if (QApplication::clipboard()->text() != QStringLiteral("x1"))
            QSKIP("no clipboard on this platform");
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.text(), QStringLiteral("x1"));
    }
};

// The generated main makes a QApplication, which the widgets and the clipboard need. The moc
// output is included after the class because Q_OBJECT stands in a .cpp file.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
