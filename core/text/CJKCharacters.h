#pragma once

#include <string_view>

// The characters of the CJK scripts: Han, kana, hangul, bopomofo and their
// punctuation, the ideographic space and the full-width forms included. A
// Latin font lacks them all; a CJK one holds them.
bool isCJK(char32_t c);

// Whether a UTF-8 text holds one of them.
bool holdsCJK(std::string_view text);
