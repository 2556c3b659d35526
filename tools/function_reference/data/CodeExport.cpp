// The code export of the hub: the four engine definition files, the scripting help strings and
// the two Python binding files, written section by section on a copy of the reference. Texts of
// the reference go into the C++ only inside escaped literals and cleaned comments, and into the
// strings file only as escaped values of at most 255 units.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <unordered_set>

#include "foundation/ui/KVAlerts.h"
#include "sdk/TXResStr.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CPyExporter.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/ReferenceCheckTexts.h"
#include "tools/function_reference/data/TextQuoting.h"

namespace DVFR::Data {
namespace {

enum ECodeFile : size_t { kExecuteDefs = 0, kCallDefs = 1, kCallsInit = 2, kCallSwitch = 3, kHelpStrings = 4 };

constexpr size_t kHelpValueLimit = 255;
constexpr char kSlashLine[] = "//////////////////////////////////";
constexpr char kWipedLine[] = "<ERROR> Address all errors or warnings and then export the code files!";
constexpr char kDuplicateName[] = "Duplicate name";

bool IsEngineEntry(const CItemData& entry) {
    return entry.GetImplemented() && (entry.GetType() == kProcedure || entry.GetType() == kFunction) &&
           !entry.IsExternal();
}
bool IsConstantEntry(const CItemData& entry) {
    return entry.GetImplemented() && entry.GetType() == kConstant && !entry.IsExternal();
}
bool IsSymbolEntry(const CItemData& entry) { return entry.GetImplemented() && !entry.IsExternal(); }

// A piece of a joined line: a text read where it stands, or a C string, so no piece is copied.
class CPiece {
public:
    CPiece(const TXString& text) : fText(&text) {}
    CPiece(const char* literal) : fLiteral(literal) {}
    void AddTo(CTextJoin& join) const {
        if (fText) join.Add(*fText);
        else join.Add(fLiteral);
    }

private:
    const TXString* fText = nullptr;
    const char* fLiteral = nullptr;
};

TXString Join(std::initializer_list<CPiece> pieces) {
    const TXString empty;
    CTextJoin join(empty);
    for (const CPiece& piece : pieces) piece.AddTo(join);
    TXString text;
    join.Take(text);
    return text;
}

TXString Decimal(int64_t value) {
    TXString text;
    text.AppendInt64(value);
    return text;
}

// The hand-written Python functions of the engine, never generated.
bool IsHandWrittenPythonFunction(const TXString& idName) {
    static const char* const kNames[] = {"GetArrayDimensions", "procGetPt",     "procGetPtL",   "procGetPt3D",
                                         "procGetPtL3D",       "procTrackObject", "procTrackObjectN",
                                         "procRunTempTool",    "procGetLine",   "procGetLine3D", "procGetRect",
                                         "procGetRect3D"};
    for (const char* name : kNames)
        if (idName.CompareNoCase(name) == 0) return true;
    return false;
}

const char* const kFixedMethods[] = {
    "\t{\"CallDynDVFunction\", dv_CallDynDVFunction, METH_VARARGS, \"Call a dynamic Dravel function.\"},",
    "\t{\"GetDVVar\", dv_GetDVVar, METH_VARARGS, \"Returns a variable from the Dravel engine stack.\"},",
    "\t{\"SetDVVar\", dv_SetDVVar, METH_VARARGS, \"Set a value to a variable from the Dravel engine stack.\"},",
    "\t{\"Concat\", dv_Concat, METH_VARARGS, \"Combines, or concatenates, all the specified parameters in order and "
    "returns the resultant string.\"},",
    "\t{\"Message\", dv_Message, METH_VARARGS, \"Displays a floating message palette with specified message. Takes any "
    "valid data type.\"},",
    "\t{\"Poly\", dv_Poly, METH_VARARGS, \"Draws a polygon with specified vertices.\"},",
    "\t{\"Poly3D\", dv_Poly3D, METH_VARARGS, \"Draws a 3D polygon with specified vertices.\"},",
    "\t{\"GetPt\", dv_GetPt, METH_VARARGS, \"Activates tool to collect a user mouse click coordinates after script "
    "execution.\"},",
    "\t{\"GetPtL\", dv_GetPtL, METH_VARARGS, \"Activates tool to collect two user mouse click coordinates after script "
    "execution.\"},",
    "\t{\"GetPt3D\", dv_GetPt3D, METH_VARARGS, \"Activates tool to collect a user mouse click in 3D after script "
    "execution.\"},",
    "\t{\"GetPtL3D\", dv_GetPt3D, METH_VARARGS, \"Activates tool to collect a user mouse click in 3D after script "
    "execution.\"},",
    "\t{\"GetLine\", dv_GetLine, METH_VARARGS, \"Activates tool to collect a two user mouse clicks after script "
    "execution.\"},",
    "\t{\"GetLine3D\", dv_GetLine3D, METH_VARARGS, \"Activates tool to collect a two user mouse clicks in 3D after "
    "script execution.\"},",
    "\t{\"GetRect\", dv_GetLine, METH_VARARGS, \"Activates tool to collect a two user mouse clicks after script "
    "execution.\"},",
    "\t{\"GetRect3D\", dv_GetLine3D, METH_VARARGS, \"Activates tool to collect a two user mouse clicks in 3D after "
    "script execution.\"},",
    "\t{\"TrackObject\", dv_TrackObject, METH_VARARGS, \"Activates a tool to track objects recognized by a callback "
    "after the script exection.\"},",
    "\t{\"TrackObjectN\", dv_TrackObjectN, METH_VARARGS, \"Activates an extended tool to track objects recognized by a "
    "callback after the script exection.\"},",
    "\t{\"RunTempTool\", dv_RunTempTool, METH_VARARGS, \"Activates a temp tool notified through a callback after the "
    "script exection.\"},",
};

// The strings file's line "KEY %d:%d" = "VALUE"; with the value escaped already.
TXString HelpLine(const char* key, int32_t chapter, int32_t function, const TXString& value) {
    TXString head;
    head.Format("\"%s %d:%d\" = \"", key, chapter, function);
    return Join({head, value, "\";"});
}

}  // namespace

TXString CDVExport::WriteVersionHeader(CStdFileWrapper& file, const TXString& previousVersion,
                                       const TXString& version) {
    if (version.CompareNoCase(previousVersion.GetCharPtr()) != 0) {
        file.WriteLine("");
        file.WriteLine(Join({"// First implemented in version ", CleanCommentText(version)}));
        file.WriteLine("");
    }
    return version;
}

void CDVExport::WriteModeList(const CItemData& entry, CStdFileWrapper& file, const TXString& text) {
    const TXString tab = "\t";
    CTextJoin join(tab);
    join.Add(text);
    for (size_t i = 0; i < entry.GetParamCount(); ++i) {
        const TXString mode = GetRegistrationModeName(entry.GetParamAt(i).Type);
        if (mode.GetLength() == 0) continue;
        join.Add(", ").Add(mode);
    }
    join.Add(");");
    TXString line;
    join.Take(line);
    file.WriteLine(line);
}

void CDVExport::WriteAddPredefined(const CItemData& entry, CStdFileWrapper& file, EItemType type, bool special,
                                   int32_t major, int32_t minor, const TXString& name, const char* modeText,
                                   const TXString& idName, const TXString& valueType) {
    if ((type == kProcedure || type == kFunction) && name.GetLength() > kMaxScriptNameLength)
        CheckNameLength(entry, name);
    TXString numbers;
    numbers.Format(", %d, %d", static_cast<int>(major), static_cast<int>(minor));
    TXString line = Join({"AddPredefined(\"", QuoteCppString(name), "\", ", modeText, numbers});
    switch (type) {
        case kFunction:
            AppendText(line, Join({", pFuncDef, ", idName, ", ", CheckedReturnModeName(entry, true, valueType)}));
            WriteModeList(entry, file, line);
            break;
        case kProcedure:
            AppendText(line, Join({", pProcDef, ", idName}));
            WriteModeList(entry, file, line);
            break;
        case kConstant:
            if (special) break;
            AppendText(line, Join({", ", idName, ", ", CheckedReturnModeName(entry, false, valueType)}));
            file.WriteLine(Join({"\t", line, ");"}));
            break;
        default: {
            TXString text;
            text.Format(kMsgIllegalImplementedAs, static_cast<int>(type));
            AddMessage(true, entry, text);
            break;
        }
    }
}

TXString CDVExport::EscapeHelpText(const CItemData& entry, const TXString& text) {
    for (int64_t at = text.FindByte('\n'); at >= 0; at = text.FindByte('\n', static_cast<size_t>(at) + 1))
        AddMessage(false, entry, kMsgShortDescHasCR);
    TXString escaped;
    if (!QuoteStringsValue(text, SIZE_MAX, escaped, true)) return TXString();
    return escaped;
}

void CDVExport::WriteEngineFiles(CItemsProvider& provider, Korvane::IProgressDialog* progress) {
    CStdFileWrapper& execute = fCodeFiles[kExecuteDefs];
    CStdFileWrapper& calls = fCodeFiles[kCallDefs];
    CStdFileWrapper& init = fCodeFiles[kCallsInit];
    CStdFileWrapper& switchFile = fCodeFiles[kCallSwitch];
    CStdFileWrapper& help = fCodeFiles[kHelpStrings];

    static const char* const kGuards[4] = {"_PASCAL_EXECUTE_DEFS_", "_PASCAL_PROCCALLS_DEFS_",
                                           "_PASCAL_PROCCALLSINIT_DEFS_", "_PASCAL_PROCCALLSSWITCH_DEFS_"};
    for (size_t i = 0; i < 4; ++i) {
        WriteBanner(fCodeFiles[i], false);
        fCodeFiles[i].WriteLine(Join({"#ifndef ", kGuards[i]}));
        fCodeFiles[i].WriteLine(Join({"#define ", kGuards[i]}));
        fCodeFiles[i].WriteLine("");
    }
    WriteBanner(help, false);
    CheckForCancel(progress);

    // Section 1: the constants' ids.
    CheckForCancel(progress);
    StepProgress(progress, 5, false);
    provider.Sort(kSortByID);
    for (const char* line : {"", "", kSlashLine, "// Constant definitions", kSlashLine, "", ""}) calls.WriteLine(line);
    TXString previous;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsConstantEntry(entry)) continue;
        previous = WriteVersionHeader(calls, previous, entry.GetVersion());
        calls.WriteLine(Join({"const short ", entry.GetIDName(), " = ", entry.GetID(), ";"}));
    }

    // Section 2: the procedures' and functions' ids.
    CheckForCancel(progress);
    StepProgress(progress, 6, false);
    for (const char* line : {"", "", kSlashLine, "// Procedure and function definitions", kSlashLine, "", ""})
        calls.WriteLine(line);
    previous.Clear();
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsEngineEntry(entry)) continue;
        const bool criteria = entry.GetImplementationDetails() == kImplCriteria;
        if (entry.GetID().GetLength() > 0) {
            previous = WriteVersionHeader(calls, previous, entry.GetVersion());
            calls.WriteLine(Join({"const short ", entry.GetIDName(), " = ", entry.GetID(), ";", criteria ? " // CRITERIA" : ""}));
        } else if (!criteria) {
            AddMessage(true, entry, kMsgNoID);
        }
    }
    calls.WriteLine("");
    calls.WriteLine("");

    // Section 3: the scripting help strings, one chapter per category.
    CheckForCancel(progress);
    StepProgress(progress, 7, false);
    provider.Sort(kSortByCategoryAndName);
    std::vector<TXString> chapters = {"// Script chapters list"};
    std::vector<TXString> functions = {"// Function descriptoins list", "// The key format is: Function* <chapter>:<function>"};
    // A text is copied whole, UTF-16 form and all, each time a vector of texts grows: the lists
    // over all entries get their room once.
    chapters.reserve(provider.GetCount() + 1);
    functions.reserve(3 * provider.GetCount() + 2);
    int32_t chapter = 0, function = 0;
    bool first = true;
    TXString category;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsEngineEntry(entry)) continue;
        if (first || entry.GetCategory().CompareNoCase(category.GetCharPtr()) != 0) {
            first = false;
            category = entry.GetCategory();
            ++chapter;
            function = 0;
            TXString head, value;
            head.Format("\"Chapter %d\" = \"", chapter);
            QuoteStringsValue(category, kHelpValueLimit, value);
            chapters.push_back(Join({head, value, "\";"}));
        }
        TXString dravel = entry.GetName();
        const TXString params = BuildScriptParamList(entry);
        if (params.GetLength() > 0) AppendText(dravel, Join({"(", params, ")"}));
        if (entry.GetType() == kFunction) AppendText(dravel, Join({":", entry.GetReturnType()}));
        AppendText(dravel, ";");
        dravel = CutAtCharBoundary(dravel, kHelpValueLimit);

        TXString returnPart;
        const TXString inputs = BuildPythonParamList(entry, returnPart);
        TXString python;
        if (returnPart.GetLength() > 0) python = Join({returnPart, " = "});
        AppendText(python, Join({"dv.", entry.GetName(), "(", inputs, ")"}));
        python = CutAtCharBoundary(python, kHelpValueLimit);

        TXString description = ConvertDocLinks(provider, entry, entry.GetShortDesc(), true, true);
        const size_t units = CountTextUnits(description);
        if (units > kHelpValueLimit) {
            TXString text;
            text.Format(kMsgShortDescTooLong, static_cast<int>(units - kHelpValueLimit));
            AddMessage(false, entry, text);
            description = CutAtCharBoundary(description, kHelpValueLimit);
        }
        description = EscapeHelpText(entry, description);
        if (description.GetLength() == 0) {
            description = "No description available.";
            AddMessage(false, entry, Join({kMsgShortDescEmpty, entry.GetName()}));
        }
        description = CutStringsValue(description, kHelpValueLimit);

        dravel.Replace("DYNARRAY[]", "DYNARRAY");
        python.Replace("DYNARRAY[]", "DYNARRAY");
        TXString dravelValue, pythonValue;
        QuoteStringsValue(dravel, kHelpValueLimit, dravelValue);
        QuoteStringsValue(python, kHelpValueLimit, pythonValue);
        ++function;
        functions.push_back(HelpLine("FunctionDV", chapter, function, dravelValue));
        functions.push_back(HelpLine("FunctionPY", chapter, function, pythonValue));
        functions.push_back(HelpLine("FunctionDesc", chapter, function, description));
    }
    help.WriteLine("");
    help.WriteLines(chapters);
    help.WriteLine("");
    help.WriteLines(functions);
    help.WriteLine("");

    // Section 4: the engine's prototypes, by category.
    CheckForCancel(progress);
    StepProgress(progress, 8, false);
    provider.Sort(kSortByCategoryAndName);
    first = true;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsEngineEntry(entry)) continue;
        if (first || entry.GetCategory().CompareNoCase(category.GetCharPtr()) != 0) {
            first = false;
            category = entry.GetCategory();
            execute.WriteLine("");
            execute.WriteLine(Join({"\t// Function class: \"", CleanCommentText(category), "\""}));
            execute.WriteLine("");
        }
        if (entry.GetImplementationDetails() == kImplCriteria || entry.GetImplementationDetails() == kImplSpecial ||
            entry.GetLowLevel())
            continue;
        TXString line = entry.GetType() == kFunction ? CheckedProcCallsReturnType(entry, entry.GetReturnType())
                                                     : TXString("void");
        AppendText(line, Join({" ", entry.GetInternalFunctionName(), "("}));
        bool written = false;
        for (size_t p = 0; p < entry.GetParamCount(); ++p) {
            const TXString type = CheckedProcCallsParamType(entry, entry.GetParamAt(p).Type);
            if (type.GetLength() == 0) continue;
            // A separator only between written types.
            if (written) AppendText(line, ", ");
            AppendText(line, type);
            written = true;
        }
        AppendText(line, ");");
        execute.WriteLine(line);
    }

    // Section 5: the call switch.
    CheckForCancel(progress);
    StepProgress(progress, 9, false);
    provider.Sort(kSortByID);
    switchFile.WriteLine("switch(procID) {");
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsEngineEntry(entry) || entry.GetLowLevel()) continue;
        const bool isFunction = entry.GetType() == kFunction;
        const TXString count = Decimal(static_cast<int64_t>(entry.GetParamCount()));
        const TXString returnMode = isFunction ? CheckedReturnModeName(entry, true, entry.GetReturnType()) : TXString();
        const TXString tail = returnMode.GetLength() > 0 ? Join({", ", returnMode}) : TXString();
        switch (entry.GetImplementationDetails()) {
            case kImplNone:
                WriteModeList(entry, switchFile,
                              Join({"CHECK", count, isFunction ? "F" : "", "(", entry.GetIDName(), ", ",
                                    entry.GetInternalFunctionName(), tail}));
                break;
            case kImplCriteria:
                WriteModeList(entry, switchFile,
                              Join({"CHECKCRIT", count, isFunction ? "F" : "", "(", entry.GetIDName(), tail}));
                break;
            case kImplSpecial: switchFile.WriteLine(Join({"\t", entry.GetSpecialOverride()})); break;
            default:
                AddMessage(true, entry,
                           Join({kMsgIllegalImplementationDetails, Decimal(entry.GetImplementationDetails())}));
                break;
        }
    }
    switchFile.WriteLine("}");

    // Section 6: the registration of every symbol, one loader per first letter.
    CheckForCancel(progress);
    StepProgress(progress, 10, false);
    provider.Sort(kSortByName);
    std::vector<TXString> loaders = {"static void LoadSymbols()", "{",
                                     "\tASSERTPOINTER(kQuennik, predefinedGlobals, sizeof(TSymTable));"};
    loaders.reserve(loaders.size() + 257);
    char key = ' ';
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsSymbolEntry(entry)) continue;
        const TXString name = entry.GetName();
        const char entryKey = name.GetLength() > 0 ? name.GetCharPtr()[0] : ' ';
        if (entryKey != key) {
            if (key != ' ') {
                init.WriteLine("}");
                init.WriteLine("");
                init.WriteLine("");
            }
            key = entryKey;
            const TXString letter(&key, 1);
            loaders.push_back(Join({"\tLoad", letter, "Symbols();"}));
            init.WriteLine(Join({"static void Load", letter, "Symbols()"}));
            init.WriteLine("{");
        }
        const TXString oldVersion = entry.GetOldVersion();
        const char* mode = "eDVModern";
        if (oldVersion.GetLength() > 0)
            mode = entry.GetObsoleteMode() == kObsoleteAsWarning ? "eDVArchaic_AsWarning"
                   : entry.GetObsoleteMode() == kObsoleteAsError ? "eDVArchaic_AsError"
                                                                   : "eDVArchaic";
        int32_t major = 0, minor = 0;
        const size_t n = oldVersion.GetLength();
        if (n > 0 && oldVersion.ToInt() != 100) {
            major = n > 2 ? oldVersion.Left(n - 2).ToInt() : 0;
            minor = n >= 2 ? oldVersion.GetCharPtr()[n - 2] - '0' : 0;
        }
        const bool valued = entry.GetType() == kFunction || entry.GetType() == kConstant;
        WriteAddPredefined(entry, init, entry.GetType(), entry.GetImplementationDetails() == kImplSpecial, major, minor,
                           name, mode, entry.GetIDName(), valued ? entry.GetReturnType() : TXString());
    }
    // The last group's end, when a group was opened at all.
    if (key != ' ') {
        init.WriteLine("}");
        init.WriteLine("");
    }
    loaders.push_back("}");
    init.WriteLines(loaders);
    init.WriteLine("");

    CheckForCancel(progress);
    for (size_t i = 0; i < 4; ++i) fCodeFiles[i].WriteLine("#endif");
}

