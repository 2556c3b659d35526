/*
 * Runs a command as a child process with posix_spawnp and collects its standard output, and
 * optionally its standard error, through one pipe read to end of file before the child is reaped.
 * The child's environment is this process's environment without the test framework's sharding
 * settings, with the given overrides replacing entries of the same name. A second helper builds a
 * compiler command that syntax-checks generated C++ against the source tree's include directories.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "SimSourceTree.h"

// The process environment that the child's environment is copied from.
extern char** environ;

namespace {

// A test program started again as a child runs the tests it is asked for, not a shard of them.
bool IsShardingSetting(const std::string& entry) {
    // rfind(name, 0) == 0 tests for a prefix, so only entries that start with a sharding name are
    // dropped.
    for (const char* name : {"GTEST_TOTAL_SHARDS=", "GTEST_SHARD_INDEX=", "GTEST_SHARD_STATUS_FILE="})
        if (entry.rfind(name, 0) == 0) return true;
    return false;
}

// This process's environment, without the test framework's sharding, with the given names set to
// the given values.
std::vector<std::string> ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        bool replaced = IsShardingSetting(text);
        // Matching "name=" rather than the bare name keeps entries whose names only start with an
        // override's name.
        for (const auto& [name, value] : overrides) replaced = replaced || text.rfind(name + "=", 0) == 0;
        if (!replaced) entries.push_back(text);
    }
    // Overrides are appended after the filtering, so each appears once with its new value.
    for (const auto& [name, value] : overrides) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers point into texts, so texts must outlive them and must not change size; the final
// null ends the argv or envp array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcessResult RunChildProcess(const std::vector<std::string>& arguments,
                                   const std::vector<std::pair<std::string, std::string>>& environment,
                                   bool withStderr) {
    ChildProcessResult result;
    // With no program to run, the result is returned as constructed.
    if (arguments.empty()) return result;
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's original descriptors out of the child; the dup2 copies onto
    // stdout and stderr do not carry the flag, so they stay open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (withStderr)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> argumentTexts(arguments);
    // "python3" is replaced with the interpreter that Python3Interpreter() names.
    if (argumentTexts[0] == "python3") argumentTexts[0] = Python3Interpreter();
    std::vector<std::string> environmentTexts = ChildEnvironment(environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end, or read would never see end of file and the loop would
    // block after the child exits.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return result;
    }
    result.started = true;

    char buffer[4096];
    for (;;) {
        // EINTR retries the read; end of file or any other error ends the loop.
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    // Reaping comes after the pipe is drained, so a child that fills the pipe is never left
    // waiting on it; EINTR retries the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit yields its status; a child ended by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> GeneratedCppCheckCommand(const std::vector<std::string>& rest) {
    const std::string root = KorvaneSim::SourceTreeRoot();
    // Syntax check only, with all warnings as errors except unused parameters, and includes rooted
    // at the source tree; the caller's arguments are appended after these.
    std::vector<std::string> command = {CxxCompiler(), "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
                                        "-Wno-unused-parameter", "-I" + root, "-I" + root + "/platform/korvane/include",
                                        "-I" + root + "/platform/kvmm/include", "-I" + root + "/platform/win/include",
                                        "-I" + root + "/tests/data/generated"};
    command.insert(command.end(), rest.begin(), rest.end());
    return command;
}
