// The script interface export of the hub: the interface header, the implementation header and
// the implementation source whose methods forward to the engine's routines. Parameter names
// become distinct C++ identifiers (see ParamIdentifiers).
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "foundation/ui/KVAlerts.h"
#include "sdk/TXResStr.h"
#include "sdk/TextSplitting.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/ReferenceCheckTexts.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

// Indexes into fInterfaceFiles and fInterfaceFileIds; kFolderTexts in PrepareInterfaceFiles
// follows the same order.
enum EInterfaceFile : size_t { kInterfaceHeader = 0, kImplementationHeader = 1, kImplementationSource = 2 };

// Appends the pieces in order to an empty text.
TXString JoinTexts(std::initializer_list<TXString> pieces) {
    TXString text;
    for (const TXString& piece : pieces) AppendText(text, piece);
    return text;
}

bool IsPoint3DOut(int32_t code) { return code == 15; }
bool IsPoint3DIn(int32_t code) { return code == 14; }

// Every name a parameter brings into a method: its own and its helpers'.
std::vector<std::string> NamesOf(int32_t code, const std::string& base, const std::string& safe) {
    if (IsPointInMode(code) || IsPointOutMode(code)) return {base + "_x", base + "_y", base + "_pt"};
    if (IsPoint3DIn(code) || IsPoint3DOut(code)) return {base + "_x", base + "_y", base + "_z", base + "_pt3"};
    if (code >= 18 && code <= 20) return {safe, safe + "DAD", safe + "DVParam"};
    if (code == 39 || code == 40) return {safe, "ps_" + safe};
    return {safe};
}

// The raw (n) and safe (s) identifiers of an entry's parameters, distinct from each other, from
// their helpers' names and from the method's own locals.
struct SParamIdentifier {
    TXString raw;
    TXString safe;
};
// The set starts with the locals WriteInterfaceMethod writes itself (returnVar, hReturn,
// ppString). A parameter whose names meet any used name is tried again as base + "2", then base +
// "3" and so on, and once it fits, all of its names are reserved. The result has one element per
// parameter, in the same order as GetParamAt.
std::vector<SParamIdentifier> ParamIdentifiers(const CItemData& entry) {
    std::set<std::string> used = {"returnVar", "hReturn", "ppString"};
    std::vector<SParamIdentifier> names;
    for (size_t i = 0; i < entry.GetParamCount(); ++i) {
        const SParamData& param = entry.GetParamAt(i);
        const TXString base = MakeCppIdentifierBase(param.Name);
        TXString raw = base;
        for (int32_t n = 2;; ++n) {
            const TXString safe = MakeCppParamName(raw);
            bool clash = false;
            for (const std::string& name : NamesOf(param.Type, raw.GetCharPtr(), safe.GetCharPtr()))
                clash = clash || used.count(name) > 0;
            if (!clash) {
                for (const std::string& name : NamesOf(param.Type, raw.GetCharPtr(), safe.GetCharPtr())) used.insert(name);
                names.push_back({raw, safe});
                break;
            }
            // The next candidate is built from the base, not from the last candidate, so the tries
            // are "a", "a2", "a3", never "a23".
            raw.Format("%s%d", base.GetCharPtr(), static_cast<int>(n));
        }
    }
    return names;
}

// The parameter list of a declaration; with `check` every type without an interface form posts
// its error.
TXString ParamListText(CDVExport& hub, const CItemData& entry, bool check) {
    // Indexed by parameter position, so a skipped parameter still has its element and names[i]
    // stays aligned.
    const std::vector<SParamIdentifier> names = ParamIdentifiers(entry);
    TXString text;
    bool written = false;
    for (size_t i = 0; i < entry.GetParamCount(); ++i) {
        const int32_t code = entry.GetParamAt(i).Type;
        const TXString type = check ? hub.CheckedInterfaceParamType(entry, code) : GetInterfaceParamType(code);
        // A parameter without an interface type is left out of the list; the separator below is
        // written only between parameters that are written.
        if (type.GetLength() == 0) continue;
        // A separator only between written parameters.
        if (written) AppendText(text, ", ");
        written = true;
        const char* n = names[i].raw.GetCharPtr();
        TXString piece;
        // Point parameters expand into two or three doubles; the out forms are references so the
        // method body can write the results back.
        if (IsPointInMode(code)) piece = FormatToString("double %s_x, double %s_y ", n, n);
        else if (IsPointOutMode(code)) piece = FormatToString("double& %s_x, double& %s_y ", n, n);
        else if (IsPoint3DIn(code)) piece = FormatToString("double %s_x, double %s_y, double %s_z", n, n, n);
        else if (IsPoint3DOut(code)) piece = FormatToString("double& %s_x, double& %s_y, double& %s_z ", n, n, n);
        else piece = JoinTexts({type, " ", names[i].safe});
        AppendText(text, piece);
    }
    return text;
}

}  // namespace

