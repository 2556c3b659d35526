#include "tools/node_viewer/CExtMenuDebugListView.h"

namespace DebugListView {

const KVIID* CExtMenuDebugListView::GetClassID() {
    static constexpr KVIID kClassID = "{95FCE1E5-ECAA-4499-B671-240B9DDA7073}"_kviid;
    return &kClassID;
}

CExtMenuDebugListView::CExtMenuDebugListView(HostCallbackPtr callback) : KVExtensionMenu(callback) {}

CExtMenuDebugListView::~CExtMenuDebugListView() = default;

TXString& CExtMenuDebugListView::GetUniversalName() {
    fUniversalName = "DebugListViewEx";
    return fUniversalName;
}

int32_t CExtMenuDebugListView::QueryExtensionValue() { return 1; }

}  // namespace DebugListView
