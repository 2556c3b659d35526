// A plane's local frame kept together with its matrix: origin, normal (the frame's z axis),
// x and y directions, and the TransformMatrix that carries world points into frame coordinates
// (translation by -origin, then the directions as the columns of R). PlaneFrameWithInverse also
// keeps the inverse, from frame coordinates back to the world.
#pragma once

#include "korvane/HostRecords.h"

struct PlaneFrame {
    WorldPt3 origin{0.0, 0.0, 0.0};
    WorldPt3 normal{0.0, 0.0, 1.0};
    WorldPt3 xDirection{1.0, 0.0, 0.0};
    WorldPt3 yDirection{0.0, 1.0, 0.0};
    TransformMatrix matrix;

    // The default frame with the identity matrix.
    PlaneFrame();
    // The frame read back from a world-to-frame matrix.
    explicit PlaneFrame(const TransformMatrix& worldToFrame);
    // The given frame and its matrix.
    PlaneFrame(const WorldPt3& origin, const WorldPt3& normal, const WorldPt3& xDirection, const WorldPt3& yDirection);
};

struct PlaneFrameWithInverse : PlaneFrame {
    TransformMatrix inverse;

    PlaneFrameWithInverse();  // the inverse is the identity
    explicit PlaneFrameWithInverse(const TransformMatrix& worldToFrame);
    PlaneFrameWithInverse(const WorldPt3& origin, const WorldPt3& normal, const WorldPt3& xDirection,
                          const WorldPt3& yDirection);
};

// matrix := translation by -origin, then R with the columns (x direction, y direction, normal).
void PlaneFrameToMatrix(PlaneFrame& frame);
// The reverse: the directions from the columns of R, origin_i = -(offset . row i of R).
void MatrixToPlaneFrame(PlaneFrame& frame);
// inverse := InvertMatrix of the frame's matrix.
void UpdatePlaneFrameInverse(PlaneFrameWithInverse& frame);
