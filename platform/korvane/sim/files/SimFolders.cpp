/*
 * Keeps one process-wide table that maps (kind, flag) pairs to base and standard folders, and
 * hands out reference-counted file identifiers and folder locations that each hold one lexically
 * resolved path. Every setter builds its new path with ResolveLexically or ResolveBelow and keeps
 * the old path when the result is refused. Only the existence, read-only, prepare, create, delete
 * and walk calls touch the disk. The writing calls first ask MayWrite, which admits only paths
 * below a set folder, the private host folder or an allowed folder while confinement is on. The
 * private host folder is a per-process mkdtemp folder, made lazily under a lock and removed at
 * exit or by the signal thread; once removed it is never made again.
 */
#include "SimFolders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <string>
#include <utility>

#include "SimAnswer.h"
#include "SimFiles.h"
#include "SimHost.h"
#include "SimRefCounted.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IFolderLocation.h"
#include "sdk/TXString.h"
#include "win/Files.h"
#include "win/TextCodec.h"

namespace KorvaneSim {
namespace {

// Deeper folders than this are not walked: the walk is bounded even on a tree made to be deep.
constexpr int kMaxWalkDepth = 256;

// Keys are (kind, flag). Values are stored already resolved, so MayWrite's IsBelow tests compare
// like with like. `confined` and `writable` feed only MayWrite.
struct FolderTable {
    std::map<std::pair<int32_t, bool>, std::string> base;
    std::map<std::pair<int32_t, bool>, std::string> standard;
    bool confined = false;
    std::vector<std::string> writable;
};

// One function-local table per process, shared by every caller; InstallFolders replaces it as a
// whole.
FolderTable& Table() {
    static FolderTable table;
    return table;
}

// Text after the last slash: "/a/b.txt" gives "b.txt", "/" gives "", and a name without a slash is
// returned whole.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/a/b" gives "/a", "/a" gives "/", and "a" gives "", which callers treat as having no parent and
// fail.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A single name: no separator, not "." or "..", not empty.
bool IsPlainName(const std::string& name) {
    // An embedded NUL is refused too, since the C calls would cut the path there.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Makes a folder with its parents; defined with the host's temporary folder, below.
bool CreateFolderWithParents(const std::string& path);

// Matches the folder itself or anything after a '/' boundary, so "/tmp/ab" is not below "/tmp/a".
// An empty folder matches nothing, so unset folders admit nothing; "/" matches every path.
bool IsBelow(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    if (folder == "/") return true;
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// 0 on success and 1 when the UTF-8 text cannot be assigned, the same 0/1 convention the interface
// methods return.
int32_t SetText(TXString& out, const std::string& utf8) { return AssignUTF8(out, utf8) ? 0 : 1; }

// The host's answer whether a file (kind S_IFREG) or folder (S_IFDIR) is on disk: a path of the
// other kind is not there; a path that cannot be looked up for another reason than its absence is
// an error.
int32_t AnswerPathExists(const std::string& path, mode_t kind, bool* exists) {
    // A null out-pointer or an empty path is an error (1), not an answer of "absent".
    if (!exists || path.empty()) return 1;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        *exists = (info.st_mode & S_IFMT) == kind;
        return 0;
    }
    *exists = false;
    // Absence (ENOENT, or ENOTDIR for a file used as a folder) is a successful "no"; any other
    // failure, such as a denied search permission, answers 1 with *exists false.
    return errno == ENOENT || errno == ENOTDIR ? 0 : 1;
}

class SimFolderLocation;

class SimFileIdentifier final : public SimRefCounted<Korvane::IFileIdentifier> {
public:
    // A default identifier has an empty path, and every getter answers 1 until a setter succeeds.
    SimFileIdentifier() : SimRefCounted(&GetFileState().liveObjects) {}
    explicit SimFileIdentifier(std::string path) : SimRefCounted(&GetFileState().liveObjects), fPath(std::move(path)) {}

    int32_t SetFromFullPath(const TXString& path) override {
        return Answer([&] { return Point(ResolveLexically(ToUTF8(path))); });
    }
    int32_t SetInFolder(Korvane::IFolderLocation* folder, const TXString& name) override {
        return Answer([&] { return Point(ResolveBelow(FolderPathOf(folder), ToUTF8(name))); });
    }
    // `relativePath` may hold several parts: base "/b" with "s/f.txt" gives "/b/s/f.txt". An unset
    // kind gives "", which Point refuses.
    int32_t SetInBaseFolder(int32_t kind, bool flag, const TXString& relativePath) override {
        return Answer([&] { return Point(ResolveBelow(BaseFolder(kind, flag), ToUTF8(relativePath))); });
    }
    int32_t SetInStandardFolder(int32_t kind, bool flag, const TXString& name) override {
        return Answer([&] { return Point(ResolveBelow(StandardFolder(kind, flag), ToUTF8(name))); });
    }
    // Only a regular file counts; a folder at the path answers exists = false.
    int32_t ExistsOnDisk(bool* exists) override { return AnswerPathExists(fPath, S_IFREG, exists); }
    // Read-only means no write bit for owner, group or other, whatever the caller's identity; a
    // failed stat answers 1.
    int32_t IsReadOnly(bool* readOnly) override {
        struct stat info {};
        if (!readOnly || fPath.empty() || ::stat(fPath.c_str(), &info) != 0) return 1;
        *readOnly = (info.st_mode & 0222) == 0;
        return 0;
    }
    int32_t GetFullPath(TXString& path) override {
        return Answer([&] { return fPath.empty() ? 1 : SetText(path, fPath); });
    }
    int32_t GetFileName(TXString& name) override {
        return Answer([&] { return fPath.empty() ? 1 : SetText(name, LastPart(fPath)); });
    }
    // Only a plain name is accepted, so the file is renamed within the same parent: "/d/a.txt"
    // with "b.txt" gives "/d/b.txt".
    int32_t SetFileName(const TXString& name) override {
        return Answer([&]() -> int32_t {
            const std::string utf8 = ToUTF8(name);
            if (fPath.empty() || !IsPlainName(utf8)) return 1;
            return Point(ResolveBelow(ParentOf(fPath), utf8));
        });
    }
    // Cuts at the last dot: "a.tar.gz" gives "a.tar", and ".profile" gives "".
    int32_t GetFileBaseName(TXString& name) override {
        return Answer([&]() -> int32_t {
            if (fPath.empty()) return 1;
            const std::string last = LastPart(fPath);
            const size_t dot = last.rfind('.');
            return SetText(name, dot == std::string::npos ? last : last.substr(0, dot));
        });
    }
    // "a.tar.gz" gives "gz"; a name without a dot gives "".
    int32_t GetFileExtension(TXString& extension) override {
        return Answer([&]() -> int32_t {
            if (fPath.empty()) return 1;
            const std::string last = LastPart(fPath);
            const size_t dot = last.rfind('.');
            return SetText(extension, dot == std::string::npos ? std::string() : last.substr(dot + 1));
        });
    }
    // A leading dot is optional: "/d/a.txt" with ".md" gives "/d/a.md", and an empty extension
    // gives "/d/a". Stripping the extension from ".txt" leaves an empty name, which IsPlainName
    // refuses.
    int32_t SetExtension(const TXString& extension) override {
        return Answer([&]() -> int32_t {
            std::string utf8 = ToUTF8(extension);
            if (!utf8.empty() && utf8[0] == '.') utf8.erase(0, 1);
            if (fPath.empty() || utf8.find_first_of("/\\") != std::string::npos) return 1;
            std::string last = LastPart(fPath);
            const size_t dot = last.rfind('.');
            if (dot != std::string::npos) last.erase(dot);
            if (!utf8.empty()) last += "." + utf8;
            if (!IsPlainName(last)) return 1;
            return Point(ResolveBelow(ParentOf(fPath), last));
        });
    }
    // The out-pointer is nulled first, so any failure leaves null. On success the caller owns the
    // one reference.
    int32_t GetParentFolder(Korvane::IFolderLocation** folder) override {
        if (!folder) return 1;
        *folder = nullptr;
        return Answer([&]() -> int32_t {
            const std::string parent = ParentOf(fPath);
            if (parent.empty()) return 1;
            *folder = NewFolderLocation(parent);
            return *folder ? 0 : 1;
        });
    }
    // Ready means writes are allowed, the parent is an existing folder, and the path is either
    // absent or a regular file with a write bit. lstat is used, so a symbolic link at the path is
    // refused.
    int32_t Prepare() override {
        if (fPath.empty() || !MayWrite(fPath)) return 1;
        struct stat info {};
        const std::string parent = ParentOf(fPath);
        if (parent.empty() || ::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 1;
        if (::lstat(fPath.c_str(), &info) == 0) return S_ISREG(info.st_mode) && (info.st_mode & 0222) ? 0 : 1;
        // Any lstat failure other than absence answers 1.
        return errno == ENOENT ? 0 : 1;
    }

    const std::string& Path() const { return fPath; }

private:
    // An identifier that cannot be set keeps what it named.
    int32_t Point(std::string path) {
        if (path.empty() || path == "/") return 1;
        fPath = std::move(path);
        return 0;
    }
    std::string fPath;
};

// One walk: entries in byte order, the listener asked for each, subfolders descended only when
// recursive and never through a symbolic link.
class FolderWalk {
public:
    // The listener is not owned here and is called synchronously for each entry.
    FolderWalk(Korvane::Filing::IFolderContentListener* listener, bool recursive)
        : fListener(listener), fRecursive(recursive) {}

    // False once the listener asked to stop.
    bool Walk(const std::string& folder, int depth) {
        // All names are read and the folder is closed before any listener call, so changes the
        // listener makes do not alter this level's list. An unreadable folder yields no entries.
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            ::closedir(dir);
        }
        // Sorting in byte order makes the walk order independent of readdir's order.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string path = folder == "/" ? "/" + name : folder + "/" + name;
            struct stat link {};
            struct stat target {};
            // lstat shows whether the entry itself is a link; stat gives the target's kind. Broken
            // links and entries gone since readdir are skipped. Kinds other than folder and
            // regular file fall through both branches.
            if (::lstat(path.c_str(), &link) != 0 || ::stat(path.c_str(), &target) != 0) continue;
            if (S_ISDIR(target.st_mode)) {
                Korvane::IFolderLocation* location = NewFolderLocation(path);
                if (!location) return false;
                const int32_t answer = fListener->OnFolder(location);
                // The walk's reference is released right after the call, so a listener that keeps
                // the object must take its own reference.
                location->Release();
                if (answer != 0) return false;
                // A link to a folder is reported but never entered, which keeps link cycles from
                // looping. Folders at depth 256 are reported but not entered.
                if (fRecursive && !S_ISLNK(link.st_mode) && depth < kMaxWalkDepth && !Walk(path, depth + 1))
                    return false;
            } else if (S_ISREG(target.st_mode)) {
                Korvane::IFileIdentifier* file = NewFileIdentifier(path);
                if (!file) return false;
                const int32_t answer = fListener->OnFile(file);
                file->Release();
                if (answer != 0) return false;
            }
        }
        return true;
    }

private:
    Korvane::Filing::IFolderContentListener* fListener;
    bool fRecursive;
};

class SimFolderLocation final : public SimRefCounted<Korvane::IFolderLocation> {
public:
    SimFolderLocation() : SimRefCounted(&GetFileState().liveObjects) {}
    explicit SimFolderLocation(std::string path)
        : SimRefCounted(&GetFileState().liveObjects), fPath(std::move(path)) {}

