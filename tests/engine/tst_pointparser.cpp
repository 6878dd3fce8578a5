// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversions.h"
#include "engine/degminsec.h"
#include "engine/pointparser.h"
#include "tests/support/angles.h"

#include <QTest>

#include <cstring>
#include <random>
#include <string>

using plenmark::DegMinSec;
using plenmark::LineResult;

// Drives the engine's coordinate readers and its quoting of error text, mostly through tables of
// literal input and exact output. A slot ending in _data fills typed columns, and its partner then
// runs once per row, fetches the columns by name and compares result, message and angles. Two
// slots have no table: one feeds generated lines to the full readers and to their seconds-only
// counterparts and demands agreement, the other walks the Unicode range through the quoting.
// Message wording is compared whole, so a changed text in the engine needs the same change in
// these rows. The declaration here lets LineResult travel through a QTest column.
Q_DECLARE_METATYPE(plenmark::LineResult)

class TestPointParser : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots by itself and pairs each with the slot of the same name plus
    // _data. Rename both together, or QFETCH finds no columns to read.
    void parseCoordinate_data();
    void parseCoordinate();
    void parsePointLine_data();
    void parsePointLine();
    void quickPathAgreesWithParsePointLine();
    void readPrintedPoint_data();
    void readPrintedPoint();
    void readPrintedPointErrors_data();
    void readPrintedPointErrors();
    void quoteForError_data();
    void quoteForError();
    void quoteForErrorEscapesEveryInvisibleCharacter();
    void quoteWhole_data();
    void quoteWhole();
};

// Rows for a single coordinate, first in D:M:S and then in decimal degrees. An empty error column
// marks a row that must be accepted, so there is no separate success column.
void TestPointParser::parseCoordinate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<DegMinSec>("angle"); // when error is empty
    QTest::addColumn<QString>("error");

    auto good = [](const char *name, const char *text, bool latitude, DegMinSec angle) {
        QTest::newRow(name) << QByteArray(text) << latitude << angle << QString();
    };
    // The zero angle is only filler: for a refused row the test compares with its own sentinel,
    // not with this column.
    auto bad = [](const char *name, const char *text, bool latitude, const char *error) {
        QTest::newRow(name) << QByteArray(text) << latitude << DegMinSec{} << QString(error);
    };

    good("D:M:S", "24:25:0", true, {24, 25, 0});
    good("D:M:S with leading zeros", "073:07:30", false, {73, 7, 30});
    good("zero", "0:0:0", true, {0, 0, 0});
    good("latitude 90° - 1 s", "89:59:59", true, {89, 59, 59});
    good("longitude 180° - 1 s", "179:59:59", false, {179, 59, 59});
    // The limits are exclusive, 90 for latitude and 180 for longitude, so 89:59:59 and 179:59:59
    // above are the largest whole-second values accepted.
    bad("latitude 90°", "90:0:0", true, "latitude \"90:0:0\": must be below 90 degrees");
    bad("longitude 180°", "180:0:0", false, "longitude \"180:0:0\": must be below 180 degrees");
    bad("60 minutes", "24:60:0", true, "latitude \"24:60:0\": minutes must be 0 to 59");
    bad("60 seconds", "24:0:60", true, "latitude \"24:0:60\": seconds must be 0 to 59");
    bad("two fields", "24:25", true, "latitude \"24:25\": expected D:M:S");
    bad("four fields", "24:25:0:0", true, "latitude \"24:25:0:0\": expected D:M:S");
    bad("empty field", "24::0", true, "latitude \"24::0\": D:M:S takes whole numbers");
    bad("decimal seconds", "24:25:0.5", true, "latitude \"24:25:0.5\": D:M:S takes whole numbers");
    // Twenty nines exceed even an unsigned 64-bit integer (about 1.8e19). The value must still be
    // reported as out of range; a wrapped number could land inside the limits and pass.
    bad("20-digit degrees", "99999999999999999999:0:0", true,
        "latitude \"99999999999999999999:0:0\": must be below 90 degrees");
    bad("20-digit minutes", "24:99999999999999999999:0", true,
        "latitude \"24:99999999999999999999:0\": minutes must be 0 to 59");

    good("whole decimal degrees", "24", true, {24, 0, 0});
    good("half a degree", "24.5", true, {24, 30, 0});
    // The fraction .4166667 is 1500.00012 seconds, which rounds to 1500, or 25 minutes.
    good("24°25' in decimals", "24.4166667", true, {24, 25, 0});
    good("long fraction", "24.41666666666666666666666666", true, {24, 25, 0});
    good("rounds down", "24.0001", true, {24, 0, 0});
    // 0.00125 degrees is exactly 4.5 seconds, and an exact half goes up to 5. The next row is
    // below the half by a digit far beyond what a double can hold, so it must still give 4.
    good("half a second rounds up", "0.00125", true, {0, 0, 5});
    good("just under half a second rounds down", "0.0012499999999999999999", true, {0, 0, 4});
    // .01665 degrees is 59.94 seconds. It rounds to 60, which must become 24:1:0 and never
    // 24:0:60.
    good("rounding carries into minutes", "24.01665", true, {24, 1, 0});
    good("rounding carries into degrees", "24.99999999", true, {25, 0, 0});
    // Cut to its first 15 digits, a fraction a hair past a half second rounded down.
    good("half a second past 15 digits rounds up", "0.0001388888888888889", true, {0, 0, 1});
    // One unit less in the last digit than the row above: times 3600 this is just under 0.5, so it
    // stays at 0 seconds.
    good("just under half a second past 15 digits", "0.0001388888888888888", true, {0, 0, 0});
    good("longitude past 100°", "100.5", false, {100, 30, 0});
    // The limit has to hold after rounding as well: the typed value is below 90, but its nearest
    // whole second is 90:0:0. The message says so, because "must be below 90" alone would look
    // wrong beside 89.99999999.
    bad("latitude rounding to 90°", "89.99999999", true,
        "latitude \"89.99999999\": rounds to 90 degrees; must be below 90 degrees");
    bad("longitude rounding to 180°", "179.9999999", false,
        "longitude \"179.9999999\": rounds to 180 degrees; must be below 180 degrees");
    bad("latitude 90.0", "90.0", true, "latitude \"90.0\": must be below 90 degrees");
    bad("trailing dot", "24.", true, "latitude \"24.\": not D:M:S or decimal degrees");
    bad("leading dot", ".5", true, "latitude \".5\": not D:M:S or decimal degrees");
    bad("two dots", "24.5.1", true, "latitude \"24.5.1\": not D:M:S or decimal degrees");
    // This reader refuses a plus sign and hemisphere letters; the printed-point reader, tested
    // further down, takes both.
    bad("plus sign", "+24", true, "latitude \"+24\": not D:M:S or decimal degrees");
    bad("exponent", "2.4e1", true, "latitude \"2.4e1\": not D:M:S or decimal degrees");
    bad("hemisphere letter", "24.5N", true, "latitude \"24.5N\": not D:M:S or decimal degrees");
    bad("decimal comma", "24,5", true, "latitude \"24,5\": not D:M:S or decimal degrees");
    // A leading minus gets the message about hemispheres and not the one about form, in decimals
    // as in D:M:S.
    bad("south", "-24.5", true, "latitude \"-24.5\": only north latitudes and east longitudes are accepted");
    bad("west in D:M:S", "-73:0:0", false,
        "longitude \"-73:0:0\": only north latitudes and east longitudes are accepted");
    bad("empty", "", true, "latitude \"\": empty");
}

