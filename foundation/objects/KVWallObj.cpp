/*
 * Wraps a host wall, straight or round, behind KVObject's handle and forwards geometry, height,
 * component and break calls to the host. Breaks are read by a host walk: EnumerateBreaks passes
 * WallBreakDispatch and the listener as context, and the dispatch builds a typed record for each
 * break by copying the host's data block. Failures thrown by a listener are held in one
 * process-wide tunnel, which is cleared before each walk and rethrown after it. The Get*Breaks
 * helpers run a full walk with a collector that fills a single vector. The Add and Set helpers
 * pass a record's raw data block back to the host.
 */
#include "foundation/objects/KVWallObj.h"

#include <cstring>

#include "korvane/ISDK.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXValueBlock.h"
#include "sdk/HXVertices.h"
#include "sdk/HXWallsWorksheets.h"
#include "sdk/HostBoundary.h"
#include "sdk/KCOM.h"
#include "sdk/MathConstants.h"

namespace KVFC::KVObjects {

using Math::KVArc2D;
using Math::KVPoint2D;

// ---- break records ----

KVWallSymbolBreak::KVWallSymbolBreak() { std::memset(data + 24, 0, 8); }

// The handle sits in the first sizeof(QNObjectHandle) bytes of data, as in SymbolBreakType; memcpy
// reads it without requiring the byte array to be aligned.
QNObjectHandle KVWallSymbolBreak::GetObject() const {
    QNObjectHandle object = nullptr;
    std::memcpy(&object, data, sizeof object);
    return object;
}

void KVWallSymbolBreak::SetObject(QNObjectHandle object) { std::memcpy(data, &object, sizeof object); }

// Zeroes bytes 16 to 23 of the 24-byte block; the other bytes are indeterminate until they are
// written.
KVWallKind2Break::KVWallKind2Break() { std::memset(data + 16, 0, 8); }

KVWallKind4Break::KVWallKind4Break() { std::memset(data + 24, 0, 8); }

// Reads data bytes 0 to 7 as a double; GetSecondValue reads bytes 8 to 15 the same way.
double KVWallKind4Break::GetFirstValue() const {
    double value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

double KVWallKind4Break::GetSecondValue() const {
    double value;
    std::memcpy(&value, data + 8, sizeof value);
    return value;
}

// The height fills bytes 0 to 7, so the top flag at data[8] lies just after it.
double KVWallPeakBreak::GetHeight() const {
    double value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

void KVWallPeakBreak::SetHeight(double height) { std::memcpy(data, &height, sizeof height); }

// Each handler appends only when its vector pointer is set, so breaks of unset kinds are dropped.
void KVWallDefaultBreakEnumerator::OnSymbolBreak(const KVWallSymbolBreak& b) {
    if (symbolBreaks) symbolBreaks->push_back(b);
}
void KVWallDefaultBreakEnumerator::OnKind2Break(const KVWallKind2Break& b) {
    if (kind2Breaks) kind2Breaks->push_back(b);
}
void KVWallDefaultBreakEnumerator::OnKind4Break(const KVWallKind4Break& b) {
    if (kind4Breaks) kind4Breaks->push_back(b);
}
void KVWallDefaultBreakEnumerator::OnPeakBreak(const KVWallPeakBreak& b) {
    if (peakBreaks) peakBreaks->push_back(b);
}

namespace {

template <class Record>
Record MakeRecord(int32_t index, double offset, const void* data) {
    // Copies exactly sizeof record.data bytes from the host's block, which is 32 for symbol and
    // kind-4 breaks, 24 for kind-2 and 16 for peaks; this overwrites the bytes the kind's
    // constructor zeroed.
    Record record;
    record.index = index;
    record.offset = offset;
    std::memcpy(record.data, data, sizeof record.data);
    return record;
}

}  // namespace

namespace {

// The failure of a listener during the host's walk, kept until the host has returned. One for
// the process: the host's thread runs one walk at a time, and a walk that a listener nests
// throws its own failure again before the outer walk goes on.
HostCallTunnel& WallBreakTunnel() {
    // A function-local static, built once on the first call and shared by every walk and dispatch.
    static HostCallTunnel tunnel;
    return tunnel;
}

}  // namespace

uint8_t WallBreakDispatch(uint64_t, int32_t index, double offset, int32_t kind, void* data, uint64_t,
                          void* context) noexcept {
    // A null context or data answers 0, so the walk continues and the listener is not called.
    if (!context || !data) return 0;
    HostCallTunnel& tunnel = WallBreakTunnel();
    // After a failure the walk asks the host to stop and hands the listener nothing more.
    if (tunnel.Failed()) return 1;
    auto* listener = static_cast<IWallBreakListener*>(context);
    // CallVoid runs the switch with the tunnel around it and reports whether the listener ran
    // without failing.
    const bool ran = tunnel.CallVoid(HostEntry::kWallBreakWalk, [&] {
        switch (kind) {
            case kWallSymbolBreak: listener->OnSymbolBreak(MakeRecord<KVWallSymbolBreak>(index, offset, data)); break;
            case kWallKind2Break: listener->OnKind2Break(MakeRecord<KVWallKind2Break>(index, offset, data)); break;
            case kWallKind4Break: listener->OnKind4Break(MakeRecord<KVWallKind4Break>(index, offset, data)); break;
            case kWallPeakBreak: listener->OnPeakBreak(MakeRecord<KVWallPeakBreak>(index, offset, data)); break;
            // Unknown kinds are passed over, and the walk continues.
            default: break;
        }
    });
    // 0 lets the host continue; 1 asks it to stop after a failure.
    return ran ? 0 : 1;
}

// ---- creation and type ----

KVWallObj::KVWallObj(const KVPoint2D& start, const KVPoint2D& end, double thickness) {
    const WorldPt a = start.GetWorldPt(), b = end.GetWorldPt();
    fHandle = HX_CreateWall(gCurrentHostCallback, &a, &b, thickness);
}

KVWallObj::KVWallObj(const Math::KVLine2D& line, double thickness) : KVWallObj(line.GetStart(), line.GetEnd(), thickness) {}

KVWallObj::KVWallObj(const KVPoint2D& start, const KVPoint2D& middle, const KVPoint2D& end, double thickness) {
    const WorldPt a = start.GetWorldPt(), m = middle.GetWorldPt(), b = end.GetWorldPt();
    fHandle = HX_CreateRoundWall(gCurrentHostCallback, &a, &m, &b, thickness);
}

KVWallObj::KVWallObj(const KVArc2D& arc, double thickness) {
    KVPoint2D start, middle, end;
    // The arc is reduced to three points and goes through the same host call as the three-point
    // constructor.
    arc.GetThreePoints(start, middle, end);
    const WorldPt a = start.GetWorldPt(), m = middle.GetWorldPt(), b = end.GetWorldPt();
    fHandle = HX_CreateRoundWall(gCurrentHostCallback, &a, &m, &b, thickness);
}

// Only clears fHandle here, so the base destructor runs with a null handle.
KVWallObj::~KVWallObj() { fHandle = nullptr; }

bool KVWallObj::IsWallObject(QNObjectHandle handle) {
    // Type 0 without an SDK or handle, which matches neither wall code.
    const int16_t type = gSDK && handle ? gSDK->GetObjectType(handle) : 0;
    return type == kHostWall || type == kHostRoundWall;
}

bool KVWallObj::IsRoundWall(QNObjectHandle handle) { return gSDK && handle && gSDK->GetObjectType(handle) == kHostRoundWall; }

// ---- geometry ----

void KVWallObj::GetEndPoints(KVPoint2D& start, KVPoint2D& end) const {
    // Round walls take their ends from the direction-following arc, so start and end follow the
    // wall's own direction.
    if (IsRoundWall()) {
        KVArc2D arc;
        GetArc(arc, true);
        start = arc.GetStartPt();
        end = arc.GetEndPt();
        return;
    }
    // Both points start undefined and keep that value if the host writes nothing.
    WorldPt a{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate}, b = a;
    HX_GetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
    start = KVPoint2D(a);
    end = KVPoint2D(b);
}

KVPoint2D KVWallObj::GetStartPoint() const {
    KVPoint2D start, end;
    GetEndPoints(start, end);
    return start;
}

KVPoint2D KVWallObj::GetEndPoint() const {
    KVPoint2D start, end;
    GetEndPoints(start, end);
    return end;
}

Math::KVLine2D KVWallObj::GetLine() const {
    // Always asks the host for end points directly, without GetEndPoints' round-wall branch.
    WorldPt a{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate}, b = a;
    HX_GetEndPoints(gCurrentHostCallback, fHandle, &a, &b);
    return Math::KVLine2D(KVPoint2D(a), KVPoint2D(b));
}

// The host's fourth answer is the radius; the fifth (the second radius of an ellipse) is read
// into a variable of its own.
void KVWallObj::GetArc(KVArc2D& arc, bool followDirection) const {
    // For a straight wall the arc is left untouched.
    if (!IsRoundWall()) return;
    double start = 0.0, sweep = 0.0, radius = 0.0, secondRadius = 0.0;
    WorldPt centre{Math::kUndefinedCoordinate, Math::kUndefinedCoordinate};
    HX_GetArcInfo(gCurrentHostCallback, fHandle, &start, &sweep, &centre, &radius, &secondRadius);
    // A reversed wall starts the arc where it ended and sweeps back, so start 0 with sweep 90
    // becomes start 90 with sweep -90; secondRadius is read but not used.
    if (!followDirection || IsArcForward()) arc.SetArc(KVPoint2D(centre), radius, start, sweep);
    else arc.SetArc(KVPoint2D(centre), radius, start + sweep, -sweep);
}

bool KVWallObj::IsArcForward() const {
    if (!IsRoundWall()) return false;
    HXValueBlock block{};
    block.tag = kValueBlockReadPreset;
    HX_GetObjectVariable(gCurrentHostCallback, fHandle, 570, &block);
    // True only when the host clears the tag and sets the first payload byte; a straight wall
    // answers false without a host call.
    return block.tag == 0 && block.payload[0] != 0;
}

double KVWallObj::GetThickness() const {
    double thickness = 0.0;
    HX_GetWallThickness(gCurrentHostCallback, fHandle, &thickness);
    return thickness;
}

void KVWallObj::GetHeights(double& startTop, double& startBottom, double& endTop, double& endBottom) const {
    // Zeroed first, so any output the host leaves unwritten reads 0.
    startTop = startBottom = endTop = endBottom = 0.0;
    HX_GetWallHeights(gCurrentHostCallback, fHandle, &startTop, &startBottom, &endTop, &endBottom);
}

void KVWallObj::SetHeights(double startTop, double startBottom, double endTop, double endBottom) {
    HX_SetWallHeights(gCurrentHostCallback, fHandle, startTop, startBottom, endTop, endBottom);
}

double KVWallObj::GetStartTopHeight() const {
    // Each single-height getter makes a full four-value host read.
    double a, b, c, d;
    GetHeights(a, b, c, d);
    return a;
}

double KVWallObj::GetStartBottomHeight() const {
    double a, b, c, d;
    GetHeights(a, b, c, d);
    return b;
}

int16_t KVWallObj::GetBreakAtOffset(double offset) const {
    // The host's answer is narrowed to int16_t.
    return static_cast<int16_t>(HX_GetWallBreakAtOffset(gCurrentHostCallback, fHandle, offset));
}

void KVWallObj::SetWallOption(uint64_t value) { HX_SetWallOption(gCurrentHostCallback, fHandle, value); }

void KVWallObj::SendWallRequest() { HX_SendWallRequest(gCurrentHostCallback, fHandle); }

// ---- components ----

int16_t KVWallObj::GetComponentCount() const {
    int16_t count = 0;
    HX_GetNumberOfComponents(gCurrentHostCallback, fHandle, &count);
    return count;
}

void KVWallObj::GetComponent(int16_t index, KVWallComponent& component) const {
    // Reset first, so fields the host does not write keep their defaults.
    component = KVWallComponent{};
    auto cb = gCurrentHostCallback;
    HX_GetComponentName(cb, fHandle, index, component.name);
    HX_GetComponentWidth(cb, fHandle, index, &component.width);
    HX_GetComponentClass(cb, fHandle, index, &component.classIndex);
    HX_GetComponentUseFillClassAttr(cb, fHandle, index, &component.useFillClassAttributes);
    HX_GetComponentFill(cb, fHandle, index, &component.fill);
    int16_t fore = 0, back = 0;
    // Colours are applied only when the host call answers nonzero; otherwise they keep their
    // defaults.
    if (HX_GetComponentFillColors(cb, fHandle, index, &fore, &back)) {
        component.fillForeground.SetColorIndex(fore);
        component.fillBackground.SetColorIndex(back);
    }
    HX_GetComponentUsePenClassAttr(cb, fHandle, index, &component.leftUsePenClassAttributes,
                                   &component.rightUsePenClassAttributes);
    HX_GetComponentPenStyles(cb, fHandle, index, &component.leftPenStyle, &component.rightPenStyle);
    HX_GetComponentPenWeights(cb, fHandle, index, &component.leftPenWeight, &component.rightPenWeight);
    // The order is left foreground, left background, right foreground, right background.
    int16_t pens[4] = {0, 0, 0, 0};
    if (HX_GetComponentPenColors(cb, fHandle, index, &pens[0], &pens[1], &pens[2], &pens[3])) {
        component.leftPenForeground.SetColorIndex(pens[0]);
        component.leftPenBackground.SetColorIndex(pens[1]);
        component.rightPenForeground.SetColorIndex(pens[2]);
        component.rightPenBackground.SetColorIndex(pens[3]);
    }
}

bool KVWallObj::SetComponent(int16_t index, const KVWallComponent& c) {
    auto cb = gCurrentHostCallback;
    // The results of these calls are discarded.
    HX_SetComponentName(cb, fHandle, index, c.name);
    HX_SetComponentWidth(cb, fHandle, index, c.width);
    HX_SetComponentClass(cb, fHandle, index, c.classIndex);
    HX_SetComponentUseFillClassAttr(cb, fHandle, index, c.useFillClassAttributes);
    HX_SetComponentFill(cb, fHandle, index, c.fill);
    HX_SetComponentFillColors(cb, fHandle, index, c.fillForeground.GetColorIndex(false),
                              c.fillBackground.GetColorIndex(false));
    HX_SetComponentUsePenClassAttr(cb, fHandle, index, c.leftUsePenClassAttributes, c.rightUsePenClassAttributes);
    HX_SetComponentPenColors(cb, fHandle, index, c.leftPenForeground.GetColorIndex(false),
                             c.leftPenBackground.GetColorIndex(false), c.rightPenForeground.GetColorIndex(false),
                             c.rightPenBackground.GetColorIndex(false));
    HX_SetComponentPenWeights(cb, fHandle, index, c.leftPenWeight, c.rightPenWeight);
    // The return reflects only the pen-styles call.
    return HX_SetComponentPenStyles(cb, fHandle, index, c.leftPenStyle, c.rightPenStyle) != 0;
}

bool KVWallObj::InsertComponent(int16_t index, const KVWallComponent& c) {
    // Only the width, fill, pen styles and pen weights of c are sent; its name, class,
    // class-attribute flags and colours are not passed.
    return HX_InsertComponent(gCurrentHostCallback, fHandle, index, c.width, c.fill, c.leftPenStyle, c.rightPenStyle,
                              c.leftPenWeight, c.rightPenWeight) != 0;
}

bool KVWallObj::DeleteComponent(int16_t index) { return HX_DeleteComponent(gCurrentHostCallback, fHandle, index) != 0; }

// ---- breaks ----

void KVWallObj::EnumerateBreaks(IWallBreakListener& listener) const {
    HostCallTunnel& tunnel = WallBreakTunnel();
    tunnel.Clear();  // a failure of a dispatch called outside any walk is no failure of this one
    // The listener's address travels as context and comes back in each dispatch.
    HX_ForEachWallBreak(gCurrentHostCallback, fHandle, &WallBreakDispatch, &listener);
    // Runs only after the host has returned, so the walk is finished before any failure is
    // rethrown.
    tunnel.RethrowIfFailed();
}

namespace {

// The breaks of one kind: an enumerator whose only set pointer is the vector, emptied first.
template <class Record>
void CollectBreaks(const KVWallObj& wall, std::vector<Record>* KVWallDefaultBreakEnumerator::*slot,
                   std::vector<Record>& breaks) {
    // Emptied before the walk; if the walk throws, the vector keeps what was collected before the
    // failure.
    breaks.clear();
    KVWallDefaultBreakEnumerator collector;
    // Sets one pointer-to-member slot, so the other three kinds are dropped by the collector.
    collector.*slot = &breaks;
    wall.EnumerateBreaks(collector);
}

}  // namespace

void KVWallObj::GetSymbolBreaks(std::vector<KVWallSymbolBreak>& breaks) const {
    CollectBreaks(*this, &KVWallDefaultBreakEnumerator::symbolBreaks, breaks);
}

void KVWallObj::GetKind2Breaks(std::vector<KVWallKind2Break>& breaks) const {
    CollectBreaks(*this, &KVWallDefaultBreakEnumerator::kind2Breaks, breaks);
}

void KVWallObj::GetKind4Breaks(std::vector<KVWallKind4Break>& breaks) const {
    CollectBreaks(*this, &KVWallDefaultBreakEnumerator::kind4Breaks, breaks);
}

void KVWallObj::GetPeakBreaks(std::vector<KVWallPeakBreak>& breaks) const {
    CollectBreaks(*this, &KVWallDefaultBreakEnumerator::peakBreaks, breaks);
}

namespace {

template <class Record>
int64_t AddBreak(QNObjectHandle wall, const Record& b, int16_t kind) {
    // The host's result is narrowed to int16_t before it is returned as int64_t.
    return static_cast<int16_t>(
        HX_AddWallBreak(gCurrentHostCallback, wall, b.offset, kind, const_cast<uint8_t*>(b.data)));
}

template <class Record>
void ReplaceBreak(QNObjectHandle wall, const Record& b, int16_t kind) {
    // Does nothing without an SDK; the record's index is narrowed to int16_t for the host.
    if (gSDK)
        gSDK->ReplaceWallBreak(wall, static_cast<int16_t>(b.index), b.offset, kind, const_cast<uint8_t*>(b.data));
}

}  // namespace

int64_t KVWallObj::AddSymbolBreak(const KVWallSymbolBreak& b) { return AddBreak(fHandle, b, kWallSymbolBreak); }
int64_t KVWallObj::AddKind2Break(const KVWallKind2Break& b) { return AddBreak(fHandle, b, kWallKind2Break); }
int64_t KVWallObj::AddKind4Break(const KVWallKind4Break& b) { return AddBreak(fHandle, b, kWallKind4Break); }
int64_t KVWallObj::AddPeakBreak(const KVWallPeakBreak& b) { return AddBreak(fHandle, b, kWallPeakBreak); }
void KVWallObj::SetSymbolBreak(const KVWallSymbolBreak& b) { ReplaceBreak(fHandle, b, kWallSymbolBreak); }
void KVWallObj::SetKind2Break(const KVWallKind2Break& b) { ReplaceBreak(fHandle, b, kWallKind2Break); }
void KVWallObj::SetKind4Break(const KVWallKind4Break& b) { ReplaceBreak(fHandle, b, kWallKind4Break); }
void KVWallObj::SetPeakBreak(const KVWallPeakBreak& b) { ReplaceBreak(fHandle, b, kWallPeakBreak); }

void KVWallObj::DeleteBreak(int16_t index) { HX_DeleteWallBreak(gCurrentHostCallback, fHandle, index); }

// Each call walks every break of the wall; the first match is copied out, and found stays
// untouched when nothing matches.
bool KVWallObj::FindSymbolBreak(QNObjectHandle object, KVWallSymbolBreak& found) const {
    std::vector<KVWallSymbolBreak> breaks;
    GetSymbolBreaks(breaks);
    for (const KVWallSymbolBreak& b : breaks)
        if (b.GetObject() == object) {
            found = b;
            return true;
        }
    return false;
}

}  // namespace KVFC::KVObjects
