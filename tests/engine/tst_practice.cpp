// SPDX-License-Identifier: GPL-3.0-or-later
// Practice: the points the generator gives for each series and difficulty, judged against
// the sheets that hold them, and the fault and sentence an answer gets for each kind of
// mistake, down to every neighbouring sheet of seeded points.
#include "engine/numbering.h"
#include "engine/practice.h"
#include "engine/sheetrelations.h"
#include "tests/engine/sheetprinters.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

using namespace plenmark;

// The macro specialises a Qt template, so it stands at global scope with qualified names. It lets
// a value of the type travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(plenmark::Difficulty)
Q_DECLARE_METATYPE(plenmark::AnswerFault)

namespace plenmark {

// QCOMPARE finds this overload by argument-dependent lookup, so it must stay in the namespace of
// AnswerFault; elsewhere a failed comparison would not print the name. Qt Test frees the result
// with delete[], hence qstrdup and not a pointer to the literal.
inline char *toString(AnswerFault fault)
{
    // Indexed by the enumerator's numeric value, so the order here must match that of AnswerFault.
    // An enumerator added in the middle needs its name at the same place, or failures are reported
    // under the wrong name.
    static constexpr std::array<const char *, 11> names = {
        "Right",     "Malformed",  "OtherSeries",  "OtherScale",  "WrongIndexSheet", "WrongBand",
        "WrongZone", "WrongBlock", "WrongQuarter", "WrongParent", "NoSheet"};
    // at() throws for a value beyond the table, where plain indexing would read past its end.
    return qstrdup(names.at(static_cast<std::size_t>(fault)));
}

} // namespace plenmark

namespace {

// Angles are whole seconds of arc throughout: Sec(24, 25) is (24 × 60 + 25) × 60 = 87900. Minutes
// and seconds are added, so a negative angle would need them negated too; the tests use northern
// and eastern positions only.
constexpr std::int32_t Sec(int degrees, int minutes = 0, int seconds = 0)
{
    return (degrees * 60 + minutes) * 60 + seconds;
}

// A land test that keeps a third of the Open Series' area out: everything east of 90° E.
bool WestOf90(std::int32_t /*latSec*/, std::int32_t lonSec)
{
    // The comparison is strict, so a point exactly on the 90° meridian counts as out.
    return lonSec < Sec(90);
}

// Large enough a sample for the Hard rows to meet a line of each level and a corner, and for the
// old series to give a point east of 90°. A much smaller number could make those checks fail by
// chance.
constexpr int kSeeds = 2000;

// Whether the point lies at least a quarter of its block's size from every edge of the
// block that holds it, at every level, judged on the sheets' own bounds.
bool ClearOfLines(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    for (const NumberingLevel &level : Levels(series)) {
        // A level with no cell here fails the point, whereas LinesNear passes over such a level.
        const std::optional<Sheet> sheet = GridCellAt(series, level.level, latSec, lonSec);
        if (!sheet)
            return false;
        const SheetBounds &b = sheet->bounds;
        const std::int64_t height = b.northSec - b.southSec;
        // The tests below multiply the distance by four instead of dividing the size, so nothing
        // is rounded. In a 7′30″ block (450″) the quarter is 112.5″: a distance of 112″ gives 448
        // and fails, 113″ gives 452 and passes. Division would round the quarter down to 112″ and
        // let the first one through.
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
    // Indexed by level number, so slot 0 stays unused. The zero fill matters for levels that the
    // loop skips or the series lacks, such as level 6 of the old series, which must read as "no
    // line near".
    std::array<int, kMaxLevels + 1> near{};
    for (const NumberingLevel &level : Levels(series)) {
        const std::optional<Sheet> sheet = GridCellAt(series, level.level, latSec, lonSec);
        if (!sheet)
            continue;
        const SheetBounds &b = sheet->bounds;
        // Both edges are measured because the point may lie on either side of a line. At 24°59′58″
        // the 25° parallel is the northern edge of the block, 2″ away; at 25°0′2″ it is the
        // southern edge of the next block.
        const bool parallel = latSec - b.southSec <= 3 || b.northSec - latSec <= 3;
        const bool meridian = lonSec - b.westSec <= 3 || b.eastSec - lonSec <= 3;
        // The value 3 means that a parallel and a meridian of the same level are both near, which
        // is a block corner. Lines of two different levels set bits in different slots and do not
        // count as one.
        near[static_cast<std::size_t>(level.level)] = (parallel ? 1 : 0) | (meridian ? 2 : 0);
    }
    return near;
}

// Whether a sentence names the sheet: its number standing alone, not inside a longer
// number or an angle ("96" in "96°" is an edge, not old sheet 96).
bool NamesSheet(const std::string &sentence, const std::string &number)
{
    // With "45H", the text "halves 45H, and" matches because a comma may follow, while "45H/7"
    // does not, since a slash would continue the number. The slash in the lookbehind likewise
    // keeps "7" from matching inside "45H/7". Escaping makes the number match literally.
    const QRegularExpression word(QStringLiteral("(?<![\\w/])")
                                  + QRegularExpression::escape(QString::fromStdString(number))
                                  + QStringLiteral("(?![\\w/°′″])"));
    // Both strings are decoded from UTF-8, so the degree and prime signs are single characters
    // that the lookahead can compare.
    return word.match(QString::fromStdString(sentence)).hasMatch();
}

} // namespace

// Qt Test runs the private slots in the order declared, and fills the rows for a test from the
// slot of the same name with _data added. A renamed test must therefore take its data slot with
// it. A test here fetches its columns by name, so a local variable in QFETCH has to carry the
// column's name and type.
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
    void answers_data();
    void answers();
    void neighboursAreToldApart_data();
    void neighboursAreToldApart();
};

