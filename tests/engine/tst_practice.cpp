// SPDX-License-Identifier: GPL-3.0-or-later
// Practice: the points the generator gives for each series and difficulty, judged against
// the sheets that hold them.
#include "engine/numbering.h"
#include "engine/practice.h"
#include "tests/engine/sheetprinters.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

using namespace plenmark;

Q_DECLARE_METATYPE(plenmark::Difficulty)
namespace {

constexpr std::int32_t Sec(int degrees, int minutes = 0, int seconds = 0)
{
    return (degrees * 60 + minutes) * 60 + seconds;
}

// A land test that keeps a third of the Open Series' area out: everything east of 90° E.
bool WestOf90(std::int32_t /*latSec*/, std::int32_t lonSec)
{
    return lonSec < Sec(90);
}

constexpr int kSeeds = 2000;

// Whether the point lies at least a quarter of its block's size from every edge of the
// block that holds it, at every level, judged on the sheets' own bounds.
bool ClearOfLines(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    for (const NumberingLevel &level : Levels(series)) {
        const std::optional<Sheet> sheet = BlockSheetAt(series, level.level, latSec, lonSec);
        if (!sheet)
            return false;
        const SheetBounds &b = sheet->bounds;
        const std::int64_t height = b.northSec - b.southSec;
        const std::int64_t width = b.eastSec - b.westSec;
        if (4 * (latSec - b.southSec) < height || 4 * (b.northSec - latSec) < height || 4 * (lonSec - b.westSec) < width
            || 4 * (b.eastSec - lonSec) < width)
            return false;
    }
    return true;
}

// Which levels have a parallel (bit 0) or a meridian (bit 1) within 3" of the point,
// judged on the bounds of the block that holds it.
std::array<int, kMaxLevels + 1> LinesNear(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    std::array<int, kMaxLevels + 1> near{};
    for (const NumberingLevel &level : Levels(series)) {
        const std::optional<Sheet> sheet = BlockSheetAt(series, level.level, latSec, lonSec);
        if (!sheet)
            continue;
        const SheetBounds &b = sheet->bounds;
        const bool parallel = latSec - b.southSec <= 3 || b.northSec - latSec <= 3;
        const bool meridian = lonSec - b.westSec <= 3 || b.eastSec - lonSec <= 3;
        near[static_cast<std::size_t>(level.level)] = (parallel ? 1 : 0) | (meridian ? 2 : 0);
    }
    return near;
}

} // namespace

class TestPractice : public QObject {
    Q_OBJECT

private slots:
    void generator_data();
    void generator();
    void repeatsForASeed_data();
    void repeatsForASeed();
    void fallsBackWithinBoundedWork_data();
    void fallsBackWithinBoundedWork();
    void difficultyLines_data();
    void difficultyLines();
};

void TestPractice::generator_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<Difficulty>("difficulty");
    for (const Series series : {Series::Open, Series::Old}) {
        const char *name = series == Series::Open ? "Open" : "old";
        QTest::addRow("%s Easy", name) << series << Difficulty::Easy;
        QTest::addRow("%s Normal", name) << series << Difficulty::Normal;
        QTest::addRow("%s Hard", name) << series << Difficulty::Hard;
    }
}

