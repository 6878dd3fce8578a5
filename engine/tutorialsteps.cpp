// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tutorialsteps.h"

#include <algorithm>

namespace plenmark {

namespace {

// The Open Series: a step for every level. The 1:1,000,000 sheet, 6 degrees wide and 4
// high, is the only rectangle drawn wider than high.
constexpr TutorialStep kOpenSteps[] = {
    // The key map: the 4 x 6 degree index sheet.
    {1,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Find 1:1M Sheet Number"),
     {{
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Locate your point using Latitude and Longitude value on Index Map of India and read the Index number"),
     }},
     std::nullopt},
    // The 1:1,000,000 sheet, 6 x 4 degrees, in 24 blocks of 1:250,000.
    {2,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:250,000 Sheet Number"),
     {{
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Draw a rectangle representing 1:1M sheet and write corner Lat. Long. from Index map of India."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Divide the rectangle of 1:1M sheet into 24 equal parts by drawing 5 vertical and 3 "
                         "horizontal lines at equal interval and write the lat. long. value for divisions."),
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Write alphabets from A to X in all 24 blocks starting from left top, from left to right direction."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Now locate input point i.e. lat. long. on the drawing and read the alphabet of the block. "
                         "The sheet number for 1:250K scale will be index number and alphabet as given below"),
     }},
     StepDrawing{660, false, false}},
    // The 1:250,000 sheet in 16 blocks of 1:50,000.
    {3,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:50,000 Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Draw a rectangle representing 1:250K sheet and write corner Lat. Long."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Divide the rectangle into 16 parts by drawing 3 vertical and 3 horizontal lines at equal "
                         "interval and write the lat. long. value for divisions."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Write numbers from 1 to 16 in all 16 blocks starting from left top in downward direction."),
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Now locate input point i.e. lat. long. on the drawing and read the number of the block. The sheet number "
             "for 1:50K scale will be 1:250K sheet number and block number (1..16) as shown below"),
     }},
     StepDrawing{440, false, false}},
    // The 1:50,000 sheet in quarters of 1:25,000.
    {4,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:25,000 Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Draw a rectangle representing 1:50K sheet and write corner Lat. Long."),
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Divide the rectangle into 4 parts by dividing it into 2 equal vertical and horizontal divisions"),
         PLENMARK_TRTEXT("plenmark::TutorialSteps", "Write the lat. long. for divisions"),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Now locate input point i.e. lat. long. on the drawing and read the directional letters from "
                         "the block. The sheet number for 1:25K scale will be 1:50K sheet number and directional "
                         "alphabet in block as shown below"),
     }},
     StepDrawing{440, false, true}},
    // The 1:50,000 sheet again, in 25 blocks of 1:10,000.
    {5,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:10,000 Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Draw a rectangle representing 1:50K sheet and write corner Lat. Long."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Divide the rectangle of 1:50K sheet into 25 equal parts by drawing 4 vertical and 4 "
                         "horizontal lines at equal interval and write the lat. long. value for divisions."),
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Write alphabets from A to Y in all 25 blocks starting from left top, from left to right direction."),
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Now locate input point i.e. lat. long. on the drawing and read the alphabet of the block. The sheet "
             "number for 1:10K scale will be number for 1:50K sheet number and alphabet as given below"),
     }},
     StepDrawing{440, true, false}},
    // The 1:10,000 sheet in 25 blocks of 1:2,000.
    {6,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:2000 Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Draw a rectangle representing 1:10K sheet and write corner Lat. Long."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Divide the rectangle of 1:10K sheet into 25 equal parts by drawing 4 vertical and 4 "
                         "horizontal lines at equal interval and write the lat. long. value for divisions."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Write numbers from 1 to 25 in all 25 blocks starting from left top in downward direction."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Now locate input point i.e. lat. long. on the drawing and read the number of the block. The "
                         "sheet number for 1:2,000 scale will be 1:10K sheet number and block number (01..25) as "
                         "shown below"),
     }},
     StepDrawing{440, false, true}},
};

