// The simulated host's files: the file identifier, the byte file and the one file layer beneath
// every host interface that writes files. A write goes to a temporary file beside the target,
// which replaces the target only when the file is closed with every write done; a failed write,
// or an object released while open, leaves the old file as it was and no temporary file. A test
// switch makes the N-th write fail. Each query answers a fresh object, counted while it lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TXString;

namespace Korvane { class IFileIdentifier; }

namespace KorvaneSim {

class SimHost;

// Text between the module's strings and the host's UTF-8 paths, files and XML: the string's
// exact UTF-16 both ways (its narrow bytes only when it holds no current wide form). AssignUTF8
// answers false, leaving `out` empty, when the string could not get its room.
std::string ToUTF8(const TXString& text);
// The string's own bytes when they already are its UTF-8 (ASCII without a wide form, in a code
// page that reads ASCII as itself), without a copy; false otherwise.
bool PeekUTF8(const TXString& text, std::string_view& utf8);
// The string's UTF-8 in `out`; false when its UTF-16 holds a surrogate without its partner, which
// the conversion would write as U+FFFD. Only a wide form can hold one: narrow bytes convert to
// whole characters.
bool ToExactUTF8(const TXString& text, std::string& out);
bool AssignUTF8(TXString& out, std::string_view text);
// The same as UTF-16.
std::u16string ToUTF16(const TXString& text);
bool AssignUTF16(TXString& out, const std::u16string& text);
// Narrow text of the routes that hand the module bytes in the ANSI code page, to and from the
// UTF-8 the host keeps; what the code page lacks becomes "?". Converted with the code page in
// force at the call.
std::string CodePageToUTF8(std::string_view bytes);
std::string UTF8ToCodePage(std::string_view utf8);
// Text the host keeps in UTF-8 handed to a module string: the bytes of the string's code page when
// they hold the text exactly (no wide copy to allocate in the module's partition), its exact
// UTF-16 otherwise. False, leaving `out` empty or as it was, when the string could not get room.
bool AssignKeptText(TXString& out, std::string_view utf8);

// The full path of a host file identifier; empty for a null or foreign one.
std::string PathOf(Korvane::IFileIdentifier* file);

// One open file. To read: the file itself. To write: a temporary file beside the target.
class SimFileHandle {
public:
    SimFileHandle() = default;
    SimFileHandle(const SimFileHandle&) = delete;
    SimFileHandle& operator=(const SimFileHandle&) = delete;
    ~SimFileHandle() { Abandon(); }

    bool OpenRead(const std::string& path);
    // `keepBytes`: the temporary file starts as a copy of the target when there is one.
    bool OpenWrite(const std::string& path, bool keepBytes);
    // The host's own files (its scripts), which no test confinement covers.
    bool OpenWriteUnconfined(const std::string& path);
    bool IsOpen() const { return fFd >= 0; }
    bool IsReading() const { return fFd >= 0 && !fWriting; }
    int64_t Size() const;
    bool Read(uint64_t offset, uint64_t* count, void* buffer);
    bool Write(uint64_t offset, uint64_t count, const void* buffer);
    // Ends the file: a written one replaces the target unless a write failed. False when nothing
    // was open or the file could not be put in place.
    bool Close();
    // Closes without putting a written file in place.
    void Abandon();

private:
    int fFd = -1;
    bool fWriting = false;
    bool fFailed = false;
    bool fHostOwn = false;  // the host's own file: not one the module wrote
    bool OpenWriteChecked(const std::string& path, bool keepBytes, bool confined);
    // Writes go out in large pieces, as the host's buffered files do: a write that continues the
    // pending bytes joins them; they are written before any other write, a size and the close.
    bool FlushPending() const;
    std::string fPath;
    std::string fTemporary;
    mutable std::string fPending;
    mutable uint64_t fPendingOffset = 0;
    mutable bool fFlushFailed = false;
};

// Writes a whole file through the layer; false leaves the old file.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

struct SimFileState {
    uint64_t writes = 0;       // writes through the layer since Reset
    uint64_t failWriteAt = 0;  // the write number that fails; 0 none
    int64_t liveObjects = 0;   // file identifiers, byte files, XML documents and elements alive
    std::vector<int32_t> textFileModes;  // every mode set on a text file, in order
    std::vector<std::string> placed;     // every file written for the module put in place, in order
};
SimFileState& GetFileState();

// Makes the n-th write from now fail (1 = the next one); 0 switches it off.
void FailNthFileWrite(uint64_t n);

// Provides IFileIdentifier and IFolderLocation (SimFolders), the choosers (SimChoosers),
// IBinaryFile and ITextFile on `host` and resets the state.
void InstallFiles(SimHost& host);
// ITextFile alone (SimTextFile.cpp); InstallFiles calls it.
void InstallTextFile(SimHost& host);

}  // namespace KorvaneSim
