#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// UTF-16 helpers for wide-string arguments and results of the Win32 API.
// Text inside the program is UTF-8; Windows sees UTF-16 code units.

// Appends the text's UTF-16 code units (ill-formed UTF-8 becomes U+FFFD).
void appendUTF16(std::string_view text, std::u16string& into);

// The first n UTF-16 units of the text, fewer when it is shorter. A cut never
// falls between the two halves of a surrogate pair: a pair that does not fit
// whole is left out, so the prefix is always well-formed.
std::u16string utf16Prefix(std::size_t n, std::string_view text);

// Copies the units into the front of the buffer; they must fit.
void copyUTF16(std::u16string_view units, std::span<char16_t> into);

// The text of a NUL-terminated UTF-16 string, ill-formed units replaced by
// U+FFFD; a null pointer gives the empty text.
std::string stringFromWideCString(const char16_t* units);

// A text as handed to a wide-string parameter: its units and one NUL.
std::u16string wideArgument(std::string_view text);
