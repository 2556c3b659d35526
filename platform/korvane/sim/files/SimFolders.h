// The simulated host's folders and file names: the table of its base folders and standard
// folders (each named by a kind and a flag, each a directory a test or kvhost sets), the file
// identifier and the folder location over it, and the lexical resolution every name goes through
// ("/" and "\" separate, "." and empty parts drop out, ".." takes one part off, never above the
// root). Names are UTF-8 on disk. A file is read-only when its mode has no write bit, whoever
// asks (the tests run as root too). A test switch refuses every write outside the set folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {
class IFileIdentifier;
class IFolderLocation;
}  // namespace Korvane

namespace KorvaneSim {

class SimHost;

// Base folder kinds the host knows by name.
constexpr int32_t kBaseFolderApplication = 1;   // the application's folder (flag 0) and its data (flag 1)
constexpr int32_t kBaseFolderScriptPlugins = 2;  // the script plug-in files
constexpr int32_t kBaseFolderLocales = 3;        // the reference locales: shipped (flag 0) and the user's (flag 1)
constexpr int32_t kBaseFolderDumps = 9;          // document dumps

// `folder` resolved lexically against nothing: separators unified to "/", "//", "." dropped, ".."
// taking one part off (a relative path keeps leading ".."; an absolute one stops at "/").
std::string ResolveLexically(const std::string& path);
// `relative` below `base`, resolved lexically; empty when `base` is empty.
std::string ResolveBelow(const std::string& base, const std::string& relative);

// The folder table. A kind the host has no folder for answers "" and the set call fails.
void SetBaseFolder(int32_t kind, bool flag, const std::string& folder);
void SetStandardFolder(int32_t kind, bool flag, const std::string& folder);
std::string BaseFolder(int32_t kind, bool flag);
// Standard kind 2 with flag 1, unless set, is the host's temporary folder of this process.
std::string StandardFolder(int32_t kind, bool flag);
// The host's temporary folder of this process, in the platform's temporary folder: made 0700 on
// first use, never shared with another process, removed when the process ends; empty when it
// cannot be made. What must outlast the process (the internal-tools marker) is not kept here.
std::string PrivateHostFolder();
// Removes that folder with its content, if made, and makes it no more; for the thread that takes
// the ending signals (never a signal handler: it walks the folder and takes a lock).
void RemovePrivateHostFolder();
// Parses kvhost's "KIND/FLAG=FOLDER"; false for any other form.
bool ParseFolderOption(const std::string& text, int32_t* kind, bool* flag, std::string* folder);

// With the switch on, writes, folder creation and deletion are refused outside every set folder
// and the folders named by AllowWritesUnder.
void ConfineWrites(bool on);
void AllowWritesUnder(const std::string& folder);
bool MayWrite(const std::string& path);

// True when the path names an existing entry whose mode has no write bit.
bool LacksWriteBits(const std::string& path);

// The full path of a folder location; empty for a null or foreign one.
std::string FolderPathOf(Korvane::IFolderLocation* folder);
// New host objects pointing at a path (one reference, the caller's); null without memory.
Korvane::IFileIdentifier* NewFileIdentifier(const std::string& path);
Korvane::IFolderLocation* NewFolderLocation(const std::string& path);

// Provides IFileIdentifier and IFolderLocation on `host`, empties the folder table and switches
// the confinement off.
void InstallFolders(SimHost& host);

}  // namespace KorvaneSim
