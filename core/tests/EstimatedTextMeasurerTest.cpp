#include "core/ui/EstimatedTextMeasurer.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(EstimatedTextMeasurer, CountsUserPerceivedCharacters) {
    EstimatedTextMeasurer measurer;
    struct Case {
        const char* text;
        double characters;
    } cases[] = {
        {"", 0},
        {"Leq", 3},
        {"e\xCC\x81", 1},                  // e with a combining acute accent
        {"\xE7\xB9\x81\xE9\xAB\x94", 2},   // two CJK characters
        {"\xF0\x9F\x87\xB9\xF0\x9F\x87\xBC", 1},  // a flag: two regional indicators
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(measurer.measureText(c.text, 12, false, "Segoe UI"), c.characters * 12 * 0.75) << c.text;
}

}}  // namespace ZVR_UNIT_ID
