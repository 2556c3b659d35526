#include "SimFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "SimChoosers.h"
#include "SimFileQuery.h"
#include "SimFolderContentService.h"
#include "SimFolders.h"
#include "SimScriptRunner.h"
#include "SimHost.h"
#include "SimRefCounted.h"
#include "korvane/IBinaryFile.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace KorvaneSim {
namespace {

class SimBinaryFile final : public SimRefCounted<Korvane::IBinaryFile> {
public:
    SimBinaryFile() : SimRefCounted(&GetFileState().liveObjects) {}
    int32_t Open(Korvane::IFileIdentifier* file, bool read, bool write, bool, bool createAnew) override {
        fFile.Abandon();
        const std::string path = PathOf(file);
        if (path.empty() || read == write) return 1;
        bool ok = read ? fFile.OpenRead(path) : fFile.OpenWrite(path, !createAnew);
        return ok ? 0 : 1;
    }
    int32_t Close() override { return fFile.Close() ? 0 : 1; }
    int32_t GetFileSize(uint64_t* size) override {
        if (!size) return 1;
        *size = fFile.IsReading() ? static_cast<uint64_t>(fFile.Size()) : ~uint64_t(0);
        return 0;
    }
    int32_t Read(uint64_t offset, uint64_t* count, void* buffer) override {
        return fFile.Read(offset, count, buffer) ? 0 : 1;
    }
    int32_t Write(uint64_t offset, uint64_t count, const void* buffer) override {
        return fFile.Write(offset, count, buffer) ? 0 : 1;
    }

private:
    SimFileHandle fFile;  // released while open: abandoned, the old file stays
};

}  // namespace

std::u16string ToUTF16(const TXString& text) {
    // The string's exact UTF-16 when it holds it: its narrow bytes lose every character its code
    // page lacks. Otherwise the narrow bytes in the string's own code page, converted on the
    // host's own heap: the string's lazily made wide copy would draw on the module's partition.
    if (const char16_t* wide = text.PeekWideString()) return std::u16string(wide);
    const int32_t length = static_cast<int32_t>(text.GetLength());
    if (length == 0) return {};
    const uint32_t codePage = GetCodePageForEncoding(text.GetEncoding());
    const int32_t units = Win::MultiByteToWideChar(codePage, 0, text.GetCharPtr(), length, nullptr, 0);
    if (units <= 0) return {};
    std::u16string converted(static_cast<size_t>(units), u'\0');
    Win::MultiByteToWideChar(codePage, 0, text.GetCharPtr(), length, converted.data(), units);
    return converted;
}

std::string ToUTF8(const TXString& text) {
    const std::u16string wide = ToUTF16(text);
    if (wide.empty()) return {};
    const int32_t units = static_cast<int32_t>(wide.size());
    const int32_t bytes = Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide.data(), units, nullptr, 0);
    if (bytes <= 0) return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide.data(), units, out.data(), bytes);
    return out;
}

bool AssignUTF16(TXString& out, const std::u16string& text) {
    // The wide text becomes the string's exact UTF-16; its narrow bytes are those of its code page.
    out = "";
    if (text.empty()) return true;
    out.AssignWide(text.c_str(), out.GetEncoding());
    return out.GetLength() > 0;
}

bool AssignUTF8(TXString& out, const std::string& text) {
    out = "";
    if (text.empty()) return true;
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, text.data(),
                                                   static_cast<int32_t>(text.size()), nullptr, 0);
    if (units <= 0) return false;
    std::u16string wide(static_cast<size_t>(units), u'\0');
    Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, text.data(), static_cast<int32_t>(text.size()), wide.data(),
                             units);
    return AssignUTF16(out, wide);
}

SimFileState& GetFileState() {
    static SimFileState state;
    return state;
}

void FailNthFileWrite(uint64_t n) {
    SimFileState& state = GetFileState();
    state.failWriteAt = n ? state.writes + n : 0;
}

// ---- the file layer ---------------------------------------------------------------------------

bool SimFileHandle::OpenRead(const std::string& path) {
    Abandon();
    fFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fFd < 0) return false;
    struct stat info {};
    if (::fstat(fFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Abandon();
        return false;
    }
    fPath = path;
    return true;
}

bool SimFileHandle::OpenWrite(const std::string& path, bool keepBytes) {
    return OpenWriteChecked(path, keepBytes, true);
}

bool SimFileHandle::OpenWriteUnconfined(const std::string& path) { return OpenWriteChecked(path, false, false); }

