// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/angletext.h"
#include "engine/conversions.h"
#include "engine/numbering.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// A point in seconds of arc, latitude first as the engine takes it.
struct Point {
    std::int32_t latSec = 0;
    std::int32_t lonSec = 0;
};

// Points spread over the program's entry range (4..38° N, 68..98° E), some uncovered,
// in a fixed pseudo-random order so that branches are not all predicted.
const std::vector<Point> &Points()
{
    // Built on the first call and shared by the benchmarks after that; each one fetches it before
    // its timing loop, so the cost of filling it is not measured.
    static const std::vector<Point> points = [] {
        std::mt19937 random(20240601);
        // The distribution includes both ends, so the - 1 keeps 38° itself out: the last latitude
        // is 136799 seconds, 37°59'59".
        std::uniform_int_distribution<std::int32_t> lat(4 * 3600, 38 * 3600 - 1);
        std::uniform_int_distribution<std::int32_t> lon(68 * 3600, 98 * 3600 - 1);
        std::vector<Point> result;
        // The count must stay a power of two, since the benchmarks wrap their index with a mask of
        // size - 1.
        for (int i = 0; i < 4096; ++i) {
            const std::int32_t lonSec = lon(random);
            result.push_back(Point{lat(random), lonSec});
        }
        return result;
    }();
    return points;
}

void BM_ComposeNumber(benchmark::State &state)
{
    const int level = static_cast<int>(state.range(0));
    const std::vector<Point> &points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        // With 4096 points the mask is 4095: index 4095 takes the last point and 4096 comes back
        // to 0, without the cost of a division.
        const Point &p = points[i++ & (points.size() - 1)];
        benchmark::DoNotOptimize(plenmark::ComposeNumber(plenmark::Series::Open, level, p.latSec, p.lonSec));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeNumber)->DenseRange(1, 6)->ArgName("level");

void BM_ComposeAllSixLevels(benchmark::State &state)
{
    const std::vector<Point> &points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point &p = points[i++ & (points.size() - 1)];
        for (int level = 1; level <= 6; ++level)
            benchmark::DoNotOptimize(plenmark::ComposeNumber(plenmark::Series::Open, level, p.latSec, p.lonSec));
    }
    // An item here is a point, numbered at six levels, not a single call.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeAllSixLevels);

void BM_AngleText(benchmark::State &state)
{
    const auto style = static_cast<plenmark::AngleStyle>(state.range(0));
    const std::vector<Point> &points = Points();
    std::size_t i = 0;
    // Only latitudes are formatted, so the degrees stay within 4 to 37.
    for (auto _ : state)
        benchmark::DoNotOptimize(plenmark::AngleText(points[i++ & (points.size() - 1)].latSec, style));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AngleText)
    ->Arg(static_cast<int>(plenmark::AngleStyle::ColonColumns))
    ->Arg(static_cast<int>(plenmark::AngleStyle::Reading))
    ->Arg(static_cast<int>(plenmark::AngleStyle::DiagramSeconds))
    ->ArgName("style");

void BM_SecondsRoundTrip(benchmark::State &state)
{
    // 24°25'00": 24 * 3600 + 25 * 60.
    std::int32_t total = 87900;
    for (auto _ : state) {
        // Makes the compiler take the value as unknown, so that it cannot work out the conversions
        // ahead.
        benchmark::DoNotOptimize(total);
        // Each pass starts from the last one's result, so the conversions run one after another
        // and cannot overlap.
        total = plenmark::DmsToSeconds(plenmark::SecondsToDms(total)) + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SecondsRoundTrip);

} // namespace

BENCHMARK_MAIN();
