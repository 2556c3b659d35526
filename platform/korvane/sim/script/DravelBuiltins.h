// The names a script finds without declaring them: the constants TRUE, FALSE, NIL and
// SetupDialogC, and the host's built-in routines with their parameter forms. The table only says
// what a call looks like; what a call does is the host's (DravelCalls, served by SimDravel over
// the dialog engine, or by a stand-in in the fuzz target). A script's own declaration of a name
// hides the built-in of that name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DravelSyntax.h"

namespace KorvaneSim {

class DravelInterpreter;

// The item a dialog handler receives at set-up (the dialog engine's set-up event).
inline constexpr int32_t kDravelSetupDialogC = -12605;

enum class DravelParam : uint8_t {
    Int,      // an integer
    Real,     // a real or an integer
    Bool,     // a boolean
    Str,      // a string
    Handle,   // NIL or an integer
    VarInt,   // an INTEGER or LONGINT variable the call writes
    VarStr,   // a STRING variable the call writes
    Handler,  // NIL or a procedure (VAR item: integer; data: integer)
};

enum class DravelResult : uint8_t { None, Int, Bool, Str };

enum class DravelBuiltinId : uint8_t {
    // dialogs
    CreateLayout, CreateResizableLayout, RunLayoutDialog,
    // placement, alignment, bindings, help
    SetFirstLayoutItem, SetFirstGroupItem, SetRightItem, SetBelowItem, AlignItemEdge, SetEdgeBinding,
    SetProportionalBinding, SetHelpText,
    // items' texts and states
    SetItemText, EnableItem, ShowItem, SetBooleanItem, AddChoice, DisplayTabPane, SetStaticTextStyle,
    SetStaticTextColor,
    // creation
    CreateSeparator, CreateStaticText, CreateCenteredStaticText, CreateStyledStatic, CreatePushButton, CreateControl,
    CreateCheckBox, CreateThreeStateCheckBox, CreateRadioButton, CreateEditInteger, CreateEditReal, CreateEditText,
    CreateEditTextBox, CreateListBox, CreateLB, CreatePullDownMenu, CreateEnhancedPullDownMenu, CreateMarkerPopup,
    CreatePatternPopup, CreateLineWeightPopup, CreateLineStylePopup, CreateLineAttributePopup, CreateColorPopup,
    CreateCustThumbPopup, CreateThumbnailPopup, CreateGroupBox, CreateCheckBoxGroupBox, CreateRadioButtonGroupBox,
    CreatePullDownMenuGroupBox, CreateTabControl, CreateTabPane, CreateSwapControl, CreateSwapPane,
    CreateStandardIconControl, CreateImageControl, CreateImageControl2, CreateSymbolDisplayControl,
    CreateCustomControl, CreateTreeControl, CreateImagePushButton, CreateClassPullDownMenu,
    CreateDesignLayerPullDownMenu, CreateSheetLayerPullDownMenu,
    // list browsers
    InsertLBColumn, InsertLBItem, SetLBItemInfo,
    // strings and the host
    Len, GetVersion, GetResourceString, GetKVRString, GetPluginString, Rpstr_GetValueInt,
};

struct DravelBuiltin {
    const char* name;
    DravelBuiltinId id;
    DravelResult result;
    bool dialogCall;  // a call on the dialog engine: each one goes to the call log
    uint8_t count;
    std::array<DravelParam, 8> params;
};

// The built-in of a name (compared ignoring case), or null.
const DravelBuiltin* FindDravelBuiltin(const std::string& name);
// Every built-in, in table order.
std::vector<const DravelBuiltin*> DravelBuiltins();
// A value as the call log writes it (JSON): numbers, true and false, texts as strings (bytes
// that are not UTF-8 as the characters of their values), NIL as null, a procedure by its name.
std::string DravelJSON(const DravelValue& value);
// The predefined constant of a name (TRUE, FALSE, NIL, SetupDialogC), or false.
bool FindDravelConstant(const std::string& name, DravelValue& value);

// The arguments of one built-in call: each argument's value, and for VAR parameters the storage
// the call writes through Set.
struct DravelArgs {
    std::vector<DravelValue> values;
    std::vector<DravelValue*> targets;  // null except for VAR parameters
    size_t line = 0;
    DravelInterpreter* interpreter = nullptr;

    int32_t Int(size_t i) const { return static_cast<int32_t>(values[i].integer); }
    double Real(size_t i) const;
    bool Bool(size_t i) const { return values[i].integer != 0; }
    const std::string& Str(size_t i) const { return values[i].text; }
    void Set(size_t i, DravelValue value) const { *targets[i] = std::move(value); }
};

// One failed step of a run: its line (0: the line of the call being made), its message and the
// result the run answers.
struct DravelFault {
    size_t line = 0;
    std::string message;
    int32_t code = 0;
};

// The host side of the built-ins.
class DravelCalls {
public:
    virtual ~DravelCalls() = default;
    // Makes the call; throws DravelFault to stop the run.
    virtual DravelValue Call(const DravelBuiltin& builtin, DravelArgs& args) = 0;
};

}  // namespace KorvaneSim