// Six rows, one for each pairing of series and difficulty. repeatsForASeed and
// fallsBackWithinBoundedWork take their rows from here as well, so a column or row added here
// reaches three tests.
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

// Draws one point from each seed and checks it in two ways: on the spot against range,
// publication, land and difficulty, and over the whole run through flags that record what has
// turned up. The flags catch a generator whose single points are valid but which leaves out a
// level, the corners or the east.
void TestPractice::generator()
{
    QFETCH(Series, series);
    QFETCH(Difficulty, difficulty);

    // Counted through the wrapper below, which captures it by reference, so the end of the test
    // can tell whether the generator consulted the land test at all.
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
        // A fresh state for each seed makes a failure repeatable from the seed number printed in
        // the message, without drawing the points before it.
        std::uint64_t state = static_cast<std::uint64_t>(seed);
        const PracticePoint p = GeneratePracticePoint(series, difficulty, state, onLand);
        const QByteArray where = "seed " + QByteArray::number(seed) + ": " + QByteArray::number(p.latSec) + ", "
                                 + QByteArray::number(p.lonSec);
        // The fallback is for a search that has run out of tries. With most of the area still
        // allowed, a proper draw is expected from each of these seeds.
        QVERIFY2(!p.fallback, where);
        // The upper limits here and below are the last whole second before 38° and 98°, because a
        // point on either of those lines would belong to the block beyond it.
        QVERIFY2(p.latSec >= Sec(4) && p.latSec <= Sec(37, 59, 59), where);
        QVERIFY2(p.lonSec >= Sec(68) && p.lonSec <= Sec(97, 59, 59), where);
        // Points in cells the Survey of India does not publish were asked as sheets.
        QVERIFY2(PublishedLevels(series, p.latSec, p.lonSec) == static_cast<int>(Levels(series).size()), where);
        // Only the Open Series is held to the land test; for the old series the flag below must
        // show that points do fall east of 90°.
        if (series == Series::Open)
            QVERIFY2(WestOf90(p.latSec, p.lonSec), where);
        eastOf90Seen = eastOf90Seen || !WestOf90(p.latSec, p.lonSec);
        // The point's degree, minute and second form must convert back to the same number of
        // seconds, so what a student reads is exactly the position the answer is judged by.
        QCOMPARE(DmsToSeconds(p.Latitude()), p.latSec);
        QCOMPARE(DmsToSeconds(p.Longitude()), p.lonSec);

        switch (difficulty) {
        case Difficulty::Easy:
            // The modulus leaves the odd seconds, so zero means a whole minute.
            QVERIFY2(p.latSec % 60 == 0 && p.lonSec % 60 == 0, where);
            QVERIFY2(ClearOfLines(series, p.latSec, p.lonSec), where);
            break;
        // Normal adds no rule of its own; the checks above the switch are all it has to meet.
        case Difficulty::Normal:
            break;
        case Difficulty::Hard: {
            // The lines are found here from the sheets' bounds, apart from SuitsDifficulty, which
            // is then asked about the same point below. The two ways of judging have to agree.
            const auto near = LinesNear(series, p.latSec, p.lonSec);
            bool anyNear = false;
            for (std::size_t level = 1; level < near.size(); ++level) {
                anyNear = anyNear || near[level] != 0;
                // One point can mark several levels, because lines of a coarse level also divide
                // finer ones: the 25° parallel bounds both 1:250,000 and 1:50,000 sheets.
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
    // Old series points must reach the east that WestOf90 refuses, and Open Series points must
    // not.
    QCOMPARE(eastOf90Seen, series == Series::Old);
    if (difficulty == Difficulty::Hard) {
        // Runs to the number of levels the series has, since the slots above that in levelSeen can
        // stay false. The message gives the level that did not come up.
        for (int level = 1; level <= static_cast<int>(Levels(series).size()); ++level)
            QVERIFY2(levelSeen[static_cast<std::size_t>(level)], QByteArray::number(level));
        QVERIFY(cornerSeen);
    }
}

void TestPractice::repeatsForASeed_data()
{
    generator_data();
}

// Runs the generator on two copies of one state and compares both the points and the states left
// behind. Comparing points alone would miss a generator that returns the same point but leaves the
// two states apart, so that later points differ.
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
        // An unchanged state would make the next call return the same point again, and the
        // exercise would stay where it is.
        QVERIFY(a != seed);
        // The state moved on: the next call gives the point the copy gives next.
        QCOMPARE(GeneratePracticePoint(series, difficulty, a, WestOf90),
                 GeneratePracticePoint(series, difficulty, b, WestOf90));
        // The set drops duplicates, so its size is the number of different first points among the
        // 200 seeds.
        firstPoints.insert({first.latSec, first.lonSec});
    }
    // Seeds are not ignored: nearly every seed draws its own point.
    QVERIFY2(firstPoints.size() > 150, QByteArray::number(firstPoints.size()));
}

void TestPractice::fallsBackWithinBoundedWork_data()
{
    generator_data();
}

// Gives the generator a land test that refuses every point, so for the Open Series only the limit
// on tries can end the search. What comes back then has to be marked as the fallback and still
// suit the difficulty asked for.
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
    // This early return matters: the old series gives an ordinary drawn point here, and the checks
    // below are for the fixed one.
    if (series == Series::Old) {
        // Land is not asked, so nothing fails.
        QVERIFY(!p.fallback);
        QCOMPARE(calls, 0);
        return;
    }
    QVERIFY(p.fallback);
    // The counter shows that the search stopped within its limit. A search that went on until it
    // found land would not return here.
    QVERIFY(calls <= kPracticeTries);
    // The fixed point suits the difficulty in both series.
    for (const Series any : {Series::Open, Series::Old}) {
        // The series fetched for this row decides only how the point was asked for; the point
        // itself is judged in both, so that one fixed place per difficulty serves either series.
        QCOMPARE(PublishedLevels(any, p.latSec, p.lonSec), static_cast<int>(Levels(any).size()));
        if (difficulty == Difficulty::Easy)
            QVERIFY(ClearOfLines(any, p.latSec, p.lonSec) && p.latSec % 60 == 0 && p.lonSec % 60 == 0);
        if (difficulty == Difficulty::Hard) {
            const auto near = LinesNear(any, p.latSec, p.lonSec);
            // Slot 0 of the array is included but holds zero, so it cannot make this pass.
            QVERIFY(std::any_of(near.begin(), near.end(), [](int n) { return n != 0; }));
        }
    }
    // Starting again from the same seed shows that the fallback is as repeatable as a drawn point.
    std::uint64_t again = 7;
    QCOMPARE(GeneratePracticePoint(series, difficulty, again, nowhere), p);
}

