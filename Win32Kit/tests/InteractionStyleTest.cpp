#include "Win32Kit/InteractionStyle.h"
#include "Win32Kit/tests/DrawingTestSupport.h"

namespace {

class InteractionStyleDrawing : public DrawingTest {};

TEST_F(InteractionStyleDrawing, PressedFillIsTheDarkenedColour) {
    OffscreenBitmap bitmap(60, 40);
    bitmap.canvas().clear(Color::white);
    InteractionStyle::drawPressed(bitmap.canvas(), {10, 10, 40, 20}, 8, Color(0xFF3366CCu));
    EXPECT_EQ(pixel(bitmap, 30, 20), 0xFF2B56ABu);
    EXPECT_EQ(pixel(bitmap, 11, 11), Color::white.argb);  // the rounded corner
}

TEST(InteractionStyle, ConstantsAndPick) {
    EXPECT_EQ(InteractionStyle::disabledColor.argb, 0xFFC2C6CCu);
    EXPECT_EQ(InteractionStyle::hoverFillAlpha, 0x14);
    EXPECT_EQ(InteractionStyle::pick(true, Color::white, Color::black), Color::white);
    EXPECT_EQ(InteractionStyle::pick(false, Color::white, Color::black), Color::black);
}

}  // namespace
