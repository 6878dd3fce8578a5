// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keymap/keymapdata.h"

namespace plenmark {

// Longitude and latitude in degrees (east and north positive, WGS 84) to key-map world
// coordinates (x east, y north): a Lambert conformal conic projection on the WGS 84
// ellipsoid with one standard parallel at 24 deg N and central meridian 80 deg E, scaled
// and shifted so that it matches the stored graticule intersections to within 0.001 world
// units. Valid for the latitudes of the key map (about 0 to 45 deg N); the formula has a
// pole at 90 deg S, where the result is not finite.
// Example: ProjectLonLat(78.0, 24.0) is about (0.383788, 0.584267), the 24/78 intersection.
WorldPoint ProjectLonLat(double lonDeg, double latDeg);

// Longitude and latitude in degrees.
struct LonLat {
    double lonDeg = 0.0;
    double latDeg = 0.0;
};

// The inverse of ProjectLonLat: the longitude and latitude whose projection is the world
// point, to within 1e-9 degrees (the latitude is found by iteration, as the ellipsoid
// asks). Any finite world point has one: a point off the key map gives a latitude or
// longitude off it too (south of the equator, west of 0°, or beyond 180°: the cone's
// angle is not wrapped), which the caller judges. The cone's apex gives 90° N. A point
// that is not finite gives a result that is not finite.
// Example: InverseProjectLonLat({0.383788, 0.584267}) is about 78° E, 24° N.
LonLat InverseProjectLonLat(const WorldPoint &world);

} // namespace plenmark
