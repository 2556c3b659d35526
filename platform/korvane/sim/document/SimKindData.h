// What walls and meshes keep in their own node of the document's tree, beside the fields every
// object has: a wall's path, heights, components, breaks and body (SimWalls.h serves them); a
// mesh's 32-bit vertex count, texture coordinates, normals, faces and parts (SimMeshes.h serves
// them; the positions stay in the node's byte record). The data is held apart from the node so
// that other objects stay small, and it goes with its node: a duplicate copies it whole, a
// document's reset drops its own nodes and with them their data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "korvane/HostRecords.h"
#include "korvane/IMeshData.h"

namespace KorvaneSim {

struct SimDrawObject;

// The data of one kind of object, absent for every other kind; a copy of its node copies it.
template <class T>
class SimKindPart {
public:
    SimKindPart() = default;
    SimKindPart(const SimKindPart& other) : fData(other.fData ? std::make_unique<T>(*other.fData) : nullptr) {}
    SimKindPart& operator=(const SimKindPart& other) {
        if (this != &other) fData = other.fData ? std::make_unique<T>(*other.fData) : nullptr;
        return *this;
    }
    SimKindPart(SimKindPart&&) noexcept = default;
    SimKindPart& operator=(SimKindPart&&) noexcept = default;
    ~SimKindPart() = default;

    T* get() const { return fData.get(); }
    T* operator->() const { return fData.get(); }
    T& operator*() const { return *fData; }
    explicit operator bool() const { return fData != nullptr; }
    T& emplace(T value) {
        fData = std::make_unique<T>(std::move(value));
        return *fData;
    }
    void reset() { fData.reset(); }

private:
    std::unique_ptr<T> fData;
};

// ---- walls ----

struct SimWallComponent {
    uint8_t name[64] = {};
    double width = 0.0;
    int32_t classIndex = 0;
    uint8_t useFillClass = 0;
    int32_t fill = 0;
    int16_t fillColors[2] = {0, 0};
    uint8_t usePenClass[2] = {0, 0};
    uint8_t penStyles[2] = {0, 0};
    uint8_t penWeights[2] = {0, 0};
    int16_t penColors[4] = {0, 0, 0, 0};  // left fore, left back, right fore, right back
};

struct SimWallBreak {
    double offset = 0.0;
    int16_t kind = 0;
    std::vector<uint8_t> data;
};

struct SimWall {
    bool round = false;
    WorldPt start{}, end{};
    // Round walls: the circle and whether start, middle and end turn counter-clockwise.
    WorldPt centre{};
    double radius = 0.0;
    bool counterClockwise = true;
    double thickness = 0.0;
    double heights[4] = {3.0, 0.0, 3.0, 0.0};  // start top, start bottom, end top, end bottom
    double baseHeight = 0.0;                    // slot 1385's second answer
    std::vector<SimWallComponent> components;
    std::vector<SimWallBreak> breaks;
    // The members the last rebuild made: objects of the wall's own document (a tombstone once
    // deleted), which a duplicate points at the copies of.
    std::vector<SimDrawObject*> body;
};

// ---- meshes ----

struct SimMeshFace {
    size_t first = 0;   // its indexes in the mesh's index list
    size_t count = 0;
    Korvane::MeshPartRef part = 0;
    bool textured = false;  // slot 212 gave it `texture`
    uint64_t texture = 0;
};

struct SimMesh {
    int32_t serial = 0;               // its number in the call log (0: none yet)
    uint32_t vertexCount = 0;         // the 32-bit count
    std::vector<uint8_t> sent;        // per vertex: whether its position was sent
    std::vector<WorldPt> uvs;
    std::vector<WorldPt3> normals;
    bool hasUVs = false, hasNormals = false;
    int16_t smoothing = 0;
    double creaseAngle = 0.0;
    std::deque<SimMeshFace> faces;    // a deque: a face's address is its reference
    std::vector<uint32_t> indexes;    // vertex indexes are below the 32-bit count
    std::vector<int32_t> partIDs;
    bool finished = false;
};

}  // namespace KorvaneSim
