// kvhost's "builder" command: the dialog layout builder's C++ export, control-ID listing,
// renumbering and alert tester, each run through the loaded module's real menu or tool as the
// user would: a layout file comes in through the menu's XML import, the files go out through the
// file choosers, and the dialogs run on the --script steps.
#pragma once

#include <string>
#include <vector>

#include "BuilderCommands.h"

namespace KorvaneSim {
class SimHost;
}

namespace KvhostBuilder {

// True for the subcommands served here (export-cpp, control-ids, renumber, alerts).
bool IsCppBuilderCommand(const std::string& action);
// The subcommand with the builder's options (--layout, --out-file, --pick, --enum), which
// RunBuilder has checked. kvhost's exit codes: 0 done, 1 for a module without the builder, a step
// that failed or a critical alert the module showed.
int RunCppBuilderCommand(KorvaneSim::SimHost& host, const std::string& action, const BuilderOptions& options);

// The session verbs' runs of the builder's tools and legacy objects share these.
// Makes the legacy plug-in kinds of the builder's earlier generation known to the host (once).
void DefineLegacyKinds();

}  // namespace KvhostBuilder
