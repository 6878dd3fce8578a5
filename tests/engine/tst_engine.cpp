// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/angletext.h"
#include "engine/conversions.h"
#include "engine/degminsec.h"
#include "engine/numbering.h"
#include "tests/support/angles.h"

#include <QSet>
#include <QString>
#include <QTest>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

using plenmark::AngleStyle;
using plenmark::DegMinSec;

// Puts AngleStyle into Qt's meta-type system, through which QTest stores the cells of a data table
// and QFETCH reads them back by type. The macro specialises a Qt template, so it has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(plenmark::AngleStyle)

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// The Open Series number at `level` of a point given in D:M:S.
QString Number(const DegMinSec &latitude, const DegMinSec &longitude, int level)
{
    return QString::fromStdString(plenmark::ComposeNumber(
        plenmark::Series::Open, level, plenmark::DmsToSeconds(latitude), plenmark::DmsToSeconds(longitude)));
}

// Block sizes in seconds of arc for levels 1..6, latitude then longitude. Every grid
// starts at 0°, so a point's block along one axis is its seconds divided by the size.
constexpr std::array<std::int32_t, 7> kBlockLatSec = {0, 4 * 3600, 3600, 900, 450, 180, 36};
// Slot 0 is a filler so that a level serves as the index. The axes differ at level 1 alone, where
// a block is 4° high and 6° wide. Levels 4 and 5 both split level 3, into 2 by 2 blocks (900 /
// 450) and 5 by 5 blocks (900 / 180), so 450 need not be a multiple of 180.
constexpr std::array<std::int32_t, 7> kBlockLongSec = {0, 6 * 3600, 3600, 900, 450, 180, 36};

// Checks the shape of the six numbers of one covered point; an empty result means
// that they are well formed.
QString ShapeProblem(const std::array<QString, 7> &n)
{
    static const std::array<int, 7> lengths = {0, 3, 4, 6, 9, 7, 9};
    for (int level = 1; level <= 6; ++level) {
        // The lengths must be settled first, because the code further down picks characters by
        // fixed position, such as n[5][6], and a QString may not be indexed past its end. A "#"
        // from AllNumbers has length 1 and is reported here.
        if (n[level].size() != lengths[level])
            return QStringLiteral("level %1 has length %2").arg(level).arg(n[level].size());
    }
    // Level 3 is extended in two ways: level 4 adds a slash and a quarter, level 5 adds a letter
    // directly. Level 6 extends level 5, so "G43T07I09" is held against "G43T07I" and not against
    // "G43T07/NE".
    if (!n[2].startsWith(n[1]) || !n[3].startsWith(n[2]) || !n[4].startsWith(n[3] + u'/') || !n[5].startsWith(n[3])
        || !n[6].startsWith(n[5]))
        return QStringLiteral("a number does not extend its parent");
    const QChar band = n[1][0];
    // toInt gives 0 for text that is not a number. As 0 lies below the lower bounds of the zone
    // and of both block numbers, a stray letter there is reported as out of range.
    const int zone = n[1].mid(1).toInt();
    const QChar letter250k = n[2][3];
    const int block50k = n[3].mid(4).toInt();
    const QString quarter = n[4].mid(7);
    const QChar letter10k = n[5][6];
    const int block2k = n[6].mid(7).toInt();
    // The upper limits follow from the number of blocks in a parent: 4 × 6 gives the letters A to
    // X, 4 × 4 the numbers 1 to 16, and 5 × 5 the letters A to Y or the numbers 1 to 25.
    if (band < u'B' || band > u'J' || zone < 41 || zone > 47 || letter250k < u'A' || letter250k > u'X' || block50k < 1
        || block50k > 16 || !QStringList{"NW", "NE", "SW", "SE"}.contains(quarter) || letter10k < u'A'
        || letter10k > u'Y' || block2k < 1 || block2k > 25)
        return QStringLiteral("a component is out of range");
    return {};
}

