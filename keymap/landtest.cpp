// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/landtest.h"

#include "keymap/projection.h"

#include <algorithm>
#include <cstddef>

namespace plenmark {

namespace {

// Crossings of a ray running east from p with the edges of one closed ring.
bool InsideRing(const PointsArray &points, std::size_t first, std::size_t end, const WorldPoint &p)
{
    bool inside = false;
    // Fewer than three points enclose no area. The subtraction is unsigned, so the caller must
    // ensure that first is below end.
    if (end - first < 3)
        return false;
    // j trails i by one and starts at the last point, so the edge that closes the ring is tested
    // as well.
    for (std::size_t i = first, j = end - 1; i < end; j = i++) {
        const WorldPoint &a = points[i];
        const WorldPoint &b = points[j];
        // Strict on both sides, so a vertex level with p counts once where the ring passes through
        // it, and a horizontal edge never reaches the division below.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace

bool IsOnLand(const KeyMapData &data, std::int32_t latSec, std::int32_t lonSec)
{
    const WorldPoint p = ProjectLonLat(lonSec / 3600.0, latSec / 3600.0);
    bool inside = false;
    const auto count = static_cast<std::size_t>(std::max(data.outlineCount, 0));
    for (std::size_t s = 0; s < count && s < data.outlineShapes.size(); ++s) {
        const PolygonShpInfo &shape = data.outlineShapes[s].shape;
        // Only a shortcut: it relies on the stored box enclosing all the shape's points.
        if (p.x < shape.xMin || p.x > shape.xMax || p.y < shape.yMin || p.y > shape.yMax)
            continue;
        const std::size_t pointCount = shape.points.size();
        for (std::size_t k = 0; k < shape.parts.size(); ++k) {
            const auto first = static_cast<std::size_t>(std::max(shape.parts[k], 0));
            const std::size_t end =
                k + 1 < shape.parts.size() ? static_cast<std::size_t>(std::max(shape.parts[k + 1], 0)) : pointCount;
            // Part offsets that are out of order or past the points are skipped, not read. The
            // flag carries over from shape to shape, so two overlapping shapes cancel out.
            if (first < end && end <= pointCount && InsideRing(shape.points, first, end, p))
                inside = !inside;
        }
    }
    return inside;
}

} // namespace plenmark
