// kvhost's one exit rule, which every command goes through: 0 when the command ran, 1 when it
// failed, 2 for a bad command line; and a command that wrote an error line ("kvhost: ..." on the
// standard error) or during which the module showed a critical alert never exits 0. Every error
// line of kvhost's commands is written here, so none escapes the rule; main applies Finish to
// the command's result. Header only: the session reader and the builder's C++ commands are also
// compiled into the end-to-end program and a fuzz target.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "SimDialogs.h"

namespace KvhostExit {

inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;

// The error lines written so far in this process.
inline size_t& ErrorLines() {
    static size_t count = 0;
    return count;
}

// Writes "kvhost: MESSAGE" after what the standard output holds, never inside it.
inline void ErrorLine(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "kvhost: %s\n", message.c_str());
    ++ErrorLines();
}

// The error line, with the pointer to the help when the command line was bad (kUsage); answers
// `code`.
inline int Error(int code, const std::string& message) {
    ErrorLine(message);
    if (code == kUsage) std::fprintf(stderr, "Try 'kvhost --help'.\n");
    return code;
}

// The rule on a command's result: a critical alert the module showed makes it fail, with one error
// line naming the first (and counting the others) unless the command wrote one already; an error
// line makes it fail. A failure the command chose itself (1 or 2) stays as it is.
inline int Finish(int result) {
    if (result != kOk) return result;
    if (ErrorLines() == 0) {
        // One line: the first critical alert, and how many followed it.
        const KorvaneSim::SimAlert* first = nullptr;
        size_t more = 0;
        for (const KorvaneSim::SimAlert& alert : KorvaneSim::GetDialogs().Alerts()) {
            if (alert.kind != KorvaneSim::SimAlert::Kind::Critical) continue;
            if (first) ++more;
            else first = &alert;
        }
        if (first)
            ErrorLine("the module showed a critical alert: " + first->text + (first->advice.empty() ? "" : ": " + first->advice) +
                      (more ? " (and " + std::to_string(more) + " more)" : ""));
    }
    return ErrorLines() == 0 ? kOk : kFailure;
}

// The lines of kvhost's help that state the rule.
inline const char* Usage() {
    return "\n"
           "Exit status (every command):\n"
           "  0  the command ran, wrote no error line and the module showed no critical alert\n"
           "  1  the command failed: it wrote an error line (\"kvhost: ...\" on the standard\n"
           "     error) or the module showed a critical alert\n"
           "  2  a bad command line: an unknown command or option, a missing or malformed value\n";
}

}  // namespace KvhostExit
