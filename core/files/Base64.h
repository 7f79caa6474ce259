#pragma once

#include <optional>
#include <string>
#include <string_view>

// Standard base64 of RFC 4648: the alphabet A-Z a-z 0-9 + /, "=" padding and
// no line breaks.
namespace Base64 {

std::string encode(std::string_view bytes);

// Absent for anything but whole, padded groups of the standard alphabet:
// a line break, a space or a URL-safe letter makes the text unreadable.
std::optional<std::string> decode(std::string_view text);

}  // namespace Base64
