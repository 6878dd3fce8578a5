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

Q_DECLARE_METATYPE(plenmark::LineResult)

class TestPointParser : public QObject {
    Q_OBJECT

private slots:
    void parseCoordinate_data();
    void parseCoordinate();
    void parsePointLine_data();
    void parsePointLine();
    void quickPathAgreesWithParsePointLine();
    void quoteForError_data();
    void quoteForError();
    void quoteForErrorEscapesEveryInvisibleCharacter();
    void quoteWhole_data();
    void quoteWhole();
};

void TestPointParser::parseCoordinate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<DegMinSec>("angle"); // when error is empty
    QTest::addColumn<QString>("error");

    auto good = [](const char *name, const char *text, bool latitude, DegMinSec angle) {
        QTest::newRow(name) << QByteArray(text) << latitude << angle << QString();
    };
    auto bad = [](const char *name, const char *text, bool latitude, const char *error) {
        QTest::newRow(name) << QByteArray(text) << latitude << DegMinSec{} << QString(error);
    };

    good("D:M:S", "24:25:0", true, {24, 25, 0});
    good("D:M:S with leading zeros", "073:07:30", false, {73, 7, 30});
    good("zero", "0:0:0", true, {0, 0, 0});
    good("latitude 90° - 1 s", "89:59:59", true, {89, 59, 59});
    good("longitude 180° - 1 s", "179:59:59", false, {179, 59, 59});
    bad("latitude 90°", "90:0:0", true, "latitude \"90:0:0\": must be below 90 degrees");
    bad("longitude 180°", "180:0:0", false, "longitude \"180:0:0\": must be below 180 degrees");
    bad("60 minutes", "24:60:0", true, "latitude \"24:60:0\": minutes must be 0 to 59");
    bad("60 seconds", "24:0:60", true, "latitude \"24:0:60\": seconds must be 0 to 59");
    bad("two fields", "24:25", true, "latitude \"24:25\": expected D:M:S");
    bad("four fields", "24:25:0:0", true, "latitude \"24:25:0:0\": expected D:M:S");
    bad("empty field", "24::0", true, "latitude \"24::0\": D:M:S takes whole numbers");
    bad("decimal seconds", "24:25:0.5", true, "latitude \"24:25:0.5\": D:M:S takes whole numbers");
    bad("20-digit degrees", "99999999999999999999:0:0", true,
        "latitude \"99999999999999999999:0:0\": must be below 90 degrees");
    bad("20-digit minutes", "24:99999999999999999999:0", true,
        "latitude \"24:99999999999999999999:0\": minutes must be 0 to 59");

    good("whole decimal degrees", "24", true, {24, 0, 0});
    good("half a degree", "24.5", true, {24, 30, 0});
    good("24°25' in decimals", "24.4166667", true, {24, 25, 0});
    good("long fraction", "24.41666666666666666666666666", true, {24, 25, 0});
    good("rounds down", "24.0001", true, {24, 0, 0});
    good("half a second rounds up", "0.00125", true, {0, 0, 5});
    good("just under half a second rounds down", "0.0012499999999999999999", true, {0, 0, 4});
    good("rounding carries into minutes", "24.01665", true, {24, 1, 0});
    good("rounding carries into degrees", "24.99999999", true, {25, 0, 0});
    // Cut to its first 15 digits, a fraction a hair past a half second rounded down.
    good("half a second past 15 digits rounds up", "0.0001388888888888889", true, {0, 0, 1});
    good("just under half a second past 15 digits", "0.0001388888888888888", true, {0, 0, 0});
    good("longitude past 100°", "100.5", false, {100, 30, 0});
    bad("latitude rounding to 90°", "89.99999999", true,
        "latitude \"89.99999999\": rounds to 90 degrees; must be below 90 degrees");
    bad("longitude rounding to 180°", "179.9999999", false,
        "longitude \"179.9999999\": rounds to 180 degrees; must be below 180 degrees");
    bad("latitude 90.0", "90.0", true, "latitude \"90.0\": must be below 90 degrees");
    bad("trailing dot", "24.", true, "latitude \"24.\": not D:M:S or decimal degrees");
    bad("leading dot", ".5", true, "latitude \".5\": not D:M:S or decimal degrees");
    bad("two dots", "24.5.1", true, "latitude \"24.5.1\": not D:M:S or decimal degrees");
    bad("plus sign", "+24", true, "latitude \"+24\": not D:M:S or decimal degrees");
    bad("exponent", "2.4e1", true, "latitude \"2.4e1\": not D:M:S or decimal degrees");
    bad("hemisphere letter", "24.5N", true, "latitude \"24.5N\": not D:M:S or decimal degrees");
    bad("decimal comma", "24,5", true, "latitude \"24,5\": not D:M:S or decimal degrees");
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

    const DegMinSec untouched{-7, -7, -7};
    DegMinSec result = untouched;
    std::string message;
    const bool ok =
        plenmark::ParseCoordinate(std::string_view(text.constData(), text.size()),
                                  latitude ? plenmark::Axis::Latitude : plenmark::Axis::Longitude, result, message);
    QCOMPARE(QString::fromStdString(message), error);
    QCOMPARE(ok, error.isEmpty());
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
    auto other = [](const char *name, const QByteArray &line, LineResult result, const char *error) {
        QTest::newRow(name) << line << result << DegMinSec{} << DegMinSec{} << QString(error);
    };

    point("one blank", "24:25:0 73:25:0", {24, 25, 0}, {73, 25, 0});
    point("tab and blanks", "24:25:0 \t 73:25:0", {24, 25, 0}, {73, 25, 0});
    point("comma", "24.5,73.5", {24, 30, 0}, {73, 30, 0});
    point("comma with blanks around", " 24.5 ,  73.5 ", {24, 30, 0}, {73, 30, 0});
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
    other("blank inside a comma field", "24 5, 73", LineResult::Error, "expected LAT and LON: \"24 5, 73\"");
    other("bad longitude", "24:25:0 73:61:0", LineResult::Error, "longitude \"73:61:0\": minutes must be 0 to 59");
    other("latitude reported first", "91 200", LineResult::Error, "latitude \"91\": must be below 90 degrees");
    other("control byte", QByteArray("24\x01 73"), LineResult::Error,
          "latitude \"24\\x01\": not D:M:S or decimal degrees");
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
    QCOMPARE(plenmark::ParsePointLine(std::string_view(line.constData(), line.size()), lat, lon, message), result);
    QCOMPARE(QString::fromStdString(message), error);
    if (result == LineResult::Point) {
        QCOMPARE(lat, latitude);
        QCOMPARE(lon, longitude);
    }
}

