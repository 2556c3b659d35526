/*
 * Tests the world-cube helpers: the empty cube, whose high fields are -DBL_MAX and low fields
 * DBL_MAX, growing a cube by points and by other cubes, reading a corner, and the axis-aligned box
 * of a transformed cube. Cubes are listed high x, y, z and then low x, y, z.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "sdk/TransformMatrixUtils.h"
#include "sdk/WorldCubeUtils.h"

namespace {
// Compares all six bounds within 1e-12, the high triple first and then the low one.
void ExpectCube(const WorldCube& c, double hx, double hy, double hz, double lx, double ly, double lz) {
    EXPECT_NEAR(c.highX, hx, 1e-12);
    EXPECT_NEAR(c.highY, hy, 1e-12);
    EXPECT_NEAR(c.highZ, hz, 1e-12);
    EXPECT_NEAR(c.lowX, lx, 1e-12);
    EXPECT_NEAR(c.lowY, ly, 1e-12);
    EXPECT_NEAR(c.lowZ, lz, 1e-12);
}
}  // namespace

TEST(WorldCubeUtilsTest, EmptyBoxAndGrowthByPoints) {
    WorldCube cube;
    SetCubeEmpty(cube);
    EXPECT_TRUE(IsCubeEmpty(cube));
    EXPECT_EQ(GetCubeHighX(cube), -DBL_MAX);
    EXPECT_EQ(GetCubeLowZ(cube), DBL_MAX);
    WorldPt3 corner{9, 9, 9};
    // The flags pick high x, low y and high z, as the later check gives (1, 2, 3); an empty cube
    // gives 0 instead of ±DBL_MAX.
    GetCubeCorner(cube, true, false, true, corner);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.z, 0);

    // The first point into an empty cube makes a zero-size box at that point.
    UniteCubeWithPoint(cube, WorldPt3{1, 2, 3});
    EXPECT_FALSE(IsCubeEmpty(cube));
    ExpectCube(cube, 1, 2, 3, 1, 2, 3);
    const double x = 0, y = 2, z = 3;
    UniteCubeWithPoint(cube, x, y, z);
    ExpectCube(cube, 1, 2, 3, 0, 2, 3);
    // x = 0.5 lies inside, y = 5 raises high y, and z = -1 lowers low z.
    UniteCubeWithPoint(cube, WorldPt3{0.5, 5, -1});
    ExpectCube(cube, 1, 5, 3, 0, 2, -1);
    GetCubeCorner(cube, true, false, true, corner);
    EXPECT_EQ(corner.x, 1);
    EXPECT_EQ(corner.y, 2);
    EXPECT_EQ(corner.z, 3);
    // Here low y = 1 is above high y = 0.
    EXPECT_TRUE(IsCubeEmpty(WorldCube{0, 0, 0, 0, 1, 0})) << "one inverted axis is enough";
    SetCubeToPoint(cube, WorldPt3{4, 4, 4});
    ExpectCube(cube, 4, 4, 4, 4, 4, 4);
    // Each axis takes its min and max whatever the argument order: x from 1 and 3, y from 5 and 0.
    SetCubeFromPoints(cube, WorldPt3{1, 5, 2}, WorldPt3{3, 0, 2});
    ExpectCube(cube, 3, 5, 2, 1, 0, 2);
}

TEST(WorldCubeUtilsTest, UnionSkipsEmptyBoxes) {
    WorldCube empty, box{2, 2, 2, 0, 0, 0}, other{5, 1, 1, 4, -1, 0};
    SetCubeEmpty(empty);
    WorldCube a = empty;
    UniteCubes(a, box);
    ExpectCube(a, 2, 2, 2, 0, 0, 0);
    UniteCubes(a, empty);
    ExpectCube(a, 2, 2, 2, 0, 0, 0);
    WorldCube out;
    // Highs take the max and lows the min: x 5 and 0, y 2 and -1, z 2 and 0.
    GetCubeUnion(box, other, out);
    ExpectCube(out, 5, 2, 2, 0, -1, 0);
    CopyCube(other, out);
    ExpectCube(out, 5, 1, 1, 4, -1, 0);
}

TEST(WorldCubeUtilsTest, TransformedBoxHoldsEveryCorner) {
    TransformMatrix turn;
    SetAxisRotation(kAxisZ, 90, turn);
    TranslateMatrix(turn, 10, 0, 0);
    WorldCube box{2, 1, 1, 0, 0, 0}, out;
    // The rotation takes (x, y) to (-y, x) and the shift adds 10 to x, so x 0..2 and y 0..1 become
    // x 9..10 and y 0..2.
    TransformCube(box, turn, out);
    ExpectCube(out, 10, 2, 1, 9, 0, 0);
    // The same cube is both input and output.
    TransformCube(box, turn, box);
    ExpectCube(box, 10, 2, 1, 9, 0, 0);
    WorldCube empty;
    SetCubeEmpty(empty);
    TransformCube(empty, turn, out);
    EXPECT_EQ(out.highX, -DBL_MAX) << "an empty box is copied unchanged";
    EXPECT_EQ(out.lowY, DBL_MAX);
}
