/*
 * Writes the module inspector's tab-delimited list of one extension kind, and exports tool icons
 * as image files. ExportModuleLists opens a chosen text file and writes the kind's header row from
 * kHeaders. It then writes one "SDK" line for each extension class from ForEachExtension, and one
 * "Script" line for each matching script plug-in file that CDVPluginEnumerator meets during the
 * host's walk of the script plug-in folder; every cell goes through WriteListCell. ExportToolIcons
 * walks the tool classes and then the script files through CDVImageEnumerator, and both write
 * through CIconWriter into one chosen folder. The first icon file that cannot be written ends the
 * export with an alert naming it.
 */
#include "tools/utilities/module_inspector/ModuleListExport.h"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <vector>

#include "foundation/plugin_support/KVToolDefault_EventSink.h"
#include "foundation/ui/KVAlerts.h"
#include "korvane/Extension.h"
#include "korvane/IFolderChooser.h"
#include "korvane/IModuleFunctionList.h"
#include "korvane/ISDK.h"
#include "sdk/TXResStr.h"
#include "tools/utilities/module_inspector/ExtensionKinds.h"
#include "tools/utilities/sdk_reference/HostFileChoice.h"

namespace ShowModules {

using SDKFR::CHostTextWriter;

namespace {

constexpr int32_t kScriptPluginFolder = 2;
// An image larger than this is not one the host would hand out.
constexpr uint64_t kMaxImageBytes = 64ull << 20;

std::string Bytes(const TXString& text) { return CHostTextWriter::Bytes(text); }

std::string Number(int32_t value) { return std::to_string(value); }
std::string Bool(bool value) { return value ? "true" : "false"; }

TXString Trimmed(TXString text) {
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Strips spaces and tabs only at both ends: "  ab \t" gives "ab", and text made only of blanks
// gives an empty string.
std::string TrimmedBytes(std::string text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Keeps letters, digits and underscores byte by byte, so "Foo-Bar 2" gives "FooBar2".
std::string KeepIdentifierBytes(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') kept += c;
    return kept;
}

// Only the text is lowered, so the prefix must be given in lower case; "HTTP:x" then matches
// "http:". Text shorter than the prefix fails.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// A help id starting with "http:" or "./" is kept as it is. Anything else is replaced by the
// identifier characters of the name, so a name "My Tool" gives "MyTool" whatever the help id held.
std::string ContextualHelpBytes(const std::string& name, const std::string& helpID) {
    if (StartsWithNoCase(helpID, "http:") || StartsWithNoCase(helpID, "./")) return helpID;
    return KeepIdentifierBytes(name);
}

// The class id without braces.
std::string IDCell(const KVIID& id) {
    // The braced form loses its first and last characters, the braces.
    const std::string braced = id.ToString();
    return braced.substr(1, braced.size() - 2);
}

// The module path cell; a path that could not be had whole fails the file.
std::string PathCell(CHostTextWriter& file, const KVIID& id) {
    std::string path;
    // The path is still returned, possibly empty, so the row keeps its column count; the walk
    // callback sees the failure after this line is ended.
    if (!GetClassModulePathUTF8(id, path)) file.Fail();
    return path;
}

std::string UnknownNumber(int32_t value) { return "<unknown " + Number(value) + ">"; }

// Example: 30 gives "2DPath". 50 gives "Custom" only when withCustom is set, as for SDK lines; for
// script lines it gives "<unknown 50>", as any unlisted value does.
std::string SubTypeText(int32_t subType, bool withCustom) {
    switch (subType) {
        case 0: return "Point";
        case 10: return "Linear";
        case 20: return "Rectangular";
        case 30: return "2DPath";
        case 40: return "3DPath";
        case 50:
            if (withCustom) return "Custom";
            [[fallthrough]];
        default: return UnknownNumber(subType);
    }
}

std::string BarDisplayText(int32_t value) {
    const char* name = BarDisplayName(value);
    return name ? name : UnknownNumber(value);
}

// A help id that reads as a negative number becomes the host's text for it.
void ResolveNegativeHelpID(CHostTextWriter& file, std::string& text, int32_t request) {
    // atoi reads a leading number, so "-12" is asked of the host, while "12", "Line" or an empty
    // text (all 0 or more) stay as they are. Without gSDK nothing is asked.
    if (std::atoi(text.c_str()) >= 0 || !gSDK) return;
    TXString value;
    if (!CHostTextWriter::ToText(text, value)) {
        file.Fail();
        return;
    }
    // The host's answer replaces the text even when the request reports a failure; that failure
    // also marks the file.
    if (gSDK->SendHostRequest(request, &value, &value) != 0) file.Fail();
    text = Bytes(value);
}

// The contextual help cell of a menu item or a tool: the trimmed help id or the universal name.
std::string ItemHelpCell(CHostTextWriter& file, const TXString& helpID, const std::string& universalName,
                         int32_t request) {
    // A help id made only of blanks falls back to the universal name. The kept or resolved text
    // then loses everything but identifier characters.
    std::string text = TrimmedBytes(Bytes(helpID));
    if (text.empty()) text = universalName;
    ResolveNegativeHelpID(file, text, request);
    return KeepIdentifierBytes(text);
}

TXString LowerExtension(Korvane::IFileIdentifier* file) {
    TXString extension;
    file->GetFileExtension(extension);
    extension.MakeLower();
    return extension;
}

void WriteCells(CHostTextWriter& file, std::initializer_list<std::string> cells) {
    for (const std::string& cell : cells) WriteListCell(file, cell);
}

// ---- the "SDK" lines of each kind ----------------------------------------------------------------

void WriteMenuLines(CHostTextWriter& file, const KVIID& id, Korvane::Extension::IExtensionMenu* menu) {
    const std::string universalName = Bytes(menu->GetUniversalName());
    const std::string category = Bytes(menu->GetCategory());
    const std::string helpText = Bytes(menu->GetHelpText());
    // The needs flags are written below as unsigned 16-bit numbers, so a stored -1 appears as
    // 65535; the version numbers stay signed.
    int16_t needs = 0, needsNot = 0, created = 0, modified = 0, retired = 0;
    menu->GetNeedsFlags(&needs, &needsNot);
    menu->GetVersionInfo(&created, &modified, &retired);
    const std::string idText = IDCell(id);
    const std::string path = PathCell(file, id);
    auto line = [&](const std::string& title, const std::string& help) {
        WriteCells(file, {"SDK", idText, universalName, title, category, helpText, help,
                          Number(static_cast<uint16_t>(needs)), Number(static_cast<uint16_t>(needsNot)),
                          Number(created), Number(modified), Number(retired), path});
        file.EndLine();
    };
    // The provider is looked up under a second interface id when the first gives none. Either way
    // its reference is released at the end.
    Korvane::Extension::IEventSink* sink = menu->GetEventSink(Korvane::Extension::IID_MenuChunkProvider);
    if (!sink) sink = menu->GetEventSink(Korvane::Extension::IID_MenuChunkProviderFirst);
    auto* provider = static_cast<Korvane::Extension::IMenuChunkProvider*>(sink);
    const uint64_t items = provider ? provider->GetItemCount() : 0;
    // A menu with items gets one line per item, each with the item's text as its title. A menu
    // with no provider, or with zero items, gets one line with its own title.
    if (items > 0) {
        for (uint64_t i = 0; i < items; ++i)
            line(Bytes(provider->GetItemText(static_cast<int64_t>(i))),
                 ItemHelpCell(file, provider->GetItemContextualHelp(static_cast<int64_t>(i)), universalName,
                              Korvane::kRequestMenuHelpText));
    } else {
        std::string name = universalName;
        // Here the universal name, not a help id, goes through the negative-number lookup. It is
        // used only when the menu's own contextual help is not an "http:" or "./" reference.
        ResolveNegativeHelpID(file, name, Korvane::kRequestMenuHelpText);
        line(Bytes(menu->GetTitle()), ContextualHelpBytes(name, Bytes(menu->GetContextualHelp(-1))));
    }
    if (provider) provider->Release();
}

void WriteParametricLine(CHostTextWriter& file, const KVIID& id, Korvane::Extension::IExtensionParametric* object) {
    uint8_t onMove = 0, onRotate = 0, onEdge = 0, noBreak = 0, halfBreak = 0, hideCaps = 0;
    object->GetResetFlags(&onMove, &onRotate);
    object->GetWallInsertFlags(&onEdge, &noBreak, &halfBreak, &hideCaps);
    WriteCells(file, {"SDK", IDCell(id), Bytes(object->GetUniversalName()), Bytes(object->GetLocalizedName()),
                      SubTypeText(object->GetSubType(), true), Bool(onMove), Bool(onRotate), Bool(onEdge),
                      Bool(noBreak), Bool(halfBreak), Bool(hideCaps), PathCell(file, id)});
    file.EndLine();
}

std::string ToolTypeText(Korvane::Extension::IExtensionTool* tool) {
    // Types 1 to 5 are named directly and unknown values become "<unknown n>". Only type 0 goes on
    // to look at the tool's event sink.
    const int32_t type = tool->GetToolType();
    switch (type) {
        case 1: return "Point";
        case 2: return "Linear";
        case 3: return "Rectangular";
        case 4: return "2DPath";
        case 5: return "3DPath";
        case 0: break;
        default: return UnknownNumber(type);
    }
    std::string text = "Normal";
    Korvane::Extension::IEventSink* sink = tool->GetEventSink(Korvane::Extension::IID_ToolEventSink);
    if (!sink) return text;
    using namespace KVFC::PluginSupport;
    // A type 0 tool whose event sink is one of the default sink classes is shown as that default
    // kind, for example "Linear (Default)"; any other sink leaves "Normal".
    if (dynamic_cast<KVToolDefaultPoint_EventSink*>(sink)) text = "Point (Default)";
    else if (dynamic_cast<KVToolDefaultLine_EventSink*>(sink)) text = "Linear (Default)";
    else if (dynamic_cast<KVToolDefaultRect_EventSink*>(sink)) text = "Rectangular (Default)";
    else if (dynamic_cast<KVToolDefault2DPoly_EventSink*>(sink)) text = "2DPath (Default)";
    else if (dynamic_cast<KVToolDefault3DPoly_EventSink*>(sink)) text = "3DPath (Default)";
    sink->Release();
    return text;
}

void WriteToolLine(CHostTextWriter& file, const KVIID& id, Korvane::Extension::IExtensionTool* tool) {
    const std::string universalName = Bytes(tool->GetUniversalName());
    TXString iconSpec, imageSpec;
    tool->GetIconSpec(iconSpec);
    tool->GetImageSpec(imageSpec);
    int16_t created = 0, modified = 0, retired = 0;
    tool->GetVersionInfo(&created, &modified, &retired);
    // The 28 cells follow the tool row of kHeaders, with created, modified and retired written
    // unsigned.
    WriteCells(file, {"SDK", IDCell(id), universalName, ToolTypeText(tool),
                      Bytes(tool->GetTitle()), Bytes(tool->GetCategory()), Bytes(tool->GetHelpText()),
                      Bytes(tool->GetMessage()),
                      ItemHelpCell(file, tool->GetContextualHelpID(), universalName, Korvane::kRequestToolHelpText),
                      Bytes(tool->GetParametricName()), Bool(tool->GetPickAndUpdate()),
                      Bool(tool->GetNeedsScreenPlane()), Bool(tool->GetNeeds3DProjection()),
                      Bool(tool->GetUse2DCursor()), Bool(tool->GetConstrainCursor()), Bool(tool->GetNeedPerspective()),
                      Bool(tool->GetShowScreenHints()), Bool(tool->GetNeedsPlanarContext()), Bytes(iconSpec),
                      Bytes(imageSpec), Number(tool->GetWaitMoveDistance()), Number(tool->GetConstraintFlags()),
                      BarDisplayText(tool->GetBarDisplay()), Number(tool->GetMinCompatibleVersion()),
                      Number(static_cast<uint16_t>(created)), Number(static_cast<uint16_t>(modified)),
                      Number(static_cast<uint16_t>(retired)), PathCell(file, id)});
    file.EndLine();
}

void WriteFunctionLibraryLine(CHostTextWriter& file, const KVIID& id, Korvane::IModuleFunctionList* library) {
    TXString universalName;
    library->GetUniversalName(universalName);
    const int32_t count = library->GetFunctionCount();
    WriteCells(file, {"SDK", IDCell(id), Bytes(universalName), PathCell(file, id), Number(count)});
    // The function names follow the count as extra cells, so a library row has 5 + count cells,
    // while its header names all of them with the single "functions list".
    for (int32_t f = 0; f < count; ++f) {
        TXString name;
        library->GetFunctionName(f, name);
        WriteListCell(file, Bytes(name));
    }
    file.EndLine();
}

constexpr const char* kDefaultListNames[] = {"MenuModulesList", "ParamModulesList", "ToolModulesList",
                                             "DVFuncModulesList"};

// Indexed by kind. The first three rows have exactly the cells, in order, that the SDK line of
// their kind writes.
const std::vector<std::vector<const char*>> kHeaders = {
    {"type", "uuid", "universal name", "title", "category", "help text", "contextual help", "needs flags",
     "needs not flags", "created", "modified", "retired", "path"},
    {"type", "uuid", "universal name", "localized name", "sub type", "reset on move", "reset on rotate",
     "wall insert on edge", "wall insert no break", "wall insert half break", "wall insert hide caps", "path"},
    {"type", "uuid", "universal name", "tool type", "title", "category", "help text", "message",
     "contextual help id", "parametric name", "pick and update", "needs screen plane", "needs 3D projection",
     "use 2D cursor", "constrain cursor", "need perspective", "show screen hints", "needs planar context",
     "icon spec", "image spec", "wait move distance", "constraint flags", "bar display", "min compatible ver",
     "created", "modified", "retired", "path"},
    {"type", "uuid", "universal name", "path", "function count", "functions list"},
};

// A whole binary file in the chosen folder; false when it cannot be written.
bool WriteBinary(Korvane::IBinaryFile* binary, Korvane::IFileIdentifier* file, const void* bytes, uint64_t count) {
    if (binary->Open(file, false, true, false, true) != 0) return false;
    // Close runs even after a failed Write, and the result is true only when both succeed.
    const bool written = binary->Write(0, count, bytes) == 0;
    return binary->Close() == 0 && written;
}

// The icon outputs of one tool or script file.
class CIconWriter {
public:
    // The writer stores plain pointers and adds no references, so the folder, identifier and
    // binary file must outlive it.
    CIconWriter(Korvane::IFolderLocation* folder, Korvane::IFileIdentifier* output, Korvane::IBinaryFile* binary)
        : fFolder(folder), fOutput(output), fBinary(binary) {}

    // The file `name` in the folder with those bytes; false (its name kept) when it cannot be written.
    bool WriteFile(const TXString& name, const void* bytes, uint64_t count) {
        // The name is kept before the attempt, so after a failure Name() gives the file that could
        // not be written.
        fName = name;
        return fOutput->SetInFolder(fFolder, name) == 0 && WriteBinary(fBinary, fOutput, bytes, count);
    }
    // Renames the output file (".png" to "@2x.png") and writes the bytes there.
    bool WriteRenamed(const void* bytes, uint64_t count) {
        // The new name comes from the output's current file name, so this must follow a WriteFile
        // or SetInFolder that pointed the output at "<base>.png". That name becomes
        // "<base>@2x.png" in the same folder.
        TXString name;
        fOutput->GetFileName(name);
        name.Replace(".png", "@2x.png", true);
        fName = name;
        return fOutput->SetFileName(name) == 0 && WriteBinary(fBinary, fOutput, bytes, count);
    }
    bool WriteText(const TXString& base, const char* text) {
        TXString name = base;
        name += ".txt";
        return WriteFile(name, text, std::strlen(text));
    }
    const TXString& Name() const { return fName; }

private:
    Korvane::IFolderLocation* fFolder;
    Korvane::IFileIdentifier* fOutput;
    Korvane::IBinaryFile* fBinary;
    TXString fName;
};

// One tool's icon files; false (with the writer's name) when one of them cannot be written.
bool ExportToolIcon(CIconWriter& writer, Korvane::Extension::IExtensionTool* tool) {
    const TXString title = Trimmed(tool->GetTitle());
    const TXString category = Trimmed(tool->GetCategory());
    TXString spec;
    tool->GetIconSpec(spec);
    if (spec.GetLength() != 0) {
        TXPathResStr found(spec.GetCharPtr());
        // A spec that does not resolve as given gets "/Images" put before its first '/' (or else
        // its first '\\'): "Tools/Line.png" becomes "Tools/Images/Line.png". A spec with neither
        // separator stays as it is.
        if (!found.GetTextPtr()) {
            int64_t at = spec.FindChar('/');
            if (at < 0) at = spec.FindChar('\\');
            if (at >= 0) spec.Insert(static_cast<size_t>(at), "/Images");
        }
    }
    const TXString base = MakeIconBaseName(category, title, tool->GetUniversalName());
    // A tool with no icon spec, or whose image is missing or empty, gets a "<base>.txt" holding a
    // short note instead of an image, and the export goes on.
    if (spec.GetLength() == 0) return writer.WriteText(base, "Missing icon spec");
    TXPathResStr image(spec.GetCharPtr());
    if (!image.GetTextPtr() || image.GetTextSize() == 0) return writer.WriteText(base, "Resource Error");
    TXString name = base;
    name += ".png";
    if (!writer.WriteFile(name, image.GetTextPtr(), image.GetTextSize())) return false;
    // The double-resolution image is optional: when its "@2x" spec resolves to nothing, the tool
    // counts as written with the single image.
    TXString doubleSpec = spec;
    doubleSpec.Replace(".png", "@2x.png", true);
    TXPathResStr doubleImage(doubleSpec.GetCharPtr());
    if (doubleImage.GetTextPtr() && doubleImage.GetTextSize() != 0)
        return writer.WriteRenamed(doubleImage.GetTextPtr(), doubleImage.GetTextSize());
    return true;
}

}  // namespace

void WriteListCell(CHostTextWriter& file, std::string_view text) {
    // Every cell ends with a tab, the last of a line included, and an empty cell is written as one
    // space. Tabs and line breaks inside a cell become spaces so they cannot split the row: ""
    // gives " \t" and "a\tb" gives "a b\t".
    std::string cell = text.empty() ? std::string(" ") : std::string(text);
    for (char& c : cell)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    cell += '\t';
    file.Write(cell);
}

TXString KeepIdentifierChars(const TXString& text) {
    TXString out;
    CHostTextWriter::ToText(KeepIdentifierBytes(Bytes(text)), out);
    return out;
}

TXString MakeContextualHelpID(const TXString& name, const TXString& helpID) {
    TXString out;
    CHostTextWriter::ToText(ContextualHelpBytes(Bytes(name), Bytes(helpID)), out);
    return out;
}

// Example: category "Basic" and title "Line" give "Basic-Line". With either one missing, universal
// name "Wall" and title "" give "_Wall()". Slashes and backslashes are then removed, so "2D/3D"
// becomes "2D3D".
TXString MakeIconBaseName(const TXString& category, const TXString& title, const TXString& universalName) {
    std::string base;
    if (category.GetLength() != 0 && title.GetLength() != 0)
        base = Bytes(category) + "-" + Bytes(title);
    else
        base = "_" + Bytes(universalName) + "(" + Bytes(title) + ")";
    std::string kept;
    for (char c : base)
        if (c != '/' && c != '\\') kept += c;
    TXString out;
    CHostTextWriter::ToText(kept, out);
    return out;
}

// ---- list export ---------------------------------------------------------------------------------

void ExportModuleLists(int32_t kind) {
    // Another pane sets no default name.
    const TXString defaultName = kind >= 0 && kind < kKindCount ? kDefaultListNames[kind] : "";
    KCOMPtr<Korvane::IFileIdentifier> target;
    if (!SDKFR::ChooseHostFile({"Select output text file", defaultName, "txt", "Tab delimited text file"}, target))
        return;

    CHostTextWriter file;
    if (!file.Open(target.Get(), CHostTextWriter::kNoWriteOption)) {
        KVFC::KVUI::AlertCritical("Cannot open the file for writing", TXString());
        return;
    }
    // Without a valid kind there is no header. ForEachExtension then returns at once and the
    // enumerator takes no file, so a kind of -1 ends in an empty file and "Done".
    if (kind >= 0 && kind < kKindCount) {
        for (const char* cell : kHeaders[static_cast<size_t>(kind)]) WriteListCell(file, cell);
        file.EndLine();
    }
    ForEachExtension(kind, [&](const KVIID& id, IKVUnknown* object) {
        switch (kind) {
            case kMenuKind: WriteMenuLines(file, id, static_cast<Korvane::Extension::IExtensionMenu*>(object)); break;
            case kParametricKind:
                WriteParametricLine(file, id, static_cast<Korvane::Extension::IExtensionParametric*>(object));
                break;
            case kToolKind: WriteToolLine(file, id, static_cast<Korvane::Extension::IExtensionTool*>(object)); break;
            // Function libraries take the default branch; kind is a valid index here because
            // ForEachExtension calls nothing otherwise.
            default: WriteFunctionLibraryLine(file, id, static_cast<Korvane::IModuleFunctionList*>(object));
        }
        // Returning false ends the class walk at the first failed write.
        return !file.Failed();
    });
    {
        // The enumerator is scoped to this block, so it is gone before Close. The script walk is
        // skipped once the file has failed, and for the function library kind no script file is
        // taken.
        CDVPluginEnumerator enumerator(file, kind);
        KCOMPtr<Korvane::IFolderContentService> service;
        if (!file.Failed() && service.Query(Korvane::IID_FolderContentService) == kKCOMOk)
            service->WalkBaseFolder(kScriptPluginFolder, &enumerator);
        enumerator.RethrowIfFailed();
    }
    if (!file.Close()) {
        KVFC::KVUI::AlertCritical("Cannot write the file", TXString());
        return;
    }
    KVFC::KVUI::AlertInform("Done", TXString(), false);
}

// ---- script plug-in lines ------------------------------------------------------------------------

CDVPluginEnumerator::CDVPluginEnumerator(CHostTextWriter& file, int32_t kind) : fFile(file), fKind(kind) {
    // If the query service cannot be had, fQuery stays empty and TakeFile takes no file.
    fQuery.Query(Korvane::IID_FileQuery);
    fFolderService.Query(Korvane::IID_PluginFolderService);
}

CDVPluginEnumerator::~CDVPluginEnumerator() = default;

// Called by the host during the walk: a failure stops the walk and is kept for the caller.
int32_t CDVPluginEnumerator::OnFile(Korvane::IFileIdentifier* file) {
    return fWalk.Call(HostEntry::kFolderWalk, kStopWalk, [this, file] { return TakeFile(file); });
}

int32_t CDVPluginEnumerator::TakeFile(Korvane::IFileIdentifier* file) {
    // Returning 0 keeps the host's walk going, and nothing here ends it. Files are taken by their
    // lower-cased extension: menus from .dvm, objects from .dvo, tools from .dvt and .dvo.
    if (!file || !fQuery || fFile.Failed()) return 0;
    const TXString extension = LowerExtension(file);
    const bool menuFile = extension.CompareCString("dvm") == 0;
    const bool objectFile = extension.CompareCString("dvo") == 0;
    const bool toolFile = extension.CompareCString("dvt") == 0;
    const bool taken = (fKind == kMenuKind && menuFile) || (fKind == kParametricKind && objectFile) ||
                       (fKind == kToolKind && (toolFile || objectFile));
    if (!taken || fQuery->Open(file) != 0) return 0;
    TXString universalName, title, category, helpText, helpID;
    // A file that defines nothing is not read; a text the host could not give fails the list.
    if (fQuery->GetUniversalName(universalName) != 0) {
        fQuery->Close();
        return 0;
    }
    // If any one of these four texts fails, the file is marked as failed, but the line is still
    // written with whatever was read.
    if (fQuery->GetTitle(title) != 0 || fQuery->GetCategory(category) != 0 || fQuery->GetHelpText(helpText) != 0 ||
        fQuery->GetHelpID(helpID) != 0)
        fFile.Fail();
    int32_t subType = 0;
    fQuery->GetSubType(&subType);
    const std::string name = Bytes(universalName);
    if (fKind == kMenuKind) {
        int16_t needs = 0, needsNot = 0;
        fQuery->GetNeedsFlags(&needs, &needsNot);
        // Script rows have no class id and leave the version and path cells empty, which keeps the
        // 13 menu columns.
        WriteCells(fFile, {"Script", "", name, Bytes(title), Bytes(category), Bytes(helpText),
                           ContextualHelpBytes(name, Bytes(helpID)), Number(static_cast<uint16_t>(needs)),
                           Number(static_cast<uint16_t>(needsNot)), "", "", "", ""});
    } else if (fKind == kParametricKind) {
        uint8_t onMove = 0, onRotate = 0, onEdge = 0, noBreak = 0, halfBreak = 0, hideCaps = 0;
        fQuery->GetResetFlags(&onMove, &onRotate);
        fQuery->GetWallInsertFlags(&onEdge, &noBreak, &halfBreak, &hideCaps);
        // The script object line ends after the six flags and has no path cell.
        WriteCells(fFile, {"Script", "", name, Bytes(title), SubTypeText(subType, false), Bool(onMove),
                           Bool(onRotate), Bool(onEdge), Bool(noBreak), Bool(halfBreak), Bool(hideCaps)});
    } else {
        Korvane::SScriptToolRecord record{};
        fQuery->GetToolRecord(&record);
        // The message holds its byte count in the first element, with the bytes after it.
        const size_t messageLength = record.message[0];
        const std::string message(reinterpret_cast<const char*>(record.message + 1), messageLength);
        // flag(i, false) writes "true" when the stored flag is zero, and flag(i, true) writes
        // "true" when it is not. A flags[0] of 0 therefore gives "true" in the pick and update
        // column.
        auto flag = [&](int index, bool trueWhenSet) { return Bool((record.flags[index] != 0) == trueWhenSet); };
        // A .dvt file is a "Normal" tool with no parametric name, while a .dvo file taken as a
        // tool shows its sub type and its own name as the parametric name. Seven flags, two empty
        // cells, then "<build in>" in the image spec column keep the numbers that follow under
        // their headers.
        WriteCells(fFile, {"Script", "", name, toolFile ? "Normal" : SubTypeText(subType, false), Bytes(title),
                           Bytes(category), Bytes(helpText), message,
                           ContextualHelpBytes(name, Bytes(helpID)), toolFile ? "" : name, flag(0, false),
                           flag(1, true), flag(2, true), flag(3, false), flag(4, false), flag(5, true),
                           flag(6, false), "", "", "<build in>", Number(record.waitMoveDistance),
                           Number(record.constraintFlags), Number(record.barDisplay),
                           Number(record.minCompatibleVersion), "", "", "", ""});
    }
    fFile.EndLine();
    fQuery->Close();
    return 0;
}

// ---- icon export ---------------------------------------------------------------------------------

void ExportToolIcons() {
    KCOMPtr<Korvane::IFolderChooser> chooser;
    if (chooser.Query(Korvane::IID_FolderChooser) != kKCOMOk) return;
    chooser->SetTitle("Export tool icon images");
    chooser->SetPrompt("Select output folder");
    // Any nonzero result from Run, or no selected folder, ends the export without an alert.
    if (chooser->Run() != 0) return;
    Korvane::IFolderLocation* chosen = nullptr;
    if (chooser->GetSelectedFolder(&chosen) != 0 || !chosen) return;
    KCOMPtr<Korvane::IFolderLocation> folder;
    folder.Adopt(chosen);
    KCOMPtr<Korvane::IFileIdentifier> output;
    KCOMPtr<Korvane::IBinaryFile> binary;
    if (output.Query(Korvane::IID_FileIdentifier) != kKCOMOk || binary.Query(Korvane::IID_BinaryFile) != kKCOMOk)
        return;

    // One writer, and so one file identifier, serves every tool; each WriteFile points it at a new
    // name.
    CIconWriter writer(folder.Get(), output.Get(), binary.Get());
    bool written = true;
    // The walk stops at the first tool whose file cannot be written, leaving that file's name in
    // the writer for the alert.
    ForEachExtension(kToolKind, [&](const KVIID&, IKVUnknown* object) {
        written = ExportToolIcon(writer, static_cast<Korvane::Extension::IExtensionTool*>(object));
        return written;
    });
    TXString failed = writer.Name();
    // Script images are exported only when every tool was written. Their failure name, empty on
    // success, then replaces the tools' one.
    if (written) {
        CDVImageEnumerator enumerator(folder.Get());
        KCOMPtr<Korvane::IFolderContentService> service;
        if (service.Query(Korvane::IID_FolderContentService) == kKCOMOk)
            service->WalkBaseFolder(kScriptPluginFolder, &enumerator);
        enumerator.RethrowIfFailed();
        failed = enumerator.GetFailedFile();
        written = failed.GetLength() == 0;
    }
    if (!written) {
        KVFC::KVUI::AlertCritical("Cannot open the file for writing", failed);
        return;
    }
    KVFC::KVUI::AlertInform("Done", TXString(), false);
}

CDVImageEnumerator::CDVImageEnumerator(Korvane::IFolderLocation* folder) {
    // The enumerator keeps its own reference to the folder, whereas each CIconWriter it makes only
    // borrows it.
    fFolder.AddRefAndHold(folder);
    fQuery.Query(Korvane::IID_FileQuery);
    fFolderService.Query(Korvane::IID_PluginFolderService);
    fOutput.Query(Korvane::IID_FileIdentifier);
    fBinary.Query(Korvane::IID_BinaryFile);
}

CDVImageEnumerator::~CDVImageEnumerator() = default;

// Called by the host during the walk: a failure stops the walk and is kept for the caller.
int32_t CDVImageEnumerator::OnFile(Korvane::IFileIdentifier* file) {
    return fWalk.Call(HostEntry::kFolderWalk, kStopWalk, [this, file] { return TakeFile(file); });
}

int32_t CDVImageEnumerator::TakeFile(Korvane::IFileIdentifier* file) {
    // With a service missing no file is taken. Only .dvo and .dvt files, compared in lower case,
    // are read, and a file the query cannot open is skipped while the walk goes on.
    if (!file || !fQuery || !fOutput || !fBinary) return 0;
    const TXString extension = LowerExtension(file);
    if (extension.CompareCString("dvo") != 0 && extension.CompareCString("dvt") != 0) return 0;
    if (fQuery->Open(file) != 0) return 0;
    TXString universalName, title, category;
    fQuery->GetUniversalName(universalName);
    fQuery->GetTitle(title);
    fQuery->GetCategory(category);
    title = Trimmed(title);
    category = Trimmed(category);
    // A blank title is replaced by the universal name before the base name is made.
    if (title.GetLength() == 0) title = universalName;
    const TXString base = MakeIconBaseName(category, title, universalName);

    std::vector<char> standard, doubleResolution;
    Korvane::IFileQueryImage* image = nullptr;
    if (fQuery->GetImage(&image) == 0 && image) {
        uint64_t standardSize = 0, doubleSize = 0;
        // This first call, with no buffers, only reports both sizes. If either is above 64 MiB,
        // both buffers stay empty, which ends in "Resource Error".
        image->GetImageBytes(nullptr, &standardSize, nullptr, &doubleSize);
        if (standardSize <= kMaxImageBytes && doubleSize <= kMaxImageBytes) {
            // Each buffer gets one byte more than reported, and after the second call each is cut
            // to the smaller of the room used and the first size. Example: sizes 1000 and 0 give
            // buffers of 1001 and 1, cut to 1000 and 0, so only "<base>.png" is written. A failing
            // second call empties both.
            standard.resize(static_cast<size_t>(standardSize) + 1);
            doubleResolution.resize(static_cast<size_t>(doubleSize) + 1);
            uint64_t standardRoom = standard.size(), doubleRoom = doubleResolution.size();
            if (image->GetImageBytes(standard.data(), &standardRoom, doubleResolution.data(), &doubleRoom) == 0) {
                standard.resize(static_cast<size_t>(std::min(standardRoom, standardSize)));
                doubleResolution.resize(static_cast<size_t>(std::min(doubleRoom, doubleSize)));
            } else {
                standard.clear();
                doubleResolution.clear();
            }
        }
        image->Release();
    }
    fQuery->Close();

    CIconWriter writer(fFolder.Get(), fOutput.Get(), fBinary.Get());
    bool written = true;
    if (standard.empty() && doubleResolution.empty()) {
        written = writer.WriteText(base, "Resource Error");
    } else {
        TXString name = base;
        name += ".png";
        // The output is pointed at "<base>.png" even when there is no standard image, because
        // WriteRenamed builds the "@2x" name from the output's current name.
        fOutput->SetInFolder(fFolder.Get(), name);
        if (!standard.empty()) written = writer.WriteFile(name, standard.data(), standard.size());
        if (written && !doubleResolution.empty()) {
            if (standard.empty()) fOutput->SetInFolder(fFolder.Get(), name);
            written = writer.WriteRenamed(doubleResolution.data(), doubleResolution.size());
        }
    }
    // The failed name is kept so ExportToolIcons can show it after the walk.
    if (!written) {
        fFailedFile = writer.Name();
        return 1;  // the walk ends
    }
    return 0;
}

}  // namespace ShowModules
