/*
 * Checks the UTF-16 buffers FileDialogData builds. Filter text is NUL-separated pairs with one
 * extra NUL at the end. The 1024-unit file name buffer holds at most 1000 units of the suggested
 * name, cut only between whole code points, and chosenPath reads it back as UTF-8.
 */
#include "core/ui/FileDialogData.h"
#include "core/ui/WideText.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(FileDialogData, FilterTextIsNulSeparatedAndDoublyTerminated) {
    using namespace std::string_literals;
    EXPECT_EQ(FileDialogData::filterText({{"A", "P"}, {"B", "Q"}}), u"A\0P\0B\0Q\0\0"s);
    EXPECT_EQ(FileDialogData::filterText({}), u"\0"s);
    EXPECT_EQ(FileDialogData::filterText({{"\xE8\xA8\x98 (*.rvq)", "*.rvq"}}), u"\u8A18 (*.rvq)\0*.rvq\0\0"s);
}

TEST(FileDialogData, SuggestedNameIsCutToAThousandUnits) {
    const auto buffer = FileDialogData::fileNameBuffer(std::string(1200, 'x'));
    ASSERT_EQ(buffer.size(), 1024u);
    EXPECT_EQ(FileDialogData::chosenPath(buffer), std::string(1000, 'x'));
}

TEST(FileDialogData, CutNeverSplitsASurrogatePair) {
    // 999 units, then U+1F50A (two units) that would straddle the limit.
    const std::string name = std::string(999, 'x') + "\xF0\x9F\x94\x8A" + "tail";
    const auto buffer = FileDialogData::fileNameBuffer(name);
    EXPECT_EQ(FileDialogData::chosenPath(buffer), std::string(999, 'x'));
    // The NUL directly after the 999 units shows that the pair was dropped whole.
    EXPECT_EQ(buffer[999], u'\0');
    // A pair that fits whole is kept.
    EXPECT_EQ(utf16Prefix(3, "a\xF0\x9F\x94\x8A" "b"), u"a\U0001F50A");
}

}}  // namespace ZVR_UNIT_ID
