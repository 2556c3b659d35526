// The dispatch map of a dialog class: the body of its DispatchEvent, routing each control id to a
// member handler (Sint32 controlID, KVDialogEventArgs& eventArgs). Written as the layout builder's
// code generator writes it:
//
//   class CMyDlg : public KVDialog { ... DEFINE_EVENT_DISPATH_MAP; void OnOK(Sint32, KVDialogEventArgs&); };
//   EVENT_DISPATCH_MAP_BEGIN( CMyDlg );
//   ADD_DISPATCH_EVENT( kOK, OnOK );
//   EVENT_DISPATCH_MAP_END;
#pragma once

#include "foundation/ui/KVDialog.h"
#include "sdk/SintTypes.h"

// Declares the class's DispatchEvent (the generator's spelling of the name is kept).
#define DEFINE_EVENT_DISPATH_MAP \
    void DispatchEvent(Sint32 controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) override

#define EVENT_DISPATCH_MAP_BEGIN(ClassName)                                                   \
    void ClassName::DispatchEvent(Sint32 controlID, KVFC::KVUI::KVDialogEventArgs& eventArgs) { \
        (void)eventArgs; /* a map without entries uses no argument */                         \
        switch (controlID) {                                                                  \
            default:                                                                          \
                break

#define ADD_DISPATCH_EVENT(ControlID, Handler)  \
    case (ControlID):                           \
        this->Handler(controlID, eventArgs);    \
        break

#define EVENT_DISPATCH_MAP_END \
    }                          \
    }                          \
    static_assert(true, "")
