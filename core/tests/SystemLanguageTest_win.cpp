#include <gtest/gtest.h>

#include "common/Environment.h"
#include "core/text/L10n.h"

// Run a second time by the build under LC_ALL=zh_TW.UTF-8 (see
// core/CMakeLists.txt): the service then boots in Traditional Chinese from
// the shipped files that the search finds above the test program.
namespace { namespace ZVR_UNIT_ID {

TEST(SystemLanguage, BootsInTheSystemLanguage) {
    if (!Environment::variable("ZVR8_EXPECT_UI_LANGUAGE")) GTEST_SKIP() << "no expectation set";
    L10n service;
    EXPECT_EQ(service.boot(), "zh-Hant");
    EXPECT_EQ(service.fontName(), "Microsoft JhengHei UI");
    EXPECT_EQ(service.lookup(StringKey::dialogCancel), "取消");
}

}}  // namespace ZVR_UNIT_ID
