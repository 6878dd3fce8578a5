// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"
#include "diagram/sheetdiagram.h"

#include <benchmark/benchmark.h>

using namespace plenmark;

namespace {

constexpr int kImageWidth = 1000;
constexpr int kImageHeight = 700;

// The sheet each level divides for the point 24°25' N, 73°25' E.
SheetFrame SheetAtLevel(int level)
{
    const auto frame = [](DegMinSec s, DegMinSec n, DegMinSec w, DegMinSec e) {
        SheetFrame f;
        f.southLat = s;
        f.northLat = n;
        f.westLong = w;
        f.eastLong = e;
        return f;
    };
    switch (level) {
    case 2:
        return frame({24, 0, 0}, {28, 0, 0}, {72, 0, 0}, {78, 0, 0});
    case 3:
        return frame({24, 0, 0}, {25, 0, 0}, {73, 0, 0}, {74, 0, 0});
    case 4:
    case 5:
        return frame({24, 15, 0}, {24, 30, 0}, {73, 15, 0}, {73, 30, 0});
    default:
        return frame({24, 24, 0}, {24, 27, 0}, {73, 24, 0}, {73, 27, 0});
    }
}

// A diagram whose pauses return at once, as at the speed Fast.
struct Rig {
    Rig() { canvas.SetSize(kImageWidth, kImageHeight); }
    Canvas canvas;
    const DegMinSec lat{24, 25, 0};
    const DegMinSec lon{73, 25, 0};
    SheetDiagram diagram{canvas, [](std::uint16_t, std::uint16_t) {}, {}};
};

void BM_DiagramStep(benchmark::State &s)
{
    const int level = static_cast<int>(s.range(0));
    Rig rig;
    const SheetFrame frame = SheetAtLevel(level);
    for (auto _ : s)
        benchmark::DoNotOptimize(
            rig.diagram.FindNumberAfterIndexNo(Series::Open, level, frame, QString(), rig.lat, rig.lon));
    benchmark::DoNotOptimize(rig.canvas.Image().constBits());
}
BENCHMARK(BM_DiagramStep)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

// The same with the text wished 1.9 times its size, as for a drawing shown at 0.42 (a
// window of 911 x 493, QT_FONT_DPI=144): the values are tried at each scale down from it.
void BM_DiagramStepLargerText(benchmark::State &s)
{
    const int level = static_cast<int>(s.range(0));
    Rig rig;
    rig.canvas.SetTextWish(1.9);
    const SheetFrame frame = SheetAtLevel(level);
    for (auto _ : s)
        benchmark::DoNotOptimize(
            rig.diagram.FindNumberAfterIndexNo(Series::Open, level, frame, QString(), rig.lat, rig.lon));
    benchmark::DoNotOptimize(rig.canvas.Image().constBits());
}
BENCHMARK(BM_DiagramStepLargerText)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

// The row and column search with its highlights and marker, on a diagram drawn once.
void BM_LocateBlock(benchmark::State &s)
{
    const int level = static_cast<int>(s.range(0));
    Rig rig;
    rig.diagram.FindNumberAfterIndexNo(Series::Open, level, SheetAtLevel(level), QString(), rig.lat, rig.lon);
    for (auto _ : s)
        benchmark::DoNotOptimize(rig.diagram.LocateBlock(rig.lat, rig.lon));
}
BENCHMARK(BM_LocateBlock)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

} // namespace
