/*
 * Checks formattedNumber against printf's own results, including text far longer than a fixed
 * buffer would hold.
 */
#include "common/FormattedNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace { namespace ZVR_UNIT_ID {

TEST(FormattedNumber, FormatsOneDoubleAsPrintfDoes) {
    // 54.25 is exact in a double, and printf settles that tie as 54.2.
    EXPECT_EQ(formattedNumber("%.1f", 54.25), "54.2");
    // A negative value that rounds to zero keeps its sign.
    EXPECT_EQ(formattedNumber("%.1f", -0.04), "-0.0");
    EXPECT_EQ(formattedNumber("%g", 0.5), "0.5");
    // %% prints a single percent sign after the number.
    EXPECT_EQ(formattedNumber("%.0f%%", 0.75 * 100), "75%");
}

TEST(FormattedNumber, KeepsTheWholeTextOfAValueWiderThanAnyShortBuffer) {
    const std::string text = formattedNumber("%.1f", 1e300);
    EXPECT_EQ(text.size(), 303u);  // 301 digits, the point and one decimal
    EXPECT_EQ(text.substr(0, 2), "10");
    EXPECT_EQ(text.substr(text.size() - 2), ".0");
}

}}  // namespace ZVR_UNIT_ID
