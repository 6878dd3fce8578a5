// SPDX-License-Identifier: GPL-3.0-or-later
// Which sheets exist: the published Open Series sheets and the old series' 61 index
// sheets compiled in from data/, compared with the data files both ways; the numbers of
// points where a level is not published; grid cells that are not published, read back.
#include "engine/indexsheets.h"
#include "engine/numbering.h"
#include "engine/sheetdecode.h"
#include "tests/engine/sheetprinters.h"
#include "tests/support/angles.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>

using namespace plenmark;
using testsupport::Dms;

namespace {

std::int32_t Sec(const DegMinSec &angle)
{
    return (angle.degrees * 60 + angle.minutes) * 60 + angle.seconds;
}

QString Text(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The data lines of a TSV under data/, split at tabs; comment lines left out.
QList<QStringList> DataRows(const QString &path)
{
    QFile file(QStringLiteral(PLENMARK_DATA_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            rows << line.split(QLatin1Char('\t'));
    }
    return rows;
}

} // namespace

class TestPublishedSheets : public QObject {
    Q_OBJECT

private slots:
    void openSeriesEqualsTheDataFile();
    void oldSeriesEqualsTheChart();
    void numbersWherePublicationEnds_data();
    void numbersWherePublicationEnds();
    void gridCellsThatAreNotPublished();
};

// Every sheet the file lists is published, and every cell the engine publishes at
// 1:1,000,000, 1:250,000 and 1:50,000 is in the file: the two sets are equal.
void TestPublishedSheets::openSeriesEqualsTheDataFile()
{
    const QList<QStringList> rows = DataRows(QStringLiteral("openseries/open-series-published-sheets.tsv"));
    QCOMPARE(rows.size(), 32 + 393 + 5112);
    const QStringList scales = {QStringLiteral("1M"), QStringLiteral("250K"), QStringLiteral("50K")};
    QSet<QString> listed;
    QStringList indexNumbers;
    for (const QStringList &row : rows) {
        QCOMPARE(row.size(), 2);
        const DecodeResult decoded = DecodeSheetNumber(row[0].toStdString());
        QVERIFY2(decoded.sheet, qPrintable(row[0]));
        QCOMPARE(Text(decoded.sheet->number), row[0]);
        QCOMPARE(decoded.sheet->level, int(scales.indexOf(row[1])) + 1);
        QVERIFY2(IsPublished(*decoded.sheet), qPrintable(row[0]));
        listed << row[0];
        if (row[1] == scales[0])
            indexNumbers << row[0];
    }
    QStringList engineIndex;
    for (const IndexSheet &sheet : IndexSheets(Series::Open)) {
        engineIndex << Text(sheet.number);
        QVERIFY(sheet.overIndia);
    }
    QCOMPARE(engineIndex, indexNumbers);

    // Every cell of the three levels around the index sheets, published or not.
    const SheetBounds extent = NumberedExtent(Series::Open);
    QCOMPARE(extent, (SheetBounds{Sec(Dms(4)), Sec(Dms(66)), Sec(Dms(40)), Sec(Dms(102))}));
    QSet<QString> published;
    int cells = 0;
    for (int level = 1; level <= 3; ++level) {
        const NumberingLevel &info = *FindLevel(Series::Open, level);
        for (std::int32_t lat = extent.southSec - info.blockHeightSec; lat < extent.northSec + info.blockHeightSec;
             lat += info.blockHeightSec) {
            for (std::int32_t lon = extent.westSec - info.blockWidthSec; lon < extent.eastSec + info.blockWidthSec;
                 lon += info.blockWidthSec) {
                const std::optional<Sheet> cell = GridCellAt(Series::Open, level, lat, lon);
                cells += cell ? 1 : 0;
                if (cell && IsPublished(*cell))
                    published << Text(cell->number);
                QCOMPARE(SheetAt(Series::Open, level, lat, lon).has_value(), cell && IsPublished(*cell));
            }
        }
    }
    QCOMPARE(published, listed);
    QCOMPARE(cells, 32 * (1 + 24 + 24 * 16));
}

// The old series' index is the chart's 61 cells in the file's order, 39 over India, and
// no point outside them is numbered.
void TestPublishedSheets::oldSeriesEqualsTheChart()
{
    const QList<QStringList> rows = DataRows(QStringLiteral("oldseries/old-series-1m-chart.tsv"));
    const std::span<const IndexSheet> sheets = IndexSheets(Series::Old);
    QCOMPARE(qsizetype(sheets.size()), rows.size());
    QCOMPARE(sheets.size(), std::size_t{61});
    int overIndia = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const QStringList &row = rows[qsizetype(i)];
        QCOMPARE(row.size(), 6);
        QCOMPARE(Text(sheets[i].number), row[0]);
        QCOMPARE(sheets[i].bounds, (SheetBounds{row[1].toInt() * 3600, row[2].toInt() * 3600, row[3].toInt() * 3600,
                                                row[4].toInt() * 3600}));
        QCOMPARE(sheets[i].overIndia, row[5] == QStringLiteral("1"));
        overIndia += sheets[i].overIndia ? 1 : 0;
        QCOMPARE(FindIndexSheet(Series::Old, sheets[i].number), &sheets[i]);
    }
    QCOMPARE(overIndia, 39);
    int numbered = 0;
    for (int lat = 0; lat < 92; lat += 4) {
        for (int lon = 0; lon < 180; lon += 4)
            numbered += IsNumbered(Series::Old, lat * 3600 + 1800, lon * 3600 + 1800) ? 1 : 0;
    }
    QCOMPARE(numbered, 61);
    QCOMPARE(NumberedExtent(Series::Old), (SheetBounds{Sec(Dms(4)), Sec(Dms(68)), Sec(Dms(40)), Sec(Dms(100))}));
}

void TestPublishedSheets::numbersWherePublicationEnds_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<DegMinSec>("latitude");
    QTest::addColumn<DegMinSec>("longitude");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("published");

