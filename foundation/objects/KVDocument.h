// KVDocument: the handle-less wrapper of the active document: selection, the first layer and
// whether the document's unit is an imperial one.
#pragma once

#include "korvane/HostRecords.h"

namespace KVFC::KVObjects {

class KVDocument {
public:
    KVDocument() = default;
    virtual ~KVDocument() = default;

    static void DeselectAll();
    static QNObjectHandle GetFirstSelectedObject();
    static QNObjectHandle GetFirstLayer();
    // The unit factor (program variable 152, 1.0 when unread) within 1e-4 of an imperial one.
    static bool IsImperialUnit();
};

}  // namespace KVFC::KVObjects
