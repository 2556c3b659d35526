// kvhost's "builder" commands: the layout builder's script exports and its test run, each driven
// through the DBTestRun tool's mode bar as a user would: the layout file is imported first, the
// mode question is answered and the choosers are given the targets the options name.
//   builder export-dv|export-py --layout IN --mode separate|embed|include
//           [--out-dir DIR] [--out-file FILE] [--strings FILE] [--plugin FILE]
//   builder test-run --layout IN --mode 0|1|2
#pragma once

#include <string>
#include <vector>

#include "BuilderCommands.h"

namespace KorvaneSim {
class SimHost;
}

namespace KvhostBuilder {

// True for the subcommands served here.
bool IsScriptBuilderCommand(const std::string& what);
// The subcommand with the builder's options, whose words RunBuilder has checked. kvhost's exit
// codes: 0, 1 for a module without the builder, after a critical alert or a failed run, 2 for a
// bad command line.
int RunBuilderCommand(KorvaneSim::SimHost& host, const std::string& what, const BuilderOptions& options);

}  // namespace KvhostBuilder
