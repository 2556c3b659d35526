// Runs another program for a test: the program and its arguments go over as an argument vector,
// never through a shell, so no path or text in them is read as shell syntax.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ChildProcessResult {
    bool started = false;
    int exitCode = -1;   // -1 when the program did not end by exiting
    std::string output;  // what it wrote to stdout (and stderr, when asked)
};

// Starts arguments[0] (searched in PATH when it has no slash; "python3" is the interpreter that name
// led to when the build was configured) with the environment of this process
// plus `environment` (name, value), waits for it and collects its output.
ChildProcessResult RunChildProcess(const std::vector<std::string>& arguments,
                                   const std::vector<std::pair<std::string, std::string>>& environment = {},
                                   bool withStderr = true);

// The interpreter "python3" names, resolved when the build is configured.
const char* Python3Interpreter();
// The folder that holds that interpreter's Python.h.
const char* Python3IncludeDir();
// The C++ compiler of the build.
const char* CxxCompiler();
// The compiler's command that checks generated C++ as the module's users build it: the project's
// standard, every warning an error but unused parameters (the generated handlers leave theirs to
// the user), the host's headers and the generated resource headers on the path; `rest` (more
// include folders, the sources) follows.
std::vector<std::string> GeneratedCppCheckCommand(const std::vector<std::string>& rest);
