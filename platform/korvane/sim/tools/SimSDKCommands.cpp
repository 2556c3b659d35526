// The operations of Korvane::ISDK that follow its numbered slots, other than the alerts (which the
// dialog engine serves): selection on the document's own flags, copies and moves through the
// host's own functions of selectors 157 and 113, and the tool-side calls recorded by the tool host.
#include <string>

#include "SimDocument.h"
#include "SimHost.h"
#include "SimSDK.h"
#include "SimTextBytes.h"
#include "SimTools.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

void SimSDK::ClearSelection() {
    Count(SlotOf(UnnumberedSlot::ClearSelection));
    GetDocument().DeselectAll();
}

void SimSDK::SetObjectSelected(QNObject* object, bool selected) {
    Count(SlotOf(UnnumberedSlot::SetObjectSelected));
    if (SimDrawObject* o = GetDocument().Find(object)) o->selected = selected;
}

void SimSDK::OpenChangeBracket(int32_t value) {
    Count(SlotOf(UnnumberedSlot::OpenChangeBracket));
    SimToolHost& tools = GetToolHost();
    tools.changeBrackets.push_back({true, value, ++tools.bracketDepth});
}

void SimSDK::CloseChangeBracket() {
    Count(SlotOf(UnnumberedSlot::CloseChangeBracket));
    SimToolHost& tools = GetToolHost();
    if (tools.bracketDepth == 0) {
        tools.changeBrackets.push_back({false, 0, -1});
        return;
    }
    tools.changeBrackets.push_back({false, 0, --tools.bracketDepth});
}

QNObject* SimSDK::GetClickedObject() {
    Count(SlotOf(UnnumberedSlot::GetClickedObject));
    QNObjectHandle clicked = GetToolHost().clickedObject;
    return GetDocument().Find(clicked) ? clicked : nullptr;
}

QNObject* SimSDK::DuplicateObject(QNObject* object) {
    Count(SlotOf(UnnumberedSlot::DuplicateObject));
    auto duplicate = HostFunctionOf<hx::rows::DuplicateObject>();
    return duplicate ? duplicate(object) : nullptr;
}

void SimSDK::SetToolMessage(const TXString& text) {
    Count(SlotOf(UnnumberedSlot::SetToolMessage));
    GetToolHost().toolMessages.push_back(TextOf(text));
}

bool SimSDK::RunNamedCommand(const TXString& name, int32_t flag) {
    Count(SlotOf(UnnumberedSlot::RunNamedCommand));
    GetToolHost().namedCommands.push_back({TextOf(name), flag});
    return true;
}

bool SimSDK::AddObjectWidget(int32_t objectID, int32_t widgetID, int32_t kind, const TXString& text) {
    Count(SlotOf(UnnumberedSlot::AddObjectWidget));
    GetToolHost().objectWidgets.push_back({objectID, widgetID, kind, TextOf(text)});
    return true;
}

}  // namespace KorvaneSim
