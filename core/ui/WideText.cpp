#include "core/ui/WideText.h"

#include "common/Trap.h"
#include "common/Utf.h"

void appendUTF16(std::string_view text, std::u16string& into) {
    into += Utf::toUtf16(text);
}

std::u16string utf16Prefix(std::size_t n, std::string_view text) {
    std::u16string units = Utf::toUtf16(text);
    if (units.size() <= n) return units;
    // toUtf16 only makes well-formed output, so a high half at the cut always
    // has its low half just past it.
    if (n > 0 && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
    units.resize(n);
    return units;
}

void copyUTF16(std::u16string_view units, std::span<char16_t> into) {
    ZVR_REQUIRE(units.size() <= into.size(), "copyUTF16: the units do not fit the buffer");
    units.copy(into.data(), units.size());
}

std::string stringFromWideCString(const char16_t* units) {
    if (units == nullptr) return {};
    return Utf::fromUtf16(std::u16string_view(units));
}

std::u16string wideArgument(std::string_view text) {
    std::u16string units = Utf::toUtf16(text);
    units += u'\0';
    return units;
}
