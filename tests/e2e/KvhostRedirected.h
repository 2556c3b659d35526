// kvhost started on the built module with its stdout written into a file, as a shell's "> FILE"
// does: the commands that place their files beside their dump see it as the real user's shell
// would give it. stderr is collected.
#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"

// Runs kvhost with `arguments` after "--module MODULE" in `folder`, stdout into `dumpFile` (relative
// to `folder` when not absolute).
ChildProcessResult RunKvhostInto(const std::vector<std::string>& arguments, const std::string& folder,
                                 const std::string& dumpFile);
