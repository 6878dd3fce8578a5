// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/description.h"
#include "dialogs/rtfreader.h"
#include "style/look.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <optional>

using plenmark::ReadRtf;

namespace {

// The shipped document's orange is the description's in the design's look.
const QColor kOrange = plenmark::Colour(plenmark::Look::Design, plenmark::ColourRole::DescriptionLead);
// Blue and black are fixed values, while the orange above is looked up, so a change to the look's
// colour moves only the orange expectation.
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Returns an empty array when the file cannot be opened. The first test checks for that with its
// own message. The other tests pass the result straight to ReadRtf, which refuses empty input, so
// they fail at their first QVERIFY.
QByteArray ShippedDocument()
{
    QFile file(plenmark::DescriptionWindow::DocumentPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Blocks count from 0. An index past the end gives an invalid block with empty text, so the text
// checks fail instead of crashing.
QTextBlock BlockAt(const QTextDocument &doc, int index)
{
    return doc.findBlockByNumber(index);
}

// The character format in effect for the first character of `text`.
std::optional<QTextCharFormat> FormatOf(const QTextDocument &doc, const QString &text)
{
    // This finds the first match and ignores case, so a probe must not occur earlier in its row's
    // text.
    const QTextCursor found = doc.find(text);
    if (found.isNull())
        return std::nullopt;
    // QTextCursor takes only a non-const document. The cast is harmless while this cursor just
    // moves and reads.
    QTextCursor at(const_cast<QTextDocument *>(&doc));
    // charFormat() describes the character before the cursor, so the cursor must stand after the
    // first matched one. For "bold" in "aboldc" the match starts at 1 and the cursor goes to 2; at
    // 1 it would report the format of "a".
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// Fragments of one block with their formats, in order.
QList<QTextFragment> Fragments(const QTextBlock &block)
{
    QList<QTextFragment> list;
    // Qt keeps neighbouring characters of equal format in one fragment, so the list shows where
    // the formatting changes. An empty block gives an empty list, and a loop over that checks
    // nothing.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid())
            list.append(it.fragment());
    }
    return list;
}

// Latin-1 maps each byte to one character, so the toLatin1() calls in the tests give back exactly
// these bytes. The conversion stops at a NUL, so input holding one has to be built as a
// QByteArray.
QString Rtf(const char *body)
{
    return QString::fromLatin1(body);
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to fill the
// table for its namesake, which then runs once per row. The name and type in each QFETCH must
// match an addColumn, and each row must stream its values in column order. Each run reads into a
// new QTextDocument, so no row depends on another.
class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void shippedDocumentIntroduction()
    {
        const QByteArray rtf = ShippedDocument();
        // Checked apart from the parsing, so that a document that cannot be opened is not mistaken
        // for a reader failure.
        QVERIFY2(!rtf.isEmpty(), "the embedded description document cannot be opened");
        QTextDocument doc;
        QVERIFY(ReadRtf(rtf, doc));

        // An introduction, six items and the empty paragraph after the last \par.
        QCOMPARE(doc.blockCount(), 8);
        const QTextBlock intro = BlockAt(doc, 0);
        QVERIFY(intro.text().startsWith(QStringLiteral("The Open Series Maps released by the Survey of India")));
        // The text check above makes sure the block has fragments, without which this loop would
        // pass unrun.
        for (const QTextFragment &f : Fragments(intro)) {
            QCOMPARE(f.charFormat().foreground().color(), kOrange);
            QCOMPARE(f.charFormat().fontPointSize(), 17.0);
            QCOMPARE(f.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
        }
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // The empty paragraph after the last \par is left out, as only paragraphs with text
            // have to be justified.
            if (!b.text().isEmpty())
                QCOMPARE(b.blockFormat().alignment(), Qt::AlignJustify);
        }
    }

    void shippedDocumentCharacters()
    {
        QTextDocument doc;
        QVERIFY(ReadRtf(ShippedDocument(), doc));
        // Raw text keeps no-break spaces and the paragraph and line separators as they are, where
        // toPlainText() would turn them into plain spaces and newlines.
        const QString text = doc.toRawText();
        // \'96, \'92, \'b0 and \'d7 of code page 1252, and \u8242 / \u8243 with the
        // fallback characters after them dropped.
        QVERIFY(text.contains(QStringLiteral("1:1M Map \u2013 One sheet")));
        QVERIFY(text.contains(QStringLiteral("sheet\u2019s band")));
        QVERIFY(text.contains(QStringLiteral("4\u00b0 of latitude by 6\u00b0 of longitude")));
        QVERIFY(text.contains(QStringLiteral("7\u203230\u2033 \u00d7 7\u203230\u2033.")));
        QVERIFY(text.contains(QStringLiteral("36\u2033 \u00d7 36\u2033.")));
        // A prime followed by an apostrophe would mean that the fallback was kept beside the
        // character it stands in for.
        QVERIFY(!text.contains(QStringLiteral("\u2032'")));
        // U+FFFD is what the reader puts in for codes it cannot map, as the rows of plainText
        // show.
        QVERIFY(!text.contains(QChar(0xFFFD)));
    }

    void shippedDocumentItems_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("covers");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("note");
        // The item is both the printed number and the block index, because the introduction takes
        // block 0.
        QTest::newRow("1:1M") << 1 << "1:1M Map"
                              << "covers 4\u00b0 of latitude by 6\u00b0 of longitude"
                              << "is G43."
                              << "(Scale 1:1,000,000; 1 cm = 10 km)";
        QTest::newRow("1:250,000") << 2 << "1:250,000 Map"
                                   << "covers 1\u00b0 of latitude by 1\u00b0 of longitude"
                                   << "as in G43T."
                                   << "(Scale 1:250,000; 1 cm = 2.5 km)";
        QTest::newRow("1:50,000") << 3 << "1:50,000 Map"
                                  << "covers 15\u2032 \u00d7 15\u2032"
                                  << "as in G43T07."
                                  << "(Scale 1:50,000; 1 cm = 0.5 km)";
        QTest::newRow("1:25,000") << 4 << "1:25,000 Map"
                                  << "covers 7\u203230\u2033 \u00d7 7\u203230\u2033"
                                  << "as in G43T07/NE."
                                  << "(Scale 1:25,000; 1 cm = 0.25 km)";
        QTest::newRow("1:10,000") << 5 << "1:10,000 Map"
                                  << "covers 3\u2032 \u00d7 3\u2032"
                                  << "as in G43T07I."
                                  << "(Scale 1:10,000; 1 cm = 100 m)";
        QTest::newRow("1:2,000") << 6 << "1:2,000 Map"
                                 << "covers 36\u2033 \u00d7 36\u2033"
                                 << "as in G43T07I09."
                                 << "(Scale 1:2,000; 1 cm = 20 m)";
    }
    void shippedDocumentItems()
    {
        QFETCH(int, item);
        QFETCH(QString, heading);
        QFETCH(QString, covers);
        QFETCH(QString, example);
        QFETCH(QString, note);
        QTextDocument doc;
        QVERIFY(ReadRtf(ShippedDocument(), doc));
        const QTextBlock block = BlockAt(doc, item);

        // For item 2 the block has to begin with "2)", a tab, "1:250,000 Map" and a spaced en
        // dash.
        const QString label = QString::number(item) + QStringLiteral(")\t");
        QVERIFY2(block.text().startsWith(label + heading + QStringLiteral(" \u2013 ")), qPrintable(block.text()));
        QVERIFY(block.text().contains(covers));
        QVERIFY(block.text().contains(example));
        QVERIFY(block.text().endsWith(note));
        // A hanging indent whose first tab stops at the left indent.
        const QTextBlockFormat para = block.blockFormat();
        QVERIFY(para.leftMargin() > 0);
        QVERIFY(para.textIndent() < 0);
        // Tab stops count from the start of the first line, which hangs to the left by the
        // negative indent. A stop at the same distance therefore falls on the left margin: with an
        // indent of -24 it is at 24.
        QCOMPARE(para.tabPositions().value(0).position, -para.textIndent());

        // Number and heading bold blue 16 pt, description black 16 pt, note bold orange 12 pt.
        const QList<QTextFragment> parts = Fragments(block);
        // Heading, description and note need at least three fragments. This also guards first()
        // and last() and makes the loop below run at least once.
        QVERIFY(parts.size() >= 3);
        // Weight, colour and size are joined in a tuple so that one comparison covers all three.
        const auto style = [](const QTextFragment &f) {
            const QTextCharFormat c = f.charFormat();
            return std::tuple(c.fontWeight() == QFont::Bold, c.foreground().color(), c.fontPointSize());
        };
        // Number, tab and heading have to share one format, since any difference between them
        // would split the first fragment.
        QCOMPARE(parts.first().text(), label + heading);
        QCOMPARE(style(parts.first()), std::tuple(true, kBlue, 16.0));
        QCOMPARE(parts.last().text(), note);
        QCOMPARE(style(parts.last()), std::tuple(true, kOrange, 12.0));
        // Starts after the heading and stops before the note: with four fragments it checks 1 and
        // 2.
        for (qsizetype i = 1; i + 1 < parts.size(); ++i)
            QCOMPARE(style(parts[i]), std::tuple(false, kBlack, 16.0));
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("1252 escapes 0x80-0x9F") << Rtf(R"({\rtf1 \'80\'92\'96\'97\'85\'9f\'8c})")
                                                << QStringLiteral("\u20ac\u2019\u2013\u2014\u2026\u0178\u0152");
        QTest::newRow("1252 escapes, Latin-1 half")
            << Rtf(R"({\rtf1 caf\'e9 \'b0\'D7})") << QStringLiteral("caf\u00e9 \u00b0\u00d7");
        // A code with no character becomes U+FFFD instead of vanishing, so the loss stays visible.
        QTest::newRow("unassigned 1252 code") << Rtf(R"({\rtf1 a\'81b})") << QStringLiteral("a\ufffdb");
        QTest::newRow("unicode, fallback dropped") << Rtf(R"({\rtf1 a\u8212?b})") << QStringLiteral("a\u2014b");
        // The escape counts as one fallback character although it is four bytes of source.
        QTest::newRow("unicode, fallback an escape") << Rtf(R"({\rtf1 a\u8212\'97b})") << QStringLiteral("a\u2014b");
        QTest::newRow("uc2 drops two") << Rtf(R"({\rtf1\uc2 a\u8212--b})") << QStringLiteral("a\u2014b");
        // The space only ends the control word and is not text, so nothing is left between the
        // dash and "b".
        QTest::newRow("uc0 drops none") << Rtf(R"({\rtf1\uc0 a\u8212 b})") << QStringLiteral("a\u2014b");
        QTest::newRow("uc scoped to its group")
            << Rtf(R"({\rtf1{\uc0 \u8212}\u8212?})") << QStringLiteral("\u2014\u2014");
        // The parameter is a signed 16-bit number: -4064 + 65536 = 61472, which is 0xF020.
        QTest::newRow("unicode negative") << Rtf(R"({\rtf1 \u-4064?})") << QStringLiteral("\uf020");
        // The two values are 0xD83D and 0xDE0A, which join as U+1F60A. The "?" between them has to
        // be dropped without breaking the pair.
        QTest::newRow("surrogate pair") << Rtf(R"({\rtf1 \u-10179?\u-8694?})") << QStringLiteral("\U0001F60A");
        QTest::newRow("lone low surrogate") << Rtf(R"({\rtf1 \u-8694?x})") << QStringLiteral("\ufffdx");
        // A high surrogate has to wait for its partner. When ordinary text comes instead, it turns
        // into U+FFFD and the text is kept.
        QTest::newRow("high surrogate then text") << Rtf(R"({\rtf1 \u-10179?x})") << QStringLiteral("\ufffdx");
        // Each value outside the range gives one U+FFFD and still drops its own fallback, even
        // when the number does not fit in 32 bits.
        QTest::newRow("unicode out of range")
            << Rtf(R"({\rtf1 \u-99999?\u99999999999?x})") << QStringLiteral("\ufffd\ufffdx");
        // Three characters are due to be dropped but the group closes after one. The rest of the
        // count must lapse there, or "x" would be lost.
        QTest::newRow("fallback ends with its group") << Rtf(R"({\rtf1\uc3 {\u8212?}x})") << QStringLiteral("\u2014x");
        QTest::newRow("escaped braces and backslash") << Rtf(R"({\rtf1 \{a\}\\})") << QStringLiteral("{a}\\");
        QTest::newRow("symbol words") << Rtf(R"({\rtf1 \lquote\rquote\ldblquote\rdblquote\endash\emdash\bullet\~})")
                                      << QStringLiteral("\u2018\u2019\u201c\u201d\u2013\u2014\u2022\u00a0");
        // One space after a control word is its delimiter and any further one is text. Two follow
        // \b0, so one remains.
        QTest::newRow("delimiting space eaten") << Rtf(R"({\rtf1\b bold\b0  two})") << QStringLiteral("bold two");
        QTest::newRow("line breaks in the source") << Rtf("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
        QTest::newRow("paragraphs and lines")
            << Rtf(R"({\rtf1 one\par two\line three\tab four})") << QStringLiteral("one\u2029two\u2028three\tfour");
        // Some destinations are skipped because the reader knows them, such as \info and \pict,
        // and others because \* marks an unknown word as skippable.
        QTest::newRow("skipped destinations")
            << Rtf(R"({\rtf1{\info{\title T}{\author A}}{\*\generator G;}{\stylesheet{\s0 Normal;}})"
                   R"({\*\unknown U}{\pict\pngblip 89504e}{\header H}X})")
            << QStringLiteral("X");
        QTest::newRow("hyperlink shows its result")
            << Rtf(R"({\rtf1{\field{\*\fldinst HYPERLINK x}{\fldrslt link}}})") << QStringLiteral("link");
        // The three bytes after the delimiting space are "}{\", and the next brace closes the
        // group. Read as markup, they would close the group early and show a stray brace before
        // "B".
        QTest::newRow("binary data is not parsed") << Rtf(R"({\rtf1 A{\*\blipuid\bin3 }{\}B})") << QStringLiteral("AB");
        QTest::newRow("hidden text") << Rtf(R"({\rtf1 a{\v hidden}b})") << QStringLiteral("ab");
        QTest::newRow("font table text not shown")
            << Rtf(R"({\rtf1{\fonttbl{\f0\froman{\*\panose 02020603050405020304}Times New Roman;}}x})")
            << QStringLiteral("x");
        QTest::newRow("text after the document ignored") << Rtf(R"({\rtf1 in}out)") << QStringLiteral("in");
        QTest::newRow("unknown words ignored")
            << Rtf(R"({\rtf1\nouicompat\viewkind4\lang9 a\zzz12 b})") << QStringLiteral("ab");
    }
    void plainText()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        QVERIFY(ReadRtf(rtf.toLatin1(), doc));
        QCOMPARE(doc.toRawText(), text);
    }

    void characterFormat_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("color"); // invalid: left to the widget's text colour
        QTest::addColumn<QString>("family");
        // The colour table opens with an empty entry, which is index 0, so orange is \cf1 and blue
        // is \cf2.
        const QString tables = Rtf(R"({\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}{\f2 Courier;}})"
                                   R"({\colortbl ;\red255\green102\blue0;\red0\green0\blue255;})");
        const auto doc = [&](const char *body) { return Rtf(R"({\rtf1\deff0)") + tables + Rtf(body) + Rtf("}"); };
        QTest::newRow("defaults") << doc("plain") << "plain" << false << 12.0 << QColor() << "Liberation Serif";
        QTest::newRow("bold on") << doc(R"(a\b bold\b0 c)") << "bold" << true << 12.0 << QColor() << "Liberation Serif";
        QTest::newRow("bold off") << doc(R"(a\b bold\b0 after)") << "after" << false << 12.0 << QColor()
                                  << "Liberation Serif";
        QTest::newRow("group restores") << doc(R"({\b\fs40\cf1 in}out)") << "out" << false << 12.0 << QColor()
                                        << "Liberation Serif";
        // \fs counts half points, so 34 gives 17.
        QTest::newRow("size in half points")
            << doc(R"(\fs34 big)") << "big" << false << 17.0 << QColor() << "Liberation Serif";
        QTest::newRow("colour from the table")
            << doc(R"(\cf2 blue)") << "blue" << false << 12.0 << QColor(0, 0, 255) << "Liberation Serif";
        QTest::newRow("colour 0 is automatic")
            << doc(R"(\cf1 a\cf0 auto)") << "auto" << false << 12.0 << QColor() << "Liberation Serif";
        QTest::newRow("colour past the table")
            << doc(R"(\cf9 none)") << "none" << false << 12.0 << QColor() << "Liberation Serif";
        QTest::newRow("Arial stand-in") << doc(R"(\f1 sans)") << "sans" << false << 12.0 << QColor()
                                        << "Liberation Sans";
        QTest::newRow("other face as named") << doc(R"(\f2 mono)") << "mono" << false << 12.0 << QColor() << "Courier";
        // \plain undoes bold, size, colour and font together, and the font returns to the one
        // named by \deff.
        QTest::newRow("plain resets") << doc(R"(\f1\b\fs40\cf1 a\plain reset)") << "reset" << false << 12.0 << QColor()
                                      << "Liberation Serif";
        // Here the entries stand directly in the table, parted only by semicolons, and \f1 must
        // still find the second one.
        QTest::newRow("font table without groups")
            << Rtf(R"({\rtf1{\fonttbl\f0\fswiss Arial;\f1\froman Times New Roman;}\f1 serif})") << "serif" << false
            << 12.0 << QColor() << "Liberation Serif";
        QTest::newRow("huge size clamped")
            << doc(R"(\fs999999999 huge)") << "huge" << false << 1638.0 << QColor() << "Liberation Serif";
        // Thirty digits overflow a 64-bit integer, so the number has to be limited while it is
        // read, not afterwards.
        QTest::newRow("too many digits clamped") << doc(R"(\fs123456789012345678901234567890 huge)") << "huge" << false
                                                 << 1638.0 << QColor() << "Liberation Serif";
        QTest::newRow("negative size clamped")
            << doc(R"(\fs-5 tiny)") << "tiny" << false << 1.0 << QColor() << "Liberation Serif";
        // 999 becomes 255 and -4 becomes 0, while 128 is kept. With no font table there is no
        // family, so the expected name is empty.
        QTest::newRow("colour components clamped") << Rtf(R"({\rtf1{\colortbl;\red999\green-4\blue128;}\cf1 c})") << "c"
                                                   << false << 12.0 << QColor(255, 0, 128) << "";
    }
    void characterFormat()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, probe);
        QFETCH(bool, bold);
        QFETCH(double, points);
        QFETCH(QColor, color);
        QFETCH(QString, family);
        QTextDocument doc;
        QVERIFY(ReadRtf(rtf.toLatin1(), doc));
        const std::optional<QTextCharFormat> f = FormatOf(doc, probe);
        QVERIFY2(f, qPrintable(doc.toRawText()));
        QCOMPARE(f->fontWeight() == QFont::Bold, bold);
        QCOMPARE(f->fontPointSize(), points);
        // Whether a colour is set is checked first, because a format without one still reports
        // black from foreground().
        QCOMPARE(f->hasProperty(QTextFormat::ForegroundBrush), color.isValid());
        if (color.isValid())
            QCOMPARE(f->foreground().color(), color);
        QCOMPARE(f->fontFamilies().toStringList().value(0), family);
    }

    void paragraphFormat_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("leftPx");
        QTest::addColumn<double>("indentPx");
        QTest::addColumn<double>("firstTabPx"); // -1: no tab stops
        // Lengths in the source are twips, 1440 to the inch, and the expected pixels are at 96 to
        // the inch, so 15 twips make one pixel and \li720 gives 48.
        QTest::newRow("default left") << Rtf(R"({\rtf1 a})") << 0 << int(Qt::AlignLeft) << 0.0 << 0.0 << -1.0;
        QTest::newRow("centred") << Rtf(R"({\rtf1\qc a})") << 0 << int(Qt::AlignHCenter) << 0.0 << 0.0 << -1.0;
        QTest::newRow("right") << Rtf(R"({\rtf1\qr a})") << 0 << int(Qt::AlignRight) << 0.0 << 0.0 << -1.0;
        QTest::newRow("justified") << Rtf(R"({\rtf1\qj a})") << 0 << int(Qt::AlignJustify) << 0.0 << 0.0 << -1.0;
        // The alignment in force at \par counts for the whole paragraph, even when it is set after
        // the text.
        QTest::newRow("set at the closing par")
            << Rtf(R"({\rtf1 a\qc\par b})") << 0 << int(Qt::AlignHCenter) << 0.0 << 0.0 << -1.0;
        QTest::newRow("kept into the next")
            << Rtf(R"({\rtf1\qj\li720 a\par b})") << 1 << int(Qt::AlignJustify) << 48.0 << 0.0 << -1.0;
        QTest::newRow("pard resets") << Rtf(R"({\rtf1\qj\li720 a\par\pard b})") << 1 << int(Qt::AlignLeft) << 0.0 << 0.0
                                     << -1.0;
        // Regression: the text after a list number started a whole indent too far right,
        // because Qt measures tab stops from the start of the first line.
        QTest::newRow("hanging indent") << Rtf(R"({\rtf1\fi-360\li720 1)\tab a})") << 0 << int(Qt::AlignLeft) << 48.0
                                        << -24.0 << 24.0;
        // The stop is 2160 / 15 = 144 pixels from the page margin. The line starts at 48, which
        // leaves 96.
        QTest::newRow("tab stop from the margin")
            << Rtf(R"({\rtf1\li720\tx2160 a\tab b})") << 0 << int(Qt::AlignLeft) << 48.0 << 0.0 << 96.0;
        // Both indents stop at 2112 pixels, which is 31680 twips or 22 inches, and the tab stop
        // made for the hanging indent follows the clamped value.
        QTest::newRow("huge indents clamped")
            << Rtf(R"({\rtf1\li999999999\fi-99999999999 a})") << 0 << int(Qt::AlignLeft) << 2112.0 << -2112.0 << 2112.0;
    }
    void paragraphFormat()
    {
        QFETCH(QString, rtf);
        QFETCH(int, block);
        QFETCH(int, alignment);
        QFETCH(double, leftPx);
        QFETCH(double, indentPx);
        QFETCH(double, firstTabPx);
        QTextDocument doc;
        QVERIFY(ReadRtf(rtf.toLatin1(), doc));
        const QTextBlockFormat f = BlockAt(doc, block).blockFormat();
        QCOMPARE(int(f.alignment()), alignment);
        QCOMPARE(f.leftMargin(), leftPx);
        QCOMPARE(f.textIndent(), indentPx);
        const QList<QTextOption::Tab> tabs = f.tabPositions();
        // The row's -1 asks for no stops at all. Otherwise only the first stop is compared.
        if (firstTabPx < 0)
            QVERIFY(tabs.isEmpty());
        else
            QCOMPARE(tabs.value(0).position, firstTabPx);
    }

    void listNumbers_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QStringList>("blocks");
        // Decimal numbers from 1 with ")" after them. The reader adds the tab between label and
        // text itself.
        const char *pn = R"({\*\pn\pnlvlbody\pndec\pnstart1{\pntxta )}})";
        // The numbering carries over each \par until \pard ends it. The last \par leaves the empty
        // block at the end of the list.
        QTest::newRow("numbers from the properties")
            << Rtf(R"({\rtf1\pard)") + Rtf(pn) + Rtf(R"(\fi-360\li720 First\par Second\par\pard Plain\par})")
            << QStringList{"1)\tFirst", "2)\tSecond", "Plain", ""};
        // A label written out in \pntext is used as it stands, and the properties beside it must
        // not add a second number. The next row has the two in the other order.
        QTest::newRow("numbers written as text") << Rtf(R"({\rtf1\pard{\pntext 1)\tab})") + Rtf(pn)
                                                        + Rtf(R"(\fi-360\li720 First\par{\pntext 2)\tab}Second})")
                                                 << QStringList{"1)\tFirst", "2)\tSecond"};
        QTest::newRow("properties before the text label")
            << Rtf(R"({\rtf1\pard)") + Rtf(pn) + Rtf(R"({\pntext 1)\tab}First})") << QStringList{"1)\tFirst"};
        // \pard drops the list, so the same properties given again start at 1 and do not go on to
        // 2.
        QTest::newRow("restart after a plain paragraph")
            << Rtf(R"({\rtf1\pard)") + Rtf(pn) + Rtf(R"(A\par\pard B\par\pard)") + Rtf(pn) + Rtf(R"(C})")
            << QStringList{"1)\tA", "B", "1)\tC"};
        QTest::newRow("letters with text before")
            << Rtf(R"({\rtf1\pard{\*\pn\pnlvlbody\pnucltr\pnstart1{\pntxtb (}{\pntxta )}}A\par B})")
            << QStringList{"(A)\tA", "(B)\tB"};
        QTest::newRow("roman from 4") << Rtf(R"({\rtf1\pard{\*\pn\pnlvlbody\pnlcrm\pnstart4{\pntxta .}}A\par B})")
                                      << QStringList{"iv.\tA", "v.\tB"};
        // Byte B7 is a middle dot in code page 1252, but as a list label it has to come out as the
        // bullet U+2022.
        QTest::newRow("bullets") << Rtf(R"({\rtf1\pard{\*\pn\pnlvlblt{\pntxtb\'B7}}A})") << QStringList{"\u2022\tA"};
        QTest::newRow("continuation has no number") << Rtf(R"({\rtf1\pard{\*\pn\pnlvlcont}A})") << QStringList{"A"};
        // The start is held at 99999, and counting on from there stays at that limit.
        QTest::newRow("huge start clamped") << Rtf(R"({\rtf1\pard{\*\pn\pnlvlbody\pndec\pnstart99999999999}A\par B})")
                                            << QStringList{"99999\tA", "99999\tB"};
    }
    void listNumbers()
    {
        QFETCH(QString, rtf);
        QFETCH(QStringList, blocks);
        QTextDocument doc;
        QVERIFY(ReadRtf(rtf.toLatin1(), doc));
        QStringList got;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            got.append(b.text());
        QCOMPARE(got, blocks);
    }

    void malformedInput_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // Refused input expects empty text as well, so the reader has to clear the document even
        // when it returns false.
        QTest::newRow("empty") << QByteArray() << false << QString();
        QTest::newRow("not rich text") << QByteArray("Plain words, {braces} and \\backslashes") << false << QString();
        QTest::newRow("rtf word without brace") << QByteArray("\\rtf1 a}") << false << QString();
        QTest::newRow("white space before") << QByteArray(" \r\n\t{\\rtf1 a}") << true << QStringLiteral("a");
        QTest::newRow("only the opening") << QByteArray("{\\rtf") << true << QString();
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {a{\\b b") << true << QStringLiteral("ab");
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 {a}}}}b") << true << QStringLiteral("a");
        QTest::newRow("cut escape at the end") << QByteArray("{\\rtf1 x\\'4") << true << QStringLiteral("x");
        // One hex digit is not enough, so the escape and its digit are dropped while "z" is kept
        // as text.
        QTest::newRow("escape with one digit") << QByteArray("{\\rtf1 x\\'4zy}") << true << QStringLiteral("xzy");
        QTest::newRow("escape with no digit") << QByteArray("{\\rtf1 x\\'}") << true << QStringLiteral("x");
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 x\\") << true << QStringLiteral("x");
        QTest::newRow("unicode at the end") << QByteArray("{\\rtf1 x\\u") << true << QStringLiteral("x");
        // A minus without digits is no parameter. The word ends at \fs, and both the minus and the
        // space after it are text.
        QTest::newRow("minus without digits") << QByteArray("{\\rtf1\\fs- x}") << true << QStringLiteral("- x");
        // The whole overlong word has to go, digit included; cutting it short would spill the
        // remaining letters into the text.
        QTest::newRow("word longer than allowed")
            << QByteArray("{\\rtf1 \\") + QByteArray(5000, 'b') + QByteArray("0 x}") << true << QStringLiteral("x");
        // The length runs past the input, so everything left counts as binary data and none of it
        // is shown.
        QTest::newRow("binary length past the end")
            << QByteArray("{\\rtf1 a\\bin999999 xyz") << true << QStringLiteral("a");
        // A negative length skips nothing, and the space after it is still taken as the delimiter.
        QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << true << QStringLiteral("ab");
        QTest::newRow("star then text") << QByteArray("{\\rtf1 {\\*text}b}") << true << QStringLiteral("b");
        QTest::newRow("font table cut short") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Times") << true << QString();
        QTest::newRow("colour table cut short") << QByteArray("{\\rtf1{\\colortbl;\\red255") << true << QString();
        // The length is given because the constructor would otherwise stop at the NUL. The literal
        // is split after \x1f because "b" is a hex digit and would be read as part of the escape.
        QTest::newRow("NUL and control bytes") << QByteArray("{\\rtf1 a\0\x01\x1f"
                                                             "b}",
                                                             13)
                                               << true << QStringLiteral("ab");
        // With the outer group these make 1000 levels, the deepest nesting whose text is expected
        // to be kept.
        const QByteArray open(999, '{'), close(999, '}');
        QTest::newRow("nesting at the limit")
            << QByteArray("{\\rtf1 ") + open + "deep" + close + "}" << true << QStringLiteral("deep");
        // Text beyond the limit is dropped, but the braces there must still be counted, or "after"
        // would not be back at the outer level and would be lost.
        const QByteArray openMany(100000, '{'), closeMany(100000, '}');
        QTest::newRow("nesting past the limit")
            << QByteArray("{\\rtf1 ") + openMany + "deep" + closeMany + "after}" << true << QStringLiteral("after");
    }
    void malformedInput()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QTextDocument doc;
        // Old text shows whether ReadRtf replaces what the document held or adds to it.
        doc.setPlainText(QStringLiteral("left over from before"));
        QString error;
        QCOMPARE(ReadRtf(rtf, doc, &error), ok);
        QCOMPARE(doc.toRawText(), text);
        // A message is expected exactly when reading fails; input that is damaged but accepted
        // must leave it empty.
        QCOMPARE(error.isEmpty(), ok);
        // The document can be laid out and drawn.
        doc.setTextWidth(400);
        // Asking for the size makes Qt lay the document out, and this is done for refused input
        // too.
        QVERIFY(doc.size().width() > 0);
    }
};

// QTEST_MAIN supplies main() and the application object that Qt's fonts and text layout need. The
// include below is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
