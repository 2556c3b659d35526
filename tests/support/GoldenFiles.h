// Golden files under tests/golden/: output compared byte for byte with the file kept in the
// source tree, and written there instead only when QB_UPDATE_GOLDEN=1 is set.
#pragma once

#include <string>

#include "TestFiles.h"

// Compares `bytes` with tests/golden/<relativePath> (a gtest failure on any difference), or
// rewrites the golden file when QB_UPDATE_GOLDEN=1.
void ExpectMatchesGolden(const std::string& relativePath, const std::string& bytes);