void TestPointParser::parseCoordinate()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, latitude);
    QFETCH(DegMinSec, angle);
    QFETCH(QString, error);

    // No valid coordinate has negative parts, so -7 shows whether a failed call wrote to its
    // output.
    const DegMinSec untouched{-7, -7, -7};
    DegMinSec result = untouched;
    std::string message;
    const bool ok =
        plenmark::ParseCoordinate(std::string_view(text.constData(), text.size()),
                                  latitude ? plenmark::Axis::Latitude : plenmark::Axis::Longitude, result, message);
    // The message is compared before the return value, so a failing row prints the text that was
    // produced. It also proves that success leaves the message empty.
    QCOMPARE(QString::fromStdString(message), error);
    QCOMPARE(ok, error.isEmpty());
    // On refusal the result must still hold the sentinel: a caller's angle survives a failed parse
    // unchanged.
    QCOMPARE(result, ok ? angle : untouched);
}

void TestPointParser::parsePointLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<LineResult>("result");
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<QString>("error");

    auto point = [](const char *name, const QByteArray &line, DegMinSec lat, DegMinSec lon) {
        QTest::newRow(name) << line << LineResult::Point << lat << lon << QString();
    };
    // Blank rows go through here too, with an empty error: a blank line is neither a point nor a
    // fault.
    auto other = [](const char *name, const QByteArray &line, LineResult result, const char *error) {
        QTest::newRow(name) << line << result << DegMinSec{} << DegMinSec{} << QString(error);
    };

    point("one blank", "24:25:0 73:25:0", {24, 25, 0}, {73, 25, 0});
    point("tab and blanks", "24:25:0 \t 73:25:0", {24, 25, 0}, {73, 25, 0});
    point("comma", "24.5,73.5", {24, 30, 0}, {73, 30, 0});
    point("comma with blanks around", " 24.5 ,  73.5 ", {24, 30, 0}, {73, 30, 0});
    // A line cut at \n from a file with CRLF endings still carries its \r, which must count as
    // trailing blank space.
    point("carriage return", "24:25:0 73:25:0\r", {24, 25, 0}, {73, 25, 0});
    point("mixed forms", "24:25:0,73.5", {24, 25, 0}, {73, 30, 0});
    other("empty", "", LineResult::Blank, "");
    other("blanks only", " \t ", LineResult::Blank, "");
    other("carriage return only", "\r", LineResult::Blank, "");
    other("one value", "24:25:0", LineResult::Error, "expected LAT and LON: \"24:25:0\"");
    other("three values", "1 2 3", LineResult::Error, "expected LAT and LON: \"1 2 3\"");
    other("two commas", "1,2,3", LineResult::Error, "expected LAT and LON: \"1,2,3\"");
    other("comma and no longitude", "24.5,", LineResult::Error, "expected LAT and LON: \"24.5,\"");
    other("comma and no latitude", ",73.5", LineResult::Error, "expected LAT and LON: \",73.5\"");
    // Once a comma is present it alone separates the two values. The blank in "24 5" does not
    // split the field, and the line as a whole is refused.
    other("blank inside a comma field", "24 5, 73", LineResult::Error, "expected LAT and LON: \"24 5, 73\"");
    other("bad longitude", "24:25:0 73:61:0", LineResult::Error, "longitude \"73:61:0\": minutes must be 0 to 59");
    // Both values are out of range here, but only one message is given, and the latitude comes
    // first.
    other("latitude reported first", "91 200", LineResult::Error, "latitude \"91\": must be below 90 degrees");
    other("control byte", QByteArray("24\x01 73"), LineResult::Error,
          "latitude \"24\\x01\": not D:M:S or decimal degrees");
    // The length 6 is spelled out because QByteArray built from a plain C string would stop at the
    // NUL and test only "24".
    other("NUL byte", QByteArray("24\0 73", 6), LineResult::Error,
          "latitude \"24\\x00\": not D:M:S or decimal degrees");
    // A byte-order mark passed raw into the message, where it hid the fault.
    other("byte-order mark inside a line",
          QByteArray("24 \xEF\xBB\xBF"
                     "73"),
          LineResult::Error, "longitude \"\\u{FEFF}73\": not D:M:S or decimal degrees");
}

