/*
 * Holds one pattern value in either the fill or the pen field, chosen once by the constructor, and
 * answers what kind of pattern it is. Every query reads through GetValue, so only the active field
 * counts. A negative value is turned into a host object by HX_InternalIndexToHandle and typed
 * through gSDK.
 */
#include "foundation/objects/KVPattern.h"

#include "foundation/objects/KVObject.h"
#include "korvane/ISDK.h"
#include "sdk/HXColorsClassesLayers.h"
#include "sdk/KCOM.h"

namespace KVFC::KVObjects {

namespace {
constexpr int32_t kSpecialFill = -2;
}

KVPattern::KVPattern(int32_t value, bool isFill)
    : fIsFill(isFill), fFillValue(isFill ? value : 0), fPenValue(isFill ? 0 : value) {}

void KVPattern::SetNone() { (fIsFill ? fFillValue : fPenValue) = 0; }

// Unsigned wrap keeps this to one comparison: 1 gives 0 and 2 gives 1 (both true), while 0 wraps
// to 4294967295 and -1 to 4294967294 (both false).
bool KVPattern::IsSolid() const { return static_cast<uint32_t>(GetValue()) - 1u <= 1u; }

void KVPattern::SetSolid() {
    if (fIsFill) fFillValue = 1;
    else fPenValue = 2;
}

// The index is computed in 64 bits, so the most negative value names no resource.
bool KVPattern::IsResourceOfType(bool wantFill, int16_t type) const {
    const int32_t value = GetValue();
    if (fIsFill != wantFill || value >= 0) return false;
    // This shortcut applies only to fills; a pen value of -2 goes to the index lookup.
    if (wantFill && value == kSpecialFill) return true;
    const int64_t index = -static_cast<int64_t>(value);
    if (index > INT32_MAX) return false;
    const QNObjectHandle resource = HX_InternalIndexToHandle(gCurrentHostCallback, static_cast<int32_t>(index));
    return resource && gSDK && gSDK->GetObjectType(resource) == type;
}

bool KVPattern::IsHatch() const { return IsResourceOfType(true, kHostHatch); }
bool KVPattern::IsGradient() const { return IsResourceOfType(true, kHostGradient); }
bool KVPattern::IsImage() const { return IsResourceOfType(true, kHostImage); }
bool KVPattern::IsTile() const { return IsResourceOfType(true, kHostTile); }
bool KVPattern::IsLineType() const { return IsResourceOfType(false, kHostLineType); }

}  // namespace KVFC::KVObjects
