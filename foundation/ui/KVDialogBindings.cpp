// The dialog's control-to-variable bindings: the adders, the exchange of every binding kind in
// both directions, and the selection state that shows a control as mixed while its parameter
// differs across the selected objects and the user has not changed it.
#include <cstdio>
#include <cstdlib>

#include "foundation/objects/ClassNamingStandards.h"
#include "foundation/tools/CRGBColor.h"
#include "foundation/tools/KVSelectionSupport.h"
#include "foundation/ui/KVDialog.h"
#include "foundation/ui/KVDialogControls.h"
#include "korvane/ISDK.h"
#include "sdk/KCOM.h"
#include "sdk/TXStringArray.h"

namespace KVFC::KVUI {
namespace {

using Tools::CRGBColor;

enum Kind : int32_t {
    kStaticText, kCheckBool, kCheckBoolean, kCheckThreeState, kCheckGroupBox, kColorButton, kEditInteger, kEditReal,
    kEditText, kSlider, kRadioBool, kRadioBoolean, kRadioGroupBox, kPulldownIndex, kPulldownText, kPulldownValue,
    kListBox, kColorPopup, kColorPopupCustom, kPatternPopup, kLineAttributes, kLineStyle, kLineWeight, kMarker,
    kClassPopup, kFunctions
};

constexpr RGBColor kBlack{0, 0, 0};

// Shown: the control can show the variable (same or changed); mixed otherwise.
struct SelectionState {
    // Both flags start true, so a binding with no selection support or no parameter name is always
    // shown and always written back. Example: same=false and changed=false gives mixed; same=false
    // and changed=true shows the dialog's own variable.
    bool same = true;
    bool changed = true;
    bool Shown() const { return same || changed; }
};

// One binding being exchanged.
struct Exchange {
    // Built afresh for each binding in ExchangeDDXData and passed as const. The bound variables
    // are still written through it, because only the references are const.
    KVDialog& dialog;
    KVDDXBinding& binding;
    SelectionState state;

