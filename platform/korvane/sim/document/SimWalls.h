// The simulated host's walls: straight (type 68) and round (type 89) walls with their heights,
// components and breaks, and the body the host builds from them. The data of each wall lives in
// this store beside the document tree, keyed by the wall's object; the body polygons and the
// objects inserted by symbol breaks are ordinary members of the wall in the tree.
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
#include <map>
#include <string>
#include <vector>

#include "SimDocument.h"

namespace KorvaneSim {

class SimHost;

// The round wall's type (68 is SimType::kWall).
constexpr int16_t kSimRoundWall = 89;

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
    std::vector<SimDrawObject*> body;  // the members the last rebuild made
};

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
    // The data of a wall copied by the document's duplicate: the copied members take the place of
    // the originals in the body and in the symbol breaks.
    void CopyWall(SimDrawObject* source, SimDrawObject* copy);
    // Wall length along its path.
    double Length(const SimWall& wall) const;
    // Point and left normal at an offset along the path.
    void PathPoint(const SimWall& wall, double offset, WorldPt& point, WorldPt& leftNormal) const;
    // Breaks: index or -1; replace/delete answer false for a bad index or kind.
    int32_t AddBreak(SimDrawObject* wall, double offset, int16_t kind, const void* data);
    bool ReplaceBreak(SimDrawObject* wall, int32_t index, double offset, int16_t kind, const void* data);
    bool DeleteBreak(SimDrawObject* wall, int32_t index);
    // One line of the wall's data for dumps: path, thickness, heights, components and breaks.
    std::string Describe(QNObjectHandle handle);

    // Calls of slot 964 so far, and the walls they named.
    std::vector<QNObjectHandle> prepared;

    void Clear();

private:
    QNObjectHandle Make(SimWall wall, int16_t type);
    std::map<const SimDrawObject*, SimWall> fWalls;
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
