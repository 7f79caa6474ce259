/*
 * Pins the disabled color's ARGB value and the hover fill alpha, and checks that pick returns its
 * second argument for true and its third for false.
 */
#include "Win32Kit/Color.h"
#include "core/ui/InteractionStyle.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(InteractionStyle, ConstantsAndPick) {
    EXPECT_EQ(InteractionStyle::disabledColor.argb, 0xFFC2C6CCu);
    EXPECT_EQ(InteractionStyle::hoverFillAlpha, 0x14);
    EXPECT_EQ(InteractionStyle::pick(true, Color::white, Color::black), Color::white);
    EXPECT_EQ(InteractionStyle::pick(false, Color::white, Color::black), Color::black);
}

}}  // namespace ZVR_UNIT_ID
