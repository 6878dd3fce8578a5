// SPDX-License-Identifier: GPL-3.0-or-later
// Reading sheet numbers back: the spellings people use, the message for each kind of
// mistake, the bounds of known sheets, and over seeded points of both series the round
// trip from a point to its numbers, to their sheets and back to the same sheets.
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "engine/sheetdecode.h"
#include "tests/engine/sheetprinters.h"
#include "tests/support/angles.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstdint>
#include <string>

using namespace plenmark;
using testsupport::Dms;
using testsupport::Frame;

namespace {

// Gives the range ends drawn in roundTrip() as whole seconds, the unit the engine calls there
// take: Dms(3) becomes 10800.
std::int32_t Sec(const DegMinSec &angle)
{
    return DmsToSeconds(angle);
}

// Converts an engine rectangle from seconds to the degree, minute and second frame in which
// knownSheets_data() writes its expectations, so both sides of that comparison are built by
// Frame(). The edges are passed by name because SheetBounds and this initialiser list them in
// different orders; a positional list could swap north and west unnoticed.
SheetFrame FrameOf(const SheetBounds &bounds)
{
    return Frame({.south = SecondsToDms(bounds.southSec),
                  .north = SecondsToDms(bounds.northSec),
                  .west = SecondsToDms(bounds.westSec),
                  .east = SecondsToDms(bounds.eastSec)});
}

// Builds the failure text for a decode with either outcome. The sheet is tested first because it
// is dereferenced below, and a failed decode has none; its error is then shown in quotes.
QByteArray Describe(const DecodeResult &result)
{
    if (!result.sheet)
        return "error \"" + QByteArray::fromStdString(result.error) + '"';
    return QByteArray::fromStdString(result.sheet->number) + " level " + QByteArray::number(result.sheet->level);
}

} // namespace

// Qt Test runs these private slots in the order declared. A slot whose name ends in _data fills a
// table, and the slot of the same name without the ending then runs once for each row. The tests
// share no state, so a row can be added or dropped without touching the others. Because the class
// with Q_OBJECT is defined in a .cpp file, the generated .moc has to be included at the end.
class TestSheetDecode : public QObject {
    Q_OBJECT

private slots:
    void spellings_data();
    void spellings();
    void mistakes_data();
    void mistakes();
    void knownSheets_data();
    void knownSheets();
    void longInput();
    void roundTrip_data();
    void roundTrip();
};

