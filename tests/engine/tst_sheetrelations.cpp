// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets in relation to a sheet: the counterparts in the other series, the eight
// neighbours across parent and index sheet edges and at the edge of the numbered area,
// and grids of sheets inside a sheet or a box with their counts, order and bound.
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "engine/sheetdecode.h"
#include "engine/sheetrelations.h"
#include "tests/engine/sheetprinters.h"
#include "tests/support/angles.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

using namespace plenmark;
using testsupport::Dms;

namespace {

std::int32_t Sec(const DegMinSec &angle)
{
    return DmsToSeconds(angle);
}

Sheet Decoded(const QString &number)
{
    const DecodeResult result = DecodeSheetNumber(number.toStdString());
    if (!result.sheet)
        qFatal("%s: %s", qPrintable(number), result.error.c_str());
    return *result.sheet;
}

QStringList Numbers(const std::vector<Sheet> &sheets)
{
    QStringList list;
    for (const Sheet &sheet : sheets)
        list << QString::fromStdString(sheet.number);
    return list;
}

// Steps north and east for N, NE, E, SE, S, SW, W, NW.
constexpr int kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// Whether the sheets run from north to south, each row from west to east.
bool NorthToSouthThenWestToEast(const std::vector<Sheet> &sheets)
{
    for (std::size_t i = 1; i < sheets.size(); ++i) {
        const SheetBounds &a = sheets[i - 1].bounds;
        const SheetBounds &b = sheets[i].bounds;
        if (!(b.southSec < a.southSec || (b.southSec == a.southSec && b.westSec > a.westSec)))
            return false;
    }
    return true;
}

} // namespace

class TestSheetRelations : public QObject {
    Q_OBJECT

private slots:
    void nearestLevel_data();
    void nearestLevel();
    void convert_data();
    void convert();
    void sharedGridsConvertBothWays_data();
    void sharedGridsConvertBothWays();
    void neighbours_data();
    void neighbours();
    void neighboursAreMutual_data();
    void neighboursAreMutual();
    void gridOfIndexSheet_data();
    void gridOfIndexSheet();
    void gridOfBox_data();
    void gridOfBox();
    void gridPublishedOrAll_data();
    void gridPublishedOrAll();
    void gridBound();
};

void TestSheetRelations::nearestLevel_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("nearest");

    QTest::newRow("old at 1:1,000,000") << Series::Old << 1000000 << 1000000;
    QTest::newRow("old at 1:250,000") << Series::Old << 250000 << 250000;
    QTest::newRow("old at 1:10,000") << Series::Old << 10000 << 25000;
    QTest::newRow("old at 1:2,000") << Series::Old << 2000 << 25000;
    QTest::newRow("Open at 1:100,000, 2 against 2.5") << Series::Open << 100000 << 50000;
    QTest::newRow("Open at 1:5,000,000") << Series::Open << 5000000 << 1000000;
    // 1:500,000 lies a factor of 2 from both 1:1,000,000 and 1:250,000: the finer wins.
    QTest::newRow("Open at 1:500,000, a tie") << Series::Open << 500000 << 250000;
    QTest::newRow("Open at 1:20,000") << Series::Open << 20000 << 25000;
    QTest::newRow("Open at 1:1") << Series::Open << 1 << 2000;
}

void TestSheetRelations::nearestLevel()
{
    QFETCH(Series, series);
    QFETCH(int, scale);
    QFETCH(int, nearest);

    const NumberingLevel *level = NearestLevel(series, scale);
    QVERIFY(level != nullptr);
    QCOMPARE(level->scale, nearest);
}