// ParsePointLineSeconds reads the common forms on a path of its own. Over lines of
// every form, good and bad, built from a fixed seed it must give what ParsePointLine
// gives: the same result, the same error and the same angles.
void TestPointParser::quickPathAgreesWithParsePointLine()
{
    std::mt19937 random(20260611);
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const char *const separators[] = {" ", "\t", ",", ", ", " ,", " , ", "  ", ",,", "", ";", " \t "};
    const char *const ends[] = {"", "", "\r", " ", "\t\r", "\r ", "x", ",", " 5", "\n"};
    const char *const noise = "0123456789:.,- \t\rx";
    auto field = [&](bool latitude) {
        std::string text;
        switch (pick(8)) {
        case 0: // D:M:S, sometimes out of range or with other widths
            text = std::to_string(pick(latitude ? 95 : 185)) + ':' + std::to_string(pick(63)) + ':'
                   + std::to_string(pick(63));
            break;
        case 1:
            text = "0" + std::to_string(pick(200)) + ":0" + std::to_string(pick(10)) + ":" + std::to_string(pick(600));
            break;
        case 2: { // decimals with any number of fraction digits
            text = std::to_string(pick(latitude ? 92 : 182)) + '.';
            const int digits = pick(22);
            for (int i = 0; i < digits; ++i)
                text += static_cast<char>('0' + pick(10));
            break;
        }
        case 3: // near the rounding limits and the half second
            text = std::string(latitude ? "89" : "179") + (pick(2) ? ".9998" : ".99999999") + std::to_string(pick(100));
            break;
        case 4:
            text = "0.0012" + std::string(static_cast<std::size_t>(pick(12)), pick(2) ? '4' : '9')
                   + std::to_string(pick(10));
            break;
        case 5:
            text = std::to_string(pick(1000));
            break;
        default: { // anything
            const int length = pick(12);
            for (int i = 0; i < length; ++i)
                text += noise[pick(static_cast<int>(std::strlen(noise)))];
        }
        }
        return text;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::string line =
            std::string(pick(3) == 0 ? " " : "") + field(true) + separators[pick(11)] + field(false) + ends[pick(10)];
        DegMinSec latitude;
        DegMinSec longitude;
        std::string slowError;
        const LineResult slow = plenmark::ParsePointLine(line, latitude, longitude, slowError);
        std::int32_t latSec = -1;
        std::int32_t lonSec = -1;
        std::string quickError;
        const LineResult quick = plenmark::ParsePointLineSeconds(line, latSec, lonSec, quickError);
        const QByteArray shown = QByteArray::fromStdString(line);
        QVERIFY2(quick == slow, shown.constData());
        QVERIFY2(quickError == slowError, shown.constData());
        if (slow == LineResult::Point) {
            QVERIFY2(latSec == plenmark::DmsToSeconds(latitude), shown.constData());
            QVERIFY2(lonSec == plenmark::DmsToSeconds(longitude), shown.constData());
        }
    }
}