bool SimFileHandle::OpenWriteChecked(const std::string& path, bool keepBytes, bool confined) {
    Abandon();
    // A file without write bits is not written, whoever asks; nor is one outside the folders a
    // test allows.
    if (path.empty() || LacksWriteBits(path) || (confined && !MayWrite(path))) return false;
    std::string pattern = path + ".qbtmpXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fFd = ::mkstemp(name.data());
    if (fFd < 0) return false;
    fTemporary = name.data();
    fPath = path;
    fWriting = true;
    fFailed = false;
    fFlushFailed = false;
    ::fchmod(fFd, 0644);
    if (keepBytes) {
        std::string old;
        if (ReadWholeFile(path, old) && !old.empty() &&
            ::pwrite(fFd, old.data(), old.size(), 0) != static_cast<ssize_t>(old.size()))
            fFailed = true;
    }
    return true;
}

namespace {
constexpr size_t kWriteBehindBytes = 1 << 20;
}  // namespace

bool SimFileHandle::FlushPending() const {
    size_t done = 0;
    while (done < fPending.size()) {
        ssize_t n = ::pwrite(fFd, fPending.data() + done, fPending.size() - done,
                             static_cast<off_t>(fPendingOffset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fFlushFailed = true;
            break;
        }
        done += static_cast<size_t>(n);
    }
    fPending.clear();
    return !fFlushFailed;
}

int64_t SimFileHandle::Size() const {
    struct stat info {};
    if (fFd < 0) return -1;
    if (!fPending.empty()) FlushPending();
    if (::fstat(fFd, &info) != 0) return -1;
    return info.st_size;
}

bool SimFileHandle::Read(uint64_t offset, uint64_t* count, void* buffer) {
    if (!IsReading() || !count || (!buffer && *count)) return false;
    uint64_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < *count) {
        ssize_t n = ::pread(fFd, bytes + done, *count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<uint64_t>(n);
    }
    *count = done;
    return true;
}

bool SimFileHandle::Write(uint64_t offset, uint64_t count, const void* buffer) {
    if (fFd < 0 || !fWriting || fFailed || (!buffer && count)) return false;
    SimFileState& state = GetFileState();
    if (++state.writes == state.failWriteAt) {
        fFailed = true;
        return false;
    }
    if (count == 0) return true;
    if (!fPending.empty() && offset != fPendingOffset + fPending.size() && !FlushPending()) {
        fFailed = true;
        return false;
    }
    if (fPending.empty()) fPendingOffset = offset;
    fPending.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    if (fPending.size() >= kWriteBehindBytes && !FlushPending()) {
        fFailed = true;
        return false;
    }
    return true;
}

bool SimFileHandle::Close() {
    if (fFd < 0) return false;
    if (!fWriting) {
        ::close(fFd);
        fFd = -1;
        return true;
    }
    bool ok = !fFailed && FlushPending() && ::fsync(fFd) == 0;
    ok = ::close(fFd) == 0 && ok;
    fFd = -1;
    if (ok) ok = ::rename(fTemporary.c_str(), fPath.c_str()) == 0;
    if (!ok) ::unlink(fTemporary.c_str());
    fTemporary.clear();
    fWriting = false;
    return ok;
}

void SimFileHandle::Abandon() {
    fPending.clear();
    fFlushFailed = false;
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
    if (!fTemporary.empty()) ::unlink(fTemporary.c_str());
    fTemporary.clear();
    fWriting = false;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    SimFileHandle file;
    if (!file.OpenWrite(path, false)) return false;
    if (!file.Write(0, bytes.size(), bytes.data())) return false;
    return file.Close();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    SimFileHandle file;
    if (!file.OpenRead(path)) return false;
    int64_t size = file.Size();
    if (size < 0) return false;
    bytes.assign(static_cast<size_t>(size), '\0');
    uint64_t count = static_cast<uint64_t>(size);
    if (!file.Read(0, &count, bytes.data())) return false;
    bytes.resize(count);
    return file.Close();
}

void InstallFiles(SimHost& host) {
    GetFileState() = SimFileState{0, 0, GetFileState().liveObjects, {}};
    InstallFolders(host);
    InstallChoosers(host);
    InstallScriptRunner(host);
    InstallFileQuery(host);
    InstallFolderContentService(host);
    host.ProvideInterface(Korvane::IID_BinaryFile, [](void** out) {
        *out = static_cast<Korvane::IBinaryFile*>(new SimBinaryFile());
        return 0;
    });
    InstallTextFile(host);
}

}  // namespace KorvaneSim
