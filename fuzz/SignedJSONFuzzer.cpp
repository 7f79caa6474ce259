// The signature check of a signed JSON text; a JSON object signed here
// checks as valid.
#include "core/files/SignedJSON.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/TestKey.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzzText(data, size);
    const auto verification = SignedJSON::verify(text, testVerifier());
    const auto cut = SignedJSON::signatureCut(text);
    if (cut) FUZZ_CHECK(*cut < text.size() && text[*cut] == ',');
    if (!cut) FUZZ_CHECK(verification == SignedJSON::Verification::missing);

    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || document.empty() || document.contains("signature"))
        return 0;
    // The member's name written as escapes would hide it from the check above.
    if (text.find("\"signature\"") != std::string_view::npos) return 0;
    const auto signedText = SignedJSON::sign(text, testSigner(), " : ");
    // An object may be followed by more after a NUL byte (see below); signing
    // takes only a text that ends in its closing brace.
    const auto last = text.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos || text[last] != '}') {
        FUZZ_CHECK(!signedText);
        return 0;
    }
    FUZZ_CHECK(signedText.has_value());
    // JSON has no raw NUL, not even inside a string; the reader ends the text
    // there, so such a text may read as an object without being one, and its
    // signed copy then reads as the part before the NUL, without the signature.
    if (text.find('\0') != std::string_view::npos) return 0;
    FUZZ_CHECK(SignedJSON::verify(*signedText, testVerifier()) == SignedJSON::Verification::valid);
    return 0;
}
