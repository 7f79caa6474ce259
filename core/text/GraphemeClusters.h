#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// User-perceived characters: the extended grapheme clusters of Unicode's
// text segmentation. A menu caption is counted and cut in these, so that a
// letter with its accents or a flag counts as one character.
namespace GraphemeClusters {

// The clusters of a UTF-8 text, in order; each view points into `text`.
// A malformed sequence counts as a character of its own.
std::vector<std::string_view> split(std::string_view text);

std::size_t count(std::string_view text);

}  // namespace GraphemeClusters

// Upper-casing with Unicode's full case mapping, so one letter may become
// several (a German sharp s gives SS). The language-dependent mappings
// (Turkish, Lithuanian) are not applied.
namespace CaseMapping {

std::string uppercased(std::string_view text);

}  // namespace CaseMapping