    // A point no published sheet holds below the index was given the cells of the grid.
    QTest::newRow("Kathmandu, Open: G45B is not published")
        << Series::Open << Dms(27, 42) << Dms(85, 19) << QStringLiteral("G45 # # # # #") << 1;
    // Nepal lies beyond the 39 sheets over India and was refused by the old series.
    QTest::newRow("Kathmandu, old: sheet 72 of the chart")
        << Series::Old << Dms(27, 42) << Dms(85, 19) << QStringLiteral("72 72E 72E/NW 72E/6 72E/6/NW") << 5;
    QTest::newRow("Open, published to 1:2,000") << Series::Open << Dms(24, 25) << Dms(73, 25)
                                                << QStringLiteral("G43 G43T G43T07 G43T07/NE G43T07I G43T07I09") << 6;
    QTest::newRow("Open, C43A published, C43A01 not")
        << Series::Open << Dms(11, 50) << Dms(72, 5) << QStringLiteral("C43 C43A # # # #") << 2;
    QTest::newRow("Open, C43A02 published") << Series::Open << Dms(11, 35) << Dms(72, 5)
                                            << QStringLiteral("C43 C43A C43A02 C43A02/SW C43A02Q C43A02Q17") << 6;
    QTest::newRow("Open, E46 holds no published 1:250,000 sheet")
        << Series::Open << Dms(16) << Dms(90) << QStringLiteral("E46 # # # # #") << 1;
    // The index does not list C42, D42, I42, B44 and J45 to J47.
    QTest::newRow("Open, C42") << Series::Open << Dms(10) << Dms(70) << QStringLiteral("# # # # # #") << 0;
    QTest::newRow("Open, I42") << Series::Open << Dms(34) << Dms(70) << QStringLiteral("# # # # # #") << 0;
    QTest::newRow("Open, J45") << Series::Open << Dms(37) << Dms(86) << QStringLiteral("# # # # # #") << 0;
    QTest::newRow("Open, B44") << Series::Open << Dms(6) << Dms(80) << QStringLiteral("# # # # # #") << 0;
    QTest::newRow("old, the chart's worked example 38D16SW")
        << Series::Old << Dms(32, 3) << Dms(68, 50) << QStringLiteral("38 38D 38D/SE 38D/16 38D/16/SW") << 5;
    QTest::newRow("old, open sea west of 41") << Series::Old << Dms(18) << Dms(70) << QStringLiteral("# # # # #") << 0;
}

