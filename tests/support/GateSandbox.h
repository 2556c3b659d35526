// A private temporary folder for tests of the internal-tools gate: points TMPDIR at a fresh
// folder for the object's life, can put a marker into the gate's own folder inside it, and gives
// the previous TMPDIR back at the end. Header only: the gate's test controls live in the module's
// entry code, which only some test programs link.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "sdk/InternalToolsGate.h"

class GateSandbox {
public:
    GateSandbox() {
        if (const char* old = std::getenv("TMPDIR")) fOldTmpdir = old;
        // Always under /tmp: a sandbox never nests inside another one's folder.
        std::string pattern = "/tmp/qb-gate-XXXXXX";
        fRoot = mkdtemp(pattern.data()) ? pattern : std::string();
        setenv("TMPDIR", fRoot.c_str(), 1);
    }
    ~GateSandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(fRoot, ignored);
        if (fOldTmpdir)
            setenv("TMPDIR", fOldTmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    GateSandbox(const GateSandbox&) = delete;
    GateSandbox& operator=(const GateSandbox&) = delete;

    const std::string& Root() const { return fRoot; }
    // The gate's own folder and its marker file inside the sandbox.
    std::string Folder() const {
        return fRoot + "/" + InternalToolsGate::kMarkerFolderPrefix + std::to_string(geteuid());
    }
    std::string Marker() const { return Folder() + "/" + InternalToolsGate::kMarkerFileName; }

    // Makes the gate's folder (0700) and a marker holding exactly `content`.
    void WriteMarker(const std::string& content) const {
        mkdir(Folder().c_str(), 0700);
        const int fd = open(Marker().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        ssize_t ignored = write(fd, content.data(), content.size());
        (void)ignored;
        close(fd);
    }

    // The marker's content; nullopt when there is none.
    std::optional<std::string> ReadMarker() const {
        const int fd = open(Marker().c_str(), O_RDONLY);
        if (fd < 0) return std::nullopt;
        std::string content;
        char buffer[256];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<size_t>(n));
        close(fd);
        return content;
    }

private:
    std::string fRoot;
    std::optional<std::string> fOldTmpdir;
};
