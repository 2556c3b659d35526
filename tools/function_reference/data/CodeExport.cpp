// The code export of the hub: the four engine definition files, the scripting help strings and
// the two Python binding files, written section by section on a copy of the reference. Texts of
// the reference go into the C++ only inside escaped literals and cleaned comments, and into the
// strings file only as escaped values of at most 255 units.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <string_view>

#include "foundation/ui/KVAlerts.h"
#include "sdk/TXResStr.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/CPyExporter.h"
#include "tools/function_reference/data/ParamModes.h"
#include "tools/function_reference/data/ReferenceCheckTexts.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "win/TextCodec.h"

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

// CompareNoCase's equality; texts of the same bytes are equal however case is ignored.
bool IsSameIgnoringCase(const TXString& text, const TXString& other) {
    return std::strcmp(text.GetCharPtr(), other.GetCharPtr()) == 0 || text.CompareNoCase(other.GetCharPtr()) == 0;
}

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
    static constexpr std::string_view kNames[] = {
        "GetArrayDimensions", "procGetPt",       "procGetPtL",  "procGetPt3D",   "procGetPtL3D", "procTrackObject",
        "procTrackObjectN",   "procRunTempTool", "procGetLine", "procGetLine3D", "procGetRect",  "procGetRect3D"};
    // Texts equal ignoring case are as long, so only names of the id name's length are compared.
    const size_t length = std::strlen(idName.GetCharPtr());
    for (const std::string_view name : kNames)
        if (name.size() == length && idName.CompareNoCase(name.data()) == 0) return true;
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

// Lines of the engine files are built as bytes in one string whose room is kept from line to
// line: a text goes in as the narrow file would hold it, up to its first NUL.
void AppendPiece(std::string& line, const TXString& text) { AppendCopiedBytes(text, line); }
void AppendPiece(std::string& line, const char* literal) { line += literal; }
// A text quoted into a C++ string literal, or cleaned into a comment, where it is appended.
struct SQuotedCpp {
    const TXString& text;
};
struct SCleanComment {
    const TXString& text;
};
void AppendPiece(std::string& line, SQuotedCpp piece) { AppendQuotedCpp(piece.text, line); }
void AppendPiece(std::string& line, SCleanComment piece) { AppendCleanComment(piece.text, line); }
void AppendPiece(std::string& line, int64_t value) {
    char digits[24];
    const auto made = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, made.ptr);
}

template <class... Pieces>
void AppendPieces(std::string& line, const Pieces&... pieces) {
    (AppendPiece(line, pieces), ...);
}

// Hands the line to the file and empties it for the next.
void WriteLineAndClear(CStdFileWrapper& file, std::string& line) {
    file.WriteLine(line.data(), line.size());
    line.clear();
}

template <class... Pieces>
void WritePieces(CStdFileWrapper& file, std::string& line, const Pieces&... pieces) {
    line.clear();
    AppendPieces(line, pieces...);
    WriteLineAndClear(file, line);
}

void WriteLiteral(CStdFileWrapper& file, const char* literal) { file.WriteLine(literal, std::strlen(literal)); }

