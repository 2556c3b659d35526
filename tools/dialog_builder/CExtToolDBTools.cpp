/*
 * Implements the layout-tools tool: five mode-bar buttons, each a one-shot command on the active
 * layer, plus a click that selects the object under the cursor. OnSetUp adds the button images and
 * then their help texts in the same order, so button i gets help text i. OnModeBarEvent opens one
 * change bracket per event and closes it after the command runs. A group outside 0 to 4 opens no
 * bracket.
 */
#include "tools/dialog_builder/CExtToolDBTools.h"

#include <new>

#include "foundation/objects/KVLayerObj.h"
#include "foundation/plugin_support/KVChangeBracket.h"
#include "korvane/ISDK.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "sdk/TXStringArray.h"
#include "tools/dialog_builder/library/walks/CControlArranger.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"
#include "tools/dialog_builder/ui/CLayoutPropertiesDlg.h"

namespace RavidiDorodur {

namespace {
// The tool's type and flags; its texts, icon and versions, and a sink that handles its
// messages, are completed when the tool is built.
const KVFC::PluginSupport::SToolDefinitionByID kLayoutToolsDefinition = {
    0,     nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, 13270, 3, 0, 0, 1, 900, 13270, 1, 13270, 2, 13270, 16, 0, 0, "",
    "Quillbox/Images/RavidiDorodur/ExtToolDBTools.png", ""};

struct SModeButton {
    const char* image;
    short helpText;  // TEXT resource
};
// The order here sets the group index: 0 reset, 1 layout properties, 2 arrange, 3 import, 4
// export. This must match the switch in OnModeBarEvent.
const SModeButton kButtons[] = {
    {"Quillbox/Images/RavidiDorodur/Button8.png", 13402},
    {"Quillbox/Images/RavidiDorodur/Button11.png", 13411},
    {"Quillbox/Images/RavidiDorodur/Button7.png", 13410},
    {"Quillbox/Images/RavidiDorodur/Button1.png", 13412},
    {"Quillbox/Images/RavidiDorodur/Button15.png", 13413},
};
}  // namespace

const KVIID* CExtToolDBTools::GetClassID() {
    static constexpr KVIID kClassID = "{8C9F6045-E2D1-42C9-BF60-0051752C1E38}"_kviid;
    return &kClassID;
}

CExtToolDBTools::CExtToolDBTools(HostCallbackPtr callback) : KVExtensionTool(callback, kLayoutToolsDefinition) {}

CExtToolDBTools::~CExtToolDBTools() = default;

TXString& CExtToolDBTools::GetUniversalName() {
    fUniversalName = "DBTools";
    return fUniversalName;
}

int32_t CExtToolDBTools::QueryExtensionValue() { return 1; }

Korvane::Extension::IToolEventSink* CExtToolDBTools::CreateToolEventSink(IKVUnknown* parent) {
    return new (std::nothrow) CToolDBTools_EventSink(parent);
}

CToolDBTools_EventSink::CToolDBTools_EventSink(IKVUnknown* parent) : KVTool_EventSink(parent) {}

CToolDBTools_EventSink::~CToolDBTools_EventSink() = default;

bool CToolDBTools_EventSink::OnSetUp(bool, KVFC::PluginSupport::IToolModeBarInitProvider& modeBar) {
    for (const SModeButton& button : kButtons) modeBar.AddImageButton(TXString(button.image), 0, 0);
    TXStringArray helpTexts(0, 10);
    for (const SModeButton& button : kButtons) {
        // Each help text is read from its TEXT resource by id.
        TXIndexedResStr text(button.helpText);
        helpTexts.Append(text.GetValue());
    }
    modeBar.SetItemHelpTexts(helpTexts, 0, 0);
    return true;
}

int32_t CToolDBTools_EventSink::OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) {
    return status.GetStatusOne();
}

void CToolDBTools_EventSink::OnDraw(KVFC::PluginSupport::IToolDrawProvider&) {}

void CToolDBTools_EventSink::OnComplete() {
    gSDK->ClearSelection();
    // Only a click on an object sets result 2. On empty space, the result is left untouched.
    if (QNObjectHandle clicked = gSDK->GetClickedObject()) {
        gSDK->SetObjectSelected(clicked, true);
        SetResult(2);
    }
}

void CToolDBTools_EventSink::OnModeBarEvent(int32_t group, int32_t, int32_t) {
    // Out-of-range groups return before the active layer is read or a bracket is opened.
    if (group < 0 || group > 4) return;
    const QNObjectHandle layer = KVFC::KVObjects::KVLayerObj::GetActiveLayer();
    // A failure anywhere below unwinds through the bracket and the updates switch, which close.
    KVFC::PluginSupport::KVChangeBracket bracket(21);
    switch (group) {
        case 0: {
            // The traverser and the arranger both work on the layer that was read before the
            // bracket opened.
            Library::CLayerTraverser traverser(layer);
            traverser.ResetControls();
            bracket.Close();
            return;
        }
        // The properties dialog falls through to the common Close after the switch.
        case 1: UI::ShowLayoutProperties(); break;
        case 2: {
            Library::CControlArranger arranger(layer);
            arranger.Arrange();
            bracket.Close();
            return;
        }
        case 3: {
            Library::Serializator::CXMLSerializator serializer;
            {
                // Updates are off only for the import itself. The inner scope turns them back on
                // before the bracket closes.
                KVFC::PluginSupport::KVDocumentUpdatesOff updatesOff;
                serializer.ImportFromFile();
            }
            bracket.Close();
            return;
        }
        // The range check above leaves only group 4 for the default case, the export.
        default: {
            Library::Serializator::CXMLSerializator serializer;
            serializer.ExportToFile();
            bracket.Close();
            return;
        }
    }
    bracket.Close();
}

}  // namespace RavidiDorodur
