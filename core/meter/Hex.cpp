/*
 * Converts between bytes and hexadecimal text. Encoding looks up each half-byte in a digit table.
 * Decoding walks the text as UTF-8 code points and drops separators and Unicode white space. It
 * then pairs the remaining code points into bytes, failing on an odd count or a non-digit.
 */
#include "core/meter/Hex.h"

namespace Hex {

namespace {

// Indexed by a half-byte 0...15, so output is upper case: 0x3C gives "3" then "C".
constexpr char digits[] = "0123456789ABCDEF";

// The characters of Unicode's White_Space property.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Decodes one UTF-8 sequence at text[i], advancing i. An ill-formed
// sequence yields U+FFFD for its first byte, which never reads as a digit.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte sits at i + extra, so it must be below the size: with i = 3,
    // extra = 2 and size 5 the sequence is cut short. A failure advances one byte only, so each
    // following byte is decoded on its own.
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are ill-formed too: an overlong space
    // must not be dropped as white space.
    const bool wellFormed = (extra == 1) || (extra == 2 && c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) ||
                            (extra == 3 && c >= 0x10000 && c <= 0x10FFFF);
    if (!wellFormed) {
        ++i;
        return 0xFFFD;
    }
    // Steps past the lead byte and all its continuation bytes together.
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

int digitValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

}  // namespace

std::string string(std::span<const std::uint8_t> bytes, std::string_view separator) {
    std::string text;
    text.reserve(bytes.size() * (2 + separator.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += separator;
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> bytes(std::string_view text) {
    std::vector<char32_t> kept;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        // Separators vanish anywhere, even inside a byte: "A-B" reads as the single byte 0xAB.
        if (isWhiteSpace(c) || c == '-' || c == ',') continue;
        kept.push_back(c);
    }
    // The count is checked before any digit is looked at: "1 2 3" keeps three code points and is
    // absent.
    if (kept.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> result;
    result.reserve(kept.size() / 2);
    for (std::size_t i = 0; i < kept.size(); i += 2) {
        const int high = digitValue(kept[i]);
        const int low = digitValue(kept[i + 1]);
        // Any non-digit fails the whole text: "0x12" keeps '0','x','1','2', and the pair "0x" is
        // no byte.
        if (high < 0 || low < 0) return std::nullopt;
        // For example "7f" gives 7 * 16 + 15 = 127.
        result.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return result;
}

}  // namespace Hex
