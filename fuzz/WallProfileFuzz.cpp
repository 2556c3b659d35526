// Bytes give a straight or round wall, some peaks already on it, and a top or bottom profile of
// any vertices (on the wall, beside it, or anywhere); the profile is set and the wall checked:
// heights finite, the new peaks of the edited edge strictly inside the wall and in increasing
// order, the elevation outline readable, the document tree sound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "SimDocument.h"
#include "SimWalls.h"
#include "foundation/objects/KVWallObj.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVArc2D;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::Math::KVPolygon2D;
using KVFC::Math::KVPolygon3D;

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
    bool More() const { return fAt < fSize; }
    uint8_t Byte() { return fAt < fSize ? fData[fAt++] : 0; }
    double Number() { return static_cast<double>(static_cast<int8_t>(Byte())) / 4.0; }
    double Fraction() { return Byte() / 255.0; }

private:
    const uint8_t* fData;
    size_t fSize;
    size_t fAt = 0;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "wall profile: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    Reader in(data, size);
    const uint8_t shape = in.Byte();
    const bool round = shape & 1;
    const KVPoint2D start(in.Number(), in.Number()), middle(in.Number(), in.Number()), end(in.Number(), in.Number());
    KVWallObj wall = round ? KVWallObj(start, middle, end, 0.2) : KVWallObj(start, end, 0.2);
    if (!wall.GetHandle()) return 0;
    wall.SetHeights(3 + in.Number(), in.Number(), 3 + in.Number(), in.Number());
    KVArc2D arc;
    wall.GetArc(arc, true);
    const KVPoint2D from = wall.GetStartPoint(), to = wall.GetEndPoint();
    const double length = round ? std::fabs(arc.GetArcLength()) : from.DistanceTo(to);
    auto along = [&](double fraction) {
        if (!round) return from + (to - from) * fraction;
        KVPoint2D p;
        arc.GetPtAtArcLength(p, fraction * length);
        return p;
    };
    for (uint8_t peaks = in.Byte() % 4; peaks > 0; --peaks) {
        KVWallPeakBreak peak;
        std::memset(peak.data, 0, sizeof peak.data);
        peak.index = 0;
        peak.offset = in.Fraction() * length;
        peak.SetHeight(in.Number());
        peak.SetTopPeak(in.Byte() & 1);
        wall.AddPeakBreak(peak);
    }
    const uint8_t mode = in.Byte();
    const bool top = mode & 1, moveTop = mode & 2;
    KVPolygon3D profile;
    for (uint8_t n = in.Byte() % 12; n > 0 && in.More(); --n) {
        const uint8_t how = in.Byte() % 4;
        KVPoint2D plan = how == 0 ? from : how == 1 ? to : along(in.Fraction());
        if (how == 3) plan = plan + KVPoint2D(in.Number() / 64.0, in.Number() / 64.0);
        profile.AddVertex(KVPoint3D(plan, in.Number()));
    }
    if (mode & 4) profile.ReverseVertices();
    // Slot 964 tells whether the profile was taken: only then are the edited edge's peaks all new.
    const size_t prepared = KorvaneSim::GetWalls().prepared.size();
    if (top) wall.SetTopProfile(profile);
    else wall.SetBottomProfile(profile, moveTop);

    double heights[4];
    wall.GetHeights(heights[0], heights[1], heights[2], heights[3]);
    for (double h : heights)
        if (!std::isfinite(h)) Fail("a height is not finite");
    std::vector<KVWallPeakBreak> after;
    wall.GetPeakBreaks(after);
    const bool taken = KorvaneSim::GetWalls().prepared.size() > prepared;
    double previous = 0.0;
    for (const KVWallPeakBreak& peak : after) {
        if (!std::isfinite(peak.GetHeight()) || !std::isfinite(peak.offset)) Fail("a peak is not finite");
        if (!taken || peak.IsTopPeak() != top) continue;
        if (!(peak.offset > previous) || !(peak.offset < length)) Fail("a new peak out of order or off the wall");
        previous = peak.offset;
    }
    KVPolygon2D elevation;
    wall.GetProfilePolygon(elevation, true);
    const std::string error = KorvaneSim::GetDocument().CheckTree();
    if (!error.empty()) Fail(error.c_str());
    CheckFuzzHost();
    SetCurrentHostCallback(nullptr);
    return 0;
}
