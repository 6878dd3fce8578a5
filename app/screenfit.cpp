// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screenfit.h"

#include <algorithm>
#include <cmath>

namespace plenmark {

namespace {

// The panel grows in steps of one twentieth.
constexpr double kScaleSteps = 20.0;

} // namespace

double PanelScaleFor(QSize window)
{
    const double tall = double(window.height() - kToolBarHeight) / kDesignDrawingSize.height();
    const double wide = double(window.width()) / (kPanelWidth + kDesignDrawingSize.width());
    const double room = std::min(tall, wide);
    if (room <= 1.0)
        return 1.0;
    // A room of a whole step, which the division may leave a hair short, is that step.
    return std::floor(room * kScaleSteps + 1e-9) / kScaleSteps;
}

} // namespace plenmark
