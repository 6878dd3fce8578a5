// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace plenmark {

// World coordinates of the key map: x grows east, y grows north; a conic projection of
// longitude and latitude scaled so that the map spans about 0.07..0.92 by 0.09..0.99.
struct WorldPoint {
    double x = 0.0;
    double y = 0.0;
};

using partsArray = std::vector<std::int32_t>;
using PointsArray = std::vector<WorldPoint>;

// The content of one shapefile record: bounding box, parts (index of each part's first
// point) and points. Part k runs from parts[k] to parts[k + 1] - 1, the last one to the
// last point.
struct PolygonShpInfo {
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
    std::int32_t numParts = 0;
    std::int32_t numPoints = 0;
    partsArray parts;
    PointsArray points;
};

struct PolyGonData {
    std::int32_t shapeType = 0;
    PolygonShpInfo shape;
};

struct PolyLineData {
    std::int32_t shapeType = 0;
    PolygonShpInfo shape;
    std::int32_t degreeValue = 0; // whole degrees of the parallel or meridian
};

// A graticule intersection (latDeg, longDeg set, label empty) or a sheet label (label
// set, latDeg and longDeg 0), at a world position. A label of a sheet beyond India's
// borders (the old series' chart reaches into its neighbours) is drawn in a lighter tint.
struct TopoPointInfo {
    double worldX = 0.0;
    double worldY = 0.0;
    std::int32_t latDeg = 0;
    std::int32_t longDeg = 0;
    QString label;
    bool beyondIndia = false;
};

struct MapExtent {
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
};

// The key-map tables, loaded once at start-up and read-only afterwards. Each looped
// table holds one all-zero element after its last counted one.
struct KeyMapData {
    MapExtent mapExtent;
    std::vector<PolyGonData> outlineShapes;
    std::int32_t outlineCount = 0;
    std::vector<PolyLineData> latLines;
    std::int32_t latLineCount = 0;
    std::vector<PolyLineData> longLines;
    std::int32_t longLineCount = 0;
    std::vector<TopoPointInfo> gridTicks;
    std::int32_t gridTickCount = 0;
    std::vector<TopoPointInfo> sheetIndexLabels;
    std::int32_t sheetIndexLabelCount = 0;
};

} // namespace plenmark
