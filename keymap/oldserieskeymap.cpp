// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/oldserieskeymap.h"

#include "engine/indexsheets.h"
#include "keymap/projection.h"

#include <QString>

#include <algorithm>
#include <map>

namespace plenmark {

namespace {

// Builds a second key map out of the old sheet index, taking over only the outline and extent of
// the map passed in. The sheets' edges are first gathered into two sorted maps, one of parallels
// and one of meridians, each entry holding the span its line covers. Those spans then yield the
// polylines and decide which crossings get a tick, while the labels come straight from the sheets.
// Each looped table is counted before its blank closing element is appended, so the count leaves
// that element out.
constexpr int kCellDeg = 4;
// The shapefile type of a polyline, which the stored lines carry.
constexpr std::int32_t kPolyLineType = 3;

// The whole degrees a line runs over: longitudes for a parallel, latitudes for a meridian.
struct Span {
    int from = 0;
    int to = 0;

    // Widens the span to cover both ranges and any gap between them: 68 to 72 with 80 to 84 added
    // becomes 68 to 84.
    void Add(int low, int high)
    {
        from = std::min(from, low);
        to = std::max(to, high);
    }
    bool Holds(int degrees) const { return from <= degrees && degrees <= to; }
};

// Each grid line keyed by its degree value, spanning the edges of the sheets it bounds.
using Lines = std::map<int, Span>;

void AddEdge(Lines &lines, int degrees, int low, int high)
{
    // A new line starts with its first edge as the span. Starting from the default 0 to 0 would
    // keep 0 as the low end, since 72 to 76 added to it gives 0 to 76.
    const auto [it, added] = lines.try_emplace(degrees, Span{low, high});
    if (!added)
        it->second.Add(low, high);
}

PolyLineData MakeLine(int degrees, const PointsArray &points)
{
    PolyLineData line;
    line.shapeType = kPolyLineType;
    line.degreeValue = degrees;
    PolygonShpInfo &shape = line.shape;
    shape.numParts = 1;
    shape.parts = {0};
    shape.numPoints = static_cast<std::int32_t>(points.size());
    shape.points = points;
    const auto [xLow, xHigh] =
        std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.x < b.x; });
    const auto [yLow, yHigh] =
        std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; });
    // Dereferencing these needs at least one point, which the callers supply as long as a span's
    // low end is not above its high end.
    shape.xMin = xLow->x;
    shape.xMax = xHigh->x;
    shape.yMin = yLow->y;
    shape.yMax = yHigh->y;
    return line;
}

} // namespace

KeyMapData BuildOldSeriesKeyMap(const KeyMapData &openSeries)
{
    KeyMapData data;
    data.mapExtent = openSeries.mapExtent;
    data.outlineShapes = openSeries.outlineShapes;
    data.outlineCount = openSeries.outlineCount;

    Lines parallels;
    Lines meridians;
    for (const OldIndexSheet &sheet : OldSeriesIndex()) {
        AddEdge(parallels, sheet.southDeg, sheet.westDeg, sheet.eastDeg);
        AddEdge(parallels, sheet.northDeg, sheet.westDeg, sheet.eastDeg);
        AddEdge(meridians, sheet.westDeg, sheet.southDeg, sheet.northDeg);
        AddEdge(meridians, sheet.eastDeg, sheet.southDeg, sheet.northDeg);
    }

    PointsArray points;
    for (const auto &[lat, span] : parallels) {
        points.clear();
        // The end is reached only when the span is a multiple of the cell: 72 to 84 gives vertices
        // at 72, 76, 80 and 84.
        for (int lon = span.from; lon <= span.to; lon += kCellDeg)
            points.push_back(ProjectLonLat(lon, lat));
        data.latLines.push_back(MakeLine(lat, points));
    }
    for (const auto &[lon, span] : meridians) {
        points.clear();
        for (int lat = span.from; lat <= span.to; lat += kCellDeg)
            points.push_back(ProjectLonLat(lon, lat));
        data.longLines.push_back(MakeLine(lon, points));
    }
    data.latLineCount = static_cast<std::int32_t>(data.latLines.size());
    data.longLineCount = static_cast<std::int32_t>(data.longLines.size());
    data.latLines.emplace_back();
    data.longLines.emplace_back();

    for (const auto &[lat, alongParallel] : parallels) {
        for (const auto &[lon, alongMeridian] : meridians) {
            // Both lines must reach the crossing, ends included. A parallel running from 72 to 84
            // gets no tick at 68, even if that meridian spans its latitude.
            if (!alongParallel.Holds(lon) || !alongMeridian.Holds(lat))
                continue;
            const WorldPoint p = ProjectLonLat(lon, lat);
            data.gridTicks.push_back(TopoPointInfo{p.x, p.y, lat, lon, {}});
        }
    }
    data.gridTickCount = static_cast<std::int32_t>(data.gridTicks.size());
    data.gridTicks.emplace_back();

    constexpr double kHalfCellDeg = kCellDeg / 2.0;
    for (const OldIndexSheet &sheet : OldSeriesIndex()) {
        // Half a cell in from the south-west corner: west 72 and south 24 give 74 and 26.
        const WorldPoint p = ProjectLonLat(sheet.westDeg + kHalfCellDeg, sheet.southDeg + kHalfCellDeg);
        data.sheetIndexLabels.push_back(TopoPointInfo{p.x, p.y, 0, 0, QString::number(sheet.number)});
    }
    data.sheetIndexLabelCount = static_cast<std::int32_t>(data.sheetIndexLabels.size());
    data.sheetIndexLabels.emplace_back();
    return data;
}

} // namespace plenmark
