// IPolygonData: the host's polygon-data object, a list of vertices (point, vertex kind, arc
// radius, hidden flag of the edge that starts there; 3D polygons read and write the points with
// their z) and a closed flag. The module gets a fresh one by querying its interface id and fills
// or reads it; the host counts its references and ends it at zero. Only the slots the module
// calls are declared, in slot order.
#pragma once

#include <cstdint>

#include "korvane/HostRecords.h"
#include "korvane/IKVUnknown.h"
#include "korvane/KVIID.h"

namespace Korvane {

inline constexpr KVIID IID_PolygonData = "{450A730D-81B2-47C2-8656-0C3859E1C3D7}"_kviid;

class IPolygonData : public IKVUnknown {
public:
    virtual void Clear() = 0;                                                  // slot 3
    virtual void AddArcVertex(const WorldPt& point, double radius) = 0;        // slot 5
    virtual void AddVertex(const WorldPt& point, int32_t kind) = 0;            // slot 7
    virtual void AddVertex3D(const WorldPt3& point) = 0;                       // slot 8
    virtual void GetVertexCount(uint32_t& count) = 0;                          // slot 16
    virtual void GetClosed(bool& closed) = 0;                                  // slot 18
    virtual void SetClosed(bool closed) = 0;                                   // slot 19
    virtual void GetVertexPoint3D(uint32_t index, WorldPt3& point) = 0;        // slot 20
    virtual void GetVertexPoint(uint32_t index, WorldPt& point) = 0;           // slot 21
    virtual void GetVertexType(uint32_t index, int32_t& kind) = 0;             // slot 24
    virtual void GetVertexRadius(uint32_t index, double& radius) = 0;          // slot 26
    // Nonzero when the edge that starts at the vertex is hidden.
    virtual int32_t IsVertexHidden(uint32_t index) = 0;                        // slot 28
};

}  // namespace Korvane
