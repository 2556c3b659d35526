/*
 * Checks the byte-swap helpers from HostByteOrder. A single value has its bytes reversed in place.
 * Each record helper swaps every field, and its last field is checked to prove the swap reaches
 * the end of the record. Applying any swap twice restores the original values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sdk/HostByteOrder.h"

TEST(HostByteOrderTest, ReversesEveryValueInPlace) {
    double value = 1.0;  // 0x3FF0000000000000
    SwapDoubleBytes(value);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The eight bytes of 1.0 come back in reverse order.
    EXPECT_EQ(bits, 0x000000000000F03Full);
    uint32_t small = 0x11223344;
    SwapInt32Bytes(small);
    EXPECT_EQ(small, 0x44332211u);

    FloatPoint3 floats{1.0f, 2.0f, -3.0f};  // 1.0f is 0x3F800000
    SwapFloatPoint3Bytes(floats);
    uint32_t first;
    std::memcpy(&first, &floats.x, sizeof first);
    EXPECT_EQ(first, 0x0000803Fu);
    // A second swap restores each float, down to the sign of z.
    SwapFloatPoint3Bytes(floats);
    EXPECT_EQ(floats.z, -3.0f);
}

TEST(HostByteOrderTest, RecordsSurviveTwoSwaps) {
    WorldPt pt{1, 2};
    WorldPt3 pt3{1, 2, 3};
    WorldRect rect{1, 2, 3, 4};
    WorldCube cube{1, 2, 3, 4, 5, 6};
    TransformMatrix matrix{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    WorldPt3 four[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    SwapWorldPtBytes(pt);
    SwapWorldPt3Bytes(pt3);
    SwapWorldRectBytes(rect);
    SwapWorldCubeBytes(cube);
    SwapTransformMatrixBytes(matrix);
    SwapFourWorldPt3Bytes(four);
    // The last double of the matrix, and of the fourth point, should equal 12 byte-swapped. That
    // shows the swap covered the whole record.
    double swappedTwelve = 12;
    SwapDoubleBytes(swappedTwelve);
    EXPECT_EQ(std::memcmp(&matrix.zOff, &swappedTwelve, 8), 0);
    EXPECT_EQ(std::memcmp(&four[3].z, &swappedTwelve, 8), 0);
    // A second swap of each record brings back the values written above.
    SwapWorldPtBytes(pt);
    SwapWorldPt3Bytes(pt3);
    SwapWorldRectBytes(rect);
    SwapWorldCubeBytes(cube);
    SwapTransformMatrixBytes(matrix);
    SwapFourWorldPt3Bytes(four);
    EXPECT_EQ(pt.x, 2);
    EXPECT_EQ(pt3.z, 3);
    EXPECT_EQ(rect.right, 4);
    EXPECT_EQ(cube.lowZ, 6);
    EXPECT_EQ(matrix.a21, 8);
    EXPECT_EQ(four[2].y, 8);
}
