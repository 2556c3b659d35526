#include "KvhostRedirected.h"

#include "E2EProgram.h"

ChildProcessResult RunKvhostInto(const std::vector<std::string>& arguments, const std::string& folder,
                                 const std::string& dumpFile) {
    // The paths go over as the shell's positional parameters, never as shell text.
    std::vector<std::string> command{"env",      "-C", folder, "sh", "-c", "out=$1; shift; exec \"$@\" > \"$out\"",
                                     "sh",       dumpFile,     BuiltKvhostPath(), "--module", BuiltModulePath()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunChildProcess(command, {{"TZ", "UTC"}});
}
