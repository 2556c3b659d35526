// The simulated host's geometry services. For now selector 212, the intersection of two lines,
// each given by two points (WorldPt, y stored first). The two lines are taken as infinite. Its
// two flags, in argument order:
//   parallel    1 when the lines are parallel (within 1e-13 of the product of their lengths) or
//               either has no length; the point is then left as the caller preset it. Else 0.
//   onSegments  1 when the intersection lies on both segments between their points (ends
//               included); else 0.
// Otherwise the point receives the intersection.
#pragma once

namespace KorvaneSim {

class SimHost;

// Serves selector 212; part of the host's defaults.
void InstallGeometry(SimHost& host);

}  // namespace KorvaneSim