namespace {

// The bytes of a text as a copy of it holds them (up to the first zero byte), appended.
void AppendTextBytes(const TXString& text, std::string& out) {
    out.append(text.GetCharPtr(), strnlen(text.GetCharPtr(), text.GetLength()));
}

std::string LowerCaseBytes(const TXString& text) {
    std::string bytes;
    AppendTextBytes(text, bytes);
    for (char& c : bytes)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return bytes;
}

bool IsASCII(const TXString& text) {
    for (const char* p = text.GetCharPtr(); *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

// Whether joining the texts with ASCII pieces gives their bytes one after another. A join
// converts every piece into the code page of the first piece that holds a UTF-16 form, which
// leaves each piece's bytes as they stand unless the UTF-16 pieces differ in code page or a
// narrow piece holds bytes past ASCII.
bool JoinsAsBytes(std::initializer_list<const TXString*> texts) {
    bool wide = false, narrowPastASCII = false;
    uint32_t codePage = 0;
    for (const TXString* text : texts) {
        if (text->PeekWideString()) {
            const uint32_t page = GetCodePageForEncoding(text->GetEncoding());
            if (wide && page != codePage) return false;
            wide = true;
            codePage = page;
        } else if (!IsASCII(*text)) {
            narrowPastASCII = true;
        }
    }
    return !(wide && narrowPastASCII);
}

// The method table's line of an entry, appended: its name, C function, short description and
// Python definition, as a line of the joined texts holds them.
void AppendMethodLine(const CItemData& entry, const TXString& definition, std::string& out) {
    const TXString& name = entry.GetName();
    const TXString& description = entry.GetShortDesc();
    if (!JoinsAsBytes({&name, &description, &definition})) {
        AppendTextBytes(Join({"    {\"", QuoteCppString(name), "\",  dv_", name, ", METH_VARARGS, \"",
                              QuoteCppString(description), " Definition: ", QuoteCppString(definition), "\"},"}),
                        out);
        return;
    }
    out += "    {\"";
    AppendQuotedCpp(name, out);
    out += "\",  dv_";
    AppendTextBytes(name, out);
    out += ", METH_VARARGS, \"";
    AppendQuotedCpp(description, out);
    out += " Definition: ";
    AppendQuotedCpp(definition, out);
    out += "\"},";
}

}  // namespace

void CDVExport::WritePythonFiles(CItemsProvider& provider, Korvane::IProgressDialog* progress) {
    StepProgress(progress, 11, true);
    // The driver's copy of the reference: sorting it disturbs nothing of the caller's.
    provider.Sort(kSortByName);
    CStdFileWrapper& table = fPythonFiles[0];
    CStdFileWrapper& module = fPythonFiles[1];
    WriteBanner(table, false);
    WriteBanner(module, true);
    for (const char* line : {"", "# This file contains definitions for functions inside dv module",
                             "# Here all the functions are empty because this file is used just to provide help",
                             "# All the functions are implemented inside korvane", "#",
                             "# This file must be used as help tool from the IDE so it can report information about "
                             "the functions",
                             "", ""})
        module.WriteLine(line);
    for (const char* line :
         {"", "#include \"StdHeaders.h\"\t// Must be first non-comment line.  See StdHeaders.h for explanation.", "",
          "#include \"Python.ProcTypes.h\"", "", "#include \"Parser.Execute.h\"", "#include \"Pascal.Execute.Defs.h\"",
          "#include \"SConstants.h\"", "#include \"Pascal.ProcCalls.Defs.h\"", "#define IN_MPEXEC",
          "#include \"Pascal.Runtime.h\"", "#include \"Python.UCalls.h\"", "#include \"Python.UCallsImp.h\"", ""})
        table.WriteLine(line);

    // The lines are built as bytes in one room each, and handed to the files as they stand.
    const std::string rule = "// " + std::string(123, '-');
    std::string line, methods;
    std::vector<size_t> methodEnds;
    methodEnds.reserve(provider.GetCount());
    // Names bound so far, as their lower-case bytes: names equal ignoring ASCII case are one.
    std::unordered_set<std::string> bound;
    bound.reserve(provider.GetCount());
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!entry.GetImplemented() || (entry.GetType() != kProcedure && entry.GetType() != kFunction) ||
            entry.GetLowLevel())
            continue;
        CPyExporter exporter(entry);
        if (!entry.IsExternal() && !IsHandWrittenPythonFunction(entry.GetIDName())) {
            const TXString& name = entry.GetName();
            if (!bound.insert(LowerCaseBytes(name)).second) {
                // A second C function of the name would not compile.
                AddMessage(true, entry, kDuplicateName);
            } else {
                const TXString& definition = exporter.GetPythonSignature();
                table.WriteLine(rule.data(), rule.size());
                line = "// ";
                AppendCleanComment(exporter.GetScriptDeclaration(), line);
                table.WriteLine(line.data(), line.size());
                line = "// ";
                AppendCleanComment(definition, line);
                table.WriteLine(line.data(), line.size());
                line = "static PyObject* dv_";
                AppendTextBytes(name, line);
                line += "(PyObject* self, PyObject* args)";
                table.WriteLine(line.data(), line.size());
                table.WriteLine("{", 1);
                exporter.ExportFunctionBody(table);
                table.WriteLine("}", 1);
                table.WriteLine("", 0);
                AppendMethodLine(entry, definition, methods);
                methodEnds.push_back(methods.size());
            }
        }
        const TXString localized = entry.GetLocale() == 0 ? TXString() : entry.GetLocalizedDescription();
        TXString description =
            ConvertDocLinks(provider, entry, entry.GetLocale() == 0 ? entry.GetDescription() : localized, false, false);
        description.Replace("<BR>", "\n");
        description.Replace("\r", "");
        exporter.ExportHelpStub(module, description);
    }

