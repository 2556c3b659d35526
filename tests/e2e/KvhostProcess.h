// kvhost, the command-line host, started on the built module as a child process: the one way the
// end-to-end tests run it. The zone is UTC; a fixed clock comes from faketime, whose preloaded
// library AddressSanitizer must tolerate; a working folder takes the relative paths a command
// resolves against the current folder (pictures, snapshots).
#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"

struct KvhostOptions {
    std::string clock;   // faketime's absolute time ("2024-03-03 09:07:00"); empty: the real clock
    std::string folder;  // the working folder; empty: this process's
    bool module = true;  // false: kvhost without --module (the commands of the host alone)
};

// Runs kvhost with `arguments` after "--module MODULE"; stdout and stderr are collected together.
ChildProcessResult RunKvhost(const std::vector<std::string>& arguments, const KvhostOptions& options = {});
