// The version-control side of the reference tool's exports: SPerforceConnection (server, user and
// workspace of the Perforce depot that keeps the host's source tree), read from the settings file
// of Perforce's visual client below the user's profile folder; the search for the source tree's
// folders relative to the host application; and the Python script the host runs to open target
// files for edit. Every value goes into the script as an escaped Python literal, and "p4" runs
// from an argument vector with the connection in its environment, never through a shell.
#pragma once

#include <vector>

#include "sdk/TXString.h"

namespace Korvane {
class IFolderLocation;
}

namespace DVFR::Data {

// The depot root of the maker's repository and the server used when none is known.
inline constexpr char kDepotRoot[] = "//depot/Korvane/";
inline constexpr char kDefaultPerforceServer[] = "perforce:1666";
// The settings file below the profile folder.
inline constexpr char kPerforceSettingsPath[] = "\\.p4qt\\ApplicationSettings.xml";

struct SPerforceConnection {
    // Read from the settings file; Port falls back to the default server.
    SPerforceConnection();
    SPerforceConnection(const TXString& port, const TXString& user, const TXString& client);

    // The settings file at `path`: the comma-separated "OpenWorkspaces" of the "Connection"
    // property list, trimmed; the default server when no port was found.
    void ReadSettingsFile(const TXString& path);

    TXString Port;
    TXString User;
    TXString Client;
};

// The lines that start every version-control script: "import os", the subprocess module, and a
// copy of the environment holding P4PORT, P4USER and P4CLIENT as escaped literals. False when a
// text could not get its room.
bool BuildPerforceScriptHead(const SPerforceConnection& connection, TXString& script);
// One line that runs "p4" with the arguments (each an escaped literal) and that environment.
bool BuildPerforceCommand(const std::vector<TXString>& arguments, TXString& line);
// The whole edit script: the head, then one "p4 edit" line per depot path, in order.
bool BuildPerforceEditScript(const SPerforceConnection& connection, const std::vector<TXString>& depotPaths,
                             TXString& script);
// Runs the edit script through the host's Python; nothing happens when the host has no script
// runner. The outcome is not checked: a file that could not be opened fails the writability check.
void RunPerforceEdit(const SPerforceConnection& connection, const std::vector<TXString>& depotPaths);

// Points `folder` at the first of "../../../", "../", "../../", "../../../../" + `relativeFolder`
// below the host application's folder that exists; `exists` gets the host's answer for the last
// path it accepted and stays as it was when it accepted none.
void LocateSourceFolder(Korvane::IFolderLocation* folder, const TXString& relativeFolder, bool& exists);

}  // namespace DVFR::Data
