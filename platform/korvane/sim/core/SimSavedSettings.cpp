#include "SimSavedSettings.h"

#include "SimHost.h"
#include "sdk/HXTraversal.h"
#include "sdk/TXString.h"

namespace KorvaneSim {
namespace {

std::string TextOf(const TXString& text) { return std::string(text.GetCharPtr(), text.GetLength()); }

}  // namespace

void SavedSettings::Set(const std::string& category, const std::string& key, const std::string& value) {
    fValues[{category, key}] = value;
}

const std::string* SavedSettings::Find(const std::string& category, const std::string& key) const {
    auto it = fValues.find({category, key});
    return it == fValues.end() ? nullptr : &it->second;
}

SavedSettings& GetSavedSettings() {
    static SavedSettings* settings = new SavedSettings();
    return *settings;
}

void InstallSavedSettings(SimHost& host) {
    SavedSettings& settings = GetSavedSettings();
    settings.Clear();
    host.Install<hx::rows::SetSavedSetting>(
        [&settings](const TXString* category, const TXString* key, const TXString* value) {
            if (!category || !key || !value) return;
            settings.Set(TextOf(*category), TextOf(*key), TextOf(*value));
        });
    host.Install<hx::rows::GetSavedSetting>(
        [&settings](const TXString* category, const TXString* key, TXString* value) -> uint8_t {
            if (!category || !key || !value) return 0;
            const std::string* found = settings.Find(TextOf(*category), TextOf(*key));
            if (!found) return 0;
            *value = found->c_str();
            return 1;
        });
}

}  // namespace KorvaneSim