// "EOF" in any case becomes "DV_EOF", keeping the method clear of the standard C macro of that
// name; every other name is kept.
TXString CDVExport::GetInterfaceMethodName(const CItemData& entry) {
    const TXString name = entry.GetName();
    return name.CompareNoCase("EOF") == 0 ? TXString("DV_EOF") : name;
}

TXString CDVExport::GetSafeParamName(const SParamData& param) { return MakeCppParamName(param.Name); }

// The branches are tried in order: not implemented, flagged for removal, then constant, criteria
// or special. After those come low-level or external entries, and finally parameter and category
// checks. A rejected entry whose details are special or criteria also posts that message at the
// end, so an unimplemented special entry posts two messages.
bool CDVExport::IsInterfaceFunction(const CItemData& entry) {
    static const char* const kRemoved[] = {"GetPt",   "GetPtL",   "GetRect",   "GetLine",
                                           "GetPt3D", "GetPtL3D", "GetLine3D", "GetRect3D"};
    static const char* const kDialogCategories[] = {"Dialogs - Classic", "Dialogs - Handler", "Dialogs - Modern",
                                                    "Dialogs - Modern - Browser"};
    bool accepted = true;
    const TXString name = entry.GetName();
    bool removed = false;
    for (const char* candidate : kRemoved) removed = removed || name.CompareNoCase(candidate) == 0;
    if (!entry.GetImplemented()) {
        AddMessage(true, entry, kMsgNotImplemented);
        accepted = false;
    } else if (removed) {
        AddMessage(true, entry, kMsgFlaggedForRemoval);
        accepted = false;
    } else if (entry.GetType() == kConstant || entry.GetImplementationDetails() == kImplCriteria ||
               entry.GetImplementationDetails() == kImplSpecial) {
        accepted = false;
    } else if (entry.GetLowLevel() || entry.IsExternal()) {
        // When this branch is reached the details are neither criteria nor special, so returning
        // here skips no message.
        return false;
    } else {
        for (size_t i = 0; i < entry.GetParamCount(); ++i) {
            const int32_t code = entry.GetParamAt(i).Type;
            // Each array parameter posts its own message, so two of them post two messages.
            if (code == kArrayMode || code == kArrayVarMode) {
                AddMessage(true, entry, kMsgUnsupportedParameter);
                accepted = false;
            }
        }
        // The dialog categories are checked only when no parameter was rejected; a match is
        // case-insensitive and posts one message.
        if (accepted) {
            const TXString category = entry.GetCategory();
            for (const char* dialogs : kDialogCategories) {
                if (category.CompareNoCase(dialogs) != 0) continue;
                AddMessage(true, entry, kMsgDialogFunction);
                accepted = false;
                break;
            }
        }
    }
    if (!accepted) {
        if (entry.GetImplementationDetails() == kImplSpecial) AddMessage(true, entry, kMsgSpecialFunction);
        else if (entry.GetImplementationDetails() == kImplCriteria) AddMessage(true, entry, kMsgCriteriaFunction);
    }
    return accepted;
}