// Each row pairs a spelling with the series, level and canonical text it must give. The column
// names and types have to match the QFETCH lines in spellings(), which looks them up by name while
// the test runs.
void TestSheetDecode::spellings_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("canonical");

    // The input becomes part of the row name, so a failure shows the spelling at once. It is
    // passed as an argument and not as the format, so a percent sign in a new spelling would do no
    // harm.
    auto open = [](const char *input, int level, const char *canonical) {
        QTest::addRow("Open \"%s\"", input) << QByteArray(input) << Series::Open << level << QByteArray(canonical);
    };
    auto old = [](const char *input, int level, const char *canonical) {
        QTest::addRow("old \"%s\"", input) << QByteArray(input) << Series::Old << level << QByteArray(canonical);
    };
    // The first character tells the series apart: these rows start with a letter, while the old
    // series' rows start with a digit. No row has to say which series it means.
    open("G43", 1, "G43");
    open("g43", 1, "G43");
    open("G 43", 1, "G43");
    open("G43T", 2, "G43T");
    open("G43T07", 3, "G43T07");
    open("g 43 t 7", 3, "G43T07");
    open("G-43-T/7", 3, "G43T07");
    open("G.43.T.07", 3, "G43T07");
    // Copied from the program's texts, which keep a number whole on its line.
    open("G43T07/\xE2\x81\xA0NE", 4, "G43T07/NE");
    // These bytes are the UTF-8 form of a no-break space, read here like a plain blank. A hex
    // escape in a C++ literal runs on through every following hex digit, so this text works only
    // because G and T are not hex digits; a letter from A to F there would be swallowed.
    open("\xC2\xA0G43\xC2\xA0T07", 3, "G43T07");
    open("G43T7", 3, "G43T07");
    // Leading zeros carry no value, however many there are: 7, 07 and 007 all name block 7. The
    // canonical Open Series text writes the block with two digits.
    open("G43T007", 3, "G43T07");
    open("G43T07/NE", 4, "G43T07/NE");
    open("G43T07NE", 4, "G43T07/NE");
    open("g43t07ne", 4, "G43T07/NE");
    open("G43T07 - ne", 4, "G43T07/NE");
    open("G43T7/Ne", 4, "G43T07/NE");
    // One letter after the 1:50,000 block is a 1:10,000 block, while two letters are a 1:25,000
    // quarter. So N alone gives level 5, but NE in the rows above gives level 4. The slash in the
    // next row does not change that.
    open("G43T07N", 5, "G43T07N");
    open("G43T07/N", 5, "G43T07N");
    open("G43T07I09", 6, "G43T07I09");
    open("G43T7I9", 6, "G43T07I09");
    open("g-43-t-7-i-9", 6, "G43T07I09");
    open("  G43T07  ", 3, "G43T07");
    open("\tG43\tT07\t", 3, "G43T07");
    open("G43T16", 3, "G43T16");
    open("G43T07Y25", 6, "G43T07Y25");
    open("E46", 1, "E46");
    // An N directly before a band letter is the international prefix and drops out of the
    // canonical number. An N directly before the digits is itself read as the band, as the N43 row
    // in mistakes_data() shows.
    open("NG-43", 1, "G43");
    open("ng-43", 1, "G43");
    open("NG43", 1, "G43");
    open("N-G-43", 1, "G43");
    open("n g 43", 1, "G43");
    open("NH44", 1, "H44");
    old("45", 1, "45");
    old("045", 1, "45");
    old("45H", 2, "45H");
    old("45 h", 2, "45H");
    old("53F/7", 4, "53F/7");
    old("53 F/7", 4, "53F/7");
    old("53-F-7", 4, "53F/7");
    old("53F7", 4, "53F/7");
    // Unlike the Open Series, the old series writes its block number without a leading zero, so 07
    // comes back as 7.
    old("53F07", 4, "53F/7");
    old("53f/7/ne", 5, "53F/7/NE");
    old("53F7NE", 5, "53F/7/NE");
    // What follows the degree sheet decides the level: a quarter gives a 1:100,000 sheet at level
    // 3, a number gives a 1:50,000 sheet at level 4, and a quarter after that number gives level
    // 5.
    old("53F/NE", 3, "53F/NE");
    old("53FNE", 3, "53F/NE");
    old("53.F.NE", 3, "53F/NE");
    old("53f ne", 3, "53F/NE");
    old("45L/13/NE", 5, "45L/13/NE");
    old("92P16SE", 5, "92P/16/SE");
    old("88A", 2, "88A");
}

void TestSheetDecode::spellings()
{
    QFETCH(QByteArray, input);
    QFETCH(Series, series);
    QFETCH(int, level);
    QFETCH(QByteArray, canonical);

    const DecodeResult result = DecodeSheetNumber(input.toStdString());
    // This check has to come before the lines below, which dereference the sheet; on failure it
    // leaves the function and reports the decoder's message.
    QVERIFY2(result.sheet, Describe(result).constData());
    QCOMPARE(result.sheet->series, series);
    QCOMPARE(result.sheet->level, level);
    QCOMPARE(QByteArray::fromStdString(result.sheet->number), canonical);
    // A successful decode must leave the error empty, so that a result never carries both a sheet
    // and a message.
    QCOMPARE(result.error, std::string());
}