    table.WriteLine("");
    table.WriteLine("static PyMethodDef _DVMethods[] = {");
    for (size_t i = 0; i < 5; ++i) table.WriteLine(kFixedMethods[i]);
    table.WriteLine("");
    for (size_t i = 5; i < 18; ++i) table.WriteLine(kFixedMethods[i]);
    table.WriteLine("");
    table.WriteLine("\t// automatically generated functions");
    size_t methodStart = 0;
    for (const size_t end : methodEnds) {
        table.WriteLine(methods.data() + methodStart, end - methodStart);
        methodStart = end;
    }
    table.WriteLine("    {NULL, NULL, 0, NULL}        /* Sentinel */");
    table.WriteLine("};");
    TXIndexedResStr tail(static_cast<short>(11102));
    table.Write(tail.GetValue());
}

void CDVExport::ExportCodeFiles(CItemsProvider& reference, Korvane::IProgressDialog* progress) {
    KCOMPtr<Korvane::IProgressDialog> window;
    window.Adopt(progress);
    const uint64_t refusals = TXString::FailedBlockRequests();
    ClearMessages();
    StepProgress(progress, 4, true);
    if (!PrepareCodeFiles()) {
        StoppedForMemory(refusals);
        return;
    }

    bool finished = false;
    {
        std::unique_ptr<CItemsProvider> provider;
        try {
            provider = std::make_unique<CItemsProvider>(reference, SOrderedView{});
            if (fCodeFilesReady) WriteEngineFiles(*provider, progress);
            if (fPythonFilesReady) WritePythonFiles(*provider, progress);
            // A text that lost its block would close a file that looks whole.
            if (TXString::FailedBlockRequests() != refusals) throw std::bad_alloc();
            if (progress) progress->Advance(1);
            TXIndexedResStr format(kReferenceStrings, 12, 2);
            for (int32_t k = 1; k <= 8; ++k) {
                if (progress) {
                    TXString message;
                    message.Format(format.GetCharPtr(), static_cast<int>(k), 8);
                    progress->SetMessage(message);
                }
                if (k <= 5 && fCodeFilesReady) fCodeFiles[k - 1].Close();
                if (k >= 7 && fPythonFilesReady) fPythonFiles[k - 7].Close();
            }
            finished = true;
        } catch (...) {
            // Nothing half-written reaches a target: what was not closed is dropped.
            for (CStdFileWrapper& file : fCodeFiles) file.Discard();
            for (CStdFileWrapper& file : fPythonFiles) file.Discard();
        }
    }
    // Files closed before a refusal are whole (a file whose own lines lost a block stays
    // unclosed); the rest keep their old bytes. Nothing is wiped for messages made of short texts.
    if (StoppedForMemory(refusals)) return;
    if (!finished || !fErrorFlag || !fCodeFilesReady) return;

    static const uint8_t kModes[5] = {0, 0, 0, 0, 1};
    for (size_t i = 0; i < 5; ++i) {
        if (fCodeFileIds[i]) fCodeFileIds[i]->AddRef();
        fCodeFiles[i].Open(fCodeFileIds[i].Get(), kModes[i]);
        fCodeFiles[i].WriteLine(kWipedLine);
        fCodeFiles[i].Close();
    }
    KVFC::KVUI::AlertCritical(
        "The code export was not successful and the output files where whiped out. Korvane cannot be compiled at this "
        "point.",
        "Fix the reported problems in the .xml file and run it again.");
}

}  // namespace DVFR::Data
