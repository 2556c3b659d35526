/*
 * Keeps the saved-settings store as a map from (category, key) to value, plus a list of lines that
 * remembers the layout of the text it was loaded from. Load parses the text into local containers
 * and swaps them in only when every line parses. Text writes the remembered lines back in order,
 * then appends values set since then that have no line. Lines point into the map's nodes, which
 * later insertions and swaps do not move, so values and lines must be cleared together.
 * InstallSavedSettings binds the host's set and get callbacks to the single shared store.
 */
#include "SimSavedSettings.h"

#include <cstdint>
#include <unordered_set>

#include "SimHexDigits.h"
#include "SimHost.h"
#include "SimTextBytes.h"
#include "SimUTF8.h"
#include "sdk/HXTraversal.h"
#include "sdk/TXString.h"

namespace KorvaneSim {

void SavedSettings::Set(const std::string& category, const std::string& key, const std::string& value) {
    // operator[] either inserts a new entry or overwrites the existing one in place. A Line
    // pointing at this entry keeps pointing at it, so Text writes the new value where the old one
    // stood.
    fValues[{category, key}] = value;
}

const std::string* SavedSettings::Find(const std::string& category, const std::string& key) const {
    auto it = fValues.find({category, key});
    // The pointer refers to the map's own node and stays valid until Clear or a successful Load
    // replaces the map.
    return it == fValues.end() ? nullptr : &it->second;
}

namespace {

// One field of a line: its escapes undone; false when it holds another escape or control byte.
bool Unescape(std::string_view field, std::string& out, std::string& reason) {
    out.clear();
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        // Raw tabs never reach here because Load splits on them first. Any other byte below 0x20,
        // or DEL, is refused, so a carriage return before a line feed fails the line.
        if (c < 0x20 || c == 0x7F) {
            reason = "a control character";
            return false;
        }
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        // The pre-increment moves to the escape letter; a backslash that is the field's last byte
        // has none.
        if (++i == field.size()) {
            reason = "a backslash at the end of a field";
            return false;
        }
        switch (field[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                // Each digit's position is checked against the field before it is read, so "\x" at
                // the end or with one digit left gives -1 and fails.
                const int high = i + 1 < field.size() ? HexValue(field[i + 1]) : -1;
                const int low = i + 2 < field.size() ? HexValue(field[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    reason = "\\x without two hexadecimal digits";
                    return false;
                }
                // Any byte value can result, so an unescaped field may hold control bytes or bytes
                // that are not UTF-8; Escape writes those back as \xHH.
                out += static_cast<char>(high * 16 + low);
                // This skips the two digits; the loop's ++i then steps past the last one.
                i += 2;
                break;
            }
            default:
                // The reason names the offending letter, e.g. "an unknown escape \q".
                reason = std::string("an unknown escape \\") + field[i];
                return false;
        }
    }
    return true;
}

// Every byte the reader would refuse as it stands is escaped; with `lineStart` a leading "#" too,
// which would make the line a comment.
void Escape(const std::string& field, std::string& out, bool lineStart) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto hex = [&out](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    // The index advances by hand: a well-formed multibyte character is copied whole and skips the
    // shared ++i below.
    for (size_t i = 0; i < field.size();) {
        const auto c = static_cast<unsigned char>(field[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                // Control bytes and DEL, which Unescape refuses raw, become \xHH. So does a '#'
                // opening the category field, which Load would read as a comment line: category
                // "#a" is written "\x23a".
                if (c < 0x20 || c == 0x7F || (c == '#' && i == 0 && lineStart)) {
                    hex(c);
                } else if (const size_t length = WellFormedUTF8Length(std::string_view(field).substr(i)); length == 0) {
                    hex(c);
                } else {
                    // The character is copied unchanged, e.g. both bytes of U+00E9.
                    out.append(field, i, length);
                    i += length;
                    continue;
                }
        }
        ++i;
    }
}

}  // namespace

// All parsing goes into the locals values and lines; the members change only at the final swaps.
bool SavedSettings::Load(std::string_view text, std::string* error) {
    auto fail = [&](size_t line, const std::string& reason) {
        // Line numbers are 1-based; 0 marks a failure of the whole text, such as its size.
        if (error) *error = "line " + std::to_string(line) + ": " + reason;
        return false;
    };
    if (text.size() > kMaxSettingsText) return fail(0, "larger than " + std::to_string(kMaxSettingsText) + " bytes");
    ValueMap values;
    std::vector<Line> lines;
    size_t number = 0;
    // A text ending in '\n' yields no empty last line, since start then equals text.size(). For
    // example, "a\tb\tc\n" is exactly one line.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Comment and empty lines are kept verbatim and are not checked for UTF-8 or control
        // bytes, so Text reproduces them byte for byte.
        if (line.empty() || line[0] == '#') {
            lines.push_back({std::string(line), nullptr});
            continue;
        }
        // The UTF-8 check covers only the raw line; bytes decoded from \xHH below may still not be
        // UTF-8.
        if (!IsWellFormedUTF8(line)) return fail(number, "text that is not UTF-8");
        const size_t first = line.find('\t');
        const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        // Exactly two tabs are required. A value cannot hold a raw tab, so a third tab fails the
        // line rather than becoming part of the value.
        if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
            return fail(number, "not three fields separated by tabs");
        std::string category, key, value, reason;
        if (!Unescape(line.substr(0, first), category, reason) ||
            !Unescape(line.substr(first + 1, second - first - 1), key, reason) ||
            !Unescape(line.substr(second + 1), value, reason))
            return fail(number, reason);
        // On a duplicate, emplace leaves the earlier entry in place. The failure is reported with
        // the later line's number.
        const auto placed = values.emplace(std::make_pair(std::move(category), std::move(key)), std::move(value));
        if (!placed.second) return fail(number, "a key given twice in its category");
        // The Line stores the node's address. Map nodes do not move on later insertions, so the
        // address stays valid.
        lines.push_back({std::string(), &*placed.first});
    }
    // A swap keeps the places of the values the lines point at.
    fValues.swap(values);
    // Swapping, unlike copying, keeps the node addresses that the Line pointers hold. The previous
    // contents leave with the locals.
    fLines.swap(lines);
    return true;
}

// Each remembered value is written at the position it had in the loaded text, with its current
// value. Every entry that no line points to is then written in map order: by category, then key.
std::string SavedSettings::Text() const {
    std::string out;
    auto write = [&out](const ValueMap::value_type& entry) {
        // Only the category is the line's first field, so only it needs a leading '#' escaped.
        Escape(entry.first.first, out, true);
        out += '\t';
        Escape(entry.first.second, out, false);
        out += '\t';
        Escape(entry.second, out, false);
        out += '\n';
    };
    // Written entries are recorded by address so the second pass skips them.
    std::unordered_set<const ValueMap::value_type*> placed;
    for (const Line& line : fLines) {
        if (!line.value) {
            out += line.text;
            out += '\n';
        } else {
            write(*line.value);
            placed.insert(line.value);
        }
    }
    for (const auto& entry : fValues)
        if (!placed.count(&entry)) write(entry);
    return out;
}

SavedSettings& GetSavedSettings() {
    // The store is allocated once and never destroyed, so it stays usable while other statics are
    // destroyed; every caller gets the same object.
    static SavedSettings* settings = new SavedSettings();
    return *settings;
}

void InstallSavedSettings(SimHost& host) {
    SavedSettings& settings = GetSavedSettings();
    // Values and remembered lines are emptied, so an install starts from an empty store.
    settings.Clear();
    host.Install<hx::rows::SetSavedSetting>(
        [&settings](const TXString* category, const TXString* key, const TXString* value) {
            // A null argument makes the set do nothing.
            if (!category || !key || !value) return;
            // TextOf copies the strings' bytes unconverted, so keys match byte for byte in the
            // module's own encoding.
            settings.Set(TextOf(*category), TextOf(*key), TextOf(*value));
        });
    host.Install<hx::rows::GetSavedSetting>(
        [&settings](const TXString* category, const TXString* key, TXString* value) -> uint8_t {
            if (!category || !key || !value) return 0;
            const std::string* found = settings.Find(TextOf(*category), TextOf(*key));
            // This returns 0 and leaves *value untouched when the pair is missing or any argument
            // is null, and 1 after assigning the value.
            if (!found) return 0;
            *value = found->c_str();
            return 1;
        });
}

}  // namespace KorvaneSim