// The numbers of the grid's cells at a point, published or not: the sweeps and the
// labels below are about the grid's lines, which run on through unpublished cells.
std::array<QString, 7> AllNumbers(std::int32_t latSec, std::int32_t longSec)
{
    std::array<QString, 7> n;
    for (int level = 1; level <= 6; ++level) {
        const std::optional<plenmark::Sheet> cell =
            plenmark::GridCellAt(plenmark::Series::Open, level, latSec, longSec);
        // An empty optional becomes "#", which ShapeProblem rejects by its length, so a point
        // without a grid cell fails a sweep. Slot 0 stays empty.
        n[level] = cell ? QString::fromStdString(cell->number) : QStringLiteral("#");
    }
    return n;
}

} // namespace

// QTest runs the private slots in turn. Where a slot has a namesake ending in _data, that one is
// called first to fill a table, and the test then runs once per row, so the two names have to
// match exactly. The class has no members that carry state, so rows do not depend on one another.
class TestEngine : public QObject {
    Q_OBJECT

private slots:
    void dmsToSeconds_data();
    void dmsToSeconds();
    void secondsToDms_data();
    void secondsToDms();
    void secondsRoundTrip_data();
    void secondsRoundTrip();
    void angleText_data();
    void angleText();
    void angleTextOfSeconds_data();
    void angleTextOfSeconds();

    void composeNumber_data();
    void composeNumber();
    void indexSheet_data();
    void indexSheet();
    void coverage_data();
    void coverage();
    void levelOutsideRange_data();
    void levelOutsideRange();
    void blockLabels_data();
    void blockLabels();
    void sweepAcrossLines_data();
    void sweepAcrossLines();
};

void TestEngine::dmsToSeconds_data()
{
    // A row's values go to the columns by position, while QFETCH looks a column up by name and
    // type. A new or reordered column therefore has to be carried through the rows and the test
    // function as well.
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("total");

    QTest::newRow("24°25'0\"") << 24 << 25 << 0 << 87900;
    QTest::newRow("1:25,000 block 7'30\"") << 0 << 7 << 30 << 450;
    QTest::newRow("1:10,000 block 3'") << 0 << 3 << 0 << 180;
    QTest::newRow("1:2,000 block 36\"") << 0 << 0 << 36 << 36;
    QTest::newRow("zero") << 0 << 0 << 0 << 0;
    // The fields are weighted and summed without a range check: 75 × 60 = 4500. SecondsToDms turns
    // 4500 into 1°15'0", so such input does not come back field by field.
    QTest::newRow("75 minutes add in") << 0 << 75 << 0 << 4500;
    QTest::newRow("60 seconds add in") << 0 << 0 << 60 << 60;
    QTest::newRow("negative fields") << -1 << -1 << -1 << -3661;
    // Joining int32 fields used to overflow the int32 total (undefined behaviour).
    QTest::newRow("clamped above") << kIntMax << kIntMax << kIntMax << kIntMax;
    QTest::newRow("clamped below") << kIntMin << 0 << 0 << kIntMin;
    // 596523 × 3600 + 14 × 60 + 7 = 2147482800 + 840 + 7 = 2147483647, so this total is reached by
    // adding, not by clamping. One more second would be the first to be clamped.
    QTest::newRow("largest exact total") << 596523 << 14 << 7 << kIntMax;
}

void TestEngine::dmsToSeconds()
{
    QFETCH(int, degrees);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, total);

    QCOMPARE(plenmark::DmsToSeconds(degrees, minutes, seconds), total);
    QCOMPARE(plenmark::DmsToSeconds(DegMinSec{degrees, minutes, seconds}), total);
}

void TestEngine::secondsToDms_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");

    QTest::newRow("87900") << 87900 << 24 << 25 << 0;
    QTest::newRow("zero") << 0 << 0 << 0 << 0;
    QTest::newRow("one second short of a degree") << 3599 << 0 << 59 << 59;
    QTest::newRow("one degree") << 3600 << 1 << 0 << 0;
    QTest::newRow("75 minutes normalised") << 4500 << 1 << 15 << 0;
    // The split truncates towards zero and each field takes the sign, -3661 being -3600 - 60 - 1,
    // so that adding the fields up again gives the total.
    QTest::newRow("negative total") << -3661 << -1 << -1 << -1;
    QTest::newRow("int32 max") << kIntMax << 596523 << 14 << 7;
    // The magnitude is one larger than that of the int32 maximum, hence 8 seconds where the row
    // above has 7. This value has no positive counterpart in int32, so a split that first negated
    // the total in that type would overflow.
    QTest::newRow("int32 min") << kIntMin << -596523 << -14 << -8;
}

