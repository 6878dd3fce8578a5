// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/canvas.h"
#include "engine/degminsec.h"
#include "engine/numbering.h"
#include "keymap/keymapdata.h"
#include "state/animationclock.h"
#include "style/look.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace plenmark {

struct Place;
class KeyMapView;
class SheetDiagram;

// The run of a session: the point, the series in force, the step on show and the frames
// the run has found.
struct TutorialRun {
    // The point of interest as it was last set; each step reads it once, as it begins.
    DegMinSec inputLat;
    DegMinSec inputLong;
    Series series = Series::Open;
    int currentStep = -1; // -1 before START and after Clear, else a step of the series
    // The frame the last step found (the step on show's result), and the frame found at
    // each level of the series (1..6; element 0 unused): entry k is the frame with which
    // the step after the one that finds level k starts. An entry is empty until a search
    // of this run has found it, so no step draws a frame left by another run or by a
    // search that found nothing.
    SheetFrame sheetFrame;
    std::array<std::optional<SheetFrame>, 7> frameHistory{};
    QString sheetNumberText; // number of the sheet the step on show divides
};

// Which of Previous, Next, Repeat and Clear a run allows now.
struct StepButtons {
    bool previous = false;
    bool next = false;
    bool repeat = false;
    bool clear = false;

    friend bool operator==(const StepButtons &, const StepButtons &) = default;
};

// What a step leaves once it has drawn: the sheet number to show under the instructions
// (the number found, else that of the sheet the diagram divided, else none) and the lines
// that follow the step's instructions.
struct StepOutcome {
    int step = -1;
    QString number;
    QStringList lines;
    bool blockFound = false; // a block of the drawing holds the point
    bool published = false;  // and the Survey of India publishes its sheet
};

// What lies under a point of the drawing: the point, to the second, and the sheet of the
// series and level that the drawing on show finds there (the key map: the 1:1,000,000
// index sheet of the series in force; a step's diagram: the level that step finds).
struct PointReading {
    LatLonSec point;
    Series series = Series::Open;
    int level = 0;

    friend bool operator==(const PointReading &, const PointReading &) = default;
};

// What `step` leaves for the point (seconds of arc) once its drawing has found a block
// (blockFound) or not; dividedNumber is the number of the sheet the step divided.
StepOutcome OutcomeOfStep(Series series, int step, std::int32_t latSec, std::int32_t lonSec, bool blockFound,
                          const QString &dividedNumber);

// The tutorial with no window: the point, the series and the one waiting for Clear, the
// step on show and the frames this run has found, drawn on a canvas by the key map and
// the sheet diagram. START, Next, Previous, Repeat and Clear run here; the viewers (the
// main window, the handout) are told what happened and show it. Drawings pause on the
// clock it is given, which handles events meanwhile: a command that arrives while one
// draws starts nothing.
class TutorialSession : public QObject {
    Q_OBJECT
public:
    // The key maps of both series must outlive the session. The key map is fitted to the
    // design's drawing area (app/tutorial/drawingarea.h), as every viewer shows it.
    TutorialSession(Canvas &canvas, AnimationClock &clock, const KeyMapData &openKeyMap, const KeyMapData &oldKeyMap);
    ~TutorialSession() override;

    KeyMapView &KeyMap() { return *m_view; }
    SheetDiagram &Diagram() { return *m_diagram; }
    Canvas &Surface() { return m_canvas; }
    AnimationClock &Clock() { return m_clock; }
    const TutorialRun &Run() const { return m_state; }

    // Called before anything is drawn, so that the viewer can give the canvas the size and
    // scale it shows it at.
    std::function<void()> prepareSurface;

    // The series in force and the one chosen last (waiting for Clear, else the one in
    // force).
    Series SeriesInForce() const { return m_state.series; }
    Series ChosenSeries() const { return m_pendingSeries.value_or(m_state.series); }
    // Before START and after Clear the series takes over at once: the key map draws its
    // grid and the session stands as after Clear (idle is told); true. During a run, or
    // while anything draws, it waits for Clear (or, at rest, the end of the drawing);
    // false. chosenSeriesChanged tells either.
    bool SetSeries(Series series);
    // Applies a series chosen while the key map zoomed in.
    void ApplyPendingSeries();

    // The look the drawings take from their next drawing. While anything draws it waits
    // for the end, since a search line drawn in one look's colour is wiped with the same
    // colour: false, and ApplyPendingLook applies it then. True when it took over at once.
    // Either way what is drawn already keeps its colours until it is drawn again (Redraw).
    bool SetLook(Look look);
    // Applies a look that waited for a drawing to end; false when none waits, or while
    // anything still draws.
    bool ApplyPendingLook();
    bool LookWaits() const { return m_pendingLook.has_value(); }

