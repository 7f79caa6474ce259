#pragma once

#include <optional>
#include <span>
#include <string_view>

// The two fixed tables of the zone resolution: Windows zone keys to IANA
// identifiers, and the IANA identifiers that the date library's formatters
// accept as they are. Both are hashed once on first use; any thread.
namespace ZoneTables {

struct KeyRow {
    std::string_view windowsKey;
    std::string_view ianaIdentifier;
};

// Exact, case-sensitive match of the whole key.
std::optional<std::string_view> ianaIdentifier(std::string_view windowsKey);
// Exact, case-sensitive membership.
bool isFormatterSafe(std::string_view ianaIdentifier);

std::span<const KeyRow> keyTable();
std::span<const std::string_view> formatterSafeNames();

}  // namespace ZoneTables