// Qt Test checks each streamed value against its column's type and order, so the positions are
// plain int here, the type that the fetch in the test names.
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
    // In minutes, 19′ lies 4′ past the 15′ line, or 240″, which clears the 225″ that is a quarter
    // of a 15′ block. In the 36″ blocks it lies 24″ and 12″ from the nearest lines, both over the
    // 9″ needed there.
    const int lon = Sec(74, 19);
    for (const Series series : {Series::Open, Series::Old}) {
        const char *s = series == Series::Open ? "Open" : "old";
        QTest::addRow("%s Easy, clear", s) << series << Difficulty::Easy << lat << lon << true;
        // Still well away from the lines, so it is the whole-minute rule that refuses it.
        QTest::addRow("%s Easy, one second off the minute", s) << series << Difficulty::Easy << lat + 1 << lon << false;
        QTest::addRow("%s Easy, on a 15' line", s) << series << Difficulty::Easy << Sec(25, 15) << lon << false;
        // A 1:250,000 sheet is 1° wide, so a quarter of it is 15′, far more than the 3′ left
        // before the 75° meridian.
        QTest::addRow("%s Easy, 3' from a 1:250,000 edge", s)
            << series << Difficulty::Easy << lat << Sec(74, 57) << false;
        // The minutes are those of the clear row, so the levels below have no objection. It is the
        // 4° sheet that refuses the point: 24°19′ is 19′ above the 24° parallel, and a quarter of
        // 4° is 1°.
        QTest::addRow("%s Easy, 3' into a 1:1,000,000 sheet", s)
            << series << Difficulty::Easy << Sec(24, 19) << lon << false;
        QTest::addRow("%s Normal, anywhere", s) << series << Difficulty::Normal << lat + 7 << lon + 11 << true;
        // One line is enough for Hard. The longitude stays 5″ east of the 36″ line at 74°19′12″,
        // so the result rests on the parallel alone.
        QTest::addRow("%s Hard, on a parallel", s) << series << Difficulty::Hard << Sec(25) << Sec(74, 19, 17) << true;
        QTest::addRow("%s Hard, 3\" north of it", s)
            << series << Difficulty::Hard << Sec(25, 0, 3) << Sec(74, 19, 17) << true;
        QTest::addRow("%s Hard, 3\" south of it", s)
            << series << Difficulty::Hard << Sec(24, 59, 57) << Sec(74, 19, 17) << true;
        // Together with the 3″ rows this fixes the limit: 3″ counts as near on both sides, 4″ does
        // not.
        QTest::addRow("%s Hard, 4\" north of it", s)
            << series << Difficulty::Hard << Sec(25, 0, 4) << Sec(74, 19, 17) << false;
        // The latitude is the one just refused at 4″, so only the 76° meridian, 2″ to the east,
        // can make this point Hard.
        QTest::addRow("%s Hard, 2\" west of a meridian", s)
            << series << Difficulty::Hard << Sec(25, 0, 4) << Sec(75, 59, 58) << true;
    }
    // The old series has no 1:10,000 or 1:2,000 lines: a point 1" from an Open 1:2,000
    // line is Hard there only.
    QTest::newRow("Open Hard, 1\" from a 1:2,000 line")
        << Series::Open << Difficulty::Hard << Sec(25, 0, 37) << Sec(74, 19, 17) << true;
    // In this series the nearest parallel is 25°, 37″ away, and the meridians are minutes away.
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