void TestPointParser::parsePointLine()
{
    QFETCH(QByteArray, line);
    QFETCH(LineResult, result);
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(QString, error);

    DegMinSec lat{-7, -7, -7};
    DegMinSec lon{-7, -7, -7};
    std::string message;
    // The view is built from pointer and size, so the row with a NUL byte reaches the parser
    // whole.
    QCOMPARE(plenmark::ParsePointLine(std::string_view(line.constData(), line.size()), lat, lon, message), result);
    QCOMPARE(QString::fromStdString(message), error);
    // The angles are compared for points only; these rows promise nothing about what the outputs
    // hold after a blank or refused line.
    if (result == LineResult::Point) {
        QCOMPARE(lat, latitude);
        QCOMPARE(lon, longitude);
    }
}

// ParsePointLineSeconds and ReadPrintedPointSeconds read the common forms on a path of
// their own. Over lines of every form, good and bad, built from a fixed seed each must give
// what its full reader gives: the same result, the same error and the same angles.
void TestPointParser::quickPathAgreesWithParsePointLine()
{
    // The fixed seed makes a failure repeatable. All draws share this one generator, so adding or
    // removing a pick() anywhere changes every line generated after it.
    std::mt19937 random(20260611);
    // Gives 0 to count - 1. The count must be above zero, since it is the divisor.
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Valid separators are mixed with broken ones: a doubled comma, a semicolon and nothing at
    // all. The pick(11) and pick(10) below must match the lengths of this list and the next.
    const char *const separators[] = {" ", "\t", ",", ", ", " ,", " , ", "  ", ",,", "", ";", " \t "};
    // The empty ending is listed twice, so it is drawn twice as often as any other and more lines
    // keep a chance of being valid.
    const char *const ends[] = {"", "", "\r", " ", "\t\r", "\r ", "x", ",", " 5", "\n"};
    const char *const noise = "0123456789:.,- \t\rx";
    auto field = [&](bool latitude) {
        std::string text;
        // Cases 0 to 5 build text close to a coordinate. The draws 6 and 7 fall to default, so
        // about a quarter of the fields are arbitrary characters.
        switch (pick(8)) {
        case 0: // D:M:S, sometimes out of range or with other widths
            // Degrees reach 94 or 184, and minutes and seconds reach 62, so values fall just
            // inside and just outside each limit.
            text = std::to_string(pick(latitude ? 95 : 185)) + ':' + std::to_string(pick(63)) + ':'
                   + std::to_string(pick(63));
            break;
        case 1:
            // Forces leading zeros and uneven widths such as 073:05:412, where the seconds are
            // often far out of range. A quick path that assumed fixed widths would show up here.
            text = "0" + std::to_string(pick(200)) + ":0" + std::to_string(pick(10)) + ":" + std::to_string(pick(600));
            break;
        case 2: { // decimals with any number of fraction digits
            text = std::to_string(pick(latitude ? 92 : 182)) + '.';
            // Up to 21 digits, which is more than a double or a 64-bit integer can hold exactly.
            // Zero digits leaves a trailing dot, a form that must be refused.
            const int digits = pick(22);
            for (int i = 0; i < digits; ++i)
                text += static_cast<char>('0' + pick(10));
            break;
        }
        case 3: // near the rounding limits and the half second
            // Seconds round up to the limit from a fraction of about .999861 on: 89.99985 is 59.46
            // seconds past 89:59 and stays, 89.99987 is 59.53 and rounds to 90, which is an error.
            // The appended digits fall on both sides of that.
            text = std::string(latitude ? "89" : "179") + (pick(2) ? ".9998" : ".99999999") + std::to_string(pick(100));
            break;
        case 4:
            // Gathers around 0.00125 degrees, exactly 4.5 seconds. With no filler and a final 5
            // the text is that half itself; a run of fours stays below it and a run of nines lies
            // well above.
            text = "0.0012" + std::string(static_cast<std::size_t>(pick(12)), pick(2) ? '4' : '9')
                   + std::to_string(pick(10));
            break;
        case 5:
            text = std::to_string(pick(1000));
            break;
        default: { // anything
            // A length of 0 is possible, so lines with a missing value, and wholly blank ones,
            // occur as well.
            const int length = pick(12);
            for (int i = 0; i < length; ++i)
                text += noise[pick(static_cast<int>(std::strlen(noise)))];
        }
        }
        return text;
    };
    for (int i = 0; i < 200000; ++i) {
        // One line in three starts with a blank, so neither path may count on the first byte being
        // part of a value.
        const std::string line =
            std::string(pick(3) == 0 ? " " : "") + field(true) + separators[pick(11)] + field(false) + ends[pick(10)];
        DegMinSec latitude;
        DegMinSec longitude;
        std::string slowError;
        const LineResult slow = plenmark::ParsePointLine(line, latitude, longitude, slowError);
        // The quick reader returns whole seconds, so the angles of the full reader go through
        // DmsToSeconds before they are compared. For a valid point -1 cannot come back, so a value
        // that was never written fails the check.
        std::int32_t latSec = -1;
        std::int32_t lonSec = -1;
        std::string quickError;
        const LineResult quick = plenmark::ParsePointLineSeconds(line, latSec, lonSec, quickError);
        // QVERIFY2 leaves the test at the first mismatch and prints this text, which is the line
        // that caused it.
        const QByteArray shown = QByteArray::fromStdString(line);
        QVERIFY2(quick == slow, shown.constData());
        // Errors must match to the letter, so the quick path may not word a refusal its own way.
        QVERIFY2(quickError == slowError, shown.constData());
        if (slow == LineResult::Point) {
            QVERIFY2(latSec == plenmark::DmsToSeconds(latitude), shown.constData());
            QVERIFY2(lonSec == plenmark::DmsToSeconds(longitude), shown.constData());
        }

        // The same for the printed-point reader, which takes that quick path too.
        plenmark::PointReading reading;
        std::string printedError;
        // This call reuses latitude and longitude, and the next reader reuses latSec and lonSec.
        // The checks of the first pair of readers therefore have to stand above it.
        const LineResult printed = plenmark::ReadPrintedPoint(line, latitude, longitude, reading, printedError);
        plenmark::Message quickMessage;
        const LineResult printedQuick = plenmark::ReadPrintedPointSeconds(line, latSec, lonSec, quickMessage);
        QVERIFY2(printedQuick == printed, shown.constData());
        // The quick reader reports through a Message, and its English text is what must equal the
        // string of the full reader.
        QVERIFY2(quickMessage.English() == printedError, shown.constData());
        if (printed == LineResult::Point) {
            QVERIFY2(latSec == plenmark::DmsToSeconds(latitude), shown.constData());
            QVERIFY2(lonSec == plenmark::DmsToSeconds(longitude), shown.constData());
        }
        // Whatever the old reader takes, the printed-point reader takes as the same point.
        if (slow == LineResult::Point)
            QVERIFY2(printed == LineResult::Point, shown.constData());
    }
}

