/*
 * Converts text between UTF-8, UTF-16 and file system paths. nextScalar decodes one scalar at a
 * time and feeds toUtf16, which splits scalars above U+FFFF into surrogate pairs. fromUtf16 joins
 * the pairs back and writes each scalar through appendUtf8. Ill-formed input in either direction
 * yields U+FFFD. The path functions go through UTF-16 wide strings on Windows and pass the bytes
 * unchanged elsewhere.
 */
#include "common/Utf.h"

namespace Utf {
namespace {

constexpr char32_t replacement = 0xFFFD;

}  // namespace

// Requires i < s.size(). The lead byte sets how many continuation bytes follow and the range the
// first of them may take. E0, ED, F0 and F4 narrow that range, so overlong forms, surrogates and
// values above U+10FFFF fail. C0, C1 and F5 upward are never leads.
char32_t nextScalar(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return replacement;
    }
    // A bad or missing continuation returns U+FFFD without being consumed, so it is read again as
    // the next lead: "\xED\xA0\x80" gives three replacements.
    for (int k = 0; k < length; ++k) {
        if (i >= s.size()) return replacement;
        const unsigned char next = byte(i);
        if (next < low || next > high) return replacement;
        // Only the first continuation byte has a narrowed range; the later ones take 80 to BF.
        low = 0x80, high = 0xBF;
        value = (value << 6) | (next & 0x3F);
        ++i;
    }
    return value;
}

// Expects a scalar up to U+10FFFF, and its size sets the byte count: U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // Each UTF-16 unit comes from at least one byte, so the byte count bounds the result.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = nextScalar(utf8, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F50A less 0x10000 is 0xF50A; its top ten bits give D83D and its low ten bits give
            // DD0A.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A lead surrogate joins only with a trail that follows it. Otherwise it becomes
            // U+FFFD, and the next unit is read on its own.
            if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
                ++i;
            } else {
                c = replacement;
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            c = replacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string fromUtf16UntilNul(std::u16string_view utf16) {
    const auto nul = utf16.find(u'\0');
    return fromUtf16(nul == std::u16string_view::npos ? utf16 : utf16.substr(0, nul));
}

#ifdef _WIN32
std::wstring toWide(std::string_view utf8) {
    const std::u16string units = toUtf16(utf8);
    // wchar_t is 16 bits on Windows, so each unit copies across unchanged.
    return std::wstring(units.begin(), units.end());
}

std::string fromWide(std::wstring_view wide) {
    return fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::filesystem::path toPath(std::string_view utf8) { return std::filesystem::path(toWide(utf8)); }

std::string fromPath(const std::filesystem::path& path) { return fromWide(path.native()); }
#else
std::filesystem::path toPath(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

std::string fromPath(const std::filesystem::path& path) { return path.native(); }
#endif

}  // namespace Utf
