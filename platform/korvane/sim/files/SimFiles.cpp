#include "SimFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "SimChoosers.h"
#include "SimFileQuery.h"
#include "SimFolderContentService.h"
#include "SimFolders.h"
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

// Room on the stack for the texts of names and fields; longer ones go to the heap.
constexpr size_t kStackUnits = 256;

// Holds a conversion's output: the stack room when `units` fit in it, else the heap.
template <class Unit>
class ConversionRoom {
public:
    explicit ConversionRoom(size_t units) {
        if (units > kStackUnits) fHeap.resize(units);
    }
    Unit* Data() { return fHeap.empty() ? fStack : fHeap.data(); }

private:
    Unit fStack[kStackUnits];
    std::vector<Unit> fHeap;
};

bool IsASCII(const char* bytes, size_t length) {
    unsigned char any = 0;
    for (size_t i = 0; i < length; ++i) any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

// True when the code page reads the bytes 0x00 to 0x7F as U+0000 to U+007F, as all but the symbol
// code page do. The last code page found so is remembered; the ANSI one may change.
bool ReadsASCIIAsItself(uint32_t codePage) {
    if (codePage == Win::kCodePageAnsi) codePage = Win::GetACP();
    else if (codePage == Win::kCodePageMac) codePage = Win::GetMacCodePage();
    static std::atomic<uint32_t> confirmed{Win::kCodePageAnsi};  // resolved, no page is 0
    if (confirmed.load(std::memory_order_relaxed) == codePage) return true;
    char bytes[0x80];
    char16_t units[0x80];
    for (int b = 0; b < 0x80; ++b) bytes[b] = static_cast<char>(b);
    if (Win::MultiByteToWideChar(codePage, 0, bytes, 0x80, units, 0x80) != 0x80) return false;
    for (int b = 0; b < 0x80; ++b)
        if (units[b] != b) return false;
    confirmed.store(codePage, std::memory_order_relaxed);
    return true;
}

// The narrow bytes of the string in its own code page as UTF-16 into `room` (at least one unit a
// byte, which every code page's conversion keeps within); the units, 0 for none.
int32_t NarrowToUTF16(const TXString& text, char16_t* room) {
    const size_t length = text.GetLength();
    if (length == 0 || length > INT32_MAX) return 0;
    const auto bytes = static_cast<int32_t>(length);
    const int32_t units = Win::MultiByteToWideChar(GetCodePageForEncoding(text.GetEncoding()), 0, text.GetCharPtr(),
                                                   bytes, room, bytes);
    return units > 0 ? units : 0;
}

// UTF-16 into UTF-8, in one pass where three bytes a unit fit the converter's sizes.
std::string UTF16ToUTF8(const char16_t* wide, size_t length) {
    if (length == 0 || length > INT32_MAX) return {};
    const auto units = static_cast<int32_t>(length);
    if (units > INT32_MAX / 3) {
        const int32_t size = Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide, units, nullptr, 0);
        if (size <= 0) return {};
        std::string out(static_cast<size_t>(size), '\0');
        return Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide, units, out.data(), size) == size ? out
                                                                                                       : std::string();
    }
    ConversionRoom<char> room(length * 3);
    const int32_t bytes = Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, wide, units, room.Data(), units * 3);
    return bytes > 0 ? std::string(room.Data(), static_cast<size_t>(bytes)) : std::string();
}

// `length` UTF-16 units followed by a terminator as the string's exact UTF-16, up to the first
// zero unit.
bool AssignTerminatedUTF16(TXString& out, const char16_t* text, size_t length) {
    // The wide text becomes the string's exact UTF-16; its narrow bytes are those of its code page.
    out = "";
    if (length == 0) return true;
    out.AssignWide(text, out.GetEncoding());
    return out.GetLength() > 0;
}

}  // namespace

std::u16string ToUTF16(const TXString& text) {
    // The string's exact UTF-16 when it holds it: its narrow bytes lose every character its code
    // page lacks. Otherwise the narrow bytes in the string's own code page, converted on the
    // host's own heap: the string's lazily made wide copy would draw on the module's partition.
    if (const char16_t* wide = text.PeekWideString()) return std::u16string(wide);
    ConversionRoom<char16_t> room(text.GetLength());
    const int32_t units = NarrowToUTF16(text, room.Data());
    return std::u16string(room.Data(), static_cast<size_t>(units));
}

