/*
 * Checks that PrinterSelection::devNames packs a device name into a block of 16-bit little-endian
 * units: three string offsets, a zero unit, then the strings. It also checks that deviceName reads
 * the name back, but gives an empty string for null, for a block too short for its header, or for
 * an unterminated name.
 */
#include "core/ui/PrinterSelection.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(PrinterSelection, DevNamesOfATenUnitName) {
    const auto block = PrinterSelection::devNames("PDF-Writer");
    ASSERT_EQ(block.size(), 34u);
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

}}  // namespace ZVR_UNIT_ID
