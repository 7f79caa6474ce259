#pragma once

#include <cstddef>
#include <functional>

// Folds the hash of one more field into a running seed, so the chart's value
// types can be hashed over all of their fields in declaration order.
template <typename T>
void chartHashCombine(std::size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}
