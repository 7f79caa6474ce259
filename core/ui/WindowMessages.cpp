/*
 * Decodes raw Win32 message words into signed points, wheel notches, button state, key codes,
 * caption actions and UTF-8 characters. Every function is stateless except CharDecoder, which
 * holds at most one high surrogate between calls to feed. Because of that, feed must see one
 * window's WM_CHAR words in the order they arrive.
 */
#include "core/ui/WindowMessages.h"

#include <limits>

#include "common/Trap.h"
#include "common/Utf.h"

namespace WindowMessages {

Point pointFromLParam(std::int64_t lParam) {
    const auto word = static_cast<std::uint64_t>(lParam);
    // Casting each 16-bit half to int16_t keeps the sign: a low word of 0xFFFB gives x = -5 rather
    // than 65531.
    return {static_cast<std::int16_t>(word & 0xFFFF), static_cast<std::int16_t>((word >> 16) & 0xFFFF)};
}

double wheelNotches(std::uint64_t wParam) {
    // The high word is read as signed, so 0xFF88 (-120) gives -1.0, and a fine-grained delta of 60
    // gives 0.5.
    return static_cast<std::int16_t>((wParam >> 16) & 0xFFFF) / 120.0;
}

bool leftButtonHeld(std::uint64_t wParam) {
    return (wParam & 0x1) != 0;
}

std::int32_t codeFromWParam(std::uint64_t wParam) {
    ZVR_REQUIRE(wParam <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()),
                "key or character code beyond the 32-bit range");
    return static_cast<std::int32_t>(wParam);
}

CaptionAction captionAction(const std::optional<std::string>& id) {
    if (!id) return CaptionAction::press;
    if (*id == "min") return CaptionAction::minimize;
    if (*id == "max") return CaptionAction::toggleMaximize;
    if (*id == "close") return CaptionAction::close;
    return CaptionAction::ignore;
}

std::optional<std::string> CharDecoder::feed(std::uint64_t wParam) {
    ZVR_REQUIRE(wParam <= std::numeric_limits<std::uint32_t>::max(), "character code beyond 32 bits");
    const auto code = static_cast<char32_t>(wParam);
    const std::optional<char16_t> high = pendingHigh_;
    // The pending half is cleared before any case, so it survives only into the very next call: a
    // high half followed by anything but a low half is dropped.
    pendingHigh_.reset();
    if (code >= 0xD800 && code <= 0xDBFF) {
        pendingHigh_ = static_cast<char16_t>(code);
        return std::nullopt;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        // A low half with no high half waiting gives nothing.
        if (!high) return std::nullopt;
        const char16_t pair[] = {*high, static_cast<char16_t>(code)};
        return Utf::fromUtf16(std::u16string_view(pair, 2));
    }
    if (code >= 0x110000) return std::nullopt;
    std::u16string units;
    // Surrogate values were handled above, so a code below 0x10000 here is one whole unit.
    if (code < 0x10000) {
        units += static_cast<char16_t>(code);
    } else {
        // For U+1F600, code - 0x10000 is 0xF600, giving the high unit 0xD800 + 0x3D = 0xD83D and
        // the low unit 0xDC00 + 0x200 = 0xDE00.
        units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    return Utf::fromUtf16(units);
}

}  // namespace WindowMessages
