// CHostTextWriter: one output text file of an export, written through the host's text file
// interface with every failure kept: a text that could not get its room, a write the host
// refused. Lines are composed as bytes and pass to the host as they stand. A writer that failed,
// or that ends without Close, lets go of the host file unclosed, so the host keeps the old file
// and puts nothing half-written in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "korvane/IFileIdentifier.h"
#include "korvane/ITextFile.h"
#include "sdk/KCOM.h"
#include "sdk/TXString.h"

namespace SDKFR {

class CHostTextWriter {
public:
    CHostTextWriter() = default;
    ~CHostTextWriter() { Abandon(); }
    CHostTextWriter(const CHostTextWriter&) = delete;
    CHostTextWriter& operator=(const CHostTextWriter&) = delete;

    static constexpr int32_t kNoWriteOption = -1;
    // Lines longer than this reach the host in pieces.
    static constexpr size_t kPieceBytes = 1 << 16;

    // Queries a text file of the host and opens the file anew for writing, then sets the write
    // option unless it is kNoWriteOption; false when the host has no text file or refuses the open.
    bool Open(Korvane::IFileIdentifier* file, int32_t writeOption);
    bool IsOpen() const { return fOpen; }

    // One line: the bytes, then the file's end of line (a long one in pieces).
    void WriteLine(std::string_view bytes);
    // A text without a line end, and the end of a line.
    void Write(std::string_view bytes);
    void EndLine();

    bool Failed() const { return fFailed; }
    // A text of the file could not be had whole: the file must not be put in place.
    void Fail() { fFailed = true; }
    // Ends the file; false (the old file kept) when anything failed.
    bool Close();
    // Lets go of the file unclosed.
    void Abandon();

    // The bytes as a TXString; false when the string could not get its room.
    static bool ToText(std::string_view bytes, TXString& out);
    // The bytes of a TXString as they stand.
    static std::string Bytes(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

private:
    KCOMPtr<Korvane::ITextFile> fFile;
    bool fOpen = false;
    bool fFailed = false;
};

}  // namespace SDKFR
