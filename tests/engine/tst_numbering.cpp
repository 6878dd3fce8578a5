// SPDX-License-Identifier: GPL-3.0-or-later
// The level tables at work: the numbers of worked points in both series, the lettering
// and numbering order of every level, the old-series index compiled from its data file,
// what each series numbers, and the tree that ComposeAllLevels writes.
#include "engine/indexsheets.h"
#include "engine/numbering.h"
#include "tests/engine/sheetprinters.h"
#include "tests/support/angles.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <cstdint>

#include <algorithm>
#include <optional>
#include <string>

using namespace plenmark;
using testsupport::Dms;

namespace {

// Holds the numbering engine to worked points, block grids and the old-series index, and looks for
// contradictions between its entry points. Sec turns degrees, minutes and seconds into the whole
// seconds the engine calls take: 24°25′ is (24 × 60 + 25) × 60 = 87,900. One point is then put
// through several calls, such as ComposeAllLevels, ComposeNumber and IsNumbered, whose answers
// have to agree, with "#" standing for no number. Blocks own their south and west edges, so many
// cases sit on a dividing line or one second short of it.
std::int32_t Sec(const DegMinSec &angle)
{
    return (angle.degrees * 60 + angle.minutes) * 60 + angle.seconds;
}

// The view need not end in a null, so its length is passed on. The QString holds its own copy of
// the characters.
QString Text(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The result of ComposeAllLevels is ignored on purpose: for a point without a number the list is
// expected to hold "#" once per level, not to be empty.
QStringList AllNumbers(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    LevelNumbers numbers;
    ComposeAllLevels(series, latSec, lonSec, numbers);
    QStringList list;
    for (int level = 1; level <= numbers.levels; ++level)
        list << Text(numbers.Number(level));
    return list;
}

} // namespace

class TestNumbering : public QObject {
    Q_OBJECT

private slots:
    void workedPoints_data();
    void workedPoints();
    void blockOrder_data();
    void blockOrder();
    void oldSeriesIndex_data();
    void oldSeriesIndex();
    void indexRowsFromTheDataFile();
    void numberedArea_data();
    void numberedArea();
    void levelsFormATree_data();
    void levelsFormATree();
    void levelLookups();
};

void TestNumbering::workedPoints_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<QStringList>("numbers");

    struct Row {
        const char *name;
        DegMinSec latitude;
        DegMinSec longitude;
        QStringList open;
        QStringList old;
    };
    const Row rows[] = {
        {"24°25' N 73°25' E",
         Dms(24, 25),
         Dms(73, 25),
         {"G43", "G43T", "G43T07", "G43T07/NE", "G43T07I", "G43T07I09"},
         {"45", "45H", "45H/SW", "45H/7", "45H/7/NE"}},
        {"30°19' N 78°2' E",
         Dms(30, 19),
         Dms(78, 2),
         {"H44", "H44G", "H44G03", "H44G03/SW", "H44G03P", "H44G03P19"},
         {"53", "53J", "53J/SW", "53J/3", "53J/3/SW"}},
        {"12°58' N 77°35' E",
         Dms(12, 58),
         Dms(77, 35),
         {"D43", "D43X", "D43X09", "D43X09/NW", "D43X09B", "D43X09B19"},
         {"57", "57H", "57H/NE", "57H/9", "57H/9/NW"}},
        {"21°15' N 81°37'30\" E",
         Dms(21, 15),
         Dms(81, 37, 30),
         {"F44", "F44P", "F44P11", "F44P11/SE", "F44P11W", "F44P11W15"},
         {"64", "64G", "64G/SE", "64G/11", "64G/11/SE"}},
        {"10° N 70° E, numbered by neither",
         Dms(10),
         Dms(70),
         {"#", "#", "#", "#", "#", "#"},
         {"#", "#", "#", "#", "#"}},
        // Index sheet corners: every level's south and west edges at once.
        {"28° N 76° E",
         Dms(28),
         Dms(76),
         {"H43", "H43W", "H43W04", "H43W04/SW", "H43W04U", "H43W04U05"},
         {"53", "53D", "53D/SW", "53D/4", "53D/4/SW"}},
        {"one second short of 28° N 76° E",
         Dms(27, 59, 59),
         Dms(75, 59, 59),
         {"G43", "G43D", "G43D13", "G43D13/NE", "G43D13E", "G43D13E21"},
         {"45", "45M", "45M/NE", "45M/13", "45M/13/NE"}},
    };
    for (const Row &row : rows) {
        QTest::addRow("Open, %s", row.name) << Series::Open << row.latitude << row.longitude << row.open;
        QTest::addRow("old, %s", row.name) << Series::Old << row.latitude << row.longitude << row.old;
    }
}

