/*
 * Serves the two tables from ZoneTablesData.inc. On first call each is hashed into a lookup keyed
 * by the tables' own string_views; these statics are built once, thread-safely, and are only read
 * afterwards.
 */
#include "localtime/ZoneTables.h"

#include <unordered_map>
#include <unordered_set>

namespace {

#include "localtime/ZoneTablesData.inc"

}  // namespace

namespace ZoneTables {

std::optional<std::string_view> ianaIdentifier(std::string_view windowsKey) {
    static const std::unordered_map<std::string_view, std::string_view> map = [] {
        std::unordered_map<std::string_view, std::string_view> m;
        // emplace keeps the first row for a repeated Windows key, so ianaIdentifier ignores later
        // duplicates while keyTable still lists them.
        for (const KeyRow& row : keyRows) m.emplace(row.windowsKey, row.ianaIdentifier);
        return m;
    }();
    auto it = map.find(windowsKey);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

bool isFormatterSafe(std::string_view ianaIdentifier) {
    static const std::unordered_set<std::string_view> set(std::begin(safeNames), std::end(safeNames));
    return set.contains(ianaIdentifier);
}

std::span<const KeyRow> keyTable() { return keyRows; }

std::span<const std::string_view> formatterSafeNames() { return safeNames; }

}  // namespace ZoneTables
