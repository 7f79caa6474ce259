/*
 * Checks the plain data behind the native dialogs: FileDialogData's UTF-16 filter text and file
 * name buffer, the WideText conversions between UTF-8 and NUL-terminated UTF-16, and the byte
 * block that PrinterSelection::devNames builds and deviceName reads back.
 */
#include "core/ui/FileDialogData.h"
#include "core/ui/PrinterSelection.h"
#include "core/ui/WideText.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogData, FilterTextIsNulSeparatedAndDoublyTerminated) {
    using namespace std::string_literals;
    // Every description and pattern ends in a NUL and the list gets one more; an empty list is a
    // single NUL.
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
    EXPECT_EQ(buffer[999], u'\0');
    // A pair that fits whole is kept.
    EXPECT_EQ(utf16Prefix(3, "a\xF0\x9F\x94\x8A" "b"), u"a\U0001F50A");
}

TEST(WideText, CStringEndsAtNulAndReplacesIllFormedUnits) {
    // 0xD800 has no low surrogate after it, so it becomes U+FFFD; reading stops at the first NUL
    // and never reaches 'c'.
    const char16_t units[] = {u'a', 0xD800, u'b', 0, u'c', 0};
    EXPECT_EQ(stringFromWideCString(units), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(stringFromWideCString(nullptr), "");
    EXPECT_EQ(wideArgument("ab"), std::u16string(u"ab\0", 3));
}

TEST(PrinterSelection, DevNamesOfATenUnitName) {
    const auto block = PrinterSelection::devNames("PDF-Writer");
    ASSERT_EQ(block.size(), 34u);
    // Units are little-endian byte pairs. Units 0 to 2 hold unit offsets to three strings, unit 3
    // is 0, the name fills units 5 to 14, and 17 units make 34 bytes.
    const auto unit = [&](std::size_t i) { return block[2 * i] | (block[2 * i + 1] << 8); };
    EXPECT_EQ(unit(0), 4);
    EXPECT_EQ(unit(1), 5);
    EXPECT_EQ(unit(2), 16);
    EXPECT_EQ(unit(3), 0);
    EXPECT_EQ(unit(4), 0);
    EXPECT_EQ(unit(5), 'P');
    EXPECT_EQ(unit(14), 'r');
    EXPECT_EQ(unit(15), 0);
    EXPECT_EQ(unit(16), 0);
    EXPECT_EQ(PrinterSelection::deviceName(block.data(), block.size()), "PDF-Writer");
}

TEST(PrinterSelection, DeviceNameOfABrokenBlockIsEmpty) {
    auto block = PrinterSelection::devNames("abc");
    block.resize(2 * 7);  // cut before the name's NUL
    EXPECT_EQ(PrinterSelection::deviceName(block.data(), block.size()), "");
    EXPECT_EQ(PrinterSelection::deviceName(block.data(), 4), "");
    EXPECT_EQ(PrinterSelection::deviceName(nullptr, 0), "");
}

}  // namespace