// Lists one answer per kind of mistake, mostly for a single point, with the fault, the right
// number and, where the wording matters, the full sentence and the hint. The helpers below stream
// the columns in the order declared here, so a new column has to be added to each of them and to
// the rows written out at the end.
void TestPractice::answers_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("latSec");
    QTest::addColumn<int>("lonSec");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<AnswerFault>("fault");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("explanation"); // empty: only the fault is checked
    // The first wrong answer's sentence, which names no answer; empty: only checked for that.
    QTest::addColumn<QString>("hint");

    // 24°25' N 73°25' E: G43, G43T, G43T07, G43T07/NE, G43T07I, G43T07I09; old 45, 45H,
    // 45H/SW, 45H/7, 45H/7/NE.
    const int lat = Sec(24, 25);
    const int lon = Sec(73, 25);
    // Rows that leave out the sentence or the hint get an empty string, which the test takes as
    // "do not compare". The sentences go through fromUtf8 because they hold degree and prime
    // signs.
    auto open = [&](const char *name, int level, const char *answer, AnswerFault fault, const char *expected,
                    const char *explanation = "", const char *hint = "") {
        QTest::newRow(name) << Series::Open << level << lat << lon << QByteArray(answer) << fault
                            << QByteArray(expected) << QString::fromUtf8(explanation) << QString::fromUtf8(hint);
    };
    auto old = [&](const char *name, int level, const char *answer, AnswerFault fault, const char *expected,
                   const char *explanation = "", const char *hint = "") {
        QTest::newRow(name) << Series::Old << level << lat << lon << QByteArray(answer) << fault << QByteArray(expected)
                            << QString::fromUtf8(explanation) << QString::fromUtf8(hint);
    };
    // A point of its own, for the points on sheet lines.
    auto at = [&](const char *name, Series series, int level, int pointLat, int pointLon, const char *answer,
                  AnswerFault fault, const char *expected, const char *explanation, const char *hint) {
        QTest::newRow(name) << series << level << pointLat << pointLon << QByteArray(answer) << fault
                            << QByteArray(expected) << QString::fromUtf8(explanation) << QString::fromUtf8(hint);
    };

    open("right", 3, "G43T07", AnswerFault::Right, "G43T07", "Right: the 1:50,000 sheet is G43T07.");
    // The expected number is in its full written form, G43T07, however loosely the answer was
    // typed: case, leading zeros, separators and blanks do not make an answer wrong.
    open("right, lower case and no zero", 3, "g43t7", AnswerFault::Right, "G43T07");
    open("right, with separators", 3, "G-43-T/07", AnswerFault::Right, "G43T07");
    open("right quarter, run together", 4, " g43t07ne ", AnswerFault::Right, "G43T07/NE");
    open("right 1:2,000", 6, "G43T7I9", AnswerFault::Right, "G43T07I09");
    old("old right, blanks", 4, "45 h 7", AnswerFault::Right, "45H/7");
    // With no slashes, the parts are told apart by the change between digits and letters: 45, h,
    // 7, ne.
    old("old right 1:25,000, run together", 5, "45h7ne", AnswerFault::Right, "45H/7/NE");

    // Worked out for this point: 24°25′ holds six whole bands of 4°, and the seventh letter from A
    // is G.
    open("wrong band", 1, "H43", AnswerFault::WrongBand, "G43",
         "The latitude 24°25′0″ lies between 24° and 28°, so the band letter is G, not H.",
         "The latitude 24°25′0″ lies between 24° and 28°, and band H runs from 28° to 32°: the bands are 4° high, "
         "lettered from A at the equator.");
    // 73°25′ holds twelve whole zones of 6°, and 31 + 12 = 43.
    open("wrong zone", 1, "G44", AnswerFault::WrongZone, "G43",
         "The longitude 73°25′0″ lies between 72° and 78°, so the zone number is 43, not 44.",
         "The longitude 73°25′0″ lies between 72° and 78°, and zone 44 runs from 78° to 84°: the zones are 6° wide, "
         "numbered eastwards from 31 at 0°.");
    // With both parts wrong the fault is the band's, but the sentence and the hint explain both,
    // so the student need not meet the zone mistake only on a second try.
    open("wrong band and zone", 2, "H44T", AnswerFault::WrongBand, "G43T",
         "The latitude 24°25′0″ lies between 24° and 28°, so the band letter is G, not H; the longitude 73°25′0″ "
         "lies between 72° and 78°, so the zone number is 43, not 44.",
         "The latitude 24°25′0″ lies between 24° and 28°, and band H runs from 28° to 32°: the bands are 4° high, "
         "lettered from A at the equator; the longitude 73°25′0″ lies between 72° and 78°, and zone 44 runs from 78° "
         "to 84°: the zones are 6° wide, numbered eastwards from 31 at 0°.");
    // The rest of the number matches, yet the fault is WrongBand and not WrongParent: a mistake in
    // the index sheet has its own fault at any level.
    open("wrong band under a right 1:2,000 part", 6, "F43T07I09", AnswerFault::WrongBand, "G43T07I09");
    old("wrong old index sheet", 1, "46", AnswerFault::WrongIndexSheet, "45",
        "The point 24°25′0″ N 73°25′0″ E lies between 24° and 28° N and between 72° and 76° E, so the "
        "1:1,000,000 sheet is 45, not 46.",
        "The point 24°25′0″ N 73°25′0″ E lies between 24° and 28° N and between 72° and 76° E, outside sheet 46: "
        "find the sheet of that 4° square on the index.");
    old("wrong old index sheet under a right 1:50,000 part", 4, "54H/7", AnswerFault::WrongIndexSheet, "45H/7");

    // The blocks are 1° in size, six to a row. T has 19 letters before it, and 19 = 3 × 6 + 1
    // gives the fourth row and second column; S has 18, which gives the first column of the same
    // row.
    open("wrong letter block", 2, "G43S", AnswerFault::WrongBlock, "G43T",
         "The point lies in the fourth row and second column of G43, so the 1:250,000 block is T, not S.",
         "The point lies in the fourth row and second column of G43, and S in the fourth row and first column: count "
         "the 1:250,000 blocks row by row from A in the north-west.");
    // Numbered blocks run down columns of four. 07 has six before it, and 6 = 1 × 4 + 2 gives the
    // second column and third row.
    open("wrong number block", 3, "G43T08", AnswerFault::WrongBlock, "G43T07",
         "The point lies in the third row and second column of G43T, so the 1:50,000 block is 07, not 08.",
         "The point lies in the third row and second column of G43T, and 08 in the fourth row and second column: "
         "count the 1:50,000 blocks down the columns from 01 in the north-west.");
    // The blocks are 3′ in size, five to a row. The point lies 5′ below the sheet's northern edge
    // and 10′ from its western one, so in the second row and fourth column: 1 × 5 + 3 = 8 letters
    // come before it, which makes I.
    open("wrong 1:10,000 letter", 5, "G43T07J", AnswerFault::WrongBlock, "G43T07I");
    open("wrong 1:2,000 number", 6, "G43T07I10", AnswerFault::WrongBlock, "G43T07I09");
    // The old index sheet is 4° wide and lettered down columns of four, so the same square that is
    // T in the Open Series is H here: seven letters come before it, and 7 = 1 × 4 + 3.
    old("old wrong letter block", 2, "45G", AnswerFault::WrongBlock, "45H",
        "The point lies in the fourth row and second column of 45, so the 1:250,000 block is H, not G.",
        "The point lies in the fourth row and second column of 45, and G in the third row and second column: count "
        "the 1:250,000 blocks down the columns from A in the north-west.");
    old("old wrong number block", 4, "45H/3", AnswerFault::WrongBlock, "45H/7");

    // The hint names only the halving line that the answer got wrong. /SE has the right east half,
    // so the meridian is not mentioned.
    open("wrong quarter", 4, "G43T07/SE", AnswerFault::WrongQuarter, "G43T07/NE",
         "The point is in the north-eastern quarter, so the 1:25,000 sheet ends in /NE, not /SE.",
         "/SE lies south of 24°22′30″, the parallel that halves G43T07, and the point lies north of it.");
    open("wrong quarter, west of east", 4, "G43T07/NW", AnswerFault::WrongQuarter, "G43T07/NE",
         "The point is in the north-eastern quarter, so the 1:25,000 sheet ends in /NE, not /NW.",
         "/NW lies west of 73°22′30″, the meridian that halves G43T07, and the point lies east of it.");
    old("old wrong 1:100,000 quarter", 3, "45H/NW", AnswerFault::WrongQuarter, "45H/SW",
        "The point is in the south-western quarter, so the 1:100,000 sheet ends in /SW, not /NW.",
        "/NW lies north of 24°30′0″, the parallel that halves 45H, and the point lies south of it.");
    // /SW is wrong in both directions, so the hint has to name both lines.
    old("old wrong 1:25,000 quarter, both halves", 5, "45H/7/SW", AnswerFault::WrongQuarter, "45H/7/NE",
        "The point is in the north-eastern quarter, so the 1:25,000 sheet ends in /NE, not /SW.",
        "/SW lies south of 24°22′30″ and west of 73°22′30″, the lines that halve 45H/7, and the point lies north and "
        "east of them.");

    // The last part, 07, is right but stands under the wrong letter. The sentence first says which
    // part is wrong and then explains that part as it would at its own step.
    open("wrong 1:250,000 part of a 1:50,000 number", 3, "G43S07", AnswerFault::WrongParent, "G43T07",
         "The 1:250,000 part of G43S07 is wrong: the point lies in the fourth row and second column of G43, so the "
         "1:250,000 block is T, not S.",
         "The 1:250,000 part of G43S07 is wrong: the point lies in the fourth row and second column of G43, and S in "
         "the fourth row and first column: count the 1:250,000 blocks row by row from A in the north-west.");
    open("wrong 1:50,000 part of a 1:2,000 number", 6, "G43T08I09", AnswerFault::WrongParent, "G43T07I09",
         "The 1:50,000 part of G43T08I09 is wrong: the point lies in the third row and second column of G43T, so "
         "the 1:50,000 block is 07, not 08.");
    open("wrong 1:50,000 part of a quarter", 4, "G43T03/NE", AnswerFault::WrongParent, "G43T07/NE");
    old("old wrong 1:250,000 part of a 1:25,000 number", 5, "45G/7/NE", AnswerFault::WrongParent, "45H/7/NE");
    old("old wrong 1:50,000 part of a 1:25,000 number", 5, "45H/8/NE", AnswerFault::WrongParent, "45H/7/NE");

    // Series is judged before scale: 53J/4 is also a 1:50,000 number given at the 1:25,000 step,
    // but the student hears about the series.
    open("old number for the Open Series", 4, "53J/4", AnswerFault::OtherSeries, "G43T07/NE",
         "53J/4 is a sheet of the Old Series; this exercise asks for the Open Series number.");
    // The sentence quotes the sheet as G43T, in its written form and not as typed.
    old("Open number for the old series", 2, "g43t", AnswerFault::OtherSeries, "45H",
        "G43T is a sheet of the Open Series; this exercise asks for the Old Series number.");
    // For another scale the sentence also says whether that sheet holds the point, which tells a
    // student who chose the wrong step from one who has the wrong place as well.
    open("1:250,000 for 1:50,000", 3, "G43T", AnswerFault::OtherScale, "G43T07",
         "G43T is a sheet of another scale, 1:250,000, and it holds the point; this step asks for the 1:50,000 "
         "sheet.");
    open("another 1:250,000 for 1:50,000", 3, "J43A", AnswerFault::OtherScale, "G43T07",
         "J43A is a sheet of another scale, 1:250,000, and it does not hold the point; this step asks for the "
         "1:50,000 sheet.");
    open("a 1:2,000 sheet beside the point for 1:10,000", 5, "G43T07I10", AnswerFault::OtherScale, "G43T07I",
         "G43T07I10 is a sheet of another scale, 1:2,000, and it does not hold the point; this step asks for the "
         "1:10,000 sheet.");
    // The 1:25,000 quarters and the 1:10,000 letters both divide the 1:50,000 sheet, so a correct
    // quarter is no part of the number wanted here.
    open("the right 1:25,000 at the 1:10,000 step", 5, "G43T07/NE", AnswerFault::OtherScale, "G43T07I");
    old("old 1:100,000 for 1:25,000", 5, "45H/SW", AnswerFault::OtherScale, "45H/7/NE",
        "45H/SW is a sheet of another scale, 1:100,000, and it holds the point; this step asks for the 1:25,000 "
        "sheet.");

    open("malformed", 2, "G43Z", AnswerFault::Malformed, "G43T", "G43Z: a 1:250,000 block is a letter from A to X");
    open("blank", 2, "  ", AnswerFault::Malformed, "G43T", "The sheet number is empty.");
    // The escape byte must come back as visible text. The loop at the end of answers() refuses
    // control characters in any sentence.
    open("control bytes quoted", 2, "G43\x1b[2J", AnswerFault::Malformed, "G43T",
         "\"G43\\x1b[2J\": a sheet number holds only letters, digits, blanks, hyphens, dots and slashes");
    // No sentence is given, but the length limits in answers() apply, so the 300 letters cannot be
    // quoted whole.
    open("long text cut", 2, QByteArray(300, 'A').constData(), AnswerFault::Malformed, "G43T");
    // The number is well formed and still counts as Malformed, because the series has no such
    // sheet. NoSheet is kept for a point or level without one.
    old("old sheet not in the chart", 1, "36", AnswerFault::Malformed, "45",
        "36: the old series has no 1:1,000,000 sheet 36");

    // A point on a dividing line belongs to the block north or east of it, and the sentence
    // says so where the student's sheet lies across the line. Regression: nothing told a
    // student which side a point on a line belongs to.
    at("on a parallel", Series::Open, 2, Sec(25), lon, "G43T", AnswerFault::WrongBlock, "G43N",
       "The point lies in the third row and second column of G43, so the 1:250,000 block is N, not T. The latitude "
       "25°0′0″ lies on a parallel that divides the 1:250,000 sheets: a point on a dividing parallel belongs to the "
       "block north of it.",
       "The point lies in the third row and second column of G43, and T in the fourth row and second column: count "
       "the 1:250,000 blocks row by row from A in the north-west. The latitude 25°0′0″ lies on a parallel that "
       "divides the 1:250,000 sheets: a point on a dividing parallel belongs to the block north of it.");
    // 73°30′ is 30′ east of the sheet's edge, exactly two 15′ blocks, so the point opens the third
    // column: 2 × 4 + 2 = 10 blocks come before it, which makes 11.
    at("on a meridian, old series", Series::Old, 4, lat, Sec(73, 30), "45H/7", AnswerFault::WrongBlock, "45H/11",
       "The point lies in the third row and third column of 45H, so the 1:50,000 block is 11, not 7. The longitude "
       "73°30′0″ lies on a meridian that divides the 1:50,000 sheets: a point on a dividing meridian belongs to the "
       "block east of it.",
       "The point lies in the third row and third column of 45H, and 7 in the third row and second column: count "
       "the 1:50,000 blocks down the columns from 1 in the north-west. The longitude 73°30′0″ lies on a meridian "
       "that divides the 1:50,000 sheets: a point on a dividing meridian belongs to the block east of it.");
    at("on a parallel between bands", Series::Open, 1, Sec(28), lon, "G43", AnswerFault::WrongBand, "H43",
       "The latitude 28°0′0″ lies between 28° and 32°, so the band letter is H, not G. The latitude 28°0′0″ lies on "
       "a parallel that divides the 1:1,000,000 sheets: a point on a dividing parallel belongs to the block north of "
       "it.",
       "");
    // Both the letter and the number differ from the right ones, since 74° divides T from U. The
    // wrong parent is what gets reported.
    at("on a meridian, a wrong parent", Series::Open, 3, lat, Sec(74), "G43T15", AnswerFault::WrongParent, "G43U03", "",
       "");
    // On the corner of four 1:50,000 sheets, the south-western one is told both rules.
    at("on a corner", Series::Open, 3, Sec(24, 30), Sec(73, 30), "G43T07", AnswerFault::WrongBlock, "G43T10",
       "The point lies in the second row and third column of G43T, so the 1:50,000 block is 10, not 07. The "
       "point 24°30′0″ N 73°30′0″ E lies on a corner of the 1:50,000 sheets: a point on a dividing parallel belongs "
       "to the block north of it, on a dividing meridian to the block east of it.",
       "");
    // The student's sheet on the same side of the line: the rule is not the mistake.
    at("on a parallel, a sheet beside", Series::Open, 2, Sec(25), lon, "G43M", AnswerFault::WrongBlock, "G43N",
       "The point lies in the third row and second column of G43, so the 1:250,000 block is N, not M.", "");
    // The fault comes from the point and not from the answer, which is a valid number elsewhere.
    // There is no right sheet, so the expected number is empty.
    QTest::newRow("no sheet there") << Series::Open << 3 << Sec(10) << Sec(70) << QByteArray("G43T07")
                                    << AnswerFault::NoSheet << QByteArray()
                                    << QStringLiteral("The Open Series has no 1:50,000 sheet at 10°0′0″ N 70°0′0″ E.")
                                    << QString();
    // The old series stops at level 5. No sentence is given here, but answers() still requires one
    // that is not empty.
    QTest::newRow("no such level") << Series::Old << 6 << lat << lon << QByteArray("45H/7/NE") << AnswerFault::NoSheet
                                   << QByteArray() << QString() << QString();
}

