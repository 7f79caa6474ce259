#pragma once

#include <cstddef>
#include <string_view>

// The number of user-perceived characters of a UTF-8 text, close enough for
// a width estimate: a base character with its combining marks, variation
// selectors and emoji modifiers counts once, as do an emoji sequence joined
// by zero-width joiners, a pair of regional indicators (a flag) and CR LF.
// Ill-formed UTF-8 counts one character per replacement.
std::size_t graphemeCount(std::string_view utf8);