// Every printed form, each as one text, to the D:M:S it stands for and whether a
// fraction of a second was rounded away.
void TestPointParser::readPrintedPoint_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<bool>("rounded");
    QTest::addColumn<QByteArray>("latitudeAsGiven");
    QTest::addColumn<QByteArray>("longitudeAsGiven");

    const DegMinSec lat{24, 25, 0};
    const DegMinSec lon{73, 25, 0};
    // The last two arguments may be left out; empty columns tell the test to skip the comparison
    // of the text as given.
    auto row = [](const char *name, const QByteArray &text, DegMinSec latitude, DegMinSec longitude, bool rounded,
                  const QByteArray &latGiven = {}, const QByteArray &lonGiven = {}) {
        QTest::newRow(name) << text << latitude << longitude << rounded << latGiven << lonGiven;
    };
    row("colons", "24:25:0 73:25:0", lat, lon, false, "24:25:0", "73:25:0");
    // The fraction .4167 is 1500.12 seconds: the point is 24:25:0 and the lost 0.12 sets the
    // rounded flag.
    row("decimal degrees", "24.4167 73.4167", lat, lon, true, "24.4167", "73.4167");
    row("decimal degrees, comma", "24.4167, 73.4167", lat, lon, true, "24.4167", "73.4167");
    row("decimal degrees, comma without blank", "24.4167,73.4167", lat, lon, true);
    row("marks", "24°25′0″N 73°25′0″E", lat, lon, false, "24°25′0″N", "73°25′0″E");
    row("straight marks, blanks and comma", "24° 25' 0\" N, 73° 25' 0\" E", lat, lon, false, "24° 25' 0\" N",
        "73° 25' 0\" E");
    row("bare parts and letters", "24 25 0 N 73 25 0 E", lat, lon, false, "24 25 0 N", "73 25 0 E");
    row("letters before", "N24.4167 E73.4167", lat, lon, true, "N24.4167", "E73.4167");
    row("letters before, blank and comma", "N 24.4167, E 73.4167", lat, lon, true, "N 24.4167", "E 73.4167");
    row("letters before, nothing between", "N24.4167E73.4167", lat, lon, true, "N24.4167", "E73.4167");
    row("letters after, nothing between", "24°25′N73°25′E", lat, lon, false, "24°25′N", "73°25′E");
    // A letter between two numbers could belong to either. It goes with the one it touches, here
    // the second; in the next row it touches the first.
    row("a letter joined to the number after it", "24.4167 E73.4167", lat, lon, true, "24.4167", "E73.4167");
    row("a letter joined to the number before it", "24.4167N 73.4167", lat, lon, true, "24.4167N", "73.4167");
    row("lower-case letters", "24.4167n 73.4167e", lat, lon, true);
    // Half a minute is exactly 30 seconds. Decimals alone do not set the rounded flag, only a
    // fraction of a second that was dropped.
    row("degrees and decimal minutes", "24°25.5′ 73°25.5′", {24, 25, 30}, {73, 25, 30}, false);
    row("D:M with decimal minutes", "24:25.5 73:25.5", {24, 25, 30}, {73, 25, 30}, false);
    row("fractional seconds", "18°40′00.54″N 81°10′41.83″E", {18, 40, 1}, {81, 10, 42}, true, "18°40′00.54″N",
        "81°10′41.83″E");
    row("fractional seconds in D:M:S", "18:40:00.54 81:10:41.83", {18, 40, 1}, {81, 10, 42}, true);
    // Without letters the latitude comes first, but letters overrule the order. The angles and the
    // texts as given are both filed by axis, so N24.4 ends up as the latitude although it was
    // typed second.
    row("longitude first by its letters", "E73.4 N24.4", {24, 24, 0}, {73, 24, 0}, false, "N24.4", "E73.4");
    row("longitude first, letters after", "73°25′E 24°25′N", lat, lon, false, "24°25′N", "73°25′E");
    // One letter is enough: E makes the first value the longitude, which leaves the other as the
    // latitude.
    row("one letter tells the other", "73.5 E 24.5", {24, 30, 0}, {73, 30, 0}, false);
    row("only the second has a letter", "24°25′ 73°25′E", lat, lon, false, "24°25′", "73°25′E");
    // The split of one run of parts overwrote the run before reading its end and letter:
    // the longitude as given came out empty and a letter after it was lost.
    row("marked degrees split, as given", "24°73°", {24, 0, 0}, {73, 0, 0}, false, "24°", "73°");
    row("only the second has a letter, N", "73°25′ 24°25′N", lat, lon, false, "24°25′N", "73°25′");
    // The masculine ordinal º and the ring ˚ look like a degree sign but are different code
    // points, and they must read the same.
    row("masculine ordinal and ring", "24º25′ 73˚25′", lat, lon, false);
    row("typographic quotes", "24°25’0” 73°25‘0“", lat, lon, false);
    row("two apostrophes for seconds", "24°25'30'' 73°25'30''", {24, 25, 30}, {73, 25, 30}, false);
    row("two primes for seconds", "24°25′30′′ 73°25′30′′", {24, 25, 30}, {73, 25, 30}, false);
    row("acute accent for minutes", "24°25´ 73°25´", lat, lon, false);
    row("blanks before the marks", "24 ° 25 ′ N 73 ° 25 ′ E", lat, lon, false);
    row("mark left off the last part", "24°25 N 73°25 E", lat, lon, false);
    // Minutes may be missing when the marks make the meaning clear: 24°30″ is 24:00:30, not
    // 24:30:00.
    row("seconds without minutes", "24°30″ 73°30″", {24, 0, 30}, {73, 0, 30}, false);
    row("whole degrees", "24 73", {24, 0, 0}, {73, 0, 0}, false);
    // Numbers without marks are shared out evenly, so four give degrees and minutes twice, and the
    // six in the next row give D M S twice.
    row("bare degrees and minutes", "24 25 73 25", lat, lon, false);
    row("bare D M S", "24 25 0 73 25 0", lat, lon, false);
    row("bare parts with a comma", "24 25, 73 25", lat, lon, false);
    row("no-break and thin spaces",
        "24°\xC2\xA0"
        "25′\xE2\x80\xAF"
        "N\xE2\x80\x89"
        "73°25′ E",
        lat, lon, false);
    row("plus signs", "+24.5 +73.5", {24, 30, 0}, {73, 30, 0}, false);
    // The texts as given leave out the blanks and the carriage return around the line.
    row("blanks and carriage return around", " \t24:25:0 73:25:0 \r", lat, lon, false, "24:25:0", "73:25:0");
    row("halves up, carrying into degrees", "24°59′59.5″ 73°59′59.5″", {25, 0, 0}, {74, 0, 0}, true);
    // The flag covers the pair: 73 is exact, but the 0.4999 seconds dropped from the latitude are
    // enough to set it.
    row("just under a half", "24°0′0.4999″ 73", {24, 0, 0}, {73, 0, 0}, true);
    // .99999 minutes is 59.9994 seconds, so rounding makes 60, which carries through 59 minutes
    // into the next degree.
    row("decimal minutes carry", "24°59.99999′ 73", {25, 0, 0}, {73, 0, 0}, true);
    row("a whole second in decimals is not rounded", "24°0.5′ 73.5", {24, 0, 30}, {73, 30, 0}, false);
    // A long fraction a hair past a half second: cut to 15 digits it rounded down.
    row("exact past 15 digits", "0.0001388888888888889 73", {0, 0, 1}, {73, 0, 0}, true);
    row("leading zeros", "024°05′07″ 073°05′07″", {24, 5, 7}, {73, 5, 7}, false);
}

