// The host's file of typed items (ITextFile) on the file layer of SimFiles: one item a line,
// UTF-8, each line ended by LF, written with one layer write an item so the write-failure switch
// can stop a file at any item:
//   T <text>    the text with \\, \n, \r, \t and \u00XX (upper-case hex) for every other byte
//               below 0x20; "T " alone is the empty text
//   B <n>       a byte, 0 to 255
//   S <n>       a signed 16-bit value
//   I <n>       a signed 32-bit value
//   C <n>       an unsigned 64-bit count
//   R <hex> <g> a double: the 16 upper-case hex digits of its IEEE bits, most significant first,
//               then the value as "%.17g" for people (the hex is what is read)
// A read of another kind, a malformed line or the end of the file fails and consumes nothing.
// Lines of text share the file: narrow ones are written as the string's bytes stand, wide ones
// (after BeginUnicode, which writes the UTF-16LE byte-order mark once) as UTF-16LE of the
// string's exact wide text; each ends with CR LF. ReadLine answers the next line without its end
// (CR LF, LF or a CR alone, as the host's reader takes the files of any system), as bytes, or as
// wide text in a file that starts with the UTF-16LE mark. The mode a
// caller sets is kept with the file and recorded.
// Released while open: a file being read is closed, a file being written is discarded and the
// old file stays.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "SimFiles.h"
#include "SimHost.h"
#include "SimRefCounted.h"
#include "SimUTF8.h"
#include "korvane/ITextFile.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHexDigits[c >> 4];
                    out += kHexDigits[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

int UpperHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}


// The escaped text back to bytes; false for an unknown escape, a raw control byte or text that
// is not UTF-8.
bool UnescapeText(const std::string& line, std::string& out) {
    out.clear();
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20) return false;
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (++i >= line.size()) return false;
        switch (line[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (i + 4 >= line.size() || line[i + 1] != '0' || line[i + 2] != '0') return false;
                const int high = UpperHexValue(line[i + 3]), low = UpperHexValue(line[i + 4]);
                if (high < 0 || low < 0) return false;
                const int value = high * 16 + low;
                // Only the bytes that have no escape of their own are written this way.
                if (value >= 0x20 || value == '\n' || value == '\r' || value == '\t') return false;
                out += static_cast<char>(value);
                i += 4;
                break;
            }
            default: return false;
        }
    }
    return IsWellFormedUTF8(out);
}

// A decimal integer within [low, high], optionally negative; the whole text must be used.
bool ParseSigned(const std::string& text, int64_t low, int64_t high, int64_t& value) {
    if (text.empty() || text.size() > 21) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

bool ParseCount(const std::string& text, uint64_t& value) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    value = parsed;
    return true;
}

class SimTextFile final : public SimRefCounted<Korvane::ITextFile> {
public:
    SimTextFile() : SimRefCounted(&GetFileState().liveObjects) {}

    int32_t OpenRead(Korvane::IFileIdentifier* file, int32_t) override {
        Reset();
        const std::string path = PathOf(file);
        if (path.empty() || !ReadWholeFile(path, fBytes)) return 1;
        fReading = true;
        if (fBytes.size() >= 2 && fBytes.compare(0, 2, "\xFF\xFE") == 0) {
            fWideLines = true;
            fCursor = 2;
        }
        return 0;
    }
    int32_t Open(Korvane::IFileIdentifier* file) override {
        Reset();
        const std::string path = PathOf(file);
        if (path.empty() || !fFile.OpenWrite(path, false)) return 1;
        return 0;
    }
    int32_t Close() override {
        if (fReading) {
            Reset();
            return 0;
        }
        const bool ok = fFile.Close();
        fOffset = 0;
        return ok ? 0 : 1;
    }

