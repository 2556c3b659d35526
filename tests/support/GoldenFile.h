// Golden files: a text (or the bytes of a picture) compared byte for byte with tests/golden/<name>;
// with QB_UPDATE_GOLDEN=1 in the environment the file is rewritten instead (and the comparison
// passes).
#pragma once

#include <gtest/gtest.h>

#include <string>

// Adds a failure naming the first differing line when the text differs from the golden file.
::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text);