void TestPointParser::readPrintedPoint()
{
    QFETCH(QByteArray, text);
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(bool, rounded);
    QFETCH(QByteArray, latitudeAsGiven);
    QFETCH(QByteArray, longitudeAsGiven);

    DegMinSec lat{-7, -7, -7};
    DegMinSec lon{-7, -7, -7};
    plenmark::PointReading reading;
    std::string error;
    QCOMPARE(plenmark::ReadPrintedPoint(text.toStdString(), lat, lon, reading, error), LineResult::Point);
    QCOMPARE(QString::fromStdString(error), QString());
    QCOMPARE(lat, latitude);
    QCOMPARE(lon, longitude);
    QCOMPARE(reading.rounded, rounded);
    // One column decides for both: a row that gives a latitude text must give the longitude text
    // too.
    if (!latitudeAsGiven.isEmpty()) {
        QCOMPARE(QByteArray::fromStdString(reading.latitudeAsGiven), latitudeAsGiven);
        QCOMPARE(QByteArray::fromStdString(reading.longitudeAsGiven), longitudeAsGiven);
    }

    // Each as an input line too, the quick path or not.
    std::int32_t latSec = -1;
    std::int32_t lonSec = -1;
    plenmark::Message message;
    QCOMPARE(plenmark::ReadPrintedPointSeconds(text.toStdString(), latSec, lonSec, message), LineResult::Point);
    QCOMPARE(latSec, plenmark::DmsToSeconds(latitude));
    QCOMPARE(lonSec, plenmark::DmsToSeconds(longitude));
}