void TestPublishedSheets::numbersWherePublicationEnds()
{
    QFETCH(Series, series);
    QFETCH(DegMinSec, latitude);
    QFETCH(DegMinSec, longitude);
    QFETCH(QString, numbers);
    QFETCH(int, published);

    const std::int32_t lat = Sec(latitude), lon = Sec(longitude);
    LevelNumbers composed;
    QCOMPARE(ComposeAllLevels(series, lat, lon, composed), published != 0);
    QStringList levels;
    for (int level = 1; level <= composed.levels; ++level) {
        levels << Text(composed.Number(level));
        QCOMPARE(QString::fromStdString(ComposeNumber(series, level, lat, lon)), levels.back());
        const std::optional<Sheet> sheet = SheetAt(series, level, lat, lon);
        QCOMPARE(sheet.has_value(), level <= published);
        if (sheet) {
            QCOMPARE(Text(sheet->number), levels.back());
            QVERIFY(IsPublished(*sheet));
        }
    }
    QCOMPARE(levels.join(QLatin1Char(' ')), numbers);
    QCOMPARE(PublishedLevels(series, lat, lon), published);
    QCOMPARE(IsNumbered(series, lat, lon), published != 0);
}

// A cell below a published index sheet has a number and bounds though it is not
// published: the decoder reads it back, and IsPublished says it is not.
void TestPublishedSheets::gridCellsThatAreNotPublished()
{
    const std::int32_t lat = Sec(Dms(27, 42)), lon = Sec(Dms(85, 19));
    const std::optional<Sheet> cell = GridCellAt(Series::Open, 3, lat, lon);
    QVERIFY(cell);
    QCOMPARE(cell->number, std::string("G45B06"));
    QCOMPARE(cell->bounds, (SheetBounds{Sec(Dms(27, 30)), Sec(Dms(85, 15)), Sec(Dms(27, 45)), Sec(Dms(85, 30))}));
    QVERIFY(!IsPublished(*cell));
    QVERIFY(!SheetAt(Series::Open, 3, lat, lon));
    QCOMPARE(DecodeSheetNumber("g45 b 6").sheet, cell);
    QCOMPARE(GridCellAt(Series::Open, 6, lat, lon)->number, std::string("G45B06B10"));
    QVERIFY(IsPublished(*GridCellAt(Series::Open, 1, lat, lon)));

    // A sheet of another shape, a level outside the table and an index sheet that is not
    // numbered are not published either.
    Sheet moved = *cell;
    moved.bounds.southSec += 60;
    moved.bounds.northSec += 60;
    QVERIFY(!IsPublished(moved));
    Sheet noLevel = *cell;
    noLevel.level = 7;
    QVERIFY(!IsPublished(noLevel));
    QVERIFY(!GridCellAt(Series::Open, 3, Sec(Dms(10)), Sec(Dms(70))));
    QVERIFY(!GridCellAt(Series::Open, 0, lat, lon));
    QVERIFY(!GridCellAt(Series::Open, 1, -1, lon));
    QVERIFY(!GridCellAt(Series::Old, 1, INT32_MAX, INT32_MAX));
    QVERIFY(IsPublished(*GridCellAt(Series::Old, 5, lat, lon)));
}

QTEST_GUILESS_MAIN(TestPublishedSheets)
#include "tst_publishedsheets.moc"
