// SPDX-License-Identifier: GPL-3.0-or-later
// The step table: which level each step of each series finds, which step names a level,
// and which steps draw a diagram.
#include "engine/numbering.h"
#include "engine/tutorialsteps.h"

#include <QTest>

#include <string_view>
#include <vector>

using namespace plenmark;

Q_DECLARE_METATYPE(plenmark::Series)

class TestTutorialSteps : public QObject {
    Q_OBJECT
private slots:
    void levelsOfSteps_data();
    void levelsOfSteps();
    void stepOfLevel_data();
    void stepOfLevel();
    void drawings();
    void outsideTheSeries();
    void spelling();
    void everyDivisionSaysHowToReadTheNumber();
};

void TestTutorialSteps::levelsOfSteps_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<std::vector<int>>("levels");
    QTest::addColumn<std::vector<int>>("boxWidths"); // 0: the key map, no diagram
    QTest::newRow("open: every level, the 6 x 4 degree sheet drawn wide")
        << Series::Open << std::vector<int>{1, 2, 3, 4, 5, 6} << std::vector<int>{0, 660, 440, 440, 440, 440};
    QTest::newRow("old: the 1:100,000 quarter has no step")
        << Series::Old << std::vector<int>{1, 2, 4, 5} << std::vector<int>{0, 440, 440, 440};
}

void TestTutorialSteps::levelsOfSteps()
{
    QFETCH(Series, series);
    QFETCH(std::vector<int>, levels);
    QFETCH(std::vector<int>, boxWidths);
    QCOMPARE(StepCount(series), int(levels.size()));
    QCOMPARE(LastStep(series), int(levels.size()) - 1);
    for (int step = 0; step < StepCount(series); ++step) {
        const TutorialStep *row = StepAt(series, step);
        QVERIFY(row);
        QCOMPARE(StepLevel(series, step), levels[std::size_t(step)]);
        QCOMPARE(row->drawing ? row->drawing->boxWidth : 0, boxWidths[std::size_t(step)]);
        QVERIFY(row->InstructionCount() >= 1);
        QVERIFY(std::string_view(row->caption.source).ends_with("Sheet Number"));
    }
}

void TestTutorialSteps::stepOfLevel_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("step");
    QTest::newRow("open 1:1M") << Series::Open << 1 << 0;
    QTest::newRow("open 1:2,000") << Series::Open << 6 << 5;
    QTest::newRow("old 1:250,000") << Series::Old << 2 << 1;
    QTest::newRow("old 1:100,000 is named at the 1:250,000 step") << Series::Old << 3 << 1;
    QTest::newRow("old 1:25,000") << Series::Old << 5 << 3;
    QTest::newRow("old has no sixth level") << Series::Old << 6 << -1;
    QTest::newRow("level 0") << Series::Open << 0 << -1;
}

void TestTutorialSteps::stepOfLevel()
{
    QFETCH(Series, series);
    QFETCH(int, level);
    QFETCH(int, step);
    QCOMPARE(StepOfLevel(series, level), step);
}

void TestTutorialSteps::drawings()
{
    // The diagram's layout of a level comes from the step that finds it: none for the key
    // map's level or a level no step draws; seconds where the values carry them.
    QVERIFY(!DrawingOfLevel(Series::Open, 1));
    QVERIFY(!DrawingOfLevel(Series::Old, 3));
    const auto open5 = DrawingOfLevel(Series::Open, 5);
    QVERIFY(open5 && open5->cornerSeconds && !open5->divisionSeconds);
    const auto old5 = DrawingOfLevel(Series::Old, 5);
    QVERIFY(old5 && !old5->cornerSeconds && old5->divisionSeconds);
}

void TestTutorialSteps::outsideTheSeries()
{
    for (const Series series : {Series::Open, Series::Old}) {
        QVERIFY(!StepAt(series, -1));
        QVERIFY(!StepAt(series, StepCount(series)));
        QCOMPARE(StepLevel(series, StepCount(series)), 0);
    }
}

// The instructions once read "equall", "horozontal", "bloacks" and "Long.from"; students
// copy these sentences into their notebooks.
void TestTutorialSteps::spelling()
{
    const std::string_view slips[] = {"equall", "horozontal", "bloacks", "Long.from", "Lat.Long"};
    for (const Series series : {Series::Open, Series::Old})
        for (int step = 0; step < StepCount(series); ++step) {
            const TutorialStep *row = StepAt(series, step);
            QVERIFY(row);
            std::vector<std::string_view> texts{row->caption.source};
            for (std::size_t i = 0; i < row->InstructionCount(); ++i)
                texts.emplace_back(row->instructions[i].source);
            for (const std::string_view text : texts)
                for (const std::string_view slip : slips)
                    QVERIFY2(text.find(slip) == std::string_view::npos, text.data());
        }
}

// Every step that divides a sheet ends by saying how the number it finds is made; the
// 1:2,000 step once ended at writing the block numbers.
void TestTutorialSteps::everyDivisionSaysHowToReadTheNumber()
{
    for (const Series series : {Series::Open, Series::Old})
        for (int step = 1; step < StepCount(series); ++step) {
            const TutorialStep *row = StepAt(series, step);
            QVERIFY(row && row->InstructionCount() > 0);
            const std::string_view last = row->instructions[row->InstructionCount() - 1].source;
            QVERIFY2(last.find("The sheet number for") != std::string_view::npos
                         || last.find("the sheet number for") != std::string_view::npos,
                     last.data());
        }
}

QTEST_APPLESS_MAIN(TestTutorialSteps)
#include "tst_tutorialsteps.moc"
