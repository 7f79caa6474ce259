/*
 * Checks the meter command table and its fixed-length frames. A frame is 0x02, the command letter,
 * zero padding and then 0x03. parse accepts only that exact shape at the length asked for.
 */
#include "core/meter/CommandFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace { namespace ZVR_UNIT_ID {

TEST(MeterCommand, LettersInDeclarationOrderAndControls) {
    std::string letters;
    for (auto command : allMeterCommands) {
        letters.push_back(char(letter(command)));
        EXPECT_EQ(meterCommandFromLetter(letter(command)), command);
    }
    // Letters come in allMeterCommands order. The lookup is case-sensitive, so 'Y' is unknown
    // while 'y' is a command.
    EXPECT_EQ(letters, "AKCFLMNEPyn");
    std::string controls;
    for (auto command : allMeterCommands)
        if (isControl(command)) controls.push_back(char(letter(command)));
    EXPECT_EQ(controls, "CFLMNE");
    EXPECT_EQ(meterCommandFromLetter('Y'), std::nullopt);
    EXPECT_EQ(meterCommandFromLetter(0x00), std::nullopt);
    EXPECT_EQ(name(MeterCommand::timeWeighting), "timeWeighting");
}

TEST(CommandFrame, BuildsFramesOfEveryLength) {
    // The length counts both markers: at 8 the letter sits at index 1, padding fills 2 to 6, and
    // 0x03 sits at 7. At 3 there is no padding.
    EXPECT_EQ(CommandFrame::build(MeterCommand::read, 8), (Bytes{0x02, 0x41, 0, 0, 0, 0, 0, 0x03}));
    EXPECT_EQ(CommandFrame::build(MeterCommand::read, 10), (Bytes{0x02, 0x41, 0, 0, 0, 0, 0, 0, 0, 0x03}));
    EXPECT_EQ(CommandFrame::build('y', 3), (Bytes{0x02, 0x79, 0x03}));
    EXPECT_EQ(CommandFrame::zeroFilled(10), Bytes(10, 0));
    EXPECT_EQ(CommandFrame::zeroFilled(0), Bytes{});
}

TEST(CommandFrame, ParsesOnlyWellFormedFramesOfTheExpectedLength) {
    for (auto command : allMeterCommands)
        for (int length : {8, 10})
            EXPECT_EQ(CommandFrame::parse(CommandFrame::build(command, length), length), letter(command));

    const Bytes read8 = CommandFrame::build(MeterCommand::read, 8);
    EXPECT_EQ(CommandFrame::parse(read8, 10), std::nullopt);
    // Any non-zero padding byte rejects the frame.
    for (std::size_t i = 2; i <= 6; ++i) {
        Bytes dirty = read8;
        dirty[i] = 0x01;
        EXPECT_EQ(CommandFrame::parse(dirty, 8), std::nullopt) << i;
    }
    Bytes badStart = read8, badEnd = read8;
    badStart[0] = 0x03;
    badEnd[7] = 0x02;
    EXPECT_EQ(CommandFrame::parse(badStart, 8), std::nullopt);
    EXPECT_EQ(CommandFrame::parse(badEnd, 8), std::nullopt);
    // parse returns the letter byte without checking that it names a command, so 0x00 passes even
    // though meterCommandFromLetter rejects it.
    EXPECT_EQ(CommandFrame::parse(Bytes{0x02, 0x00, 0, 0, 0, 0, 0, 0x03}, 8), 0x00);
}

}}  // namespace ZVR_UNIT_ID