std::string ToUTF8(const TXString& text) {
    // As ToUTF16, without keeping the UTF-16 between the two conversions.
    if (const char16_t* wide = text.PeekWideString())
        return UTF16ToUTF8(wide, std::char_traits<char16_t>::length(wide));
    std::string_view utf8;
    if (PeekUTF8(text, utf8)) return std::string(utf8);
    ConversionRoom<char16_t> room(text.GetLength());
    return UTF16ToUTF8(room.Data(), static_cast<size_t>(NarrowToUTF16(text, room.Data())));
}

bool PeekUTF8(const TXString& text, std::string_view& utf8) {
    // ASCII bytes in a code page that reads them as themselves are their own UTF-8.
    if (text.PeekWideString()) return false;
    const char* bytes = text.GetCharPtr();
    const size_t length = text.GetLength();
    if (!IsASCII(bytes, length) || !ReadsASCIIAsItself(GetCodePageForEncoding(text.GetEncoding()))) return false;
    utf8 = std::string_view(bytes, length);
    return true;
}

bool ToExactUTF8(const TXString& text, std::string& out) {
    if (const char16_t* p = text.PeekWideString()) {
        for (; *p; ++p) {
            if (*p >= 0xD800 && *p < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) ++p;
            else if (*p >= 0xD800 && *p < 0xE000) return false;
        }
    }
    out = ToUTF8(text);
    return true;
}

bool AssignUTF16(TXString& out, const std::u16string& text) {
    return AssignTerminatedUTF16(out, text.c_str(), text.size());
}

bool AssignUTF8(TXString& out, std::string_view text) {
    out = "";
    if (text.empty()) return true;
    if (text.size() > INT32_MAX) return false;
    // Each byte gives at most one unit, a replacement character included, so one pass into that
    // room, and one unit more for the terminator, does.
    ConversionRoom<char16_t> room(text.size() + 1);
    char16_t* wide = room.Data();
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, text.data(), static_cast<int32_t>(text.size()),
                                                   wide, static_cast<int32_t>(text.size()));
    if (units <= 0) return false;
    wide[units] = u'\0';
    return AssignTerminatedUTF16(out, wide, static_cast<size_t>(units));
}

std::string CodePageToUTF8(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT32_MAX) return {};
    if (IsASCII(bytes.data(), bytes.size()) && ReadsASCIIAsItself(Win::kCodePageAnsi)) return std::string(bytes);
    // Each byte gives at most one unit.
    ConversionRoom<char16_t> room(bytes.size());
    const auto length = static_cast<int32_t>(bytes.size());
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageAnsi, 0, bytes.data(), length, room.Data(), length);
    return units > 0 ? UTF16ToUTF8(room.Data(), static_cast<size_t>(units)) : std::string();
}

std::string UTF8ToCodePage(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT32_MAX) return {};
    if (IsASCII(utf8.data(), utf8.size()) && ReadsASCIIAsItself(Win::kCodePageAnsi)) return std::string(utf8);
    ConversionRoom<char16_t> room(utf8.size());
    const auto length = static_cast<int32_t>(utf8.size());
    const int32_t units = Win::MultiByteToWideChar(Win::kCodePageUTF8, 0, utf8.data(), length, room.Data(), length);
    if (units <= 0) return {};
    const int32_t bytes = Win::WideCharToMultiByte(Win::kCodePageAnsi, 0, room.Data(), units, nullptr, 0);
    if (bytes <= 0) return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    return Win::WideCharToMultiByte(Win::kCodePageAnsi, 0, room.Data(), units, out.data(), bytes) == bytes ? out
                                                                                                         : std::string();
}

bool AssignKeptText(TXString& out, std::string_view utf8) {
    if (GetCodePageForEncoding(out.GetEncoding()) == Win::kCodePageAnsi) {
        const std::string bytes = UTF8ToCodePage(utf8);
        if (bytes.find('\0') == std::string::npos && CodePageToUTF8(bytes) == utf8) {
            if (!out.Reserve(bytes.size())) return false;
            out.AssignChars(bytes.data(), bytes.size());
            return true;
        }
    }
    return AssignUTF8(out, utf8);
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
    fHostOwn = !confined;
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
    if (ok && !fHostOwn) GetFileState().placed.push_back(fPath);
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
    GetFileState() = SimFileState{0, 0, GetFileState().liveObjects, {}, {}};
    InstallFolders(host);
    InstallChoosers(host);
    InstallFileQuery(host);
    InstallFolderContentService(host);
    host.ProvideInterface(Korvane::IID_BinaryFile, [](void** out) {
        *out = static_cast<Korvane::IBinaryFile*>(new SimBinaryFile());
        return 0;
    });
    InstallTextFile(host);
}

}  // namespace KorvaneSim
