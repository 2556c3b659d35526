// CDBUpdateSupport: the dialog layout builder's update support. The host hands it document
// notifications so it can keep link objects out of the selection of a layout. It has no
// universal name and no class-id getter: the module entry compares with kClassID directly,
// creates the object for that id and deletes it when the host hands it back.
#pragma once

#include "korvane/HostRecords.h"
#include "korvane/IObjUpdateSupport.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"

namespace RavidiDorodur {

class CDBUpdateSupport : public KCOMImmediateImpl<Korvane::Extension::IObjUpdateSupport> {
public:
    static constexpr KVIID kClassID = "{B0480954-47E6-451D-A17A-15148BC664A7}"_kviid;

    // The callback is not kept.
    explicit CDBUpdateSupport(HostCallbackPtr callback);
    ~CDBUpdateSupport() override;

    // Registers for the selection-change notification; answers what the host answers (false when
    // it fails). Neither call lets an exception out.
    bool Init(Korvane::Extension::IObjUpdateSupportContext* context) override;
    // On 'SELC' in a layout: takes links out of a selection of several objects, and turns a lone
    // selected link into its parent control.
    void OnNotification(Korvane::Extension::IObjUpdateSupportContext* context) override;
    // End of life: lets go of the held host interface.
    void OnRefCountZero() override;

    // A link whose "ParentObj" and "RelatedObj" both name existing objects.
    static bool HasLiveEnds(QNObjectHandle object);
    static void DeselectLinksInSelection(QNObjectHandle firstSelected);
    static void SelectLinkedControl(QNObjectHandle selected);

private:
    static void Notify(Korvane::Extension::IObjUpdateSupportContext* context);

    IKVUnknown* fHostInterface = nullptr;
};

}  // namespace RavidiDorodur