void TestEngine::secondsToDms()
{
    QFETCH(int, total);
    QFETCH(int, degrees);
    QFETCH(int, minutes);
    QFETCH(int, seconds);

    // The table expects 99 nowhere, so an output that SecondsToDms left unwritten would show up as
    // a mismatch.
    std::int32_t d = 99, m = 99, s = 99;
    plenmark::SecondsToDms(total, d, m, s);
    QCOMPARE(d, degrees);
    QCOMPARE(m, minutes);
    QCOMPARE(s, seconds);
    // The outer parentheses keep the preprocessor from reading the commas inside the braces as
    // separators between macro arguments.
    QCOMPARE(plenmark::SecondsToDms(total), (DegMinSec{degrees, minutes, seconds}));
}

void TestEngine::secondsRoundTrip_data()
{
    QTest::addColumn<int>("degrees");
    QTest::newRow("0°") << 0;
    QTest::newRow("4°, southmost entry") << 4;
    QTest::newRow("97°, eastmost entry") << 97;
    QTest::newRow("101°") << 101;
}

// Every minute and second of the degree converts to seconds and back unchanged.
void TestEngine::secondsRoundTrip()
{
    QFETCH(int, degrees);
    for (int minutes = 0; minutes < 60; ++minutes) {
        for (int seconds = 0; seconds < 60; ++seconds) {
            const DegMinSec angle{degrees, minutes, seconds};
            const DegMinSec back = plenmark::SecondsToDms(plenmark::DmsToSeconds(angle));
            // QFAIL leaves the function, so the first mismatch ends the row. The message starts at
            // the minutes because the row's name already gives the degrees that went in.
            if (back != angle)
                QFAIL(qPrintable(QStringLiteral("%1'%2\" came back as %3°%4'%5\"")
                                     .arg(minutes)
                                     .arg(seconds)
                                     .arg(back.degrees)
                                     .arg(back.minutes)
                                     .arg(back.seconds)));
        }
    }
}