// Each refusal names the part at fault, with the text as typed.
void TestPointParser::readPrintedPointErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<LineResult>("result");
    QTest::addColumn<QString>("error");

    auto bad = [](const char *name, const QByteArray &text, const char *error) {
        QTest::newRow(name) << text << LineResult::Error << QString::fromUtf8(error);
    };
    QTest::newRow("empty") << QByteArray() << LineResult::Blank << QString();
    QTest::newRow("blanks") << QByteArray(" \t\xC2\xA0\r") << LineResult::Blank << QString();
    // A hemisphere the series do not cover gets its own message, and it is the same whether south
    // was typed as S or as a minus.
    bad("south by letter", "24.5S 73.5E",
        "latitude \"24.5S\": south of the equator; both series number only points north of it");
    bad("west by letter", "N24.5 W73.5",
        "longitude \"W73.5\": west of Greenwich; both series number only points east of it");
    bad("south by minus", "-24.5 73.5",
        "latitude \"-24.5\": south of the equator; both series number only points north of it");
    bad("west by a letter joined to its number", "12:58 W77:35",
        "longitude \"W77:35\": west of Greenwich; both series number only points east of it");
    // U+2212 is the typographic minus of printed text; it must be read as a sign and then shown as
    // typed.
    bad("west by minus sign U+2212",
        "24.5, \xE2\x88\x92"
        "73.5",
        "longitude \"\xE2\x88\x92"
        "73.5\": west of Greenwich; both series number only points east of it");
    bad("two latitudes", "24N 25N", "two latitudes: \"24N\" and \"25N\"");
    bad("two longitudes", "E73 E74", "two longitudes: \"E73\" and \"E74\"");
    bad("60 minutes", "24°60′ 73°", "latitude \"24°60′\": minutes must be 0 to 59");
    bad("60 seconds in the longitude", "24 73:0:60", "longitude \"73:0:60\": seconds must be 0 to 59");
    bad("latitude 90", "90 73", "latitude \"90\": must be below 90 degrees");
    bad("longitude 180", "24°N 180°E", "longitude \"180°E\": must be below 180 degrees");
    // As in the single-coordinate reader, the limit is checked again after rounding: 59.9 seconds
    // goes up to 60 and carries to 90 degrees.
    bad("rounds to 90", "89°59′59.9″ 73", "latitude \"89°59′59.9″\": rounds to 90 degrees; must be below 90 degrees");
    bad("a third number", "24.5 73.5 5", "more than a latitude and a longitude: \"5\"");
    bad("a third coordinate after commas", "24.5, 73.5, 5", "more than a latitude and a longitude: \"5\"");
    bad("a third coordinate after letters", "24N 73E 5", "more than a latitude and a longitude: \"5\"");
    bad("nothing after the latitude", "24:25:0", "latitude \"24:25:0\": no longitude follows it");
    bad("nothing after the latitude but a comma", "24.5,", "latitude \"24.5\": no longitude follows it");
    bad("a longitude alone", "73°25′E", "longitude \"73°25′E\": no latitude goes with it");
    // Three bare numbers could be 24 | 25 73 or 24 25 | 73, and nothing in the text decides. The
    // reader asks for a comma instead of choosing.
    bad("bare parts that split two ways", "24 25 73",
        "cannot tell where the latitude ends in \"24 25 73\"; put a comma after it");
    bad("minutes before degrees", "25′ 24°, 73", "latitude \"25′ 24°\": expected degrees, then minutes, then seconds");
    bad("decimals not last", "24.5°30′, 73", "latitude \"24.5°30′\": only the last part may have decimals");
    bad("decimals not last in D:M:S", "24:25.5:0 73", "latitude \"24:25.5:0\": only the last part may have decimals");
    // Seconds end a coordinate, so 12″ starts the next one, and as a longitude it lacks its
    // degrees.
    bad("a fourth part", "24°25′0″ 12″ 73°", "longitude \"12″\": expected degrees, then minutes, then seconds");
    bad("a letter inside a number", "2.4e1 73", "unexpected \"e\" in \"2.4e1 73\"");
    // Reading stops at the first character that fits nowhere, and the message quotes both that
    // character and the whole text.
    bad("a word", "Lat 24 Lon 73", "unexpected \"L\" in \"Lat 24 Lon 73\"");
    bad("a trailing dot", "24. 73", "unexpected \".\" in \"24. 73\"");
    bad("a letter alone", "N", "no coordinate after \"N\"");
    bad("a hemisphere letter twice", "NN24 E73", "unexpected \"N\" in \"NN24 E73\"");
    bad("D:M:S with a mark", "24:25:0° 73", "unexpected \"°\" in \"24:25:0° 73\"");
    bad("control byte shown escaped", "24\x01 73", "unexpected \"\\x01\" in \"24\\x01 73\"");
    bad("byte-order mark shown escaped",
        "\xEF\xBB\xBF"
        "24 73",
        "unexpected \"\\u{FEFF}\" in \"\\u{FEFF}24 73\"");
    bad("Latin-1 degree sign", "24\xB0 73", "unexpected \"\\xb0\" in \"24\\xb0 73\"");
    // Six bare numbers are the most that two coordinates can use, so the message names what is
    // left, "7 8".
    bad("too many parts", "1 2 3 4 5 6 7 8", "more than a latitude and a longitude: \"7 8\"");
    bad("20-digit degrees", "99999999999999999999 73", "latitude \"99999999999999999999\": must be below 90 degrees");
}

