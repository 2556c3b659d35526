// CStdFileWrapper: the one text output of every generator and publisher of the reference tool. It
// gathers a file's lines in memory (a line may be built piecewise and then ended) and hands them
// to the host's text file only at Close, narrow or wide, so a generator stopped half-way decides
// whether what it gathered is written. A wrapper destroyed without Close writes nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace DVFR::Data {

class CStdFileWrapper {
public:
    // Mode 0, no lines; queries the host's text file.
    CStdFileWrapper();
    CStdFileWrapper(const CStdFileWrapper&) = delete;
    CStdFileWrapper& operator=(const CStdFileWrapper&) = delete;
    virtual ~CStdFileWrapper();

    // Keeps `mode` (0 narrow lines, 1 wide lines) and opens the file for writing; takes over the
    // caller's reference to `file`. 0 on success, the host's code (or 15 without a text file)
    // otherwise.
    int32_t Open(Korvane::IFileIdentifier* file, uint8_t mode);
    // Appends to the open line, or adds the text as a line, and ends it.
    void WriteLine(const TXString& text);
    // The same for `count` bytes (up to a zero byte), without a text made for them.
    void WriteLine(const char* bytes, size_t count);
    // The same for the text AssignWide makes of `units` (up to their zero) in `encoding`, made
    // where a wide file keeps it.
    void WriteLine(const char16_t* units, int32_t encoding);
    // Appends to the open line, opening a new one when none is open.
    void Write(const TXString& text);
    // Ends the open line, or adds an empty one.
    void EndLine();
    void WriteLines(const std::vector<TXString>& lines);
    // Writes every line through the host and closes the file; the lines are gone afterwards. False
    // when the host refused a step.
    bool Close();
    // Forgets the lines and lets the host's file go unclosed, so the file keeps what it held;
    // the wrapper can be opened again.
    void Discard();
    // Forgets the lines gathered so far; the file stays open in its mode, for the lines that
    // replace them.
    void ClearLines();

    std::vector<TXString> GetLines() const;
    uint8_t GetMode() const { return fMode; }

private:
    // Moves the gathered lines to the store of the mode, as they would have been written.
    void UseStoreOfMode();
    // Makes the open line of a wide file one of its lines; it stays open.
    void TakeOpenWideLine();

    uint8_t fMode = 0;
    KCOMPtr<Korvane::ITextFile> fTextFile;
    // Lines of a wide file, kept as texts where they were added, in segments of a fixed room:
    // their encoding and exact UTF-16 form decide what the file gets. One vector that grew would
    // copy every line gathered so far, and a block for each line would ask the heap once a line.
    class CLines {
    public:
        void Add(const TXString& line) { Room().push_back(line); }
        void AddEmpty() { Room().emplace_back(); }
        TXString& Last() { return fSegments.back().back(); }
        void Clear() { fSegments.clear(); }
        bool Empty() const { return fSegments.empty(); }
        template <class Visit>
        void ForEach(Visit visit) const {
            for (const std::vector<TXString>& segment : fSegments)
                for (const TXString& line : segment) visit(line);
        }

    private:
        static constexpr size_t kSegmentLines = 512;
        std::vector<TXString>& Room() {
            if (fSegments.empty() || fSegments.back().size() == kSegmentLines) {
                fSegments.emplace_back();
                fSegments.back().reserve(kSegmentLines);
            }
            return fSegments.back();
        }
        std::vector<std::vector<TXString>> fSegments;
    };
    // Lines of a narrow file are only their bytes: kept as the file will hold them, each ended
    // line followed by CR LF, so a line costs an append, not a string of its own. The bytes lie
    // in blocks of whole lines, the next line starting a new block once one holds kBlockSize
    // bytes: Close writes each block as it stands, and what was gathered is never copied to make
    // room for more.
    class CNarrowLines {
    public:
        static constexpr size_t kBlockSize = 64 * 1024;
        // A new line of the bytes, ended: the one step of most lines.
        void AddLine(const char* bytes, size_t count) {
            char* at = Room(count + 2, true);
            if (count > 0) std::memcpy(at, bytes, count);
            at[count] = '\r';
            at[count + 1] = '\n';
        }
        void Add(const char* bytes, size_t count) {
            char* at = Room(count, true);
            if (count > 0) std::memcpy(at, bytes, count);
        }
        // A line has been added: pieces and ends go on after it.
        void Append(const char* bytes, size_t count) {
            char* at = Room(count, false);
            if (count > 0) std::memcpy(at, bytes, count);
        }
        void End() {
            char* at = Room(2, false);
            at[0] = '\r';
            at[1] = '\n';
        }
        void Clear() {
            fBlocks.clear();
            fBlockStarts.clear();
            fStarts.clear();
            fSize = 0;
        }
        bool Empty() const { return fStarts.empty(); }
        size_t Count() const { return fStarts.size(); }
        // Line `index`'s bytes and the end it has.
        std::string_view Line(size_t index) const;
        size_t BlockCount() const { return fBlocks.size(); }
        std::string_view Block(size_t index) const { return {fBlocks[index].bytes.get(), fBlocks[index].size}; }

    private:
        // Bytes of whole lines in a room of their own, filled in place: no zeros written first,
        // no end kept beyond the bytes.
        struct SBlock {
            std::unique_ptr<char[]> bytes;
            size_t size = 0, capacity = 0;
        };
        // Room for `count` more bytes, at the end of the last block; a new line starts a new block
        // once the last holds kBlockSize bytes. Only a line longer than a block's room moves its
        // block's bytes.
        char* Room(size_t count, bool newLine) {
            if (newLine) {
                if (fBlocks.empty() || fBlocks.back().size >= kBlockSize) {
                    fBlockStarts.push_back(fSize);
                    SBlock& block = fBlocks.emplace_back();
                    block.capacity = std::max(kBlockSize + kBlockSize / 8, count);
                    block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
                }
                fStarts.push_back(fSize);
            }
            SBlock& block = fBlocks.back();
            if (block.capacity - block.size < count) {
                const size_t capacity = std::max(block.capacity * 2, block.size + count);
                auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
                std::memcpy(bytes.get(), block.bytes.get(), block.size);
                block.bytes = std::move(bytes);
                block.capacity = capacity;
            }
            char* at = block.bytes.get() + block.size;
            block.size += count;
            fSize += count;
            return at;
        }
        std::vector<SBlock> fBlocks;
        std::vector<size_t> fBlockStarts;  // where each block starts in all the bytes
        std::vector<size_t> fStarts;       // where each line starts in all the bytes
        size_t fSize = 0;
    };
    CLines fLines;
    CNarrowLines fNarrowLines;
    // Set by opening in mode 0: lines gathered before a file is open keep their texts.
    bool fNarrowStore = false;
    bool fLineOpen = false;
    // The open line of a wide file, gathered where it grows geometrically: a line written in
    // many pieces would otherwise copy itself at each one.
    std::string fOpenWideLine;
};

}  // namespace DVFR::Data