// One list of the strings file's lines ("KEY" = "VALUE";), kept until the list is written. A line
// is an ASCII key and quotes around one value, so it takes the value's units: its bytes for a
// value without an exact UTF-16 form (a text of the ANSI code page, as the key's text is) or of
// plain ASCII, else the exact UTF-16 in the value's encoding.
class CHelpLines {
public:
    // Starts a line with the key: "\"Chapter N\" = \"" without a function, else "\"KEY N:F\" = \"".
    // The numbers are made once for the lines of one function.
    void Begin(const char* key, int32_t chapter, int32_t function = -1) {
        if (fNumbers.empty() || chapter != fChapter || function != fFunction) {
            fChapter = chapter;
            fFunction = function;
            fNumbers.clear();
            AppendPiece(fNumbers, int64_t{chapter});
            if (function >= 0) {
                fNumbers += ':';
                AppendPiece(fNumbers, int64_t{function});
            }
        }
        fKeyName = key;
    }
    // Ends the line with the value QuoteStringsValue makes of `text` cut at `maxUnits`; false, and
    // the line not ended, when that value is empty. A text of plain ASCII held as UTF-16 is the
    // same bytes in any form, and goes in as bytes.
    bool EndWithValue(const TXString& text, size_t maxUnits, bool lineFeedAsReturn = false) {
        fPlain.clear();
        if (text.PeekWideString() && AppendPlainASCII(text, fPlain))
            return EndWithPlainValue(fPlain, maxUnits, lineFeedAsReturn);
        fNarrowValue.clear();
        fWideValue.clear();
        if (AppendStringsValue(text, maxUnits, fNarrowValue, fWideValue, lineFeedAsReturn)) {
            if (fWideValue.empty()) return false;
            fLines.push_back({fUnits.size(), true, text.GetEncoding()});
            fKey.clear();
            AppendKey(fKey);
            fUnits.append(fKey.begin(), fKey.end());
            fUnits.append(fWideValue).append(u"\";");
            fUnits += u'\0';
            return true;
        }
        return EndWithNarrowValue();
    }
    // The same for a value of plain ASCII bytes (AppendPlainASCII), as the text joined of them.
    bool EndWithPlainValue(const std::string& plain, size_t maxUnits, bool lineFeedAsReturn = false) {
        fNarrowValue.clear();
        AppendStringsValue(plain.data(), plain.size(), kEncodingUnstated, maxUnits, fNarrowValue, lineFeedAsReturn);
        return EndWithNarrowValue();
    }
    void EndWithText(const char* value) { EndWithBytes(value, std::strlen(value)); }
    void WriteTo(CStdFileWrapper& file) const {
        for (const SLine& line : fLines) {
            if (line.wide) file.WriteLine(fUnits.data() + line.start, line.encoding);
            else file.WriteLine(fBytes.data() + line.start, std::strlen(fBytes.data() + line.start));
        }
    }
    // Writes the lines ended so far and forgets them, keeping the room.
    void WriteAndClear(CStdFileWrapper& file) {
        WriteTo(file);
        Clear();
    }
    // Forgets the lines ended so far, keeping the room.
    void Clear() {
        fLines.clear();
        fBytes.clear();
        fUnits.clear();
    }

private:
    bool EndWithNarrowValue() {
        if (fNarrowValue.empty()) return false;
        // A text joined to the line goes in up to its first NUL.
        EndWithBytes(fNarrowValue.data(), strnlen(fNarrowValue.data(), fNarrowValue.size()));
        return true;
    }
    void EndWithBytes(const char* value, size_t count) {
        fLines.push_back({fBytes.size(), false, kEncodingUnstated});
        AppendKey(fBytes);
        fBytes.append(value, count).append("\";\0", 3);
    }
    void AppendKey(std::string& out) const {
        out += '"';
        out.append(fKeyName);
        out += ' ';
        out.append(fNumbers).append("\" = \"", 5);
    }

    struct SLine {
        size_t start;  // in fUnits or fBytes, each line ended by a NUL
        bool wide;
        int32_t encoding;
    };
    const char* fKeyName = "";
    int32_t fChapter = 0, fFunction = 0;
    std::string fNumbers;
    std::string fKey;
    std::string fPlain;
    std::string fNarrowValue;
    std::u16string fWideValue;
    std::string fBytes;
    std::u16string fUnits;
    std::vector<SLine> fLines;
};

// The mappings of the vocabulary as C strings; where one gives nothing, the hub's check posts its
// ERROR.
const char* CheckedReturnModeText(CDVExport& hub, const CItemData& entry, bool forFunction, const TXString& returnType) {
    const char* mode = GetReturnModeText(returnType, forFunction);
    if (*mode == '\0') hub.CheckedReturnModeName(entry, forFunction, returnType);
    return mode;
}
// A declaration of the scripting help as it goes into its value: cut at the value's limit, the
// dynamic arrays' "[]" dropped; as a text, or as its plain ASCII bytes (AppendPlainASCII), which
// have one unit a byte and no double-byte character to split.
void CutHelpValue(TXString& text) {
    if (CountTextUnits(text) > kHelpValueLimit) text = CutAtCharBoundary(text, kHelpValueLimit);
    // Replace rebuilds a text even where nothing matches.
    if (text.Find("DYNARRAY[]") >= 0) text.Replace("DYNARRAY[]", "DYNARRAY");
}
void CutPlainValue(std::string& bytes) {
    if (bytes.size() > kHelpValueLimit) bytes.resize(kHelpValueLimit);
    for (size_t at = bytes.find("DYNARRAY[]"); at != std::string::npos; at = bytes.find("DYNARRAY[]", at + 8))
        bytes.erase(at + 8, 2);
}

// Asks for the memory of the entries a few places ahead of `index` in a pass over every entry,
// so that their reads overlap: the fields of one, the texts and parameters of a nearer one. The
// entries of the passes are read in full already (a sort reads each), so taking them early
// changes nothing.
void PrefetchAhead(CItemsProvider& provider, size_t index) {
    constexpr size_t kFieldsAhead = 8, kTextsAhead = 4;
    if (index + kFieldsAhead < provider.GetCount()) {
        const CItemData& entry = provider.PeekItem(index + kFieldsAhead);
        __builtin_prefetch(&entry.GetName());
        __builtin_prefetch(&entry.GetCategory());
        __builtin_prefetch(&entry.GetReturnType());
        __builtin_prefetch(&entry.GetShortDesc());
        __builtin_prefetch(&entry.GetShortDesc() + 1);  // the parameter list, which follows it
        __builtin_prefetch(&entry.GetID());
        __builtin_prefetch(&entry.GetInternalFunctionName());
        __builtin_prefetch(&entry.GetUseRoutineSelector());  // beside the flags
    }
    if (index + kTextsAhead < provider.GetCount()) {
        const CItemData& entry = provider.PeekItem(index + kTextsAhead);
        __builtin_prefetch(entry.GetName().GetCharPtr());
        __builtin_prefetch(entry.GetCategory().GetCharPtr());
        __builtin_prefetch(entry.GetReturnType().GetCharPtr());
        __builtin_prefetch(entry.GetShortDesc().GetCharPtr());
        if (entry.GetParamCount() > 0) __builtin_prefetch(&entry.GetParamAt(0));
    }
}

