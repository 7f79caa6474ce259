#include "core/ui/ElementId.h"

#include <algorithm>
#include <charconv>

std::optional<std::int64_t> ElementId::indexAfter(std::string_view id, std::string_view prefix) {
    // Example: "row:12" with "row:" gives 12. "row:-1" and "row:" give nothing.
    if (!id.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = id.substr(prefix.size());
    // from_chars alone would take a minus.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // A digit string too long for int64 fails here.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return index;
}
