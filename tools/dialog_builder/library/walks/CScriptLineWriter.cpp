/*
 * Builds and encodes the lines that CScriptLineWriter sends to the host file. FormatLineV produces
 * one line of any length, and Text picks a path by the writer's encoding: bytes unchanged, UTF-8
 * (converting code-page bytes), or UTF-16 rebuilt from UTF-8. Any formatting, memory or write
 * failure sets fFailed, after which Line and Text return at once.
 */
#include "tools/dialog_builder/library/walks/CScriptLineWriter.h"

#include <climits>
#include <cstdio>
#include <new>
#include <string>

#include "korvane/ITextFile.h"
#include "win/TextCodec.h"

namespace RavidiDorodur::Library::DVExporter {

bool FormatLineV(TXString& out, const char* format, va_list args) {
    char small[512];
    va_list again;
    // vsnprintf uses up `args`, so a copy is kept for a second pass when the line does not fit the
    // 512-byte buffer.
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    // A negative count is an encoding error; `out` stays unchanged.
    if (needed < 0) {
        va_end(again);
        return false;
    }
    const size_t length = static_cast<size_t>(needed);
    TXString made;
    if (length < sizeof small) {
        made = TXString(small, length);
    } else {
        // Example: a 700-character line measures 700, which is not below 512, so a 701-byte buffer
        // (with room for the terminator) receives the whole line.
        std::string big(length + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, again);
        made = TXString(big.data(), length);
    }
    va_end(again);
    // A TXString that did not get its memory comes out shorter than asked, so comparing lengths
    // detects the failure while leaving `out` untouched.
    if (made.GetLength() != length) return false;
    out = made;
    return out.GetLength() == length;
}

bool FormatLine(TXString& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool done = FormatLineV(out, format, args);
    va_end(args);
    return done;
}

bool ConvertToUTF8(const TXString& text, TXString& out) {
    bool ascii = true;
    for (size_t i = 0; i < text.GetLength() && ascii; ++i)
        ascii = static_cast<unsigned char>(text.GetCharPtr()[i]) < 0x80;
    // ASCII bytes and UTF-8 texts are already UTF-8, so they are copied byte for byte.
    if (ascii || text.GetEncoding() == kEncodingUTF8) {
        TXString copy(text.GetCharPtr(), text.GetLength());
        if (copy.GetLength() != text.GetLength()) return false;
        out = copy;
        return out.GetLength() == text.GetLength();
    }
    const char16_t* wide = text.GetWideString();
    std::string bytes;
    for (size_t i = 0; wide[i] != 0; ++i) {
        uint32_t c = wide[i];
        // A high surrogate followed by a low one is combined. Example: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A high surrogate at the end reads the terminator, which
        // fails the test.
        if (c >= 0xD800 && c < 0xDC00 && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // a lone surrogate
        }
        // One to four bytes by range. Example: 0xE9 becomes 0xC3 0xA9.
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    TXString made(bytes.data(), bytes.size());
    if (made.GetLength() != bytes.size()) return false;
    out = made;
    return out.GetLength() == bytes.size();
}

bool IsWellFormedUTF8(const TXString& line) {
    const size_t length = line.GetLength();
    // The count is passed as int32_t, so a longer line is reported as not well-formed. With the
    // invalid-characters flag the call returns 0 on any bad sequence.
    if (length == 0 || length > INT32_MAX) return length == 0;
    return Win::MultiByteToWideChar(Win::kCodePageUTF8, Win::kMultiByteErrorInvalidChars, line.GetCharPtr(),
                                    static_cast<int32_t>(length), nullptr, 0) > 0;
}

TXString TextOfUTF8Line(const TXString& line) {
    const char* chars = line.GetCharPtr();
    const size_t length = line.GetLength();
    bool ascii = true;
    for (size_t i = 0; i < length && ascii; ++i) ascii = static_cast<unsigned char>(chars[i]) < 0x80;
    // Lines that are ASCII, already tagged UTF-8, too long for the int32_t count, or (below) not
    // well-formed are returned unchanged.
    if (ascii || line.GetEncoding() == kEncodingUTF8 || length > INT32_MAX) return line;
    const auto count = static_cast<int32_t>(length);
    // The first call only measures the UTF-16 units; the second fills a buffer of exactly that
    // size.
    const int32_t units =
        Win::MultiByteToWideChar(Win::kCodePageUTF8, Win::kMultiByteErrorInvalidChars, chars, count, nullptr, 0);
    if (units <= 0) return line;
    std::u16string wide(static_cast<size_t>(units), u'\0');
    if (Win::MultiByteToWideChar(Win::kCodePageUTF8, Win::kMultiByteErrorInvalidChars, chars, count, wide.data(),
                                 units) != units)
        return line;
    return TXString(wide.c_str(), kEncodingUTF8);
}

CScriptLineWriter::CScriptLineWriter(Korvane::ITextFile* file, ELineEncoding encoding)
    : fFile(file), fEncoding(encoding) {
    // The reference taken here is the one the destructor releases.
    if (fFile) fFile->AddRef();
}

CScriptLineWriter::~CScriptLineWriter() {
    if (fFile) fFile->Release();
}

bool CScriptLineWriter::Failed() const {
    // Once watching, any growth of the process-wide count of failed string allocations since the
    // start counts as a failure.
    return fFailed || (fWatching && TXString::FailedBlockRequests() != fLostTextsAtStart);
}

void CScriptLineWriter::Line(const char* format, ...) {
    if (fFailed) return;
    TXString line;
    va_list args;
    va_start(args, format);
    const bool made = FormatLineV(line, format, args);
    va_end(args);
    if (!made) {
        fFailed = true;
        return;
    }
    Text(line);
}

void CScriptLineWriter::Text(const TXString& line) {
    if (fFailed) return;
    if (!fFile) {
        fFailed = true;
        return;
    }
    int32_t result = 0;
    switch (fEncoding) {
    case ELineEncoding::kNarrow:
        result = fFile->WriteLine(line);
        // The copy grows only after a successful write. A bad_alloc marks the failure even though
        // the file already has the line.
        if (result == 0 && fCopy) {
            try {
                fCopy->append(line.GetCharPtr(), line.GetLength()).append("\r\n");
            } catch (const std::bad_alloc&) {
                fFailed = true;
            }
        }
        break;
    case ELineEncoding::kUTF8: {
        // Lines built from UTF-8 texts go as they are; a line of code-page bytes (not UTF-8) is
        // converted from its code page.
        TXString utf8;
        if (IsWellFormedUTF8(line))
            utf8 = line;
        else if (!ConvertToUTF8(line, utf8)) {
            fFailed = true;
            return;
        }
        result = fFile->WriteLine(utf8);
        break;
    }
    case ELineEncoding::kWide: {
        // TextOfUTF8Line falls back to the unchanged line without reporting, so a lost allocation
        // shows up only as a change in this count.
        const uint64_t lost = TXString::FailedBlockRequests();
        const TXString text = TextOfUTF8Line(line);
        if (TXString::FailedBlockRequests() != lost) {
            fFailed = true;
            return;
        }
        result = fFile->WriteLineUnicode(text);
        break;
    }
    }
    // The file reports success as 0; any other result makes every later line be skipped.
    if (result != 0) fFailed = true;
}

}  // namespace RavidiDorodur::Library::DVExporter