// All levels at once, one level at a time and as a sheet give the same numbers.
void TestNumbering::workedPoints()
{
    QFETCH(Series, series);
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(QStringList, numbers);

    const std::int32_t lat = Sec(latitude);
    const std::int32_t lon = Sec(longitude);
    QCOMPARE(AllNumbers(series, lat, lon), numbers);
    LevelNumbers all;
    // An expected "#" at level 1 means the point lies outside the series, so the call must return
    // false and, below, SheetAt must give no sheet.
    QCOMPARE(ComposeAllLevels(series, lat, lon, all), numbers.first() != u"#");
    for (int level = 1; level <= numbers.size(); ++level) {
        QCOMPARE(QString::fromStdString(ComposeNumber(series, level, lat, lon)), numbers[level - 1]);
        const std::optional<Sheet> sheet = SheetAt(series, level, lat, lon);
        QCOMPARE(sheet.has_value(), numbers.first() != u"#");
        if (sheet) {
            QCOMPARE(QString::fromStdString(sheet->number), numbers[level - 1]);
            QVERIFY(Contains(sheet->bounds, lat, lon));
        }
    }
}

// The place of a label is its block's place on the ground: row 0 is the northernmost, column 0 the
// westernmost. In the Open 1:50,000 grid 07 stands in row 2, column 1, and counting down the
// columns gives 1 × 4 + 2 + 1 = 7. Level 1 has no case here because it has no parent sheet to
// divide.
void TestNumbering::blockOrder_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("rows"); // labels row by row from the north, blank-separated

    QTest::newRow("Open 1:250,000, A-X row by row")
        << Series::Open << 2 << QStringList{"A B C D E F", "G H I J K L", "M N O P Q R", "S T U V W X"};
    QTest::newRow("Open 1:50,000, 01-16 down the columns")
        << Series::Open << 3 << QStringList{"01 05 09 13", "02 06 10 14", "03 07 11 15", "04 08 12 16"};
    QTest::newRow("Open 1:25,000 quarters") << Series::Open << 4 << QStringList{"NW NE", "SW SE"};
    QTest::newRow("Open 1:10,000, A-Y row by row")
        << Series::Open << 5 << QStringList{"A B C D E", "F G H I J", "K L M N O", "P Q R S T", "U V W X Y"};
    QTest::newRow("Open 1:2,000, 01-25 down the columns")
        << Series::Open << 6
        << QStringList{"01 06 11 16 21", "02 07 12 17 22", "03 08 13 18 23", "04 09 14 19 24", "05 10 15 20 25"};
    QTest::newRow("old 1:250,000, A-P down the columns")
        << Series::Old << 2 << QStringList{"A E I M", "B F J N", "C G K O", "D H L P"};
    QTest::newRow("old 1:100,000 quarters") << Series::Old << 3 << QStringList{"NW NE", "SW SE"};
    QTest::newRow("old 1:50,000, 1-16 down the columns, no leading zero")
        << Series::Old << 4 << QStringList{"1 5 9 13", "2 6 10 14", "3 7 11 15", "4 8 12 16"};
    QTest::newRow("old 1:25,000 quarters") << Series::Old << 5 << QStringList{"NW NE", "SW SE"};
}