// A type of an entry's prototype that has no C form: its parameter's code, or the return type's.
struct SMissingType {
    const CItemData* entry;
    bool isReturn;
    int32_t code;
};

// The C prototype of the entry's function, appended (when `build`); a parameter or return type
// without a C form is left out and noted in `missing`, whose ERROR is posted in its turn.
void AppendPrototype(const CItemData& entry, bool build, std::string& line, std::vector<SMissingType>& missing) {
    const char* returnType = "void";
    if (entry.GetType() == kFunction) {
        returnType = GetProcCallsReturnText(entry.GetReturnType());
        if (*returnType == '\0') missing.push_back({&entry, true, 0});
    }
    if (build) AppendPieces(line, returnType, " ", entry.GetInternalFunctionName(), "(");
    bool written = false;
    for (size_t p = 0; p < entry.GetParamCount(); ++p) {
        const int32_t code = entry.GetParamAt(p).Type;
        const char* type = GetProcCallsParamText(code);
        if (*type == '\0') {
            missing.push_back({&entry, false, code});
            continue;
        }
        if (!build) continue;
        // A separator only between written types.
        if (written) line += ", ";
        line += type;
        written = true;
    }
    if (build) line += ");";
}

// Lines of a file made in a pass before their turn to be written.
class CHeldLines {
public:
    // The bytes of `line` as the next line; `line` emptied.
    void Hold(std::string& line) {
        fEnds.push_back(fBytes.size() + line.size());
        fBytes += line;
        line.clear();
    }
    void WriteTo(CStdFileWrapper& file) const {
        size_t start = 0;
        for (const size_t end : fEnds) {
            file.WriteLine(fBytes.data() + start, end - start);
            start = end;
        }
    }

private:
    std::string fBytes;
    std::vector<size_t> fEnds;
};

// Lines of a file made in their turn, written as they are made.
class CWrittenLines {
public:
    explicit CWrittenLines(CStdFileWrapper& file) : fFile(file) {}
    // The bytes of `line` written as the next line; `line` emptied.
    void Hold(std::string& line) { WriteLineAndClear(fFile, line); }

private:
    CStdFileWrapper& fFile;
};

// An empty line, "// First implemented in version V" and an empty line when the version changed
// (ignoring case).
template <class Lines>
void HoldVersionHeader(Lines& lines, const TXString& previousVersion, const TXString& version, std::string& line) {
    if (IsSameIgnoringCase(version, previousVersion)) return;
    line.clear();
    lines.Hold(line);
    AppendPieces(line, "// First implemented in version ", SCleanComment{version});
    lines.Hold(line);
    lines.Hold(line);
}

// A warning for each line feed of a short description, which the strings file shows as "\r".
void WarnHelpLineFeeds(CDVExport& hub, const CItemData& entry, std::string_view bytes) {
    for (const char c : bytes)
        if (c == '\n') hub.AddMessage(false, entry, kMsgShortDescHasCR);
}

void WarnHelpLineFeeds(CDVExport& hub, const CItemData& entry, const TXString& text) {
    WarnHelpLineFeeds(hub, entry, std::string_view(text.GetCharPtr(), text.GetLength()));
}

}  // namespace

void CDVExport::WriteModeList(const CItemData& entry, CStdFileWrapper& file, std::string& line) {
    for (size_t i = 0; i < entry.GetParamCount(); ++i) {
        const char* mode = GetRegistrationModeText(entry.GetParamAt(i).Type);
        if (*mode == '\0') continue;
        AppendPieces(line, ", ", mode);
    }
    line += ");";
    WriteLineAndClear(file, line);
}

