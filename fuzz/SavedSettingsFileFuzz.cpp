// kvhost's --settings file, read by the simulated host's saved settings: any bytes are either
// refused, leaving the store as it was, or read into values whose text form reads back to the same
// values and the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SimSavedSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KorvaneSim::SavedSettings settings;
    settings.Set("kept", "key", "value");
    std::string error;
    if (!settings.Load(text, &error)) {
        if (error.empty() || settings.Count() != 1 || !settings.Find("kept", "key")) std::abort();
        return 0;
    }
    const std::string written = settings.Text();
    KorvaneSim::SavedSettings again;
    if (!again.Load(written, &error) || again.Values() != settings.Values() || again.Text() != written) std::abort();
    return 0;
}