// The centre of each block of one parent sheet gets the label at its place in the grid,
// as composed and as BlockLabel gives it, which the diagram draws.
void TestNumbering::blockOrder()
{
    QFETCH(Series, series);
    QFETCH(int, level);
    QFETCH(QStringList, rows);

    const NumberingLevel &info = *FindLevel(series, level);
    const NumberingLevel &parent = *FindLevel(series, info.parent);
    // The parent block that holds 24°25' N 73°25' E, numbered by both series.
    const std::int32_t south = Sec(Dms(24, 25)) / parent.blockHeightSec * parent.blockHeightSec;
    // Integer division drops the part within the block and so finds its edge. For the 1:50,000
    // grid the parent is 1° wide: 264,300 / 3,600 × 3,600 = 262,800, which is 73°. This works
    // because the blocks are laid out in whole multiples of their size from 0°.
    const std::int32_t west = Sec(Dms(73, 25)) / parent.blockWidthSec * parent.blockWidthSec;
    const QString parentNumber = QString::fromStdString(ComposeNumber(series, info.parent, south, west));
    QCOMPARE(rows.size(), info.rows);
    for (int row = 0; row < info.rows; ++row) {
        const QStringList labels = rows[row].split(u' ');
        QCOMPARE(labels.size(), info.columns);
        for (int column = 0; column < info.columns; ++column) {
            // Rows count down from the north while latitude grows upward, so the row offset is
            // taken from the parent's north edge. Row 2, column 1 of the Open 1:50,000 grid gives
            // 86,400 + 3,600 − 1,800 − 450 = 87,750, or 24°22′30″ N, and 73°22′30″ E: the middle
            // of 07.
            const std::int32_t lat =
                south + parent.blockHeightSec - row * info.blockHeightSec - info.blockHeightSec / 2;
            const std::int32_t lon = west + column * info.blockWidthSec + info.blockWidthSec / 2;
            // The separator belongs to the level being added: / before a quarter, as in G43T07/NE,
            // and nothing before the T in G43T.
            const QString expected = parentNumber + Text(info.separator) + labels[column];
            QCOMPARE(QString::fromStdString(ComposeNumber(series, level, lat, lon)), expected);
            QCOMPARE(QString::fromStdString(BlockLabel(info, column, row)), labels[column]);
        }
    }
    // One past the last column and one before the first row are outside the grid, and the label is
    // then empty rather than "#".
    QCOMPARE(BlockLabel(info, info.columns, 0), std::string());
    QCOMPARE(BlockLabel(info, 0, -1), std::string());
}

