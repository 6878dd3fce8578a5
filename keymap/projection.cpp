// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/projection.h"

#include <cmath>
#include <numbers>

namespace plenmark {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// The constants carry the precision to which the world units were fitted to the stored
// intersections; more digits would not bring the formula closer to them.
constexpr double kEccentricity = 0.0818192; // first eccentricity of WGS 84
constexpr double kConeConstant = 0.406737;  // sin 24 deg, the standard parallel
constexpr double kCentralMeridianDeg = 80.0;
constexpr double kRadiusScale = 3.790990;   // world units
constexpr double kFalseEastingX = 0.428723; // world x of the central meridian
constexpr double kPoleY = 3.767902;         // world y of the cone's apex (north pole)

} // namespace

WorldPoint ProjectLonLat(double lonDeg, double latDeg)
{
    const double phi = latDeg * kDegToRad;
    const double eSinPhi = kEccentricity * std::sin(phi);
    const double t =
        std::tan(std::numbers::pi / 4.0 - phi / 2.0) / std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), kEccentricity / 2.0);
    const double rho = kRadiusScale * std::pow(t, kConeConstant);
    const double theta = kConeConstant * (lonDeg - kCentralMeridianDeg) * kDegToRad;
    return WorldPoint{kFalseEastingX + rho * std::sin(theta), kPoleY - rho * std::cos(theta)};
}

} // namespace plenmark
