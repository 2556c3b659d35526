#include "DravelBuiltins.h"

#include <unordered_map>

namespace KorvaneSim {
namespace {

using P = DravelParam;
using R = DravelResult;
using Id = DravelBuiltinId;
constexpr P I = P::Int, F = P::Real, B = P::Bool, S = P::Str, H = P::Handle, VI = P::VarInt, VS = P::VarStr,
            HD = P::Handler;

template <class... A>
constexpr DravelBuiltin Dialog(const char* name, Id id, R result, A... params) {
    return {name, id, result, true, static_cast<uint8_t>(sizeof...(A)), {params...}};
}
template <class... A>
constexpr DravelBuiltin Plain(const char* name, Id id, R result, A... params) {
    return {name, id, result, false, static_cast<uint8_t>(sizeof...(A)), {params...}};
}

constexpr DravelBuiltin kBuiltins[] = {
    Dialog("CreateLayout", Id::CreateLayout, R::Int, S, B, S, S),
    Dialog("CreateResizableLayout", Id::CreateResizableLayout, R::Int, S, B, S, S, B, B),
    Dialog("RunLayoutDialog", Id::RunLayoutDialog, R::Int, I, HD),
    Dialog("SetFirstLayoutItem", Id::SetFirstLayoutItem, R::None, I, I),
    Dialog("SetFirstGroupItem", Id::SetFirstGroupItem, R::None, I, I, I),
    Dialog("SetRightItem", Id::SetRightItem, R::None, I, I, I, I, I),
    Dialog("SetBelowItem", Id::SetBelowItem, R::None, I, I, I, I, I),
    Dialog("AlignItemEdge", Id::AlignItemEdge, R::None, I, I, I, I, I),
    Dialog("SetEdgeBinding", Id::SetEdgeBinding, R::None, I, I, B, B, B, B),
    Dialog("SetProportionalBinding", Id::SetProportionalBinding, R::None, I, I, B, B, B, B),
    Dialog("SetHelpText", Id::SetHelpText, R::None, I, I, S),
    Dialog("SetItemText", Id::SetItemText, R::None, I, I, S),
    Dialog("EnableItem", Id::EnableItem, R::None, I, I, B),
    Dialog("ShowItem", Id::ShowItem, R::None, I, I, B),
    Dialog("SetBooleanItem", Id::SetBooleanItem, R::None, I, I, B),
    Dialog("AddChoice", Id::AddChoice, R::None, I, I, S, I),
    Dialog("DisplayTabPane", Id::DisplayTabPane, R::None, I, I, I),
    Dialog("SetStaticTextStyle", Id::SetStaticTextStyle, R::None, I, I, I),
    Dialog("SetStaticTextColor", Id::SetStaticTextColor, R::None, I, I, I, I, I),
    Dialog("CreateSeparator", Id::CreateSeparator, R::None, I, I, I),
    Dialog("CreateStaticText", Id::CreateStaticText, R::None, I, I, S, I),
    Dialog("CreateCenteredStaticText", Id::CreateCenteredStaticText, R::None, I, I, S, I),
    Dialog("CreateStyledStatic", Id::CreateStyledStatic, R::None, I, I, S, I, I),
    Dialog("CreatePushButton", Id::CreatePushButton, R::None, I, I, S),
    Dialog("CreateControl", Id::CreateControl, R::None, I, I, I, S, I),
    Dialog("CreateCheckBox", Id::CreateCheckBox, R::None, I, I, S),
    Dialog("CreateThreeStateCheckBox", Id::CreateThreeStateCheckBox, R::None, I, I, S),
    Dialog("CreateRadioButton", Id::CreateRadioButton, R::None, I, I, S),
    Dialog("CreateEditInteger", Id::CreateEditInteger, R::None, I, I, I, I),
    Dialog("CreateEditReal", Id::CreateEditReal, R::None, I, I, I, F, I),
    Dialog("CreateEditText", Id::CreateEditText, R::None, I, I, S, I),
    Dialog("CreateEditTextBox", Id::CreateEditTextBox, R::None, I, I, S, I, I),
    Dialog("CreateListBox", Id::CreateListBox, R::None, I, I, I, I),
    Dialog("CreateLB", Id::CreateLB, R::None, I, I, I, I),
    Dialog("CreatePullDownMenu", Id::CreatePullDownMenu, R::None, I, I, I),
    Dialog("CreateEnhancedPullDownMenu", Id::CreateEnhancedPullDownMenu, R::None, I, I, I, B),
    Dialog("CreateMarkerPopup", Id::CreateMarkerPopup, R::None, I, I),
    Dialog("CreatePatternPopup", Id::CreatePatternPopup, R::None, I, I),
    Dialog("CreateLineWeightPopup", Id::CreateLineWeightPopup, R::None, I, I),
    Dialog("CreateLineStylePopup", Id::CreateLineStylePopup, R::None, I, I),
    Dialog("CreateLineAttributePopup", Id::CreateLineAttributePopup, R::None, I, I),
    Dialog("CreateColorPopup", Id::CreateColorPopup, R::None, I, I, I),
    Dialog("CreateCustThumbPopup", Id::CreateCustThumbPopup, R::None, I, I, I),
    Dialog("CreateThumbnailPopup", Id::CreateThumbnailPopup, R::None, I, I),
    Dialog("CreateGroupBox", Id::CreateGroupBox, R::None, I, I, S, B),
    Dialog("CreateCheckBoxGroupBox", Id::CreateCheckBoxGroupBox, R::None, I, I, S, B),
    Dialog("CreateRadioButtonGroupBox", Id::CreateRadioButtonGroupBox, R::None, I, I, S, B),
    Dialog("CreatePullDownMenuGroupBox", Id::CreatePullDownMenuGroupBox, R::None, I, I, I, S, B),
    Dialog("CreateTabControl", Id::CreateTabControl, R::None, I, I),
    Dialog("CreateTabPane", Id::CreateTabPane, R::None, I, I, I),
    Dialog("CreateSwapControl", Id::CreateSwapControl, R::None, I, I),
    Dialog("CreateSwapPane", Id::CreateSwapPane, R::None, I, I, I),
    Dialog("CreateStandardIconControl", Id::CreateStandardIconControl, R::None, I, I, I),
    Dialog("CreateImageControl", Id::CreateImageControl, R::None, I, I, I, I, H),
    Dialog("CreateImageControl2", Id::CreateImageControl2, R::None, I, I, I, I, S),
    Dialog("CreateSymbolDisplayControl", Id::CreateSymbolDisplayControl, R::None, I, I, S, I, I, I, I, I),
    Dialog("CreateCustomControl", Id::CreateCustomControl, R::None, I, I, I, I),
    Dialog("CreateTreeControl", Id::CreateTreeControl, R::None, I, I, I, I),
    Dialog("CreateImagePushButton", Id::CreateImagePushButton, R::None, I, I, I, S),
    Dialog("CreateClassPullDownMenu", Id::CreateClassPullDownMenu, R::None, I, I, I),
    Dialog("CreateDesignLayerPullDownMenu", Id::CreateDesignLayerPullDownMenu, R::None, I, I, I),
    Dialog("CreateSheetLayerPullDownMenu", Id::CreateSheetLayerPullDownMenu, R::None, I, I, I),
    Dialog("InsertLBColumn", Id::InsertLBColumn, R::Int, I, I, I, S, I),
    Dialog("InsertLBItem", Id::InsertLBItem, R::Int, I, I, I, S),
    Dialog("SetLBItemInfo", Id::SetLBItemInfo, R::Bool, I, I, I, I, S, I),
    Plain("Len", Id::Len, R::Int, S),
    Plain("GetVersion", Id::GetVersion, R::None, VI, VI, VI, VI),
    Plain("GetResourceString", Id::GetResourceString, R::None, VS, I, I),
    Plain("GetKVRString", Id::GetKVRString, R::None, VS, S, S),
    Plain("GetPluginString", Id::GetPluginString, R::Str, I),
    Plain("Rpstr_GetValueInt", Id::Rpstr_GetValueInt, R::Int, S, I),
};

const std::unordered_map<std::string, const DravelBuiltin*>& Index() {
    static const auto* index = [] {
        auto* map = new std::unordered_map<std::string, const DravelBuiltin*>();
        for (const DravelBuiltin& b : kBuiltins) (*map)[DravelKey(b.name)] = &b;
        return map;
    }();
    return *index;
}

}  // namespace

const DravelBuiltin* FindDravelBuiltin(const std::string& name) {
    auto it = Index().find(DravelKey(name));
    return it == Index().end() ? nullptr : it->second;
}

std::vector<const DravelBuiltin*> DravelBuiltins() {
    std::vector<const DravelBuiltin*> all;
    for (const DravelBuiltin& b : kBuiltins) all.push_back(&b);
    return all;
}

bool FindDravelConstant(const std::string& name, DravelValue& value) {
    const std::string key = DravelKey(name);
    if (key == "true") value = DravelValue::Bool(true);
    else if (key == "false") value = DravelValue::Bool(false);
    else if (key == "nil") value = DravelValue::Nil();
    else if (key == "setupdialogc") value = DravelValue::Int(kDravelSetupDialogC);
    else return false;
    return true;
}

double DravelArgs::Real(size_t i) const {
    const DravelValue& v = values[i];
    return v.kind == DravelValue::Kind::Real ? v.real : static_cast<double>(v.integer);
}

}  // namespace KorvaneSim
