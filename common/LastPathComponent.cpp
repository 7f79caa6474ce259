/*
 * Finds the last component by skipping trailing separators, then cutting after the last separator
 * that comes before them.
 */
#include "common/LastPathComponent.h"

std::string_view lastPathComponent(std::string_view path) {
    constexpr std::string_view separators = "\\/";
    const std::size_t last = path.find_last_not_of(separators);
    if (last == std::string_view::npos) return {};
    // For "/tmp/dir//", last is 7 (the 'r') and cut is 4, so first is 5 and the view is "dir".
    const std::size_t cut = path.find_last_of(separators, last);
    const std::size_t first = cut == std::string_view::npos ? 0 : cut + 1;
    return path.substr(first, last + 1 - first);
}
