// SPDX-License-Identifier: GPL-3.0-or-later
// The pauses of an animation on one timeline, on a clock the test moves by hand: a late
// frame is made up by the next pause, a stall by the pauses after it, a speed chosen
// during a step counts from the next pause, and time spent in a dialog opened during a
// pause is not made up at all. The animation clock nests drawings and leaves out the
// pauses of one begun without pacing. All of it without a window: the steps run in a
// tutorial session.
#include "app/tutorial/drawingarea.h"
#include "app/tutorial/session.h"
#include "keymap/indexkeymap.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"
#include "state/animationclock.h"
#include "state/pausetimeline.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace plenmark;

namespace {

constexpr std::int64_t kMs = 1'000'000;

// A clock that moves only when the code under test waits, or when the test says so.
struct FakeClock {
    std::int64_t now = 1000 * kMs;
    // The step measured: the clock at its start and the pauses it asked for.
    std::int64_t stepStart = 0;
    std::int64_t stepNominal = 0;
    // Each wait's deadline and the clock when the wait began.
    std::vector<std::int64_t> deadlines;
    std::vector<std::int64_t> waitedFrom;
    // How late each wait wakes up past its deadline.
    std::int64_t wakeLate = 0;
    // Called during the wait numbered by its index, before the clock moves.
    std::function<void(std::size_t)> duringWait;

    PauseTimeline::Clock Clock()
    {
        return [this] { return now; };
    }
    PauseTimeline::Wait Wait()
    {
        return [this](std::int64_t deadline) {
            deadlines.push_back(deadline);
            waitedFrom.push_back(now);
            if (duringWait)
                duringWait(deadlines.size() - 1);
            if (now < deadline)
                now = deadline + wakeLate;
        };
    }
    // How long wait i slept.
    std::int64_t Slept(std::size_t i) const { return std::max<std::int64_t>(deadlines[i] - waitedFrom[i], 0); }
};

} // namespace

class TestPacing : public QObject {
    Q_OBJECT

    // Runs START at Fast for 24°25' N 73°25' E and Next up to `step`, which runs at
    // Normal on a fake clock; `onWait` runs during each of its waits with its index.
    // Gives the clock as the step left it.
    static FakeClock RunStep(int step, const std::function<void(AnimationClock &, FakeClock &, std::size_t)> &onWait)
    {
        static const KeyMapData keyMap = [] {
            KeyMapData stored;
            ReadSpatialData(stored);
            return BuildIndexKeyMap(stored, Series::Open);
        }();
        FakeClock clock;
        AnimationClock animation(clock.Clock(), clock.Wait());
        animation.Timeline().SetLeastWait(0); // every pause its own wait, to see each one
        Canvas canvas;
        canvas.SetSize(kDesignDrawingSize.width(), kDesignDrawingSize.height());
        TutorialSession session(canvas, animation, keyMap, keyMap);
        session.SetPoint({24, 25, 0}, {73, 25, 0});
        animation.SetSpeed(SpeedFast);
        for (int s = 0; s < step; ++s)
            session.Next();
        animation.SetSpeed(SpeedNormal);
        clock.duringWait = [&](std::size_t i) { onWait(animation, clock, i); };
        clock.stepStart = clock.now;
        const std::int64_t nominalBefore = animation.NominalPauseMs();
        session.Next();
        clock.stepNominal = (animation.NominalPauseMs() - nominalBefore) * kMs;
        clock.duringWait = nullptr;
        return clock;
    }

    // Each pause's own length: its deadline less the one before it.
    static std::vector<std::int64_t> Lengths(const FakeClock &clock)
    {
        std::vector<std::int64_t> lengths;
        for (std::size_t i = 1; i < clock.deadlines.size(); ++i)
            lengths.push_back(clock.deadlines[i] - clock.deadlines[i - 1]);
        return lengths;
    }

private slots:

