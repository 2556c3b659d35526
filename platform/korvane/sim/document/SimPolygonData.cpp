/*
 * Keeps a polygon's vertices in a vector, along with its closed flag and a reference count; when a
 * release drops the count to zero, the object deletes itself. The constructor and destructor keep
 * a file-wide count of live objects for tests. ProvidePolygonData registers a factory that makes a
 * fresh object for each query of the interface id, unless a test has set a failure code.
 */
#include "SimPolygonData.h"

#include "SimHost.h"

namespace KorvaneSim {
namespace {

// A nonzero failure code makes every query fail until it is set back to 0.
size_t gLiveObjects = 0;
int32_t gQueryFailure = 0;

}  // namespace

SimPolygonData::SimPolygonData() { ++gLiveObjects; }

SimPolygonData::~SimPolygonData() { --gLiveObjects; }

// A count already at or below zero comes back unchanged and nothing is deleted. From the initial
// 1, one Release deletes the object and answers 0; after one AddRef (count 2), the first Release
// answers 1.
int32_t SimPolygonData::Release() {
    if (fRefCount <= 0) return fRefCount;
    if (--fRefCount > 0) return fRefCount;
    delete this;
    return 0;
}

void SimPolygonData::Clear() { fVertices.clear(); }

// Kind 3 marks an arc vertex, which keeps its radius.
void SimPolygonData::AddArcVertex(const WorldPt& point, double radius) {
    fVertices.push_back(Vertex{point, 3, radius, false});
}

void SimPolygonData::AddVertex(const WorldPt& point, int32_t kind) {
    fVertices.push_back(Vertex{point, kind, 0.0, false});
}

// A 3D vertex keeps x and y as its plan point and z as its height, with kind 0 and radius 0.
void SimPolygonData::AddVertex3D(const WorldPt3& point) {
    WorldPt plan{};
    plan.x = point.x;
    plan.y = point.y;
    fVertices.push_back(Vertex{plan, 0, 0.0, false, point.z});
}

void SimPolygonData::GetVertexCount(uint32_t& count) { count = static_cast<uint32_t>(fVertices.size()); }

void SimPolygonData::GetClosed(bool& closed) { closed = fClosed; }

void SimPolygonData::SetClosed(bool closed) { fClosed = closed; }

// An index past the end leaves `point` unchanged.
void SimPolygonData::GetVertexPoint3D(uint32_t index, WorldPt3& point) {
    if (index >= fVertices.size()) return;
    const Vertex& v = fVertices[index];
    point = WorldPt3{v.point.x, v.point.y, v.z};
}

void SimPolygonData::GetVertexPoint(uint32_t index, WorldPt& point) {
    if (index < fVertices.size()) point = fVertices[index].point;
}

void SimPolygonData::GetVertexType(uint32_t index, int32_t& kind) {
    if (index < fVertices.size()) kind = fVertices[index].kind;
}

void SimPolygonData::GetVertexRadius(uint32_t index, double& radius) {
    if (index < fVertices.size()) radius = fVertices[index].radius;
}

// A vertex past the end answers 0, the same answer as a shown vertex.
int32_t SimPolygonData::IsVertexHidden(uint32_t index) {
    return index < fVertices.size() && fVertices[index].hidden ? 1 : 0;
}

void SimPolygonData::SetHidden(uint32_t index, bool hidden) {
    if (index < fVertices.size()) fVertices[index].hidden = hidden;
}

size_t SimPolygonData::LiveObjects() { return gLiveObjects; }

void ProvidePolygonData(SimHost& host) {
    host.ProvideInterface(Korvane::IID_PolygonData, [](void** out) -> int32_t {
        // A failure code is answered before anything is made, so no object is made and the live
        // count does not change.
        if (gQueryFailure != 0) return gQueryFailure;
        *out = static_cast<Korvane::IPolygonData*>(new SimPolygonData());
        return 0;
    });
}

void SetPolygonDataQueryFailure(int32_t code) { gQueryFailure = code; }

}  // namespace KorvaneSim
