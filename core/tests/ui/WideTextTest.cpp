/*
 * Checks that a UTF-16 C string stops at its NUL, replaces a lone surrogate, reads null as empty,
 * and that a wide argument ends in NUL.
 */
#include "core/ui/WideText.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(WideText, CStringEndsAtNulAndReplacesIllFormedUnits) {
    const char16_t units[] = {u'a', 0xD800, u'b', 0, u'c', 0};
    EXPECT_EQ(stringFromWideCString(units), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(stringFromWideCString(nullptr), "");
    EXPECT_EQ(wideArgument("ab"), std::u16string(u"ab\0", 3));
}

}}  // namespace ZVR_UNIT_ID
