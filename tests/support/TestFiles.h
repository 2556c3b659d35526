// Files of the tests: whole files read and written as bytes, and outside tools run on them.
#pragma once

#include <string>

// The bytes of a file; empty, with `ok` false, when it cannot be read.
std::string ReadFileBytes(const std::string& path, bool* ok = nullptr);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// Runs a shell command and answers its exit status (-1 when it could not run).
int RunCommand(const std::string& command);