// With pure true this gives "\t\tvirtual T KCOM_CALLTYPE Name(params) = 0;" for the interface
// header, and without "= 0" for the implementation header; procedures return void.
TXString CDVExport::BuildInterfaceDeclaration(const CItemData& entry, bool pure) {
    const TXString returnType = entry.GetType() == kFunction ? CheckedInterfaceReturnType(entry, entry.GetReturnType())
                                                             : TXString("void");
    TXString text = JoinTexts({"\t\tvirtual ", returnType, " KCOM_CALLTYPE ", GetInterfaceMethodName(entry), "("});
    AppendText(text, ParamListText(*this, entry, true));
    AppendText(text, pure ? ") = 0;" : ");");
    return text;
}

// Writes one method body into the implementation source: the head, a local returnVar for
// functions, setup lines for each parameter that needs them, the call to the engine routine,
// copy-back of the out parameters, the conversion of a dynamic result, and the return.
void CDVExport::WriteInterfaceMethod(const CItemData& entry) {
    CStdFileWrapper& file = fInterfaceFiles[kImplementationSource];
    const bool isFunction = entry.GetType() == kFunction;
    const TXString returnType = isFunction ? CheckedInterfaceReturnType(entry, entry.GetReturnType()) : TXString("void");
    const TXString method = GetInterfaceMethodName(entry);
    const std::vector<SParamIdentifier> names = ParamIdentifiers(entry);

    // The head repeats the declaration's parameter list; its types were checked there.
    file.WriteLine("");
    // The head uses the same parameter list as the declarations, built without posting errors a
    // second time.
    file.WriteLine(JoinTexts({returnType, " CDravel::", method, "(", ParamListText(*this, entry, false), ")"}));
    file.WriteLine("{");
    if (isFunction) {
        file.WriteLine(JoinTexts({"\t", returnType, " returnVar;"}));
        file.WriteLine("");
    }
    // For a "DYNARRAY[] of CHAR" result, in any case, the call's result goes into hReturn and is
    // read back through ppString after the call.
    const bool dynamicResult = entry.GetReturnType().CompareNoCase("DYNARRAY[] of CHAR") == 0;
    TXString call = "\t";
    if (isFunction) AppendText(call, dynamicResult ? "BlankHandle hReturn = " : "returnVar = ");
    const TXString special = entry.GetSpecialOverride();
    // A non-empty special override names the routine to call in place of the internal function
    // name.
    AppendText(call, JoinTexts({"::", special.GetLength() > 0 ? special : entry.GetInternalFunctionName(), "("}));
    bool written = false, copyBack = false;
    for (size_t i = 0; i < entry.GetParamCount(); ++i) {
        const int32_t code = entry.GetParamAt(i).Type;
        // Uses the same skip rule as the declaration's list, so a skipped parameter is missing
        // from both the head and the call.
        if (CheckedInterfaceParamType(entry, code).GetLength() == 0) continue;
        if (written) AppendText(call, ", ");
        written = true;
        AppendText(call, " ");
        const char* n = names[i].raw.GetCharPtr();
        const char* s = names[i].safe.GetCharPtr();
        TXString argument;
        // Codes 39 and 40 go through a Str255 local filled before the call and assigned back to
        // the parameter after it.
        if (code == 39 || code == 40) {
            argument = FormatToString("ps_%s", s);
            file.WriteLine(JoinTexts({"\tStr255 ", argument, ";"}));
            file.WriteLine(FormatToString("\t%s.CopyInto(%s);", s, argument.GetCharPtr()));
            file.WriteLine("");
            copyBack = true;
        } else if (IsPointOutMode(code)) {
            argument = FormatToString("%s_pt", n);
            file.WriteLine(FormatToString("\tWorldPt %s( %s_x, %s_y ); ", argument.GetCharPtr(), n, n));
            file.WriteLine("");
            copyBack = true;
        } else if (IsPoint3DOut(code)) {
            argument = FormatToString("%s_pt3", n);
            file.WriteLine(FormatToString("\tWorldPt3 %s( %s_x, %s_y, %s_z ); ", argument.GetCharPtr(), n, n, n));
            file.WriteLine("");
            copyBack = true;
        } else if (IsPointInMode(code)) {
            // An in point is built as a temporary right inside the call.
            argument = FormatToString(" WorldPt( %s_x, %s_y ) ", n, n);
        } else if (IsPoint3DIn(code)) {
            argument = FormatToString(" WorldPt3( %s_x, %s_y, %s_z ) ", n, n, n);
        } else if (code >= 18 && code <= 20) {
            // The text parameter is declared under its safe name, so its helpers use that name.
            const TXString d = JoinTexts({s, "DAD"}), v = JoinTexts({s, "DVParam"});
            file.WriteLine(JoinTexts({"\tDynarrayDesc ", d, ";"}));
            file.WriteLine(FormatToString("\t%s.PutText( (char*)(const char*)%s, %s.GetLength() );", d.GetCharPtr(), s, s));
            file.WriteLine("");
            file.WriteLine(JoinTexts({"\tDVParamEntry  ", v, ";"}));
            // Code 18 gets the plain mode and is not copied back; codes 19 and 20 get the var mode
            // and are read back from the descriptor's text after the call.
            file.WriteLine(JoinTexts({"\t", v, code == 18 ? ".mode = eCharDynarrayMode;" : ".mode = eCharDynarrayVarMode;"}));
            file.WriteLine(JoinTexts({"\t", v, ".dad  = & ", d, ";"}));
            file.WriteLine("");
            argument = JoinTexts({"&", v});
            if (code != 18) copyBack = true;
        } else {
            // Every other code is passed under its safe name, as declared.
            argument = names[i].safe;
        }
        AppendText(call, argument);
    }
    // The closing matches the leading space each argument gets: " );" after arguments, ");"
    // without parameters.
    AppendText(call, entry.GetParamCount() > 0 ? " );" : ");");
    file.WriteLine(call);

    // Runs once any parameter needed a copy-back, and writes one back for every parameter of those
    // codes.
    if (copyBack) {
        for (size_t i = 0; i < entry.GetParamCount(); ++i) {
            const int32_t code = entry.GetParamAt(i).Type;
            const char* n = names[i].raw.GetCharPtr();
            const char* s = names[i].safe.GetCharPtr();
            if (code == 39 || code == 40) {
                file.WriteLine("");
                file.WriteLine(FormatToString("\t%s = ps_%s;", s, s));
                file.WriteLine("");
            } else if (IsPointOutMode(code)) {
                file.WriteLine(FormatToString("\t%s_x = %s_pt.x;", n, n));
                file.WriteLine(FormatToString("\t%s_y = %s_pt.y;", n, n));
                file.WriteLine("");
            } else if (IsPoint3DOut(code)) {
                file.WriteLine(FormatToString("\t%s_x = %s_pt3.x;", n, n));
                file.WriteLine(FormatToString("\t%s_y = %s_pt3.y;", n, n));
                file.WriteLine(FormatToString("\t%s_z = %s_pt3.z;", n, n));
                file.WriteLine("");
            } else if (code == 19 || code == 20) {
                file.WriteLine(FormatToString("\t%s = %sDAD.TextPtr();", s, s));
                file.WriteLine("");
            }
        }
    }
    // The handle is read as a pointer to the text's first character, which becomes the returned
    // value.
    if (isFunction && dynamicResult) {
        file.WriteLine("");
        file.WriteLine("\tchar** ppString = (char**) hReturn;");
        file.WriteLine("\treturnVar = *ppString;");
        file.WriteLine("");
    }
    if (isFunction) file.WriteLine("\treturn returnVar;");
    file.WriteLine("}");
}

