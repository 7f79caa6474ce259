// settings.json as found in the configuration folder: loading never fails,
// and what loaded saves and loads back unchanged.
#include "core/settings/AppPreferences.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzzScratchFolder("settings");
    writeFuzzFile(AppPreferences::settingsURL(folder), data, size);
    const auto preferences = AppPreferences::load(folder);
    FUZZ_CHECK(preferences.save(folder));
    FUZZ_CHECK(AppPreferences::load(folder) == preferences);
    return 0;
}
