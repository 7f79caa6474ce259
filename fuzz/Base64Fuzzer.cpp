// Base64 text: what decodes encodes back to text of its length that decodes
// to the same bytes (unused low bits of a last group may differ), and any
// bytes encode to text that decodes back to them.
#include "core/files/Base64.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzzText(data, size);
    if (const auto bytes = Base64::decode(text)) {
        const auto canonical = Base64::encode(*bytes);
        FUZZ_CHECK(canonical.size() == size);
        FUZZ_CHECK(Base64::decode(canonical) == bytes);
    }
    const auto encoded = Base64::encode(text);
    FUZZ_CHECK(encoded.size() == (size + 2) / 3 * 4);
    FUZZ_CHECK(Base64::decode(encoded) == std::string(text));
    return 0;
}
