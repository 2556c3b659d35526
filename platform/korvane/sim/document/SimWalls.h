// The simulated host's walls: straight (type 68) and round (type 89) walls with their heights,
// components and breaks, and the body the host builds from them. The data of each wall lives in
// the wall's own node of the document's tree (SimKindData.h), so it is copied, reset and checked
// with the node; the body polygons and the objects inserted by symbol breaks are ordinary members
// of the wall in the tree. This class keeps no wall: it serves the walls of the active document.
//   - Offsets run along the wall from its start: straight, the distance; round, the arc length.
//   - Breaks are numbered from 0 in the order added; a delete moves the later ones down. Their
//     data blocks are 32, 24, 16 and 32 bytes for kinds 1 to 4. A symbol break (kind 1) holds the
//     inserted object's handle at byte 0 and its mirror flag at byte 8; that object becomes a
//     member of the wall and is deleted with its break.
//   - The body: one closed polygon per component (one for the whole thickness without
//     components) between the gaps that each symbol break's object cuts (as wide as the
//     object's extent along the wall); round walls flattened, a segment at most 5 degrees.
//     It is rebuilt when the wall is made and on every reset (selector 153).
// The geometry is the host's own (SimMath and the plain arithmetic here).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimDocument.h"

namespace KorvaneSim {

class SimHost;

// The round wall's type (68 is SimType::kWall).
constexpr int16_t kSimRoundWall = 89;

// Selector 224 on a round wall: the counter-clockwise arc (start angle and sweep in degrees),
// its centre and the radius twice.
void WallArcInfo(const SimWall& wall, double* startAngle, double* sweep, WorldPt* centre, double* radius,
                 double* secondRadius);

// Size of a break kind's data block; 0 for an unknown kind.
size_t WallBreakDataSize(int16_t kind);

class SimWalls {
public:
    // A new wall in the current group, its body built; null for a degenerate one.
    QNObjectHandle CreateStraight(const WorldPt& start, const WorldPt& end, double thickness);
    QNObjectHandle CreateRound(const WorldPt& start, const WorldPt& middle, const WorldPt& end, double thickness);
    // The wall data of a live wall; null for anything else.
    SimWall* Find(QNObjectHandle handle);
    SimWall* Find(const SimDrawObject* object);
    // Deletes the old body members and builds the body anew.
    void Rebuild(SimDrawObject* wall);
    // Wall length along its path.
    double Length(const SimWall& wall) const;
    // Point and left normal at an offset along the path.
    void PathPoint(const SimWall& wall, double offset, WorldPt& point, WorldPt& leftNormal) const;
    // Breaks: index or -1; replace/delete answer false for a bad index or kind.
    int32_t AddBreak(SimDrawObject* wall, double offset, int16_t kind, const void* data);
    bool ReplaceBreak(SimDrawObject* wall, int32_t index, double offset, int16_t kind, const void* data);
    bool DeleteBreak(SimDrawObject* wall, int32_t index);
    // One line of the wall's data for dumps: path, thickness, heights, components and breaks.
    std::string Describe(const SimDocument& document, const SimDrawObject* wall) const;

    // Calls of slot 964 so far, and the walls they named: a record for tests, never followed.
    std::vector<QNObjectHandle> prepared;

    void Clear();

private:
    QNObjectHandle Make(SimWall wall, int16_t type);
};

SimWalls& GetWalls();
void ResetWalls();
// The wall selectors (22, 563, 191 to 196, 295, 296, 573, 826, 828, 1076 to 1086, 1403 to
// 1422) and the polygon edits that go with them (25, 83, 217, 282, 862); called by
// InstallDocument.
void InstallWalls(SimHost& host);

// Polygon edits served beside the document's: insert (25), the extra read (217), conversion to a
// polygon in the original's place (83, 862) and the area (282); rectangles to polylines (119).
void InstallPolygonEdits(SimHost& host);

// The object's outline traced at the resolution (curves as slot 717 draws them) as a new object
// of the type in the original's list place, with its auxiliary list, attributes and name; the
// original is deleted. Null for anything but a polygon, polyline or rectangle.
QNObjectHandle ReplaceWithTracedOutline(QNObjectHandle handle, int16_t type, int resolution);
// The area of the traced outline, unsigned.
double PolygonArea(const SimDrawObject& polygon);

// Slot 1473: the fillet radius slot 717 draws for the vertex (1-based); 0 when not an arc vertex.
double ArcVertexFilletRadius(const SimDrawObject& polygon, size_t index);

}  // namespace KorvaneSim