// Asks about each answer twice, once for the sentence with the solution and once for the hint.
// Both must report the same fault, and the hint must hold back the right number wherever there is
// one to give away.
void TestPractice::answers()
{
    QFETCH(Series, series);
    QFETCH(int, level);
    QFETCH(int, latSec);
    QFETCH(int, lonSec);
    QFETCH(QByteArray, answer);
    QFETCH(AnswerFault, fault);
    QFETCH(QByteArray, expected);
    QFETCH(QString, explanation);

    QFETCH(QString, hint);

    const AnswerCheck check = CheckAnswer(series, level, latSec, lonSec, answer.toStdString(), Explain::WithAnswer);
    const AnswerCheck first = CheckAnswer(series, level, latSec, lonSec, answer.toStdString(), Explain::Reasoning);
    const QString text = QString::fromStdString(check.explanation);
    const QString firstText = QString::fromStdString(first.explanation);
    // The sentence is the failure message, so a wrong fault shows at once how the answer was
    // understood.
    QVERIFY2(check.fault == fault, qPrintable(text));
    QCOMPARE(first.fault, check.fault);
    QCOMPARE(QByteArray::fromStdString(check.expected.number), expected);
    if (!explanation.isEmpty())
        QCOMPARE(text, explanation);
    if (!hint.isEmpty())
        QCOMPARE(firstText, hint);
    // The first wrong answer is told why, never the sheet; only the faults that compare
    // parts have an answer to hold back.
    const bool comparesParts = fault != AnswerFault::Right && fault != AnswerFault::Malformed
                               && fault != AnswerFault::OtherSeries && fault != AnswerFault::OtherScale
                               && fault != AnswerFault::NoSheet;
    if (comparesParts) {
        QVERIFY2(!NamesSheet(first.explanation, expected.toStdString()), qPrintable(firstText));
        // The full sentences for wrong parts set right against wrong as "T, not S". That phrase in
        // a hint would mean the right part had been named, even where the whole number is not.
        QVERIFY2(!firstText.contains(QStringLiteral(", not ")), qPrintable(firstText));
        QVERIFY2(firstText != text, qPrintable(firstText));
    } else {
        // These faults give nothing away, so the two requests must return the same text.
        QCOMPARE(firstText, text);
    }
    // Every answer gets a line the memo can show as it stands; the first wrong answer's
    // says where the student's sheet lies too.
    QVERIFY2(text.size() < 300, qPrintable(text));
    QVERIFY2(firstText.size() < 400, qPrintable(firstText));
    for (const QString &line : {text, firstText}) {
        QVERIFY(!line.isEmpty());
        QVERIFY(!line.endsWith(QLatin1Char(' ')));
        // Control characters, DEL and Unicode noncharacters are refused, so a line cannot carry
        // raw bytes from the answer or break in two.
        for (const QChar c : line)
            QVERIFY2(!c.isNonCharacter() && c.unicode() >= 0x20 && c.unicode() != 0x7F, qPrintable(line));
    }
}

