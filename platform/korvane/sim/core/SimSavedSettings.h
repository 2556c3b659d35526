// The simulated host's saved settings: text values kept under a category and a key. One store
// serves both routes to it, the callback selectors 1009 (set) and 1010 (get) and whatever host
// interface methods reach saved settings, so a value written by one is read by the other.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace KorvaneSim {

class SimHost;

class SavedSettings {
public:
    // Writes or replaces the value of (category, key).
    void Set(const std::string& category, const std::string& key, const std::string& value);
    // The value of (category, key), or null when it was never written.
    const std::string* Find(const std::string& category, const std::string& key) const;
    size_t Count() const { return fValues.size(); }
    void Clear() { fValues.clear(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> fValues;
};

// The host's one store.
SavedSettings& GetSavedSettings();

// Empties the store and serves selectors 1009 and 1010 from it. SimHost's defaults call it.
void InstallSavedSettings(SimHost& host);

}  // namespace KorvaneSim
