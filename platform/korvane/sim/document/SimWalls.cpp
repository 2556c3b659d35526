/*
 * Simulates the host's wall calls. Straight and round walls are document objects that carry a
 * SimWall. Rebuild redraws each wall's visible body as closed polygon members, built from the
 * wall's path, its thickness or component widths, and the objects its breaks name. GetWalls holds
 * the single SimWalls instance, and InstallWalls binds the host rows for creation, heights, breaks
 * and components to it by reference. Breaks and components are zero-based vectors, and a break of
 * kind 1 carries an object handle in its first eight data bytes. Only Make calls Rebuild; the
 * break, height and component edits here change stored data alone.
 */
#include "SimWalls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "SimHost.h"
#include "SimMath.h"
#include "SimSDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXVertices.h"
#include "sdk/HXWallsWorksheets.h"

namespace KorvaneSim {
namespace {

using H = QNObjectHandle;
constexpr double kPi = 3.14159265358979323846;
// The widest angle one polygon edge may span on a round wall. Rebuild splits each piece into
// ceil(angle / 5) steps, so a 12 degree piece gets 3.
constexpr double kMaxBodyStepDegrees = 5.0;

double Angle(const WorldPt& from, const WorldPt& to) { return std::atan2(to.y - from.y, to.x - from.x); }
double Distance(const WorldPt& a, const WorldPt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Counter-clockwise turn from a to b in [0, 2 pi).
double TurnCCW(double a, double b) {
    // fmod keeps the sign of b - a, so a negative remainder is lifted by one full turn. For
    // example, a = 3pi/2 and b = 0 give -3pi/2 + 2pi = pi/2.
    double t = std::fmod(b - a, 2.0 * kPi);
    if (t < 0.0) t += 2.0 * kPi;
    return t;
}

// Two lowercase hex digits per byte from index from to the end; a from at or past the end yields
// "".
std::string LowerHex(const std::vector<uint8_t>& bytes, size_t from) {
    std::string out;
    char buffer[4];
    for (size_t i = from; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", bytes[i]);
        out += buffer;
    }
    return out;
}

QNObjectHandle BreakHandle(const SimWallBreak& b) {
    // Only kind 1 with at least 8 data bytes names an object. The handle is copied bytewise from
    // the start of data.
    if (b.kind != 1 || b.data.size() < 8) return nullptr;
    QNObjectHandle h = nullptr;
    std::memcpy(&h, b.data.data(), sizeof h);
    return h;
}

// Resolves through the shared document's Find; a break without a handle gives null.
SimDrawObject* BreakObject(const SimWallBreak& b) {
    const QNObjectHandle h = BreakHandle(b);
    return h ? GetDocument().Find(h) : nullptr;
}

// The host's own look, in the wall's document: no tombstone use counted.
const SimDrawObject* BreakObjectIn(const SimDocument& document, const SimWallBreak& b) {
    const QNObjectHandle h = BreakHandle(b);
    return h ? document.Peek(h) : nullptr;
}

}  // namespace

// Data size per break kind; 0 marks an unknown kind, which AddBreak and ReplaceBreak reject.
size_t WallBreakDataSize(int16_t kind) {
    switch (kind) {
        case 1: return 32;
        case 2: return 24;
        case 3: return 16;
        case 4: return 32;
        default: return 0;
    }
}

// Reports the arc counter-clockwise from its first end: start angle in degrees in [0, 360) and
// sweep in degrees. For centre (0,0), start (1,0), end (0,1) going clockwise, from is the end's
// angle, 90, and the sweep is TurnCCW(pi/2, 0) = 3pi/2, i.e. 270. Both radius outputs get the
// single radius, and every output may be null.
void WallArcInfo(const SimWall& wall, double* startAngle, double* sweep, WorldPt* centre, double* radius,
                 double* secondRadius) {
    const double a0 = Angle(wall.centre, wall.start), a1 = Angle(wall.centre, wall.end);
    // The counter-clockwise arc starts at the wall's start when the wall turns that way, else at its end.
    const double from = wall.counterClockwise ? a0 : a1;
    const double turn = wall.counterClockwise ? TurnCCW(a0, a1) : TurnCCW(a1, a0);
    // atan2 gives (-pi, pi], so negative degrees are moved up by 360.
    double degrees = from * 180.0 / kPi;
    if (degrees < 0.0) degrees += 360.0;
    if (startAngle) *startAngle = degrees;
    if (sweep) *sweep = turn * 180.0 / kPi;
    if (centre) *centre = wall.centre;
    if (radius) *radius = wall.radius;
    if (secondRadius) *secondRadius = wall.radius;
}

SimWalls& GetWalls() {
    static SimWalls walls;
    return walls;
}

void ResetWalls() { GetWalls().Clear(); }

// Forgets only the prepared list; wall data lives on the document objects.
void SimWalls::Clear() { prepared.clear(); }

// A deleted object counts as having no wall, so every lookup through Find treats it as unknown.
SimWall* SimWalls::Find(const SimDrawObject* object) {
    return object && !object->deleted ? object->wall.get() : nullptr;
}

SimWall* SimWalls::Find(QNObjectHandle handle) { return handle ? Find(GetDocument().Find(handle)) : nullptr; }

// Creates the object with the given type, then attaches the wall. A round wall also stores its
// direction as a tag 0 value under variable 570 (1 for counter-clockwise). The wall is moved in
// before Rebuild, which reads it back through Find.
QNObjectHandle SimWalls::Make(SimWall wall, int16_t type) {
    SimDocument& doc = GetDocument();
    const H handle = doc.Create(type);
    SimDrawObject* object = doc.Find(handle);
    if (!object) return nullptr;
    if (wall.round) {
        HXValueBlock block{};
        block.payload[0] = wall.counterClockwise ? 1 : 0;
        block.tag = 0;
        object->variables[570] = block;
    }
    object->wall.emplace(std::move(wall));
    Rebuild(object);
    return handle;
}

QNObjectHandle SimWalls::CreateStraight(const WorldPt& start, const WorldPt& end, double thickness) {
    // Only an exactly zero length is refused; PathPoint divides by this length.
    if (Distance(start, end) == 0.0) return nullptr;
    SimWall wall;
    wall.start = start;
    wall.end = end;
    wall.thickness = thickness;
    return Make(std::move(wall), SimType::kWall);
}

QNObjectHandle SimWalls::CreateRound(const WorldPt& s, const WorldPt& m, const WorldPt& e, double thickness) {
    // d is twice the signed area of triangle s, m, e, and is zero for collinear points. For s
    // (1,0), m (0,1), e (-1,0): d = 4, the centre comes out (0,0) and the radius 1. The turn to m
    // (pi/2) is within the turn to e (pi), so the wall is counter-clockwise.
    const double d = 2.0 * (s.x * (m.y - e.y) + m.x * (e.y - s.y) + e.x * (s.y - m.y));
    if (std::fabs(d) < 1e-12) return nullptr;  // no circle through collinear points
    const double ss = s.x * s.x + s.y * s.y, mm = m.x * m.x + m.y * m.y, ee = e.x * e.x + e.y * e.y;
    SimWall wall;
    wall.round = true;
    wall.start = s;
    wall.end = e;
    wall.centre.x = (ss * (m.y - e.y) + mm * (e.y - s.y) + ee * (s.y - m.y)) / d;
    wall.centre.y = (ss * (e.x - m.x) + mm * (s.x - e.x) + ee * (m.x - s.x)) / d;
    wall.radius = Distance(s, wall.centre);
    // The middle point lies on the counter-clockwise way from the start to the end.
    const double a0 = Angle(wall.centre, s);
    wall.counterClockwise = TurnCCW(a0, Angle(wall.centre, m)) <= TurnCCW(a0, Angle(wall.centre, e));
    wall.thickness = thickness;
    return Make(std::move(wall), kSimRoundWall);
}

double SimWalls::Length(const SimWall& wall) const {
    // Arc length is radius times the turn in the wall's direction, so the half circle above gives
    // pi. A round wall whose start equals its end measures 0, not a full circle.
    if (!wall.round) return Distance(wall.start, wall.end);
    const double a0 = Angle(wall.centre, wall.start), a1 = Angle(wall.centre, wall.end);
    return wall.radius * (wall.counterClockwise ? TurnCCW(a0, a1) : TurnCCW(a1, a0));
}

// Gives the point at distance offset along the path from the start, and the unit vector to its
// left. Braced WorldPt values list y before x here.
void SimWalls::PathPoint(const SimWall& wall, double offset, WorldPt& point, WorldPt& left) const {
    if (!wall.round) {
        const double len = Distance(wall.start, wall.end);
        const double ux = (wall.end.x - wall.start.x) / len, uy = (wall.end.y - wall.start.y) / len;
        point = WorldPt{wall.start.y + uy * offset, wall.start.x + ux * offset};
        left = WorldPt{ux, -uy};  // (-uy, ux) as (y, x)
        return;
    }
    // Positive offsets move counter-clockwise from the start angle on a ccw wall and clockwise
    // otherwise, so offset = Length reaches the end.
    const double sign = wall.counterClockwise ? 1.0 : -1.0;
    const double a = Angle(wall.centre, wall.start) + sign * offset / wall.radius;
    const double c = std::cos(a), s = std::sin(a);
    point = WorldPt{wall.centre.y + wall.radius * s, wall.centre.x + wall.radius * c};
    // The left of the way: towards the centre when turning counter-clockwise.
    left = WorldPt{-sign * s, -sign * c};
}

// Deletes the previous body, cuts the path into pieces between break gaps, and emits one closed
// polygon per band and piece. With no components there is one band, +t/2 to -t/2. Otherwise
// components stack from the left face: t = 0.3 with widths 0.1 and 0.2 gives (0.15, 0.05) and
// (0.05, -0.15).
void SimWalls::Rebuild(SimDrawObject* object) {
    SimWall* wall = Find(object);
    if (!wall) return;
    SimDocument& doc = GetDocument();
    // Skips members already deleted or now owned elsewhere, so only this wall's own pieces are
    // removed.
    for (SimDrawObject* old : wall->body)
        if (!old->deleted && old->owner == object) doc.Delete(old->Handle());
    wall->body.clear();

    const double length = Length(*wall);
    // Lateral bands from the left face.
    std::vector<std::pair<double, double>> bands;
    if (wall->components.empty()) {
        bands.emplace_back(wall->thickness / 2.0, -wall->thickness / 2.0);
    } else {
        double left = wall->thickness / 2.0;
        for (const SimWallComponent& c : wall->components) {
            bands.emplace_back(left, left - c.width);
            left -= c.width;
        }
    }
    // Gaps: each symbol break's object, as wide as its extent along the wall at the break.
    std::vector<std::pair<double, double>> gaps;
    // Breaks whose object does not resolve, or has no bounds, leave no gap. Otherwise the four
    // corners of the bounds are projected onto the path direction at the break, and half their
    // spread on each side of the offset becomes a gap. A 0.9 wide object at offset 2 gives (1.55,
    // 2.45).
    for (const SimWallBreak& b : wall->breaks) {
        SimDrawObject* inserted = BreakObject(b);
        WorldRect r;
        if (!inserted || !doc.Bounds(inserted, r)) continue;
        WorldPt at, left;
        PathPoint(*wall, b.offset, at, left);
        const double tx = -left.y, ty = left.x;  // the way's direction: left turned clockwise
        double lo = 1e300, hi = -1e300;
        for (const WorldPt& corner : {WorldPt{r.top, r.left}, WorldPt{r.top, r.right}, WorldPt{r.bottom, r.left},
                                      WorldPt{r.bottom, r.right}}) {
            const double along = corner.x * tx + corner.y * ty;
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
        const double half = (hi - lo) / 2.0;
        if (half > 0.0) gaps.emplace_back(b.offset - half, b.offset + half);
    }
    // Sorted by start so overlaps merge, because from only grows. With length 5 and gaps (1,2) and
    // (1.5,3), the pieces are (0,1) and (3,5).
    std::sort(gaps.begin(), gaps.end());
    std::vector<std::pair<double, double>> pieces;
    double from = 0.0;
    for (const auto& [g0, g1] : gaps) {
        // min clips a piece at the wall's length when a gap starts past the end.
        if (g0 > from) pieces.emplace_back(from, std::min(g0, length));
        from = std::max(from, g1);
    }
    if (from < length) pieces.emplace_back(from, length);

    // The total turn in degrees; each piece gets steps in proportion to its share of the length.
    const double spanDegrees = wall->round ? length / wall->radius * 180.0 / kPi : 0.0;
    for (const auto& [d0, d1] : bands) {
        for (const auto& [s0, s1] : pieces) {
            // Skips empty or inverted pieces, e.g. one clipped to nothing by a gap beyond the end.
            if (s1 - s0 <= 0.0) continue;
            int steps = 1;
            if (wall->round && length > 0.0) {
                const double degrees = spanDegrees * (s1 - s0) / length;
                steps = std::max(1, static_cast<int>(std::ceil(degrees / kMaxBodyStepDegrees)));
            }
            SimDrawObject polygon;
            polygon.type = SimType::kPolygon;
            polygon.closed = true;
            auto add = [&](double s, double d) {
                WorldPt at, left;
                PathPoint(*wall, s, at, left);
                polygon.vertices.push_back(SimVertex{WorldPt{at.y + d * left.y, at.x + d * left.x}});
            };
            // Vertices run along the first offset from s0 to s1, then back along the second, so
            // the outline does not cross itself. A straight piece has 4 vertices; a round one has
            // 2 * (steps + 1).
            for (int k = 0; k <= steps; ++k) add(s0 + (s1 - s0) * k / steps, d0);
            for (int k = steps; k >= 0; --k) add(s0 + (s1 - s0) * k / steps, d1);
            // Added as a member of the wall. It copies the wall's attributes and is kept in body,
            // so the next Rebuild removes it.
            const H made = doc.Add(polygon, object->Handle());
            if (SimDrawObject* member = doc.Find(made)) {
                member->attributes = object->attributes;
                wall->body.push_back(member);
            }
        }
    }
}

// Copies exactly WallBreakDataSize(kind) bytes from data. A symbol or plugin the break names,
// other than the wall itself, becomes a member of the wall. Returns the new zero-based index, or
// -1 for no wall, an unknown kind or null data.
int32_t SimWalls::AddBreak(SimDrawObject* object, double offset, int16_t kind, const void* data) {
    SimWall* wall = Find(object);
    const size_t size = WallBreakDataSize(kind);
    if (!wall || !size || !data) return -1;
    SimWallBreak b{offset, kind, std::vector<uint8_t>(static_cast<const uint8_t*>(data),
                                                      static_cast<const uint8_t*>(data) + size)};
    if (SimDrawObject* inserted = BreakObject(b);
        inserted && inserted != object && (inserted->type == SimType::kSymbol || inserted->type == SimType::kPlugin))
        GetDocument().AppendMember(object, inserted);
    wall->breaks.push_back(std::move(b));
    return static_cast<int32_t>(wall->breaks.size() - 1);
}

bool SimWalls::ReplaceBreak(SimDrawObject* object, int32_t index, double offset, int16_t kind, const void* data) {
    SimWall* wall = Find(object);
    const size_t size = WallBreakDataSize(kind);
    // Every check runs before the stored break is touched, so a refused call changes nothing.
    if (!wall || !size || !data || index < 0 || static_cast<size_t>(index) >= wall->breaks.size()) return false;
    SimWallBreak& b = wall->breaks[static_cast<size_t>(index)];
    SimDrawObject* before = BreakObject(b);
    b = SimWallBreak{offset, kind, std::vector<uint8_t>(static_cast<const uint8_t*>(data),
                                                        static_cast<const uint8_t*>(data) + size)};
    SimDrawObject* after = BreakObject(b);
    // An object no longer named by its break goes; a newly named one moves in.
    if (before && before != after && before->owner == object) GetDocument().Delete(before->Handle());
    if (after && after != object && (after->type == SimType::kSymbol || after->type == SimType::kPlugin))
        GetDocument().AppendMember(object, after);
    return true;
}

// Erases first, so later breaks shift down one index. It then deletes the named object only if the
// wall owns it.
bool SimWalls::DeleteBreak(SimDrawObject* object, int32_t index) {
    SimWall* wall = Find(object);
    if (!wall || index < 0 || static_cast<size_t>(index) >= wall->breaks.size()) return false;
    SimDrawObject* inserted = BreakObject(wall->breaks[static_cast<size_t>(index)]);
    wall->breaks.erase(wall->breaks.begin() + index);
    if (inserted && inserted->owner == object) GetDocument().Delete(inserted->Handle());
    return true;
}

// A wall as text, for comparisons: its ends, thickness, circle data when round, four heights, each
// component and each break. A break whose object resolves in the given document prints that
// object's index and the data after its 8 handle bytes; otherwise all its data prints in hex. An
// object without a wall gives "".
std::string SimWalls::Describe(const SimDocument& document, const SimDrawObject* object) const {
    const SimWall* wall = object->wall.get();
    if (!wall) return {};
    auto pt = [](const WorldPt& p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; };
    std::string out = " " + pt(wall->start) + "-" + pt(wall->end) + " t=" + Num(wall->thickness);
    if (wall->round) out += " c=" + pt(wall->centre) + " r=" + Num(wall->radius) + (wall->counterClockwise ? " ccw" : " cw");
    out += " h=" + Num(wall->heights[0]) + "," + Num(wall->heights[1]) + "," + Num(wall->heights[2]) + "," +
           Num(wall->heights[3]);
    for (const SimWallComponent& c : wall->components) {
        out += " comp[" + Num(c.width) + " class=" + std::to_string(c.classIndex) + " fill=" + std::to_string(c.fill) +
               " " + std::to_string(c.fillColors[0]) + "/" + std::to_string(c.fillColors[1]) + " pen=" +
               std::to_string(c.penStyles[0]) + "/" + std::to_string(c.penStyles[1]) + " w=" +
               std::to_string(c.penWeights[0]) + "/" + std::to_string(c.penWeights[1]) + "]";
    }
    for (const SimWallBreak& b : wall->breaks) {
        out += " break[" + std::to_string(b.kind) + "@" + Num(b.offset);
        if (const SimDrawObject* inserted = BreakObjectIn(document, b))
            out += " obj=#" + std::to_string(inserted->internalIndex) + " " + LowerHex(b.data, 8);
        else out += " " + LowerHex(b.data, 0);
        out += "]";
    }
    return out;
}

// The lambdas capture walls by reference, which holds because GetWalls returns a static. A null
// input makes a creator return null and a setter return 0.
void InstallWalls(SimHost& host) {
    SimWalls& walls = GetWalls();

    host.Install<hx::rows::CreateWall>([&walls](const WorldPt* a, const WorldPt* b, const double* t) -> H {
        return a && b && t ? walls.CreateStraight(*a, *b, *t) : nullptr;
    });
    host.Install<hx::rows::CreateRoundWall>(
        [&walls](const WorldPt* a, const WorldPt* m, const WorldPt* b, const double* t) -> H {
            return a && m && b && t ? walls.CreateRound(*a, *m, *b, *t) : nullptr;
        });
    host.Install<hx::rows::GetWallThickness>([&walls](H h, double* out) {
        if (SimWall* w = walls.Find(h); w && out) *out = w->thickness;
    });
    host.Install<hx::rows::GetWallHeights>([&walls](H h, double* a, double* b, double* c, double* d) {
        SimWall* w = walls.Find(h);
        if (!w) return;
        double* outs[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i)
            if (outs[i]) *outs[i] = w->heights[i];
    });
    host.Install<hx::rows::SetWallHeights>(
        [&walls](H h, const double* a, const double* b, const double* c, const double* d) -> uint8_t {
            SimWall* w = walls.Find(h);
            if (!w || !a || !b || !c || !d) return 0;
            w->heights[0] = *a;
            w->heights[1] = *b;
            w->heights[2] = *c;
            w->heights[3] = *d;
            return 1;
        });
    // These rows touch no wall. They only record the handle, as a number, on the document.
    host.Install<hx::rows::SetWallOption>(
        [](H h, uint64_t value) { GetDocument().Record(826, {PointerValue(h), static_cast<int64_t>(value)}); });
    host.Install<hx::rows::SendWallRequest>([](H h) { GetDocument().Record(828, {PointerValue(h)}); });

    // ---- breaks ----
    host.Install<hx::rows::AddWallBreak>([&walls](H h, const double* offset, uint16_t kind, void* data) -> int32_t {
        // A missing offset gives -1, like a refused AddBreak.
        return offset ? walls.AddBreak(GetDocument().Find(h), *offset, static_cast<int16_t>(kind), data) : -1;
    });
    host.Install<hx::rows::DeleteWallBreak>([&walls](H h, uint16_t index) {
        // The result is dropped. An index above 32767 turns negative in the int16 cast and is
        // rejected.
        walls.DeleteBreak(GetDocument().Find(h), static_cast<int16_t>(index));
    });
    host.Install<hx::rows::GetWallBreakAtOffset>([&walls](H h, const double* offset) -> uint8_t {
        // Answers whether any break lies within 1e-7 of the offset, not which one.
        SimWall* w = walls.Find(h);
        if (!w || !offset) return 0;
        for (const SimWallBreak& b : w->breaks)
            if (std::fabs(b.offset - *offset) < 1e-7) return 1;
        return 0;
    });
    // Each break once, in index order, on a copy: the callback may change the wall.
    host.Install<hx::rows::ForEachWallBreak>([&walls](H h, HXWallBreakCallback callback, void* context, HostCallbackPtr) {
        SimWall* w = walls.Find(h);
        if (!w || !callback) return;
        const std::vector<SimWallBreak> breaks = w->breaks;
        for (size_t i = 0; i < breaks.size(); ++i) {
            // Each call gets its own copy of the data, so a callback that writes through the
            // pointer changes no stored break. A non-zero return ends the walk early.
            std::vector<uint8_t> data = breaks[i].data;
            if (callback(static_cast<uint64_t>(PointerValue(h)), static_cast<int32_t>(i), breaks[i].offset,
                         breaks[i].kind, data.data(), 0, context))
                break;
        }
    });

    // ---- components, 0-based ----
    auto component = [&walls](H h, uint16_t index) -> SimWallComponent* {
        // Shared lookup for the component rows. The index is read as int16, so values above 32767
        // are out of range; gives null for no wall or an index at or past the count.
        SimWall* w = walls.Find(h);
        const auto i = static_cast<int16_t>(index);
        return w && i >= 0 && static_cast<size_t>(i) < w->components.size() ? &w->components[static_cast<size_t>(i)]
                                                                           : nullptr;
    };
    host.Install<hx::rows::GetNumberOfComponents>([&walls](H h, int16_t* count) -> uint8_t {
        SimWall* w = walls.Find(h);
        if (!w || !count) return 0;
        *count = static_cast<int16_t>(w->components.size());
        return 1;
    });
    host.Install<hx::rows::InsertComponent>([&walls](H h, uint16_t index, const double* width, int32_t fill,
                                                         uint8_t leftStyle, uint8_t rightStyle, uint8_t leftWeight,
                                                         uint8_t rightWeight) -> uint8_t {
        SimWall* w = walls.Find(h);
        const auto i = static_cast<int16_t>(index);
        // An index equal to the count is allowed and appends; otherwise later components shift up
        // by one.
        if (!w || !width || i < 0 || static_cast<size_t>(i) > w->components.size()) return 0;
        // Name, class, fill colours, pen colours and use flags keep SimWallComponent's defaults.
        SimWallComponent c;
        c.width = *width;
        c.fill = fill;
        c.penStyles[0] = leftStyle;
        c.penStyles[1] = rightStyle;
        c.penWeights[0] = leftWeight;
        c.penWeights[1] = rightWeight;
        w->components.insert(w->components.begin() + i, c);
        return 1;
    });
    host.Install<hx::rows::DeleteComponent>([&walls](H h, uint16_t index) -> uint8_t {
        SimWall* w = walls.Find(h);
        const auto i = static_cast<int16_t>(index);
        if (!w || i < 0 || static_cast<size_t>(i) >= w->components.size()) return 0;
        w->components.erase(w->components.begin() + i);
        return 1;
    });
    host.Install<hx::rows::GetComponentName>([component](H h, uint16_t i, uint8_t* out) -> uint8_t {
        SimWallComponent* c = component(h, i);
        if (!c || !out) return 0;
        // Copies the whole fixed-size name array, so out must hold sizeof c->name bytes.
        std::memcpy(out, c->name, sizeof c->name);
        return 1;
    });
    host.Install<hx::rows::SetComponentName>([component](H h, uint16_t i, const uint8_t* name) -> uint8_t {
        SimWallComponent* c = component(h, i);
        if (!c || !name) return 0;
        // The caller's buffer must likewise hold the full name array.
        std::memcpy(c->name, name, sizeof c->name);
        return 1;
    });
    // One field each: a read answers false (writing nothing) out of range, as a write does.
    auto getField = [component](auto field) {
        // field is a pointer to member, so one generic lambda serves width, class, fill and the
        // use-fill flag; each row's signature fixes the out type.
        return [component, field](H h, uint16_t i, auto* out) -> uint8_t {
            SimWallComponent* c = component(h, i);
            if (!c || !out) return 0;
            *out = c->*field;
            return 1;
        };
    };
    auto setField = [component](auto field) {
        return [component, field](H h, uint16_t i, auto value) -> uint8_t {
            SimWallComponent* c = component(h, i);
            if (!c) return 0;
            // Chosen at compile time from the row's parameter type: a pointer is null-checked and
            // dereferenced, a plain value is stored as given.
            if constexpr (std::is_pointer_v<decltype(value)>) {
                if (!value) return 0;
                c->*field = *value;
            } else {
                c->*field = value;
            }
            return 1;
        };
    };
    host.Install<hx::rows::GetComponentWidth>(getField(&SimWallComponent::width));
    host.Install<hx::rows::SetComponentWidth>(setField(&SimWallComponent::width));
    host.Install<hx::rows::GetComponentClass>(getField(&SimWallComponent::classIndex));
    host.Install<hx::rows::SetComponentClass>(setField(&SimWallComponent::classIndex));
    host.Install<hx::rows::GetComponentFill>(getField(&SimWallComponent::fill));
    host.Install<hx::rows::SetComponentFill>(setField(&SimWallComponent::fill));
    host.Install<hx::rows::GetComponentUseFillClassAttr>(getField(&SimWallComponent::useFillClass));
    host.Install<hx::rows::SetComponentUseFillClassAttr>(setField(&SimWallComponent::useFillClass));
    host.Install<hx::rows::GetComponentFillColors>([component](H h, uint16_t i, int16_t* fore, int16_t* back) -> uint8_t {
        SimWallComponent* c = component(h, i);
        if (!c || !fore || !back) return 0;
        *fore = c->fillColors[0];
        *back = c->fillColors[1];
        return 1;
    });
    host.Install<hx::rows::SetComponentFillColors>([component](H h, uint16_t i, uint16_t fore, uint16_t back) -> uint8_t {
        SimWallComponent* c = component(h, i);
        if (!c) return 0;
        // Colours arrive unsigned and are stored by a plain cast to int16, so 65535 is kept as -1.
        c->fillColors[0] = static_cast<int16_t>(fore);
        c->fillColors[1] = static_cast<int16_t>(back);
        return 1;
    });
    // The three left/right byte pairs.
    auto readPair = [component](H h, uint16_t i, uint8_t (SimWallComponent::*pair)[2], uint8_t* left,
                                uint8_t* right) -> uint8_t {
        SimWallComponent* c = component(h, i);
        // Both outputs are required; if either is missing, neither is written.
        if (!c || !left || !right) return 0;
        *left = (c->*pair)[0];
        *right = (c->*pair)[1];
        return 1;
    };
    auto writePair = [component](H h, uint16_t i, uint8_t (SimWallComponent::*pair)[2], uint8_t left,
                                 uint8_t right) -> uint8_t {
        SimWallComponent* c = component(h, i);
        if (!c) return 0;
        (c->*pair)[0] = left;
        (c->*pair)[1] = right;
        return 1;
    };
    host.Install<hx::rows::GetComponentPenStyles>([readPair](H h, uint16_t i, uint8_t* l, uint8_t* r) {
        return readPair(h, i, &SimWallComponent::penStyles, l, r);
    });
    host.Install<hx::rows::SetComponentPenStyles>([writePair](H h, uint16_t i, uint8_t l, uint8_t r) {
        return writePair(h, i, &SimWallComponent::penStyles, l, r);
    });
    host.Install<hx::rows::GetComponentPenWeights>([readPair](H h, uint16_t i, uint8_t* l, uint8_t* r) {
        return readPair(h, i, &SimWallComponent::penWeights, l, r);
    });
    host.Install<hx::rows::SetComponentPenWeights>([writePair](H h, uint16_t i, uint8_t l, uint8_t r) {
        return writePair(h, i, &SimWallComponent::penWeights, l, r);
    });
    host.Install<hx::rows::GetComponentUsePenClassAttr>([readPair](H h, uint16_t i, uint8_t* l, uint8_t* r) {
        return readPair(h, i, &SimWallComponent::usePenClass, l, r);
    });
    host.Install<hx::rows::SetComponentUsePenClassAttr>([writePair](H h, uint16_t i, uint8_t l, uint8_t r) {
        return writePair(h, i, &SimWallComponent::usePenClass, l, r);
    });
    host.Install<hx::rows::GetComponentPenColors>(
        [component](H h, uint16_t i, int16_t* a, int16_t* b, int16_t* c, int16_t* d) -> uint8_t {
            SimWallComponent* k = component(h, i);
            if (!k || !a || !b || !c || !d) return 0;
            *a = k->penColors[0];
            *b = k->penColors[1];
            *c = k->penColors[2];
            *d = k->penColors[3];
            return 1;
        });
    host.Install<hx::rows::SetComponentPenColors>(
        [component](H h, uint16_t i, uint16_t a, uint16_t b, uint16_t c, uint16_t d) -> uint8_t {
            SimWallComponent* k = component(h, i);
            if (!k) return 0;
            // The same unsigned-to-int16 cast as the fill colours applies to all four values.
            const uint16_t values[4] = {a, b, c, d};
            for (int n = 0; n < 4; ++n) k->penColors[n] = static_cast<int16_t>(values[n]);
            return 1;
        });

    InstallPolygonEdits(host);
}

// ---- Korvane::ISDK slots of walls and polygons ----

void SimSDK::PrepareWallChange(QNObject* wall) {
    Count(964);
    // Appends the handle, repeats included; only ResetWalls empties the list.
    GetWalls().prepared.push_back(wall);
}

void SimSDK::ReplaceWallBreak(QNObject* wall, int16_t index, double offset, int16_t kind, void* data) {
    Count(1054);
    // A refused replacement is not reported to the caller.
    GetWalls().ReplaceBreak(GetDocument().Find(wall), index, offset, kind, data);
}

void SimSDK::GetWallElevationBase(QNObject* wall, double* first, double* baseHeight) {
    Count(1385);
    SimWall* w = GetWalls().Find(wall);
    if (!w) return;
    // Reports heights[1] and baseHeight; either output may be null, and an unknown wall writes
    // neither.
    if (first) *first = w->heights[1];
    if (baseHeight) *baseHeight = w->baseHeight;
}

double SimSDK::GetArcVertexMaxRadius(QNObject* polygon, int16_t index) {
    Count(1473);
    const SimDrawObject* o = GetDocument().Find(polygon);
    // Only polygons and polylines with an index of at least 1 reach ArcVertexFilletRadius;
    // anything else answers 0.
    if (!o || (o->type != SimType::kPolygon && o->type != SimType::kPolyline) || index < 1) return 0.0;
    return ArcVertexFilletRadius(*o, static_cast<size_t>(index));
}

}  // namespace KorvaneSim
