// The signing-key file: decoding throws only KeySettings::Error; a seed that
// cannot sign is kept as its reason beside the trusted keys, never thrown;
// decoded settings encode to a file that decodes to the same settings.
#include "core/files/Ed25519.h"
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
    if (settings->seedError) {
        FUZZ_CHECK(!settings->seedError->empty() && settings->seed.empty());
    } else {
        FUZZ_CHECK(settings->seed.size() == Ed25519::seedSize);
    }
    // A broken seed is written back as no seed, whose reason reads differently.
    const auto again = KeySettings::decode(settings->encode());
    FUZZ_CHECK(again.keyId == settings->keyId && again.seed == settings->seed);
    FUZZ_CHECK(again.trustedKeys == settings->trustedKeys);
    FUZZ_CHECK(again.seedError.has_value() == settings->seedError.has_value());
    return 0;
}
