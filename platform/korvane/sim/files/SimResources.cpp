/*
 * Serves the simulated host's resource files from disk. A resource path is split at "/" and
 * matched part by part under each root folder in turn. Strings files are decoded and parsed into
 * key-value maps, and other files are copied byte for byte into malloc'd host handles. Folder
 * listings and parsed strings files are cached per path and reused only while a settled stamp of
 * device, inode, size and modification time still matches, so an edit on disk is seen by a later
 * lookup. One process-wide store records every string and handle request for tests, and the SimSDK
 * slots at the end forward to it.
 */
#include "SimResources.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "SimHost.h"
#include "SimSDK.h"
#include "SimSourceTree.h"
#include "sdk/HXMemory.h"
#include "sdk/TXString.h"
#include "win/TextCodec.h"

namespace fs = std::filesystem;

namespace KorvaneSim {
namespace {

// Narrow text in a code page as UTF-16 (without the terminator); nullopt when it does not convert.
std::optional<std::u16string> Widen(const char* text, size_t length, uint32_t codePage) {
    // Empty text is answered here, because the size query below treats 0 units as failure.
    if (length == 0) return std::u16string();
    // The conversion takes an int32_t count, so longer text cannot be passed at all.
    if (length > INT32_MAX) return std::nullopt;
    const uint32_t flags = codePage == Win::kCodePageUTF8 ? 0 : Win::kMultiBytePrecomposed;
    const auto count = static_cast<int32_t>(length);
    // The first call, with no buffer, asks for the unit count; the second fills the buffer, and
    // any other count is a failure.
    const int32_t units = Win::MultiByteToWideChar(codePage, flags, text, count, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::u16string wide(static_cast<size_t>(units), u'\0');
    if (Win::MultiByteToWideChar(codePage, flags, text, count, wide.data(), units) != units) return std::nullopt;
    return wide;
}

std::optional<std::u16string> Decode(std::string_view bytes) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool littleEndian = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    const bool bigEndian = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
    if (littleEndian || bigEndian) {
        // The byte-order mark takes two bytes, so a valid file has an even size; for example, FF
        // FE 41 00 is the one unit 'A'.
        if (bytes.size() % 2 != 0) return std::nullopt;
        std::u16string text;
        text.reserve(bytes.size() / 2 - 1);
        for (size_t i = 2; i < bytes.size(); i += 2) {
            // Example: little-endian bytes 41 00 and big-endian bytes 00 41 both give lo 0x41 and
            // hi 0x00, which is u'A'.
            const unsigned lo = littleEndian ? byte(i) : byte(i + 1);
            const unsigned hi = littleEndian ? byte(i + 1) : byte(i);
            text.push_back(static_cast<char16_t>(hi << 8 | lo));
        }
        return text;
    }
    // Without this, the first line would start with U+FEFF rather than a quote and be counted as
    // bad.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Malformed UTF-8 becomes U+FFFD, as the platform conversion gives it.
    return Widen(bytes.data(), bytes.size(), Win::kCodePageUTF8);
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads one quoted text with its escapes at `pos`, moving `pos` past the closing quote.
bool ReadQuoted(std::u16string_view line, size_t& pos, std::u16string& out) {
    if (pos >= line.size() || line[pos] != u'"') return false;
    ++pos;
    while (pos < line.size()) {
        const char16_t c = line[pos++];
        if (c == u'"') return true;
        if (c != u'\\') {
            out.push_back(c);
            continue;
        }
        // A backslash at the very end of the line has nothing to escape, so the line is bad.
        if (pos >= line.size()) return false;
        switch (const char16_t e = line[pos++]) {
            case u'"': case u'\\': out.push_back(e); break;
            case u'n': out.push_back(u'\n'); break;
            case u't': out.push_back(u'\t'); break;
            case u'r': out.push_back(u'\r'); break;
            case u'0': out.push_back(u'\0'); break;
            case u'u': {
                if (line.size() - pos < 4) return false;
                unsigned unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = HexDigit(line[pos++]);
                    if (digit < 0) return false;
                    unit = unit << 4 | static_cast<unsigned>(digit);
                }
                out.push_back(static_cast<char16_t>(unit));
                break;
            }
            default: return false;
        }
    }
    // Lines are split at '\n' before this runs, so a quoted text cannot continue onto the next
    // line.
    return false;  // no closing quote on this line
}

void SkipBlanks(std::u16string_view line, size_t& pos) {
    while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
}

enum class LineKind { Ignored, Entry, Bad };

LineKind ParseLine(std::u16string_view line, std::u16string& key, std::u16string& value) {
    // Strips one trailing '\r' so CRLF files parse; a '\r' elsewhere stays part of the line.
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    size_t pos = 0;
    SkipBlanks(line, pos);
    // A comment must start the line after blanks; `"a" = "b"; // x` is bad, since only blanks may
    // follow the ';'.
    if (pos == line.size() || line.substr(pos).starts_with(u"//")) return LineKind::Ignored;
    if (!ReadQuoted(line, pos, key)) return LineKind::Bad;
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos++] != u'=') return LineKind::Bad;
    SkipBlanks(line, pos);
    if (!ReadQuoted(line, pos, value)) return LineKind::Bad;
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos++] != u';') return LineKind::Bad;
    SkipBlanks(line, pos);
    return pos == line.size() ? LineKind::Entry : LineKind::Bad;
}

