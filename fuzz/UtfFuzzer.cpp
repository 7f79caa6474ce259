// The UTF-8 and UTF-16 converters on the same bytes read both ways.
// Well-formed text survives the round trip; anything else becomes U+FFFD
// once and is stable from then on.
#include "common/Utf.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool isWellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto utf8 = fuzzText(data, size);

    std::string scalars;
    bool wellFormed = true;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t before = at;
        const char32_t scalar = Utf::nextScalar(utf8, at);
        FUZZ_CHECK(at > before && at <= utf8.size());
        FUZZ_CHECK(scalar <= 0x10FFFF && !(scalar >= 0xD800 && scalar <= 0xDFFF));
        std::string one;
        Utf::appendUtf8(one, scalar);
        if (utf8.substr(before, at - before) != one) wellFormed = false;
        scalars += one;
    }

    const auto utf16 = Utf::toUtf16(utf8);
    FUZZ_CHECK(isWellFormedUtf16(utf16));
    const auto back = Utf::fromUtf16(utf16);
    FUZZ_CHECK(back == scalars);
    if (wellFormed) FUZZ_CHECK(back == utf8);
    FUZZ_CHECK(Utf::toUtf16(back) == utf16);
    FUZZ_CHECK(Utf::fromUtf16UntilNul(utf16) == back.substr(0, back.find('\0')));
    FUZZ_CHECK(Utf::fromPath(Utf::toPath(back)) == back);

    // The same bytes as UTF-16 units, little-endian as Windows hands them over.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const auto fromUnits = Utf::fromUtf16(units);
    const auto unitsAgain = Utf::toUtf16(fromUnits);
    FUZZ_CHECK(isWellFormedUtf16(unitsAgain));
    if (isWellFormedUtf16(units)) FUZZ_CHECK(unitsAgain == units);
    FUZZ_CHECK(Utf::fromUtf16(unitsAgain) == fromUnits);
    return 0;
}