    // Lateness of any kind (the drawing between pauses, a late wake-up) is taken off the
    // next pause, so the animation ends on time however late each frame wakes.
    void lateFramesAreMadeUpByTheNext_data()
    {
        QTest::addColumn<qint64>("wakeLate");
        QTest::addColumn<qint64>("drawing"); // between two pauses
        QTest::newRow("on time") << qint64(0) << qint64(0);
        QTest::newRow("woken 0.3 ms late") << qint64(kMs * 3 / 10) << qint64(0);
        QTest::newRow("0.5 ms drawing, woken 0.2 ms late") << qint64(kMs * 2 / 10) << qint64(kMs / 2);
    }
    void lateFramesAreMadeUpByTheNext()
    {
        QFETCH(qint64, wakeLate);
        QFETCH(qint64, drawing);
        FakeClock clock;
        clock.wakeLate = wakeLate;
        PauseTimeline timeline(clock.Clock(), clock.Wait());
        const std::int64_t start = clock.now;
        timeline.Begin();
        for (int i = 0; i < 200; ++i) {
            clock.now += drawing;
            timeline.Pause(1 * kMs);
        }
        QCOMPARE(timeline.Asked(), 200 * kMs);
        // Every deadline is on the one timeline, and the run ends one wake-up past it.
        for (std::size_t i = 0; i < clock.deadlines.size(); ++i)
            QCOMPARE(clock.deadlines[i], start + std::int64_t(i + 1) * kMs);
        QCOMPARE(clock.now - start, 200 * kMs + wakeLate);
    }

    // A stall longer than several frames: the pauses after it shorten to nothing until
    // the timeline is caught up, every frame is still drawn, and then they keep time.
    void aStallIsCaughtUp()
    {
        FakeClock clock;
        PauseTimeline timeline(clock.Clock(), clock.Wait());
        const std::int64_t start = clock.now;
        timeline.Begin();
        timeline.Pause(10 * kMs);
        clock.now += 35 * kMs; // the stall
        for (int i = 0; i < 6; ++i)
            timeline.Pause(10 * kMs);
        QCOMPARE(clock.deadlines.size(), std::size_t(7));
        QCOMPARE(clock.Slept(1), 0);
        QCOMPARE(clock.Slept(2), 0);
        QCOMPARE(clock.Slept(3), 0);
        QCOMPARE(clock.Slept(4), 5 * kMs); // caught up: due at 50, reached at 45
        QCOMPARE(clock.Slept(5), 10 * kMs);
        QCOMPARE(clock.now - start, 70 * kMs);
    }

    // Time in a dialog opened during a pause is left out: the pauses after it wait their
    // whole length rather than running ahead to make it up.
    void anInterruptedPauseDoesNotRunAhead()
    {
        FakeClock clock;
        PauseTimeline timeline(clock.Clock(), clock.Wait());
        const std::int64_t start = clock.now;
        clock.duringWait = [&](std::size_t i) {
            if (i == 1) {
                const std::int64_t opened = timeline.Now();
                clock.now += 5000 * kMs; // the user reads the about box
                timeline.Exclude(timeline.Now() - opened);
            }
        };
        timeline.Begin();
        for (int i = 0; i < 4; ++i)
            timeline.Pause(10 * kMs);
        // The rest of the pause interrupted at its start, then its own length.
        QCOMPARE(clock.Slept(2), 20 * kMs);
        QCOMPARE(clock.Slept(3), 10 * kMs);
        QCOMPARE(clock.now - start, 5040 * kMs);
    }

    // Millisecond frames slept a screen refresh at a time: a wait comes only once the
    // timeline is a least wait ahead, every frame is still drawn in between, and Finish
    // sleeps the rest, so the animation still lasts what it asked for.
    void shortPausesAreSleptTogether()
    {
        FakeClock clock;
        PauseTimeline timeline(clock.Clock(), clock.Wait());
        timeline.SetLeastWait(16 * kMs);
        const std::int64_t start = clock.now;
        timeline.Begin();
        int frames = 0;
        for (int i = 0; i < 100; ++i) {
            ++frames;
            clock.now += kMs / 10; // drawing the frame
            timeline.Pause(1 * kMs);
        }
        QCOMPARE(frames, 100);
        // Waits of at least 16 ms each: 100 frames of 1 ms, 0.1 ms of drawing each, make
        // five of them (at the 18th, 36th, 54th, 72nd and 90th frame).
        QCOMPARE(clock.deadlines.size(), std::size_t(5));
        for (std::size_t i = 0; i < clock.deadlines.size(); ++i)
            QVERIFY(clock.Slept(i) >= 16 * kMs - kMs);
        timeline.Pause(200 * kMs); // a long pause is slept at once
        QCOMPARE(clock.deadlines.back(), start + 300 * kMs);
        timeline.Pause(1 * kMs);
        timeline.Pause(1 * kMs);
        QCOMPARE(clock.now, start + 300 * kMs);
        timeline.Finish();
        QCOMPARE(clock.now, start + 302 * kMs);
    }

