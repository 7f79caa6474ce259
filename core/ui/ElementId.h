#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Element ids name what a click hits: a group, a colon and a name or a
// decimal index ("row:12", "port:0", "logiv:3").
namespace ElementId {

// The index after the prefix; none when the id has another prefix or the rest
// is not all decimal digits (no sign) or does not fit.
std::optional<std::int64_t> indexAfter(std::string_view id, std::string_view prefix);

}  // namespace ElementId