void TestPointParser::readPrintedPointErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(LineResult, result);
    QFETCH(QString, error);

    const DegMinSec untouched{-7, -7, -7};
    DegMinSec lat = untouched;
    DegMinSec lon = untouched;
    plenmark::PointReading reading;
    // A recognisable text placed here beforehand shows that a blank or refused input leaves the
    // reading alone, just as it leaves both angles.
    reading.latitudeAsGiven = "kept";
    std::string message;
    QCOMPARE(plenmark::ReadPrintedPoint(text.toStdString(), lat, lon, reading, message), result);
    QCOMPARE(QString::fromStdString(message), error);
    QCOMPARE(lat, untouched);
    QCOMPARE(lon, untouched);
    QCOMPARE(reading.latitudeAsGiven, std::string("kept"));
}

void TestPointParser::quoteForError_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");

    QTest::newRow("short") << QByteArray("24:25:0") << QByteArray("\"24:25:0\"");
    QTest::newRow("60 bytes kept whole") << QByteArray(60, 'a') << "\"" + QByteArray(60, 'a') + "\"";
    // The limit is 60 bytes of input. Text beyond it is cut, and the full length is given so the
    // reader knows how much is hidden.
    QTest::newRow("61 bytes cut, length shown")
        << QByteArray(61, 'a') << "\"" + QByteArray(60, 'a') + "...\" (61 bytes)";
    // Byte 60 is the first half of a degree sign, so the cut moves back to 59 bytes; half a
    // character would make the message invalid UTF-8. The 62 counts 59 + 2 + 1.
    QTest::newRow("cut before a two-byte character") << QByteArray(59, 'a')
                                                            + "\xC2\xB0"
                                                              "0"
                                                     << "\"" + QByteArray(59, 'a') + "...\" (62 bytes)";
    // The limit counts input and not output: the 60 bytes kept become 240 characters of escapes.
    QTest::newRow("long line of control bytes cut by input bytes")
        << QByteArray(1234, '\x01') << "\"" + QByteArray("\\x01").repeated(60) + "...\" (1234 bytes)";
    // Sent raw to a terminal, ESC [2J would clear the screen. Escaped, it is plain text.
    QTest::newRow("C0 controls and DEL") << QByteArray("a\tb\x7F\x1b[2J") << QByteArray("\"a\\x09b\\x7f\\x1b[2J\"");
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("\"a\\x00b\"");
    // U+009B is a control that some terminals treat like ESC [. It is valid UTF-8 but is shown as
    // its two bytes, in the \x form used for controls.
    QTest::newRow("C1 control U+009B in UTF-8") << QByteArray("24\xC2\x9B"
                                                              "1m")
                                                << QByteArray("\"24\\xc2\\x9b1m\"");
    QTest::newRow("C1 control U+0085") << QByteArray("\xC2\x85") << QByteArray("\"\\xc2\\x85\"");
    QTest::newRow("raw 0x9B byte") << QByteArray("24\x9B"
                                                 "1m")
                                   << QByteArray("\"24\\x9b1m\"");
    QTest::newRow("Latin-1 degree sign") << QByteArray("24\xB0") << QByteArray("\"24\\xb0\"");
    QTest::newRow("truncated sequence at the end") << QByteArray("24\xE2\x80") << QByteArray("\"24\\xe2\\x80\"");
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8, although their
    // bytes have the right general shape. They are escaped byte by byte.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("\"\\xc0\\xaf\"");
    QTest::newRow("UTF-16 surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\"\\xed\\xa0\\x80\"");
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("\"\\xf4\\x90\\x80\\x80\"");
    QTest::newRow("degree sign and prime pass") << QByteArray("24\xC2\xB0"
                                                              "25\xE2\x80\xB2")
                                                << QByteArray("\"24\xC2\xB0"
                                                              "25\xE2\x80\xB2\"");
    QTest::newRow("four-byte character passes") << QByteArray("\xF0\x9F\x97\xBA") << QByteArray("\"\xF0\x9F\x97\xBA\"");
    QTest::newRow("U+00A0 is not a control") << QByteArray("\xC2\xA0") << QByteArray("\"\xC2\xA0\"");
    // A backslash in the input is doubled, so a typed \x41 cannot be mistaken for an escape made
    // by the quoting.
    QTest::newRow("quote and backslash") << QByteArray("a\"b\\x41") << QByteArray("\"a\\\"b\\\\x41\"");
    // Invisible and direction characters passed raw, so that a bad value looked good.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "24:25:0")
                                     << QByteArray("\"\\u{FEFF}24:25:0\"");
    QTest::newRow("zero-width space") << QByteArray("24\xE2\x80\x8B") << QByteArray("\"24\\u{200B}\"");
    QTest::newRow("right-to-left override") << QByteArray("\xE2\x80\xAE"
                                                          "0:52:42")
                                            << QByteArray("\"\\u{202E}0:52:42\"");
    QTest::newRow("line separator") << QByteArray("24\xE2\x80\xA8"
                                                  "73")
                                    << QByteArray("\"24\\u{2028}73\"");
    QTest::newRow("paragraph separator") << QByteArray("\xE2\x80\xA9") << QByteArray("\"\\u{2029}\"");
    QTest::newRow("soft hyphen") << QByteArray("2\xC2\xAD"
                                               "4")
                                 << QByteArray("\"2\\u{AD}4\"");
    // The code point is written in upper-case hex without padding, so U+061C appears as 61C.
    QTest::newRow("Arabic letter mark") << QByteArray("\xD8\x9C") << QByteArray("\"\\u{61C}\"");
    QTest::newRow("first strong isolate") << QByteArray("\xE2\x81\xA8") << QByteArray("\"\\u{2068}\"");
    QTest::newRow("language tag, four bytes") << QByteArray("\xF3\xA0\x80\x81") << QByteArray("\"\\u{E0001}\"");
    // Each character is 3 bytes, so 20 of them fill the 60-byte limit exactly and the last is
    // dropped, even though the escapes alone take 160 characters.
    QTest::newRow("escapes count as their bytes when cut")
        << QByteArray("\xE2\x80\x8B").repeated(21) << "\"" + QByteArray("\\u{200B}").repeated(20) + "...\" (63 bytes)";
    QTest::newRow("Devanagari passes") << QByteArray("\xE0\xA4\x85") << QByteArray("\"\xE0\xA4\x85\"");
}

