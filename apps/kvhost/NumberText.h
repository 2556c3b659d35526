// A number written as text, read the one way both the command line and the session scripts take
// it: the whole text, finite.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

namespace KvhostCommandLine {

// A text that reads whole as a finite number ("-3.2", "-5", "-1e3").
inline bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace KvhostCommandLine
