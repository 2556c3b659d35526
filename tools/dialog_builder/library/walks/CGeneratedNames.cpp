/*
 * Gives every name the dialog exports write a unique spelling that matches no listed word of the
 * Dravel, Python or C++ targets. Build clears all state, then claims names in a fixed order:
 * resource-string constants table by table, the layout, the variables, then one stem per control
 * data. Earlier claims keep the plain spelling and later ones get _2, _3 and so on. Each claim
 * reserves, in one case-blind set, every spelling the exports derive from that name. The accessors
 * look up what Build stored; for items it did not see they return the unclaimed name form.
 */
#include "tools/dialog_builder/library/walks/CGeneratedNames.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sdk/TextSplitting.h"
#include "tools/dialog_builder/controls/CControlData.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/walks/CNameTools.h"
#include "tools/dialog_builder/library/walks/ScriptLiterals.h"

namespace RavidiDorodur::Library {

namespace {

// Folds only ASCII A to Z; bytes of UTF-8 sequences pass unchanged, so every case-blind comparison
// here is case-blind for ASCII letters only.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// As the targets spell them; compared without ASCII case.
const char* const kReservedWordList[] = {
    // Dravel: reserved words, predeclared types, constants and routines
    "and", "array", "begin", "case", "const", "div", "do", "downto", "else", "end", "file", "for", "function",
    "goto", "if", "in", "label", "mod", "nil", "not", "of", "or", "packed", "procedure", "program", "record",
    "repeat", "run", "set", "then", "to", "type", "until", "var", "while", "with", "integer", "longint", "real",
    "string", "boolean", "handle", "char", "dynarray", "true", "false", "setupdialogc", "CreateLayout",
    "CreateResizableLayout", "RunLayoutDialog", "SetFirstLayoutItem", "SetFirstGroupItem", "SetRightItem",
    "SetBelowItem", "AlignItemEdge", "SetEdgeBinding", "SetProportionalBinding", "SetHelpText", "SetItemText",
    "EnableItem", "ShowItem", "SetBooleanItem", "AddChoice", "DisplayTabPane", "SetStaticTextStyle",
    "SetStaticTextColor", "CreateSeparator", "CreateStaticText", "CreateCenteredStaticText",
    "CreateStyledStatic", "CreatePushButton", "CreateControl", "CreateCheckBox", "CreateThreeStateCheckBox",
    "CreateRadioButton", "CreateEditInteger", "CreateEditReal", "CreateEditText", "CreateEditTextBox",
    "CreateListBox", "CreateLB", "CreatePullDownMenu", "CreateEnhancedPullDownMenu", "CreateMarkerPopup",
    "CreatePatternPopup", "CreateLineWeightPopup", "CreateLineStylePopup", "CreateLineAttributePopup",
    "CreateColorPopup", "CreateCustThumbPopup", "CreateThumbnailPopup", "CreateGroupBox",
    "CreateCheckBoxGroupBox", "CreateRadioButtonGroupBox", "CreatePullDownMenuGroupBox", "CreateTabControl",
    "CreateTabPane", "CreateSwapControl", "CreateSwapPane", "CreateStandardIconControl", "CreateImageControl",
    "CreateImageControl2", "CreateSymbolDisplayControl", "CreateCustomControl", "CreateTreeControl",
    "CreateImagePushButton", "CreateClassPullDownMenu", "CreateDesignLayerPullDownMenu",
    "CreateSheetLayerPullDownMenu", "InsertLBColumn", "InsertLBItem", "SetLBItemInfo", "Len", "GetVersion",
    "GetResourceString", "GetKVRString", "GetPluginString", "Rpstr_GetValueInt", "Concat", "Num2Str",
    "Str2Num", "Copy", "Pos", "Chr", "Ord", "Message", "AlrtDialog", "GetItemText", "GetBooleanItem",
    "GetSelectedChoiceInfo", "SelectChoice", "SetControlText", "GetControlText", "RUN_DB6TestDialog",
    // What the exports define or use beside the names users give
    "kRight", "kBottom", "kLeft", "kColumn", "kResize", "kShift", "kOK", "kCancel", "kDialogID",
    "kTextStrTableID", "kHelpStrTableID", "dialog", "cnt", "tmp", "boo", "major", "minor", "maintenance",
    "platform", "strTable", "strHelpTable", "pluginStrings", "GetStr", "GetHelpStr", "GetPlugInString",
    "ndx", "result", "item", "data", "dv", "CreateDialog", "Dialog_Handler", "DialogHandler", "controlID",
    "eventArgs", "KVDialog", "KVDialogEventArgs", "KVEditRealCtrl", "Sint32", "Sint16", "Uint32", "Tools", "TXString",
    "SMarkerPopupValue", "CreateDialogLayout", "CreateDialogLayoutFromRsrc", "OnInitializeContent",
    "OnDDXInitialize", "OnUpdateUI", "SetSavedSettingsTag", "StdAfx", "NULL",
    // The keys of the keyed strings file's own texts
    "ok_button", "cancel_button", "dialog_title", "ok_button_help", "cancel_button_help",
    "CreateDialogLayoutFromKVR", "CRGBColor", "TXResStr", "AddDDX_CheckButton", "AddDDX_CheckGroupBox",
    "AddDDX_ChooseClassPopup", "AddDDX_ColorPopup", "AddDDX_EditInteger", "AddDDX_EditReal", "AddDDX_EditText",
    "AddDDX_LineAttribsPopup", "AddDDX_LineStylePopup", "AddDDX_LineWeightPopup", "AddDDX_MarkerPopup",
    "AddDDX_PatternPopup", "AddDDX_PulldownMenu", "AddDDX_RadioButton", "AddDDX_RadioGroupBox", "AddDDX_Slider",
    // Python: keywords and the names of its builtins module
    "None", "as", "assert", "async", "await", "break", "class", "continue", "def", "del", "elif", "except",
    "finally", "from", "global", "import", "is", "lambda", "nonlocal", "pass", "raise", "return", "try",
    "yield", "match", "print", "self",
    "ArithmeticError", "AssertionError", "AttributeError", "BaseException", "BaseExceptionGroup",
    "BlockingIOError", "BrokenPipeError", "BufferError", "BytesWarning", "ChildProcessError",
    "ConnectionAbortedError", "ConnectionError", "ConnectionRefusedError", "ConnectionResetError",
    "DeprecationWarning", "EOFError", "Ellipsis", "EncodingWarning", "EnvironmentError", "Exception",
    "ExceptionGroup", "False", "FileExistsError", "FileNotFoundError", "FloatingPointError", "FutureWarning",
    "GeneratorExit", "IOError", "ImportError", "ImportWarning", "IndentationError", "IndexError",
    "InterruptedError", "IsADirectoryError", "KeyError", "KeyboardInterrupt", "LookupError", "MemoryError",
    "ModuleNotFoundError", "NameError", "None", "NotADirectoryError", "NotImplemented", "NotImplementedError",
    "OSError", "OverflowError", "PendingDeprecationWarning", "PermissionError", "ProcessLookupError",
    "RecursionError", "ReferenceError", "ResourceWarning", "RuntimeError", "RuntimeWarning",
    "StopAsyncIteration", "StopIteration", "SyntaxError", "SyntaxWarning", "SystemError", "SystemExit",
    "TabError", "TimeoutError", "True", "TypeError", "UnboundLocalError", "UnicodeDecodeError",
    "UnicodeEncodeError", "UnicodeError", "UnicodeTranslateError", "UnicodeWarning", "UserWarning", "ValueError",
    "Warning", "ZeroDivisionError", "abs", "aiter", "all", "anext", "any", "ascii", "bin", "bool", "breakpoint",
    "bytearray", "bytes", "callable", "chr", "classmethod", "compile", "complex", "copyright", "credits",
    "delattr", "dict", "dir", "divmod", "enumerate", "eval", "exec", "exit", "filter", "float", "format",
    "frozenset", "getattr", "globals", "hasattr", "hash", "help", "hex", "id", "input", "int", "isinstance",
    "issubclass", "iter", "len", "license", "list", "locals", "map", "max", "memoryview", "min", "next",
    "object", "oct", "open", "ord", "pow", "print", "property", "quit", "range", "repr", "reversed", "round",
    "set", "setattr", "slice", "sorted", "staticmethod", "str", "sum", "super", "tuple", "type", "vars", "zip"
,
    // C++ keywords and alternative tokens
    "alignas", "alignof", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "catch", "char8_t", "char16_t",
    "char32_t", "compl", "concept", "consteval", "constexpr", "constinit", "const_cast", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "double", "dynamic_cast", "enum", "explicit",
    "export", "extern", "float", "friend", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not_eq", "nullptr", "operator", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "xor", "xor_eq", "std",
    "final", "override", "main", "errno", "stdin", "stdout", "stderr",
    // Macros every C++ implementation predefines
    "__cplusplus", "__DATE__", "__FILE__", "__LINE__", "__STDC__", "__STDC_HOSTED__", "__STDC_VERSION__",
    "__STDCPP_DEFAULT_NEW_ALIGNMENT__", "__STDCPP_THREADS__", "__TIME__", "__func__", "__VA_ARGS__", "__VA_OPT__",
    "__has_include", "__has_cpp_attribute",
    // Macros of the headers the C++ export includes
    "ADD_DISPATCH_EVENT", "BIG_ENDIAN", "BYTE_ORDER", "DEFINE_EVENT_DISPATH_MAP", "EVENT_DISPATCH_MAP_BEGIN",
    "EVENT_DISPATCH_MAP_END", "EXIT_FAILURE", "EXIT_SUCCESS", "FD_CLR", "FD_ISSET", "FD_SET", "FD_SETSIZE", "FD_ZERO", "INT16_C", "INT16_MAX",
    "INT16_MIN", "INT16_WIDTH", "INT32_C", "INT32_MAX", "INT32_MIN", "INT32_WIDTH", "INT64_C", "INT64_MAX", "INT64_MIN", "INT64_WIDTH", "INT8_C",
    "INT8_MAX", "INT8_MIN", "INT8_WIDTH", "INTMAX_C", "INTMAX_MAX", "INTMAX_MIN", "INTMAX_WIDTH", "INTPTR_MAX", "INTPTR_MIN", "INTPTR_WIDTH",
    "INT_FAST16_MAX", "INT_FAST16_MIN", "INT_FAST16_WIDTH", "INT_FAST32_MAX", "INT_FAST32_MIN", "INT_FAST32_WIDTH", "INT_FAST64_MAX",
    "INT_FAST64_MIN", "INT_FAST64_WIDTH", "INT_FAST8_MAX", "INT_FAST8_MIN", "INT_FAST8_WIDTH", "INT_LEAST16_MAX", "INT_LEAST16_MIN",
    "INT_LEAST16_WIDTH", "INT_LEAST32_MAX", "INT_LEAST32_MIN", "INT_LEAST32_WIDTH", "INT_LEAST64_MAX", "INT_LEAST64_MIN",
    "INT_LEAST64_WIDTH", "INT_LEAST8_MAX", "INT_LEAST8_MIN", "INT_LEAST8_WIDTH", "LITTLE_ENDIAN", "MB_CUR_MAX", "NFDBITS", "NULL",
    "PDP_ENDIAN", "PTRDIFF_MAX", "PTRDIFF_MIN", "PTRDIFF_WIDTH", "RAND_MAX", "SIG_ATOMIC_MAX", "SIG_ATOMIC_MIN", "SIG_ATOMIC_WIDTH",
    "SIZE_MAX", "SIZE_WIDTH", "UINT16_C", "UINT16_MAX", "UINT16_WIDTH", "UINT32_C", "UINT32_MAX", "UINT32_WIDTH", "UINT64_C", "UINT64_MAX",
    "UINT64_WIDTH", "UINT8_C", "UINT8_MAX", "UINT8_WIDTH", "UINTMAX_C", "UINTMAX_MAX", "UINTMAX_WIDTH", "UINTPTR_MAX", "UINTPTR_WIDTH",
    "UINT_FAST16_MAX", "UINT_FAST16_WIDTH", "UINT_FAST32_MAX", "UINT_FAST32_WIDTH", "UINT_FAST64_MAX", "UINT_FAST64_WIDTH",
    "UINT_FAST8_MAX", "UINT_FAST8_WIDTH", "UINT_LEAST16_MAX", "UINT_LEAST16_WIDTH", "UINT_LEAST32_MAX", "UINT_LEAST32_WIDTH",
    "UINT_LEAST64_MAX", "UINT_LEAST64_WIDTH", "UINT_LEAST8_MAX", "UINT_LEAST8_WIDTH", "WCHAR_MAX", "WCHAR_MIN", "WCHAR_WIDTH",
    "WCONTINUED", "WEXITED", "WEXITSTATUS", "WIFCONTINUED", "WIFEXITED", "WIFSIGNALED", "WIFSTOPPED", "WINT_MAX", "WINT_MIN", "WINT_WIDTH",
    "WNOHANG", "WNOWAIT", "WSTOPPED", "WSTOPSIG", "WTERMSIG", "WUNTRACED", "alloca", "assert", "assert_perror", "be16toh", "be32toh", "be64toh",
    "htobe16", "htobe32", "htobe64", "htole16", "htole32", "htole64", "le16toh", "le32toh", "le64toh", "offsetof", "strdupa", "strndupa", "va_arg",
    "va_copy", "va_end", "va_start",
};

// Built on the first call from the lower-cased list, so duplicates such as None or print collapse
// into one entry; the set is allocated once and no destructor runs for it at exit.
const std::unordered_set<std::string>& ReservedWords() {
    static const auto* words = [] {
        auto* set = new std::unordered_set<std::string>();
        for (const char* word : kReservedWordList) set->insert(Lower(word));
        return set;
    }();
    return *words;
}

// Copies exactly GetLength() bytes from the character buffer, so the result does not rely on a
// terminating NUL.
std::string Bytes(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

// Writes _u and at least four upper-case hex digits: 0xE9 gives _u00E9 and 0x1F600 gives _u1F600;
// the 16-byte buffer fits the longest case, _u plus eight digits and the NUL.
void AppendCodePoint(std::string& out, uint32_t code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "_u%04X", static_cast<unsigned>(code));
    out += hex;
}

// C++ keeps identifiers that begin with "__" or "_" and an upper-case letter to its implementation
// (compilers predefine __GNUC__, _WIN32, ...); no suffix moves a name out of that form, so an "x"
// goes in front.
std::string OutsideImplementationNames(std::string id) {
    // __init becomes x__init and _Ok becomes x_Ok, while _ok, _2 and a lone _ stay as they are.
    if (id.size() >= 2 && id[0] == '_' && (id[1] == '_' || (id[1] >= 'A' && id[1] <= 'Z'))) id.insert(0, "x");
    return id;
}

// A control's constant: the prefix's form and the control's name, kept a C++ identifier of the user's.
std::string ConstantOf(const std::string& prefix, const std::string& name) {
    // With an empty prefix and the name 3D the constant becomes _3D; if both parts are empty,
    // full[0] reads the empty string's terminating NUL, nothing is inserted and the result stays
    // empty.
    std::string full = prefix + name;
    if (full[0] >= '0' && full[0] <= '9') full.insert(0, "_");
    return OutsideImplementationNames(full);
}

}  // namespace

// Case-blind: NONE and none count as reserved because None is listed, and KOK because kOK is.
bool CGeneratedNames::IsReserved(const std::string& word) { return ReservedWords().count(Lower(word)) != 0; }

// Returns the words with their listed spelling and duplicates, unlike the lower-cased set
// IsReserved searches.
std::span<const char* const> CGeneratedNames::ReservedWordList() { return kReservedWordList; }

TXString CGeneratedNames::ResourceConstant(size_t table, size_t position) const {
    // Indices follow fResources as Build fills it: one vector per string table, one entry per
    // string in table order; out-of-range indices, and every call before Build, yield an empty
    // string.
    if (table >= fResources.size() || position >= fResources[table].size()) return TXString();
    return TXString(fResources[table][position].c_str());
}

TXString CGeneratedNames::Form(const TXString& text) {
    std::string out;
    const char16_t* wide = text.GetWideString();
    // Stops at the NUL or at the first '(', so for Width(mm) only Width is formed.
    for (size_t i = 0; wide[i] && wide[i] != u'('; ++i) {
        uint32_t c = wide[i];
        // An ASCII character is kept only when IsIdentifierChar accepts it; any other one is
        // dropped, not escaped.
        if (c < 0x80) {
            if (IsIdentifierChar(static_cast<char>(c))) out.push_back(static_cast<char>(c));
            continue;
        }
        // Joins a surrogate pair into one code point: D83D followed by DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600. A lone surrogate is escaped as its own value, and a high
        // surrogate just before the NUL fails the test because the NUL is below DC00.
        if (c >= 0xD800 && c <= 0xDBFF && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        AppendCodePoint(out, c);
    }
    // An empty result, as from an empty text or one that begins with '(', becomes _, and a leading
    // digit gets one in front: 2nd becomes _2nd.
    if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out.insert(0, "_");
    return TXString(OutsideImplementationNames(out).c_str());
}

std::string CGeneratedNames::Claim(const std::string& base, Kind kind) {
    // The counter key joins the kind's number with the lower-cased base, so counters are separate
    // per kind but shared by OK and Ok; starting at max(next, 1) skips the numbers already handed
    // out for that base.
    int& next = fNextNumber[std::to_string(static_cast<int>(kind)) + Lower(base)];
    for (int n = std::max(next, 1);; ++n) {
        // The first number keeps the base as it is and later ones add _n: claiming Name twice
        // gives Name, then Name_2.
        const std::string name = n == 1 ? base : base + "_" + std::to_string(n);
        std::vector<std::string> forms;
        if (kind == Kind::kControl) {
            // With the prefix k, the name OK forms kOK, which is reserved, so the control becomes
            // OK_2 and reserves kOK_2, kOK_2_help, fOK_2 and OnOK_2.
            const std::string full = ConstantOf(fPrefix, name);
            // The keyed strings file gives the control's help the key of its constant + "_help".
            forms = {full, full + "_help", "f" + name, "On" + name};
        } else if (kind == Kind::kLayout) {
            // A layout name also reserves its C and E forms, so a later variable or control cannot
            // spell them.
            forms = {name, "C" + name, "E" + name};
        } else {
            forms = {name};
        }
        bool free = true;
        // A number is free only if none of its forms is reserved or already taken; fTaken spans
        // all kinds, so after the layout Foo a variable CFoo becomes CFoo_2.
        for (const std::string& form : forms) free = free && !IsReserved(form) && !fTaken.count(Lower(form));
        if (!free) continue;
        // All forms are reserved together, and the counter moves past n, so the next claim of this
        // base starts at n + 1.
        for (const std::string& form : forms) fTaken.insert(Lower(form));
        next = n + 1;
        return name;
    }
}

void CGeneratedNames::Build(const CLayerTraverser& traverser, const Controls::CLayoutData& layout) {
    // Every table, the counters included, is cleared, so each Build starts over and does not
    // depend on earlier runs.
    fTaken.clear();
    fControls.clear();
    fVariables.clear();
    fResources.clear();
    fNextNumber.clear();
    // Set before any control is claimed, because Claim and Control both build the constant from
    // fPrefix and must agree.
    fPrefix = Bytes(CNameTools(layout.kControlsPrefix).GetIdentifier());
    // Two strings whose constants differ only in what the name form drops, or a constant that
    // meets a reserved word, would define one macro twice.
    for (const Controls::SStringTable& table : layout.GetTables()) {
        // A vector is added even for an empty table, keeping ResourceConstant's table index
        // aligned with GetTables.
        fResources.emplace_back();
        for (const auto& [name, constant] : table.strings) {
            // The string's constant is used when set, its name otherwise; resources are claimed
            // first, so they keep their plain spellings ahead of every later kind.
            const TXString form = DVExporter::MakeControlName(layout.kResConstPrefix, constant.GetLength() != 0 ? constant : name);
            fResources.back().push_back(Claim(Bytes(form), Kind::kResource));
        }
    }
    // Claimed after the resources: if a resource took the same spelling, the layout gets a suffix,
    // e.g. Main_2.
    fLayout = Claim(Bytes(Form(layout.kNameID)), Kind::kLayout);
    // Keyed by the formed text, so repeated mentions of one variable reuse the name from its first
    // claim and claim nothing more.
    auto variable = [&](const TXString& text) {
        const std::string key = Bytes(Form(text));
        if (!fVariables.count(key)) fVariables.emplace(key, Claim(key, Kind::kVariable));
    };
    for (const Controls::SPlatformVariable& v : layout.GetVariables()) variable(v.Name);
    for (size_t i = 0; i < traverser.GetCount(); ++i) {
        const Controls::CDBControl* control = traverser.GetControlAt(i);
        const Controls::CControlData* data = control ? control->GetData() : nullptr;
        if (!data) continue;
        // Only fields whose text starts with a dollar or hash prefix name a variable; plain values
        // claim nothing.
        for (const TXString* text : {&data->label, &data->ctrlWidth, &data->ctrlHeight, &data->ctrlLinesCnt,
                                     &data->margin, &data->value}) {
            CNameTools tools(*text);
            if (tools.HasDollarPrefix() || tools.HasHashPrefix()) variable(tools.GetVariableName());
        }
    }
    for (size_t i = 0; i < traverser.GetCount(); ++i) {
        const Controls::CDBControl* control = traverser.GetControlAt(i);
        const Controls::CControlData* data = control ? control->GetData() : nullptr;
        // Keyed by the data pointer: null controls or data are skipped, and data reached again in
        // the traverser keeps the name from its first visit.
        if (!data || fControls.count(data)) continue;
        fControls.emplace(data, Claim(Bytes(Form(data->constName)), Kind::kControl));
    }
}

// Data Build did not claim falls back to the bare form, which may equal a name already handed out.
TXString CGeneratedNames::ControlStem(const Controls::CControlData& data) const {
    const auto found = fControls.find(&data);
    if (found != fControls.end()) return TXString(found->second.c_str());
    return Form(data.constName);
}

TXString CGeneratedNames::Control(const Controls::CControlData& data) const {
    // Derives the constant the same way Claim did, so it is exactly the spelling that claim
    // reserved.
    return TXString(ConstantOf(fPrefix, Bytes(ControlStem(data))).c_str());
}

TXString CGeneratedNames::Variable(const TXString& name) const {
    const std::string key = Bytes(Form(name));
    const auto found = fVariables.find(key);
    // A variable Build never met gets its formed key back unclaimed.
    return TXString(found != fVariables.end() ? found->second.c_str() : key.c_str());
}

TXString CGeneratedNames::Value(const TXString& text) const {
    CNameTools tools(text);
    // Text without a dollar or hash prefix is a literal value and is returned unchanged.
    return tools.HasDollarPrefix() || tools.HasHashPrefix() ? Variable(tools.GetVariableName()) : text;
}

// Empty until Build has run.
TXString CGeneratedNames::Layout() const { return TXString(fLayout.c_str()); }


}  // namespace RavidiDorodur::Library