void TestEngine::angleText_data()
{
    QTest::addColumn<DegMinSec>("angle");
    QTest::addColumn<AngleStyle>("style");
    QTest::addColumn<QByteArray>("text");

    // The << of a test row is a template and cannot deduce a type from a braced list, so the
    // lambda's parameter types turn {24, 25, 0} into a DegMinSec. The text is kept as bytes, which
    // makes the test compare the UTF-8 marks byte by byte.
    const auto row = [](const char *name, DegMinSec angle, AngleStyle style, const char *text) {
        QTest::newRow(name) << angle << style << QByteArray(text);
    };
    row("colons", {24, 25, 0}, AngleStyle::Colons, "24:25:0");
    row("colons, one-digit fields unpadded", {4, 5, 6}, AngleStyle::Colons, "4:5:6");
    row("colons, negative fields", {-1, -1, -1}, AngleStyle::Colons, "-1:-1:-1");
    row("colon columns", {24, 15, 0}, AngleStyle::ColonColumns, "24:15:00");
    row("colon columns, degrees unpadded", {4, 0, 7}, AngleStyle::ColonColumns, "4:00:07");
    row("colon columns, 100 degrees", {100, 59, 59}, AngleStyle::ColonColumns, "100:59:59");

    row("reading", {24, 25, 0}, AngleStyle::Reading, "24°25′0″");
    row("reading, whole degree", {24, 0, 0}, AngleStyle::Reading, "24°0′0″");
    row("reading, one-digit fields unpadded", {4, 7, 30}, AngleStyle::Reading, "4°7′30″");
    // Nothing is carried when the fields are given one by one. The same angle passed as 4560
    // seconds would first be split and read 1°16′0″.
    row("reading, fields as they stand", {0, 75, 60}, AngleStyle::Reading, "0°75′60″");
    row("reading columns", {78, 2, 2}, AngleStyle::ReadingColumns, "78°02′02″");
    row("reading columns, degrees unpadded", {4, 0, 0}, AngleStyle::ReadingColumns, "4°00′00″");
    row("reading columns, two-digit fields as they stand", {30, 19, 28}, AngleStyle::ReadingColumns, "30°19′28″");

    row("edge, whole degree", {24, 0, 0}, AngleStyle::Edge, "24°");
    row("edge, minutes", {24, 15, 0}, AngleStyle::Edge, "24°15′");
    row("edge, minutes and seconds", {24, 7, 30}, AngleStyle::Edge, "24°7′30″");
    // This style drops zero fields from the right-hand end. Here the seconds are not zero, so the
    // zero minutes before them have to stay.
    row("edge, seconds under a whole degree", {24, 0, 36}, AngleStyle::Edge, "24°0′36″");
    row("edge, zero", {0, 0, 0}, AngleStyle::Edge, "0°");

    // The diagram's labels are pinned by its pixel tests: straight marks, two-digit fields.
    row("diagram, whole degree", {24, 0, 0}, AngleStyle::DiagramMinutes, "24°00'");
    row("diagram, whole degree with seconds", {24, 0, 0}, AngleStyle::DiagramSeconds, "24°00'00\"");
    row("diagram, one-digit minutes padded", {73, 7, 30}, AngleStyle::DiagramSeconds, "73°07'30\"");
    // The seconds are cut off, not rounded: 7'30" becomes 07' and not 08'.
    row("diagram, seconds left out", {73, 7, 30}, AngleStyle::DiagramMinutes, "73°07'");
    row("diagram, one-digit degrees padded", {5, 5, 5}, AngleStyle::DiagramSeconds, "05°05'05\"");
    row("diagram, 100 degrees", {100, 0, 0}, AngleStyle::DiagramMinutes, "100°00'");
    // Padding goes to a width of two characters with the sign counted in, so "-5" is already full
    // and gets no zero.
    row("diagram, -5 is two characters", {-5, -5, -5}, AngleStyle::DiagramSeconds, "-5°-5'-5\"");
    row("diagram, fields as they stand", {0, 75, 60}, AngleStyle::DiagramSeconds, "00°75'60\"");
}

void TestEngine::angleText()
{
    QFETCH(DegMinSec, angle);
    QFETCH(AngleStyle, style);
    QFETCH(QByteArray, text);

    QCOMPARE(QByteArray::fromStdString(plenmark::AngleText(angle, style)), text);
}

// Covers the overload that takes a total. The expected text is that of the split fields: 87750 -
// 24 × 3600 leaves 1350 seconds, which is 22′30″.
void TestEngine::angleTextOfSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<AngleStyle>("style");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("24°15′ at an edge") << 87300 << AngleStyle::Edge << QByteArray("24°15′");
    QTest::newRow("24° at an edge") << 86400 << AngleStyle::Edge << QByteArray("24°");
    QTest::newRow("24°22′30″ at an edge") << 87750 << AngleStyle::Edge << QByteArray("24°22′30″");
    QTest::newRow("24°25′0″ to read") << 87900 << AngleStyle::Reading << QByteArray("24°25′0″");
    QTest::newRow("last second of 38° to read") << 38 * 3600 - 1 << AngleStyle::Reading << QByteArray("37°59′59″");
    QTest::newRow("bounds column") << 87300 << AngleStyle::ColonColumns << QByteArray("24:15:00");
    QTest::newRow("command line") << 87900 << AngleStyle::Colons << QByteArray("24:25:0");
    QTest::newRow("negative total, as SecondsToDms splits it") << -3661 << AngleStyle::Colons << QByteArray("-1:-1:-1");
}

void TestEngine::angleTextOfSeconds()
{
    QFETCH(int, seconds);
    QFETCH(AngleStyle, style);
    QFETCH(QByteArray, text);

    QCOMPARE(QByteArray::fromStdString(plenmark::AngleText(seconds, style)), text);
}