    int32_t SetMode(int32_t mode) override {
        fMode = mode;
        GetFileState().textFileModes.push_back(mode);
        return 0;
    }
    int32_t BeginUnicode() override {
        if (!fFile.IsOpen() || fReading) return 1;
        if (fWideLines) return 0;
        fWideLines = true;
        return WriteBytes("\xFF\xFE");
    }
    int32_t WriteString(const TXString& text) override {
        return WriteBytes(std::string_view(text.GetCharPtr(), text.GetLength()));
    }
    int32_t WriteStringUnicode(const TXString& text) override {
        if (!fWideLines) return 1;
        return WriteBytes(ToUTF16LE(ToUTF16(text)));
    }
    int32_t WriteEndOfLine() override {
        return WriteBytes(fWideLines ? std::string_view("\r\0\n\0", 4) : std::string_view("\r\n"));
    }
    int32_t WriteLine(const TXString& line) override {
        return WriteString(line) == 0 && WriteEndOfLine() == 0 ? 0 : 1;
    }
    int32_t WriteLineUnicode(const TXString& line) override {
        return WriteStringUnicode(line) == 0 && WriteEndOfLine() == 0 ? 0 : 1;
    }
    int32_t ReadLine(TXString& line) override {
        if (!fReading || fCursor >= fBytes.size()) return 1;
        if (!fWideLines) {
            size_t end = fBytes.find_first_of("\r\n", fCursor);
            if (end == std::string::npos) end = fBytes.size();
            size_t next = end;
            if (next < fBytes.size()) next += fBytes[next] == '\r' && next + 1 < fBytes.size() && fBytes[next + 1] == '\n' ? 2 : 1;
            line.AssignChars(fBytes.data() + fCursor, end - fCursor);
            if (line.GetLength() != end - fCursor) return 1;
            fCursor = next;
            return 0;
        }
        std::u16string wide;
        size_t at = fCursor;
        const auto unitAt = [this](size_t offset) {
            return offset + 1 < fBytes.size() ? static_cast<char16_t>(static_cast<unsigned char>(fBytes[offset]) |
                                                                      (static_cast<unsigned char>(fBytes[offset + 1]) << 8))
                                              : char16_t{0};
        };
        for (; at + 1 < fBytes.size(); at += 2) {
            const char16_t unit = unitAt(at);
            if (unit == u'\n' || unit == u'\r') {
                at += unit == u'\r' && unitAt(at + 2) == u'\n' ? 4 : 2;
                break;
            }
            wide.push_back(unit);
        }
        if (at + 1 == fBytes.size()) ++at;  // a lone last byte is no character
        if (!AssignUTF16(line, wide)) return 1;
        fCursor = at;
        return 0;
    }
    int32_t ReadText(TXString& text) override {
        std::string payload, bytes;
        size_t next = 0;
        if (!PeekLine('T', payload, next) || !UnescapeText(payload, bytes)) return 1;
        TXString read;
        if (!AssignUTF8(read, bytes)) return 1;
        text = read;
        if (text.GetLength() != read.GetLength()) return 1;  // no room for the text
        fCursor = next;
        return 0;
    }
    int32_t ReadByte(uint8_t* value) override {
        int64_t parsed = 0;
        size_t next = 0;
        if (!value || !ReadSigned('B', 0, 255, parsed, next)) return 1;
        *value = static_cast<uint8_t>(parsed);
        fCursor = next;
        return 0;
    }
    int32_t ReadShort(int16_t* value) override {
        int64_t parsed = 0;
        size_t next = 0;
        if (!value || !ReadSigned('S', INT16_MIN, INT16_MAX, parsed, next)) return 1;
        *value = static_cast<int16_t>(parsed);
        fCursor = next;
        return 0;
    }
    int32_t ReadInt(int32_t* value) override {
        int64_t parsed = 0;
        size_t next = 0;
        if (!value || !ReadSigned('I', INT32_MIN, INT32_MAX, parsed, next)) return 1;
        *value = static_cast<int32_t>(parsed);
        fCursor = next;
        return 0;
    }
    int32_t ReadCount(uint64_t* value) override {
        std::string payload;
        size_t next = 0;
        uint64_t parsed = 0;
        if (!value || !PeekLine('C', payload, next) || !ParseCount(payload, parsed)) return 1;
        *value = parsed;
        fCursor = next;
        return 0;
    }
    int32_t ReadReal(uint64_t* size, void* value) override {
        std::string payload;
        size_t next = 0;
        if (!size || *size < 8 || !value || !PeekLine('R', payload, next)) return 1;
        // 16 hex digits, a blank, then the decimal form for people.
        if (payload.size() < 18 || payload[16] != ' ') return 1;
        uint64_t bits = 0;
        for (size_t i = 0; i < 16; ++i) {
            const int digit = UpperHexValue(payload[i]);
            if (digit < 0) return 1;
            bits = (bits << 4) | static_cast<uint64_t>(digit);
        }
        std::memcpy(value, &bits, 8);
        *size = 8;
        fCursor = next;
        return 0;
    }

