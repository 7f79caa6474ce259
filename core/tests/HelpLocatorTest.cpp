/*
 * Tests help topics and HelpLocator's path rules. The locator takes the program folder, the
 * working directory and an environment map as arguments, so these cases need neither a filesystem
 * nor the real environment. Topic addresses put Chinese under topics/ directly and every other
 * language under topics/en/.
 */
#include "core/settings/HelpLocator.h"

#include <gtest/gtest.h>

#include "core/settings/AppInfo.h"

namespace { namespace ZVR_UNIT_ID {

TEST(HelpTopic, RawValuesMatchExactly) {
    ASSERT_EQ(allHelpTopics.size(), 15u);
    for (HelpTopic topic : allHelpTopics) EXPECT_EQ(helpTopicFromRaw(rawValue(topic)), topic);
    // Matching is exact: "FAQ" is refused even though the faq topic exists.
    EXPECT_EQ(helpTopicFromRaw("FAQ"), std::nullopt);
    EXPECT_EQ(helpTopicFromRaw(""), std::nullopt);
    EXPECT_EQ(helpTopicFileName(HelpTopic::quickstart), "quickstart.htm");
    EXPECT_EQ(AppInfo::name, "NOVARK ZVR-8");
}

TEST(HelpLocator, TopicAddressesFollowTheLanguage) {
    EXPECT_EQ(HelpLocator::chmTopic("zh-Hant", HelpTopic::index), "::/topics/index.htm");
    // The language code is compared without regard to case.
    EXPECT_EQ(HelpLocator::chmTopic("ZH-HANT", HelpTopic::faq), "::/topics/faq.htm");
    EXPECT_EQ(HelpLocator::chmTopic("en-US", HelpTopic::index), "::/topics/en/index.htm");
    // A language without help of its own, such as ja, uses the English folder.
    EXPECT_EQ(HelpLocator::chmTopic("ja", HelpTopic::print), "::/topics/en/print.htm");
    EXPECT_EQ(HelpLocator::looseTopicPath("en-US", HelpTopic::index), "help/topics/en/index.htm");
    EXPECT_EQ(HelpLocator::looseTopicPath("zh-TW", HelpTopic::live), "help/topics/live.htm");
    // An empty language code falls back to the English folder.
    EXPECT_EQ(HelpLocator::languageFolder(""), "en/");
}

TEST(HelpLocator, HelpFileCandidatesInSearchOrder) {
    const std::map<std::string, std::string> none;
    EXPECT_EQ(HelpLocator::chmCandidates(std::string("C:\\Apps\\ZVR8"), "D:\\work", none),
              (std::vector<std::string>{"C:\\Apps\\ZVR8\\help\\ZVR8.chm", "C:\\Apps\\Resources\\help\\ZVR8.chm",
                                        "D:\\work\\Resources\\help\\ZVR8.chm", "D:\\work\\help\\ZVR8.chm"}));
    // A non-empty ZVR8_HELP_DIR comes first. The program folder is kept as given in its own
    // candidate, and the candidates built from its parents use backslashes.
    EXPECT_EQ(HelpLocator::chmCandidates(std::string("C:/a/b/c/"), "W:", {{"ZVR8_HELP_DIR", "E:\\docs\\"}}),
              (std::vector<std::string>{"E:\\docs\\ZVR8.chm", "C:/a/b/c\\help\\ZVR8.chm",
                                        "C:\\a\\b\\c\\Resources\\help\\ZVR8.chm", "C:\\a\\b\\Resources\\help\\ZVR8.chm",
                                        "C:\\a\\Resources\\help\\ZVR8.chm", "W:\\Resources\\help\\ZVR8.chm",
                                        "W:\\help\\ZVR8.chm"}));
    // An empty ZVR8_HELP_DIR is ignored, and without a program folder only the two
    // working-directory candidates remain.
    EXPECT_EQ(HelpLocator::chmCandidates(std::nullopt, "D:\\w", {{"ZVR8_HELP_DIR", ""}}),
              (std::vector<std::string>{"D:\\w\\Resources\\help\\ZVR8.chm", "D:\\w\\help\\ZVR8.chm"}));
    // The walk up through parent folders is bounded: a nine-level path gives nine candidates in
    // all.
    EXPECT_EQ(HelpLocator::chmCandidates(std::string("C:\\1\\2\\3\\4\\5\\6\\7\\8\\9"), "D:", none).size(), 9u);
}

TEST(HelpLocator, LooseRootsAreTheProgramFolderItsParentsAndTheWorkingDirectory) {
    // The program folder comes first as given, then its parents with backslashes, then the working
    // directory.
    EXPECT_EQ(HelpLocator::looseRoots(std::string("C:/Apps/ZVR8/bin"), "D:\\w"),
              (std::vector<std::string>{"C:/Apps/ZVR8/bin", "C:\\Apps\\ZVR8", "C:\\Apps", "D:\\w"}));
    EXPECT_EQ(HelpLocator::looseRoots(std::nullopt, "D:\\w"), (std::vector<std::string>{"D:\\w"}));
    EXPECT_EQ(HelpLocator::looseRoots(std::string("C:\\1\\2\\3\\4\\5\\6\\7\\8\\9"), "D:").size(), 8u);
}

}}  // namespace ZVR_UNIT_ID
