// Golden files under tests/golden/: output compared byte for byte with the file kept in the
// source tree, and written there instead only when QB_UPDATE_GOLDEN=1 is set.
#pragma once

#include <string>

// The bytes of a file, or nullopt-like empty with `ok` false when it cannot be read.
std::string ReadFileBytes(const std::string& path, bool* ok = nullptr);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// Compares `bytes` with tests/golden/<relativePath> (a gtest failure on any difference), or
// rewrites the golden file when QB_UPDATE_GOLDEN=1.
void ExpectMatchesGolden(const std::string& relativePath, const std::string& bytes);

// Runs a shell command and answers its exit status (-1 when it could not run).
int RunCommand(const std::string& command);
