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

LonLat InverseProjectLonLat(const WorldPoint &world)
{
    // Polar coordinates about the apex: the cone opens southwards, so the distance is
    // counted down from the apex's y.
    const double dx = world.x - kFalseEastingX;
    const double dy = kPoleY - world.y;
    const double rho = std::hypot(dx, dy);
    const double theta = std::atan2(dx, dy);
    const double lonDeg = kCentralMeridianDeg + theta / kConeConstant / kDegToRad;
    const double t = std::pow(rho / kRadiusScale, 1.0 / kConeConstant);
    // The conformal latitude's fixed point: phi = 90 deg - 2 atan(t * ((1 - e sin phi) /
    // (1 + e sin phi))^(e / 2)); each round gains about two decimal digits.
    double phi = std::numbers::pi / 2.0 - 2.0 * std::atan(t);
    for (int round = 0; round < 20; ++round) {
        const double eSinPhi = kEccentricity * std::sin(phi);
        const double next = std::numbers::pi / 2.0
                            - 2.0 * std::atan(t * std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), kEccentricity / 2.0));
        const bool settled = std::abs(next - phi) < 1e-13;
        phi = next;
        if (settled)
            break;
    }
    return LonLat{lonDeg, phi / kDegToRad};
}

} // namespace plenmark