    // Casts the untyped pointer back to the type the adder stored. Callers must ask for that same
    // type, for example int16_t for kPulldownIndex. HasVariables has already rejected a null
    // pointer before any To or From function runs.
    template <class V>
    V& Variable() const { return *static_cast<V*>(binding.variable); }
    // Only line attributes (the weight) and the class popup (the selection index) read this
    // through Second. HasVariables requires it to be non-null for both.
    template <class V>
    V& Second() const { return *static_cast<V*>(binding.secondVariable); }
    void SetMixed(bool mixed) const {
        // When gSDK is null, the mixed look is neither set nor cleared, and the exchange goes on
        // without it.
        if (gSDK) gSDK->SetItemMixedState(dialog.GetDialogID(), binding.controlID, mixed);
    }
    // The colour variables hold an RGBColor or, as the record notes, a Tools::CRGBColor.
    RGBColor Color(void* variable) const {
        // Pattern popups pass their fore and back pointers here. A null pointer reads as black
        // instead of being dereferenced.
        if (!variable) return kBlack;
        // colorObjects is set only by the CRGBColor overloads of the adders. It selects which
        // layout the pointer is cast to, both here and in SetColor.
        return binding.colorObjects ? static_cast<CRGBColor*>(variable)->GetRGBColor() : *static_cast<RGBColor*>(variable);
    }
    void SetColor(void* variable, const RGBColor& color) const {
        // A null colour pointer is skipped, so a pattern popup bound without a back colour writes
        // back only its pattern and fore colour.
        if (!variable) return;
        if (binding.colorObjects) static_cast<CRGBColor*>(variable)->AssignRGBColor(color);
        else *static_cast<RGBColor*>(variable) = color;
    }
};

// The swap of a colour popup bound with its swap flag.
RGBColor SwappedIfAsked(const Exchange& x, const RGBColor& color) {
    // option holds the swap flag from AddDDX_ColorPopup. The same call is applied when filling the
    // control and when reading it back.
    return x.binding.option ? CRGBColor::SwapBlackAndWhiteIfPreferred(color) : color;
}

// Uses a fixed six-decimal format, so 2.5 becomes "2.500000". Functions bindings without toText
// and GetBoundValueText share this format.
TXString FormatReal(double value) {
    TXString text;
    text.Format("%f", value);
    return text;
}

// toText is optional. When it is missing, the value falls back to FormatReal, so 0.25 shows as
// "0.250000".
TXString FunctionText(const KVDDXBinding& binding, double value) {
    if (!binding.toText) return FormatReal(value);
    TXString text;
    binding.toText(value, text);
    return text;
}

// ---- the exchange of each kind: to the control, and back (only when changed) ---------------

template <class T>
void Nothing(T&, const Exchange&) {}

// A mixed parameter shows as empty text. The static-text row pairs this with Nothing, so static
// text never writes back to its variable.
void StaticTextTo(KVStaticTextCtrl& c, const Exchange& x) { c.SetText(x.state.Shown() ? x.Variable<TXString>() : TXString()); }

template <class V>
void CheckTo(KVCheckButtonCtrl& c, const Exchange& x) {
    // Any non-zero value counts as checked. A mixed parameter uses the three-state value 2 instead
    // of a plain check.
    if (x.state.Shown()) c.SetChecked(x.Variable<V>() != 0);
    else c.SetThreeState(2);
}
// Reached only when the parameter is changed, or when the binding has no selection parameter,
// because ExchangeDDXData filters first.
void CheckBoolFrom(KVCheckButtonCtrl& c, const Exchange& x) { x.Variable<bool>() = c.IsChecked(); }
void CheckBooleanFrom(KVCheckButtonCtrl& c, const Exchange& x) { x.Variable<Boolean>() = c.IsChecked() ? 1 : 0; }

void ThreeStateTo(KVCheckButtonCtrl& c, const Exchange& x) {
    const int16_t value = x.Variable<int16_t>();
    // Example mapping: mixed, or -1, gives 2; 1 gives 1; any other value, such as 0 or 5, gives 0.
    c.SetThreeState(!x.state.Shown() || value == -1 ? 2 : value == 1 ? 1 : 0);
}
void ThreeStateFrom(KVCheckButtonCtrl& c, const Exchange& x) {
    // The reverse mapping turns 2 back into -1. Any other state leaves the variable untouched.
    switch (c.GetThreeState()) {
        case 0: x.Variable<int16_t>() = 0; break;
        case 1: x.Variable<int16_t>() = 1; break;
        case 2: x.Variable<int16_t>() = -1; break;
        default: break;
    }
}

void CheckGroupTo(KVCheckGroupBoxCtrl& c, const Exchange& x) {
    // The mixed look for a group box goes straight to the SDK's three-state call rather than
    // through the wrapper. Without gSDK, nothing is shown.
    if (x.state.Shown()) c.SetChecked(x.Variable<bool>());
    else if (gSDK) gSDK->SetThreeStateCheckBoxState(x.dialog.GetDialogID(), x.binding.controlID, 2);
}
void CheckGroupFrom(KVCheckGroupBoxCtrl& c, const Exchange& x) { x.Variable<bool>() = c.IsChecked(); }

// Never checks the selection state. Because IgnoresSelection lists this kind, ColorButtonFrom runs
// even when the parameter is unchanged.
void ColorButtonTo(KVColorButtonCtrl& c, const Exchange& x) { c.SetColor(x.Color(x.binding.variable)); }
void ColorButtonFrom(KVColorButtonCtrl& c, const Exchange& x) { x.SetColor(x.binding.variable, c.GetColor()); }

void EditIntegerTo(KVEditIntegerCtrl& c, const Exchange& x) {
    // A mixed parameter shows as an empty field, not a zero.
    if (x.state.Shown()) c.SetValue(x.Variable<int32_t>());
    else c.SetText(TXString());
}
void EditIntegerFrom(KVEditIntegerCtrl& c, const Exchange& x) { x.Variable<int32_t>() = c.GetValue(); }

void EditRealTo(KVEditRealCtrl& c, const Exchange& x) {
    // option carries the editKind from AddDDX_EditReal. The same kind is used in both directions,
    // so a value is read back in the form it was shown.
    if (x.state.Shown()) c.SetValue(x.Variable<double>(), static_cast<int16_t>(x.binding.option));
    else c.SetText(TXString());
}
void EditRealFrom(KVEditRealCtrl& c, const Exchange& x) {
    x.Variable<double>() = c.GetValue(static_cast<int16_t>(x.binding.option));
}

void SetEditText(KVEditTextCtrl& c, bool multiLine, const TXString& text) {
    // multiLine arrives through the option field as 1 or 0, set by AddDDX_EditText or
    // AddDDX_Functions.
    if (multiLine) c.SetMultilineEditText(text);
    else c.SetEditText(text);
}
// Both kinds are read as the item's string (599): the handle of a multi-line text (840) holds
// only the code page's bytes, and what the user typed beyond them would come back as "?".
TXString GetEditText(KVEditTextCtrl& c) {
    TXString text;
    c.GetEditText(text);
    return text;
}

void EditTextTo(KVEditTextCtrl& c, const Exchange& x) {
    if (x.state.Shown()) SetEditText(c, x.binding.option != 0, x.Variable<TXString>());
    else c.SetText(TXString());
}
void EditTextFrom(KVEditTextCtrl& c, const Exchange& x) { x.Variable<TXString>() = GetEditText(c); }

// Like the colour button, the slider ignores the selection state, and its From side runs whether
// or not the parameter changed.
void SliderTo(KVSliderCtrl& c, const Exchange& x) { c.SetValue(x.Variable<int32_t>()); }
void SliderFrom(KVSliderCtrl& c, const Exchange& x) { x.Variable<int32_t>() = c.GetValue(); }

template <class V>
void RadioTo(KVRadioButtonCtrl& c, const Exchange& x) { c.SetChecked(x.state.Shown() && x.Variable<V>() != 0); }
void RadioBoolFrom(KVRadioButtonCtrl& c, const Exchange& x) { x.Variable<bool>() = c.IsChecked(); }
void RadioBooleanFrom(KVRadioButtonCtrl& c, const Exchange& x) { x.Variable<Boolean>() = c.IsChecked() ? 1 : 0; }

void RadioGroupTo(KVRadioGroupBoxCtrl& c, const Exchange& x) {
    // Mixed is shown through the SDK's mixed state rather than by unchecking the box.
    if (x.state.Shown()) c.SetChecked(x.Variable<bool>());
    else x.SetMixed(true);
}
void RadioGroupFrom(KVRadioGroupBoxCtrl& c, const Exchange& x) { x.Variable<bool>() = c.IsChecked(); }

// -1 is passed for a mixed parameter. The text and value kinds pass the same -1.
void PulldownIndexTo(KVPullDownMenuCtrl& c, const Exchange& x) { c.SelectIndex(x.state.Shown() ? x.Variable<int16_t>() : -1); }
void PulldownIndexFrom(KVPullDownMenuCtrl& c, const Exchange& x) {
    // The selected index is narrowed to the 16-bit variable the adder took.
    x.Variable<int16_t>() = static_cast<int16_t>(c.GetSelectedIndex());
}
void PulldownTextTo(KVPullDownMenuCtrl& c, const Exchange& x) {
    // Selects the item whose text matches the variable.
    if (x.state.Shown()) c.SelectItemByText(x.Variable<TXString>());
    else c.SelectIndex(-1);
}
void PulldownTextFrom(KVPullDownMenuCtrl& c, const Exchange& x) { x.Variable<TXString>() = c.GetSelectedText(); }
void PulldownValueTo(KVPullDownMenuCtrl& c, const Exchange& x) {
    if (x.state.Shown()) c.SelectByValue(x.Variable<int32_t>());
    else c.SelectIndex(-1);
}
void PulldownValueFrom(KVPullDownMenuCtrl& c, const Exchange& x) {
    x.Variable<int32_t>() = static_cast<int32_t>(c.GetSelectedValue());
}

void ListBoxTo(KVListBoxCtrl& c, const Exchange& x) {
    // A mixed parameter clears every selection instead of selecting an index.
    if (x.state.Shown()) c.SelectIndex(x.Variable<int16_t>());
    else c.DeselectAll();
}
void ListBoxFrom(KVListBoxCtrl& c, const Exchange& x) { x.Variable<int16_t>() = static_cast<int16_t>(c.GetSelectedIndex()); }

void ColorPopupTo(KVColorPopupCtrl& c, const Exchange& x) {
    // The variable is read in its own layout, swapped if the binding asks for it, then wrapped as
    // a CRGBColor for the control.
    if (x.state.Shown()) c.SetColor(CRGBColor(SwappedIfAsked(x, x.Color(x.binding.variable))));
    else x.SetMixed(true);
}
void ColorPopupFrom(KVColorPopupCtrl& c, const Exchange& x) {
    // The colour is read first. When the selection differed, the mixed look is cleared and the
    // colour is read again, so what gets stored is what the control holds after leaving the mixed
    // state.
    CRGBColor color;
    c.GetColor(color);
    if (!x.state.same) {
        x.SetMixed(false);
        c.GetColor(color);
    }
    x.SetColor(x.binding.variable, SwappedIfAsked(x, color.GetRGBColor()));
}

void ColorCustomTo(KVColorPopupCustomCtrl& c, const Exchange& x) {
    if (x.state.Shown()) c.SetColorIndex(static_cast<int16_t>(x.Variable<Uint16>()));
    else x.SetMixed(true);
}
void ColorCustomFrom(KVColorPopupCustomCtrl& c, const Exchange& x) {
    // Follows the same read, clear, reread order as ColorPopupFrom, but for a colour index.
    Uint16 index = static_cast<Uint16>(c.GetColorIndex());
    if (!x.state.same) {
        x.SetMixed(false);
        index = static_cast<Uint16>(c.GetColorIndex());
    }
    x.Variable<Uint16>() = index;
}

// Without a back colour variable the control's own back colour is written back unchanged.
void PatternTo(KVPatternPopupCtrl& c, const Exchange& x) {
    // Mixed returns early, leaving the control's pattern and colours as they were.
    if (!x.state.Shown()) {
        x.SetMixed(true);
        return;
    }
    CRGBColor back;
    // Without a back colour variable, the control's current back colour is fetched so that
    // SetPattern can pass it through unchanged.
    if (x.binding.thirdVariable) {
        back = CRGBColor(x.Color(x.binding.thirdVariable));
    } else {
        int16_t pattern = 0;
        CRGBColor fore;
        c.GetPattern(pattern, fore, back);
    }
    // The fore colour pointer is always present here, because HasVariables requires it for pattern
    // popups.
    c.SetPattern(x.Variable<int16_t>(), CRGBColor(x.Color(x.binding.secondVariable)), back);
}
void PatternFrom(KVPatternPopupCtrl& c, const Exchange& x) {
    int16_t pattern = 0;
    CRGBColor fore, back;
    // Read, then clear the mixed look and read again when the selection differed, as the colour
    // popups do.
    c.GetPattern(pattern, fore, back);
    if (!x.state.same) {
        x.SetMixed(false);
        c.GetPattern(pattern, fore, back);
    }
    x.Variable<int16_t>() = pattern;
    x.SetColor(x.binding.secondVariable, fore.GetRGBColor());
    // A null back pointer is skipped inside SetColor.
    x.SetColor(x.binding.thirdVariable, back.GetRGBColor());
}

void LineAttributesTo(KVLineAttributePopupCtrl& c, const Exchange& x) {
    if (x.state.Shown()) c.SetLineAttributes(x.Variable<int16_t>(), x.Second<int16_t>());
    else x.SetMixed(true);
}
void LineAttributesFrom(KVLineAttributePopupCtrl& c, const Exchange& x) {
    int16_t style = 0, weight = 0;
    // Unlike the popups above, after clearing the mixed look this writes the read values back into
    // the control instead of reading again.
    c.GetLineAttributes(style, weight);
    if (!x.state.same) {
        x.SetMixed(false);
        c.SetLineAttributes(style, weight);
    }
    x.Variable<int16_t>() = style;
    x.Second<int16_t>() = weight;
}

// A popup of one 16-bit value: shown or mixed; read back, the mixed look cleared and the value
// written back into the control when the selection differed.
template <class T, int16_t (T::*Get)() const, void (T::*Set)(int16_t)>
void OneValueTo(T& c, const Exchange& x) {
    // Get and Set are the control's member functions. The table instantiates this pair for the
    // line style and line weight popups.
    if (x.state.Shown()) (c.*Set)(x.Variable<int16_t>());
    else x.SetMixed(true);
}
template <class T, int16_t (T::*Get)() const, void (T::*Set)(int16_t)>
void OneValueFrom(T& c, const Exchange& x) {
    // The value is read before the mixed look is cleared, then set again so the control keeps
    // showing it.
    const int16_t value = (c.*Get)();
    if (!x.state.same) {
        x.SetMixed(false);
        (c.*Set)(value);
    }
    x.Variable<int16_t>() = value;
}

void MarkerTo(KVMarkerPopupCtrl& c, const Exchange& x) {
    if (x.state.Shown()) c.SetMarker(x.Variable<SMarkerPopupValue>());
    else x.SetMixed(true);
}
void MarkerFrom(KVMarkerPopupCtrl& c, const Exchange& x) {
    // marker starts as a copy of the variable rather than a default value before GetMarker fills
    // it.
    SMarkerPopupValue marker = x.Variable<SMarkerPopupValue>();
    c.GetMarker(marker);
    if (!x.state.same) {
        x.SetMixed(false);
        c.SetMarker(marker);
    }
    x.Variable<SMarkerPopupValue>() = marker;
}

void ClassPopupTo(KVChooseClassPopupCtrl& c, const Exchange& x) {
    if (!x.state.Shown()) {
        x.SetMixed(true);
        return;
    }
    // Filling the control also writes the variables. A selection of -1 means "find by name": the
    // standard form of the name is selected and its index is stored. Any other index wins, and the
    // name is overwritten from the control. Example: with selection 3, item 3 is selected and name
    // becomes that item's class name.
    int16_t& selection = x.Second<int16_t>();
    TXString& name = x.Variable<TXString>();
    if (selection == -1) {
        c.SelectClass(KVObjects::GetStandardClassName(name));
        selection = static_cast<int16_t>(c.GetSelectedIndex());
    } else {
        c.SelectIndex(selection);
        c.GetSelectedClassName(name);
    }
}
void ClassPopupFrom(KVChooseClassPopupCtrl& c, const Exchange& x) {
    // Clears the mixed look every time, not only when the selection differed. The name is
    // converted back from its standard form, the reverse of the lookup done when filling the
    // control.
    x.SetMixed(false);
    x.Second<int16_t>() = static_cast<int16_t>(c.GetSelectedIndex());
    TXString name;
    c.GetSelectedClassName(name);
    x.Variable<TXString>() = KVObjects::GetClassNameFromStandard(name);
}

void FunctionsTo(KVEditTextCtrl& c, const Exchange& x) {
    if (x.state.Shown()) SetEditText(c, x.binding.option != 0, FunctionText(x.binding, x.Variable<double>()));
    else c.SetText(TXString());
}
void FunctionsFrom(KVEditTextCtrl& c, const Exchange& x) {
    // fromText is optional. The fallback atof reads a leading number and gives 0 for text without
    // one, so "abc" stores 0.0.
    const TXString text = GetEditText(c);
    x.Variable<double>() = x.binding.fromText ? x.binding.fromText(text) : std::atof(text.GetCharPtr());
}

// ---- the table of kinds ----------------------------------------------------------------------

// Fetches the kind's wrapper from the registry and moves the value one way; false when the
// wrapper cannot be had.
template <class T, void (*To)(T&, const Exchange&), void (*From)(T&, const Exchange&)>
bool Move(const Exchange& x, bool toControls) {
    // A control whose wrapper cannot be found is skipped for this exchange, without touching its
    // variable.
    T* control = x.dialog.GetControlByID<T>(x.binding.controlID);
    if (!control) return false;
    if (toControls) To(*control, x);
    else From(*control, x);
    return true;
}

struct KindRow {
    Kind kind;
    // Each row holds one Move instance that pairs a control type with its To and From functions.
    bool (*move)(const Exchange&, bool toControls);
};

constexpr KindRow kKinds[] = {
    {kStaticText, Move<KVStaticTextCtrl, StaticTextTo, Nothing>},
    {kCheckBool, Move<KVCheckButtonCtrl, CheckTo<bool>, CheckBoolFrom>},
    {kCheckBoolean, Move<KVCheckButtonCtrl, CheckTo<Boolean>, CheckBooleanFrom>},
    {kCheckThreeState, Move<KVCheckButtonCtrl, ThreeStateTo, ThreeStateFrom>},
    {kCheckGroupBox, Move<KVCheckGroupBoxCtrl, CheckGroupTo, CheckGroupFrom>},
    {kColorButton, Move<KVColorButtonCtrl, ColorButtonTo, ColorButtonFrom>},
    {kEditInteger, Move<KVEditIntegerCtrl, EditIntegerTo, EditIntegerFrom>},
    {kEditReal, Move<KVEditRealCtrl, EditRealTo, EditRealFrom>},
    {kEditText, Move<KVEditTextCtrl, EditTextTo, EditTextFrom>},
    {kSlider, Move<KVSliderCtrl, SliderTo, SliderFrom>},
    {kRadioBool, Move<KVRadioButtonCtrl, RadioTo<bool>, RadioBoolFrom>},
    {kRadioBoolean, Move<KVRadioButtonCtrl, RadioTo<Boolean>, RadioBooleanFrom>},
    {kRadioGroupBox, Move<KVRadioGroupBoxCtrl, RadioGroupTo, RadioGroupFrom>},
    {kPulldownIndex, Move<KVPullDownMenuCtrl, PulldownIndexTo, PulldownIndexFrom>},
    {kPulldownText, Move<KVPullDownMenuCtrl, PulldownTextTo, PulldownTextFrom>},
    {kPulldownValue, Move<KVPullDownMenuCtrl, PulldownValueTo, PulldownValueFrom>},
    {kListBox, Move<KVListBoxCtrl, ListBoxTo, ListBoxFrom>},
    {kColorPopup, Move<KVColorPopupCtrl, ColorPopupTo, ColorPopupFrom>},
    {kColorPopupCustom, Move<KVColorPopupCustomCtrl, ColorCustomTo, ColorCustomFrom>},
    {kPatternPopup, Move<KVPatternPopupCtrl, PatternTo, PatternFrom>},
    {kLineAttributes, Move<KVLineAttributePopupCtrl, LineAttributesTo, LineAttributesFrom>},
    {kLineStyle, Move<KVLineStylePopupCtrl, OneValueTo<KVLineStylePopupCtrl, &KVLineStylePopupCtrl::GetLineStyle, &KVLineStylePopupCtrl::SetLineStyle>,
                      OneValueFrom<KVLineStylePopupCtrl, &KVLineStylePopupCtrl::GetLineStyle, &KVLineStylePopupCtrl::SetLineStyle>>},
    {kLineWeight, Move<KVLineWeightPopupCtrl, OneValueTo<KVLineWeightPopupCtrl, &KVLineWeightPopupCtrl::GetLineWeight, &KVLineWeightPopupCtrl::SetLineWeight>,
                       OneValueFrom<KVLineWeightPopupCtrl, &KVLineWeightPopupCtrl::GetLineWeight, &KVLineWeightPopupCtrl::SetLineWeight>>},
    {kMarker, Move<KVMarkerPopupCtrl, MarkerTo, MarkerFrom>},
    {kClassPopup, Move<KVChooseClassPopupCtrl, ClassPopupTo, ClassPopupFrom>},
    {kFunctions, Move<KVEditTextCtrl, FunctionsTo, FunctionsFrom>},
};
// Ties the table's length to the last kind, so ExchangeDDXData can index the table by kind after
// its range check.
static_assert(std::size(kKinds) == kFunctions + 1);

constexpr bool TableInKindOrder() {
    // Runs at compile time, so a row out of enum order fails the build instead of exchanging with
    // the wrong control type.
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (kKinds[i].kind != static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(TableInKindOrder());

// Kinds 5 and 9 move their values whatever the selection says.
bool IgnoresSelection(int32_t kind) { return kind == kColorButton || kind == kSlider; }

// Kinds 20 and 24 need both variables; a pattern popup needs its pattern and fore colour.
bool HasVariables(const KVDDXBinding& binding) {
    // Every kind needs its main variable. Bindings without one are skipped whole.
    if (!binding.variable) return false;
    switch (binding.kind) {
        case kPatternPopup: case kLineAttributes: case kClassPopup: return binding.secondVariable != nullptr;
        default: return true;
    }
}

SelectionState StateOf(const Tools::KVSelectionSupport* support, const KVDDXBinding& binding) {
    SelectionState state;
    // With no support or an empty parameter name, the defaults (same and changed both true) are
    // kept.
    if (!support || binding.paramName.GetLength() == 0) return state;
    // The return values of these two calls are not checked. Whatever they leave in the flags is
    // used.
    support->IsParamSame(binding.paramName, state.same, static_cast<uint32_t>(binding.bitMask));
    support->IsParamChanged(binding.paramName, state.changed, static_cast<uint32_t>(binding.bitMask));
    // For line attributes, the weight parameter is folded in with mask 0, but only when the query
    // succeeds. Example: style same and weight different gives same=false, so the popup shows
    // mixed.
    if (binding.kind == kLineAttributes) {
        bool same = true, changed = true;
        if (support->IsParamSame(binding.secondParamName, same, 0)) state.same = state.same && same;
        if (support->IsParamChanged(binding.secondParamName, changed, 0)) state.changed = state.changed && changed;
    }
    return state;
}

bool IsEditKind(int32_t kind) { return kind == kEditInteger || kind == kEditReal || kind == kEditText || kind == kFunctions; }
bool IsRadioKind(int32_t kind) { return kind == kRadioBool || kind == kRadioBoolean || kind == kRadioGroupBox; }

}  // namespace

// ---- adders -----------------------------------------------------------------------------------

void KVDialog::AddBinding(KVDDXBinding binding) {
    // When there is no binding list, every adder silently drops its binding.
    if (fBindings) fBindings->push_back(std::move(binding));
}

namespace {

// bitMask defaults to 0 and is passed to the selection support with each query on this binding.
KVDDXBinding Record(int32_t kind, int32_t controlID, void* variable, const TXString& paramName, int32_t bitMask = 0) {
    KVDDXBinding binding;
    binding.kind = kind;
    binding.controlID = controlID;
    binding.variable = variable;
    binding.paramName = paramName;
    binding.bitMask = bitMask;
    return binding;
}

KVDDXBinding WithOption(KVDDXBinding binding, int32_t option) {
    binding.option = option;
    return binding;
}

KVDDXBinding WithColors(KVDDXBinding binding, bool colorObjects) {
    binding.colorObjects = colorObjects;
    return binding;
}

KVDDXBinding PatternRecord(int32_t controlID, int16_t* pattern, void* fore, void* back, const TXString& paramName,
                           bool colorObjects) {
    // The pattern goes in as the main variable, fore as the second and back as the third. Only the
    // pattern and fore colour are required.
    KVDDXBinding binding = WithColors(Record(kPatternPopup, controlID, pattern, paramName), colorObjects);
    binding.secondVariable = fore;
    binding.thirdVariable = back;
    return binding;
}

}  // namespace

// Each adder stores its pointer untyped, and the kind decides which type it is cast back to. The
// pointers are dereferenced on every exchange, so they must stay valid until ClearDDX or the end
// of the dialog.
void KVDialog::AddDDX_StaticText(int32_t id, TXString* value, const TXString& name) { AddBinding(Record(kStaticText, id, value, name)); }
void KVDialog::AddDDX_CheckButton(int32_t id, bool* value, const TXString& name) { AddBinding(Record(kCheckBool, id, value, name)); }
// The bitMask form passes the mask through to IsParamSame, IsParamChanged and SetParamChanged for
// this binding.
void KVDialog::AddDDX_CheckButton(int32_t id, bool* value, int32_t bitMask, const TXString& name) {
    AddBinding(Record(kCheckBool, id, value, name, bitMask));
}
void KVDialog::AddDDX_CheckButton(int32_t id, Boolean* value, const TXString& name) {
    AddBinding(Record(kCheckBoolean, id, value, name));
}
void KVDialog::AddDDX_CheckButton(int32_t id, Boolean* value, int32_t bitMask, const TXString& name) {
    AddBinding(Record(kCheckBoolean, id, value, name, bitMask));
}
void KVDialog::AddDDX_CheckButton(int32_t id, int16_t* value, const TXString& name) {
    AddBinding(Record(kCheckThreeState, id, value, name));
}
void KVDialog::AddDDX_CheckButton(int32_t id, int16_t* value, int32_t bitMask, const TXString& name) {
    AddBinding(Record(kCheckThreeState, id, value, name, bitMask));
}
void KVDialog::AddDDX_CheckGroupBox(int32_t id, bool* value, const TXString& name) {
    AddBinding(Record(kCheckGroupBox, id, value, name));
}
void KVDialog::AddDDX_CheckGroupBox(int32_t id, bool* value, int32_t bitMask, const TXString& name) {
    AddBinding(Record(kCheckGroupBox, id, value, name, bitMask));
}
void KVDialog::AddDDX_ColorButton(int32_t id, RGBColor* value, const TXString& name) {
    AddBinding(Record(kColorButton, id, value, name));
}
// Marks the pointer as a CRGBColor so that Color and SetColor cast it that way.
void KVDialog::AddDDX_ColorButton(int32_t id, Tools::CRGBColor* value, const TXString& name) {
    AddBinding(WithColors(Record(kColorButton, id, value, name), true));
}
void KVDialog::AddDDX_EditInteger(int32_t id, int32_t* value, const TXString& name) {
    AddBinding(Record(kEditInteger, id, value, name));
}
// editKind is stored as the option and narrowed to int16_t on each exchange.
void KVDialog::AddDDX_EditReal(int32_t id, double* value, int32_t editKind, const TXString& name) {
    AddBinding(WithOption(Record(kEditReal, id, value, name), editKind));
}
void KVDialog::AddDDX_EditText(int32_t id, TXString* value, bool multiLine, const TXString& name) {
    AddBinding(WithOption(Record(kEditText, id, value, name), multiLine ? 1 : 0));
}
void KVDialog::AddDDX_Slider(int32_t id, int32_t* value, const TXString& name) { AddBinding(Record(kSlider, id, value, name)); }
void KVDialog::AddDDX_RadioButton(int32_t id, bool* value, const TXString& name) {
    AddBinding(Record(kRadioBool, id, value, name));
}
void KVDialog::AddDDX_RadioButton(int32_t id, Boolean* value, const TXString& name) {
    AddBinding(Record(kRadioBoolean, id, value, name));
}
void KVDialog::AddDDX_RadioGroupBox(int32_t id, bool* value, const TXString& name) {
    AddBinding(Record(kRadioGroupBox, id, value, name));
}
void KVDialog::AddDDX_PulldownMenu(int32_t id, int16_t* index, const TXString& name) {
    AddBinding(Record(kPulldownIndex, id, index, name));
}
void KVDialog::AddDDX_PulldownMenu(int32_t id, TXString* text, const TXString& name) {
    AddBinding(Record(kPulldownText, id, text, name));
}
void KVDialog::AddDDX_PulldownMenu(int32_t id, int32_t* value, const TXString& name) {
    AddBinding(Record(kPulldownValue, id, value, name));
}
void KVDialog::AddDDX_ListBox(int32_t id, int16_t* index, const TXString& name) { AddBinding(Record(kListBox, id, index, name)); }
// The swap flag becomes option 1 or 0, which SwappedIfAsked reads.
void KVDialog::AddDDX_ColorPopup(int32_t id, RGBColor* value, bool swap, const TXString& name) {
    AddBinding(WithOption(Record(kColorPopup, id, value, name), swap ? 1 : 0));
}
void KVDialog::AddDDX_ColorPopup(int32_t id, Tools::CRGBColor* value, bool swap, const TXString& name) {
    AddBinding(WithColors(WithOption(Record(kColorPopup, id, value, name), swap ? 1 : 0), true));
}
void KVDialog::AddDDX_ColorPopupCustom(int32_t id, Uint16* colorIndex, const TXString& name) {
    AddBinding(Record(kColorPopupCustom, id, colorIndex, name));
}
void KVDialog::AddDDX_PatternPopup(int32_t id, int16_t* pattern, RGBColor* fore, RGBColor* back, const TXString& name) {
    AddBinding(PatternRecord(id, pattern, fore, back, name, false));
}
void KVDialog::AddDDX_PatternPopup(int32_t id, int16_t* pattern, Tools::CRGBColor* fore, Tools::CRGBColor* back,
                                   const TXString& name) {
    AddBinding(PatternRecord(id, pattern, fore, back, name, true));
}
// With empty parameter names, StateOf returns the defaults, so the popup is always shown and
// always written back.
void KVDialog::AddDDX_LineAttribsPopup(int32_t id, int16_t* lineStyle, int16_t* lineWeight) {
    AddDDX_LineAttribsPopup(id, lineStyle, lineWeight, TXString(), TXString());
}
void KVDialog::AddDDX_LineAttribsPopup(int32_t id, int16_t* lineStyle, int16_t* lineWeight, const TXString& styleName,
                                       const TXString& weightName) {
    // secondParamName is the weight's parameter. StateOf and UpdateBoundValueFromEvent use it with
    // mask 0.
    KVDDXBinding binding = Record(kLineAttributes, id, lineStyle, styleName);
    binding.secondVariable = lineWeight;
    binding.secondParamName = weightName;
    AddBinding(std::move(binding));
}
void KVDialog::AddDDX_LineStylePopup(int32_t id, int16_t* lineStyle, const TXString& name) {
    AddBinding(Record(kLineStyle, id, lineStyle, name));
}
void KVDialog::AddDDX_LineWeightPopup(int32_t id, int16_t* lineWeight, const TXString& name) {
    AddBinding(Record(kLineWeight, id, lineWeight, name));
}
void KVDialog::AddDDX_MarkerPopup(int32_t id, SMarkerPopupValue* marker, const TXString& name) {
    AddBinding(Record(kMarker, id, marker, name));
}

void KVDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, int16_t* selection) {
    // The parameter name is empty, so StateOf always gives the defaults for class popups.
    KVDDXBinding binding = Record(kClassPopup, id, className, TXString());
    binding.secondVariable = selection;
    AddBinding(std::move(binding));
}

void KVDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, int16_t* selection, const TXString& extraEntry) {
    // Returning before the add keeps back() from running on an empty or missing list.
    if (!fBindings) return;
    AddDDX_ChooseClassPopup(id, className, selection);
    // For class popups, secondParamName holds the extra entry's text. If no popup wrapper is
    // found, the binding is still added but no entry is.
    fBindings->back().secondParamName = extraEntry;
    if (KVChooseClassPopupCtrl* popup = GetChooseClassPopupCtrlByID(id)) popup->AddEntry(extraEntry);
}

void KVDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, int16_t* selection, const TXString& extraEntry,
                                       const TXStringArray& names) {
    if (!fBindings) return;
    AddDDX_ChooseClassPopup(id, className, selection);
    fBindings->back().secondParamName = extraEntry;
    if (KVChooseClassPopupCtrl* popup = GetChooseClassPopupCtrlByID(id)) {
        // The given names are added first, and the extra entry is added last.
        for (size_t i = 0; i < names.GetSize(); ++i) popup->AddEntry(names.GetAt(i));
        popup->AddEntry(extraEntry);
    }
}

void KVDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, int16_t* selection, const TXStringArray& names) {
    if (!fBindings) return;
    AddDDX_ChooseClassPopup(id, className, selection);
    if (KVChooseClassPopupCtrl* popup = GetChooseClassPopupCtrlByID(id))
        for (size_t i = 0; i < names.GetSize(); ++i) popup->AddEntry(names.GetAt(i));
}

void KVDialog::AddDDX_Functions(int32_t id, double* value, std::function<void(double, TXString&)> toText,
                                std::function<double(const TXString&)> fromText, bool multiLine, const TXString& name) {
    KVDDXBinding binding = WithOption(Record(kFunctions, id, value, name), multiLine ? 1 : 0);
    binding.toText = std::move(toText);
    binding.fromText = std::move(fromText);
    AddBinding(std::move(binding));
}

void KVDialog::ClearDDX() {
    // Only the bindings are removed. The variables they pointed to are untouched.
    if (fBindings) fBindings->clear();
}

// ---- exchange ---------------------------------------------------------------------------------

void KVDialog::ExchangeDDX(bool toControls) { ExchangeDDXData(toControls, -1, false); }
// Exchanges only the bindings on controlID.
void KVDialog::ExchangeDDXForControl(bool toControls, int32_t controlID) { ExchangeDDXData(toControls, controlID, false); }
// Exchanges every binding except those on controlID.
void KVDialog::ExchangeDDXExceptControl(bool toControls, int32_t controlID) {
    ExchangeDDXData(toControls, controlID, true);
}