// Locates the two source folders, binds the three file IDs to their names there, checks that each
// file can be written, then opens all three.
bool CDVExport::PrepareInterfaceFiles() {
    KCOMPtr<Korvane::IFolderLocation> interfaceFolder(Korvane::IID_FolderLocation);
    KCOMPtr<Korvane::IFolderLocation> implementationFolder(Korvane::IID_FolderLocation);
    // One flag is passed to both lookups, and only its value after the second is tested.
    bool exists = false;
    LocateSourceFolder(interfaceFolder.Get(), "/Source/Include/Interfaces/Korvane/", exists);
    LocateSourceFolder(implementationFolder.Get(), "/Source/Core/Source/Interfaces/Korvane/", exists);
    if (!exists) {
        KVFC::KVUI::AlertCritical(TXIndexedResStr(kReferenceStrings, 37, 2), TXIndexedResStr(kReferenceStrings, 30, 2));
        return false;
    }
    if (fInterfaceFileIds[kInterfaceHeader])
        fInterfaceFileIds[kInterfaceHeader]->SetInFolder(interfaceFolder.Get(), "/IDravel.h");
    if (fInterfaceFileIds[kImplementationHeader])
        fInterfaceFileIds[kImplementationHeader]->SetInFolder(implementationFolder.Get(), "/DravelImpl.h");
    if (fInterfaceFileIds[kImplementationSource])
        fInterfaceFileIds[kImplementationSource]->SetInFolder(implementationFolder.Get(), "/DravelImpl.cpp");
    TXString message = TXIndexedResStr(kReferenceStrings, 35, 2);
    message += "'IDravel.h', 'DravelImpl.h', 'DravelImpl.cpp' ";
    // Indexed like EInterfaceFile; both implementation files share one folder.
    static const char* const kFolderTexts[3] = {"/AppSource/Source/Include/Interfaces/Korvane",
                                                "/AppSource/Source/Core/Source/Interfaces/Korvane",
                                                "/AppSource/Source/Core/Source/Interfaces/Korvane"};
    for (size_t i = 0; i < 3; ++i) {
        if (fInterfaceFileIds[i]) fInterfaceFileIds[i]->AddRef();
        // Stops at the first file that cannot be written, leaving the later ones unopened.
        if (!CheckFileWritable(fInterfaceFileIds[i].Get(), message, kFolderTexts[i])) return false;
    }
    bool opened = true;
    for (size_t i = 0; i < 3; ++i) {
        if (fInterfaceFileIds[i]) fInterfaceFileIds[i]->AddRef();
        // The open comes before "&& opened", so every file is still opened after one has failed,
        // and the result is false if any failed.
        opened = fInterfaceFiles[i].Open(fInterfaceFileIds[i].Get(), 0) == 0 && opened;
    }
    return opened;
}

