/*
 * Keeps a PlaneFrame's origin and directions consistent with its world-to-frame matrix.
 * Constructors given the parts build the matrix, the matrix constructor reads the parts back, and
 * the WithInverse forms then invert the matrix. After changing the parts or the matrix directly, a
 * caller must run the matching conversion and then UpdatePlaneFrameInverse.
 */
#include "sdk/PlaneFrame.h"

#include "sdk/TransformMatrixUtils.h"
#include "sdk/WorldPt3Utils.h"

PlaneFrame::PlaneFrame() {
    FillIdentityMatrix(matrix);
    MatrixToPlaneFrame(*this);
}

PlaneFrame::PlaneFrame(const TransformMatrix& worldToFrame) : matrix(worldToFrame) { MatrixToPlaneFrame(*this); }

PlaneFrame::PlaneFrame(const WorldPt3& origin, const WorldPt3& normal, const WorldPt3& xDirection,
                       const WorldPt3& yDirection)
    : origin(origin), normal(normal), xDirection(xDirection), yDirection(yDirection) {
    PlaneFrameToMatrix(*this);
}

PlaneFrameWithInverse::PlaneFrameWithInverse() { FillIdentityMatrix(inverse); }

PlaneFrameWithInverse::PlaneFrameWithInverse(const TransformMatrix& worldToFrame) : PlaneFrame(worldToFrame) {
    UpdatePlaneFrameInverse(*this);
}

PlaneFrameWithInverse::PlaneFrameWithInverse(const WorldPt3& origin, const WorldPt3& normal,
                                             const WorldPt3& xDirection, const WorldPt3& yDirection)
    : PlaneFrame(origin, normal, xDirection, yDirection) {
    UpdatePlaneFrameInverse(*this);
}

void PlaneFrameToMatrix(PlaneFrame& frame) {
    TransformMatrix rotation, translation;
    FillIdentityMatrix(rotation);
    SetMatrixColumns(rotation, frame.xDirection, frame.yDirection, frame.normal);
    FillIdentityMatrix(translation);
    TranslateMatrix(translation, -frame.origin.x, -frame.origin.y, -frame.origin.z);
    // Translation comes first, so a point is shifted by -origin and then rotated, which is the
    // layout MatrixToPlaneFrame reads back.
    MultiplyMatrices(translation, rotation, frame.matrix);
}

void MatrixToPlaneFrame(PlaneFrame& frame) {
    const TransformMatrix& m = frame.matrix;
    GetMatrixColumns(m, frame.xDirection, frame.yDirection, frame.normal);
    const WorldPt3 offset{m.xOff, m.yOff, m.zOff};
    // Dotting with the rows applies the transpose of R. The transpose undoes R only when the three
    // directions are orthonormal.
    frame.origin = WorldPt3{-DotProduct3D(offset, {m.a00, m.a01, m.a02}), -DotProduct3D(offset, {m.a10, m.a11, m.a12}),
                            -DotProduct3D(offset, {m.a20, m.a21, m.a22})};
}

// The inverse is a snapshot; a later change to matrix leaves it stale until this runs again.
void UpdatePlaneFrameInverse(PlaneFrameWithInverse& frame) { InvertMatrix(frame.matrix, frame.inverse); }