// 0 stands for a place no sheet covers. Several cases test an edge from both sides: a sheet starts
// exactly on its south and west limits and ends one second short of the north and east ones, so 4°
// N is in 88 and 3°59′59″ N is not.
void TestNumbering::oldSeriesIndex_data()
{
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<int>("number");

    QTest::newRow("24°25' N 73°25' E") << Dms(24, 25) << Dms(73, 25) << 45;
    QTest::newRow("corner of 44, 45, 53, 54 is 53's") << Dms(28) << Dms(76) << 53;
    QTest::newRow("one second south of it") << Dms(27, 59, 59) << Dms(76) << 54;
    QTest::newRow("one second west of it") << Dms(28) << Dms(75, 59, 59) << 44;
    QTest::newRow("north-east corner of 39") << Dms(31, 59, 59) << Dms(71, 59, 59) << 39;
    QTest::newRow("north of 39, 38 over Pakistan") << Dms(32) << Dms(68) << 38;
    QTest::newRow("north-west corner of the chart, 37") << Dms(39, 59, 59) << Dms(68) << 37;
    QTest::newRow("west of 39, nothing") << Dms(30) << Dms(67, 59, 59) << 0;
    QTest::newRow("north of 37, nothing") << Dms(40) << Dms(70) << 0;
    QTest::newRow("88 at 4° N") << Dms(4) << Dms(92) << 88;
    QTest::newRow("south of 88, nothing") << Dms(3, 59, 59) << Dms(92) << 0;
    QTest::newRow("92 up to 100° E") << Dms(27, 59, 59) << Dms(99, 59, 59) << 92;
    QTest::newRow("95 over Myanmar") << Dms(12) << Dms(96) << 95;
    QTest::newRow("97 up to 100° E") << Dms(4) << Dms(99, 59, 59) << 97;
    QTest::newRow("100° E, nothing") << Dms(27) << Dms(100) << 0;
    QTest::newRow("Kathmandu, 72 over Nepal") << Dms(27, 42) << Dms(85, 19) << 72;
    QTest::newRow("50 south of 48 and 49") << Dms(6) << Dms(73) << 50;
    QTest::newRow("Arabian Sea, nothing") << Dms(10) << Dms(70) << 0;
    QTest::newRow("Bay of Bengal, 16°-20° N 88°-92° E, nothing") << Dms(18) << Dms(90) << 0;
    QTest::newRow("42 at 36°-40° N") << Dms(39, 59, 59) << Dms(72) << 42;
    QTest::newRow("Andaman Sea, 86") << Dms(13) << Dms(93) << 86;
}

// The index compiled from data/oldseries holds its rows at their cells, edges included.
void TestNumbering::oldSeriesIndex()
{
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(int, number);

    const std::int32_t lat = Sec(latitude);
    const std::int32_t lon = Sec(longitude);
    QCOMPARE(OldIndexNumberAt(lat, lon), number);
    QCOMPARE(IsNumbered(Series::Old, lat, lon), number != 0);
    QCOMPARE(QString::fromStdString(ComposeNumber(Series::Old, 1, lat, lon)),
             number != 0 ? QString::number(number) : QStringLiteral("#"));
}

// The table has the 61 rows of the data file, 39 of them over India, and each is found by
// its number and by the points just inside its four corners; no other number names a sheet.
void TestNumbering::indexRowsFromTheDataFile()
{
    const std::span<const OldIndexSheet> rows = OldSeriesIndex();
    QCOMPARE(rows.size(), std::size_t{61});
    QCOMPARE(rows.front().number, 37);
    QCOMPARE(rows.back().number, 97);
    QCOMPARE(std::ranges::count_if(rows, [](const OldIndexSheet &row) { return row.overIndia; }), 39);
    const OldIndexSheet *sheet53 = FindOldIndexSheet(53);
    QVERIFY(sheet53 != nullptr);
    QCOMPARE((QList<int>{sheet53->southDeg, sheet53->westDeg, sheet53->northDeg, sheet53->eastDeg}),
             (QList<int>{28, 76, 32, 80}));
    for (const OldIndexSheet &row : rows) {
        // Pointers are compared, so the lookup must return this very element of the table; two
        // rows with the same number would fail here.
        QCOMPARE(FindOldIndexSheet(row.number), &row);
        QCOMPARE(row.text, std::to_string(row.number));
        const std::int32_t south = row.southDeg * 3600, west = row.westDeg * 3600;
        // The north and east limits are outside the sheet, so the corners are taken one second
        // inside them: for 53 the north is 32 × 3,600 − 1 = 115,199.
        const std::int32_t north = row.northDeg * 3600 - 1, east = row.eastDeg * 3600 - 1;
        for (const auto &[lat, lon] : {std::pair{south, west}, {south, east}, {north, west}, {north, east}})
            QCOMPARE(OldIndexNumberAt(lat, lon), row.number);
    }
    int named = 0;
    for (int number = -1; number <= 200; ++number)
        named += FindOldIndexSheet(number) != nullptr ? 1 : 0;
    QCOMPARE(named, 61);
    QVERIFY(FindOldIndexSheet(36) == nullptr);
    QVERIFY(FindOldIndexSheet(98) == nullptr);
}

