#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Decoding of window-message parameters, kept apart from Windows so that the
// rules (signed coordinates, wheel notches, characters) are tested natively.
// wParam and lParam arrive as their raw 64-bit words.
namespace WindowMessages {

struct Point {
    int x = 0;
    int y = 0;
};

// The signed low and high 16 bits (GET_X_LPARAM, GET_Y_LPARAM): points left
// of or above a window, and on a monitor left of the primary one, are negative.
Point pointFromLParam(std::int64_t lParam);

// The wheel delta (signed high word of wParam) in notches of 120; positive
// when the wheel turns away from the user.
double wheelNotches(std::uint64_t wParam);

// MK_LBUTTON in the key state of a mouse message.
bool leftButtonHeld(std::uint64_t wParam);

// A key or character code handed on as a 32-bit integer; a larger value is a
// programming error.
std::int32_t codeFromWParam(std::uint64_t wParam);

// What a left press on a caption control does.
enum class CaptionAction { press, minimize, toggleMaximize, close, ignore };
// No id is an ordinary press; "min", "max" and "close" act; other ids do nothing.
CaptionAction captionAction(const std::optional<std::string>& id);

// Turns WM_CHAR units into characters. Windows sends a character outside the
// Basic Multilingual Plane as two WM_CHAR messages, one per surrogate half;
// the high half is held until its low half arrives. A half without its
// partner, and a value that is no Unicode scalar value, gives nothing.
class CharDecoder {
public:
    // The UTF-8 text of one whole character, or nothing for now.
    std::optional<std::string> feed(std::uint64_t wParam);

private:
    std::optional<char16_t> pendingHigh_;
};

}  // namespace WindowMessages
