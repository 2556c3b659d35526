/*
 * Checks the plane-frame records: a PlaneFrameWithInverse holds an origin, a normal and in-plane x
 * and y directions, together with a matrix that takes world points into frame coordinates and an
 * inverse that takes them back. PlaneFrame built from a matrix, and MatrixToPlaneFrame, recover
 * those fields from the matrix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sdk/PlaneFrame.h"
#include "sdk/TransformMatrixUtils.h"

namespace {
void ExpectPt(const WorldPt3& actual, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}
}  // namespace

TEST(PlaneFrameTest, DefaultFrameIsTheWorld) {
    const PlaneFrameWithInverse frame;
    ExpectPt(frame.origin, 0, 0, 0, 0);
    ExpectPt(frame.normal, 0, 0, 1, 0);
    ExpectPt(frame.xDirection, 1, 0, 0, 0);
    EXPECT_TRUE(IsIdentityMatrixExact(frame.matrix));
    EXPECT_TRUE(IsIdentityMatrixExact(frame.inverse));
}

TEST(PlaneFrameTest, MatrixCarriesWorldPointsIntoTheFrameAndBack) {
    // A vertical plane through (1, 2, 3): x along world y, y along world z, normal along world x.
    const PlaneFrameWithInverse frame(WorldPt3{1, 2, 3}, WorldPt3{1, 0, 0}, WorldPt3{0, 1, 0}, WorldPt3{0, 0, 1});
    WorldPt3 local, world;
    ExpectPt(TransformPoint3D(WorldPt3{1, 2, 3}, frame.matrix, local), 0, 0, 0);
    // (6,4,7) minus the origin (1,2,3) is (5,2,4). Its parts along the x direction, the y
    // direction and the normal give local (2,4,5).
    ExpectPt(TransformPoint3D(WorldPt3{6, 4, 7}, frame.matrix, local), 2, 4, 5);
    ExpectPt(TransformPoint3D(local, frame.inverse, world), 6, 4, 7);

    const PlaneFrame back(frame.matrix);
    ExpectPt(back.origin, 1, 2, 3);
    ExpectPt(back.normal, 1, 0, 0);
    ExpectPt(back.xDirection, 0, 1, 0);
    ExpectPt(back.yDirection, 0, 0, 1);

    PlaneFrameWithInverse moved = frame;
    moved.origin = WorldPt3{0, 0, 0};
    // After origin is edited, the matrix is rebuilt from the fields and then the inverse from that
    // matrix. With origin at zero, (6,4,7) maps straight to (4,7,6).
    PlaneFrameToMatrix(moved);
    UpdatePlaneFrameInverse(moved);
    ExpectPt(TransformPoint3D(WorldPt3{6, 4, 7}, moved.matrix, local), 4, 7, 6);
    ExpectPt(TransformPoint3D(local, moved.inverse, world), 6, 4, 7);
    MatrixToPlaneFrame(moved);
    ExpectPt(moved.origin, 0, 0, 0);
}