// The messages are compared word for word, so a change of wording in the decoder has to be made
// here too.
void TestSheetDecode::mistakes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("error");

    // The input is taken as a QByteArray and not as a C string, so that a row can hold a NUL byte
    // together with its length.
    auto row = [](const char *name, QByteArray input, const char *error) {
        QTest::newRow(name) << input << QByteArray(error);
    };
    row("G43Z", "G43Z", "a 1:250,000 block is a letter from A to X");
    row("36A", "36A", "the old series has no 1:1,000,000 sheet 36");
    row("empty", "", "the sheet number is empty");
    row("blanks only", " \t ", "the sheet number is empty");
    row("a comma", "G43,T", "a sheet number holds only letters, digits, blanks, hyphens, dots and slashes");
    // The length of 5 is given because the bytes are G, 4, 3, NUL and T. Without it the array
    // would end at the NUL and the row would hold G43, which decodes without any error.
    row("a NUL byte", QByteArray("G43\0T", 5),
        "a sheet number holds only letters, digits, blanks, hyphens, dots and slashes");
    row("UTF-8 letter", "G43\xc3\x9c", "a sheet number holds only letters, digits, blanks, hyphens, dots and slashes");
    row("CSI byte", "G43\x9bT", "a sheet number holds only letters, digits, blanks, hyphens, dots and slashes");
    row("leading slash", "/G43", "a sheet number starts with a letter or a digit");
    row("trailing hyphen", "G43T-", "a sheet number ends with a letter or a digit");
    row("band letter only", "G", "a 1:1,000,000 sheet is a band letter and a zone number, as in G43");
    row("two band letters", "GH43", "a 1:1,000,000 sheet is a band letter and a zone number, as in G43");
    row("band N, not the northern hemisphere", "N43", "no Open Series 1:1,000,000 sheet N43 lies over India");
    row("international form, south", "SG-43",
        "an S before the band letter puts the sheet south of the equator, where the Open Series has none");
    row("international form, south, apart", "s g 43",
        "an S before the band letter puts the sheet south of the equator, where the Open Series has none");
    row("international form of a finer sheet", "NG-43-T",
        "the international form, as in NG-43, names only a 1:1,000,000 sheet");
    row("international form, three letters", "NGH43",
        "a 1:1,000,000 sheet is a band letter and a zone number, as in G43");
    row("international form over the sea", "NA43", "no Open Series 1:1,000,000 sheet A43 lies over India");
    // Two checks are told apart here. Zones 0 and 61 fall outside 1 to 60 and get the range
    // message, while zone 40 below is a possible zone and is refused because the index has no such
    // sheet.
    row("zone 0", "G0", "a 1:1,000,000 zone is a number from 1 to 60");
    row("zone 61", "G61", "a 1:1,000,000 zone is a number from 1 to 60");
    row("band A lies south of 4° N", "A43", "no Open Series 1:1,000,000 sheet A43 lies over India");
    row("zone 40 lies west of 64° E", "G40", "no Open Series 1:1,000,000 sheet G40 lies over India");
    row("zone 42 south of 20° N", "E42", "no Open Series 1:1,000,000 sheet E42 lies over India");
    // The blank still ends a run of digits. Were 43 and 07 joined, the zone would be 4307 and the
    // message would be the one about 1 to 60; instead 43 stands and a block letter is missed.
    row("zone 43 without a block", "G43 07", "a 1:250,000 block is a letter from A to X");
    row("a letter for the 1:50,000 block", "G43TA", "a 1:50,000 block is a number from 1 to 16");
    row("block 0", "G43T0", "a 1:50,000 block is a number from 1 to 16");
    row("block 17", "G43T17", "a 1:50,000 block is a number from 1 to 16");
    // The digits go far beyond a 32-bit integer. The number has to end up as out of range and must
    // not wrap round to a value from 1 to 16.
    row("a very long block", "G43T99999999999999999999", "a 1:50,000 block is a number from 1 to 16");
    row("digits after a 1:50,000 block", "G43T07 5",
        "a 1:50,000 block is followed by a 1:25,000 quarter (NW, NE, SW or SE) or a 1:10,000 block (a letter from A "
        "to Y)");
    row("not a quarter", "G43T07NN", "a 1:25,000 sheet is a quarter NW, NE, SW or SE");
    row("1:10,000 block Z", "G43T07Z", "a 1:10,000 block is a letter from A to Y");
    row("1:2,000 block 26", "G43T07I26", "a 1:2,000 block is a number from 1 to 25");
    row("a letter for the 1:2,000 block", "G43T07I/A", "a 1:2,000 block is a number from 1 to 25");
    row("after the 1:2,000 block", "G43T07I09X", "nothing follows a 1:2,000 block");
    row("after the 1:25,000 quarter", "G43T07NE1", "nothing follows a 1:25,000 quarter");
    // The Open Series index does not list C42, D42, I42, B44 and J45 to J47.
    row("C42, not published", "C42", "no Open Series 1:1,000,000 sheet C42 lies over India");
    // The fault lies in the index sheet, so the message names D42 alone, though a block letter and
    // number follow.
    row("D42, finer", "D42A01", "no Open Series 1:1,000,000 sheet D42 lies over India");
    row("I42", "I42", "no Open Series 1:1,000,000 sheet I42 lies over India");
    row("B44", "B44", "no Open Series 1:1,000,000 sheet B44 lies over India");
    row("J46", "J46", "no Open Series 1:1,000,000 sheet J46 lies over India");
    row("old sheet 0", "0", "the old series has no 1:1,000,000 sheet 0");
    row("old sheet 98, past the chart", "98", "the old series has no 1:1,000,000 sheet 98");
    // A number this long gets a message of its own that does not repeat it, whereas a short
    // unknown number such as 98 is quoted back.
    row("old sheet number too long", "99999999999A", "no old-series 1:1,000,000 sheet has so long a number");
    row("old block Q", "53Q", "a 1:250,000 block is a letter from A to P");
    row("old block Q before a quarter", "53QNE", "a 1:250,000 block is a letter from A to P");
    row("old letter after the degree sheet", "45HX", "a 1:100,000 sheet is a quarter NW, NE, SW or SE");
    row("old number without a letter", "53 7", "a 1:250,000 block is a letter from A to P");
    row("old 1:50,000 block 17", "53F17", "a 1:50,000 block is a number from 1 to 16");
    // The old series has no 1:10,000 level, so a single letter here can only be a broken quarter.
    // The same N after an Open Series 1:50,000 block is valid.
    row("old single letter after the degree sheet", "53F/N", "a 1:100,000 sheet is a quarter NW, NE, SW or SE");
    row("old quarter of a 1:50,000 sheet", "53F/7/EN", "a 1:25,000 sheet is a quarter NW, NE, SW or SE");
    row("after the old 1:100,000 quarter", "53F/NE/7", "nothing follows a 1:100,000 quarter");
    row("after the old 1:25,000 quarter", "53F/7/NE/SW", "nothing follows a 1:25,000 quarter");
}