    int32_t WriteText(const TXString& text, int32_t) override { return WriteLine('T', EscapeText(ToUTF8(text))); }
    int32_t WriteByte(uint8_t value) override { return WriteLine('B', std::to_string(value)); }
    int32_t WriteShort(int16_t value) override { return WriteLine('S', std::to_string(value)); }
    int32_t WriteInt(int32_t value) override { return WriteLine('I', std::to_string(value)); }
    int32_t WriteCount(uint64_t value) override { return WriteLine('C', std::to_string(value)); }
    int32_t WriteReal(uint64_t size, const void* value) override {
        if (size != 8 || !value) return 1;
        uint64_t bits = 0;
        double real = 0.0;
        std::memcpy(&bits, value, 8);
        std::memcpy(&real, value, 8);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%016" PRIX64 " %.17g", bits, real);
        return WriteLine('R', buffer);
    }

private:
    void Reset() {
        fWideLines = false;
        fFile.Abandon();
        fOffset = 0;
        fBytes.clear();
        fCursor = 0;
        fReading = false;
    }

    int32_t WriteBytes(std::string_view bytes) {
        if (!fFile.IsOpen() || fReading) return 1;
        if (bytes.empty()) return 0;
        if (!fFile.Write(fOffset, bytes.size(), bytes.data())) return 1;
        fOffset += bytes.size();
        return 0;
    }

    static std::string ToUTF16LE(const std::u16string& wide) {
        std::string bytes;
        bytes.reserve(wide.size() * 2);
        for (char16_t unit : wide) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    }

    int32_t WriteLine(char kind, const std::string& payload) {
        if (!fFile.IsOpen() || fReading) return 1;
        std::string line;
        line.reserve(payload.size() + 3);
        line += kind;
        line += ' ';
        line += payload;
        line += '\n';
        if (!fFile.Write(fOffset, line.size(), line.data())) return 1;
        fOffset += line.size();
        return 0;
    }

    // The payload of the next line when it is an item of the kind; `next` is where the line after
    // it begins. Nothing is consumed here.
    bool PeekLine(char kind, std::string& payload, size_t& next) const {
        if (!fReading || fCursor >= fBytes.size()) return false;
        const size_t end = fBytes.find('\n', fCursor);
        if (end == std::string::npos || end - fCursor < 2) return false;
        if (fBytes[fCursor] != kind || fBytes[fCursor + 1] != ' ') return false;
        payload.assign(fBytes, fCursor + 2, end - fCursor - 2);
        next = end + 1;
        return true;
    }

    bool ReadSigned(char kind, int64_t low, int64_t high, int64_t& value, size_t& next) const {
        std::string payload;
        return PeekLine(kind, payload, next) && ParseSigned(payload, low, high, value);
    }

    SimFileHandle fFile;  // writing; released while open: abandoned, the old file stays
    uint64_t fOffset = 0;
    std::string fBytes;   // reading: the whole file
    size_t fCursor = 0;
    bool fReading = false;
    bool fWideLines = false;  // wide lines: after BeginUnicode, or read behind the mark
    int32_t fMode = 0;        // kept with the file; the host writes every mode alike
};

}  // namespace

void InstallTextFile(SimHost& host) {
    host.ProvideInterface(Korvane::IID_TextFile, [](void** out) {
        *out = static_cast<Korvane::ITextFile*>(new SimTextFile());
        return 0;
    });
}

}  // namespace KorvaneSim
