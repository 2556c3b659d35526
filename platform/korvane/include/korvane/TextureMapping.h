// TextureMapping: the host's record of how a texture lies on one part of an object (slot 1197 of
// Korvane::ISDK fills it): the origin matrix, the parameter-space kind, the 2D placement and the
// six flags. Laid out as the host lays it out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvane/HostRecords.h"

struct TextureMapping {
    TransformMatrix originOrient;   // a00 .. a22, xOff, yOff, zOff
    uint8_t initialized;
    int32_t paramSpaceKind;
    WorldPt offset2D;               // y then x
    double scale2D;
    double rotation2D;
    double radius;
    uint8_t flipTexture;
    uint8_t repeatH;
    uint8_t repeatV;
    uint8_t useWorldZ;
    uint8_t autoAlignPlanar;
    uint8_t autoAlignPlanarLongestEdge;
};
static_assert(offsetof(TextureMapping, originOrient) == 0);
static_assert(offsetof(TextureMapping, initialized) == 96);
static_assert(offsetof(TextureMapping, paramSpaceKind) == 100);
static_assert(offsetof(TextureMapping, offset2D) == 104);
static_assert(offsetof(TextureMapping, scale2D) == 120);
static_assert(offsetof(TextureMapping, rotation2D) == 128);
static_assert(offsetof(TextureMapping, radius) == 136);
static_assert(offsetof(TextureMapping, flipTexture) == 144);
static_assert(offsetof(TextureMapping, autoAlignPlanarLongestEdge) == 149);
static_assert(sizeof(TextureMapping) == 152);
