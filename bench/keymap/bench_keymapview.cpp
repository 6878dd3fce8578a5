// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"
#include "keymap/keymaploader.h"
#include "keymap/keymapview.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace plenmark;

namespace {

// A laptop screen: the drawing area right of the 321-pixel input panel, and the
// scroll area around both.
constexpr int kImageWidth = 1366;
constexpr int kImageHeight = 700;
constexpr int kScrollBoxWidth = kImageWidth + 321;
constexpr int kScrollBoxHeight = kImageHeight + 4;

const KeyMapData &Data()
{
    static const KeyMapData data = [] {
        KeyMapData d;
        if (!ReadSpatialData(d))
            std::fprintf(stderr, "bench_keymap: the embedded key-map data could not be read\n");
        return d;
    }();
    return data;
}

// A view at full zoom whose pauses return at once.
struct Rig {
    Rig()
    {
        canvas.SetSize(kImageWidth, kImageHeight);
        view.SetScrollBoxSize(kScrollBoxWidth, kScrollBoxHeight);
        view.SetZoom(1.0);
        view.CalculateSF();
        canvas.SetPenMode(Canvas::PenMode::Copy);
    }
    Canvas canvas;
    KeyMapView view{Data(), canvas, [](std::uint16_t, std::uint16_t) {}};
};

void BM_DrawMapFrame(benchmark::State &s)
{
    Rig rig;
    for (auto _ : s)
        rig.view.DrawMap();
    benchmark::DoNotOptimize(rig.canvas.Image().constBits());
}
BENCHMARK(BM_DrawMapFrame)->Unit(benchmark::kMicrosecond);

// The parts of a frame, to see where its time goes.
void BM_ClearWindow(benchmark::State &s)
{
    Rig rig;
    for (auto _ : s)
        rig.view.ClearWindow();
}
BENCHMARK(BM_ClearWindow)->Unit(benchmark::kMicrosecond);

void BM_OutlineFill(benchmark::State &s)
{
    Rig rig;
    rig.canvas.SetPenWidth(2);
    const PolygonShpInfo &outline = Data().outlineShapes.at(0).shape;
    for (auto _ : s)
        rig.view.DrawPolygon(outline, QColor(255, 198, 140), QColor(255, 243, 232), true);
}
BENCHMARK(BM_OutlineFill)->Unit(benchmark::kMicrosecond);

void BM_GraticuleAndValues(benchmark::State &s)
{
    Rig rig;
    rig.canvas.SetPenWidth(1);
    rig.canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
    const KeyMapData &d = Data();
    for (auto _ : s) {
        for (int i = 0; i < d.latLineCount; ++i) {
            rig.view.DrawLine(d.latLines[i], QColor(128, 128, 128));
            rig.view.WriteLatLongOnMap(d.latLines[i], 10, Qt::black, 'R');
        }
        for (int i = 0; i < d.longLineCount; ++i) {
            rig.view.DrawLine(d.longLines[i], QColor(128, 128, 128));
            rig.view.WriteLatLongOnMap(d.longLines[i], 10, Qt::black, 'B');
        }
    }
}
BENCHMARK(BM_GraticuleAndValues)->Unit(benchmark::kMicrosecond);

void BM_SheetLabels(benchmark::State &s)
{
    Rig rig;
    rig.canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
    rig.canvas.SetFontSize(16);
    const KeyMapData &d = Data();
    for (auto _ : s) {
        for (int i = 0; i < d.sheetIndexLabelCount; ++i) {
            const TopoPointInfo &row = d.sheetIndexLabels[i];
            const QPoint p = rig.view.MapToScreen(WorldPoint{row.worldX, row.worldY});
            rig.canvas.TextOut(p.x() - rig.canvas.TextWidth(row.label) / 2,
                               p.y() - rig.canvas.TextHeight(row.label) / 2, row.label);
        }
    }
}
BENCHMARK(BM_SheetLabels)->Unit(benchmark::kMicrosecond);

// The 16 frames of the zoom-in from nothing.
void BM_AppearAnimation(benchmark::State &s)
{
    Rig rig;
    for (auto _ : s) {
        rig.view.SetZoom(0.0);
        rig.view.Appear();
    }
    s.counters["frame"] =
        benchmark::Counter(16, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppearAnimation)->Unit(benchmark::kMicrosecond);

// The same with the labels wished 1.9 times their size, as for a map shown at 0.42 (a
// window of 911 x 493, QT_FONT_DPI=144): each frame's view fits the labels afresh.
void BM_AppearAnimationLargerText(benchmark::State &s)
{
    Rig rig;
    rig.canvas.SetTextWish(1.9);
    for (auto _ : s) {
        rig.view.SetZoom(0.0);
        rig.view.Appear();
    }
    s.counters["frame"] =
        benchmark::Counter(16, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppearAnimationLargerText)->Unit(benchmark::kMicrosecond);

// The whole growing number (140 frames); "frame" is the time of one of them.
void BM_DisplayNumber(benchmark::State &s)
{
    Rig rig;
    const QString text = QStringLiteral("G43");
    for (auto _ : s)
        rig.view.DisplayNumber(text, QSize(660, 440));
    s.counters["frame"] =
        benchmark::Counter(140, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DisplayNumber)->Unit(benchmark::kMillisecond);

// START at 24°25′ N 73°25′ E without pauses: one key-map frame, then the search.
void BM_FindIndexNo(benchmark::State &s)
{
    Rig rig;
    const DegMinSec lat{24, 25, 0};
    const DegMinSec lon{73, 25, 0};
    for (auto _ : s) {
        rig.view.SetPan({});
        rig.view.Appear();
        rig.view.FindIndexNo(lat, lon);
    }
}
BENCHMARK(BM_FindIndexNo)->Unit(benchmark::kMicrosecond);

} // namespace