    // Slept together or not, the events that came meanwhile are handled at least once a
    // least wait: by an animation that has fallen behind, and by one that stays just
    // ahead of its timeline.
    void eventsAreHandledOnceALeastWait_data()
    {
        QTest::addColumn<qint64>("drawing"); // per frame of 1 ms
        QTest::newRow("behind") << qint64(2 * kMs);
        QTest::newRow("just ahead") << qint64(kMs - kMs / 100);
    }
    void eventsAreHandledOnceALeastWait()
    {
        QFETCH(qint64, drawing);
        FakeClock clock;
        PauseTimeline timeline(clock.Clock(), clock.Wait());
        timeline.SetLeastWait(16 * kMs);
        timeline.Begin();
        std::int64_t lastHandled = clock.now;
        std::int64_t longestGap = 0;
        clock.duringWait = [&](std::size_t) {
            longestGap = std::max(longestGap, clock.now - lastHandled);
            lastHandled = clock.now;
        };
        for (int i = 0; i < 2000; ++i) {
            clock.now += drawing;
            timeline.Pause(1 * kMs);
        }
        QVERIFY(clock.deadlines.size() > 50);
        // At most the least wait and one more frame.
        QVERIFY2(longestGap <= 16 * kMs + kMs + drawing, qPrintable(QString::number(longestGap)));
    }

    // A speed chosen during a step counts from the pause after the one under way, and
    // pauses before it keep their length.
    void aSpeedChangeAppliesFromTheNextPause()
    {
        const auto normal = Lengths(RunStep(1, [](AnimationClock &, FakeClock &, std::size_t) {}));
        QVERIFY(normal.size() > 100);
        constexpr std::size_t kChangeAt = 40;
        const auto changed = Lengths(RunStep(1, [](AnimationClock &animation, FakeClock &, std::size_t i) {
            if (i == kChangeAt)
                animation.SetSpeed(SpeedSlow);
        }));
        QCOMPARE(changed.size(), normal.size());
        // lengths[i] is the length of pause i + 1.
        for (std::size_t i = 0; i < normal.size(); ++i)
            QCOMPARE(changed[i], i + 1 <= kChangeAt ? normal[i] : 4 * normal[i]);
    }

    // The minutes spent in a box opened during a step (the about box) are left out, so
    // the step still takes its whole nominal time after them: the pause after the box
    // waits, rather than the rest of the step running ahead to make them up.
    void aboutBoxDuringAStepIsLeftOut()
    {
        constexpr std::size_t kAboutAt = 25;
        constexpr std::int64_t kReading = 120'000 * kMs;
        const FakeClock clock = RunStep(2, [](AnimationClock &animation, FakeClock &c, std::size_t i) {
            if (i == kAboutAt)
                animation.Outside([&c] { c.now += kReading; });
        });
        QVERIFY(clock.deadlines.size() > kAboutAt + 2);
        QVERIFY(clock.Slept(kAboutAt + 1) > 0);
        QCOMPARE(clock.now - clock.stepStart, clock.stepNominal + kReading);
    }

    // Drawings nest: the outermost begins the timeline and ends it, and only its end is
    // told. One begun without pacing keeps everything inside it from pausing, at any
    // speed, without the speed chosen being changed.
    void drawingsNestAndUnpacedOnesDoNotPause()
    {
        FakeClock clock;
        AnimationClock animation(clock.Clock(), clock.Wait());
        int ended = 0;
        animation.ended = [&ended] { ++ended; };
        animation.SetSpeed(SpeedSlow);

        animation.Begin();
        animation.Begin();
        animation.Pause(0, 10); // 40 ms at Slow
        animation.End();
        QVERIFY(animation.IsAnimating());
        QCOMPARE(ended, 0);
        animation.End();
        QVERIFY(!animation.IsAnimating());
        QCOMPARE(ended, 1);
        QCOMPARE(animation.NominalPauseMs(), 40);
        QCOMPARE(clock.deadlines.size(), std::size_t{1});

        animation.Begin(false);
        QVERIFY(!animation.IsPaced());
        animation.Begin(); // paced, inside an unpaced one
        animation.Pause(1, 500);
        animation.End();
        animation.Pause(0, 500);
        animation.End();
        QCOMPARE(clock.deadlines.size(), std::size_t{1}); // no wait at all
        QCOMPARE(animation.NominalPauseMs(), 40);
        QCOMPARE(animation.Speed(), SpeedSlow);
        QVERIFY(animation.IsPaced());
        QCOMPARE(ended, 2);

        animation.End(); // one End too many changes nothing
        QVERIFY(!animation.IsAnimating());
        QCOMPARE(ended, 2);
    }
};

QTEST_MAIN(TestPacing)
#include "tst_pacing.moc"