// Bindings are exchanged in the order they were added.
void KVDialog::ExchangeDDXData(bool toControls, int32_t controlID, bool except) {
    if (!fBindings) return;
    // By index: a control handler reached through a wrapper may not add bindings, but the list
    // must stay valid if it does.
    for (size_t i = 0; i < fBindings->size(); ++i) {
        KVDDXBinding& binding = (*fBindings)[i];
        // A controlID of -1 takes every binding. Example: for control 5, with except=false every
        // other control is skipped; with except=true only control 5 is skipped.
        if (controlID != -1 && (binding.controlID == controlID) == except) continue;
        // Kinds outside the table, and bindings missing a required variable, are skipped instead
        // of indexing past kKinds.
        if (binding.kind < 0 || static_cast<size_t>(binding.kind) >= std::size(kKinds) || !HasVariables(binding)) continue;
        // The state is queried fresh for each binding on each exchange, so edits recorded since
        // the last exchange take effect.
        const Exchange exchange{*this, binding, StateOf(fSelectionSupport, binding)};
        // Reading back skips parameters the user has not changed, so a mixed, untouched parameter
        // keeps each object's value. Colour buttons and sliders are written back regardless.
        if (!toControls && !exchange.state.changed && !IgnoresSelection(binding.kind)) continue;
        kKinds[binding.kind].move(exchange, toControls);
    }
}