// Each mistake gets the message for the first fault, and never a sheet.
void TestSheetDecode::mistakes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, error);

    // The view is built from pointer and size, so the decoder also sees what follows a NUL byte.
    const DecodeResult result = DecodeSheetNumber(std::string_view(input.constData(), std::size_t(input.size())));
    QVERIFY2(!result.sheet, Describe(result).constData());
    QCOMPARE(QByteArray::fromStdString(result.error), error);
}

// The numbers must be in canonical form, because knownSheets() also compares the decoded number
// with the input; G43T7 would decode but fail there.
void TestSheetDecode::knownSheets_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<SheetFrame>("bounds");

    // Worked by hand from the rules. 53J: sheet 53 is 28°-32° N, 76°-80° E; J is the
    // tenth block down the columns, third column, second row from the north: 30°-31° N,
    // 78°-79° E; block 3 is the first column's third 15' from the north.
    QTest::newRow("53J/3, Dehradun") << QByteArray(
        "53J/3") << Frame({.south = Dms(30, 15), .north = Dms(30, 30), .west = Dms(78), .east = Dms(78, 15)});
    QTest::newRow("53J") << QByteArray("53J")
                         << Frame({.south = Dms(30), .north = Dms(31), .west = Dms(78), .east = Dms(79)});
    QTest::newRow("53") << QByteArray("53")
                        << Frame({.south = Dms(28), .north = Dms(32), .west = Dms(76), .east = Dms(80)});
    // 45L: 74°-75° E, 24°-25° N; block 13 heads the fourth column; NE its north-east quarter.
    QTest::newRow("45L/13/NE") << QByteArray(
        "45L/13/NE") << Frame({.south = Dms(24, 52, 30), .north = Dms(25), .west = Dms(74, 52, 30), .east = Dms(75)});
    // Blocks 1 to 16 run down the columns from the north-west, four to a column. Block 16 has (16
    // - 1) / 4 = 3 and remainder 3, so it is the last column and last row: the south-east 15' of
    // 47A.
    QTest::newRow("47A/16") << QByteArray("47A/16")
                            << Frame({.south = Dms(19), .north = Dms(19, 15), .west = Dms(72, 45), .east = Dms(73)});
    QTest::newRow("45H/SW") << QByteArray("45H/SW")
                            << Frame({.south = Dms(24), .north = Dms(24, 30), .west = Dms(73), .east = Dms(73, 30)});
    QTest::newRow("92P/16/SE") << QByteArray(
        "92P/16/SE") << Frame({.south = Dms(24), .north = Dms(24, 7, 30), .west = Dms(99, 52, 30), .east = Dms(100)});
    // G43: 24°-28° N, zone 43 72°-78° E; T is the second column of the southern row.
    QTest::newRow("G43") << QByteArray("G43")
                         << Frame({.south = Dms(24), .north = Dms(28), .west = Dms(72), .east = Dms(78)});
    // Letters of the 1:250,000 blocks run along the rows, six to a row, but the numbers below them
    // run down the columns. T is the twentieth letter, row 3 and column 1 counted from 0: 24°-25°
    // N, 73°-74° E. Block 07 is then column 1 and row 2 of its 15' cells.
    QTest::newRow("G43T07") << QByteArray(
        "G43T07") << Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 15), .east = Dms(73, 30)});
    QTest::newRow("G43T07/NE")
        << QByteArray("G43T07/NE")
        << Frame({.south = Dms(24, 22, 30), .north = Dms(24, 30), .west = Dms(73, 22, 30), .east = Dms(73, 30)});
    // I: second row, fourth column of 3' blocks; 09: second column, fourth row of 36".
    QTest::newRow("G43T07I") << QByteArray(
        "G43T07I") << Frame({.south = Dms(24, 24), .north = Dms(24, 27), .west = Dms(73, 24), .east = Dms(73, 27)});
    QTest::newRow("G43T07I09") << QByteArray("G43T07I09")
                               << Frame({.south = Dms(24, 24, 36),
                                         .north = Dms(24, 25, 12),
                                         .west = Dms(73, 24, 36),
                                         .east = Dms(73, 25, 12)});
    // The same ground as 53J/3 above, so the two series' rules are checked against one frame.
    QTest::newRow("H44G03") << QByteArray(
        "H44G03") << Frame({.south = Dms(30, 15), .north = Dms(30, 30), .west = Dms(78), .east = Dms(78, 15)});
    // Bands are 4° high from the equator and zones 6° wide. E is the fifth band, so its south edge
    // is 4 * 4 = 16° N; zone 46 starts at 46 * 6 - 186 = 90° E.
    QTest::newRow("E46, listed though it holds no published 1:250,000 sheet")
        << QByteArray("E46") << Frame({.south = Dms(16), .north = Dms(20), .west = Dms(90), .east = Dms(96)});
    QTest::newRow("J44, listed") << QByteArray("J44")
                                 << Frame({.south = Dms(36), .north = Dms(40), .west = Dms(78), .east = Dms(84)});
    QTest::newRow("G42, west of 72° E") << QByteArray(
        "G42") << Frame({.south = Dms(24), .north = Dms(28), .west = Dms(66), .east = Dms(72)});
    // A cell of the grid that is not published still has its number and bounds.
    QTest::newRow("G45B06 over Nepal, not published")
        << QByteArray("G45B06")
        << Frame({.south = Dms(27, 30), .north = Dms(27, 45), .west = Dms(85, 15), .east = Dms(85, 30)});
    QTest::newRow("F45W in the Bay of Bengal, not published")
        << QByteArray("F45W") << Frame({.south = Dms(20), .north = Dms(21), .west = Dms(88), .east = Dms(89)});
    // The old chart's sheets beyond India were refused; 38D16SW is the chart's own example.
    QTest::newRow("38D16SW, the chart's example")
        << QByteArray("38D/16/SW")
        << Frame({.south = Dms(32), .north = Dms(32, 7, 30), .west = Dms(68, 45), .east = Dms(68, 52, 30)});
    QTest::newRow("72E/6 over Nepal") << QByteArray(
        "72E/6") << Frame({.south = Dms(27, 30), .north = Dms(27, 45), .west = Dms(85, 15), .east = Dms(85, 30)});
    QTest::newRow("85, open sea in the chart")
        << QByteArray("85") << Frame({.south = Dms(16), .north = Dms(20), .west = Dms(92), .east = Dms(96)});
}