    // The point the next step works on; each step reads it once, as it begins.
    void SetPoint(const DegMinSec &latitude, const DegMinSec &longitude);
    // The place of the gazetteer the point was chosen by, or none. It holds as long as the
    // point is the place's own: a point set elsewhere forgets it. The place must outlive
    // the session (the gazetteer's places live as long as the program).
    void SetPlace(const Place *place);
    const Place *ChosenPlace() const { return m_place; }
    DegMinSec Latitude() const { return m_state.inputLat; }
    DegMinSec Longitude() const { return m_state.inputLong; }
    // Why START refuses the point: the series in force does not number it. Empty when it
    // does.
    QString PointRefusal() const;

    // -1 before START and after Clear.
    int CurrentStep() const { return m_state.currentStep; }
    bool IsRunning() const { return m_state.currentStep != -1; }
    bool IsStepRunning() const { return m_stepRunning; }
    bool IsAnimating() const { return m_clock.IsAnimating(); }
    StepButtons Buttons() const { return m_buttons; }

    // START (before a run: the point must be numbered, else refused is told) or Next.
    // False when nothing ran.
    bool Next();
    bool Previous();
    bool Repeat();
    // Ends the run: the key map zooms in afresh (`paced` false: at once) and a series
    // chosen meanwhile takes over.
    void Clear(bool paced = true);
    // Runs one step of this run's point; `paced` false draws it without pauses (Practice).
    // The frame it starts from must have been found by this run.
    bool RunStep(int step, bool paced = true);
    // The frames from this level down are forgotten: a new run starts from none.
    void ForgetFrames(int fromLevel = 1);

    // Draws what the canvas showed again, without pauses, on a surface made afresh: the
    // step on show from the state it began with, else the key map at the zoom in force.
    void Redraw();
    // The key map of the series in force, drawn again at the zoom in force; nothing before
    // the first zoom-in.
    void RedrawKeyMap();
    // The first zoom-in of the key map, or the one Clear runs.
    void ZoomIn(bool paced = true);

    // What the drawing on show holds at the canvas point (image pixels, y down): on the key
    // map (before START, after Clear and at step 0) the point KeyMapView::PointAt reads
    // there; on a step's diagram the point SheetDiagram::PointAt reads inside its box.
    // Nothing while the growing sheet number shows, before the key map first zooms in,
    // and off the diagram's box.
    std::optional<PointReading> ReadingAt(QPoint canvasPoint) const;

    // The lines that say a step found no block, at step 0 and later.
    static QString OutsideSheetLine();
    static QString OutsideMapLine();

signals:
    // A step began: its instructions are on show, its drawing runs.
    void stepStarted(int step);
    void stepFinished(const plenmark::StepOutcome &outcome);
    void buttonsChanged(plenmark::StepButtons buttons);
    // START refused the point; the text says why.
    void refused(const QString &reason);
    // No run: before START, after Clear and after a series took over.
    void idle();
    void chosenSeriesChanged(plenmark::Series series);

private:
    void SetButtons(StepButtons buttons);
    void UseSeriesKeyMap();
    bool RestoreFrame(int step);
    void PrepareSurface();
    QString ComposeAt(int level, const DegMinSec &latitude, const DegMinSec &longitude) const;

    Canvas &m_canvas;
    AnimationClock &m_clock;
    const KeyMapData &m_openKeyMap;
    const KeyMapData &m_oldKeyMap;
    TutorialRun m_state;
    std::optional<Series> m_pendingSeries;
    std::optional<Look> m_pendingLook;
    const Place *m_place = nullptr;
    std::unique_ptr<KeyMapView> m_view;
    std::unique_ptr<SheetDiagram> m_diagram;
    // What the canvas shows now, for ReadingAt.
    enum class Showing : std::uint8_t { KeyMap, Number, Diagram };
    Showing m_showing = Showing::KeyMap;
    StepButtons m_buttons{false, true, false, true};
    bool m_stepRunning = false;

    // The step on show and what its drawing started from, to draw it again.
    struct ShownStep {
        int step = -1;
        DegMinSec latitude;
        DegMinSec longitude;
        QPoint pan;
        double zoom = 0.0;
        SheetFrame frame;
        QString sheetNumberText;
    };
    std::optional<ShownStep> m_shownStep;
};

} // namespace plenmark