void TestSheetRelations::convert_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("counterparts");

    QTest::newRow("G43T") << "G43T" << QStringList{"45H"};
    QTest::newRow("45H") << "45H" << QStringList{"G43T"};
    QTest::newRow("G43T07") << "G43T07" << QStringList{"45H/7"};
    QTest::newRow("45H/7") << "45H/7" << QStringList{"G43T07"};
    QTest::newRow("G43T07/NE") << "G43T07/NE" << QStringList{"45H/7/NE"};
    QTest::newRow("45H/7/NE") << "45H/7/NE" << QStringList{"G43T07/NE"};
    QTest::newRow("53J/3, Dehradun") << "53J/3" << QStringList{"H44G03"};
    // Index sheets: the old 4° grid against the Open 6° x 4° grid.
    QTest::newRow("G43 overlaps 45 and 54") << "G43" << QStringList{"45", "54"};
    QTest::newRow("53 overlaps H43 and H44") << "53" << QStringList{"H43", "H44"};
    QTest::newRow("H44 overlaps 53 and 62") << "H44" << QStringList{"53", "62"};
    // The old 1:100,000 quarter goes to four Open 1:50,000 sheets, north row first.
    QTest::newRow("45H/SW") << "45H/SW" << QStringList{"G43T03", "G43T07", "G43T04", "G43T08"};
    // Open 1:10,000 and 1:2,000 go to the old 1:25,000 sheet that holds them.
    QTest::newRow("G43T07I") << "G43T07I" << QStringList{"45H/7/NE"};
    QTest::newRow("G43T07N, across two quarters") << "G43T07N" << QStringList{"45H/7/NE", "45H/7/SE"};
    QTest::newRow("G43T07I09") << "G43T07I09" << QStringList{"45H/7/NE"};
    // Where the other series numbers nothing.
    QTest::newRow("G42 overlaps 40 only") << "G42" << QStringList{"40"};
    QTest::newRow("G42A lies west of the old chart") << "G42A" << QStringList{};
    QTest::newRow("E46 overlaps 85 of the chart") << "E46" << QStringList{"85"};
    // The counterpart is the cell of the grid, published or not.
    QTest::newRow("72E/6 over Nepal") << "72E/6" << QStringList{"G45B06"};
    QTest::newRow("86, Andaman Sea") << "86" << QStringList{"D46"};
}

void TestSheetRelations::convert()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, counterparts);

    const Sheet from = Decoded(sheet);
    const std::vector<Sheet> to = ConvertSheet(from);
    QCOMPARE(Numbers(to), counterparts);
    for (const Sheet &other : to) {
        QVERIFY(other.series != from.series);
        QCOMPARE(Decoded(QString::fromStdString(other.number)), other);
    }
}

void TestSheetRelations::sharedGridsConvertBothWays_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1:250,000") << 250000;
    QTest::newRow("1:50,000") << 50000;
    QTest::newRow("1:25,000") << 25000;
}

// At the three shared scales, every Open cell over the old index at a seeded sample
// of points has exactly one counterpart with the same bounds, which converts back.
void TestSheetRelations::sharedGridsConvertBothWays()
{
    QFETCH(int, scale);

    const int openLevel = FindLevelByScale(Series::Open, scale)->level;
    QRandomGenerator random(20251012);
    int both = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::int32_t lat = random.bounded(Sec(Dms(4)), Sec(Dms(40)));
        const std::int32_t lon = random.bounded(Sec(Dms(64)), Sec(Dms(100)));
        const std::optional<Sheet> open = GridCellAt(Series::Open, openLevel, lat, lon);
        if (!open)
            continue;
        const std::vector<Sheet> old = ConvertSheet(*open);
        QCOMPARE(old.size(), std::size_t(IsNumbered(Series::Old, lat, lon) ? 1 : 0));
        if (old.empty())
            continue;
        ++both;
        QCOMPARE(old.front().bounds, open->bounds);
        QCOMPARE(old.front().level, FindLevelByScale(Series::Old, scale)->level);
        QCOMPARE(ConvertSheet(old.front()), std::vector<Sheet>{*open});
    }
    QVERIFY(both > 1000);
}

void TestSheetRelations::neighbours_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("around"); // N NE E SE S SW W NW, "-" for none

    // 45H/16 is the south-east 1:50,000 block of 45H: east into 45L, south into sheet 46.
    QTest::newRow("45H/16, across index sheets")
        << "45H/16" << QStringList{"45H/15", "45L/3", "45L/4", "46I/1", "46E/13", "46E/9", "45H/12", "45H/11"};
    QTest::newRow("53J/3, west into 53F")
        << "53J/3" << QStringList{"53J/2", "53J/6", "53J/7", "53J/8", "53J/4", "53F/16", "53F/15", "53F/14"};
    QTest::newRow("G43T07/NE, across 1:50,000 sheets")
        << "G43T07/NE" << QStringList{"G43T06/SE", "G43T10/SW", "G43T11/NW", "G43T11/SW",
                                      "G43T07/SE", "G43T07/SW", "G43T07/NW", "G43T06/SW"};
    // G43A01 is the north-west corner of G43: north into H43, west into G42.
    QTest::newRow("G43A01, corner of an index sheet")
        << "G43A01" << QStringList{"H43S04", "H43S08", "G43A05", "G43A06", "G43A02", "G42F14", "G42F13", "H42X16"};
    QTest::newRow("G43T07I09, across nothing")
        << "G43T07I09" << QStringList{"G43T07I08", "G43T07I13", "G43T07I14", "G43T07I15",
                                      "G43T07I10", "G43T07I05", "G43T07I04", "G43T07I03"};
    // At the edge of the numbered area.
    // B46U is 4°-5° N, 92°-93° E: south lies 4° N, west the southern gap (84°-92° E).
    QTest::newRow("B46U, 4° N: nothing south")
        << "B46U" << QStringList{"B46O", "B46P", "B46V", "-", "-", "-", "B46T", "B46N"};
    QTest::newRow("88A, old south-east corner: nothing west")
        << "88A" << QStringList{"87D", "87H", "88E", "88F", "88B", "-", "-", "-"};
    // The index does not list F47, E47, D47 and D45.
    QTest::newRow("E46, among sheets that are not published")
        << "E46" << QStringList{"F46", "-", "-", "-", "D46", "-", "E45", "F45"};
    QTest::newRow("39, 38 of the chart to its north")
        << "39" << QStringList{"38", "43", "44", "45", "40", "-", "-", "-"};
    QTest::newRow("J43F, 40° N: nothing north")
        << "J43F" << QStringList{"-", "-", "J44A", "J44G", "J43L", "J43K", "J43E", "-"};
}

