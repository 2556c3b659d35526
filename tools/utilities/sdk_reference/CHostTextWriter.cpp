/*
 * Wraps the host's text file interface so that one export file is written line by line with a
 * failure flag that stays set. Open queries and opens the file. WriteLine, Write and EndLine each
 * do nothing once a failure is recorded. Close closes the host file only when nothing failed;
 * otherwise it lets the file go unclosed through Abandon.
 */
#include "tools/utilities/sdk_reference/CHostTextWriter.h"

#include <algorithm>

namespace SDKFR {

bool CHostTextWriter::ToText(std::string_view bytes, TXString& out) {
    out.Clear(true);
    if (bytes.empty()) return true;
    out.AssignChars(bytes.data(), bytes.size());
    // A length short of the input's size means the string could not get its room for all the
    // bytes.
    return out.GetLength() == bytes.size();
}

bool CHostTextWriter::Open(Korvane::IFileIdentifier* file, int32_t writeOption) {
    // A file still held from an earlier Open is let go unclosed and the flag reset, so one writer
    // can be opened again for another file.
    Abandon();
    fFailed = false;
    if (!file || fFile.Query(Korvane::IID_TextFile) != kKCOMOk) return false;
    // A refused open releases the interface, so IsOpen stays false and later writes do nothing.
    if (fFile->Open(file) != 0) {
        fFile.Release();
        return false;
    }
    fOpen = true;
    // A refused write option leaves the writer open but failed, so Close abandons the file instead
    // of closing it.
    if (writeOption != kNoWriteOption && fFile->SetMode(writeOption) != 0) fFailed = true;
    return true;
}

void CHostTextWriter::WriteLine(std::string_view bytes) {
    if (!fOpen || fFailed) return;
    if (bytes.size() > kPieceBytes) {
        // A long line goes out in pieces cut between characters: no text of the whole line is
        // made beside the caller's bytes.
        while (!bytes.empty()) {
            size_t take = std::min(bytes.size(), kPieceBytes);
            while (take < bytes.size() && take > 0 && (static_cast<unsigned char>(bytes[take]) & 0xC0) == 0x80) --take;
            // The walk reaches 0 only when every byte after the first is a continuation byte; a
            // full piece is then taken so the loop still advances.
            if (take == 0) take = std::min(bytes.size(), kPieceBytes);
            Write(bytes.substr(0, take));
            bytes.remove_prefix(take);
        }
        EndLine();
        return;
    }
    TXString line;
    if (!ToText(bytes, line) || fFile->WriteLine(line) != 0) fFailed = true;
}

void CHostTextWriter::Write(std::string_view bytes) {
    if (!fOpen || fFailed) return;
    TXString text;
    if (!ToText(bytes, text) || fFile->WriteString(text) != 0) fFailed = true;
}

void CHostTextWriter::EndLine() {
    if (!fOpen || fFailed) return;
    if (fFile->WriteEndOfLine() != 0) fFailed = true;
}

bool CHostTextWriter::Close() {
    if (!fOpen) return false;
    if (fFailed) {
        Abandon();
        return false;
    }
    // The flag is cleared before the host's Close, so a refused close still leaves the writer
    // closed and its interface released.
    fOpen = false;
    const bool closed = fFile->Close() == 0;
    fFile.Release();
    return closed;
}

void CHostTextWriter::Abandon() {
    fOpen = false;
    fFile.Release();
}

}  // namespace SDKFR