void TestNumbering::numberedArea_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("latSec");
    QTest::addColumn<int>("lonSec");
    QTest::addColumn<bool>("numbered");

    // Integer division rounds towards zero, so −1 divided by a block size gives 0, the same as a
    // point just north of the equator. A negative angle therefore has to be told apart by its
    // sign.
    QTest::newRow("Open, negative latitude") << Series::Open << -1 << Sec(Dms(77)) << false;
    QTest::newRow("old, negative longitude") << Series::Old << Sec(Dms(24)) << -1 << false;
    QTest::newRow("Open, int32 max") << Series::Open << int{INT32_MAX} << int{INT32_MAX} << false;
    QTest::newRow("old, int32 max") << Series::Old << int{INT32_MAX} << int{INT32_MAX} << false;
    QTest::newRow("old, int32 min") << Series::Old << int{INT32_MIN} << int{INT32_MIN} << false;
    QTest::newRow("Open, 64° E") << Series::Open << Sec(Dms(25)) << Sec(Dms(64)) << false;
    QTest::newRow("Open, 66° E, G42") << Series::Open << Sec(Dms(25)) << Sec(Dms(66)) << true;
    QTest::newRow("old, 64° E") << Series::Old << Sec(Dms(25)) << Sec(Dms(64)) << false;
    // The index does not list C42 and D42, and lists E46 and J44.
    QTest::newRow("Open, C42") << Series::Open << Sec(Dms(10)) << Sec(Dms(70)) << false;
    QTest::newRow("Open, D42") << Series::Open << Sec(Dms(14)) << Sec(Dms(71)) << false;
    QTest::newRow("Open, E46") << Series::Open << Sec(Dms(16)) << Sec(Dms(90)) << true;
    QTest::newRow("Open, J44") << Series::Open << Sec(Dms(38)) << Sec(Dms(80)) << true;
    // Nor does it list I42, B44 and J45 to J47.
    QTest::newRow("Open, I42") << Series::Open << Sec(Dms(34)) << Sec(Dms(70)) << false;
    QTest::newRow("Open, B44") << Series::Open << Sec(Dms(6)) << Sec(Dms(80)) << false;
    QTest::newRow("Open, J45") << Series::Open << Sec(Dms(37)) << Sec(Dms(85)) << false;
    QTest::newRow("Open, J47") << Series::Open << Sec(Dms(37)) << Sec(Dms(97)) << false;
}

void TestNumbering::numberedArea()
{
    QFETCH(Series, series);
    QFETCH(int, latSec);
    QFETCH(int, lonSec);
    QFETCH(bool, numbered);

    // Three ways to ask the same question: a yes or no, a "#" in place of the number, and a count
    // of published levels. A change to the numbered area has to reach all of them.
    QCOMPARE(IsNumbered(series, latSec, lonSec), numbered);
    QCOMPARE(ComposeNumber(series, 1, latSec, lonSec) == "#", !numbered);
    QCOMPARE(PublishedLevels(series, latSec, lonSec) > 0, numbered);
}

void TestNumbering::levelsFormATree_data()
{
    QTest::addColumn<Series>("series");
    QTest::newRow("Open") << Series::Open;
    QTest::newRow("old") << Series::Old;
}