    int32_t SetInBaseFolder(int32_t kind, bool flag, const TXString& relativePath) override {
        return Answer([&] { return Point(ResolveBelow(BaseFolder(kind, flag), ToUTF8(relativePath))); });
    }
    int32_t SetInFolder(Korvane::IFolderLocation* parent, const TXString& name) override {
        return Answer([&] { return Point(ResolveBelow(FolderPathOf(parent), ToUTF8(name))); });
    }
    int32_t SetInStandardFolder(int32_t kind, bool flag) override {
        return Answer([&] { return Point(StandardFolder(kind, flag)); });
    }
    int32_t SetFromFullPath(const TXString& path) override {
        return Answer([&] { return Point(ResolveLexically(ToUTF8(path))); });
    }
    int32_t ExistsOnDisk(bool* exists) override { return AnswerPathExists(fPath, S_IFDIR, exists); }
    // Creation goes through HostProcessFolder's lock, so it cannot recreate the removed private
    // folder or anything below it.
    int32_t CreateOnDisk() override {
        return Answer([&]() -> int32_t {
            if (fPath.empty() || !MayWrite(fPath)) return 1;
            return CreateFolderWithParents(fPath) ? 0 : 1;
        });
    }
    // lstat refuses a symbolic link even if it points to a folder, so remove_all only runs on a
    // real folder; any removal error answers 1.
    int32_t DeleteOnDisk() override {
        return Answer([&]() -> int32_t {
            if (fPath.empty() || fPath == "/" || !MayWrite(fPath)) return 1;
            struct stat info {};
            if (::lstat(fPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 1;
            std::error_code error;
            std::filesystem::remove_all(fPath, error);
            return error ? 1 : 0;
        });
    }
    int32_t GetName(TXString& name) override {
        // The root answers "/" because LastPart("/") is "".
        return Answer([&] { return fPath.empty() ? 1 : SetText(name, fPath == "/" ? fPath : LastPart(fPath)); });
    }
    int32_t GetFullPath(TXString& path) override {
        return Answer([&] { return fPath.empty() ? 1 : SetText(path, fPath); });
    }
    // Answers 0 even when the listener stopped the walk early; only a null listener or a path that
    // is not an existing folder answers 1.
    int32_t WalkContent(Korvane::Filing::IFolderContentListener* listener, int32_t recursive) override {
        return Answer([&]() -> int32_t {
            struct stat info {};
            if (!listener || fPath.empty() || ::stat(fPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 1;
            FolderWalk(listener, recursive != 0).Walk(fPath, 0);
            return 0;
        });
    }

    const std::string& Path() const { return fPath; }

private:
    int32_t Point(std::string path) {
        if (path.empty()) return 1;
        fPath = std::move(path);
        return 0;
    }
    std::string fPath;
};

}  // namespace

// Purely textual, with no link resolution. "a/./b/../c" gives "a/c", "/../x" gives "/x", "../../x"
// keeps "../../x", and "a/.." gives ".".
std::string ResolveLexically(const std::string& path) {
    if (path.empty()) return std::string();
    std::string unified = path;
    std::replace(unified.begin(), unified.end(), '\\', '/');
    const bool absolute = unified[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    // `<=` makes the text after the last slash a part too; a trailing slash yields an empty part,
    // which is dropped.
    while (start <= unified.size()) {
        size_t end = unified.find('/', start);
        if (end == std::string::npos) end = unified.size();
        const std::string part = unified.substr(start, end - start);
        if (part == "..") {
            // Only a real part is popped. A relative path keeps stacking "..", while an absolute
            // path drops it at the root.
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (!absolute) parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out.empty() ? "." : out;
}

std::string ResolveBelow(const std::string& base, const std::string& relative) {
    // An unset base stays "", so the failure reaches Point. An absolute `relative` still lands
    // below the base: "/b" with "/x" gives "/b/x".
    if (base.empty()) return std::string();
    return ResolveLexically(base + "/" + relative);
}

void SetBaseFolder(int32_t kind, bool flag, const std::string& folder) {
    // Setting the same key again overwrites it.
    Table().base[{kind, flag}] = ResolveLexically(folder);
}

void SetStandardFolder(int32_t kind, bool flag, const std::string& folder) {
    Table().standard[{kind, flag}] = ResolveLexically(folder);
}

std::string BaseFolder(int32_t kind, bool flag) {
    const auto& base = Table().base;
    auto it = base.find({kind, flag});
    return it == base.end() ? std::string() : it->second;
}

std::string StandardFolder(int32_t kind, bool flag) {
    const auto& standard = Table().standard;
    auto it = standard.find({kind, flag});
    if (it != standard.end()) return it->second;
    // The default for (2, true) calls PrivateHostFolder, which makes the temporary folder on first
    // use.
    if (kind == 2 && flag) return PrivateHostFolder();
    return std::string();
}

namespace {

// The host's temporary folder of this process, in the platform's temporary folder: one per process,
// so that hosts running at once never share their files (one would run the test script another
// wrote), and removed with its content when the process that made it ends, by exit or by an ending
// signal (the host's signal thread removes it). Made and removed under one lock: the signal
// thread may remove it while another thread makes or uses it.
class HostProcessFolder {
public:
    HostProcessFolder() = default;
    HostProcessFolder(const HostProcessFolder&) = delete;
    HostProcessFolder& operator=(const HostProcessFolder&) = delete;
    // Empty when the folder cannot be made.
    std::string Path() {
        const std::lock_guard<std::mutex> lock(fLock);
        // After Remove, fRemoved keeps the folder from being made again, and the answer is "".
        if (fPath.empty() && !fRemoved) Make();
        return fPath;
    }
    // Removes the folder, once; a child forked from this process leaves it to its parent.
    void Remove() {
        const std::lock_guard<std::mutex> lock(fLock);
        fRemoved = true;
        // A forked child inherits this object but not ownership: its pid differs, so it leaves the
        // parent's folder alone. fRemoved is already set either way.
        if (fPath.empty() || fOwner != ::getpid()) return;
        std::error_code ignored;
        std::filesystem::remove_all(fPath, ignored);
        // Remembered so CreateWithParents refuses this folder and everything below it from now on.
        fRemovedPath = fPath;
        fPath.clear();
    }
    // Makes `path` with its parents, but never the removed folder again, nor anything below it: a
    // thread still at work when the ending signal's thread removed it (a test run about to write
    // its script there) would otherwise make it anew just before the process dies.
    bool CreateWithParents(const std::string& path) {
        const std::lock_guard<std::mutex> lock(fLock);
        // Before any removal fRemovedPath is empty, and IsBelow then matches nothing.
        if (IsBelow(path, fRemovedPath)) return false;
        std::error_code error;
        std::filesystem::create_directories(path, error);
        // Success means a folder exists afterwards, so a folder that already existed also counts.
        return std::filesystem::is_directory(path, error);
    }

private:
    void Make() {
        char16_t buffer[4096];
        const uint32_t units = Win::GetTempPathW(4096, buffer);
        // 0 is a failure, and a length of 4096 or more would not fit the buffer.
        if (units == 0 || units >= 4096) return;
        // The first call only measures the UTF-8 length; the second converts into a string of that
        // size.
        const int32_t bytes =
            Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, buffer, static_cast<int32_t>(units), nullptr, 0);
        if (bytes <= 0) return;
        std::string temporary(static_cast<size_t>(bytes), '\0');
        Win::WideCharToMultiByte(Win::kCodePageUTF8, 0, buffer, static_cast<int32_t>(units), temporary.data(), bytes);
        // A new folder of this user's, 0700, that no other process has had.
        std::string pattern =
            ResolveLexically(temporary + "/quillbox-host-" + std::to_string(::getuid()) + "-XXXXXX");
        // mkdtemp replaces the Xs and creates the folder with mode 0700. On failure fPath stays
        // empty, so a later Path() tries again.
        if (!::mkdtemp(pattern.data())) return;
        fPath = pattern;
        fOwner = ::getpid();
    }

    std::mutex fLock;
    std::string fPath;
    std::string fRemovedPath;
    pid_t fOwner = 0;
    bool fRemoved = false;  // past removal nothing makes it again
};

// Never destroyed: the signal thread may reach it while static objects are being destroyed.
HostProcessFolder& HostProcessFolderOnce() {
    static HostProcessFolder* folder = new HostProcessFolder;
    return *folder;
}

bool CreateFolderWithParents(const std::string& path) { return HostProcessFolderOnce().CreateWithParents(path); }

// Removes the folder as the process exits.
struct HostProcessFolderAtExit {
    // The destructor of the function-static object in PrivateHostFolder runs at normal exit.
    ~HostProcessFolderAtExit() { HostProcessFolderOnce().Remove(); }
};

}  // namespace

std::string PrivateHostFolder() {
    // Constructed on the first call, which registers the removal at exit.
    static HostProcessFolderAtExit atExit;
    return HostProcessFolderOnce().Path();
}

void RemovePrivateHostFolder() { HostProcessFolderOnce().Remove(); }

// "2/1=/tmp/x" gives kind 2, flag true, folder "/tmp/x". The first '/' must come before the first
// '=', so the folder may contain both. At most four digits keep stoi in range, and an empty folder
// is refused.
bool ParseFolderOption(const std::string& text, int32_t* kind, bool* flag, std::string* folder) {
    const size_t slash = text.find('/');
    const size_t equals = text.find('=');
    if (slash == std::string::npos || equals == std::string::npos || slash > equals || equals + 1 >= text.size())
        return false;
    const std::string kindText = text.substr(0, slash);
    const std::string flagText = text.substr(slash + 1, equals - slash - 1);
    if (kindText.empty() || kindText.size() > 4 || kindText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (flagText != "0" && flagText != "1") return false;
    *kind = std::stoi(kindText);
    *flag = flagText == "1";
    *folder = text.substr(equals + 1);
    return true;
}

void ConfineWrites(bool on) { Table().confined = on; }

void AllowWritesUnder(const std::string& folder) { Table().writable.push_back(ResolveLexically(folder)); }

// Off means every path may be written. The path is resolved first, so "/set/../other" is judged as
// "/other".
bool MayWrite(const std::string& path) {
    const FolderTable& table = Table();
    if (!table.confined) return true;
    const std::string resolved = ResolveLexically(path);
    for (const auto& entry : table.base)
        if (IsBelow(resolved, entry.second)) return true;
    for (const auto& entry : table.standard)
        if (IsBelow(resolved, entry.second)) return true;
    // The private folder counts only while (2, true) is unset; once set, that folder is admitted
    // by the standard loop instead. Asking here may create the private folder.
    if (table.standard.find({2, true}) == table.standard.end() && IsBelow(resolved, PrivateHostFolder())) return true;
    for (const std::string& folder : table.writable)
        if (IsBelow(resolved, folder)) return true;
    return false;
}

bool LacksWriteBits(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

// dynamic_cast gives null for a null or foreign implementation, and the answer is then "".
std::string PathOf(Korvane::IFileIdentifier* file) {
    auto* identifier = dynamic_cast<SimFileIdentifier*>(file);
    return identifier ? identifier->Path() : std::string();
}

std::string FolderPathOf(Korvane::IFolderLocation* folder) {
    auto* location = dynamic_cast<SimFolderLocation*>(folder);
    return location ? location->Path() : std::string();
}

// nothrow: null when memory runs out; otherwise the caller holds the one reference.
Korvane::IFileIdentifier* NewFileIdentifier(const std::string& path) {
    return new (std::nothrow) SimFileIdentifier(path);
}

Korvane::IFolderLocation* NewFolderLocation(const std::string& path) {
    return new (std::nothrow) SimFolderLocation(path);
}

void InstallFolders(SimHost& host) {
    // Resets both folder maps, the allowed folders and confinement. The factories below give each
    // caller a new object with an empty path.
    Table() = FolderTable{};
    host.ProvideInterface(Korvane::IID_FileIdentifier, [](void** out) {
        *out = static_cast<Korvane::IFileIdentifier*>(new SimFileIdentifier());
        return 0;
    });
    host.ProvideInterface(Korvane::IID_FolderLocation, [](void** out) {
        *out = static_cast<Korvane::IFolderLocation*>(new SimFolderLocation());
        return 0;
    });
}

}  // namespace KorvaneSim