void TestSheetRelations::neighbours()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, around);

    const std::array<std::optional<Sheet>, 8> result = Neighbours(Decoded(sheet));
    QStringList numbers;
    for (const std::optional<Sheet> &neighbour : result)
        numbers << (neighbour ? QString::fromStdString(neighbour->number) : QStringLiteral("-"));
    QCOMPARE(numbers, around);
}

void TestSheetRelations::neighboursAreMutual_data()
{
    QTest::addColumn<Series>("series");
    QTest::newRow("Open") << Series::Open;
    QTest::newRow("old") << Series::Old;
}

// For seeded sheets of every level, each neighbour shares the edge or corner facing it,
// has the sheet as its neighbour in the opposite direction, and decodes as itself.
void TestSheetRelations::neighboursAreMutual()
{
    QFETCH(Series, series);

    QRandomGenerator random(20251013);
    for (int i = 0; i < 1500; ++i) {
        const int level = random.bounded(1, static_cast<int>(Levels(series).size()) + 1);
        const std::optional<Sheet> sheet = SheetAt(series, level, random.bounded(Sec(Dms(4)), Sec(Dms(40))),
                                                   random.bounded(Sec(Dms(64)), Sec(Dms(100))));
        if (!sheet)
            continue;
        const std::array<std::optional<Sheet>, 8> around = Neighbours(*sheet);
        const std::int32_t height = sheet->bounds.northSec - sheet->bounds.southSec;
        const std::int32_t width = sheet->bounds.eastSec - sheet->bounds.westSec;
        for (std::size_t d = 0; d < around.size(); ++d) {
            if (!around[d])
                continue;
            const Sheet &next = *around[d];
            QCOMPARE(next.level, sheet->level);
            QCOMPARE(next.bounds.southSec, sheet->bounds.southSec + kSteps[d][0] * height);
            QCOMPARE(next.bounds.westSec, sheet->bounds.westSec + kSteps[d][1] * width);
            QCOMPARE(Neighbours(next)[(d + 4) % 8], sheet);
            QCOMPARE(Decoded(QString::fromStdString(next.number)), next);
        }
    }
}

void TestSheetRelations::gridOfIndexSheet_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("G43 at 1:1,000,000") << "G43" << Series::Open << 1 << 1 << "G43"
                                        << "G43";
    QTest::newRow("G43 at 1:250,000") << "G43" << Series::Open << 2 << 24 << "G43A"
                                      << "G43X";
    QTest::newRow("G43 at 1:50,000") << "G43" << Series::Open << 3 << 384 << "G43A01"
                                     << "G43X16";
    QTest::newRow("G43 at 1:25,000") << "G43" << Series::Open << 4 << 1536 << "G43A01/NW"
                                     << "G43X16/SE";
    QTest::newRow("G43 at 1:10,000") << "G43" << Series::Open << 5 << 9600 << "G43A01A"
                                     << "G43X16Y";
    // The Survey of India publishes 21 of F45's 1:250,000 sheets and 280 of its 1:50,000.
    QTest::newRow("F45 at 1:250,000") << "F45" << Series::Open << 2 << 21 << "F45A"
                                      << "F45V";
    QTest::newRow("F45 at 1:50,000") << "F45" << Series::Open << 3 << 280 << "F45A01"
                                     << "F45U12";
    QTest::newRow("45 at 1:1,000,000") << "45" << Series::Old << 1 << 1 << "45"
                                       << "45";
    QTest::newRow("45 at 1:250,000") << "45" << Series::Old << 2 << 16 << "45A"
                                     << "45P";
    QTest::newRow("45 at 1:100,000") << "45" << Series::Old << 3 << 64 << "45A/NW"
                                     << "45P/SE";
    QTest::newRow("45 at 1:50,000") << "45" << Series::Old << 4 << 256 << "45A/1"
                                    << "45P/16";
    QTest::newRow("45 at 1:25,000") << "45" << Series::Old << 5 << 1024 << "45A/1/NW"
                                    << "45P/16/SE";
    // Across the series: sheet 45 in Open 1:50,000 sheets, the west two thirds of G43's.
    QTest::newRow("45 in Open 1:50,000 sheets") << "45" << Series::Open << 3 << 256 << "G43A01"
                                                << "G43V16";
    QTest::newRow("G43T07 in old 1:25,000 sheets") << "G43T07" << Series::Old << 5 << 4 << "45H/7/NW"
                                                   << "45H/7/SE";
    QTest::newRow("G43T07 at 1:250,000, the sheet that holds it") << "G43T07" << Series::Open << 2 << 1 << "G43T"
                                                                  << "G43T";
}