void TestEngine::composeNumber_data()
{
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("number");

    struct Point {
        const char *name;
        DegMinSec latitude;
        DegMinSec longitude;
        std::array<const char *, 6> numbers;
    };
    // For the first point 87900 / 14400 = 6 gives band G, six letters after A, and 264300 / 21600
    // = 12 gives zone 31 + 12 = 43. Both coordinates lie 10' past the south-west corner of the 15'
    // sheet, beyond its middle at 7'30", hence NE. The numbers can stop part of the way down: 4°
    // N, 92° E has an index sheet but "#" from level 2 on.
    const Point points[] = {
        {"24°25' N 73°25' E", {24, 25, 0}, {73, 25, 0}, {"G43", "G43T", "G43T07", "G43T07/NE", "G43T07I", "G43T07I09"}},
        {"corner of four 1:50,000 sheets",
         {24, 30, 0},
         {73, 30, 0},
         {"G43", "G43T", "G43T10", "G43T10/SW", "G43T10U", "G43T10U05"}},
        {"centre of a 1:50,000 sheet",
         {24, 7, 30},
         {73, 7, 30},
         {"G43", "G43T", "G43T04", "G43T04/NE", "G43T04M", "G43T04M13"}},
        {"corner of four index sheets",
         {28, 0, 0},
         {78, 0, 0},
         {"H44", "H44S", "H44S04", "H44S04/SW", "H44S04U", "H44S04U05"}},
        {"7° N 93°45' E", {7, 0, 0}, {93, 45, 0}, {"B46", "B46D", "B46D16", "B46D16/SW", "B46D16U", "B46D16U05"}},
        {"southmost band edge", {4, 0, 0}, {92, 0, 0}, {"B46", "#", "#", "#", "#", "#"}},
        {"north-east corner of the entry range", {36, 59, 59}, {77, 59, 59}, {"J43", "#", "#", "#", "#", "#"}},
        {"on a 36\" meridian", {8, 0, 0}, {76, 57, 36}, {"C43", "C43W", "#", "#", "#", "#"}},
        {"north edge of the Bay of Bengal gap", {21, 0, 0}, {88, 0, 0}, {"F45", "F45Q", "#", "#", "#", "#"}},
        {"inside the Bay of Bengal gap", {20, 59, 59}, {88, 0, 0}, {"F45", "#", "#", "#", "#", "#"}},
        {"Arabian Sea", {10, 0, 0}, {70, 0, 0}, {"#", "#", "#", "#", "#", "#"}},
        // Zone 42 used to be given to 64°-65° E, whose zone (60° E to 66° E) is 41, of
        // which no sheet is published.
        {"west of zone 42", {25, 30, 0}, {64, 30, 0}, {"#", "#", "#", "#", "#", "#"}},
    };
    for (const Point &p : points) {
        for (int level = 1; level <= 6; ++level)
            QTest::addRow("%s, level %d", p.name, level)
                << p.latitude << p.longitude << level << QString::fromLatin1(p.numbers[level - 1]);
    }
}

void TestEngine::composeNumber()
{
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(int, level);
    QFETCH(QString, number);

    QCOMPARE(Number(latitude, longitude, level), number);
}

void TestEngine::indexSheet_data()
{
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<QString>("number");

    // A plain literal streamed into a row is stored as a QString, so the column it lands in must
    // be declared with that type.
    QTest::newRow("64° E, zone 41 not published") << DegMinSec{25, 0, 0} << DegMinSec{64, 0, 0} << "#";
    QTest::newRow("66° E - 1 s") << DegMinSec{25, 0, 0} << DegMinSec{65, 59, 59} << "#";
    // 66 × 3600 / 21600 is exactly 11, which is zone 31 + 11 = 42. One second less divides to 10
    // and belongs to zone 41.
    QTest::newRow("66° E starts zone 42") << DegMinSec{25, 0, 0} << DegMinSec{66, 0, 0} << "G42";
    QTest::newRow("72° E - 1 s") << DegMinSec{25, 0, 0} << DegMinSec{71, 59, 59} << "G42";
    QTest::newRow("72° E starts zone 43") << DegMinSec{25, 0, 0} << DegMinSec{72, 0, 0} << "G43";
    QTest::newRow("100° E - 1 s") << DegMinSec{25, 0, 0} << DegMinSec{99, 59, 59} << "G47";
    QTest::newRow("4° N") << DegMinSec{4, 0, 0} << DegMinSec{92, 0, 0} << "B46";
    QTest::newRow("8° N - 1 s") << DegMinSec{7, 59, 59} << DegMinSec{92, 0, 0} << "B46";
    QTest::newRow("8° N starts band C") << DegMinSec{8, 0, 0} << DegMinSec{92, 0, 0} << "C46";
    QTest::newRow("40° N - 1 s") << DegMinSec{39, 59, 59} << DegMinSec{77, 0, 0} << "J43";
}

