// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace plenmark {

// The clock of one animation. Each pause waits until the sum of the pauses asked for
// since the animation began has passed on the clock, so that whatever happens around a
// pause (drawing, repainting, waking up late) is taken off the next one, and an animation
// that has fallen behind makes its next pauses shorter until it has caught up. Time the
// user spends in a window opened during a pause does not count.
// Times are nanoseconds on a steady clock.
class PauseTimeline {
public:
    using Clock = std::function<std::int64_t()>;
    // Waits, handling events, until the clock reads the deadline or a little past it;
    // with a deadline already passed it only handles the events waiting.
    using Wait = std::function<void(std::int64_t deadline)>;

    PauseTimeline(Clock now, Wait wait) : m_now(std::move(now)), m_wait(std::move(wait)) {}

    // An animation begins: its timeline starts now.
    void Begin()
    {
        m_origin = m_now();
        m_asked = 0;
    }

    // A pause of this length in the animation begun last.
    void Pause(std::int64_t duration)
    {
        m_asked += std::max<std::int64_t>(duration, 0);
        m_wait(m_origin + m_asked);
    }

    // Time spent outside the animation (a dialog opened during a pause): the timeline
    // moves on by as much, so the pauses after it do not run ahead to make up for it.
    void Exclude(std::int64_t duration) { m_origin += std::max<std::int64_t>(duration, 0); }

    std::int64_t Now() const { return m_now(); }
    // The sum of the pauses asked for since the animation began.
    std::int64_t Asked() const { return m_asked; }
    // How far the animation is behind its timeline now; negative when ahead.
    std::int64_t Lateness() const { return m_now() - (m_origin + m_asked); }

    void SetClock(Clock now, Wait wait)
    {
        m_now = std::move(now);
        m_wait = std::move(wait);
    }

private:
    Clock m_now;
    Wait m_wait;
    std::int64_t m_origin = 0;
    std::int64_t m_asked = 0;
};

} // namespace plenmark
