/*
 * Implements the link plug-in object, whose definition has three parameters: two object names and
 * a mode. Its sink recomputes the link on every recalculation. OnRecalculate looks up both named
 * controls and reads their visible width and height. It then moves the parent's right or bottom
 * connection point onto the related control and draws a right-angled connector in the link's own
 * frame. The parent is the only other object it writes to.
 */
#include "tools/dialog_builder/CExtObjLink.h"

#include <new>

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "foundation/math/KVTransformMatrix.h"
#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVParametricObj.h"
#include "korvane/IParametricDefinitions.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace RavidiDorodur {

namespace {

using KVFC::KVObjects::KVParametricObj;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVTransformMatrix;

constexpr int16_t kLinkNames = 13151;

// Localized name 13150 index 1; sub type 10; no reset or wall-insert flags.
constexpr KVFC::PluginSupport::SParametricDefinitionByID kLinkObjectDefinition = {13150, 1, 10, 0, 0, 0, 0, 0, 0};
// The all-null row ends the list. The mode defaults to "0", the right-hand layout.
constexpr KVFC::PluginSupport::SParamDefinitionByID kLinkObjectParams[] = {
    {"ParentObj", kLinkNames, 1, "", "", 4, 0},
    {"RelatedObj", kLinkNames, 2, "", "", 4, 0},
    {"ParentMode", kLinkNames, 3, "0", "0", 1, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
constexpr KVFC::PluginSupport::SParamChoiceByID kNoChoices[] = {{0, nullptr, 0, 0}};

// Keeps only the x and y of the matrix translation. Any rotation in the matrix is dropped, so the
// related control is anchored at its placed origin.
KVPoint2D Offset2D(const KVTransformMatrix& matrix) {
    const KVFC::Math::KVPoint3D offset = matrix.GetOffset();
    return KVPoint2D(offset.x, offset.y);
}

// Each segment constructs a line object that is not kept. The coordinates are those of the link's
// own frame.
void Line(const KVPoint2D& from, const KVPoint2D& to) { KVFC::KVObjects::KVLine2DObj(from.x, from.y, to.x, to.y); }

}  // namespace

// ---- CExtObjLink ------------------------------------------------------------------------------

const KVIID* CExtObjLink::GetClassID() {
    static constexpr KVIID kClassID = "{2935AB3E-30CD-422B-A08E-AF76F3205F84}"_kviid;
    return &kClassID;
}

CExtObjLink::CExtObjLink(HostCallbackPtr callback)
    : KVExtensionParametric(callback, kLinkObjectDefinition, kLinkObjectParams, kNoChoices), fUniversalName(30) {}

CExtObjLink::~CExtObjLink() = default;

TXString& CExtObjLink::GetUniversalName() {
    fUniversalName.Clear();
    fUniversalName.AppendCString("Ravidi Dorodur Link");
    return fUniversalName;
}

int32_t CExtObjLink::QueryExtensionValue() { return 1; }

Korvane::Extension::IParametricEventSink* CExtObjLink::CreateParametricEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CObjLink_EventSink(parent);
}

// ---- CObjLink_EventSink -----------------------------------------------------------------------

CObjLink_EventSink::CObjLink_EventSink(IKVUnknown* parent) : KVParametric_EventSink(parent) {}

CObjLink_EventSink::~CObjLink_EventSink() = default;

int32_t CObjLink_EventSink::OnRecalculate() {
    // Without the SDK nothing can be looked up, so the link draws nothing.
    if (!gSDK) return 0;
    KVParametricObj link(GetObjectHandle());
    const QNObjectHandle parentHandle = gSDK->GetObjectByName(link.GetParamString(TXString("ParentObj")));
    const QNObjectHandle relatedHandle = gSDK->GetObjectByName(link.GetParamString(TXString("RelatedObj")));
    // If either name is empty, stale or names a non-plug-in object, the link stays empty and the
    // parent is left unchanged.
    if (!KVParametricObj::IsParametricObject(parentHandle) || !KVParametricObj::IsParametricObject(relatedHandle))
        return 0;
    KVParametricObj parent(parentHandle);
    KVParametricObj related(relatedHandle);
    const KVTransformMatrix parentMatrix = parent.GetTransformMatrix();
    const KVTransformMatrix relatedMatrix = related.GetTransformMatrix();
    const KVTransformMatrix linkMatrix = link.GetTransformMatrix();
    const int32_t mode = link.GetParamLong(TXString("ParentMode"));
    const double wP = parent.GetParamReal(TXString("__fVisControlWidth"));
    const double hP = parent.GetParamReal(TXString("__fVisControlHeight"));
    const double wR = related.GetParamReal(TXString("__fVisControlWidth"));
    const double hR = related.GetParamReal(TXString("__fVisControlHeight"));

    // Worked case for mode 0: the parent is unrotated at the origin with width 100 and height 20,
    // and the related control sits at (300, 50) with height 30. This gives A = (100, -10) and B =
    // (300, 35).
    KVPoint2D A, B;
    if (mode == 0) {
        // The middle of the parent's right edge to the middle of the related control's left edge.
        A = parentMatrix.TransformPoint2D(KVPoint2D(wP, -hP / 2));
        B = Offset2D(relatedMatrix) + KVPoint2D(0, -hR / 2);
        // Q is B expressed in the parent's frame. Both the live control point and its saved copy
        // receive it, so the parent's handle lands on the related edge. In the example above, Q =
        // (300, 35).
        const KVPoint2D Q = parentMatrix.InverseTransformPoint2D(B);
        parent.SetParamReal(TXString("ControlPoint00X"), Q.x);
        parent.SetParamReal(TXString("__savedHandleRightX"), Q.x);
        parent.SetParamReal(TXString("ControlPoint00Y"), Q.y);
        parent.SetParamReal(TXString("__savedHandleRightY"), Q.y);
    } else {
        // The middle of the parent's bottom edge to the middle of the related control's top edge.
        A = parentMatrix.TransformPoint2D(KVPoint2D(wP / 2, -hP));
        // Only the related control's translation is used, plus half its width, so its rotation
        // does not move B.
        B = Offset2D(relatedMatrix) + KVPoint2D(wR / 2, 0);
        const KVPoint2D Q = parentMatrix.InverseTransformPoint2D(B);
        parent.SetParamReal(TXString("ControlPoint01X"), Q.x);
        parent.SetParamReal(TXString("__savedHandleBottomX"), Q.x);
        parent.SetParamReal(TXString("ControlPoint01Y"), Q.y);
        parent.SetParamReal(TXString("__savedHandleBottomY"), Q.y);
    }

    // Both ends are converted into the link's frame, because the segments below are drawn there.
    const KVPoint2D a = linkMatrix.InverseTransformPoint2D(A);
    const KVPoint2D b = linkMatrix.InverseTransformPoint2D(B);
    if (mode == 0) {
        // The bend sits halfway across. For a.x = 100 and b.x = 300, m = 200, which gives segments
        // (100,-10) to (200,-10), then to (200,35), then to (300,35) when the link matrix is the
        // identity.
        const double m = (a.x + b.x) / 2;
        Line(a, KVPoint2D(m, a.y));
        Line(KVPoint2D(m, a.y), KVPoint2D(m, b.y));
        Line(KVPoint2D(m, b.y), b);
    } else {
        // Any mode other than 0 bends halfway down instead, giving a vertical, a horizontal and a
        // vertical segment.
        const double m = (a.y + b.y) / 2;
        Line(a, KVPoint2D(a.x, m));
        Line(KVPoint2D(a.x, m), KVPoint2D(b.x, m));
        Line(KVPoint2D(b.x, m), b);
    }
    return 0;
}

// The host's definitions interface is fetched and let go; no extended property is set.
int32_t CObjLink_EventSink::OnInitXProperties(int32_t) {
    KCOMPtr<Korvane::IParametricDefinitions> definitions(Korvane::IID_ParametricDefinitions);
    return 0;
}

}  // namespace RavidiDorodur