void TestEngine::indexSheet()
{
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(QString, number);

    QCOMPARE(Number(latitude, longitude, 1), number);
}

void TestEngine::coverage_data()
{
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<bool>("covered");

    auto row = [](const char *name, DegMinSec lat, DegMinSec lon, bool covered) {
        QTest::newRow(name) << lat << lon << covered;
    };
    // The edges of the 32 published index sheets, B46 to J44.
    row("4° N - 1 s", {3, 59, 59}, {92, 0, 0}, false);
    row("4° N", {4, 0, 0}, {92, 0, 0}, true);
    row("40° N - 1 s", {39, 59, 59}, {77, 0, 0}, true);
    row("40° N", {40, 0, 0}, {77, 0, 0}, false);
    row("66° E - 1 s", {30, 0, 0}, {65, 59, 59}, false);
    row("66° E", {30, 0, 0}, {66, 0, 0}, true);
    row("102° E - 1 s", {30, 0, 0}, {101, 59, 59}, true);
    row("102° E", {30, 0, 0}, {102, 0, 0}, false);
    // E42 spans 16° to 20° N and 66° to 72° E. This point is the last second before both its north
    // and east edges, and the next two rows show that the neighbours across those edges are
    // covered.
    row("E42 in the Arabian Sea, north-east corner - 1 s", {19, 59, 59}, {71, 59, 59}, false);
    row("F42, north of it", {20, 0, 0}, {71, 0, 0}, true);
    row("E43, east of it", {19, 59, 59}, {72, 0, 0}, true);
    row("D45 in the Bay of Bengal", {15, 59, 59}, {89, 59, 59}, false);
    row("E45, north of it", {16, 0, 0}, {84, 0, 0}, true);
    row("E46, listed", {16, 0, 0}, {90, 0, 0}, true);
    row("J44, listed", {39, 0, 0}, {83, 59, 59}, true);
    // Numbered until the index's list was followed: I42, B44, J45 to J47.
    row("I42, not listed", {32, 0, 0}, {71, 59, 59}, false);
    row("B44, not listed", {6, 0, 0}, {80, 0, 0}, false);
    row("J45, not listed", {36, 0, 0}, {84, 0, 0}, false);
    row("J47, not listed", {39, 59, 59}, {101, 59, 59}, false);
    row("negative total", {0, 0, -1}, {77, 0, 0}, false);
    // 3 × 3600 + 60 × 60 = 14400, exactly 4°, so coverage goes by the total and not by the degrees
    // field.
    row("minutes carried over 4° N", {3, 60, 0}, {92, 0, 0}, true);
    // DmsToSeconds clamps this to the int32 maximum. A wrapped product could instead land on a
    // published sheet and make the point look covered.
    row("huge degrees", {kIntMax, 0, 0}, {77, 0, 0}, false);
    row("lowest degrees", {kIntMin, 0, 0}, {kIntMin, 0, 0}, false);
}

void TestEngine::coverage()
{
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(bool, covered);

    // IsNumbered and the level 1 number are asked separately and have to agree. Covered means that
    // an index sheet exists; finer levels may still give "#".
    QCOMPARE(plenmark::IsNumbered(plenmark::Series::Open, plenmark::DmsToSeconds(latitude),
                                  plenmark::DmsToSeconds(longitude)),
             covered);
    QCOMPARE(Number(latitude, longitude, 1) == u"#", !covered);
}