void CDVExport::WriteAddPredefined(const CItemData& entry, CStdFileWrapper& file, EItemType type, bool special,
                                   int32_t major, int32_t minor, const TXString& name, const char* modeText,
                                   const TXString& idName, const TXString& valueType, std::string& line) {
    if ((type == kProcedure || type == kFunction) && name.GetLength() > kMaxScriptNameLength)
        CheckNameLength(entry, name);
    // Once a message is posted the line is not made (the export closes the file holding the
    // error line); the checks still post theirs.
    const bool build = !fErrorFlag;
    line.clear();
    if (build)
        AppendPieces(line, "\tAddPredefined(\"", SQuotedCpp{name}, "\", ", modeText, ", ", int64_t{major}, ", ",
                     int64_t{minor});
    switch (type) {
        case kFunction: {
            const char* returnMode = CheckedReturnModeText(*this, entry, true, valueType);
            if (!build) break;
            AppendPieces(line, ", pFuncDef, ", idName, ", ", returnMode);
            WriteModeList(entry, file, line);
            break;
        }
        case kProcedure:
            if (!build) break;
            AppendPieces(line, ", pProcDef, ", idName);
            WriteModeList(entry, file, line);
            break;
        case kConstant: {
            if (special) break;
            const char* returnMode = CheckedReturnModeText(*this, entry, false, valueType);
            if (!build) break;
            AppendPieces(line, ", ", idName, ", ", returnMode, ");");
            WriteLineAndClear(file, line);
            break;
        }
        default: {
            TXString text;
            text.Format(kMsgIllegalImplementedAs, static_cast<int>(type));
            AddMessage(true, entry, text);
            break;
        }
    }
    line.clear();
}

