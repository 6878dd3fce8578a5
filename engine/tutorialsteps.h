// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/message.h"
#include "engine/numbering.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace plenmark {

// How a step draws the sheet it divides: the rectangle's width in image pixels (every
// one is 440 high), and whether the corner values and the division values carry seconds.
struct StepDrawing {
    int boxWidth = 440;
    bool cornerSeconds = false;
    bool divisionSeconds = false;
};

// One step of the tutorial. Step 0 finds the 1:1,000,000 index sheet on the key map;
// every later step divides the sheet the step before it found and finds one level of the
// series' table. A level without a step of its own (the old 1:100,000 quarters) is named
// at the step that finds its parent.
struct TutorialStep {
    int level = 0;  // the level of the series' table the step finds
    TrText caption; // the step list's name for it, e.g. "Calculate 1:250,000 Sheet Number"
    // What the instructions box says while the step runs, one paragraph each; unused
    // entries have no source.
    std::array<TrText, 4> instructions{};
    // The diagram of the sheet it divides; none for the key map's step.
    std::optional<StepDrawing> drawing;

    std::size_t InstructionCount() const
    {
        std::size_t n = 0;
        while (n < instructions.size() && instructions[n].source != nullptr)
            ++n;
        return n;
    }
};

// The steps of a series, in order: six for the Open Series, down to 1:2,000; four for the
// old series, down to 1:25,000.
std::span<const TutorialStep> TutorialSteps(Series series);

// The step `step` of the series; nothing outside 0..StepCount - 1.
const TutorialStep *StepAt(Series series, int step);

// 6 for the Open Series, 4 for the old series.
int StepCount(Series series);

// The step that ends a run of the series: 5 for the Open Series, 3 for the old one.
int LastStep(Series series);

// The level that `step` finds: Open step s finds level s + 1; old steps 0..3 find levels
// 1, 2, 4 and 5. 0 for a step outside the series' steps.
int StepLevel(Series series, int step);

// The step whose result is a sheet of `level`: the last step that does not go past it, so
// that the old 1:100,000 quarter (level 3) belongs to the 1:250,000 step (1), which names
// it. -1 for a level outside the series' table.
int StepOfLevel(Series series, int level);

// The drawing of the step that finds `level`; nothing for the key map's step and for a
// level no step finds.
std::optional<StepDrawing> DrawingOfLevel(Series series, int level);

} // namespace plenmark