void TestPractice::generator()
{
    QFETCH(Series, series);
    QFETCH(Difficulty, difficulty);

    int landCalls = 0;
    const OnLandTest onLand = [&landCalls](std::int32_t latSec, std::int32_t lonSec) {
        ++landCalls;
        return WestOf90(latSec, lonSec);
    };
    // Hard draws its line from every level, and half the time a block corner: each level
    // must come up, and corners too.
    std::array<bool, kMaxLevels + 1> levelSeen{};
    bool cornerSeen = false;
    bool eastOf90Seen = false;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        std::uint64_t state = static_cast<std::uint64_t>(seed);
        const PracticePoint p = GeneratePracticePoint(series, difficulty, state, onLand);
        const QByteArray where = "seed " + QByteArray::number(seed) + ": " + QByteArray::number(p.latSec) + ", "
                                 + QByteArray::number(p.lonSec);
        QVERIFY2(!p.fallback, where);
        QVERIFY2(p.latSec >= Sec(4) && p.latSec <= Sec(37, 59, 59), where);
        QVERIFY2(p.lonSec >= Sec(68) && p.lonSec <= Sec(97, 59, 59), where);
        QVERIFY2(IsNumbered(series, p.latSec, p.lonSec), where);
        if (series == Series::Open)
            QVERIFY2(WestOf90(p.latSec, p.lonSec), where);
        eastOf90Seen = eastOf90Seen || !WestOf90(p.latSec, p.lonSec);
        QCOMPARE(DmsToSeconds(p.Latitude()), p.latSec);
        QCOMPARE(DmsToSeconds(p.Longitude()), p.lonSec);

        switch (difficulty) {
        case Difficulty::Easy:
            QVERIFY2(p.latSec % 60 == 0 && p.lonSec % 60 == 0, where);
            QVERIFY2(ClearOfLines(series, p.latSec, p.lonSec), where);
            break;
        case Difficulty::Normal:
            break;
        case Difficulty::Hard: {
            const auto near = LinesNear(series, p.latSec, p.lonSec);
            bool anyNear = false;
            for (std::size_t level = 1; level < near.size(); ++level) {
                anyNear = anyNear || near[level] != 0;
                levelSeen[level] = levelSeen[level] || near[level] != 0;
                cornerSeen = cornerSeen || near[level] == 3;
            }
            QVERIFY2(anyNear, where);
            QVERIFY2(SuitsDifficulty(series, difficulty, p.latSec, p.lonSec), where);
            break;
        }
        }
    }
    // The old series numbers land beyond India's borders and never asks the land test.
    QCOMPARE(landCalls > 0, series == Series::Open);
    QCOMPARE(eastOf90Seen, series == Series::Old);
    if (difficulty == Difficulty::Hard) {
        for (int level = 1; level <= static_cast<int>(Levels(series).size()); ++level)
            QVERIFY2(levelSeen[static_cast<std::size_t>(level)], QByteArray::number(level));
        QVERIFY(cornerSeen);
    }
}

void TestPractice::repeatsForASeed_data()
{
    generator_data();
}

void TestPractice::repeatsForASeed()
{
    QFETCH(Series, series);
    QFETCH(Difficulty, difficulty);

    QSet<QPair<std::int32_t, std::int32_t>> firstPoints;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        std::uint64_t a = seed;
        std::uint64_t b = seed;
        const PracticePoint first = GeneratePracticePoint(series, difficulty, a, WestOf90);
        QCOMPARE(GeneratePracticePoint(series, difficulty, b, WestOf90), first);
        QCOMPARE(a, b);
        QVERIFY(a != seed);
        // The state moved on: the next call gives the point the copy gives next.
        QCOMPARE(GeneratePracticePoint(series, difficulty, a, WestOf90),
                 GeneratePracticePoint(series, difficulty, b, WestOf90));
        firstPoints.insert({first.latSec, first.lonSec});
    }
    // Seeds are not ignored: nearly every seed draws its own point.
    QVERIFY2(firstPoints.size() > 150, QByteArray::number(firstPoints.size()));
}

void TestPractice::fallsBackWithinBoundedWork_data()
{
    generator_data();
}