TXString CDVExport::EscapeHelpText(const CItemData& entry, const TXString& text) {
    WarnHelpLineFeeds(*this, entry, text);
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

    // A type of a prototype without a C form, found in section 3's pass; each posts its ERROR in
    // section 4's turn.
    std::vector<SMissingType> missingTypes;
    // An export with messages closes the engine files holding the error line alone, so once one
    // is posted, or found that will be, their lines are no longer made: the passes go on for the
    // messages alone, each posted in its turn, with every progress step and cancel question.
    auto building = [&] { return !fErrorFlag && missingTypes.empty(); };

    static const char* const kGuards[4] = {"_PASCAL_EXECUTE_DEFS_", "_PASCAL_PROCCALLS_DEFS_",
                                           "_PASCAL_PROCCALLSINIT_DEFS_", "_PASCAL_PROCCALLSSWITCH_DEFS_"};
    std::string line;
    for (size_t i = 0; i < 4; ++i) {
        WriteBanner(fCodeFiles[i], false);
        WritePieces(fCodeFiles[i], line, "#ifndef ", kGuards[i]);
        WritePieces(fCodeFiles[i], line, "#define ", kGuards[i]);
        WriteLiteral(fCodeFiles[i], "");
    }
    WriteBanner(help, false);
    CheckForCancel(progress);

    // Sections 1 and 2: the constants' ids, then the procedures' and functions' ids, in one pass
    // over the same order. Section 2's lines are written, and its messages posted, in its turn.
    CheckForCancel(progress);
    StepProgress(progress, 5, false);
    provider.Sort(kSortByID);
    // Nothing is posted in this pass.
    const bool buildIDs = building();
    if (buildIDs)
        for (const char* text : {"", "", kSlashLine, "// Constant definitions", kSlashLine, "", ""})
            WriteLiteral(calls, text);
    // Constants are the calls file's lines in their turn; the ids follow them there.
    CWrittenLines constants(calls);
    CHeldLines ids;
    std::vector<const CItemData*> missingIDs;
    // The version of the entry last held in each section, which stays where it is while the order
    // does.
    const TXString noVersion;
    const TXString* previousConstant = &noVersion;
    const TXString* previousID = &noVersion;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (IsConstantEntry(entry)) {
            if (!buildIDs) continue;
            HoldVersionHeader(constants, *previousConstant, entry.GetVersion(), line);
            previousConstant = &entry.GetVersion();
            AppendPieces(line, "const short ", entry.GetIDName(), " = ", entry.GetID(), ";");
            constants.Hold(line);
        } else if (IsEngineEntry(entry)) {
            const bool criteria = entry.GetImplementationDetails() == kImplCriteria;
            if (entry.GetID().GetLength() > 0) {
                if (!buildIDs) continue;
                HoldVersionHeader(ids, *previousID, entry.GetVersion(), line);
                previousID = &entry.GetVersion();
                AppendPieces(line, "const short ", entry.GetIDName(), " = ", entry.GetID(), ";",
                             criteria ? " // CRITERIA" : "");
                ids.Hold(line);
            } else if (!criteria) {
                missingIDs.push_back(&entry);
            }
        }
    }

    CheckForCancel(progress);
    StepProgress(progress, 6, false);
    if (buildIDs) {
        for (const char* text : {"", "", kSlashLine, "// Procedure and function definitions", kSlashLine, "", ""})
            WriteLiteral(calls, text);
        ids.WriteTo(calls);
    }
    for (const CItemData* entry : missingIDs) AddMessage(true, *entry, kMsgNoID);
    WriteLiteral(calls, "");
    WriteLiteral(calls, "");

    // Section 3: the scripting help strings, one chapter per category.
    CheckForCancel(progress);
    StepProgress(progress, 7, false);
    provider.Sort(kSortByCategoryAndName);
    CHelpLines chapters, functions;
    int32_t chapter = 0, function = 0;
    const TXString* category = nullptr;
    // The chapters' lines come first in the file, so they are found in a pass of their own, and
    // each function's lines are then written as they are made.
    WriteLiteral(help, "");
    WriteLiteral(help, "// Script chapters list");
    // Nothing is posted in this pass.
    for (size_t i = 0; i < provider.GetCount() && building(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsEngineEntry(entry)) continue;
        if (category && IsSameIgnoringCase(entry.GetCategory(), *category)) continue;
        category = &entry.GetCategory();
        chapters.Begin("Chapter", ++chapter);
        if (!chapters.EndWithValue(*category, kHelpValueLimit)) chapters.EndWithText("");
        chapters.WriteAndClear(help);
    }
    WriteLiteral(help, "");
    WriteLiteral(help, "// Function descriptoins list");
    WriteLiteral(help, "// The key format is: Function* <chapter>:<function>");
    chapter = 0;
    category = nullptr;
    std::string params, nameBytes, dravelBytes, pythonBytes, descriptionBytes;
    // Section 4's prototypes follow section 3's order, so they are made in its pass, and written
    // then, since nothing else goes into their file before them; their messages are posted in
    // section 4's turn, after section 3's.
    CWrittenLines prototypes(execute);
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        PrefetchAhead(provider, i);
        const CItemData& entry = provider.GetItem(i);
        if (!IsEngineEntry(entry)) continue;
        const bool build = building();
        if (build && (!category || !IsSameIgnoringCase(entry.GetCategory(), *category))) {
            category = &entry.GetCategory();
            ++chapter;
            function = 0;
            // Section 4's group of the category, in this order too.
            line.clear();
            prototypes.Hold(line);
            AppendPieces(line, "\t// Function class: \"", SCleanComment{*category}, "\"");
            prototypes.Hold(line);
            prototypes.Hold(line);
        }
        if (entry.GetImplementationDetails() != kImplCriteria && entry.GetImplementationDetails() != kImplSpecial &&
            !entry.GetLowLevel()) {
            line.clear();
            AppendPrototype(entry, build, line, missingTypes);
            if (build) prototypes.Hold(line);
        }
        if (build) {
            // The declarations: as bytes where every piece is plain ASCII, else joined as texts once
            // each (a text holding UTF-16 is converted to bytes once).
            params.clear();
            AppendScriptParamList(entry, params);
            const bool isFunction = entry.GetType() == kFunction;
            // The name goes into both declarations, so its plainness is found once.
            nameBytes.clear();
            const bool plainName = AppendPlainASCII(entry.GetName(), nameBytes);
            dravelBytes.assign(nameBytes);
            bool plainDravel = plainName;
            if (plainDravel && !params.empty()) {
                dravelBytes += '(';
                plainDravel = AppendPlainASCII(params.data(), params.size(), dravelBytes);
                dravelBytes += ')';
            }
            if (plainDravel && isFunction) {
                dravelBytes += ':';
                plainDravel = AppendPlainASCII(entry.GetReturnType(), dravelBytes);
            }
            dravelBytes += ';';
            TXString dravel;
            if (plainDravel) {
                CutPlainValue(dravelBytes);
            } else {
                CTextJoin join(entry.GetName());
                if (!params.empty()) join.Add("(").Add(params.c_str()).Add(")");
                if (isFunction) join.Add(":").Add(entry.GetReturnType());
                join.Add(";").Take(dravel);
                CutHelpValue(dravel);
            }

            TXString returnPart;
            const TXString inputs = BuildPythonParamList(entry, returnPart);
            pythonBytes.clear();
            bool plainPython = true;
            if (returnPart.GetLength() > 0) {
                plainPython = AppendPlainASCII(returnPart, pythonBytes);
                pythonBytes += " = ";
            }
            if (plainPython) {
                pythonBytes += "dv.";
                pythonBytes += nameBytes;
                plainPython = plainName;
                pythonBytes += '(';
                plainPython = plainPython && AppendPlainASCII(inputs, pythonBytes);
                pythonBytes += ')';
            }
            TXString python;
            if (plainPython) {
                CutPlainValue(pythonBytes);
            } else {
                const TXString empty;
                CTextJoin join(empty);
                if (returnPart.GetLength() > 0) join.Add(returnPart).Add(" = ");
                join.Add("dv.").Add(entry.GetName()).Add("(").Add(inputs).Add(")").Take(python);
                CutHelpValue(python);
            }

            ++function;
            functions.Begin("FunctionDV", chapter, function);
            if (!(plainDravel ? functions.EndWithPlainValue(dravelBytes, kHelpValueLimit)
                              : functions.EndWithValue(dravel, kHelpValueLimit)))
                functions.EndWithText("");
            functions.Begin("FunctionPY", chapter, function);
            if (!(plainPython ? functions.EndWithPlainValue(pythonBytes, kHelpValueLimit)
                              : functions.EndWithValue(python, kHelpValueLimit)))
                functions.EndWithText("");
        }

        // A description of plain ASCII without links within the limit goes in as its bytes.
        descriptionBytes.clear();
        const bool plainDescription = AppendUnlinkedPlainASCII(entry.GetShortDesc(), descriptionBytes) &&
                                      descriptionBytes.size() <= kHelpValueLimit;
        TXString description;
        if (plainDescription) {
            WarnHelpLineFeeds(*this, entry, descriptionBytes);
        } else {
            description = ConvertDocLinks(provider, entry, entry.GetShortDesc(), true, true);
            const size_t units = CountTextUnits(description);
            if (units > kHelpValueLimit) {
                TXString text;
                text.Format(kMsgShortDescTooLong, static_cast<int>(units - kHelpValueLimit));
                AddMessage(false, entry, text);
                description = CutAtCharBoundary(description, kHelpValueLimit);
            }
            WarnHelpLineFeeds(*this, entry, description);
        }

        if (!build && plainDescription) {
            // Escaping plain bytes drops none and a value of at most the limit is not cut, so
            // only an empty one would post.
            if (descriptionBytes.empty()) AddMessage(false, entry, Join({kMsgShortDescEmpty, entry.GetName()}));
            continue;
        }
        functions.Begin("FunctionDesc", chapter, function);
        if (!(plainDescription ? functions.EndWithPlainValue(descriptionBytes, kHelpValueLimit, true)
                               : functions.EndWithValue(description, kHelpValueLimit, true))) {
            AddMessage(false, entry, Join({kMsgShortDescEmpty, entry.GetName()}));
            functions.EndWithText("No description available.");
        }
        if (build) functions.WriteAndClear(help);
        else functions.Clear();
    }
    WriteLiteral(help, "");

    // Section 4: the engine's prototypes, by category, were written in section 3's pass; their
    // messages follow here.
    CheckForCancel(progress);
    StepProgress(progress, 8, false);
    for (const SMissingType& missing : missingTypes) {
        if (missing.isReturn) CheckedProcCallsReturnType(*missing.entry, missing.entry->GetReturnType());
        else CheckedProcCallsParamType(*missing.entry, missing.code);
    }

    // Section 5: the call switch.
    CheckForCancel(progress);
    StepProgress(progress, 9, false);
    provider.Sort(kSortByID);
    WriteLiteral(switchFile, "switch(procID) {");
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsEngineEntry(entry) || entry.GetLowLevel()) continue;
        const bool isFunction = entry.GetType() == kFunction;
        const auto count = static_cast<int64_t>(entry.GetParamCount());
        const char* returnMode = isFunction ? CheckedReturnModeText(*this, entry, true, entry.GetReturnType()) : "";
        const char* tailSeparator = *returnMode != '\0' ? ", " : "";
        const EImplementationDetails details = entry.GetImplementationDetails();
        // Only details without a case post a message here.
        if (!building() && (details == kImplNone || details == kImplCriteria || details == kImplSpecial)) continue;
        line.clear();
        switch (details) {
            case kImplNone:
                AppendPieces(line, "\tCHECK", count, isFunction ? "F" : "", "(", entry.GetIDName(), ", ",
                             entry.GetInternalFunctionName(), tailSeparator, returnMode);
                WriteModeList(entry, switchFile, line);
                break;
            case kImplCriteria:
                AppendPieces(line, "\tCHECKCRIT", count, isFunction ? "F" : "", "(", entry.GetIDName(), tailSeparator,
                             returnMode);
                WriteModeList(entry, switchFile, line);
                break;
            case kImplSpecial: WritePieces(switchFile, line, "\t", entry.GetSpecialOverride()); break;
            default:
                AddMessage(true, entry,
                           Join({kMsgIllegalImplementationDetails, Decimal(entry.GetImplementationDetails())}));
                break;
        }
    }
    WriteLiteral(switchFile, "}");

    // Section 6: the registration of every symbol, one loader per first letter.
    CheckForCancel(progress);
    StepProgress(progress, 10, false);
    provider.Sort(kSortByName);
    // The first letters of the groups, in order, for the loader that calls them.
    std::string letters;
    char key = ' ';
    const TXString noType;
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!IsSymbolEntry(entry)) continue;
        const TXString& name = entry.GetName();
        const bool valued = entry.GetType() == kFunction || entry.GetType() == kConstant;
        const bool special = entry.GetImplementationDetails() == kImplSpecial;
        if (!building()) {
            // The registration's checks alone.
            WriteAddPredefined(entry, init, entry.GetType(), special, 0, 0, name, "", entry.GetIDName(),
                               valued ? entry.GetReturnType() : noType, line);
            continue;
        }
        const char entryKey = name.GetLength() > 0 ? name.GetCharPtr()[0] : ' ';
        if (entryKey != key) {
            if (key != ' ') {
                WriteLiteral(init, "}");
                WriteLiteral(init, "");
                WriteLiteral(init, "");
            }
            key = entryKey;
            letters += key;
            line.assign("static void Load").append(&key, key != '\0').append("Symbols()");
            WriteLineAndClear(init, line);
            WriteLiteral(init, "{");
        }
        const TXString& oldVersion = entry.GetOldVersion();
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
        WriteAddPredefined(entry, init, entry.GetType(), special, major, minor, name, mode, entry.GetIDName(),
                           valued ? entry.GetReturnType() : noType, line);
    }
    if (building()) {
        // The last group's end, when a group was opened at all.
        if (key != ' ') {
            WriteLiteral(init, "}");
            WriteLiteral(init, "");
        }
        for (const char* text :
             {"static void LoadSymbols()", "{", "\tASSERTPOINTER(kQuennik, predefinedGlobals, sizeof(TSymTable));"})
            WriteLiteral(init, text);
        for (const char letter : letters) {
            line.assign("\tLoad").append(&letter, letter != '\0').append("Symbols();");
            WriteLineAndClear(init, line);
        }
        WriteLiteral(init, "}");
        WriteLiteral(init, "");
    }

    CheckForCancel(progress);
    if (building())
        for (size_t i = 0; i < 4; ++i) WriteLiteral(fCodeFiles[i], "#endif");
}

