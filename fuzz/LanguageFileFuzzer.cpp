// A language file: decoding throws only DecodeError, and a decoded bundle
// encodes to a file that decodes to the same bundle.
#include "core/text/LanguageBundle.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<LanguageBundle> bundle;
    try {
        bundle = LanguageBundle::decode(fuzzText(data, size));
    } catch (const LanguageBundle::DecodeError& error) {
        FUZZ_CHECK(!error.detail.empty());
        return 0;
    }
    (void)bundle->missingKeys();
    (void)bundle->unknownKeys();
    (void)std::hash<LanguageBundle>()(*bundle);
    FUZZ_CHECK(LanguageBundle::decode(bundle->encode()) == *bundle);
    return 0;
}
