#pragma once

#include <array>
#include <string_view>

// The application's fixed texts, the same in every language.
namespace AppInfo {

inline constexpr std::string_view name = "NOVARK ZVR-8";
inline constexpr std::string_view product = "ZVR-8";
inline constexpr std::string_view version = "1.0.2";
// The languages the product ships with, in this order.
inline constexpr std::array<std::string_view, 2> languageCodes{"zh-Hant", "en-US"};

}  // namespace AppInfo
