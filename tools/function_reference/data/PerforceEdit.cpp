// The version-control steps of the exports: the connection from the visual client's settings, the
// source-tree folder search, the edit script, the writability check and the preparation of the
// code export's files.
#include <vector>

#include "foundation/ui/KVAlerts.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "korvane/IScriptRunner.h"
#include "korvane/IXMLDocumentFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXResStr.h"
#include "sdk/TextSplitting.h"
#include "tools/function_reference/data/CDVExport.h"
#include "tools/function_reference/data/CItemsProvider.h"
#include "tools/function_reference/data/TextQuoting.h"
#include "win/Files.h"

namespace DVFR::Data {
namespace {

// Property lists and string lists read from the settings file at most; the file ends the search
// long before in practice.
constexpr int32_t kMaxSettingsLists = 4096;

// Answers the document's value at the path, or an empty text when the query fails, so a failed
// query looks like an absent value and an empty answer ends the search loops that use it.
TXString PathValue(Korvane::IXMLDocumentFile* document, const TXString& path) {
    TXString value;
    if (document->GetValueAtPath(path, value) != 0) value.Clear();
    return value;
}

// The depot paths of the engine files, below the depot root.
const char* const kEngineDepotPaths[] = {
    "AppSource/Source/CoreDravel/Source/Pascal.Execute.Defs.h",
    "AppSource/Source/CoreDravel/Source/Pascal.ProcCalls.Defs.h",
    "AppSource/Source/CoreDravel/Source/Pascal.ProcCallsInit.Defs.cpp",
    "AppSource/Source/CoreDravel/Source/Pascal.ProcCallsSwitch.Defs.cpp",
    "AppSource/Source/CoreDravel/Source/Python.ProcCalls.cpp",
    "AppSource/Korvane.kvr/Strings/ScriptingHelp.kvstrings",
    "AppSource/Source/SDKLib/Include/dv.py",
};

}  // namespace

// ---- the connection ----

SPerforceConnection::SPerforceConnection() {
    // The settings file is looked for below the user's profile folder; when that folder cannot be
    // found, only the port is set, to the default server, and user and client stay empty.
    char profile[Win::MAX_PATH] = {};
    if (Win::SHGetFolderPathA(nullptr, Win::CSIDL_PROFILE, nullptr, 0, profile) == Win::S_OK) {
        TXString path = profile;
        path += kPerforceSettingsPath;
        ReadSettingsFile(path);
    } else {
        Port = kDefaultPerforceServer;
    }
}

// The three values are kept as given, with no trimming and no default for an empty port.
SPerforceConnection::SPerforceConnection(const TXString& port, const TXString& user, const TXString& client)
    : Port(port), User(user), Client(client) {}

// Walks the property lists in order to the first one named "Connection", then to its first string
// list named "OpenWorkspaces", and splits that list's string at commas into port, user and client.
// For example, "srv:1666,ana,ws1" gives Port "srv:1666", User "ana" and Client "ws1", and
// "srv:1666" alone leaves user and client empty.
void SPerforceConnection::ReadSettingsFile(const TXString& path) {
    // Cleared first, so a file that cannot be read or lacks the list leaves no earlier values
    // behind; the port then falls back to the default at the end.
    Port.Clear();
    User.Clear();
    Client.Clear();
    KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
    KCOMPtr<Korvane::IXMLDocumentFile> document(Korvane::IID_XMLDocumentFile);
    if (file && document && file->SetFromFullPath(path) == 0 && document->ReadFromFile(file.Get()) == 0) {
        for (int32_t e = 0; e < kMaxSettingsLists; ++e) {
            TXString query;
            query.Format("PropertyList/PropertyList[%d]/$varName", e);
            const TXString listName = PathValue(document.Get(), query);
            // An empty name ends the walk at the first index with no list there.
            if (listName.GetLength() == 0) break;
            if (listName.CompareNoCase("Connection") != 0) continue;
            for (int32_t f = 0; f < kMaxSettingsLists; ++f) {
                query.Format("PropertyList/PropertyList[%d]/StringList[%d]/$varName", e, f);
                const TXString stringsName = PathValue(document.Get(), query);
                if (stringsName.GetLength() == 0) break;
                if (stringsName.CompareNoCase("OpenWorkspaces") != 0) continue;
                query.Format("PropertyList/PropertyList[%d]/StringList[%d]/String", e, f);
                std::vector<TXString> pieces;
                SplitStringAtChars(PathValue(document.Get(), query), pieces, ",", 1);
                if (pieces.size() > 0) Port = pieces[0];
                if (pieces.size() > 1) User = pieces[1];
                if (pieces.size() > 2) Client = pieces[2];
                break;
            }
            // Only the first "Connection" list is searched; if it has no "OpenWorkspaces" list,
            // the search still ends here.
            break;
        }
    }
    // Each value is trimmed at both ends before the default check, so a port of blanks also
    // becomes the default server.
    for (TXString* field : {&Port, &User, &Client}) {
        field->TrimLeft();
        field->TrimRight();
    }
    if (Port.GetLength() == 0) Port = kDefaultPerforceServer;
}

// ---- the edit script ----

bool BuildPerforceScriptHead(const SPerforceConnection& connection, TXString& script) {
    // The values go in as literals and "p4" gets them from its environment: no value can end a
    // string, add a statement or reach a shell.
    TXString port, user, client;
    // All three values are quoted before anything is built; if any quoting fails, no head is
    // produced and `script` keeps what it held.
    if (!QuotePythonString(connection.Port, port) || !QuotePythonString(connection.User, user) ||
        !QuotePythonString(connection.Client, client))
        return false;
    // The three P4 variables are set on a copy of the environment, and every later command passes
    // that copy, so the runner's own environment is not changed.
    TXString head = "import os\nimport subprocess\np4env = dict(os.environ)\np4env['P4PORT'] = ";
    const bool built = AppendText(head, port) && AppendText(head, "\np4env['P4USER'] = ") && AppendText(head, user) &&
                       AppendText(head, "\np4env['P4CLIENT'] = ") && AppendText(head, client) &&
                       AppendText(head, "\n");
    // `script` is set only when every append succeeded.
    return built && CopyText(script, head);
}

// Builds one run line with each argument as its own quoted list item. For example, {"edit", path}
// gives a p4 call with 'edit' and the quoted path, followed by env=p4env. One argument that cannot
// be quoted or appended fails the whole line.
bool BuildPerforceCommand(const std::vector<TXString>& arguments, TXString& line) {
    TXString command = "subprocess.run(['p4'";
    for (const TXString& argument : arguments) {
        TXString literal;
        if (!QuotePythonString(argument, literal)) return false;
        if (!AppendText(command, ", ") || !AppendText(command, literal)) return false;
    }
    command += "], env=p4env)\n";
    return CopyText(line, command);
}

// One edit command is added per depot path, after the head; any path that fails drops the whole
// script, so a partial script never runs.
bool BuildPerforceEditScript(const SPerforceConnection& connection, const std::vector<TXString>& depotPaths,
                             TXString& script) {
    TXString text;
    if (!BuildPerforceScriptHead(connection, text)) return false;
    for (const TXString& path : depotPaths) {
        TXString line;
        if (!BuildPerforceCommand({"edit", path}, line) || !AppendText(text, line)) return false;
    }
    return CopyText(script, text);
}

// Nothing runs when no runner can be made or the script cannot be built, and the script's result
// is not looked at, so a failed edit is not reported here.
void RunPerforceEdit(const SPerforceConnection& connection, const std::vector<TXString>& depotPaths) {
    KCOMPtr<Korvane::IScriptRunner> runner(Korvane::IID_ScriptRunner);
    if (!runner) return;
    TXString script;
    if (BuildPerforceEditScript(connection, depotPaths, script)) runner->RunScript(script, Korvane::kScriptPython);
}

// ---- folders and files ----

void LocateSourceFolder(Korvane::IFolderLocation* folder, const TXString& relativeFolder, bool& exists) {
    if (!folder) return;
    // Tries the folder at several depths above the base folder, in this order, and stops at the
    // first that exists. A prefix the location cannot take, or whose existence cannot be asked, is
    // skipped without touching `exists`.
    for (const char* prefix : {"../../../", "../", "../../", "../../../../"}) {
        TXString path = prefix;
        AppendText(path, relativeFolder);
        if (folder->SetInBaseFolder(1, false, path) != 0) continue;
        bool there = false;
        if (folder->ExistsOnDisk(&there) != 0) continue;
        // `exists` follows the last prefix that was answered, so it ends false when none exists;
        // when no prefix is answered, it keeps the caller's value.
        exists = there;
        if (there) return;
    }
}

// Takes over the caller's reference to `file` and releases it on return, so callers pass a
// reference of their own. Posts a critical alert and answers false when the path or the read-only
// state cannot be asked, or when the file is read-only.
bool CDVExport::CheckFileWritable(Korvane::IFileIdentifier* file, const TXString& checkMessage,
                                  const TXString& folderText) {
    KCOMPtr<Korvane::IFileIdentifier> held;
    held.Adopt(file);
    TXString path;
    bool readOnly = false;
    const bool answered = held && held->GetFullPath(path) == 0 && held->IsReadOnly(&readOnly) == 0;
    if (!answered) {
        TXString text = TXIndexedResStr(kReferenceStrings, 36, 2);
        AppendText(text, "\n");
        // `path` may be empty here, when GetFullPath was what failed.
        AppendText(text, path);
        KVFC::KVUI::AlertCritical(text, TXIndexedResStr(kReferenceStrings, 30, 2));
        return false;
    }
    if (readOnly) {
        TXString text = TXIndexedResStr(kReferenceStrings, 34, 2);
        AppendText(text, " ");
        AppendText(text, path);
        AppendText(text, "\n");
        AppendText(text, folderText);
        KVFC::KVUI::AlertCritical(text, checkMessage);
        return false;
    }
    return true;
}

// Finds the folders, asks version control to edit all seven files, then checks and opens the
// engine-and-strings group and, independently, the Python group. Answers true when either group
// opened; the two ready flags tell the export which one did.
bool CDVExport::PrepareCodeFiles() {
    KCOMPtr<Korvane::IFolderLocation> sourceFolder(Korvane::IID_FolderLocation);
    KCOMPtr<Korvane::IFolderLocation> resourceFolder(Korvane::IID_FolderLocation);
    bool exists = false;
    LocateSourceFolder(sourceFolder.Get(), "/Source/CoreDravel/", exists);
    LocateSourceFolder(resourceFolder.Get(), "/Korvane.kvr/", exists);
    // Both searches share `exists`, so it holds what the resource folder's search left in it.
    if (!exists) {
        KVFC::KVUI::AlertCritical(TXIndexedResStr(kReferenceStrings, 37, 2), TXIndexedResStr(kReferenceStrings, 30, 2));
        return false;
    }

    std::vector<TXString> depotPaths;
    // All seven files are put up for edit before any writability check, so the checks see the
    // state after the edit.
    for (const char* path : kEngineDepotPaths) depotPaths.push_back(TXString(kDepotRoot) + path);
    RunPerforceEdit(fConnection, depotPaths);

    // A new reference for a call that takes one over.
    auto handOver = [](const KCOMPtr<Korvane::IFileIdentifier>& id) {
        if (id) id->AddRef();
        return id.Get();
    };

    static const char* const kEngineFiles[] = {"/Source/Pascal.Execute.Defs.h", "/Source/Pascal.ProcCalls.Defs.h",
                                               "/Source/Pascal.ProcCallsInit.Defs.cpp",
                                               "/Source/Pascal.ProcCallsSwitch.Defs.cpp"};
    // The first four ids are placed in the engine source folder and the fifth in the resource
    // folder; a null id stays null and then fails its check with an alert.
    for (size_t i = 0; i < 4; ++i)
        if (fCodeFileIds[i]) fCodeFileIds[i]->SetInFolder(sourceFolder.Get(), kEngineFiles[i]);
    if (fCodeFileIds[4]) fCodeFileIds[4]->SetInFolder(resourceFolder.Get(), "//Strings/ScriptingHelp.kvstrings");
    TXString engineMessage = TXIndexedResStr(kReferenceStrings, 35, 2);
    engineMessage += "'Pascal.Execute.Defs.h', 'Pascal.ProcCalls.Defs.h', 'Pascal.ProcCallsInit.Defs.cpp', "
        "'Pascal.ProcCallsSwitch.Defs.cpp', 'Python.ProcCalls.cpp', 'ScriptingHelp.kvstrings')";
    bool writable = true;
    // The loop stops at the first file that fails, so this group shows at most one alert and, on
    // any failure, opens none of its files.
    for (size_t i = 0; i < 5 && writable; ++i)
        writable = CheckFileWritable(handOver(fCodeFileIds[i]), engineMessage,
                                     i < 4 ? "/AppSource/Source/CoreDravel/Source" : "/Korvane.kvr/Strings");
    if (writable) {
        // Only the fifth file, the strings file, is opened with mode 1. Every file is tried even
        // after one fails to open, and the group is ready only when all five opened.
        static const uint8_t kModes[5] = {0, 0, 0, 0, 1};
        bool opened = true;
        for (size_t i = 0; i < 5; ++i)
            if (fCodeFiles[i].Open(handOver(fCodeFileIds[i]), kModes[i]) != 0) opened = false;
        fCodeFilesReady = opened;
    }

    if (fPythonFileIds[0]) fPythonFileIds[0]->SetInFolder(sourceFolder.Get(), "/Source/Python.ProcCalls.cpp");
    if (fPythonFileIds[1]) fPythonFileIds[1]->SetInFolder(sourceFolder.Get(), "../SDKLib/Include/dv.py");
    TXString pythonMessage = TXIndexedResStr(kReferenceStrings, 35, 2);
    pythonMessage += "'Python.ProcCalls.cpp' and 'SDKLib/Include/dv.py'";
    // The Python group is checked even when the first group failed. Its second file is checked
    // only after the first passed, and both must open for the group to be ready.
    if (CheckFileWritable(handOver(fPythonFileIds[0]), pythonMessage, "/AppSource/Source/CoreDravel/Source") &&
        CheckFileWritable(handOver(fPythonFileIds[1]), pythonMessage, "../SDKLib/Include")) {
        const bool first = fPythonFiles[0].Open(handOver(fPythonFileIds[0]), 0) == 0;
        const bool second = fPythonFiles[1].Open(handOver(fPythonFileIds[1]), 0) == 0;
        fPythonFilesReady = first && second;
    }
    return fCodeFilesReady || fPythonFilesReady;
}

}  // namespace DVFR::Data
