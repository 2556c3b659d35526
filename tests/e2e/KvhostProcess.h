// kvhost, the command-line host, started on the built module as a child process: the one way the
// end-to-end tests run it. The zone is UTC; a fixed clock comes from faketime, whose preloaded
// library AddressSanitizer must tolerate; a working folder takes the relative paths a command
// resolves against the current folder (pictures, snapshots); the standard output may go into a
// file, as a shell's "> FILE" does, for the commands that place their files beside their dump.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"

struct KvhostOptions {
    std::string clock;   // faketime's absolute time ("2024-03-03 09:07:00"); empty: the real clock
    std::string folder;  // the working folder; empty: this process's
    bool module = true;  // false: kvhost without --module (the commands of the host alone)
    std::string dumpFile;  // the standard output goes into this file (relative to `folder`); empty: collected
    std::vector<std::pair<std::string, std::string>> environment;  // beside TZ (name, value)
    bool withStderr = true;  // false: the standard output alone is collected
};

// Runs kvhost with `arguments` after "--module MODULE"; stdout and stderr are collected together
// unless the options say otherwise.
ChildProcessResult RunKvhost(const std::vector<std::string>& arguments, const KvhostOptions& options = {});

// One command run twice: once for the standard output alone, once for both streams.
struct KvhostStreams {
    int exitCode = -1;  // of the first run
    std::string out;    // stdout only
    std::string all;    // stdout and stderr
};
KvhostStreams RunKvhostStreams(const std::vector<std::string>& arguments, const KvhostOptions& options = {});