namespace {

// The names bound to C functions, as their bytes with ASCII letters lowered: names equal ignoring
// case are one. The entries come sorted by those bytes, so a name met before is the last one
// bound; should a name come out of that order, every name bound is looked up from then on.
class CBoundNames {
public:
    explicit CBoundNames(size_t count) { fEnds.reserve(count); }
    // Binds the name; false when it was bound already.
    bool Bind(const TXString& name) {
        fKey.clear();
        AppendLoweredBytes(name, fKey);
        const std::string_view keys(fKeys);
        const size_t count = fEnds.size();
        if (fOrdered && count > 0) {
            const std::string_view last = keys.substr(count > 1 ? fEnds[count - 2] : 0);
            if (fKey == last) return false;
            fOrdered = fKey > last;
        }
        if (!fOrdered)
            for (size_t k = 0, start = 0; k < count; start = fEnds[k++])
                if (keys.substr(start, fEnds[k] - start) == fKey) return false;
        fKeys += fKey;
        fEnds.push_back(fKeys.size());
        return true;
    }

private:
    // Every bound name's bytes one after another, each ending where `fEnds` says.
    std::string fKey, fKeys;
    std::vector<size_t> fEnds;
    bool fOrdered = true;
};

// Whether joining texts with ASCII pieces gives their bytes one after another. A join converts
// every piece into the code page of the first piece that holds a UTF-16 form, which leaves each
// piece's bytes as they stand unless the UTF-16 pieces differ in code page or a narrow piece holds
// bytes past ASCII.
class CBytesJoinCheck {
public:
    void Add(const TXString& text) {
        if (text.PeekWideString()) AddWide(text.GetEncoding());
        else if (!IsASCIIBytes(text.GetCharPtr())) fNarrowPastASCII = true;
    }
    // A piece holding a UTF-16 form in the encoding.
    void AddWide(int32_t encoding) {
        const uint32_t page = GetCodePageForEncoding(encoding);
        if (fWide && page != fCodePage) fMixed = true;
        fWide = true;
        fCodePage = page;
    }
    bool JoinsAsBytes() const { return !fMixed && !(fWide && fNarrowPastASCII); }

private:
    bool fWide = false, fNarrowPastASCII = false, fMixed = false;
    uint32_t fCodePage = 0;
};

// Whether the text search of a narrow text of these bytes (in the ANSI code page) reads each byte
// as a character of its own and ends at none before their end: no zero byte, and no byte that
// leads a double-byte character there.
bool IsSearchedBytewise(std::string_view bytes) {
    const uint32_t ansi = Win::GetACP();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0 || (byte >= 0x80 && Win::IsDBCSLeadByteEx(ansi, byte))) return false;
    }
    return true;
}