void TestPractice::neighboursAreToldApart_data()
{
    QTest::addColumn<Series>("series");
    QTest::newRow("Open") << Series::Open;
    QTest::newRow("old") << Series::Old;
}

// Every sheet next to the right one, at every level of seeded points: the right number is
// Right, each neighbour wrong, with the fault that where the neighbour lies calls for.
void TestPractice::neighboursAreToldApart()
{
    QFETCH(Series, series);

    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        std::uint64_t state = seed;
        const PracticePoint p = GeneratePracticePoint(series, Difficulty::Normal, state, {});
        for (const NumberingLevel &level : Levels(series)) {
            // The generator gives points whose sheets are published at each level, so a missing
            // sheet is a failure and not a case to skip.
            const std::optional<Sheet> right = SheetAt(series, level.level, p.latSec, p.lonSec);
            QVERIFY(right);
            QCOMPARE(CheckAnswer(series, level.level, p.latSec, p.lonSec, right->number).fault, AnswerFault::Right);
            // An entry is empty where no sheet lies on that side, as at the edge of the area
            // covered.
            for (const std::optional<Sheet> &next : Neighbours(*right)) {
                if (!next)
                    continue;
                const AnswerCheck check = CheckAnswer(series, level.level, p.latSec, p.lonSec, next->number);
                const QByteArray where =
                    QByteArray::fromStdString(right->number + " vs " + next->number + ": " + check.explanation);
                // The south-western corner stands for the whole sheet, because a sheet owns its
                // southern and western edges. The northern or eastern edge would already give the
                // next sheet.
                const auto index = [&](const Sheet &s) {
                    return GridCellAt(series, 1, s.bounds.southSec, s.bounds.westSec)->number;
                };
                // Uses the level's own parent and not the level before it: the 1:10,000 sheet
                // hangs from the 1:50,000 one, past the quarters. At level 1 neighbours differ in
                // their index sheet, so the first branch takes them and this is not called.
                const auto parent = [&](const Sheet &s) {
                    return GridCellAt(series, level.parent, s.bounds.southSec, s.bounds.westSec)->number;
                };
                // The order follows the faults' precedence: another index sheet first, then a
                // mistake in the last part alone, and what remains is a wrong part in between.
                if (index(*right) != index(*next)) {
                    // A neighbour may lie across a band, a zone or both, so either fault is
                    // accepted for the Open Series.
                    const bool bandFault =
                        check.fault == AnswerFault::WrongBand || check.fault == AnswerFault::WrongZone;
                    QVERIFY2(series == Series::Open ? bandFault : check.fault == AnswerFault::WrongIndexSheet, where);
                } else if (parent(*right) == parent(*next)) {
                    // Under one parent only the last part differs, and the kind of label at this
                    // level decides whether that is a quarter or a block.
                    const AnswerFault own =
                        level.kind == LabelKind::Quarter ? AnswerFault::WrongQuarter : AnswerFault::WrongBlock;
                    QVERIFY2(check.fault == own, where);
                } else {
                    QVERIFY2(check.fault == AnswerFault::WrongParent, where);
                }
                // The sentence names the right value and the student's; the first wrong
                // answer's names where both lie, and neither the right number nor its part.
                QVERIFY2(check.explanation.find(", not ") != std::string::npos, where);
                // The same neighbour is asked about again for its hint, which must keep the fault
                // but leave out the right number.
                const AnswerCheck first =
                    CheckAnswer(series, level.level, p.latSec, p.lonSec, next->number, Explain::Reasoning);
                QVERIFY2(first.fault == check.fault, where);
                QVERIFY2(first.explanation.find(", not ") == std::string::npos, where);
                QVERIFY2(!NamesSheet(first.explanation, right->number), where + " / " + first.explanation.c_str());
            }
        }
    }
}

// Runs the tests without creating an application object, as nothing here needs an event loop. The
// include after it brings in the meta-object code for the class, which is needed because Q_OBJECT
// stands in a source file.
QTEST_APPLESS_MAIN(TestPractice)
#include "tst_practice.moc"