// All sheets of a level inside an index sheet: their count, the first and last, and
// the order north to south then west to east, each sheet inside the box.
void TestSheetRelations::gridOfIndexSheet()
{
    QFETCH(QString, sheet);
    QFETCH(Series, series);
    QFETCH(int, level);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const Sheet box = Decoded(sheet);
    const GridResult grid = SheetsInBox(series, level, box.bounds);
    QCOMPARE(grid.error, std::string());
    QCOMPARE(grid.sheets.size(), std::size_t(count));
    QCOMPARE(QString::fromStdString(grid.sheets.front().number), first);
    QCOMPARE(QString::fromStdString(grid.sheets.back().number), last);
    QVERIFY(NorthToSouthThenWestToEast(grid.sheets));
    for (const Sheet &s : grid.sheets) {
        QCOMPARE(s.series, series);
        QCOMPARE(s.level, level);
    }
}

void TestSheetRelations::gridOfBox_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("level");
    QTest::addColumn<SheetBounds>("box");
    QTest::addColumn<QStringList>("sheets");

    const auto box = [](DegMinSec south, DegMinSec west, DegMinSec north, DegMinSec east) {
        return SheetBounds{Sec(south), Sec(west), Sec(north), Sec(east)};
    };
    // A box whose edges lie on sheet lines takes no sheet that only touches it.
    QTest::newRow("exactly G43T07 at 1:50,000")
        << Series::Open << 3 << box(Dms(24, 15), Dms(73, 15), Dms(24, 30), Dms(73, 30)) << QStringList{"G43T07"};
    QTest::newRow("one second more each way")
        << Series::Open << 3 << box(Dms(24, 14, 59), Dms(73, 14, 59), Dms(24, 30, 1), Dms(73, 30, 1))
        << QStringList{"G43T02", "G43T06", "G43T10", "G43T03", "G43T07", "G43T11", "G43T04", "G43T08", "G43T12"};
    QTest::newRow("across four index sheets at 28° N 78° E")
        << Series::Open << 2 << box(Dms(27, 30), Dms(77, 30), Dms(28, 30), Dms(78, 30))
        << QStringList{"H43X", "H44S", "G43F", "G44A"};
    QTest::newRow("old, around 10° N 72° E, west half unnumbered")
        << Series::Old << 2 << box(Dms(9, 30), Dms(71, 30), Dms(10, 30), Dms(72, 30)) << QStringList{"49B", "49C"};
    QTest::newRow("Arabian Sea") << Series::Open << 1 << box(Dms(8), Dms(60), Dms(16), Dms(70)) << QStringList{};
    QTest::newRow("south of the equator")
        << Series::Old << 1 << box(Dms(-10), Dms(70), Dms(0), Dms(80)) << QStringList{};
}

void TestSheetRelations::gridOfBox()
{
    QFETCH(Series, series);
    QFETCH(int, level);
    QFETCH(SheetBounds, box);
    QFETCH(QStringList, sheets);

    const GridResult grid = SheetsInBox(series, level, box);
    QCOMPARE(grid.error, std::string());
    QCOMPARE(Numbers(grid.sheets), sheets);
}