// Uses the first binding on this control that is an edit kind with a variable. Example: an integer
// variable holding 42 gives "42".
bool KVDialog::GetBoundValueText(int32_t controlID, TXString& out) const {
    if (!fBindings) return false;
    for (const KVDDXBinding& binding : *fBindings) {
        if (binding.controlID != controlID || !IsEditKind(binding.kind) || !binding.variable) continue;
        switch (binding.kind) {
            case kEditInteger: out.Format("%d", *static_cast<const int32_t*>(binding.variable)); break;
            case kEditReal: out = FormatReal(*static_cast<const double*>(binding.variable)); break;
            case kEditText: out = *static_cast<const TXString*>(binding.variable); break;
            // The only edit kind left here is kFunctions, which goes through toText or the fixed
            // format.
            default: out = FunctionText(binding, *static_cast<const double*>(binding.variable)); break;
        }
        return true;
    }
    return false;
}

// ---- selection ----------------------------------------------------------------------------------

void KVDialog::SetSelectionSupport(Tools::KVSelectionSupport* support) {
    fSelectionSupport = support;
    // Radio groups are cleared along with the switch, so groups set for an earlier support do not
    // carry over.
    fRadioParamGroups.clear();
}

void KVDialog::SetRadioParamGroup(const TXString& paramName, int32_t group) { fRadioParamGroups.emplace(paramName, group); }

