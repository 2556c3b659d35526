/*
 * Generates C# proxy code for one SDK class. Each function of the class becomes a C# method that
 * forwards its arguments to KorvaneProxy.doCall together with the function's index, and copies ref
 * arguments back afterwards. CSharpName turns raw names into legal identifiers, and
 * CSharpNameApart numbers any name that is already taken. MethodNames chooses and caches the names
 * for the whole class before FormatMethod builds each method's lines. Export writes the methods
 * into the chosen file and separator lines into two of the three sibling files it names from the
 * chosen file's base name. The count of unnamed parameters lives at file scope and is shared by
 * every exporter.
 */
#include "tools/utilities/sdk_reference/CExporter.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "korvane/IFolderLocation.h"
#include "sdk/KCOM.h"
#include "tools/utilities/sdk_reference/CHostTextWriter.h"

namespace SDKFR::DotNetExporter {

namespace {

// Each nameless parameter takes the next number from this counter. The count keeps rising across
// methods, classes and exporters until ResetUnnamedParameterCounter sets it back to 0.
int32_t sUnnamedParameters = 0;

std::string Bytes(const TXString& text) { return CHostTextWriter::Bytes(text); }

TXString Text(const std::string& bytes) {
    TXString text;
    CHostTextWriter::ToText(bytes, text);
    return text;
}

// The comparison ignores case, so a type named "BOOL" matches "bool".
bool NameIs(const Data::SSDKType& type, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (type.name.CompareNoCase(name) == 0) return true;
    return false;
}

// GetCSharpType returns a type from this list under the list's own spelling. A name that differs
// only in case, such as "worldrect", comes out as "WorldRect".
constexpr const char* kSelfNamedTypes[] = {
    "EWallCapAttributesType", "EWallHoleTexturePart", "ETextureSet", "EForEachFileResult", "QNObjectHandle",
    "InternalIndex", "InternalName", "WorldRect", "WorldCube", "ViewPt", "ViewRect", "OpacityRef", "HXError", "OSType",
    "TPlanarRefID", "Axis", "TransformMatrix", "TextureMappingInfoSDK", "SMarkerStyle", "ObjectColorType", "ColorRef",
    "WorldRectVerts", "EDVPluginType", "FormatTextType", "THXColorV2", "RGBColor", "DashPatType", "UnitsType",
    "PolyDirectionSpecType", "EEmptyStringResourceHandling", "BoundsType", "CustomBarFieldInfo", "Ray",
    "BarNumberType", "TNumStyleClass", "Sect4Struct", "Sect2Struct", "JoinModifierType", "TCellBorder",
    "TMPExternalDataForWorkspace", "TexturePartSDK", "SymbolBreakType", "EWallFeatureType", "EWallBound",
    "EDefaultToolType"};

// The C# keywords a name cannot be without "@" (the compiler's own "__" words among them, and
// "await", which the compiler refuses as a parameter name although it is contextual).
constexpr const char* kCSharpKeywords[] = {
    "__arglist", "__makeref", "__reftype", "__refvalue", "await", "in", "lock", "object", "out",
    "abstract", "as", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class", "const",
    "continue", "decimal", "default", "delegate", "do", "double", "else", "enum", "event", "explicit", "extern",
    "false", "finally", "fixed", "float", "for", "foreach", "goto", "if", "implicit", "int", "interface",
    "internal", "is", "long", "namespace", "new", "null", "operator", "override", "params", "private",
    "protected", "public", "readonly", "ref", "return", "sbyte", "sealed", "short", "sizeof", "stackalloc",
    "static", "string", "struct", "switch", "this", "throw", "true", "try", "typeof", "uint", "ulong",
    "unchecked", "unsafe", "ushort", "using", "virtual", "void", "volatile", "while"};

// The comparison is exact and case-sensitive, so "Class" is not a keyword, while "class" is.
bool IsKeyword(std::string_view name) {
    for (const char* keyword : kCSharpKeywords)
        if (name == keyword) return true;
    return false;
}

// "@x" names x: names compare without the "@".
std::string_view Unverbatim(std::string_view quoted) { return quoted.starts_with('@') ? quoted.substr(1) : quoted; }

// Accepts ASCII letters, digits and underscore only. CSharpName escapes every other byte,
// including each byte of a multi-byte UTF-8 character.
bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The names the method bodies use besides their parameters: a parameter or method of the same
// name would hide them.
constexpr const char* kBodyNames[] = {"KorvaneProxy", "fInterfaceID", "theResultValue"};

// The members every C# class inherits from System.Object: a method of one of these names would
// hide or override it (a compiler warning, and a call that reaches the proxy only through the
// proxy's own type), and "Finalize" would pose as the destructor. Such methods are numbered apart
// like a body name, so every call of the proxy's method says it is the host's.
constexpr const char* kObjectMemberNames[] = {"Equals",   "GetHashCode",     "GetType",        "ToString",
                                              "Finalize", "MemberwiseClone", "ReferenceEquals"};

std::string Format(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Call this before an export so that unnamed parameters are numbered from Undefined0 again.
void ResetUnnamedParameterCounter() { sUnnamedParameters = 0; }

// Worked examples: "2nd-x" becomes "_2nd_2Dx", because a leading digit gets "_" and '-' becomes
// its hex code. An empty name becomes "_", and "class" becomes "@class".
std::string CSharpName(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 1);
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) quoted += '_';
    for (char c : name) {
        if (IsNameByte(c)) {
            quoted += c;
        } else {
            char code[4];
            // Four bytes hold the "_", two hex digits and the terminator.
            std::snprintf(code, sizeof code, "_%02X", static_cast<unsigned char>(c));
            quoted += code;
        }
    }
    return IsKeyword(quoted) ? "@" + quoted : quoted;
}

// A name already present is ignored. The set stores a view into held, so held must keep its
// elements in place as it grows.
void SCSharpNamesTaken::Hold(std::string name) {
    if (names.count(name) != 0) return;
    names.insert(held.emplace_back(std::move(name)));
}

// When the bare name is free, the quoted form is stored and its bare form is registered. Otherwise
// the result is numbered from 2: with "Foo" taken, the results are "Foo_2", then "Foo_3". A
// numbered name never carries "@".
std::string_view CSharpNameApart(std::string quoted, SCSharpNamesTaken& taken) {
    if (taken.names.count(Unverbatim(quoted)) == 0) {
        const std::string_view answer = taken.held.emplace_back(std::move(quoted));
        taken.names.insert(Unverbatim(answer));
        return answer;
    }
    // This uses the registered view rather than quoted, because quoted is a local string and the
    // map key must outlive it.
    const std::string_view bare = *taken.names.find(Unverbatim(quoted));
    // Starts at 2 only the first time a bare name clashes. Later clashes of the same name go on
    // from the last number tried.
    size_t& number = taken.nextNumber.try_emplace(bare, 2).first->second;
    for (;; ++number) {
        std::string numbered = std::string(bare) + "_" + std::to_string(number);
        if (taken.names.count(numbered) == 0) {
            const std::string_view answer = taken.held.emplace_back(std::move(numbered));
            taken.names.insert(answer);
            return answer;
        }
    }
}

CExporter::CExporter(const Data::CSDKDefinition* definition, const Data::SSDKClass* record)
    : fDefinition(definition), fClass(record) {}

CExporter::~CExporter() = default;

// A negative or out-of-range index yields one static default-constructed type instead of reading
// outside the table.
const Data::SSDKType& CExporter::TypeOf(int64_t index) const {
    static const Data::SSDKType kUnknown;
    if (index < 0 || static_cast<size_t>(index) >= fDefinition->GetTypeCount()) return kUnknown;
    return fDefinition->GetType(index);
}

std::string CExporter::CS(int64_t typeIndex) const { return Bytes(GetCSharpType(TypeOf(typeIndex))); }

// The first matching rule wins. Any indirection other than by value or by reference gives
// "object", so "void" by reference falls through the void rule and also ends as "object". An
// unsigned "char" passes the sbyte rule and gives "byte".
TXString CExporter::GetCSharpType(const Data::SSDKType& type) const {
    if (type.indirection != Data::SSDKType::kByValue && type.indirection != Data::SSDKType::kReference) return "object";
    if (type.indirection == Data::SSDKType::kByValue && NameIs(type, {"void"})) return "void";
    if (NameIs(type, {"Boolean", "bool"})) return "bool";
    if (NameIs(type, {"Sint32", "ViewCoord"})) return "Sint32";
    if (NameIs(type, {"Uint32", "size_t", "TComponentTypeID"})) return "uint";
    if ((NameIs(type, {"short"}) && !type.isUnsigned) || NameIs(type, {"Sint16"})) return "short";
    if ((NameIs(type, {"short"}) && type.isUnsigned) || NameIs(type, {"Uint16"})) return "ushort";
    if ((NameIs(type, {"char"}) && !type.isUnsigned) || NameIs(type, {"Sint8"})) return "sbyte";
    if ((NameIs(type, {"char"}) && type.isUnsigned) || NameIs(type, {"byte", "Uint8", "Byte"})) return "byte";
    if (NameIs(type, {"TXString", "HXCStrPtr"})) return "string";
    if (NameIs(type, {"double", "double_hx", "double_param", "WorldCoord", "CBWorldCoord_param"})) return "double";
    if (NameIs(type, {"HXHandle", "Handle"})) return "HXHandle";
    if (NameIs(type, {"WorldPt", "Vector2"})) return "WorldPt";
    if (NameIs(type, {"WorldPt3", "Vector3", "Vector"})) return "WorldPt3";
    if (NameIs(type, {"MeshErrorType"})) return "EMeshErrorType";
    if (NameIs(type, {"MarkerType"})) return "EMarkerType";
    if (NameIs(type, {"ArrowType"})) return "EArrowType";
    if (NameIs(type, {"VertexType"})) return "EVertexType";
    if (NameIs(type, {"FolderSpecifier", "EFolderSpecifier"})) return "EFolderSpecifier";
    for (const char* name : kSelfNamedTypes)
        if (type.name.CompareNoCase(name) == 0) return name;
    return "object";
}

// Nameless parameters become "Undefined0", "Undefined1" and so on from the shared counter. Four
// words are replaced by fixed names before escaping, and every other name goes through CSharpName,
// so "class" becomes "@class".
TXString CExporter::GetCSharpParamName(const Data::SSDKParameter& parameter) const {
    const TXString& name = parameter.name;
    if (name.GetLength() == 0) {
        TXString numbered;
        numbered.Format("Undefined%d", sUnnamedParameters++);
        return numbered;
    }
    if (name.CompareNoCase("object") == 0) return "theObj";
    if (name.CompareNoCase("lock") == 0) return "lockValue";
    if (name.CompareNoCase("in") == 0) return "inValue";
    if (name.CompareNoCase("out") == 0) return "outValue";
    return Text(CSharpName(Bytes(name)));
}

const std::vector<std::string_view>& CExporter::MethodNames() const {
    // The cached names are reused while they exist and the class still has as many functions as
    // there are names.
    if (fMethodNamesTaken && fMethodNames.size() == fClass->functions.size()) return fMethodNames;
    // Methods of one name are overloads only while their C# parameter lists differ: a name met
    // again with the same list is numbered apart, as is a name the bodies use. Each name is held
    // once, in the taken names; the rest see it through views.
    fMethodNamesTaken = std::make_unique<SCSharpNamesTaken>();
    SCSharpNamesTaken& names = *fMethodNamesTaken;
    // These names are registered before any method is seen, so the first method that uses one is
    // numbered apart.
    names.names.insert(std::begin(kBodyNames), std::end(kBodyNames));
    names.names.insert(std::begin(kObjectMemberNames), std::end(kObjectMemberNames));
    std::unordered_map<std::string_view, std::unordered_set<std::string>> signatures;  // parameter lists by name
    fMethodNames.clear();
    fMethodNames.reserve(fClass->functions.size());
    for (const Data::SSDKFunction& function : fClass->functions) {
        std::string parameters = "(";
        for (const Data::SSDKParameter& parameter : function.parameters)
            parameters += (IsOutParameter(parameter) ? "ref " : "") + CS(parameter.typeIndex) + ",";
        std::string quoted = CSharpName(std::string_view(function.name.GetCharPtr(), function.name.GetLength()));
        const std::string_view bare = Unverbatim(quoted);
        bool bodyName = false;
        // The flag is also set for System.Object member names, which are numbered apart in the
        // same way.
        for (const char* body : kBodyNames) bodyName = bodyName || bare == body;
        for (const char* member : kObjectMemberNames) bodyName = bodyName || bare == member;
        const auto seen = signatures.find(bare);
        std::string_view chosen;
        // Example: Foo(int) met twice gives "Foo" and then "Foo_2". Foo(double) stays "Foo" as an
        // overload, and a method named "Equals" becomes "Equals_2".
        if (bodyName || (seen != signatures.end() && seen->second.count(parameters) != 0)) {
            chosen = CSharpNameApart(std::move(quoted), names);
        } else if (const auto known = names.names.find(bare); known != names.names.end()) {
            // The registered view is bare, so a verbatim name such as "@class" is stored again
            // with its "@".
            chosen = quoted.starts_with('@') ? std::string_view(names.held.emplace_back(std::move(quoted)))
                                             : *known;  // an overload: the name held already
        } else {
            chosen = names.held.emplace_back(std::move(quoted));
            names.names.insert(Unverbatim(chosen));
        }
        // The list is recorded under the registered view, because bare pointed into quoted, whose
        // text has been moved away. A numbered name records its list under its own name, such as
        // "Foo_2".
        signatures[*names.names.find(Unverbatim(chosen))].insert(std::move(parameters));
        fMethodNames.push_back(chosen);
    }
    return fMethodNames;
}

// A reference or pointer that is not const counts as out and is passed with "ref". A const pointer
// is passed by value and becomes "object".
bool CExporter::IsOutParameter(const Data::SSDKParameter& parameter) const {
    const Data::SSDKType& type = TypeOf(parameter.typeIndex);
    return (type.indirection == Data::SSDKType::kReference || type.indirection == Data::SSDKType::kPointer) &&
           !type.isConst;
}

TXString CExporter::GetCSharpParamDecl(const Data::SSDKParameter& parameter, const TXString& name) const {
    std::string decl = IsOutParameter(parameter) ? "ref " : "";
    decl += CS(parameter.typeIndex) + " " + Bytes(name);
    return Text(decl);
}

// Example: "unsigned char *" taken by pointer and marked unsigned becomes
// "unsigned_char_Ptr_ByPointer_unsigned".
TXString CExporter::GetTypeTag(const Data::SSDKType& type) const {
    std::string tag;
    for (char c : Bytes(type.name)) {
        if (c == ' ') tag += '_';
        else if (c == '*') tag += "Ptr";
        else tag += c;
    }
    switch (type.indirection) {
        case Data::SSDKType::kByValue: tag += "_ByValue"; break;
        case Data::SSDKType::kReference: tag += "_ByRef"; break;
        case Data::SSDKType::kPointer: tag += "_ByPointer"; break;
        default: tag += "_ByUnknown";
    }
    if (type.isConst) tag += "_const";
    if (type.isUnsigned) tag += "_unsigned";
    return Text(tag);
}

// Types not listed here get "0".
TXString CExporter::GetVariantAccessor(const Data::SSDKType& type) const {
    if (NameIs(type, {"Boolean", "bool"})) return "fBool";
    if (NameIs(type, {"Sint32", "ViewCoord", "QNObjectHandle", "InternalIndex"})) return "fLong";
    if ((type.isUnsigned && NameIs(type, {"int", "long"})) || NameIs(type, {"Uint32"})) return "(Uint32)fLong";
    if ((NameIs(type, {"short"}) && !type.isUnsigned) || NameIs(type, {"Sint16"})) return "fShort";
    if ((NameIs(type, {"short"}) && type.isUnsigned) || NameIs(type, {"Uint16"})) return "(unsigned short)fShort";
    if ((NameIs(type, {"char"}) && !type.isUnsigned) || NameIs(type, {"Sint8"})) return "fChar";
    // "Byte" meets "byte" first: names compare without regard to case.
    if ((NameIs(type, {"char"}) && type.isUnsigned) || NameIs(type, {"byte", "Uint8"})) return "(unsigned char)fChar";
    if (NameIs(type, {"Byte"})) return "(Byte)fChar";
    if (NameIs(type, {"TXString", "InternalName"})) return "fString";
    if (NameIs(type, {"double", "WorldCoord"})) return "fDouble";
    if (NameIs(type, {"WorldPt"})) return "fWorldPt";
    if (NameIs(type, {"WorldPt3"})) return "fWorldPt3";
    return "0";
}

// Example: function 3, "double Get(Sint32& v)", gives "public double Get(ref Sint32 v)". Its body
// copies v into prm_obj_0, stores the result of doCall( fInterfaceID, 3, prm_obj_0 ) in
// theResultValue, writes prm_obj_0 back to v, and returns the result. The lines end with a blank
// line.
std::vector<std::string> CExporter::FormatMethod(size_t functionIndex) const {
    const Data::SSDKFunction& function = fClass->functions[functionIndex];
    const Data::SSDKType& returnType = TypeOf(function.returnTypeIndex);
    const std::string returnCS = CS(function.returnTypeIndex);
    // A void pointer or reference comes back as an object like any other pointer.
    const bool returnsValue = !(returnType.name.CompareNoCase("void") == 0 &&
                                returnType.indirection == Data::SSDKType::kByValue);
    // Each parameter's name is kept apart from the others and from the names the body uses.
    SCSharpNamesTaken taken;
    // The prm_obj_k temporaries are held before any parameter is named, so a parameter really
    // called "prm_obj_0" is numbered apart instead of clashing.
    taken.names.insert(std::begin(kBodyNames), std::end(kBodyNames));
    for (size_t k = 0; k < function.parameters.size(); ++k)
        if (IsOutParameter(function.parameters[k])) taken.Hold(Format("prm_obj_%d", static_cast<int>(k)));
    std::vector<std::string_view> names;
    bool hasOut = false;
    for (const Data::SSDKParameter& parameter : function.parameters) {
        // Two parameters both named "x" become "x" and "x_2".
        names.push_back(CSharpNameApart(Bytes(GetCSharpParamName(parameter)), taken));
        hasOut = hasOut || IsOutParameter(parameter);
    }
    std::vector<std::string> lines;
    // The first call builds the names of all methods, so a method's name reflects clashes across
    // the whole class.
    const std::string_view methodName = MethodNames()[functionIndex];
    std::string header;
    header.reserve(returnCS.size() + methodName.size() + 16);
    header.append("\t\tpublic ").append(returnCS).append("\t").append(methodName).append("(");
    for (size_t k = 0; k < function.parameters.size(); ++k) {
        if (k > 0) header += ", ";
        header += Bytes(GetCSharpParamDecl(function.parameters[k], Text(std::string(names[k]))));
    }
    header += ")";
    lines.push_back(std::move(header));
    lines.push_back("\t\t{");
    for (size_t k = 0; k < function.parameters.size(); ++k)
        if (IsOutParameter(function.parameters[k]))
            lines.push_back(Format("\t\t\tobject prm_obj_%d = ", static_cast<int>(k)) + std::string(names[k]) + ";");
    std::string prefix;
    if (returnsValue)
        prefix = hasOut ? returnCS + " theResultValue = (" + returnCS + ")" : "return (" + returnCS + ")";
    std::string call = "\t\t\t" + prefix + "KorvaneProxy.doCall( fInterfaceID, " +
                       std::to_string(static_cast<int>(functionIndex));
    for (size_t k = 0; k < function.parameters.size(); ++k) {
        call += ", ";
        // Out parameters pass their object temporary, so the callee's change can be copied back
        // afterwards.
        call += IsOutParameter(function.parameters[k]) ? Format("prm_obj_%d", static_cast<int>(k)) : std::string(names[k]);
    }
    lines.push_back(call + " );");
    if (hasOut) {
        for (size_t k = 0; k < function.parameters.size(); ++k)
            if (IsOutParameter(function.parameters[k]))
                lines.push_back("\t\t\t" + std::string(names[k]) + " = (" + CS(function.parameters[k].typeIndex) + ") " +
                                Format("prm_obj_%d;", static_cast<int>(k)));
        if (returnsValue) lines.push_back("\t\t\treturn theResultValue;");
    }
    lines.push_back("\t\t}");
    lines.push_back("");
    return lines;
}

bool CExporter::Export(Korvane::IFileIdentifier* chosenFile) {
    // Returns false without writing anything on null input, or when the parent folder or the base
    // name cannot be had.
    if (!chosenFile || !fDefinition || !fClass) return false;
    Korvane::IFolderLocation* rawFolder = nullptr;
    if (chosenFile->GetParentFolder(&rawFolder) != 0 || !rawFolder) return false;
    KCOMPtr<Korvane::IFolderLocation> folder;
    folder.Adopt(rawFolder);
    TXString base;
    if (chosenFile->GetFileBaseName(base) != 0) return false;

    // With the base name "Walls", the siblings are "WallsProxy_Def.cpp", "WallsProxy.cpp" and
    // "WallsProxy.h".
    constexpr std::array<const char*, 3> kSuffixes = {"Proxy_Def.cpp", "Proxy.cpp", "Proxy.h"};
    std::array<KCOMPtr<Korvane::IFileIdentifier>, 3> siblings;
    for (size_t i = 0; i < kSuffixes.size(); ++i) {
        if (siblings[i].Query(Korvane::IID_FileIdentifier) != kKCOMOk) return false;
        const TXString name = Text(Bytes(base) + kSuffixes[i]);
        if (siblings[i]->SetInFolder(folder.Get(), name) != 0) return false;
    }
    // In this order; at the first failed open the files already opened are let go unwritten.
    std::array<CHostTextWriter, 4> files;
    // files[0] is the chosen file and files[1] to files[3] follow the suffix order. So source is
    // the Proxy.cpp and header is the Proxy.h, while the Proxy_Def.cpp is opened but gets no
    // lines.
    Korvane::IFileIdentifier* targets[] = {chosenFile, siblings[0].Get(), siblings[1].Get(), siblings[2].Get()};
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i].Open(targets[i], 1)) return false;

    CHostTextWriter& methods = files[0];
    CHostTextWriter& source = files[2];
    CHostTextWriter& header = files[3];
    for (size_t f = 0; f < fClass->functions.size(); ++f)
        for (const std::string& line : FormatMethod(f)) methods.WriteLine(line);
    header.WriteLine(kSeparatorLine);
    header.WriteLine(kSeparatorLine);
    source.WriteLine(kSeparatorLine);
    source.WriteLine(kSeparatorLine);
    bool written = true;
    // All four failure flags are checked before any file is closed.
    for (CHostTextWriter& file : files) written = !file.Failed() && written;
    if (!written) return false;  // every file let go unwritten
    // Close comes before the && and so runs for each file even after an earlier close fails. The
    // result is false if any close failed.
    for (CHostTextWriter& file : files) written = file.Close() && written;
    return written;
}

}  // namespace SDKFR::DotNetExporter
