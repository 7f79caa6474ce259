/*
 * Checks that ElementId::indexAfter yields the number after a given prefix only when everything
 * after it is decimal digits, with no sign or space, that fit in std::int64_t.
 */
#include "core/ui/ElementId.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(ElementId, IndexAfterTakesOnlyWholeDecimalDigits) {
    const struct {
        std::string_view id;
        std::optional<std::int64_t> index;
    } cases[] = {
        {"row:0", 0},
        {"row:42", 42},
        {"row:9223372036854775807", INT64_MAX},
        {"row:9223372036854775808", std::nullopt},  // does not fit
        {"row:", std::nullopt},
        {"row:-1", std::nullopt},
        {"row:+1", std::nullopt},
        {"row: 1", std::nullopt},
        {"row:1a", std::nullopt},
        {"group:1", std::nullopt},  // another prefix
        {"ro", std::nullopt},
    };
    // Streaming the id names the failing row.
    for (const auto& c : cases) EXPECT_EQ(ElementId::indexAfter(c.id, "row:"), c.index) << c.id;
}

}}  // namespace ZVR_UNIT_ID
