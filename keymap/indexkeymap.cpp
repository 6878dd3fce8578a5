// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/indexkeymap.h"

#include "engine/conversions.h"
#include "engine/indexsheets.h"
#include "keymap/projection.h"

#include <QString>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace plenmark {

namespace {

// The shapefile type of a polyline, which the stored lines carry.
constexpr std::int32_t kPolyLineType = 3;

// The cell edges along one grid line, each by the whole degrees it starts at (its west
// end on a parallel, its south end on a meridian); all are one cell step long.
using Edges = std::set<int>;

// Each grid line keyed by its degree value.
using Lines = std::map<int, Edges>;

// Whether the line has a vertex at `degrees`: an edge starts or ends there.
bool HasVertex(const Edges &edges, int degrees, int step)
{
    return edges.contains(degrees) || edges.contains(degrees - step);
}

// One part for every run of edges that join end to end: a line never crosses a cell
// that no index sheet borders there (the sea between C44 and C46, say).
PolyLineData MakeLine(int degrees, const Edges &edges, int step, const auto &project)
{
    PolyLineData line;
    line.shapeType = kPolyLineType;
    line.degreeValue = degrees;
    PolygonShpInfo &shape = line.shape;
    PointsArray points;
    for (const int from : edges) {
        if (!edges.contains(from - step)) {
            shape.parts.push_back(static_cast<std::int32_t>(points.size()));
            points.push_back(project(from));
        }
        points.push_back(project(from + step));
    }
    shape.numParts = static_cast<std::int32_t>(shape.parts.size());
    shape.numPoints = static_cast<std::int32_t>(points.size());
    shape.points = points;
    const auto [xLow, xHigh] =
        std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.x < b.x; });
    const auto [yLow, yHigh] =
        std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; });
    shape.xMin = xLow->x;
    shape.xMax = xHigh->x;
    shape.yMin = yLow->y;
    shape.yMax = yHigh->y;
    return line;
}

int Degrees(std::int32_t seconds)
{
    return static_cast<int>(seconds / kSecondsPerDegree);
}

// The lines, ticks and labels of one series' index grid; every looped table ends with
// its all-zero element.
struct Grid {
    std::vector<PolyLineData> latLines;
    std::vector<PolyLineData> longLines;
    std::vector<TopoPointInfo> ticks;
    std::vector<TopoPointInfo> labels;
};

Grid BuildGrid(Series series)
{
    const NumberingLevel &index = Levels(series).front();
    const int cellWidthDeg = Degrees(index.blockWidthSec);
    const int cellHeightDeg = Degrees(index.blockHeightSec);

    Lines parallels;
    Lines meridians;
    for (const IndexSheet &sheet : IndexSheets(series)) {
        const int south = Degrees(sheet.bounds.southSec);
        const int north = Degrees(sheet.bounds.northSec);
        const int west = Degrees(sheet.bounds.westSec);
        const int east = Degrees(sheet.bounds.eastSec);
        parallels[south].insert(west);
        parallels[north].insert(west);
        meridians[west].insert(south);
        meridians[east].insert(south);
    }

    Grid grid;
    // Init-captures: the clang of the static checks cannot capture a structured binding
    // by name.
    for (const auto &[lat, edges] : parallels)
        grid.latLines.push_back(
            MakeLine(lat, edges, cellWidthDeg, [latDeg = lat](int lonDeg) { return ProjectLonLat(lonDeg, latDeg); }));
    for (const auto &[lon, edges] : meridians)
        grid.longLines.push_back(
            MakeLine(lon, edges, cellHeightDeg, [lonDeg = lon](int latDeg) { return ProjectLonLat(lonDeg, latDeg); }));
    grid.latLines.emplace_back();
    grid.longLines.emplace_back();

    for (const auto &[lat, alongParallel] : parallels) {
        for (const auto &[lon, alongMeridian] : meridians) {
            if (!HasVertex(alongParallel, lon, cellWidthDeg) || !HasVertex(alongMeridian, lat, cellHeightDeg))
                continue;
            const WorldPoint p = ProjectLonLat(lon, lat);
            grid.ticks.push_back(TopoPointInfo{p.x, p.y, lat, lon, {}, false});
        }
    }
    grid.ticks.emplace_back();

    for (const IndexSheet &sheet : IndexSheets(series)) {
        const SheetBounds &b = sheet.bounds;
        const double middleLonDeg = (b.westSec + b.eastSec) / 2.0 / kSecondsPerDegree;
        const double middleLatDeg = (b.southSec + b.northSec) / 2.0 / kSecondsPerDegree;
        const WorldPoint p = ProjectLonLat(middleLonDeg, middleLatDeg);
        const QString number = QString::fromLatin1(sheet.number.data(), static_cast<qsizetype>(sheet.number.size()));
        grid.labels.push_back(TopoPointInfo{p.x, p.y, 0, 0, number, !sheet.overIndia});
    }
    grid.labels.emplace_back();
    return grid;
}

std::int32_t CountOf(const auto &table)
{
    return static_cast<std::int32_t>(table.size()) - 1;
}

// The box of the outline's points and of every vertex of both series' grids.
MapExtent WorldBox(const KeyMapData &stored, const Grid &open, const Grid &old)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    MapExtent box{kInfinity, kInfinity, -kInfinity, -kInfinity};
    const auto take = [&box](const WorldPoint &p) {
        box.xMin = std::min(box.xMin, p.x);
        box.yMin = std::min(box.yMin, p.y);
        box.xMax = std::max(box.xMax, p.x);
        box.yMax = std::max(box.yMax, p.y);
    };
    for (const PolyGonData &outline : stored.outlineShapes)
        for (const WorldPoint &p : outline.shape.points)
            take(p);
    for (const Grid *grid : {&open, &old})
        for (const auto *lines : {&grid->latLines, &grid->longLines})
            for (const PolyLineData &line : *lines)
                for (const WorldPoint &p : line.shape.points)
                    take(p);
    return box;
}

} // namespace

KeyMapData BuildIndexKeyMap(const KeyMapData &stored, Series series)
{
    const Grid open = BuildGrid(Series::Open);
    const Grid old = BuildGrid(Series::Old);
    const Grid &grid = series == Series::Open ? open : old;

    KeyMapData data;
    data.mapExtent = WorldBox(stored, open, old);
    data.outlineShapes = stored.outlineShapes;
    data.outlineCount = stored.outlineCount;
    data.latLines = grid.latLines;
    data.latLineCount = CountOf(grid.latLines);
    data.longLines = grid.longLines;
    data.longLineCount = CountOf(grid.longLines);
    data.gridTicks = grid.ticks;
    data.gridTickCount = CountOf(grid.ticks);
    data.sheetIndexLabels = grid.labels;
    data.sheetIndexLabelCount = CountOf(grid.labels);
    return data;
}

} // namespace plenmark
