// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial with no window: a session run on a canvas at Fast, told what happened
// through its signals, and Play and Find a sheet driving one.
#include "app/tutorial/autoplay.h"
#include "app/tutorial/drawingarea.h"
#include "app/tutorial/session.h"
#include "engine/tutorialsteps.h"
#include "keymap/indexkeymap.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"
#include "tests/support/angles.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace plenmark;
using namespace testsupport;

Q_DECLARE_METATYPE(plenmark::Series)

namespace {

const KeyMapData &KeyMap(Series series)
{
    static const KeyMapData stored = [] {
        KeyMapData data;
        ReadSpatialData(data);
        return data;
    }();
    static const KeyMapData open = BuildIndexKeyMap(stored, Series::Open);
    static const KeyMapData old = BuildIndexKeyMap(stored, Series::Old);
    return series == Series::Open ? open : old;
}

// A session on a canvas of the design's size, at Fast, its key map drawn as the first
// zoom-in leaves it.
struct Rig {
    Rig() : clock([] { return std::int64_t{0}; }, [](std::int64_t) {})
    {
        clock.SetSpeed(SpeedFast);
        canvas.SetSize(kDesignDrawingSize.width(), kDesignDrawingSize.height());
        session = std::make_unique<TutorialSession>(canvas, clock, KeyMap(Series::Open), KeyMap(Series::Old));
        session->ZoomIn();
    }
    Canvas canvas;
    AnimationClock clock;
    std::unique_ptr<TutorialSession> session;
};

} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    // START and Next run every step of the series, each told as it starts and finishes
    // with the number it finds; the buttons rest during a step and come back after it.
    void aWholeRun_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("Open") << Series::Open << Dms(24, 25) << Dms(73, 25)
                              << QStringList{"G43", "G43T", "G43T07", "G43T07/NE", "G43T07I", "G43T07I09"};
        QTest::newRow("old") << Series::Old << Dms(24, 25) << Dms(73, 25)
                             << QStringList{"45", "45H", "45H/7", "45H/7/NE"};
    }
    void aWholeRun()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, latitude);
        QFETCH(DegMinSec, longitude);
        QFETCH(QStringList, numbers);
        Rig rig;
        TutorialSession &s = *rig.session;
        QVERIFY(s.SetSeries(series));
        s.SetPoint(latitude, longitude);
        QStringList found;
        QList<StepButtons> buttons;
        connect(&s, &TutorialSession::stepFinished, this, [&](const StepOutcome &o) { found << o.number; });
        connect(&s, &TutorialSession::buttonsChanged, this, [&](StepButtons b) { buttons << b; });
        while (s.Buttons().next)
            QVERIFY(s.Next());
        QCOMPARE(found, numbers);
        QCOMPARE(s.CurrentStep(), LastStep(series));
        QCOMPARE(buttons.size(), 2 * numbers.size());
        QCOMPARE(buttons.first(), StepButtons{});
        QCOMPARE(buttons.last(), (StepButtons{true, false, true, true}));
        QVERIFY(!s.IsAnimating());
    }

    // START refuses a point the series does not number and says why; nothing runs.
    void startRefusesAPointOutsideTheSeries()
    {
        Rig rig;
        TutorialSession &s = *rig.session;
        QVERIFY(s.SetSeries(Series::Old));
        s.SetPoint(Dms(10), Dms(70));
        QSignalSpy refused(&s, &TutorialSession::refused);
        QSignalSpy started(&s, &TutorialSession::stepStarted);
        QVERIFY(!s.Next());
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(),
                 QStringLiteral("The Old Series has no sheet at 10°0′0″ N 70°0′0″ E."));
        QCOMPARE(started.size(), 0);
        QCOMPARE(s.CurrentStep(), -1);
    }

    // A series chosen during a run waits for Clear, which ends the run in it; Previous
    // draws only a frame this run found.
    void seriesWaitsForClearAndPreviousNeedsItsFrame()
    {
        Rig rig;
        TutorialSession &s = *rig.session;
        s.SetPoint(Dms(24, 25), Dms(73, 25));
        QVERIFY(s.Next());
        QVERIFY(s.Next());
        QVERIFY(s.Next());
        QVERIFY(!s.SetSeries(Series::Old));
        QCOMPARE(s.SeriesInForce(), Series::Open);
        QCOMPARE(s.ChosenSeries(), Series::Old);

        s.ForgetFrames(1);
        QVERIFY(!s.Previous());
        QCOMPARE(s.CurrentStep(), 2);

        QSignalSpy idle(&s, &TutorialSession::idle);
        s.Clear();
        QCOMPARE(idle.size(), 1);
        QCOMPARE(s.CurrentStep(), -1);
        QCOMPARE(s.SeriesInForce(), Series::Old);
        QCOMPARE(s.Buttons(), (StepButtons{false, true, false, true}));
    }

    // Find a sheet's run stops at the step of the sheet's scale and says so once; Play
    // runs to the series' last step.
    void autoPlayStopsWhereItShould_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lastStep");
        QTest::newRow("Find a 1:50,000 sheet") << int(AutoPlay::Kind::Find) << 2;
        QTest::newRow("Play") << int(AutoPlay::Kind::Play) << LastStep(Series::Open);
    }
    void autoPlayStopsWhereItShould()
    {
        QFETCH(int, kind);
        QFETCH(int, lastStep);
        Rig rig;
        TutorialSession &s = *rig.session;
        s.SetPoint(Dms(24, 25), Dms(73, 25));
        AutoPlay play(s, [&s] { s.Next(); });
        play.SetHold(0);
        QSignalSpy finished(&play, &AutoPlay::finished);
        play.Start(static_cast<AutoPlay::Kind>(kind), lastStep);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(s.CurrentStep(), lastStep);
        QVERIFY(!play.IsRunning());
        QTest::qWait(20);
        QCOMPARE(s.CurrentStep(), lastStep);
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
