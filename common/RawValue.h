#pragma once

#include <array>
#include <cstddef>
#include <optional>

// The case of `cases` whose raw value (found by `rawOf`) equals `raw`.
template <typename Enum, std::size_t N, typename Raw, typename RawOf>
std::optional<Enum> caseWithRawValue(const std::array<Enum, N>& cases, const Raw& raw, RawOf rawOf) {
    for (const Enum each : cases)
        if (rawOf(each) == raw) return each;
    return std::nullopt;
}
