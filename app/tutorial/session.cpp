// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tutorial/session.h"

#include "app/tutorial/drawingarea.h"
#include "app/tutorial/steptexts.h"
#include "diagram/sheetdiagram.h"
#include "engine/conversions.h"
#include "engine/gazetteer.h"
#include "engine/tutorialsteps.h"
#include "keymap/keymapview.h"

#include <QCoreApplication>
#include <QRect>

#include <algorithm>

namespace plenmark {

TutorialSession::TutorialSession(Canvas &canvas, AnimationClock &clock, const KeyMapData &openKeyMap,
                                 const KeyMapData &oldKeyMap)
    : m_canvas(canvas), m_clock(clock), m_openKeyMap(openKeyMap), m_oldKeyMap(oldKeyMap)
{
    m_view = std::make_unique<KeyMapView>(m_openKeyMap, m_canvas, m_clock.Delay());
    m_diagram = std::make_unique<SheetDiagram>(m_canvas, m_clock.Delay(), [this](const QString &text, QSize diagram) {
        m_showing = Showing::Number;
        m_view->DisplayNumber(text, diagram, m_clock.IsPaced());
        // The diagram takes up its step as soon as the number has shown, before any pause.
        m_showing = Showing::Diagram;
    });
    // The key map fits the design's window, whatever size the window or the page gives
    // the drawing: the drawing is made at the design's size and shown scaled.
    m_view->SetScrollBoxSize(kPanelWidth + kDesignDrawingSize.width(), kDesignDrawingSize.height());
}

TutorialSession::~TutorialSession() = default;

std::optional<PointReading> TutorialSession::ReadingAt(QPoint canvasPoint) const
{
    // Beyond the canvas lies the window around the drawing.
    if (m_canvas.IsNull() || !QRect(0, 0, m_canvas.Width(), m_canvas.Height()).contains(canvasPoint))
        return std::nullopt;
    switch (m_showing) {
    case Showing::KeyMap:
        if (const std::optional<LatLonSec> point = m_view->PointAt(canvasPoint))
            return PointReading{*point, m_state.series, 1};
        return std::nullopt;
    case Showing::Diagram:
        if (const std::optional<LatLonSec> point = m_diagram->PointAt(canvasPoint))
            return PointReading{*point, m_diagram->StepSeries(), m_diagram->StepLevel()};
        return std::nullopt;
    case Showing::Number:
        break;
    }
    return std::nullopt;
}

QString TutorialSession::OutsideSheetLine()
{
    return QCoreApplication::translate("plenmark::TutorialSession", "The point now lies outside this sheet, so no "
                                                                    "block holds it. Press Clear to start again.");
}

QString TutorialSession::OutsideMapLine()
{
    return QCoreApplication::translate("plenmark::TutorialSession", "The point now lies outside the index map, so "
                                                                    "no sheet holds it. Press Clear to start again.");
}

void TutorialSession::SetButtons(StepButtons buttons)
{
    m_buttons = buttons;
    emit buttonsChanged(buttons);
}

void TutorialSession::PrepareSurface()
{
    if (prepareSurface)
        prepareSurface();
}

void TutorialSession::SetPoint(const DegMinSec &latitude, const DegMinSec &longitude)
{
    m_state.inputLat = latitude;
    m_state.inputLong = longitude;
    if (m_place && (m_place->latSec != DmsToSeconds(latitude) || m_place->lonSec != DmsToSeconds(longitude)))
        m_place = nullptr;
}

void TutorialSession::SetPlace(const Place *place)
{
    m_place = place;
    if (place)
        SetPoint(SecondsToDms(place->latSec), SecondsToDms(place->lonSec));
}

QString TutorialSession::PointRefusal() const
{
    if (IsNumbered(m_state.series, DmsToSeconds(m_state.inputLat), DmsToSeconds(m_state.inputLong)))
        return {};
    return NoSheetMessage(m_state.series, m_state.inputLat, m_state.inputLong);
}

bool TutorialSession::SetSeries(Series series)
{
    if (IsRunning() || IsAnimating()) {
        // The run, or the key map's zoom-in, ends in the series it began with.
        if (series == m_state.series)
            m_pendingSeries.reset();
        else
            m_pendingSeries = series;
        emit chosenSeriesChanged(ChosenSeries());
        return false;
    }
    const bool changed = series != m_state.series || m_pendingSeries.has_value();
    m_pendingSeries.reset();
    if (series != m_state.series) {
        m_state.series = series;
        UseSeriesKeyMap();
        SetButtons({false, true, false, true});
        emit idle();
        RedrawKeyMap();
    }
    if (changed)
        emit chosenSeriesChanged(series);
    return true;
}

void TutorialSession::ApplyPendingSeries()
{
    if (m_pendingSeries)
        SetSeries(*m_pendingSeries);
}

bool TutorialSession::SetLook(Look look)
{
    if (m_clock.IsAnimating()) {
        m_pendingLook = look;
        return false;
    }
    m_pendingLook.reset();
    m_view->SetLook(look);
    m_diagram->SetLook(look);
    return true;
}

bool TutorialSession::ApplyPendingLook()
{
    if (!m_pendingLook || m_clock.IsAnimating())
        return false;
    return SetLook(*m_pendingLook);
}

void TutorialSession::UseSeriesKeyMap()
{
    // The key map draws the index grid of the series in force.
    m_view->SetData(m_state.series == Series::Old ? m_oldKeyMap : m_openKeyMap);
}

void TutorialSession::RedrawKeyMap()
{
    // Before the first zoom-in nothing is drawn yet; at any other time the map is drawn
    // again at the zoom in force, which the wheel may have left below full size.
    if (m_canvas.IsNull() || m_view->Zoom() == 0.0)
        return;
    m_showing = Showing::KeyMap;
    m_clock.Begin();
    m_view->Redraw();
    m_clock.End();
}

void TutorialSession::ZoomIn(bool paced)
{
    m_clock.Begin(paced);
    m_showing = Showing::KeyMap;
    m_view->SetZoom(0.0);
    m_view->SetPan({});
    PrepareSurface();
    m_view->Appear();
    m_clock.End();
}

QString TutorialSession::ComposeAt(int level, const DegMinSec &latitude, const DegMinSec &longitude) const
{
    return QString::fromStdString(
        ComposeNumber(m_state.series, level, DmsToSeconds(latitude), DmsToSeconds(longitude)));
}

void TutorialSession::ForgetFrames(int fromLevel)
{
    for (std::size_t k = static_cast<std::size_t>(std::max(fromLevel, 1)); k < m_state.frameHistory.size(); ++k)
        m_state.frameHistory[k].reset();
}

bool TutorialSession::RestoreFrame(int step)
{
    if (step < 1)
        return true; // step 0 finds its own sheet
    // The frame that the step before it found.
    const std::optional<SheetFrame> &frame =
        m_state.frameHistory[static_cast<std::size_t>(StepLevel(m_state.series, step - 1))];
    if (!frame)
        return false;
    m_state.sheetFrame = *frame;
    return true;
}

bool TutorialSession::RunStep(int step, bool paced)
{
    const Series series = m_state.series;
    if (step < 0 || step >= StepCount(series) || IsAnimating())
        return false;
    m_state.currentStep = step;
    // The point of this step, read once: a point set during the step's pauses counts
    // from the next step.
    const DegMinSec lat = m_state.inputLat;
    const DegMinSec lon = m_state.inputLong;
    m_stepRunning = true;
    m_clock.Begin(paced);
    emit stepStarted(step);
    SetButtons({});

    // The surface, made afresh after a resize, is drawn on only once the buttons rest.
    PrepareSurface();
    m_canvas.SetPenMode(Canvas::PenMode::Copy);

    // The key map is drawn whole at step 0, as START draws it. The offsets that centre
    // the sheet found last would shift it, and for a sheet near the map's edge push
    // part of the map out of the drawing.
    if (step == 0)
        m_view->SetPan({});
    const int level = StepLevel(series, step);
    // The number of the sheet this step divides (the level's parent), from its
    // south-west corner, which the sheet holds.
    if (step > 0)
        m_state.sheetNumberText =
            ComposeAt(FindLevel(series, level)->parent, m_state.sheetFrame.southLat, m_state.sheetFrame.westLong);
    // What the step's drawing starts from, so that it can be drawn again at another scale.
    m_shownStep = ShownStep{step, lat, lon, m_view->Pan(), m_view->Zoom(), m_state.sheetFrame, m_state.sheetNumberText};

    // The key map zooms out before the first diagram, except at Fast.
    if (step <= 1)
        m_showing = Showing::KeyMap;
    if (step == 1)
        m_view->DisAppear(m_clock.IsPaced());

    std::optional<SheetFrame> found;
    if (step == 0) {
        m_view->Appear();
        found = m_view->FindIndexNo(lat, lon);
    } else {
        found = m_diagram->FindNumberAfterIndexNo(series, level, m_state.sheetFrame, m_state.sheetNumberText, lat, lon);
        m_view->SetZoom(1.0);
    }
    // The frame found is the one the next step starts from.
    if (found) {
        m_state.sheetFrame = *found;
        m_state.frameHistory[static_cast<std::size_t>(level)] = *found;
    }
    bool blockFound = found.has_value();
    // The drawing is done: what its last pauses left is slept before the buttons come
    // back, so that nothing looks ready while the step still rests.
    m_clock.FinishPauses();
    // A block where the Survey of India publishes no sheet is found like any other, and
    // the run ends with it, as outside the index.
    const std::int32_t latSec = DmsToSeconds(lat);
    const std::int32_t lonSec = DmsToSeconds(lon);
    const StepOutcome outcome = OutcomeOfStep(series, step, latSec, lonSec, blockFound, m_state.sheetNumberText);
    // The frames from a level not found on belong to another point, if to any.
    if (!outcome.blockFound)
        ForgetFrames(level);
    emit stepFinished(outcome);
    SetButtons({step > 0, step < StepCount(series) - 1 && outcome.published, true, true});
    m_clock.End();
    m_stepRunning = false;
    return true;
}

StepOutcome OutcomeOfStep(Series series, int step, std::int32_t latSec, std::int32_t lonSec, bool blockFound,
                          const QString &dividedNumber)
{
    StepOutcome outcome;
    outcome.step = step;
    outcome.published = blockFound && StepFindsPublishedSheet(series, step, latSec, lonSec);
    // On the key map a cell without an index sheet (a point changed before Repeat) is no
    // sheet at all: the walk's lines bound it, but nothing is numbered there.
    outcome.blockFound = blockFound && (step > 0 || outcome.published);
    if (outcome.published) {
        outcome.lines = StepResultLines(series, step, latSec, lonSec);
        outcome.number = QString::fromStdString(ComposeNumber(series, StepLevel(series, step), latSec, lonSec));
    } else if (outcome.blockFound) {
        outcome.lines << UnpublishedBlockLine(series, step);
        // The number shown stays that of the sheet the diagram divides.
        outcome.number = dividedNumber;
    } else {
        outcome.lines << (step == 0 ? TutorialSession::OutsideMapLine() : TutorialSession::OutsideSheetLine());
        // No number was found at this level: the number shown is that of the sheet the
        // diagram divides, and none at all on the key map.
        outcome.number = step == 0 ? QString() : dividedNumber;
    }
    return outcome;
}

bool TutorialSession::Next()
{
    // A command that arrives while anything draws (a step, Clear's zoom-in, the first
    // zoom-in) starts nothing: steps never nest.
    if (IsAnimating() || !m_buttons.next)
        return false;
    if (m_state.currentStep == -1) {
        const QString refusal = PointRefusal();
        if (!refusal.isEmpty()) {
            emit refused(refusal);
            return false;
        }
        ForgetFrames(1); // a new run starts from no frame
    }
    return RunStep(std::min(m_state.currentStep + 1, StepCount(m_state.series) - 1));
}

bool TutorialSession::Previous()
{
    if (IsAnimating() || !m_buttons.previous || m_state.currentStep < 1)
        return false;
    const int step = m_state.currentStep - 1;
    if (!RestoreFrame(step))
        return false;
    return RunStep(step);
}

bool TutorialSession::Repeat()
{
    if (IsAnimating() || !m_buttons.repeat || m_state.currentStep < 0 || !RestoreFrame(m_state.currentStep))
        return false;
    return RunStep(m_state.currentStep);
}

void TutorialSession::Clear(bool paced)
{
    if (IsAnimating())
        return;
    SetButtons({});
    // The run ends before anything else changes: events handled during the zoom-in see
    // no step, whichever series is in force by then.
    m_state.currentStep = -1;
    m_shownStep.reset();
    ForgetFrames(1);
    // A series chosen during the run takes over now, so that the key map zooms in with
    // its grid.
    if (m_pendingSeries) {
        m_state.series = *m_pendingSeries;
        m_pendingSeries.reset();
        UseSeriesKeyMap();
        emit chosenSeriesChanged(m_state.series);
    }
    ZoomIn(paced);
    SetButtons({false, true, false, true});
    emit idle();
}

void TutorialSession::Redraw()
{
    if (m_state.currentStep == -1) {
        PrepareSurface();
        RedrawKeyMap();
        return;
    }
    if (!m_shownStep || m_shownStep->step != m_state.currentStep)
        return;
    // The step's drawing made again from the state it began with, without pauses; the
    // state it ends in is the one it ended in before.
    const ShownStep &shown = *m_shownStep;
    m_clock.Begin(false);
    PrepareSurface();
    m_view->SetPan(shown.pan);
    m_view->SetZoom(shown.zoom);
    m_canvas.SetPenMode(Canvas::PenMode::Copy);
    const int level = StepLevel(m_state.series, shown.step);
    if (shown.step == 0) {
        m_showing = Showing::KeyMap;
        m_view->Appear();
        m_view->FindIndexNo(shown.latitude, shown.longitude);
    } else {
        m_diagram->FindNumberAfterIndexNo(m_state.series, level, shown.frame, shown.sheetNumberText, shown.latitude,
                                          shown.longitude);
        m_view->SetZoom(1.0);
    }
    m_clock.End();
}

} // namespace plenmark
