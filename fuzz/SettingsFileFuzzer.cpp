// settings.json as found in the configuration folder: loading never fails,
// and what loaded saves and loads back unchanged.
#include "core/settings/AppPreferences.h"
#include "fuzz/FuzzCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A folder of this process's own, removed when the fuzzer exits.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        const auto folder = std::filesystem::temp_directory_path() / ("zvr-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        path = folder.string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = scratchFolder();
    {
        std::ofstream file(AppPreferences::settingsURL(folder), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto preferences = AppPreferences::load(folder);
    FUZZ_CHECK(preferences.save(folder));
    FUZZ_CHECK(AppPreferences::load(folder) == preferences);
    return 0;
}
