/*
 * Checks that SystemRandom::bytes gives the length asked for and fresh output on each call.
 */
#include "common/SystemRandom.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(SystemRandom, GivesTheCountAskedForAndDiffersEachTime) {
    EXPECT_EQ(SystemRandom::bytes(0), "");
    const std::string first = SystemRandom::bytes(32), second = SystemRandom::bytes(32);
    EXPECT_EQ(first.size(), 32u);
    // Two 32-byte draws would be equal by chance only once in 2^256.
    EXPECT_NE(first, second);
}

}}  // namespace ZVR_UNIT_ID
