// SPDX-License-Identifier: GPL-3.0-or-later
// The gazetteer's costs: reading the compiled-in data on first use, each keystroke of
// "dehra dun" typed letter by letter and of misspellings, each a search over every name,
// and the places on a 1:50,000 and a 1:1,000,000 sheet.
#include "engine/gazetteer.h"
#include "engine/sheetdecode.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

// Registered first, so that it times the one load the process makes.
void BM_FirstUse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plenmark::Places().size());
}
BENCHMARK(BM_FirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

// One keystroke: the search for the first `range(0)` letters of "dehra dun".
void BM_TypeDehraDun(benchmark::State &state)
{
    const std::string_view typed = std::string_view("dehra dun").substr(0, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(plenmark::FindPlaces(typed));
    state.SetLabel(std::string(typed));
}
BENCHMARK(BM_TypeDehraDun)->DenseRange(1, 9)->ArgName("letters")->Unit(benchmark::kMicrosecond);

void BM_Misspelt(benchmark::State &state)
{
    constexpr std::array<std::string_view, 4> kQueries = {"Dehrdun", "Mussori", "Tiruchirapali", "xqzvkw"};
    const std::string_view query = kQueries[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(plenmark::FindPlaces(query));
    state.SetLabel(std::string(query));
}
BENCHMARK(BM_Misspelt)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_PlacesOn(benchmark::State &state)
{
    const std::string_view sheet = state.range(0) == 0 ? "53J/3" : "G43";
    const plenmark::SheetBounds bounds = plenmark::DecodeSheetNumber(sheet).sheet->bounds;
    for (auto _ : state)
        benchmark::DoNotOptimize(plenmark::PlacesOn(bounds));
    state.SetLabel(std::string(sheet));
}
BENCHMARK(BM_PlacesOn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
