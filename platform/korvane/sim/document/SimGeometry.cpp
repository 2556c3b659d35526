/*
 * Serves the host's line-intersection selector: an unnamed-namespace routine computes where two
 * infinite lines meet, and InstallGeometry registers it on a SimHost.
 */
#include "SimGeometry.h"

#include <cmath>

#include "SimHost.h"
#include "sdk/HXTraversal.h"

namespace KorvaneSim {
namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

void IntersectLines(const WorldPt* a1, const WorldPt* a2, const WorldPt* b1, const WorldPt* b2, uint8_t* parallel,
                    uint8_t* onSegments, WorldPt* point) {
    if (!a1 || !a2 || !b1 || !b2) return;
    const double d1x = a2->x - a1->x, d1y = a2->y - a1->y;
    const double d2x = b2->x - b1->x, d2y = b2->y - b1->y;
    const double den = Cross(d1x, d1y, d2x, d2y);
    const double scale = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
    // Parallel unless the cross product clears a tolerance scaled by both lengths, so a
    // zero-length line (scale 0) or a NaN cross product also counts as parallel.
    const bool isParallel = !(std::fabs(den) > 1e-13 * scale);
    if (parallel) *parallel = isParallel ? 1 : 0;
    if (onSegments) *onSegments = 0;
    if (isParallel) return;
    const double wx = b1->x - a1->x, wy = b1->y - a1->y;
    // Example: a (0,0)-(2,0), b (1,-1)-(1,1): den 4, w (1,-1), t 0.5, s 0.5, so both flags are 0
    // and 1 and the point is (1,0).
    const double t = Cross(wx, wy, d2x, d2y) / den;  // along the first line
    const double s = Cross(wx, wy, d1x, d1y) / den;  // along the second
    if (onSegments) *onSegments = (t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 1.0) ? 1 : 0;
    if (point) *point = WorldPt{a1->y + t * d1y, a1->x + t * d1x};
}

}  // namespace

void InstallGeometry(SimHost& host) { host.Install<hx::rows::IntersectLines>(&IntersectLines); }

}  // namespace KorvaneSim