void TestEngine::levelOutsideRange_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("0, the idle level") << 0;
    QTest::newRow("7") << 7;
    QTest::newRow("-1") << -1;
    QTest::newRow("int max") << int{kIntMax};
}

// A level outside 1..6 names no sheet; an uncovered point stays "#" whatever the level.
void TestEngine::levelOutsideRange()
{
    QFETCH(int, level);
    QCOMPARE(Number({24, 25, 0}, {73, 25, 0}, level), QString());
    QCOMPARE(Number({10, 0, 0}, {70, 0, 0}, level), QStringLiteral("#"));
}

void TestEngine::blockLabels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("labels"); // north-west block first

    // One loop to 25 fills all four lists, the shorter ones stopping at 24 and 16. The test checks
    // the first entry by position and the others by membership, so their order does not matter.
    QStringList letters24, letters25, twoDigits16, twoDigits25;
    for (int i = 0; i < 25; ++i) {
        if (i < 24)
            letters24 << QString(QChar(u'A' + i));
        letters25 << QString(QChar(u'A' + i));
        if (i < 16)
            twoDigits16 << QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
        twoDigits25 << QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
    }
    QTest::newRow("1:250,000 in G43") << 2 << letters24;
    QTest::newRow("1:50,000 in G43T") << 3 << twoDigits16;
    QTest::newRow("1:25,000 in G43T07") << 4 << QStringList{"NW", "NE", "SW", "SE"};
    QTest::newRow("1:10,000 in G43T07") << 5 << letters25;
    QTest::newRow("1:2,000 in G43T07I") << 6 << twoDigits25;
}

// The centres of all blocks of one parent sheet get the full set of labels, each once,
// and the north-west block gets the first label.
void TestEngine::blockLabels()
{
    QFETCH(int, level);
    QFETCH(QStringList, labels);

    // The parent of each level's blocks around 24°25' N, 73°25' E, as a south-west
    // corner and a size in seconds of arc.
    const int parentLevel = level == 6 ? 5 : level == 5 ? 3 : level - 1;
    const std::int32_t pointLat = plenmark::DmsToSeconds(24, 25, 0);
    const std::int32_t pointLong = plenmark::DmsToSeconds(73, 25, 0);
    // Levels 4 and 5 share the 1:50,000 sheet as their parent, which is why parentLevel is not
    // simply one less. The sizes must be read at parentLevel for the counts to come out right: 900
    // / 180 = 5 rows at level 5.
    const std::int32_t parentHeight = kBlockLatSec[parentLevel];
    const std::int32_t parentWidth = kBlockLongSec[parentLevel];
    // Integer division drops the remainder: 87900 / 900 = 97, and 97 × 900 = 87300, which is
    // 24°15', the sheet's south edge.
    const std::int32_t south = pointLat / parentHeight * parentHeight;
    const std::int32_t west = pointLong / parentWidth * parentWidth;
    const std::int32_t height = kBlockLatSec[level];
    const std::int32_t width = kBlockLongSec[level];
    const QString parent = AllNumbers(pointLat, pointLong)[parentLevel];

    QSet<QString> seen;
    for (std::int32_t row = 0; row < parentHeight / height; ++row) {
        for (std::int32_t column = 0; column < parentWidth / width; ++column) {
            // Rows count from the north, so the first pass meets the north-west block. Half a
            // block is taken off to stay clear of the dividing lines: at level 6, row 0 gives
            // 87840 + 180 - 0 - 18 = 88002, or 24°26'42".
            const std::int32_t lat = south + parentHeight - row * height - height / 2;
            const std::int32_t lon = west + column * width + width / 2;
            const QString number = AllNumbers(lat, lon)[level];
            QVERIFY2(number.startsWith(parent), qPrintable(number));
            // Level 4 has a slash between parent and label; skipping it leaves "NE" of
            // "G43T07/NE".
            const QString label = number.mid(parent.size() + (level == 4 ? 1 : 0));
            QVERIFY2(labels.contains(label), qPrintable(label));
            QVERIFY2(!seen.contains(label), qPrintable(label));
            seen.insert(label);
            if (row == 0 && column == 0)
                QCOMPARE(label, labels.first());
        }
    }
    // The loop has shown that the labels come from the list and do not repeat, so equal sizes mean
    // that none is missing.
    QCOMPARE(seen.size(), labels.size());
}