// Writes banners and preambles, then the heads of both classes and the source's fixed members,
// then for each accepted entry one pure declaration, one plain declaration and one body, then the
// closings.
void CDVExport::WriteInterfaceFiles(CItemsProvider& provider, Korvane::IProgressDialog* progress) {
    CStdFileWrapper& header = fInterfaceFiles[kInterfaceHeader];
    CStdFileWrapper& implementation = fInterfaceFiles[kImplementationHeader];
    CStdFileWrapper& source = fInterfaceFiles[kImplementationSource];
    StepProgress(progress, 57, true);
    WriteBanner(header, false);
    WriteBanner(implementation, false);
    WriteBanner(source, false);
    CheckForCancel(progress);

    // A tab, "// " and 99 dashes.
    const TXString dashes = JoinTexts({"\t// ", TXString('-', 99)});
    for (const TXString& line :
         {TXString(""), TXString("#pragma once"), TXString(""), TXString("namespace Korvane"), TXString("{"), dashes,
          TXString("\t// {3A9E1448-C7CA-4854-A3B1-CC29E0B58D76}"), TXString("\tstatic const KVIID IID_Dravel = "),
          TXString("\t{ 0x3a9e1448, 0xc7ca, 0x4854, { 0xa3, 0xb1, 0xcc, 0x29, 0xe0, 0xb5, 0x8d, 0x76 } };"),
          TXString("")})
        header.WriteLine(line);
    for (const TXString& line : {TXString(""), TXString("#pragma once"), TXString(""),
                                 TXString("#include \"Interfaces/Korvane/IDravel.h\""), TXString(""),
                                 TXString("namespace Korvane"), TXString("{"), dashes})
        implementation.WriteLine(line);
    for (const char* line :
         {"", "#include \"StdHeaders.h\"\t// Must be first non-comment line.  See StdHeaders.h for explanation.", "",
          "#include \"DravelImpl.h\"", "", "#include \"Parser.h\"", "#include \"Parser.Execute.h\"",
          "#include \"Pascal.Runtime.h\"", "#include \"Pascal.ProcCalls.Defs.h\"", "using namespace Korvane;", ""})
        source.WriteLine(line);

    StepProgress(progress, 58, true);
    for (const char* line : {"\tclass DYNAMIC_ATTRIBUTE IDravel : public IKVSingletonUnknown", "\t{", "\tpublic:",
                             "\t\tvirtual void KCOM_CALLTYPE SetUpDravelEngine() = 0;",
                             "\t\tvirtual void KCOM_CALLTYPE SetDownDravelEngine() = 0;"})
        header.WriteLine(line);
    for (const char* line :
         {"\tclass CDravel : public IDravel", "\t{", "\tpublic:", "\t\t\t\tCDravel();", "\t\tvirtual\t~CDravel();", "",
          "\tpublic:", "\t\tvirtual Sint32 KCOM_CALLTYPE\t\tAddRef();", "\t\tvirtual Sint32 KCOM_CALLTYPE\t\tRelease();",
          "\t\tvirtual\tvoid KCOM_CALLTYPE\t\tSetUpDravelEngine();",
          "\t\tvirtual\tvoid KCOM_CALLTYPE\t\tSetDownDravelEngine();", "", "\tpublic:"})
        implementation.WriteLine(line);
    // The generated Release stops at zero instead of going below it.
    for (const char* line : {"CDravel::CDravel()", "{", "\tfRefCnt = 0;", "}", "", "CDravel::~CDravel()", "{", "}", "",
                             "Sint32 CDravel::AddRef()", "{", "\tfRefCnt++;", "\treturn fRefCnt;", "}", "",
                             "Sint32 CDravel::Release()", "{", "\tif ( fRefCnt > 0 ) {", "\t\tfRefCnt--;", "\t}", "",
                             "\treturn fRefCnt;", "}", ""})
        source.WriteLine(line);

    StepProgress(progress, 59, true);
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        // A rejected entry is left out of all three files, so declarations and bodies stay in
        // step.
        if (!IsInterfaceFunction(entry)) continue;
        header.WriteLine(BuildInterfaceDeclaration(entry, true));
        implementation.WriteLine(BuildInterfaceDeclaration(entry, false));
        WriteInterfaceMethod(entry);
    }
    // Closes the interface class opened above and its namespace.
    header.WriteLine("\t};");
    header.WriteLine("}");
    // Closes the implementation class with its private members.
    for (const char* line : {"", "\tprivate:", "\t\tlong\t\tfRefCnt;", "\t\tstd::stack<Boolean>\tfgDVIsRunningStack;",
                             "\t\tstd::stack<Boolean>\tfgIsDVInterfaceRunningStack;",
                             "\t\tstd::stack<WorldPt>\tfgUserOrigins;", "\t};", "}"})
        implementation.WriteLine(line);
}