// At seeded points and on dividing lines, each level's number is its parent's number,
// the separator and one label, and the sheet of each level lies inside its parent's.
void TestNumbering::levelsFormATree()
{
    QFETCH(Series, series);

    QRandomGenerator random(20251010);
    int numbered = 0;
    for (int i = 0; i < 4000; ++i) {
        // The upper bound is excluded. The range is wider than the numbered area, so points
        // without a number can come up too.
        std::int32_t lat = random.bounded(Sec(Dms(3)), Sec(Dms(41)));
        std::int32_t lon = random.bounded(Sec(Dms(63)), Sec(Dms(101)));
        if (i % 2 == 1) { // on a 7'30" line or one second short of it
            // 450″ is 7′30″, the size of a 1:25,000 quarter, and the lines of the coarser levels
            // are multiples of it. 87,900 / 450 × 450 = 87,750, or 24°22′30″; taking off 0 or 1
            // lands on the line or in the block south of it.
            lat = lat / 450 * 450 - random.bounded(2);
            lon = lon / 450 * 450 - random.bounded(2);
        }
        LevelNumbers numbers;
        if (!ComposeAllLevels(series, lat, lon, numbers))
            continue;
        ++numbered;
        // A point may have fewer published levels than the series has. The grid still has a cell
        // at a finer level, but the composed number there must be "#".
        const int published = PublishedLevels(series, lat, lon);
        for (const NumberingLevel &level : Levels(series)) {
            // The grid's cells form the tree; the composed numbers are theirs where published.
            const std::optional<Sheet> sheet = GridCellAt(series, level.level, lat, lon);
            QVERIFY(sheet && Contains(sheet->bounds, lat, lon));
            const std::string_view number = sheet->number;
            QCOMPARE(numbers.Number(level.level), level.level <= published ? number : std::string_view("#"));
            if (level.parent == 0)
                continue;
            // Copied by value, because the optional that holds it is a temporary and is gone after
            // this statement. The parent is level.parent, not simply the level before: in the Open
            // Series G43T07I follows G43T07, not its quarter.
            const Sheet parentSheet = *GridCellAt(series, level.parent, lat, lon);
            const std::string parent = parentSheet.number + std::string(level.separator);
            // The prefix test comes first because size() is unsigned: for a number shorter than
            // its parent the subtraction would wrap to a huge value. Labels such as T, 07 or NE
            // take one or two characters.
            QVERIFY2(number.starts_with(parent) && number.size() - parent.size() <= 2,
                     qPrintable(Text(number) + QStringLiteral(" after ") + Text(parent)));
            QVERIFY(sheet->bounds.southSec >= parentSheet.bounds.southSec
                    && sheet->bounds.northSec <= parentSheet.bounds.northSec
                    && sheet->bounds.westSec >= parentSheet.bounds.westSec
                    && sheet->bounds.eastSec <= parentSheet.bounds.eastSec);
        }
        // Level numbers outside 1 to levels give an empty view, which differs from the "#" of a
        // level that exists.
        QCOMPARE(numbers.Number(0), std::string_view());
        QCOMPARE(numbers.Number(numbers.levels + 1), std::string_view());
    }
    // Without this the loop could skip all its points and still pass.
    QVERIFY2(numbered > 1000, "the sample reaches the numbered area");
}

void TestNumbering::levelLookups()
{
    // The same scale sits at different levels: the old series has 1:100,000 quarters at level 3,
    // which puts 1:50,000 at level 4.
    QCOMPARE(FindLevelByScale(Series::Open, 50000)->level, 3);
    QCOMPARE(FindLevelByScale(Series::Old, 50000)->level, 4);
    QCOMPARE(FindLevelByScale(Series::Old, 100000)->level, 3);
    QVERIFY(FindLevelByScale(Series::Open, 100000) == nullptr);
    QVERIFY(FindLevelByScale(Series::Old, 10000) == nullptr);
    QCOMPARE(FindLevel(Series::Old, 5)->scaleText, std::string_view("1:25,000"));
    QVERIFY(FindLevel(Series::Old, 6) == nullptr);
    QVERIFY(FindLevel(Series::Open, 0) == nullptr);
    QCOMPARE(Levels(Series::Open).size(), std::size_t{6});
    QCOMPARE(Levels(Series::Old).size(), std::size_t{5});
}

// The calls under test need no event loop or application object, so none is created.
QTEST_APPLESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
