// Files of the tests: whole files read and written as bytes, and outside tools run on them.
#pragma once

#include <string>
#include <vector>

// The bytes of a file; empty, with `ok` false, when it cannot be read.
std::string ReadFileBytes(const std::string& path, bool* ok = nullptr);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// Runs a program on an argument vector (no shell) and answers its exit status (-1 when it could not
// run or did not exit).
int RunTool(const std::vector<std::string>& arguments);

// A new empty folder of its own under the temporary directory (mkdtemp), named after `label`;
// empty when none can be made. The folder and what it holds are removed when the process ends.
std::string MakeTemporaryFolder(const std::string& label);

// A path inside the source tree, for test data and the checking scripts kept beside the tests.
std::string SourcePath(const std::string& relative);