void TestPointParser::quoteForError_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");

    QTest::newRow("short") << QByteArray("24:25:0") << QByteArray("\"24:25:0\"");
    QTest::newRow("60 bytes kept whole") << QByteArray(60, 'a') << "\"" + QByteArray(60, 'a') + "\"";
    QTest::newRow("61 bytes cut, length shown")
        << QByteArray(61, 'a') << "\"" + QByteArray(60, 'a') + "...\" (61 bytes)";
    QTest::newRow("cut before a two-byte character") << QByteArray(59, 'a')
                                                            + "\xC2\xB0"
                                                              "0"
                                                     << "\"" + QByteArray(59, 'a') + "...\" (62 bytes)";
    QTest::newRow("long line of control bytes cut by input bytes")
        << QByteArray(1234, '\x01') << "\"" + QByteArray("\\x01").repeated(60) + "...\" (1234 bytes)";
    QTest::newRow("C0 controls and DEL") << QByteArray("a\tb\x7F\x1b[2J") << QByteArray("\"a\\x09b\\x7f\\x1b[2J\"");
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("\"a\\x00b\"");
    QTest::newRow("C1 control U+009B in UTF-8") << QByteArray("24\xC2\x9B"
                                                              "1m")
                                                << QByteArray("\"24\\xc2\\x9b1m\"");
    QTest::newRow("C1 control U+0085") << QByteArray("\xC2\x85") << QByteArray("\"\\xc2\\x85\"");
    QTest::newRow("raw 0x9B byte") << QByteArray("24\x9B"
                                                 "1m")
                                   << QByteArray("\"24\\x9b1m\"");
    QTest::newRow("Latin-1 degree sign") << QByteArray("24\xB0") << QByteArray("\"24\\xb0\"");
    QTest::newRow("truncated sequence at the end") << QByteArray("24\xE2\x80") << QByteArray("\"24\\xe2\\x80\"");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("\"\\xc0\\xaf\"");
    QTest::newRow("UTF-16 surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\"\\xed\\xa0\\x80\"");
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("\"\\xf4\\x90\\x80\\x80\"");
    QTest::newRow("degree sign and prime pass") << QByteArray("24\xC2\xB0"
                                                              "25\xE2\x80\xB2")
                                                << QByteArray("\"24\xC2\xB0"
                                                              "25\xE2\x80\xB2\"");
    QTest::newRow("four-byte character passes") << QByteArray("\xF0\x9F\x97\xBA") << QByteArray("\"\xF0\x9F\x97\xBA\"");
    QTest::newRow("U+00A0 is not a control") << QByteArray("\xC2\xA0") << QByteArray("\"\xC2\xA0\"");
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
    QTest::newRow("Arabic letter mark") << QByteArray("\xD8\x9C") << QByteArray("\"\\u{61C}\"");
    QTest::newRow("first strong isolate") << QByteArray("\xE2\x81\xA8") << QByteArray("\"\\u{2068}\"");
    QTest::newRow("language tag, four bytes") << QByteArray("\xF3\xA0\x80\x81") << QByteArray("\"\\u{E0001}\"");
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
    for (char32_t c = 0xA0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // By hand: QString takes a leading U+FEFF for a byte-order mark and drops it.
        std::string utf8;
        if (c < 0x800) {
            utf8 = {char(0xC0 | (c >> 6))};
        } else if (c < 0x10000) {
            utf8 = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F))};
        } else {
            utf8 = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F))};
        }
        utf8 += char(0x80 | (c & 0x3F));
        const QByteArray quoted = QByteArray::fromStdString(plenmark::QuoteForError(utf8));
        const bool escaped = quoted.startsWith("\"\\u{");
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_NotAssigned)
            continue;
        const bool invisible = category == QChar::Other_Format || category == QChar::Separator_Line
                               || category == QChar::Separator_Paragraph;
        if (escaped != invisible && ++wrong <= 10)
            qWarning("U+%04X: %s", unsigned(c), quoted.constData());
        if (escaped)
            QCOMPARE(quoted, "\"\\u{" + QByteArray::number(uint(c), 16).toUpper() + "}\"");
    }
    QCOMPARE(wrong, 0);
}

void TestPointParser::quoteWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");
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

QTEST_APPLESS_MAIN(TestPointParser)
#include "tst_pointparser.moc"
