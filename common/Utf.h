#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Text is UTF-8 inside the program and UTF-16 at the Win32 boundary.
// Ill-formed input in either direction becomes U+FFFD, never an error.
namespace Utf {

std::u16string toUtf16(std::string_view utf8);

// Decodes the scalar value at `at`, advancing past it; a malformed sequence
// consumes its maximal ill-formed prefix (at least one byte) and yields U+FFFD.
char32_t nextScalar(std::string_view utf8, size_t& at);
void appendUtf8(std::string& out, char32_t scalar);
std::string fromUtf16(std::u16string_view utf16);

// A text read back from Windows ends at its first NUL unit.
std::string fromUtf16UntilNul(std::u16string_view utf16);

// MinGW's std::filesystem::path reads a narrow string in the ANSI code page,
// not UTF-8, so paths are always built and read through these.
std::filesystem::path toPath(std::string_view utf8);
std::string fromPath(const std::filesystem::path& path);

#ifdef _WIN32
std::wstring toWide(std::string_view utf8);
std::string fromWide(std::wstring_view wide);
#endif

}  // namespace Utf
