#include <gtest/gtest.h>

#include "common/Environment.h"
#include "i18n/NovarkLanguage.h"

// Wine takes the user's language from the Unix locale. The build runs this
// test a second time under LC_ALL=zh_TW.UTF-8 with the expected tag named in
// ZVR8_EXPECT_UI_LANGUAGE; a plain run only shows that the queries answer.
namespace { namespace ZVR_UNIT_ID {

TEST(SystemLanguage, ReadsTheSystemUILanguage) {
    const std::string language = NovarkLanguage::systemUILanguage();
    EXPECT_FALSE(language.empty());
    const auto expected = Environment::variable("ZVR8_EXPECT_UI_LANGUAGE");
    if (!expected) GTEST_SKIP() << "UI language " << language << "; no expectation set";
    EXPECT_EQ(language, *expected);
    EXPECT_TRUE(NovarkLanguage::isTraditionalChinese(language));
    EXPECT_EQ(NovarkLanguage::chooseForSystem({"en-US", "zh-Hant"}, LanguageRule::uiOnly), "zh-Hant");
}

}}  // namespace ZVR_UNIT_ID
