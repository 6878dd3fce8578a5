// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial with no window: a session run on a canvas at Fast, told what happened
// through its signals, and Play and Find a sheet driving one.
#include "app/tutorial/autoplay.h"
#include "app/tutorial/drawingarea.h"
#include "app/tutorial/session.h"
#include "app/tutorial/steptexts.h"
#include "engine/gazetteer.h"
#include "engine/sheetdecode.h"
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

    // What the canvas shows is read back: the key map's index sheet before START and at
    // step 0, the diagram's level inside its box after.
    void readingFollowsTheDrawing()
    {
        Rig rig;
        TutorialSession &s = *rig.session;
        s.SetPoint(Dms(24, 25), Dms(73, 25));
        const QPoint boxMiddle(192 + 330, 131 + 220); // G43's box at step 1
        std::optional<PointReading> r = s.ReadingAt(boxMiddle);
        QVERIFY(r);
        QCOMPARE(r->level, 1);
        QVERIFY(!s.ReadingAt(QPoint(-1, 5)));
        QVERIFY(s.Next());
        QCOMPARE(s.ReadingAt(boxMiddle)->level, 1);
        QVERIFY(s.Next());
        r = s.ReadingAt(boxMiddle);
        QVERIFY(r);
        QCOMPARE(*r, (PointReading{LatLonSec{26 * 3600, 75 * 3600}, Series::Open, 2}));
        QVERIFY(!s.ReadingAt(QPoint(100, 100))); // off the box
        s.Clear(false);
        QCOMPARE(s.ReadingAt(boxMiddle)->level, 1);
    }

    // ---- Places ---------------------------------------------------------------------

    void joinedNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("joined");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("one") << QStringList{"Dehradun"} << "Dehradun";
        QTest::newRow("two") << QStringList{"Dehradun", "Mussoorie"} << "Dehradun and Mussoorie";
        QTest::newRow("four") << QStringList{"A", "B", "C", "D"} << "A, B, C and D";
    }
    void joinedNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, joined);
        QCOMPARE(JoinedNames(names), joined);
    }

    void placeTexts()
    {
        const std::vector<PlaceMatch> found = FindPlaces("dehra dun", 1);
        QCOMPARE(found.size(), std::size_t(1));
        const Place &dehradun = *found.front().place;
        QCOMPARE(PlaceLine(dehradun), QStringLiteral("Dehradun (Uttarakhand) lies at 30°19′28″ N 78°02′02″ E."));
        QCOMPARE(PlaceChoiceText(found.front()), QStringLiteral("Dehradun — Dehradun, Uttarakhand"));
        // Found by its other English name, which the list shows.
        const std::vector<PlaceMatch> bombay = FindPlaces("Bombay", 1);
        QCOMPARE(bombay.size(), std::size_t(1));
        QVERIFY2(PlaceChoiceText(bombay.front()).startsWith(QStringLiteral("Mumbai (Bombay) — ")),
                 qPrintable(PlaceChoiceText(bombay.front())));
        // Abroad the country stands where the state does.
        const std::vector<PlaceMatch> kathmandu = FindPlaces("Kathmandu", 1);
        QCOMPARE(kathmandu.size(), std::size_t(1));
        QVERIFY2(PlaceLine(*kathmandu.front().place).startsWith(QStringLiteral("Kathmandu (Nepal) lies at 27°")),
                 qPrintable(PlaceLine(*kathmandu.front().place)));
    }

    void placesOnSheetLine_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("line");
        // Largest first as the gazetteer ranks them: the district's seat, then by name. The
        // names are the gazetteer's, marks and all.
        QTest::newRow("53J/3, four of its places") << "53J/3"
                                                   << "53J/3 covers Dehradun, Clement Town, Mussoorie and Rāipur.";
        QTest::newRow("a sheet in the Bay of Bengal") << "E46A" << QString();
    }
    void placesOnSheetLine()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, line);
        const DecodeResult decoded = DecodeSheetNumber(sheet.toStdString());
        QVERIFY(decoded.sheet);
        QCOMPARE(PlacesOnSheetLine(*decoded.sheet), line);
    }

    // The session holds the place with its point: a point set elsewhere forgets it.
    void placeHoldsWithItsPoint()
    {
        Rig rig;
        TutorialSession &s = *rig.session;
        const Place *dehradun = FindPlaces("Dehradun", 1).front().place;
        s.SetPlace(dehradun);
        QCOMPARE(s.Latitude(), Dms(30, 19, 28));
        QCOMPARE(s.Longitude(), Dms(78, 2, 2));
        s.SetPoint(Dms(30, 19, 28), Dms(78, 2, 2));
        QCOMPARE(s.ChosenPlace(), dehradun);
        s.SetPoint(Dms(30, 19, 29), Dms(78, 2, 2));
        QCOMPARE(s.ChosenPlace(), nullptr);
        s.SetPoint(Dms(30, 19, 28), Dms(78, 2, 2));
        QCOMPARE(s.ChosenPlace(), nullptr); // forgotten, not found again
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