bool KVDialog::SetDDXSelectionParam(int32_t controlID, const TXString& paramName) {
    // Only the first binding on the control is considered. If the support does not know the
    // parameter, the method returns false without trying later bindings.
    if (paramName.GetLength() == 0 || !fSelectionSupport || !fBindings) return false;
    for (KVDDXBinding& binding : *fBindings) {
        if (binding.controlID != controlID) continue;
        if (!fSelectionSupport->HasParam(paramName)) return false;
        binding.paramName = paramName;
        return true;
    }
    return false;
}

const KVDDXBinding* KVDialog::FindSelectionBinding(int32_t controlID) const {
    // Returns the first binding on the control whose parameter the support knows. Callers treat no
    // match as having no selection.
    if (!fBindings || !fSelectionSupport) return nullptr;
    for (const KVDDXBinding& binding : *fBindings)
        if (binding.controlID == controlID && fSelectionSupport->HasParam(binding.paramName)) return &binding;
    return nullptr;
}

bool KVDialog::IsControlValueMixed(int32_t controlID) const {
    const KVDDXBinding* binding = FindSelectionBinding(controlID);
    // A control with no selection binding is never reported as mixed.
    if (!binding) return false;
    bool same = true;
    fSelectionSupport->IsParamSame(binding->paramName, same, static_cast<uint32_t>(binding->bitMask));
    return !same;
}

