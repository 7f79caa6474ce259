#pragma once

// True for a character that is numeric in the Unicode sense: a decimal digit,
// or any other character with a numeric value (superscripts, fractions,
// Roman numerals, Han numerals).
bool isNumericCharacter(char32_t c);