// Folds only A–Z, so bytes of UTF-8 names beyond ASCII must match exactly.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The error_code overloads make an unreadable path count as false instead of throwing; both checks
// follow links.
bool IsDirectory(const fs::path& p) {
    std::error_code error;
    return fs::is_directory(p, error);
}

bool IsFile(const fs::path& p) {
    std::error_code error;
    return fs::is_regular_file(p, error);
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end sets eof and fail, which are expected; only bad() marks a failed read.
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<StringsFile> ParseStringsFile(std::string_view bytes) {
    std::optional<std::u16string> text = Decode(bytes);
    if (!text) return std::nullopt;
    StringsFile file;
    std::u16string_view rest = *text;
    // Lines are numbered from 1. A last line without '\n' is still parsed, and a trailing '\n'
    // leaves an empty last line that is ignored.
    for (size_t number = 1;; ++number) {
        const size_t end = rest.find(u'\n');
        std::u16string key, value;
        switch (ParseLine(rest.substr(0, end), key, value)) {
            // Keys compare exactly, and a later duplicate overwrites the earlier value.
            case LineKind::Entry: file.entries[std::move(key)] = std::move(value); break;
            case LineKind::Bad: file.badLines.push_back(number); break;
            case LineKind::Ignored: break;
        }
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return file;
}

// The bytes come from malloc in LoadHandle, so they are released with free.
SimResources::Handle::~Handle() { std::free(bytes); }

std::vector<fs::path> SimResources::DefaultRoots() {
    const fs::path source(SourceTreeRoot());
    return {source / "resources", source / "platform/korvane/sim/files/host_resources"};
}

void SimResources::SetRoots(std::vector<fs::path> roots) {
    fRoots = std::move(roots);
}

std::optional<SimResources::Stamp> SimResources::StampOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    Stamp stamp;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modified = {static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec)};
    // Two seconds and more: longer than the coarsest file system's clock takes to move.
    stamp.settled = stamp.modified.first < static_cast<int64_t>(std::time(nullptr)) - 2;
    return stamp;
}

bool SimResources::Stamp::Same(const Stamp& other) const {
    // A stamp that is not settled, including a default Stamp{}, never matches, so the first lookup
    // of a path always reads it.
    return settled && device == other.device && inode == other.inode && size == other.size &&
           modified == other.modified;
}

const SimResources::Listing& SimResources::ListingOf(const fs::path& folder) const {
    const std::optional<Stamp> stamp = StampOf(folder);
    // Creates an empty listing for a new folder; fListings is mutable, so this const method can
    // fill it.
    Listing& listing = fListings[folder];
    if (stamp && listing.stamp.Same(*stamp)) return listing;
    listing = Listing{};
    std::error_code error;
    // Iteration stops at the first error and keeps the entries read so far, with `complete` left
    // false.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // symlink_status keeps links as kLink, so whether a link leads to a file or a folder is
        // checked through the link at each use.
        const fs::file_type type = it->symlink_status(kindError).type();
        const Entry::Kind kind = type == fs::file_type::regular     ? Entry::kFile
                                 : type == fs::file_type::directory ? Entry::kFolder
                                 : type == fs::file_type::symlink   ? Entry::kLink
                                                                    : Entry::kOther;
        listing.entries.push_back({it->path().filename().string(), kind});
    }
    // Byte order, which both the lower_bound below and the "first in name order" prefix rule
    // depend on.
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    listing.complete = !error;
    // Only a whole listing is kept.
    if (stamp && listing.complete) listing.stamp = *stamp;
    return listing;
}

