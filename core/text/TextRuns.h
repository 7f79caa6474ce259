#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A text cut into the runs that are drawn each in one family, as Windows'
// font link draws them: the characters of the CJK scripts (CJKCharacters),
// the ideographic space and the CJK punctuation with them, in `cjkFamily`,
// and everything else in `family`. A user-perceived character goes whole to
// the run of its first scalar, so a variation selector stays with its
// ideograph. Neighbours of one family are one run: a text of one script, or
// any text when the two families are the same, is one run; the empty text
// has none.
struct TextRun {
    std::size_t begin = 0;  // byte offsets into the text
    std::size_t end = 0;
    std::string_view family;

    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> textRuns(std::string_view text, std::string_view family, std::string_view cjkFamily);
