/*
 * Holds the table of every built-in routine with its result, its parameter forms and whether it is
 * a dialog-engine call, and answers lookups on it through an index that is built once and keyed by
 * DravelKey of each name. FindDravelBuiltin and FindDravelConstant compute the same key for the
 * name they are asked about. DravelJSON renders a value for the call log, and JSONString does the
 * escaping for strings and procedure names.
 */
#include "DravelBuiltins.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace KorvaneSim {
namespace {

// ---- the call log's JSON --------------------------------------------------------------------

// The length of the UTF-8 sequence at `i`, or 0 when the bytes there are not one.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    // A sequence cut off by the end of the text gives 0. For example, "\xE2\x82" as the last two
    // bytes needs three, and i + 3 exceeds the size.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, surrogates or values above U+10FFFF.
    if ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) > 0x9F) || (c == 0xF0 && byte(i + 1) < 0x90) ||
        (c == 0xF4 && byte(i + 1) > 0x8F))
        return 0;
    return n;
}

std::string JSONString(std::string_view s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char code[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(code, sizeof code, "\\u%04X", c);
            out += code;
        } else if (c >= 0x80) {
            // Valid UTF-8 stays as it is; any other byte is read as the character of its value.
            if (const size_t n = SequenceLength(s, i)) {
                // A whole valid sequence is copied, and i moves past all of it. The continue skips
                // the single-byte ++i at the bottom. For example, "é" (C3 A9) is copied as two
                // bytes and i grows by 2.
                out.append(s.substr(i, n));
                i += n;
                continue;
            }
            std::snprintf(code, sizeof code, "\\u%04X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out + "\"";
}

// The table's one-letter shorthands stay in a namespace of their own: the host's other files
// may use the same letters for other things.
namespace BuiltinTable {

using P = DravelParam;
using R = DravelResult;
using Id = DravelBuiltinId;
// These are the shorthands the table entries use for parameter forms.
constexpr P I = P::Int, F = P::Real, B = P::Bool, S = P::Str, H = P::Handle, VI = P::VarInt, VS = P::VarStr,
            HD = P::Handler;

template <class... A>
constexpr DravelBuiltin Dialog(const char* name, Id id, R result, A... params) {
    // The dialogCall flag is true, and count is the number of forms given. The params array holds
    // eight entries, so a ninth form would not compile. The longest entry,
    // CreateSymbolDisplayControl, uses all eight. Slots past count are value-initialized to zero,
    // which is DravelParam::Int.
    return {name, id, result, true, static_cast<uint8_t>(sizeof...(A)), {params...}};
}
template <class... A>
constexpr DravelBuiltin Plain(const char* name, Id id, R result, A... params) {
    // The same layout as Dialog, but with dialogCall false, marking a call that is not on the
    // dialog engine.
    return {name, id, result, false, static_cast<uint8_t>(sizeof...(A)), {params...}};
}

// Each entry names its id itself, so table order need not follow the enum. This order is the one
// DravelBuiltins returns. Were two names to give the same key, Index would keep the later entry.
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

}  // namespace BuiltinTable

using BuiltinTable::kBuiltins;

const std::unordered_map<std::string, const DravelBuiltin*>& Index() {
    // The static is initialized once, on first use, and C++ makes that initialization thread-safe.
    // The map is allocated and never freed, so it stays usable during static destruction. Its
    // values point into kBuiltins, which has static storage.
    static const auto* index = [] {
        auto* map = new std::unordered_map<std::string, const DravelBuiltin*>();
        for (const DravelBuiltin& b : kBuiltins) (*map)[DravelKey(b.name)] = &b;
        return map;
    }();
    return *index;
}

}  // namespace

const DravelBuiltin* FindDravelBuiltin(const std::string& name) {
    // The name goes through the same DravelKey as the index keys, so it matches however the key
    // normalizes it.
    auto it = Index().find(DravelKey(name));
    // The result is null when no built-in has that key.
    return it == Index().end() ? nullptr : it->second;
}

std::vector<const DravelBuiltin*> DravelBuiltins() {
    std::vector<const DravelBuiltin*> all;
    // Each call builds a new vector of pointers into the static table, in table order.
    for (const DravelBuiltin& b : kBuiltins) all.push_back(&b);
    return all;
}

bool FindDravelConstant(const std::string& name, DravelValue& value) {
    const std::string key = DravelKey(name);
    // The key is compared with lower-case spellings, e.g. "setupdialogc".
    if (key == "true") value = DravelValue::Bool(true);
    else if (key == "false") value = DravelValue::Bool(false);
    else if (key == "nil") value = DravelValue::Nil();
    else if (key == "setupdialogc") value = DravelValue::Int(kDravelSetupDialogC);
    else return false;
    // On the false path, value is left as the caller passed it.
    return true;
}

std::string DravelJSON(const DravelValue& value) {
    switch (value.kind) {
        // An integer is written in decimal by std::to_string.
        case DravelValue::Kind::Int: return std::to_string(value.integer);
        case DravelValue::Kind::Real: {
            char text[40];
            // Seventeen significant digits are enough to read the same double back. For example,
            // 0.1 is written as 0.10000000000000001.
            std::snprintf(text, sizeof text, "%.17g", value.real);
            return text;
        }
        // A boolean is stored in the integer field, so any nonzero value writes true.
        case DravelValue::Kind::Bool: return value.integer ? "true" : "false";
        case DravelValue::Kind::Str: return JSONString(value.text);
        case DravelValue::Kind::Nil: return "null";
        // A procedure is written as its name as a JSON string. It becomes "" when no routine is
        // attached.
        case DravelValue::Kind::Routine: return JSONString(value.routine ? value.routine->name : "");
    }
    // This is reached only for a kind outside the enumerators the switch lists.
    return "null";
}

double DravelArgs::Real(size_t i) const {
    const DravelValue& v = values[i];
    // An integer argument is widened to double. This lets a Real parameter take either a real or
    // an integer, as DravelParam::Real allows.
    return v.kind == DravelValue::Kind::Real ? v.real : static_cast<double>(v.integer);
}

}  // namespace KorvaneSim
