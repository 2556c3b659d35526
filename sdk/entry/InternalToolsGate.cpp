// The gate's marker file lives in a folder that only the user can enter, so no other account can
// plant, swap or read it: the folder is made 0700 and must be a real directory of the user's
// own; the marker is created exclusively with mode 0600, never through a symbolic link, and one
// that belongs to somebody else keeps the gate off. The probe asks over HTTPS with the
// certificate and the host name checked and follows no redirect.

#include "sdk/InternalToolsGate.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "sdk/InternalToolsGateTesting.h"
#include "sdk/TXString.h"
#include "win/Files.h"
#include "win/TextCodec.h"

namespace {

using namespace InternalToolsGate;

constexpr uint32_t kTempPathUnits = 1024;
constexpr size_t kMarkerReadLimit = 1024;

// The process-wide cache.
bool sDecided = false;
bool sEnabled = false;

struct ProbeTarget {
    std::string url = kProbeEndpoint;
    const char* protocols = "https";
    int32_t timeoutMs = kProbeTimeoutMs;
};
ProbeTarget sProbeTarget;
uint64_t sProbeCount = 0;

// The folder path as the file system takes it: the string's exact UTF-16 text in UTF-8.
std::string FileSystemPath(const TXString& path) {
    const char16_t* wide = path.GetWideString();
    const int32_t needed = Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide, -1, nullptr, 0);
    if (needed <= 0) return {};
    std::string bytes(static_cast<size_t>(needed), '\0');
    Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide, -1, bytes.data(), needed);
    bytes.resize(static_cast<size_t>(needed) - 1);
    return bytes;
}

// "<temporary folder>Quillbox-<uid>/" in the ANSI code page, tagged as text from UTF-16; empty
// when the platform gives no temporary folder.
TXString MarkerFolder() {
    char16_t buffer[kTempPathUnits] = {};
    const uint32_t units = Win::GetTempPathW(kTempPathUnits, buffer);
    if (units == 0 || units >= kTempPathUnits) return TXString();
    TXString folder(buffer, kEncodingFromWide);
    folder.AppendCString(kMarkerFolderPrefix);
    folder.AppendInt64(static_cast<int64_t>(geteuid()));
    folder.AppendChar('/');
    return folder;
}

// The folder exists, is a directory (not a link) of this user and nobody else may enter it. The
// path has no trailing separator, which would make lstat follow a link.
bool IsPrivateFolder(const std::string& folder) {
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool MakePrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(folder);
}

enum class MarkerRead { Enabled, Disabled, Missing };

// A marker that is not a plain file of this user, or cannot be read, counts as the disable token.
MarkerRead ReadMarker(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? MarkerRead::Missing : MarkerRead::Disabled;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        close(fd);
        return MarkerRead::Disabled;
    }
    char content[kMarkerReadLimit];
    size_t total = 0;
    while (total < sizeof content) {
        const ssize_t n = read(fd, content + total, sizeof content - total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += static_cast<size_t>(n);
    }
    close(fd);
    const bool enabled = total == kTokenLength && std::memcmp(content, kEnableToken, kTokenLength) == 0;
    return enabled ? MarkerRead::Enabled : MarkerRead::Disabled;
}

// Records the answer for later processes; a marker that cannot be created is left alone.
void WriteMarker(const std::string& path, bool enabled) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const char* token = enabled ? kEnableToken : kDisableToken;
    size_t written = 0;
    while (written < kTokenLength) {
        const ssize_t n = write(fd, token + written, kTokenLength - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    close(fd);
}

bool Decide() {
    const TXString folder = MarkerFolder();
    if (folder.GetLength() == 0) return false;
    std::string folderPath = FileSystemPath(folder);
    if (!folderPath.empty() && folderPath.back() == '/') folderPath.pop_back();
    // A folder somebody else holds or can enter could feed us any marker: stay off, ask nobody.
    if (folderPath.empty() || !MakePrivateFolder(folderPath)) return false;

    const TXString marker = folder + kMarkerFileName;
    const std::string markerPath = FileSystemPath(marker);
    switch (ReadMarker(markerPath)) {
        case MarkerRead::Enabled:
            return true;
        case MarkerRead::Disabled:
            return false;
        case MarkerRead::Missing:
            break;
    }
    const bool enabled = ProbeInternalNetwork();
    WriteMarker(markerPath, enabled);
    return enabled;
}

}  // namespace

bool IsInternalToolsEnabled() {
    if (sDecided) return sEnabled;
    sEnabled = Decide();
    sDecided = true;
    return sEnabled;
}

bool ProbeInternalNetwork() {
    ++sProbeCount;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_URL, sProbeTarget.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(sProbeTarget.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, sProbeTarget.protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The host's thread must not receive the library's alarm signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    bool ok = false;
    if (curl_easy_perform(curl) == CURLE_OK) {
        long code = 0;
        ok = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code == 200;
    }
    curl_easy_cleanup(curl);
    return ok;
}

namespace InternalToolsGateTesting {

void ResetDecision() {
    sDecided = false;
    sEnabled = false;
}

void UseLoopbackEndpoint(uint16_t port, const char* path, int32_t timeoutMs) {
    // snprintf, not std::to_string: the module exports nothing but its entry.
    char url[64];
    std::snprintf(url, sizeof url, "http://127.0.0.1:%u", static_cast<unsigned>(port));
    sProbeTarget.url = std::string(url) + (path ? path : "/");
    sProbeTarget.protocols = "http";
    sProbeTarget.timeoutMs = timeoutMs;
}

void UseModuleEndpoint() { sProbeTarget = ProbeTarget(); }

uint64_t ProbeCount() { return sProbeCount; }

}  // namespace InternalToolsGateTesting