// The entry of `folder` that one part of a resource path names; a last part ending in "*" is a
// prefix.
std::optional<fs::path> SimResources::MatchPart(const fs::path& folder, std::string_view part, bool last) const {
    // Empty, "." and ".." parts never match, so "a//b", "./x" and "../x" resolve to nothing.
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    const auto usableAt = [last](const fs::path& p) { return last ? IsFile(p) : IsDirectory(p); };
    const auto usable = [&](const Entry& entry) {
        if (entry.kind == Entry::kLink) return usableAt(folder / entry.name);
        return entry.kind == (last ? Entry::kFile : Entry::kFolder);
    };
    const Listing& listing = ListingOf(folder);
    if (last && part.back() == '*') {
        std::string_view prefix = part.substr(0, part.size() - 1);
        // Example: "13005 *" gives the prefix "13005" with spaced true, so "13005", "13005
        // Alerts.kvstrings" and "13005.txt" match but "130051.txt" does not; "130*" would take
        // "13005 X" as well.
        const bool spaced = prefix.ends_with(' ');
        while (prefix.ends_with(' ')) prefix.remove_suffix(1);
        for (const Entry& entry : listing.entries) {
            const std::string& name = entry.name;
            if (name.size() < prefix.size() || !SameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix))
                continue;
            const bool separated =
                !spaced || name.size() == prefix.size() || name[prefix.size()] == ' ' || name[prefix.size()] == '.';
            // The first usable entry in byte order wins, and the prefix is compared without regard
            // to ASCII case.
            if (separated && usable(entry)) return folder / name;
        }
        return std::nullopt;
    }
    // The exact name first; a folder that could not be listed whole may still hold it.
    const auto exact = std::lower_bound(listing.entries.begin(), listing.entries.end(), part,
                                        [](const Entry& entry, std::string_view name) { return entry.name < name; });
    // A listed exact name is judged by its own kind. An unlisted name is asked of the disk only
    // when the listing is incomplete; otherwise the case-insensitive scan below decides.
    if (exact != listing.entries.end() && exact->name == part ? usable(*exact)
                                                              : !listing.complete && usableAt(folder / part))
        return folder / part;
    // Example: the part "strings" finds the entry "Strings" when no entry is spelled exactly
    // "strings".
    for (const Entry& entry : listing.entries)
        if (SameIgnoringAsciiCase(entry.name, part) && usable(entry)) return folder / entry.name;
    return std::nullopt;
}

