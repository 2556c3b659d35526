/*
 * Fills the placing tools' table, builds each tool's definition record from its row, and gives the
 * event sink that all thirteen tools share. The header's templates read both arrays with the same
 * index, so row i of kPlacingTools and entry i of the definitions belong to one tool. When a click
 * completes, the sink takes the first tool point. Inside one change bracket it clears the
 * selection and makes a control object of its type there.
 */
#include "tools/dialog_builder/ControlPlacingTools.h"

#include "foundation/math/KVPoint2D.h"
#include "foundation/math/KVPoint3D.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/plugin_support/KVChangeBracket.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"

namespace RavidiDorodur {

// Rows are reached only by position, through the template index behind each alias. Inserting a row
// therefore shifts every later tool onto other data.
const SPlacingTool kPlacingTools[kPlacingToolCount] = {
    {"DBCheckBox", "{47C9BF71-D46E-4568-94A2-D373BC4BE420}"_kviid, 13210, "Quillbox/Images/RavidiDorodur/ExtToolCheckBox.png", "kCheckBox"},
    {"DBEditBox", "{162FF09F-4A6B-4803-BEDE-04E65CF4806C}"_kviid, 13211, "Quillbox/Images/RavidiDorodur/ExtToolEditBox.png", "kEditTextBox"},
    {"DBGroupBox", "{9E55DBD7-3101-49D2-AEC1-28E09851D7E1}"_kviid, 13212, "Quillbox/Images/RavidiDorodur/ExtToolGroupBox.png", "kStaticTextGroup"},
    {"DBImagePanel", "{1DF63E51-D28E-44FD-81B7-D9EE3CAFDCEA}"_kviid, 13213, "Quillbox/Images/RavidiDorodur/ExtToolImagePanel.png", "kImagePanel"},
    {"DBImagePopup", "{977F8545-F5F1-4075-B11E-8DA8F8F73307}"_kviid, 13214, "Quillbox/Images/RavidiDorodur/ExtToolImagePopup.png", "kImagePopup"},
    {"DBListBrowser", "{3AF0A4E6-1254-46A7-AA4F-9E153B992511}"_kviid, 13215, "Quillbox/Images/RavidiDorodur/ExtToolListBrowser.png", "kListBrowser"},
    {"DBPopup", "{B688DE95-B5D7-43C5-ADF5-AA86D90A0BF8}"_kviid, 13216, "Quillbox/Images/RavidiDorodur/ExtToolPopup.png", "kTextPopup"},
    {"DBPushButton", "{4FCE2B70-7F4D-4E87-B1F8-C3598EC5144B}"_kviid, 13217, "Quillbox/Images/RavidiDorodur/ExtToolPushButton.png", "kPushButton"},
    {"DBRadioButton", "{17C3EA00-112C-4AF6-8CEF-DF002932AB67}"_kviid, 13218, "Quillbox/Images/RavidiDorodur/ExtToolRadioButton.png", "kRadioButton"},
    {"DBSlider", "{D129A100-2799-4038-8BF8-DEAB5D3CD471}"_kviid, 13219, "Quillbox/Images/RavidiDorodur/ExtToolSlider.png", "kSlider"},
    {"DBStaticText", "{DDFBF8C6-7DD2-4235-8EF8-CB8225164AEA}"_kviid, 13230, "Quillbox/Images/RavidiDorodur/ExtToolStaticText.png", "kStaticText"},
    {"DBSwap", "{D3D84B1A-173B-44BA-A12A-2C74AAC87487}"_kviid, 13231, "Quillbox/Images/RavidiDorodur/ExtToolSwap.png", "kSwapPane"},
    {"DBTab", "{8FD1C62C-DF59-48FD-9D54-93873D172605}"_kviid, 13222, "Quillbox/Images/RavidiDorodur/ExtToolTab.png", "kTabPane"},
};

namespace {

constexpr KVFC::PluginSupport::SToolDefinitionByID PlacingDefinition(const SPlacingTool& tool) {
    // The row's resource id fills four fields of the record and its icon spec fills one; every
    // other field is the same for all thirteen tools.
    return {0,  nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, tool.resourceID, 3, 0, 0, 1, 900, tool.resourceID, 1,
            tool.resourceID, 2, tool.resourceID, 16, 0, 0, "", tool.iconSpec, ""};
}

// Defined after kPlacingTools in the same file, so the rows are initialized before these records
// read them. Entry i must stay built from row i.
const KVFC::PluginSupport::SToolDefinitionByID kDefinitions[kPlacingToolCount] = {
    PlacingDefinition(kPlacingTools[0]),
    PlacingDefinition(kPlacingTools[1]),
    PlacingDefinition(kPlacingTools[2]),
    PlacingDefinition(kPlacingTools[3]),
    PlacingDefinition(kPlacingTools[4]),
    PlacingDefinition(kPlacingTools[5]),
    PlacingDefinition(kPlacingTools[6]),
    PlacingDefinition(kPlacingTools[7]),
    PlacingDefinition(kPlacingTools[8]),
    PlacingDefinition(kPlacingTools[9]),
    PlacingDefinition(kPlacingTools[10]),
    PlacingDefinition(kPlacingTools[11]),
    PlacingDefinition(kPlacingTools[12]),
};

}  // namespace

// There is no bounds check, so the index must be below kPlacingToolCount; each alias index from 0
// to 12 is.
const KVFC::PluginSupport::SToolDefinitionByID& PlacingToolDefinition(size_t index) { return kDefinitions[index]; }

CControlPlacing_EventSink::CControlPlacing_EventSink(IKVUnknown* parent, const char* controlType)
    : KVTool_EventSink(parent), fControlType(controlType) {}

CControlPlacing_EventSink::~CControlPlacing_EventSink() = default;

int32_t CControlPlacing_EventSink::OnStatus(KVFC::PluginSupport::IToolStatusProvider& status) {
    return status.GetStatusOne();
}

void CControlPlacing_EventSink::OnDraw(KVFC::PluginSupport::IToolDrawProvider&) {}

void CControlPlacing_EventSink::OnComplete() {
    // Only x and y of the first tool point are used; z is dropped.
    const KVFC::Math::KVPoint3D click = GetToolPt3D(0, false);
    KVFC::PluginSupport::KVChangeBracket bracket(21);
    gSDK->ClearSelection();
    {
        // Scoped so the object is destroyed before the bracket closes. "type" is set before
        // ResetObject, so the reset runs with the control's type.
        KVFC::KVObjects::KVParametricObj control(TXString("RavidiDorodurControl"),
                                                 KVFC::Math::KVPoint2D(click.x, click.y), 0.0);
        control.SetParamString(TXString("type"), TXString(fControlType));
        control.ResetObject();
    }
    bracket.Close();
}

}  // namespace RavidiDorodur
