// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/animationdelay.h"
#include "state/pausetimeline.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace plenmark {

// The clock of every animation in a window or a print run: the speed chosen, how deep the
// drawings that pause are nested, and the timeline their pauses run on. A drawing runs
// between Begin and End; the outermost begins the timeline, and one begun without pacing
// (a redraw at another scale, Practice's drawings, a printed run) and everything inside
// it draws with no pauses at all, whatever the speed.
class AnimationClock {
public:
    static constexpr std::int64_t kNsPerMs = 1'000'000;

    AnimationClock(PauseTimeline::Clock now, PauseTimeline::Wait wait) : m_timeline(std::move(now), std::move(wait)) {}

    // The factor of every pause from the next one on; a drawing under way takes it at its
    // next pause.
    void SetSpeed(SpeedFactor speed) { m_speed = speed; }
    SpeedFactor Speed() const { return m_speed; }

    void Begin(bool paced = true)
    {
        if (m_depth++ == 0)
            m_timeline.Begin();
        // A paced drawing inside an unpaced one stays unpaced.
        const bool unpaced = !paced || m_unpacedDepth > 0;
        if (unpaced)
            ++m_unpacedDepth;
        m_pacedStack = (m_pacedStack << 1U) | (unpaced ? 1U : 0U);
    }

    void End()
    {
        if (m_depth == 0)
            return;
        if (m_depth == 1)
            m_timeline.Finish();
        if ((m_pacedStack & 1U) != 0U)
            --m_unpacedDepth;
        m_pacedStack >>= 1U;
        if (--m_depth == 0 && ended)
            ended();
    }

    // Whether a drawing (a step, Clear, a zoom) is under way.
    bool IsAnimating() const { return m_depth > 0; }
    // Whether the drawing under way pauses: not at Fast, not inside an unpaced one.
    bool IsPaced() const { return m_unpacedDepth == 0 && m_speed != SpeedFast; }

    // The pause of every drawing: seconds plus milliseconds times the speed, read at each
    // pause, measured on the timeline of the outermost drawing, while the window keeps
    // handling events; a pause outside any drawing is a drawing of its own. At Fast or
    // inside an unpaced drawing it returns at once and handles nothing.
    void Pause(std::uint16_t seconds, std::uint16_t milliseconds)
    {
        if (m_unpacedDepth > 0)
            return;
        // The scaled milliseconds are kept to 16 bits, as the pause has always counted them.
        const auto scaled = static_cast<std::uint16_t>(milliseconds * static_cast<std::uint16_t>(m_speed));
        const int durationMs = (seconds / 60) * 60000 + (seconds % 60) * 1000 + scaled;
        if (durationMs <= 0)
            return;
        m_nominalPauseMs += durationMs;
        if (m_depth == 0)
            m_timeline.Begin();
        m_timeline.Pause(std::int64_t{durationMs} * kNsPerMs);
    }

    // The pause as the drawing classes take it.
    AnimationDelayFn Delay()
    {
        return [this](std::uint16_t seconds, std::uint16_t milliseconds) { Pause(seconds, milliseconds); };
    }

    // Sleeps what the last pauses of the drawing under way asked for and did not sleep, so
    // that nothing looks ready while it still rests.
    void FinishPauses() { m_timeline.Finish(); }

    // Runs something that may hold the user in a window (a message, the about box) during
    // a drawing; the time it takes does not count towards the drawing.
    void Outside(const std::function<void()> &run)
    {
        const std::int64_t start = m_timeline.Now();
        run();
        if (IsAnimating())
            m_timeline.Exclude(m_timeline.Now() - start);
    }

    // The pauses asked for since the clock was made, at the speed of each, in
    // milliseconds.
    std::int64_t NominalPauseMs() const { return m_nominalPauseMs; }

    // The timeline of the pauses: its clock and wait are replaceable for tests.
    PauseTimeline &Timeline() { return m_timeline; }

    // Told when the outermost drawing ends.
    std::function<void()> ended;

private:
    PauseTimeline m_timeline;
    SpeedFactor m_speed = SpeedNormal;
    int m_depth = 0;
    int m_unpacedDepth = 0;
    std::uint64_t m_pacedStack = 0; // bit i: the drawing at depth i counts in m_unpacedDepth
    std::int64_t m_nominalPauseMs = 0;
};

} // namespace plenmark