std::optional<fs::path> SimResources::Resolve(std::string_view resourcePath) const {
    std::vector<std::string_view> parts;
    // "Quillbox/Strings/x" gives three parts; a trailing "/" or an empty path leaves an empty part
    // that matches nothing.
    for (size_t start = 0;;) {
        const size_t slash = resourcePath.find('/', start);
        parts.push_back(resourcePath.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Roots are tried in order. Within a root, each part takes a single match and is not retried
    // with another spelling, so a failure further down moves on to the next root.
    for (const fs::path& root : fRoots) {
        std::optional<fs::path> at = root;
        for (size_t i = 0; at && i < parts.size(); ++i) at = MatchPart(*at, parts[i], i + 1 == parts.size());
        if (at) return at;
    }
    return std::nullopt;
}

const StringsFile* SimResources::Load(const fs::path& file) {
    const std::optional<Stamp> stamp = StampOf(file);
    Parsed& parsed = fParsed[file];
    // The file is read again when it has no stamp or its stamp differs from the kept one.
    if (!stamp || !parsed.stamp.Same(*stamp)) {
        std::optional<std::string> bytes = ReadFile(file);
        // A read or decode failure leaves no file, and the caller gets null. An undecodable file
        // that was read whole keeps its stamp, so it is not read again until it changes.
        parsed.file = bytes ? ParseStringsFile(*bytes) : std::nullopt;
        // A file read whole is kept; one that could not be read is read again.
        parsed.stamp = stamp && bytes ? *stamp : Stamp{};
    }
    return parsed.file ? &*parsed.file : nullptr;
}

const std::u16string* SimResources::FindString(const char* path, const char* key, int32_t mode) {
    // Recorded before any check, so a null path or key still appears as an empty string; `mode` is
    // only recorded.
    fStringRequests.push_back({path ? path : "", key ? key : "", mode});
    if (!path || !key) return nullptr;
    const std::optional<fs::path> file = Resolve(path);
    if (!file) return nullptr;
    const StringsFile* strings = Load(*file);
    // The module's keys are narrow text in the ANSI code page.
    const std::optional<std::u16string> wideKey = Widen(key, std::strlen(key), Win::kCodePageAnsi);
    if (!strings || !wideKey) return nullptr;
    auto it = strings->entries.find(*wideKey);
    // Points into the cached parse, so it holds only until that file is read again.
    return it == strings->entries.end() ? nullptr : &it->second;
}

HXHandle SimResources::LoadHandle(const char* path) {
    fHandleRequests.push_back(path ? path : "");
    if (!path) return nullptr;
    const std::optional<fs::path> file = Resolve(path);
    if (!file) return nullptr;
    const std::optional<std::string> bytes = ReadFile(*file);
    if (!bytes) return nullptr;
    auto handle = std::make_unique<Handle>();
    // An empty file still gets a one-byte block, so null keeps meaning failure while size stays 0.
    handle->bytes = static_cast<char*>(std::malloc(bytes->empty() ? 1 : bytes->size()));
    if (!handle->bytes) return nullptr;
    std::memcpy(handle->bytes, bytes->data(), bytes->size());
    handle->size = bytes->size();
    // The host handle is the address of the Handle's `bytes` field. The unique_ptr keeps that
    // address fixed, and it serves as the map key too.
    HXHandle h = &handle->bytes;
    fHandles.emplace(h, std::move(handle));
    return h;
}

// Erasing destroys the Handle, which frees its bytes.
bool SimResources::ReleaseHandle(HXHandle handle) { return fHandles.erase(handle) != 0; }

bool SimResources::HandleSize(HXHandle handle, uint64_t& size) const {
    auto it = fHandles.find(handle);
    if (it == fHandles.end()) return false;
    size = it->second->size;
    return true;
}

void SimResources::Announce(const char* name) { fAnnouncements.push_back(name ? name : ""); }

void SimResources::Reset() {
    // Also undoes any SetRoots; the cached listings and parses are kept.
    fRoots = DefaultRoots();
    fHandles.clear();
    fStringRequests.clear();
    fHandleRequests.clear();
    fAnnouncements.clear();
}

SimResources& GetResources() {
    // Allocated once and never destroyed, so the store remains usable during static destruction.
    static SimResources* resources = new SimResources();
    return *resources;
}

void ResetResources() { GetResources().Reset(); }

// ---- the ISDK slots of the store ---------------------------------------------------------------
// The handle slots serve the resource handles and, for any other handle, the host's handle
// functions of selectors 376 and 383; slot 673, which reads document nodes first, stands with the
// document's slots (SimSDKDocument.cpp).

void SimSDK::ReleaseHandle(HXHandle handle) {
    Count(671);
    // A null handle does nothing after the count. Handles of the store are freed here; any other
    // handle goes to the host's dispose function when one is available.
    if (!handle || GetResources().ReleaseHandle(handle)) return;
    if (auto dispose = HostFunctionOf<hx::rows::DisposeHandle>()) dispose(handle);
}

void SimSDK::GetResourceString(TXString& out, const char* path, const char* key, int32_t mode) {
    Count(1657);
    const std::u16string* text = GetResources().FindString(path, key, mode);
    // When the key is not found, `out` is left as the caller passed it; otherwise it is converted
    // in `out`'s own encoding.
    if (text) out.AssignWide(text->c_str(), out.GetEncoding());
}

HXHandle SimSDK::LoadResourceText(const char* path) {
    Count(1658);
    // The handle belongs to the store until slot 671 releases it.
    return GetResources().LoadHandle(path);
}

}  // namespace KorvaneSim