void TestPractice::fallsBackWithinBoundedWork()
{
    QFETCH(Series, series);
    QFETCH(Difficulty, difficulty);

    int calls = 0;
    const OnLandTest nowhere = [&calls](std::int32_t, std::int32_t) {
        ++calls;
        return false;
    };
    std::uint64_t state = 7;
    const PracticePoint p = GeneratePracticePoint(series, difficulty, state, nowhere);
    if (series == Series::Old) {
        // Land is not asked, so nothing fails.
        QVERIFY(!p.fallback);
        QCOMPARE(calls, 0);
        return;
    }
    QVERIFY(p.fallback);
    QVERIFY(calls <= kPracticeTries);
    // The fixed point suits the difficulty in both series.
    for (const Series any : {Series::Open, Series::Old}) {
        QVERIFY(IsNumbered(any, p.latSec, p.lonSec));
        if (difficulty == Difficulty::Easy)
            QVERIFY(ClearOfLines(any, p.latSec, p.lonSec) && p.latSec % 60 == 0 && p.lonSec % 60 == 0);
        if (difficulty == Difficulty::Hard) {
            const auto near = LinesNear(any, p.latSec, p.lonSec);
            QVERIFY(std::any_of(near.begin(), near.end(), [](int n) { return n != 0; }));
        }
    }
    std::uint64_t again = 7;
    QCOMPARE(GeneratePracticePoint(series, difficulty, again, nowhere), p);
}

void TestPractice::difficultyLines_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<Difficulty>("difficulty");
    QTest::addColumn<int>("latSec");
    QTest::addColumn<int>("lonSec");
    QTest::addColumn<bool>("suits");

    // 25°19' and 74°19' are clear of every line of both series; 25°0'4" and 74°19'17"
    // lie more than 3" from every line, down to the 36" blocks of the Open 1:2,000.
    const int lat = Sec(25, 19);
    const int lon = Sec(74, 19);
    for (const Series series : {Series::Open, Series::Old}) {
        const char *s = series == Series::Open ? "Open" : "old";
        QTest::addRow("%s Easy, clear", s) << series << Difficulty::Easy << lat << lon << true;
        QTest::addRow("%s Easy, one second off the minute", s) << series << Difficulty::Easy << lat + 1 << lon << false;
        QTest::addRow("%s Easy, on a 15' line", s) << series << Difficulty::Easy << Sec(25, 15) << lon << false;
        QTest::addRow("%s Easy, 3' from a 1:250,000 edge", s)
            << series << Difficulty::Easy << lat << Sec(74, 57) << false;
        QTest::addRow("%s Easy, 3' into a 1:1,000,000 sheet", s)
            << series << Difficulty::Easy << Sec(24, 19) << lon << false;
        QTest::addRow("%s Normal, anywhere", s) << series << Difficulty::Normal << lat + 7 << lon + 11 << true;
        QTest::addRow("%s Hard, on a parallel", s) << series << Difficulty::Hard << Sec(25) << Sec(74, 19, 17) << true;
        QTest::addRow("%s Hard, 3\" north of it", s)
            << series << Difficulty::Hard << Sec(25, 0, 3) << Sec(74, 19, 17) << true;
        QTest::addRow("%s Hard, 3\" south of it", s)
            << series << Difficulty::Hard << Sec(24, 59, 57) << Sec(74, 19, 17) << true;
        QTest::addRow("%s Hard, 4\" north of it", s)
            << series << Difficulty::Hard << Sec(25, 0, 4) << Sec(74, 19, 17) << false;
        QTest::addRow("%s Hard, 2\" west of a meridian", s)
            << series << Difficulty::Hard << Sec(25, 0, 4) << Sec(75, 59, 58) << true;
    }
    // The old series has no 1:10,000 or 1:2,000 lines: a point 1" from an Open 1:2,000
    // line is Hard there only.
    QTest::newRow("Open Hard, 1\" from a 1:2,000 line")
        << Series::Open << Difficulty::Hard << Sec(25, 0, 37) << Sec(74, 19, 17) << true;
    QTest::newRow("old Hard, the same point")
        << Series::Old << Difficulty::Hard << Sec(25, 0, 37) << Sec(74, 19, 17) << false;
}

void TestPractice::difficultyLines()
{
    QFETCH(Series, series);
    QFETCH(Difficulty, difficulty);
    QFETCH(int, latSec);
    QFETCH(int, lonSec);
    QFETCH(bool, suits);

    QCOMPARE(SuitsDifficulty(series, difficulty, latSec, lonSec), suits);
}

QTEST_APPLESS_MAIN(TestPractice)
#include "tst_practice.moc"
