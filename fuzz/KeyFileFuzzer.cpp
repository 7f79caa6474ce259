// The signing-key file: decoding throws only KeySettings::Error, and decoded
// settings encode to a file that decodes to the same settings.
#include "core/files/KeySettings.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<KeySettings> settings;
    try {
        settings = KeySettings::decode(fuzzText(data, size));
    } catch (const KeySettings::Error& error) {
        FUZZ_CHECK(!error.description().empty());
        return 0;
    }
    FUZZ_CHECK(settings->seed.size() == 32);
    FUZZ_CHECK(KeySettings::decode(settings->encode()) == *settings);
    return 0;
}
