// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace plenmark {

// The pause that paces every animation: waits seconds plus milliseconds scaled by the
// speed, keeping the window alive. The main window provides it; tests may pass a no-op.
using AnimationDelayFn = std::function<void(std::uint16_t seconds, std::uint16_t milliseconds)>;

// The factor by which every pause is multiplied, one per entry of the speed choice.
enum SpeedFactor : std::int32_t {
    SpeedFast = 0,
    SpeedNormal = 1,
    SpeedSlow = 4,
};

} // namespace plenmark
