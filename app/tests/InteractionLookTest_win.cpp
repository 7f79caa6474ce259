// The hover look drawn through the kit's GDI+ canvas, read back pixel by
// pixel: what the portable drawing hands on is what GDI+ makes of it.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/InteractionLook.h"

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

class InteractionLookDrawing : public DrawingTest {
protected:
    // The strongest alpha along the top edge, where the outline runs.
    static std::uint32_t outlineAlpha(const OffscreenBitmap& bitmap) {
        std::uint32_t strongest = 0;
        for (int y = 8; y <= 12; ++y) strongest = std::max(strongest, pixel(bitmap, 30, y) >> 24);
        return strongest;
    }
};

TEST_F(InteractionLookDrawing, HoverFillReplacesAlphaAndOutlineKeepsIt) {
    struct Case {
        std::uint32_t colour;
        std::uint32_t outlineMin, outlineMax;
    };
    // Where the outline covers the fill fully its alpha composes over the
    // fill's: 0x80 over 0x14 is about 0x8A, and never the fill alpha times
    // the colour's.
    for (const Case& c : {Case{0xFF3366CC, 0xC0, 0xFF}, Case{0x803366CC, 0x50, 0x8C}}) {
        OffscreenBitmap bitmap(60, 40);
        bitmap.canvas().clear(Color::transparent);
        CanvasDrawTarget target(bitmap.canvas());
        InteractionLook::drawHover(target, {10, 10, 40, 20}, 4, Color(c.colour));
        EXPECT_TRUE(channelsNear(pixel(bitmap, 30, 20), 0x143366CC, 1)) << std::hex << pixel(bitmap, 30, 20);
        const std::uint32_t outline = outlineAlpha(bitmap);
        EXPECT_GE(outline, c.outlineMin) << std::hex << c.colour;
        EXPECT_LE(outline, c.outlineMax) << std::hex << c.colour;
        EXPECT_EQ(pixel(bitmap, 30, 35), 0u);
    }
}

}}  // namespace ZVR_UNIT_ID
