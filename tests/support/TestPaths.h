// Where the tests find their data and put their output: the source tree and the build folder.
// Both live in a generated source of their own, so no other compile depends on the folders.
#pragma once

#include <filesystem>

std::filesystem::path TestSourceRoot();
std::filesystem::path TestBuildRoot();