// The old series, in the voice of the Open Series: its 1:100,000 quarters (level 3) are
// named at the 1:250,000 step, not drawn. Its four steps carry the first four captions.
constexpr TutorialStep kOldSteps[] = {
    // The key map: the 4 x 4 degree index sheet.
    {1,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Find 1:1M Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Locate your point using its Latitude and Longitude on the Index Map of India, drawn in 4° x "
                         "4° sheets for the Old Series, and read the Index number of its sheet."),
     }},
     std::nullopt},
    // The 1:1,000,000 sheet in 16 blocks of 1:250,000.
    {2,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:250,000 Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps", "Draw a square representing the 1:1M sheet (4° x 4°) and write its "
                                                    "corner Lat. Long. from the Index Map of India."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Divide the square of the 1:1M sheet into 16 equal parts by drawing 3 vertical and 3 "
                         "horizontal lines at equal intervals and write the lat. long. value for the divisions."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps", "Write letters from A to P in all 16 blocks starting from the left "
                                                    "top in downward direction, one column after the other."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Now locate the input point i.e. lat. long. on the drawing and read the letter of the block. "
                         "The sheet number for 1:250K scale will be the index number and the letter as given below."),
     }},
     StepDrawing{440, false, false}},
    // The 1:250,000 sheet, 1 degree, in 16 blocks of 1:50,000.
    {4,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:50,000 Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Draw a square representing the 1:250K sheet and write its corner Lat. Long."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Divide the square into 16 equal parts by drawing 3 vertical and 3 horizontal lines at equal "
                         "intervals and write the lat. long. value for the divisions."),
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Write numbers from 1 to 16 in all 16 blocks starting from the left top in downward direction."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Now locate the input point i.e. lat. long. on the drawing and read the number of the block. "
                         "The sheet number for 1:50K scale will be the 1:250K sheet number, a \"/\" and the block "
                         "number (1..16) as shown below."),
     }},
     StepDrawing{440, false, false}},
    // The 1:50,000 sheet, 15 minutes, in quarters of 1:25,000.
    {5,
     PLENMARK_TRTEXT("plenmark::TutorialSteps", "Calculate 1:25,000 Sheet Number"),
     {{
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Draw a square representing the 1:50K sheet and write its corner Lat. Long."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps",
                         "Divide the square into 4 equal parts by drawing 1 vertical and 1 horizontal line through its "
                         "middle and write the lat. long. value for the divisions."),
         PLENMARK_TRTEXT("plenmark::TutorialSteps", "Write the directions NW, NE, SW and SE in the 4 blocks."),
         PLENMARK_TRTEXT(
             "plenmark::TutorialSteps",
             "Now locate the input point i.e. lat. long. on the drawing and read the direction of the block. The sheet "
             "number for 1:25K scale will be the 1:50K sheet number, a \"/\" and the direction as shown below."),
     }},
     StepDrawing{440, false, true}},
};

// Every step finds a level of its series below the one before it, the first the
// 1:1,000,000 index sheet on the key map; the key map's step alone draws no diagram.
constexpr bool StepsFollowTable(std::span<const TutorialStep> steps, std::size_t levelCount)
{
    int previous = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TutorialStep &step = steps[i];
        if (step.level <= previous || step.level > static_cast<int>(levelCount))
            return false;
        if ((i == 0) != (step.level == 1) || (i == 0) == step.drawing.has_value())
            return false;
        if (step.caption.source == nullptr || step.instructions[0].source == nullptr)
            return false;
        previous = step.level;
    }
    return previous == static_cast<int>(levelCount);
}
static_assert(StepsFollowTable(kOpenSteps, kOpenSeriesLevels.size()));
static_assert(StepsFollowTable(kOldSteps, kOldSeriesLevels.size()));

} // namespace

std::span<const TutorialStep> TutorialSteps(Series series)
{
    return series == Series::Open ? std::span<const TutorialStep>(kOpenSteps)
                                  : std::span<const TutorialStep>(kOldSteps);
}

const TutorialStep *StepAt(Series series, int step)
{
    const std::span<const TutorialStep> steps = TutorialSteps(series);
    if (step < 0 || step >= static_cast<int>(steps.size()))
        return nullptr;
    return &steps[static_cast<std::size_t>(step)];
}

int StepCount(Series series)
{
    return static_cast<int>(TutorialSteps(series).size());
}

int LastStep(Series series)
{
    return StepCount(series) - 1;
}

int StepLevel(Series series, int step)
{
    const TutorialStep *s = StepAt(series, step);
    return s ? s->level : 0;
}

int StepOfLevel(Series series, int level)
{
    if (!FindLevel(series, level))
        return -1;
    int step = -1;
    for (int s = 0; s < StepCount(series) && StepLevel(series, s) <= level; ++s)
        step = s;
    return step;
}

std::optional<StepDrawing> DrawingOfLevel(Series series, int level)
{
    for (const TutorialStep &step : TutorialSteps(series))
        if (step.level == level)
            return step.drawing;
    return std::nullopt;
}

} // namespace plenmark
