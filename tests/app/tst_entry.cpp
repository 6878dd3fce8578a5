// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <limits>
#include <optional>

using namespace plenmark;

class TestEntry : public QObject {
    Q_OBJECT
private slots:
    void filterDigitKey_data()
    {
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
        QCOMPARE(int(static_cast<unsigned char>(FilterDigitKey(static_cast<char>(key)))), expected);
    }

    void parseRangedInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("target");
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
        if (ok)
            QCOMPARE(*read, target);
    }

    void typingKeepsOnlyDigits()
    {
        DigitEdit e;
        e.setText(QStringLiteral("24"));
        e.setCursorPosition(2);
        QTest::keyClicks(&e, QStringLiteral("a-. x"));
        QCOMPARE(e.text(), QStringLiteral("24"));
        QTest::keyClicks(&e, QStringLiteral("5"));
        QCOMPARE(e.text(), QStringLiteral("245"));
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("24"));
        // Delete edits as usual, also where the key carries the text 0x7F.
        e.setCursorPosition(0);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
        QApplication::sendEvent(&e, &del);
        QCOMPARE(e.text(), QStringLiteral("4"));
    }

    void pastedTextIsLetThrough()
    {
        // Pasted text is not filtered; the leave check judges it.
        DigitEdit e;
        QApplication::clipboard()->setText(QStringLiteral("x1"));
        if (QApplication::clipboard()->text() != QStringLiteral("x1"))
            QSKIP("no clipboard on this platform");
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.text(), QStringLiteral("x1"));
    }
};

QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