void TestSheetDecode::knownSheets()
{
    QFETCH(QByteArray, number);
    QFETCH(SheetFrame, bounds);

    const DecodeResult result = DecodeSheetNumber(number.toStdString());
    QVERIFY2(result.sheet, Describe(result).constData());
    QCOMPARE(FrameOf(result.sheet->bounds), bounds);
    QCOMPARE(QByteArray::fromStdString(result.sheet->number), number);
}

// Long runs of blanks, separators and leading zeros read like short ones.
void TestSheetDecode::longInput()
{
    const std::string blanks(100000, ' ');
    const std::string separators(100000, '-');
    const std::string zeros(100000, '0');
    // Over 400,000 characters that mean no more than G43T7NE. The zeros stand before the 7, so
    // they test that the length of a digit run alone does not make a number too large.
    const DecodeResult spaced = DecodeSheetNumber(blanks + "G43" + separators + 'T' + zeros + "7NE" + blanks);
    QVERIFY2(spaced.sheet, Describe(spaced).constData());
    QCOMPARE(spaced.sheet->number, std::string("G43T07/NE"));
    const DecodeResult digits = DecodeSheetNumber(std::string(100000, '9'));
    QCOMPARE(digits.error, std::string("no old-series 1:1,000,000 sheet has so long a number"));
    const DecodeResult letters = DecodeSheetNumber(std::string(100000, 'G'));
    QCOMPARE(letters.error, std::string("a 1:1,000,000 sheet is a band letter and a zone number, as in G43"));
}