void TestEngine::sweepAcrossLines_data()
{
    QTest::addColumn<bool>("alongMeridian"); // true: latitude varies
    QTest::addColumn<DegMinSec>("fixed");
    QTest::addColumn<DegMinSec>("from");
    QTest::addColumn<DegMinSec>("to");

    QTest::newRow("73°25' E, 20° to 28° N")
        << true << DegMinSec{73, 25, 0} << DegMinSec{20, 0, 0} << DegMinSec{28, 0, 0};
    // 280800 seconds is a multiple of each block width, so the whole walk follows a line between
    // blocks at all six levels.
    QTest::newRow("78° E on a zone edge, 24° to 32° N")
        << true << DegMinSec{78, 0, 0} << DegMinSec{24, 0, 0} << DegMinSec{32, 0, 0};
    QTest::newRow("93°45'36\" E, 4° to 12° N")
        << true << DegMinSec{93, 45, 36} << DegMinSec{4, 0, 0} << DegMinSec{12, 0, 0};
    QTest::newRow("24°25' N, 70° to 80° E")
        << false << DegMinSec{24, 25, 0} << DegMinSec{70, 0, 0} << DegMinSec{80, 0, 0};
    QTest::newRow("28° N on a band edge, 76° to 80° E")
        << false << DegMinSec{28, 0, 0} << DegMinSec{76, 0, 0} << DegMinSec{80, 0, 0};
    QTest::newRow("31°59'59\" N, 94° to 100° E - 1 s")
        << false << DegMinSec{31, 59, 59} << DegMinSec{94, 0, 0} << DegMinSec{99, 59, 59};
}

// Walks one second at a time across every dividing line of a strip. Each point's numbers
// must be well formed, and at each level a point must share its number with the point
// one second south (or west) exactly when both lie in the same block of that level's
// grid, so that a point on a dividing line goes with the block north (or east) of it.
void TestEngine::sweepAcrossLines()
{
    QFETCH(bool, alongMeridian);
    QFETCH(DegMinSec, fixed);
    QFETCH(DegMinSec, from);
    QFETCH(DegMinSec, to);

    const std::int32_t fixedSec = plenmark::DmsToSeconds(fixed);
    const std::array<std::int32_t, 7> &sizes = alongMeridian ? kBlockLatSec : kBlockLongSec;
    auto numbersAt = [&](std::int32_t sec) {
        return alongMeridian ? AllNumbers(sec, fixedSec) : AllNumbers(fixedSec, sec);
    };

    // The starting point only seeds the comparison. The loop begins one second later because each
    // step looks back at the point before it.
    std::array<QString, 7> previous = numbersAt(plenmark::DmsToSeconds(from));
    for (std::int32_t sec = plenmark::DmsToSeconds(from) + 1; sec <= plenmark::DmsToSeconds(to); ++sec) {
        const std::array<QString, 7> current = numbersAt(sec);
        const QString where = QString::fromStdString(plenmark::AngleText(sec, AngleStyle::Reading));
        const QString shape = ShapeProblem(current);
        if (!shape.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1: %2: %3 %4").arg(where, shape, current[4], current[6])));
        for (int level = 1; level <= 6; ++level) {
            // At 24°15' N, 87300 / 900 = 97 but 87299 / 900 = 96, so the level 3 number must
            // change, while division by 3600 gives 24 for both and level 2 must not. Truncation
            // equals rounding down here because the strips lie at positive coordinates.
            const bool sameBlock = sec / sizes[level] == (sec - 1) / sizes[level];
            if ((current[level] == previous[level]) != sameBlock)
                QFAIL(qPrintable(QStringLiteral("%1: level %2 gives %3 after %4")
                                     .arg(where)
                                     .arg(level)
                                     .arg(current[level], previous[level])));
        }
        previous = current;
    }
}

// The tests need no application object, so this main creates none. The moc output is included
// below because a Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