void TestSheetRelations::gridPublishedOrAll_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("level");
    QTest::addColumn<SheetBounds>("box");
    QTest::addColumn<int>("published");
    QTest::addColumn<int>("cells");

    const SheetBounds india{Sec(Dms(4)), Sec(Dms(66)), Sec(Dms(40)), Sec(Dms(100))};
    // Every cell of the grid was listed as a sheet, 1,012 and 16,192 of them.
    QTest::newRow("India at 1:250,000") << Series::Open << 2 << india << 393 << 752;
    QTest::newRow("India at 1:50,000") << Series::Open << 3 << india << 5112 << 12032;
    QTest::newRow("C43 at 1:250,000") << Series::Open << 2 << Decoded(QStringLiteral("C43")).bounds << 16 << 24;
    QTest::newRow("G45 at 1:250,000, Nepal left out")
        << Series::Open << 2 << Decoded(QStringLiteral("G45")).bounds << 20 << 24;
    QTest::newRow("E46 at 1:250,000, none") << Series::Open << 2 << Decoded(QStringLiteral("E46")).bounds << 0 << 24;
    QTest::newRow("old 72 at 1:250,000, all") << Series::Old << 2 << Decoded(QStringLiteral("72")).bounds << 16 << 16;
}

// A grid lists the published sheets, or with GridCells::All every cell of the grid under
// the numbered index sheets; the published ones are those cells that IsPublished takes.
void TestSheetRelations::gridPublishedOrAll()
{
    QFETCH(Series, series);
    QFETCH(int, level);
    QFETCH(SheetBounds, box);
    QFETCH(int, published);
    QFETCH(int, cells);

    const GridResult listed = SheetsInBox(series, level, box);
    const GridResult all = SheetsInBox(series, level, box, GridCells::All);
    QCOMPARE(listed.error, std::string());
    QCOMPARE(int(listed.sheets.size()), published);
    QCOMPARE(int(all.sheets.size()), cells);
    std::vector<Sheet> filtered;
    std::ranges::copy_if(all.sheets, std::back_inserter(filtered), [](const Sheet &s) { return IsPublished(s); });
    QCOMPARE(filtered, listed.sheets);
}

// The bound refuses a grid before building it; a box over the whole globe is cut to
// the numbered area first; a box with its edges the wrong way round is an error.
void TestSheetRelations::gridBound()
{
    const SheetBounds g43 = Decoded(QStringLiteral("G43")).bounds;
    const GridResult refused = SheetsInBox(Series::Open, 6, g43);
    QVERIFY(refused.sheets.empty());
    QCOMPARE(refused.error, std::string("the box spans 240,000 1:2,000 sheets, more than the 100,000 a grid may list"));
    const GridResult allowed = SheetsInBox(Series::Open, 6, g43, GridCells::Published, 240000);
    QCOMPARE(allowed.error, std::string());
    QCOMPARE(allowed.sheets.size(), std::size_t{240000});
    QCOMPARE(allowed.sheets.front().number, std::string("G43A01A01"));
    QCOMPARE(allowed.sheets.back().number, std::string("G43X16Y25"));
    QCOMPARE(SheetsInBox(Series::Open, 3, g43, GridCells::Published, 383).sheets.size(), std::size_t{0});

    // The 32 index sheets the Survey of India publishes, and the 61 of the old chart.
    const SheetBounds globe{0, 0, 90 * 3600, 180 * 3600};
    const GridResult open = SheetsInBox(Series::Open, 1, globe);
    QCOMPARE(open.sheets.size(), std::size_t{32});
    QCOMPARE(open.sheets.front().number, std::string("J43"));
    QCOMPARE(open.sheets.back().number, std::string("B46"));
    QCOMPARE(SheetsInBox(Series::Open, 1, globe, GridCells::All).sheets.size(), std::size_t{32});
    const GridResult old = SheetsInBox(Series::Old, 1, globe);
    QCOMPARE(old.sheets.size(), std::size_t{61});
    QCOMPARE(old.sheets.front().number, std::string("37"));
    QCOMPARE(old.sheets.back().number, std::string("97"));
    QVERIFY(NorthToSouthThenWestToEast(old.sheets));
    QVERIFY(SheetsInBox(Series::Open, 6, globe).error.starts_with("the box spans "));

    const std::string reversed =
        "a box's south edge lies south of its north edge and its west edge west of its east edge";
    QCOMPARE(SheetsInBox(Series::Open, 2, {g43.northSec, g43.westSec, g43.southSec, g43.eastSec}).error, reversed);
    QCOMPARE(SheetsInBox(Series::Open, 2, {g43.southSec, g43.westSec, g43.southSec, g43.eastSec}).error, reversed);
    QCOMPARE(SheetsInBox(Series::Old, 6, g43).error, std::string("the old series has no level 6"));
}

QTEST_APPLESS_MAIN(TestSheetRelations)
#include "tst_sheetrelations.moc"
