// The simulated host's polygon-data object (IPolygonData): a list of vertices with point, kind,
// radius, hidden flag and height (0 for a vertex added in 2D; a 3D vertex is a corner), and a
// closed flag (true for a new object). Every query of its interface
// id makes a fresh object holding one reference; the object ends itself when its count reaches
// zero. Tests may mark a vertex hidden, count the live objects, and make the query fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvane/IPolygonData.h"

namespace KorvaneSim {

class SimHost;

class SimPolygonData final : public Korvane::IPolygonData {
public:
    struct Vertex {
        WorldPt point{};
        int32_t kind = 0;
        double radius = 0.0;
        bool hidden = false;
        double z = 0.0;
    };

    SimPolygonData();
    ~SimPolygonData() override;

    int32_t AddRef() override { return ++fRefCount; }
    int32_t Release() override;

    void Clear() override;                                                   // slot 3
    void AddArcVertex(const WorldPt& point, double radius) override;         // slot 5
    void AddVertex(const WorldPt& point, int32_t kind) override;             // slot 7
    void AddVertex3D(const WorldPt3& point) override;                        // slot 8
    void GetVertexCount(uint32_t& count) override;                           // slot 16
    void GetClosed(bool& closed) override;                                   // slot 18
    void SetClosed(bool closed) override;                                    // slot 19
    // The reads leave their out value alone for an index beyond the list.
    void GetVertexPoint3D(uint32_t index, WorldPt3& point) override;         // slot 20
    void GetVertexPoint(uint32_t index, WorldPt& point) override;            // slot 21
    void GetVertexType(uint32_t index, int32_t& kind) override;              // slot 24
    void GetVertexRadius(uint32_t index, double& radius) override;           // slot 26
    int32_t IsVertexHidden(uint32_t index) override;                         // slot 28

    // ---- for tests ----
    void SetHidden(uint32_t index, bool hidden);
    const std::vector<Vertex>& Vertices() const { return fVertices; }
    bool Closed() const { return fClosed; }
    int32_t RefCount() const { return fRefCount; }
    // Objects made and not yet ended.
    static size_t LiveObjects();

private:
    int32_t fRefCount = 1;  // the reference the query hands out
    std::vector<Vertex> fVertices;
    bool fClosed = true;
};

// Answers queries of IID_PolygonData with a fresh object (part of InstallPolygons).
void ProvidePolygonData(SimHost& host);
// From now on the query answers `code` and no object; 0 ends the failure.
void SetPolygonDataQueryFailure(int32_t code);

}  // namespace KorvaneSim
