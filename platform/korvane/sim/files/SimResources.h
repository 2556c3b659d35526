// The simulated host's resource store: the module's resource folder "Quillbox" and the host's
// own folder "Korvane", read from disk under a list of root folders. A resource path names a
// top folder, then folders and a file, separated by "/" and matched without regard to ASCII
// case, as the host's file system does. A last part that ends in "*" names the first file (in
// name order) that starts with the text before the star: "Strings/13005 *" is the file "13005"
// or "13005 <any name>.<any extension>" (after an id the name must follow a space or a dot).
//
// File forms:
// - Strings file (".kvstrings"): one entry a line, `"key" = "value";`, blank lines and lines
//   starting with `//` ignored. Escapes in key and value: \" \\ \n \t \r \0 and \uXXXX (one
//   UTF-16 unit; a character beyond the BMP is two). Text in UTF-16 with a byte-order mark
//   (either byte order) or in UTF-8 with or without one. A later entry with the same key replaces
//   an earlier one; a line of any other form is skipped and counted as bad.
// - Indexed string list <id>: the strings file "Strings/<id> <name>.kvstrings" whose keys are the
//   indexes "1", "2", ...; the same file may hold named keys too.
// - TEXT resource <id> and resources of other kinds: "TEXT/<id> <name>.<ext>" or
//   "<Kind>/<id> <name>.<ext>", served byte for byte through a host handle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/HXMemory.h"

namespace KorvaneSim {

// A strings file after parsing: its entries and the 1-based numbers of the lines it skipped.
struct StringsFile {
    std::map<std::u16string, std::u16string> entries;
    std::vector<size_t> badLines;
};

// Decodes and parses the bytes of a strings file; nullopt when they are not text in one of the
// accepted encodings (UTF-16 with an odd byte count).
std::optional<StringsFile> ParseStringsFile(std::string_view bytes);

class SimResources {
public:
    // One lookup of a strings resource as the module asked for it.
    struct StringRequest {
        std::string path;
        std::string key;
        int32_t mode = 0;
    };

    // Folders that hold the top resource folders, searched in order. By default the source
    // tree's "resources" and "platform/korvane/sim/files/host_resources".
    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& Roots() const { return fRoots; }
    static std::vector<std::filesystem::path> DefaultRoots();

    // The file a resource path names, or nullopt. The listings of the folders it looks through
    // are kept and read again when a folder changed since (as are parsed strings files).
    std::optional<std::filesystem::path> Resolve(std::string_view resourcePath) const;

    // The text under `key` in the strings resource at `path`, or null. Recorded as a request.
    const std::u16string* FindString(const char* path, const char* key, int32_t mode);

    // A handle holding the bytes of the resource file at `path`, or null. Recorded.
    HXHandle LoadHandle(const char* path);
    // Frees a handle of this store; false when the handle is not one of them.
    bool ReleaseHandle(HXHandle handle);
    // The byte size of a handle of this store; false when the handle is not one of them.
    bool HandleSize(HXHandle handle, uint64_t& size) const;
    size_t LiveHandles() const { return fHandles.size(); }

    // Names announced before a layout path is formed (host request 3602).
    void Announce(const char* name);

    const std::vector<StringRequest>& StringRequests() const { return fStringRequests; }
    const std::vector<std::string>& HandleRequests() const { return fHandleRequests; }
    const std::vector<std::string>& Announcements() const { return fAnnouncements; }

    // Back to a fresh host: default roots, every handle freed, records dropped. What was read
    // from disk stays: it answers to the disk, not to the host.
    void Reset();

private:
    struct Handle {
        char* bytes = nullptr;
        uint64_t size = 0;
        ~Handle();
    };
    // What the file system tells of a folder's or a file's last change. A later equal stamp means
    // nothing changed when this one was taken well after that change (settled): a change within
    // the same tick of the file system's clock leaves the time as it was.
    struct Stamp {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        std::pair<int64_t, int64_t> modified;  // seconds, nanoseconds
        bool settled = false;
        bool Same(const Stamp& other) const;
    };
    // A folder's entries in name order, with their kinds as listed.
    struct Entry {
        enum Kind : uint8_t { kFile, kFolder, kOther, kLink };  // a link is asked at every use
        std::string name;
        Kind kind = kOther;
    };
    struct Listing {
        Stamp stamp;
        bool complete = false;  // every entry was read
        std::vector<Entry> entries;
    };
    struct Parsed {
        Stamp stamp;
        std::optional<StringsFile> file;
    };
    // The stamp of a folder or file; nullopt when it cannot be had.
    static std::optional<Stamp> StampOf(const std::filesystem::path& path);
    const StringsFile* Load(const std::filesystem::path& file);
    const Listing& ListingOf(const std::filesystem::path& folder) const;
    std::optional<std::filesystem::path> MatchPart(const std::filesystem::path& folder, std::string_view part,
                                                   bool last) const;

    std::vector<std::filesystem::path> fRoots = DefaultRoots();
    // What was read from disk, kept across resets and read again when it changed.
    mutable std::map<std::filesystem::path, Listing> fListings;
    std::map<std::filesystem::path, Parsed> fParsed;
    std::map<HXHandle, std::unique_ptr<Handle>> fHandles;
    std::vector<StringRequest> fStringRequests;
    std::vector<std::string> fHandleRequests;
    std::vector<std::string> fAnnouncements;
};

// The host's one store.
SimResources& GetResources();
// Resets the store; runs with every host reset.
void ResetResources();

}  // namespace KorvaneSim
