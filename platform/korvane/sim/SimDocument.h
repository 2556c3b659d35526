// The simulated host's drawing document, so far its 2D polygonal objects: rectangles (type 3,
// geometry in their bounds), polygons (type 5) and polylines (type 21) with vertices of the host's
// kinds (0 corner, 1 Bezier, 2 cubic, 3 arc with its radius, 4 radius), edge visibility and a
// closed flag. It serves the selectors of creating, reading and deleting them, and the host's
// conversion of a curved object into a polygon of corner vertices (ISDK slot 717), which draws the
// curves itself:
//   - a curve vertex spans from the previous point to the next one, where a neighbouring curve
//     vertex contributes the midpoint between the two;
//   - Bezier vertex: the quadratic Bezier of its span with the vertex as control point;
//   - cubic vertex: the quadratic Bezier of its span that passes through the vertex at its middle;
//   - arc vertex: the fillet of its radius tangent to both edges at the vertex (radius 0, or one
//     too large for the span, gives the largest that fits);
//   - radius vertex: the circular arc from the span start through the vertex to the span end.
// Each curve gives `resolution` segments; the ends of an open polyline stand as corners.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "korvane/HostRecords.h"

namespace KorvaneSim {

class SimHost;

struct SimVertex {
    WorldPt point{};
    int32_t kind = 0;
    double radius = 0.0;
    bool visible = true;
};

struct SimDrawObject {
    int16_t type = 5;
    std::vector<SimVertex> vertices;  // polygons and polylines
    bool closed = false;              // a new polygon is open until told otherwise
    WorldRect bounds{};               // rectangles
};

class SimDocument {
public:
    QNObjectHandle Add(const SimDrawObject& object);
    SimDrawObject* Find(QNObjectHandle handle);
    bool Delete(QNObjectHandle handle);
    size_t ObjectCount() const { return fObjects.size(); }
    // Slot 717: a new polygon of corner vertices tracing the object's outline; null when the
    // handle is not a rectangle, polygon or polyline of this document.
    QNObjectHandle ConvertToCornerPolygon(QNObjectHandle handle, int16_t resolution);
    void Clear() { fObjects.clear(); }

private:
    std::map<QNObjectHandle, std::unique_ptr<SimDrawObject>> fObjects;
};

SimDocument& GetDocument();

// Serves the document's polygon selectors and the polygon-data interface on `host`.
void InstallPolygons(SimHost& host);
// Empties the document and ends a polygon-data query failure.
void ResetPolygons();

}  // namespace KorvaneSim
