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
// Pauses may be slept together: with a least wait set, a pause whose deadline is nearer
// than that returns at once and its time is slept with a later one, so an animation of
// millisecond frames draws a few frames, then sleeps, as often as a screen shows them
// rather than a thousand times a second. Finish sleeps what the last pauses left over.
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
        m_lastWaited = m_origin;
        m_asked = 0;
    }

    // A pause of this length in the animation begun last.
    void Pause(std::int64_t duration)
    {
        m_asked += std::max<std::int64_t>(duration, 0);
        const std::int64_t deadline = m_origin + m_asked;
        // Slept with a later pause only while the animation is ahead of its timeline and
        // has waited, handling events, within the least wait: one that has fallen behind
        // or drawn on for that long still handles the events that came meanwhile.
        const std::int64_t now = m_now();
        if (m_leastWait > 0 && deadline > now && deadline - now < m_leastWait && now - m_lastWaited < m_leastWait)
            return;
        m_wait(deadline);
        m_lastWaited = m_now();
    }

    // The animation ends: sleeps what its last pauses asked for and did not sleep.
    void Finish()
    {
        const std::int64_t deadline = m_origin + m_asked;
        if (m_leastWait > 0 && deadline > m_now()) {
            m_wait(deadline);
            m_lastWaited = m_now();
        }
    }

    // Pauses nearer their deadline than this are slept with a later one; 0 sleeps each.
    void SetLeastWait(std::int64_t duration) { m_leastWait = std::max<std::int64_t>(duration, 0); }

    // Time spent outside the animation (a dialog opened during a pause): the timeline
    // moves on by as much, so the pauses after it do not run ahead to make up for it.
    void Exclude(std::int64_t duration) { m_origin += std::max<std::int64_t>(duration, 0); }

    std::int64_t Now() const { return m_now(); }
    // The sum of the pauses asked for since the animation began.
    std::int64_t Asked() const { return m_asked; }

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
    std::int64_t m_leastWait = 0;
    std::int64_t m_lastWaited = 0; // when a wait last ended
};

} // namespace plenmark