void CDVExport::ExportInterface(CItemsProvider& reference, Korvane::IProgressDialog* progress) {
    KCOMPtr<Korvane::IProgressDialog> window;
    window.Adopt(progress);
    // The count of failed block requests before writing; any rise by the end means some text lost
    // its memory.
    const uint64_t refusals = TXString::FailedBlockRequests();
    ClearMessages();
    StepProgress(progress, 4, true);
    // On failure some outputs may already be open, and all of them are discarded.
    if (!PrepareInterfaceFiles()) {
        // Outputs that did open go unwritten.
        for (CStdFileWrapper& file : fInterfaceFiles) file.Discard();
        StoppedForMemory(refusals);
        return;
    }
    try {
        // The files are written from an ordered view over the reference, so entries appear in that
        // view's order.
        CItemsProvider provider(reference, SOrderedView{});
        WriteInterfaceFiles(provider, progress);
        // A text that lost its block would close a file that looks whole.
        if (TXString::FailedBlockRequests() != refusals) throw std::bad_alloc();
        // Files are closed only after the whole write succeeded and no block request failed.
        for (CStdFileWrapper& file : fInterfaceFiles) file.Close();
    } catch (...) {
        // A stopped export leaves every target as it was.
        for (CStdFileWrapper& file : fInterfaceFiles) file.Discard();
    }
    // Reached on every path after preparation, whether or not the files were kept.
    StoppedForMemory(refusals);
}

}  // namespace DVFR::Data