// The method table's line of an entry, appended: its name, C function, short description and
// Python definition, as a line of the joined texts holds them.
void AppendMethodLine(const CItemData& entry, const CPyExporter& exporter, std::string& out) {
    const TXString& name = entry.GetName();
    const TXString& description = entry.GetShortDesc();
    // The definition first: its join can leave a UTF-16 form on the name.
    bool definitionWide = false;
    int32_t encoding = kEncodingUnstated;
    const std::string* plain = exporter.GetPlainPythonSignature(definitionWide, encoding);
    if (!plain) exporter.GetPythonSignature();
    CBytesJoinCheck check;
    check.Add(name);
    check.Add(description);
    if (!plain) check.Add(exporter.GetPythonSignature());
    else if (definitionWide) check.AddWide(encoding);
    if (!check.JoinsAsBytes()) {
        const TXString& definition = exporter.GetPythonSignature();
        AppendCopiedBytes(Join({"    {\"", QuoteCppString(name), "\",  dv_", name, ", METH_VARARGS, \"",
                              QuoteCppString(description), " Definition: ", QuoteCppString(definition), "\"},"}),
                        out);
        return;
    }
    out += "    {\"";
    AppendQuotedCpp(name, out);
    out += "\",  dv_";
    AppendCopiedBytes(name, out);
    out += ", METH_VARARGS, \"";
    AppendQuotedCpp(description, out);
    out += " Definition: ";
    if (plain) AppendQuotedCpp(plain->data(), plain->size(), out);
    else AppendQuotedCpp(exporter.GetPythonSignature(), out);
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
    std::string line, methods, description;
    std::vector<size_t> methodEnds;
    methodEnds.reserve(provider.GetCount());
    CBoundNames bound(provider.GetCount());
    for (size_t i = 0; i < provider.GetCount(); ++i) {
        const CItemData& entry = provider.GetItem(i);
        if (!entry.GetImplemented() || (entry.GetType() != kProcedure && entry.GetType() != kFunction) ||
            entry.GetLowLevel())
            continue;
        CPyExporter exporter(entry);
        if (!entry.IsExternal() && !IsHandWrittenPythonFunction(entry.GetIDName())) {
            const TXString& name = entry.GetName();
            if (!bound.Bind(name)) {
                // A second C function of the name would not compile.
                AddMessage(true, entry, kDuplicateName);
            } else {
                // The signature first: joining it can leave a text's UTF-16 form that the
                // declaration's join then reads.
                bool wide = false;
                int32_t encoding = kEncodingUnstated;
                const std::string* signature = exporter.GetPlainPythonSignature(wide, encoding);
                if (!signature) exporter.GetPythonSignature();
                table.WriteLine(rule.data(), rule.size());
                line = "// ";
                if (const std::string* plain = exporter.GetPlainScriptDeclaration())
                    AppendCleanComment(plain->data(), plain->size(), line);
                else
                    AppendCleanComment(exporter.GetScriptDeclaration(), line);
                table.WriteLine(line.data(), line.size());
                line = "// ";
                if (signature) AppendCleanComment(signature->data(), signature->size(), line);
                else AppendCleanComment(exporter.GetPythonSignature(), line);
                table.WriteLine(line.data(), line.size());
                line = "static PyObject* dv_";
                AppendCopiedBytes(name, line);
                line += "(PyObject* self, PyObject* args)";
                table.WriteLine(line.data(), line.size());
                table.WriteLine("{", 1);
                exporter.ExportFunctionBody(table);
                table.WriteLine("}", 1);
                table.WriteLine("", 0);
                AppendMethodLine(entry, exporter, methods);
                methodEnds.push_back(methods.size());
            }
        }
        const TXString localized = entry.GetLocale() == 0 ? TXString() : entry.GetLocalizedDescription();
        description.clear();
        AppendDocLinks(provider, entry, entry.GetLocale() == 0 ? entry.GetDescription() : localized, false, false,
                       description);
        // "<BR>" becomes a line feed and returns go. Where the text's search reads every byte as a
        // character of its own, they are mended in place; other bytes are searched as the text
        // searches them.
        if (description.find("<BR>") != std::string::npos || description.find('\r') != std::string::npos) {
            if (IsSearchedBytewise(description)) {
                size_t kept = 0;
                for (size_t at = 0; at < description.size();) {
                    if (description[at] == '<' && description.compare(at, 4, "<BR>") == 0) {
                        description[kept++] = '\n';
                        at += 4;
                    } else if (description[at] == '\r') {
                        ++at;
                    } else {
                        description[kept++] = description[at++];
                    }
                }
                description.resize(kept);
            } else {
                TXString text(description.data(), description.size());
                text.Replace("<BR>", "\n");
                text.Replace("\r", "");
                description.assign(text.GetCharPtr(), text.GetLength());
            }
        }
        exporter.ExportHelpStub(module, description.data(), description.size());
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
    // The engine files the host closed holding the error line.
    bool wiped[5] = {};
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
                if (k <= 5 && fCodeFilesReady) {
                    // An export with messages leaves the engine files holding the error line
                    // alone: they are closed on it, once, in their turn.
                    if (fErrorFlag) {
                        fCodeFiles[k - 1].ClearLines();
                        fCodeFiles[k - 1].WriteLine(kWipedLine);
                    }
                    wiped[k - 1] = fCodeFiles[k - 1].Close() && fErrorFlag;
                }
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
    // unclosed; an engine file of an export with messages holds the error line); the rest keep
    // their old bytes. Nothing more is wiped for messages made of short texts.
    if (StoppedForMemory(refusals)) return;
    if (!finished || !fErrorFlag || !fCodeFilesReady) return;

    // A file the host refused to close is written again.
    static const uint8_t kModes[5] = {0, 0, 0, 0, 1};
    for (size_t i = 0; i < 5; ++i) {
        if (wiped[i]) continue;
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