void TestPointParser::quoteForError()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, quoted);
    QCOMPARE(QByteArray::fromStdString(plenmark::QuoteForError(std::string_view(text.constData(), text.size()))),
             quoted);
}

// Every code point that Qt's Unicode tables call a format character or a line or
// paragraph separator is escaped, and no other assigned character outside the C0 and C1
// controls is; code points Qt does not know yet may go either way.
void TestPointParser::quoteForErrorEscapesEveryInvisibleCharacter()
{
    int wrong = 0;
    // Starts just above the C1 controls, which are written in the \x form and have rows of their
    // own in the table.
    for (char32_t c = 0xA0; c <= 0x10FFFF; ++c) {
        // Surrogates have no UTF-8 encoding, so there is no valid text to build for them.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // By hand: QString takes a leading U+FEFF for a byte-order mark and drops it.
        std::string utf8;
        if (c < 0x800) {
            utf8 = {char(0xC0 | (c >> 6))};
        } else if (c < 0x10000) {
            // Sets the lead byte and the middle one; the last byte has the same shape at every
            // length and is added below. U+200B gives E2 and 80 here, then 8B.
            utf8 = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F))};
        } else {
            utf8 = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F))};
        }
        utf8 += char(0x80 | (c & 0x3F));
        const QByteArray quoted = QByteArray::fromStdString(plenmark::QuoteForError(utf8));
        const bool escaped = quoted.startsWith("\"\\u{");
        const QChar::Category category = QChar::category(c);
        // The quoting and Qt may follow different Unicode releases, so code points unassigned in
        // Qt's tables are not judged.
        if (category == QChar::Other_NotAssigned)
            continue;
        const bool invisible = category == QChar::Other_Format || category == QChar::Separator_Line
                               || category == QChar::Separator_Paragraph;
        // Every mismatch is counted but only the first ten are printed, so a broad failure stays
        // readable. The increment runs only when the two sides differ.
        if (escaped != invisible && ++wrong <= 10)
            qWarning("U+%04X: %s", unsigned(c), quoted.constData());
        if (escaped)
            QCOMPARE(quoted, "\"\\u{" + QByteArray::number(uint(c), 16).toUpper() + "}\"");
    }
    // Checked after the loop, so that one run reports several wrong characters and not just the
    // first.
    QCOMPARE(wrong, 0);
}

void TestPointParser::quoteWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");
    // At 118 bytes the path is well past the 60 where QuoteForError cuts, so this row tells the
    // two functions apart.
    const QByteArray longPath = "/home/" + QByteArray(100, 'a') + "/handout.pdf";
    QTest::newRow("a long file name is not cut") << longPath << "\"" + longPath + "\"";
    QTest::newRow("escapes as in an error line") << QByteArray("/tmp/a\x1b[2J\nb\xE2\x80\xAE\xFF.pdf")
                                                 << QByteArray("\"/tmp/a\\x1b[2J\\x0ab\\u{202E}\\xff.pdf\"");
}

void TestPointParser::quoteWhole()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, quoted);
    QCOMPARE(QByteArray::fromStdString(plenmark::QuoteWhole(text.toStdString())), quoted);
}

// The APPLESS form creates no application object, so code under test here cannot rely on an event
// loop. The .moc include after it is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_APPLESS_MAIN(TestPointParser)
#include "tst_pointparser.moc"
