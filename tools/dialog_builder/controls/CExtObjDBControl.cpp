/*
 * Implements the control plug-in object and the event sink that serves each control's events. A
 * recalculation or a button press builds a CDBControlObj for the event's object, loads it, acts on
 * it and saves it. A recalculation also asks CLayerControlIndex for the layer's shared index,
 * keeps document updates off from load through save, and draws a red placeholder when the control
 * has no definition. Both of these events compare the failed-allocation count before saving and
 * turn a std::bad_alloc into an early, quiet end with result 0.
 */
#include "tools/dialog_builder/controls/CExtObjDBControl.h"

#include <new>

#include "foundation/objects/KVObjectAttr.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/ObjectVariables.h"
#include "foundation/tools/CRGBColor.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "tools/dialog_builder/BuilderStrings.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"
#include "tools/dialog_builder/controls/DBControlTables.h"

namespace RavidiDorodur {

namespace {

using Controls::CDBControlObj;

constexpr int32_t kWidgetPushButton = 12;

// Document updates stay off while the control is loaded, drawn and saved, whatever happens.
class DocumentUpdatesOff {
public:
    DocumentUpdatesOff() { HX_EnableDocumentUpdates(gCurrentHostCallback, false); }
    ~DocumentUpdatesOff() { HX_EnableDocumentUpdates(gCurrentHostCallback, true); }
    DocumentUpdatesOff(const DocumentUpdatesOff&) = delete;
    DocumentUpdatesOff& operator=(const DocumentUpdatesOff&) = delete;
};

// Texts the module reads or makes come out short when a string cannot get its memory: such an
// event must not save what it holds.
class FailedAllocationCheck {
public:
    // Captures the count TXString keeps of failed block requests at construction; any later rise
    // means some text built since then may be truncated.
    FailedAllocationCheck() : fFailures(TXString::FailedBlockRequests()) {}
    void ThrowIfFailed() const {
        if (TXString::FailedBlockRequests() != fFailures) throw std::bad_alloc();
    }

private:
    uint64_t fFailures;
};

// Loads one entry of the builder's string resource into a fresh text; the two button labels are
// entries 1 and 3.
TXString BuilderText(short index) {
    TXString text;
    LoadResourceStringInto(text, kBuilderStrings, index, 2);
    return text;
}

}  // namespace

// ---- CExtObjDBControl -------------------------------------------------------------------------

const KVIID* CExtObjDBControl::GetClassID() {
    static constexpr KVIID kClassID = "{220B9D95-16BA-44D4-8570-B4DAF4831300}"_kviid;
    return &kClassID;
}

CExtObjDBControl::CExtObjDBControl(HostCallbackPtr callback)
    : KVExtensionParametric(callback, GetControlObjectDefinition(), GetControlObjectParams(), GetControlObjectChoices()),
      fUniversalName(30) {}

CExtObjDBControl::~CExtObjDBControl() = default;

// The name is reassigned on every call, so the returned reference holds the control object's name
// even if a caller wrote through it earlier.
TXString& CExtObjDBControl::GetUniversalName() {
    fUniversalName = Controls::kControlObjectName;
    return fUniversalName;
}

int32_t CExtObjDBControl::QueryExtensionValue() { return 1; }

Korvane::Extension::IParametricEventSink* CExtObjDBControl::CreateParametricEventSink(IKVUnknown* parent) {
    // The nothrow form yields a null sink on a failed allocation instead of an exception reaching
    // the host.
    return new (std::nothrow) CObjDBControl_EventSink(parent);
}

// ---- CObjDBControl_EventSink ------------------------------------------------------------------

CObjDBControl_EventSink::CObjDBControl_EventSink(IKVUnknown* parent) : KVParametric_EventSink(parent) {}

CObjDBControl_EventSink::~CObjDBControl_EventSink() = default;

int32_t CObjDBControl_EventSink::OnInitXProperties(int32_t objectId) {
    // The result is 0 only when both property settings succeed, else -2; a failed flag returns
    // that result at once, skipping the request and the widgets.
    int32_t result = -2;
    if (HX_SetObjectProperty(gCurrentHostCallback, objectId, 1, true) &&
        HX_SetObjectProperty(gCurrentHostCallback, objectId, 3, true))
        result = 0;
    if (!HX_SetObjectPropertyFlag(gCurrentHostCallback, objectId, 8, true)) return result;
    HX_SendObjectPropertyRequest(gCurrentHostCallback, objectId);
    if (gSDK) {
        // Widget ids 1 and 2 are the buttonId values OnUIButtonHit sends to ShowCommonSettings and
        // EditPresentationValues.
        gSDK->AddObjectWidget(objectId, 1, kWidgetPushButton, BuilderText(1));
        gSDK->AddObjectWidget(objectId, 2, kWidgetPushButton, BuilderText(3));
    }
    return result;
}

// A failed allocation ends the event before anything it may have cut short is saved: the object's
// parameters stay as they were or are all written; nothing escapes to the host.
int32_t CObjDBControl_EventSink::OnRecalculate() {
    const QNObjectHandle object = GetObjectHandle();
    try {
        const FailedAllocationCheck check;
        // The variable is read before it is written, so first is true only on the object's first
        // recalculation; the index uses it to recognise a pass over newly made controls.
        const bool first = !KVFC::KVObjects::ObjectVariables::ReadBool(object, Controls::kRecalculatedVariable, false);
        KVFC::KVObjects::ObjectVariables::WriteBool(object, Controls::kRecalculatedVariable, true);
        // The index is null when no regeneration pass applies; the control then works without it.
        CDBControlObj control(object, Controls::CLayerControlIndex::ForRegeneration(object, first));
        {
            // Updates come back on when this block closes, also when a bad_alloc leaves it, and so
            // before the parameter writes below.
            DocumentUpdatesOff updatesOff;
            control.Load();
            if (!control.DrawPreview()) DrawPlaceholder();
            // Checked before Save, so a preview built from truncated text is never saved.
            check.ThrowIfFailed();
            control.Save();
        }
        // Checked again because Save itself builds texts.
        check.ThrowIfFailed();
        // The handles and their saved places both show what the preview just computed, so the
        // next recalculation can tell a handle the user dragged.
        if (const Controls::CControlData* data = control.GetData()) {
            control.SetParamReal(TXString("ControlPoint00X"), data->controlPoint0.x);
            control.SetParamReal(TXString("ControlPoint00Y"), data->controlPoint0.y);
            control.SetParamReal(TXString("__savedHandleRightX"), data->controlPoint0.x);
            control.SetParamReal(TXString("__savedHandleRightY"), data->controlPoint0.y);
            control.SetParamReal(TXString("ControlPoint01X"), data->controlPoint1.x);
            control.SetParamReal(TXString("ControlPoint01Y"), data->controlPoint1.y);
            control.SetParamReal(TXString("__savedHandleBottomX"), data->controlPoint1.x);
            control.SetParamReal(TXString("__savedHandleBottomY"), data->controlPoint1.y);
        }
        // Takes the object out of the index's expected set; the index is dropped once that set is
        // empty.
        Controls::CLayerControlIndex::Regenerated(object);
    } catch (const std::bad_alloc&) {
        // What the index holds may be cut short with the event: the rest go by the walks.
        Controls::CLayerControlIndex::End();
    }
    return 0;
}

int32_t CObjDBControl_EventSink::OnSpecialEdit(int32_t*) { return 0; }

int32_t CObjDBControl_EventSink::OnUIButtonHit(int32_t buttonId) {
    try {
        const FailedAllocationCheck check;
        CDBControlObj control(GetObjectHandle());
        // A false load ends the event with nothing shown or saved.
        if (!control.Load()) return 0;
        // Any other buttonId still saves and resets the control unchanged.
        if (buttonId == 1)
            control.ShowCommonSettings();
        else if (buttonId == 2)
            control.EditPresentationValues();
        check.ThrowIfFailed();
        control.Save();
        control.ResetObject();
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

void CObjDBControl_EventSink::DrawPlaceholder() {
    KVFC::KVObjects::KVPolygon2DObj mark;
    // One closed polyline runs the four edges of the square, then crosses from (-100,-100) to
    // (100,100) and from (100,-100) to (-100,100), retracing edges so that every vertex joins the
    // last.
    constexpr double kCorners[8][2] = {{100, 100},  {100, -100}, {-100, -100}, {-100, 100},
                                       {-100, -100}, {100, 100},  {100, -100},  {-100, 100}};
    for (const auto& corner : kCorners) mark.AddCornerVertex(corner[0], corner[1], false);
    mark.SetClosed(true);
    KVFC::KVObjects::KVObjectAttr attr(mark.GetHandle());
    attr.SetFillNone();
    attr.SetPenForeColor(KVFC::Tools::CRGBColor(255, 0, 0));
    attr.SetPenPatternIndex(-3);
}

}  // namespace RavidiDorodur
