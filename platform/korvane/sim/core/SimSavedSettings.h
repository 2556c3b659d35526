// The simulated host's saved settings: text values kept under a category and a key. One store
// serves both routes to it, the callback selectors 1009 (set) and 1010 (get) and whatever host
// interface methods reach saved settings, so a value written by one is read by the other.
//
// The store's text form (kvhost's --settings file), UTF-8: one value a line,
// "CATEGORY<TAB>KEY<TAB>VALUE<LF>"; in each field a backslash escapes a backslash, a tab, a line
// feed or a carriage return ("\\", "\t", "\n", "\r"), and "\xHH" (two hexadecimal digits) is
// any byte. Empty lines and lines starting with "#" are skipped; the last line may lack its line
// feed. Anything else (a missing or extra tab, another escape or control character, text that is
// not UTF-8, a key given twice, a text larger than kMaxSettingsText) makes the text malformed.
// The text written keeps the comment and empty lines and the values where the text read had
// them, and adds new values after them in the store's order; a field's other control bytes, the
// bytes that are not UTF-8 and a leading "#" of a line are written "\xHH", so the text it writes
// always reads back.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KorvaneSim {

class SimHost;

// The largest text form the host reads.
constexpr size_t kMaxSettingsText = 16 * 1024 * 1024;

class SavedSettings {
public:
    // Writes or replaces the value of (category, key).
    void Set(const std::string& category, const std::string& key, const std::string& value);
    // The value of (category, key), or null when it was never written.
    const std::string* Find(const std::string& category, const std::string& key) const;
    size_t Count() const { return fValues.size(); }
    void Clear() {
        fValues.clear();
        fLines.clear();
    }
    using ValueMap = std::map<std::pair<std::string, std::string>, std::string>;
    // Every value, in the store's order of (category, key).
    const ValueMap& Values() const { return fValues; }

    // Replaces the store with the values of the text form; false, with "line N: reason" in
    // `error` and the store unchanged, when the text is malformed.
    bool Load(std::string_view text, std::string* error);
    // The text form of the store.
    std::string Text() const;

private:
    // A line of the text read: a comment or empty line as it stood, or the place of a value.
    struct Line {
        std::string text;
        const ValueMap::value_type* value = nullptr;
    };

    ValueMap fValues;
    std::vector<Line> fLines;
};

// The host's one store.
SavedSettings& GetSavedSettings();

// Empties the store and serves selectors 1009 and 1010 from it. SimHost's defaults call it.
void InstallSavedSettings(SimHost& host);

}  // namespace KorvaneSim