bool KVDialog::IsControlValueChanged(int32_t controlID) const {
    const KVDDXBinding* binding = FindSelectionBinding(controlID);
    // With no selection binding, the value counts as changed, matching the defaults StateOf gives.
    if (!binding) return true;
    bool changed = true;
    fSelectionSupport->IsParamChanged(binding->paramName, changed, static_cast<uint32_t>(binding->bitMask));
    return changed;
}

// Records the user's edit in the selection support, so the next read-back passes the filter in
// ExchangeDDXData.
void KVDialog::UpdateBoundValueFromEvent(int32_t controlID, KVDialogEventArgs& eventArgs) {
    const KVDDXBinding* binding = FindSelectionBinding(controlID);
    if (!binding) return;
    Tools::KVSelectionSupport& support = *fSelectionSupport;
    if (IsEditKind(binding->kind)) {
        // For edit kinds, the edit is recorded only when the event data is 0.
        if (eventArgs.GetEventData() == 0) support.SetParamChanged(binding->paramName, true, 0);
    } else if (IsRadioKind(binding->kind)) {
        support.SetParamChanged(binding->paramName, true, 0);
        // A radio edit also marks every other parameter with the same group number, provided the
        // support knows it, so the sibling buttons are written back as well.
        auto group = fRadioParamGroups.find(binding->paramName);
        if (group == fRadioParamGroups.end()) return;
        for (const auto& [name, number] : fRadioParamGroups)
            if (number == group->second && support.HasParam(name)) support.SetParamChanged(name, true, 0);
    } else if (binding->kind == kLineAttributes) {
        // Line attributes mark both the style and the weight parameter, because StateOf combines
        // the two.
        support.SetParamChanged(binding->paramName, true, 0);
        support.SetParamChanged(binding->secondParamName, true, 0);
    } else {
        // All other kinds are marked using the binding's own mask.
        support.SetParamChanged(binding->paramName, true, static_cast<uint32_t>(binding->bitMask));
    }
}

}  // namespace KVFC::KVUI
