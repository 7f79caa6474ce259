/*
 * Checks that Environment sets, reads and removes a variable that holds non-ASCII UTF-8.
 */
#include "common/Environment.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(Environment, SetsReadsAndRemovesUnicodeValues) {
    const std::string name = "ZVR8_TEST_VARIABLE";
    const std::string value = "C:\\Users\\\xE7\x8E\x8B\\NOVARK";
    Environment::setVariable(name, value);
    EXPECT_EQ(Environment::variable(name), value);
    // An empty value is still set, and it reads back as an empty string rather than as none.
    Environment::setVariable(name, std::string());
    EXPECT_EQ(Environment::variable(name), std::string());
    // Passing none removes the variable.
    Environment::setVariable(name, std::nullopt);
    EXPECT_EQ(Environment::variable(name), std::nullopt);
}

}}  // namespace ZVR_UNIT_ID