void TestSheetDecode::roundTrip_data()
{
    QTest::addColumn<Series>("series");
    QTest::newRow("Open") << Series::Open;
    QTest::newRow("old") << Series::Old;
}

// Over seeded points, half of them on or one second short of a 36" or 7'30" line: each
// number of each level decodes to a sheet of that series and level whose bounds hold
// the point and equal those SheetAt gives; its canonical text is the number composed,
// and reading that back gives the same sheet.
void TestSheetDecode::roundTrip()
{
    QFETCH(Series, series);

    // The fixed seed repeats the same points on every run, so a failure can be reproduced. Each
    // row creates its own generator, so both series are tried at the same points. Adding or
    // removing a draw in the loop changes all points after it.
    QRandomGenerator random(20251011);
    int numbered = 0;
    for (int i = 0; i < 6000; ++i) {
        // The range reaches one degree beyond the numbered area, 4° to 40° N, at both ends, so
        // points without a number turn up as well. The upper end itself is never drawn.
        std::int32_t lat = random.bounded(Sec(Dms(3)), Sec(Dms(41)));
        std::int32_t lon = random.bounded(Sec(Dms(63)), Sec(Dms(101)));
        if (i % 2 == 1) {
            // Both steps are needed: 36" divides the 3' and 15' cells but not the 7'30" quarters,
            // and 450" does not divide 3'.
            const std::int32_t step = random.bounded(2) == 0 ? 36 : 450;
            // Integer division drops to the line below: 100000 with step 36 gives 2777 * 36 =
            // 99972, and the second draw leaves that or takes 99971. Latitude and longitude draw
            // separately, so a point can fall on either side of each line. An edge given to the
            // wrong neighbour shows up here.
            lat = lat / step * step - random.bounded(2);
            lon = lon / step * step - random.bounded(2);
        }
        LevelNumbers numbers;
        // False means that not even the index sheet is published at this point, so there is
        // nothing to read back.
        if (!ComposeAllLevels(series, lat, lon, numbers))
            continue;
        ++numbered;
        for (int level = 1; level <= numbers.levels; ++level) {
            // Every cell of the grid reads back, published or not; the composed number is
            // the cell's where it is published and "#" where it is not.
            const std::optional<Sheet> cell = GridCellAt(series, level, lat, lon);
            QVERIFY(cell);
            const std::string number = cell->number;
            QCOMPARE(std::string(numbers.Number(level)), IsPublished(*cell) ? number : std::string("#"));
            const DecodeResult result = DecodeSheetNumber(number);
            // Built before the sheet is checked, which works because Describe() also accepts a
            // failed decode. The checks below use it so that a failure names the number and the
            // point; the row name tells only the series.
            const QByteArray where = QByteArray::fromStdString(number) + " at "
                                     + testsupport::DmsText(SecondsToDms(lat)) + " N "
                                     + testsupport::DmsText(SecondsToDms(lon)) + " E: " + Describe(result);
            QVERIFY2(result.sheet, where.constData());
            const Sheet &sheet = *result.sheet;
            QVERIFY2(sheet.series == series && sheet.level == level && sheet.number == number, where.constData());
            QVERIFY2(Contains(sheet.bounds, lat, lon), where.constData());
            QVERIFY2(GridCellAt(series, level, lat, lon) == sheet, where.constData());
            // An unpublished cell must give an empty result from SheetAt(), not the cell that
            // GridCellAt() returns.
            QVERIFY2(SheetAt(series, level, lat, lon) == (IsPublished(sheet) ? cell : std::nullopt), where.constData());
            const DecodeResult again = DecodeSheetNumber(sheet.number);
            QVERIFY2(again.sheet == sheet, where.constData());
        }
    }
    // Guards against an empty pass: if ComposeAllLevels() refused every point, the loop would skip
    // all its checks. The limit leaves ample room. The old series' 61 sheets of 4° by 4° cover 976
    // of the 1444 square degrees sampled, or about 4,050 of the 6,000 points.
    QVERIFY2(numbered > 2000, "the sample reaches the numbered area");
}

// This main function creates no application object, which is enough because nothing here uses an
// event loop.
QTEST_APPLESS_MAIN(TestSheetDecode)
#include "tst_sheetdecode.moc"
