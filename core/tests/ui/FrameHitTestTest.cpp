/*
 * Table test of frameHitTest, which classifies a client-area point as a resize edge or corner, the
 * caption, or plain client. The cases pin the boundaries: x = 94 is the right band and 93 is not,
 * y = 45 is the last caption row, a side band wins over the caption, and the caption-button flag
 * makes a point client, even at a corner.
 */
#include "core/ui/FrameHitTest.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

struct HitCase {
    const char* name;
    int x, y;
    bool onButton;
    FrameHit expected;
};

class FrameHitTable : public testing::TestWithParam<HitCase> {};

// A 100 × 200 client area, 6-pixel bands, a 46-pixel title bar.
TEST_P(FrameHitTable, ClassifiesThePoint) {
    const HitCase& c = GetParam();
    FrameHitQuery q;
    q.x = c.x, q.y = c.y, q.width = 100, q.height = 200, q.onCaptionButton = c.onButton;
    EXPECT_EQ(frameHitTest(q), c.expected);
}

// The generator turns each case's name into its test name, so names must stay unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameHitTable,
    testing::Values(HitCase{"topLeftInsideTitleBar", 3, 3, false, FrameHit::topLeft},
                    HitCase{"buttonAtTheCorner", 3, 3, true, FrameHit::client},
                    HitCase{"top", 50, 5, false, FrameHit::top},
                    HitCase{"topRight", 94, 0, false, FrameHit::topRight},
                    HitCase{"right", 94, 100, false, FrameHit::right},
                    HitCase{"notYetRight", 93, 100, false, FrameHit::client},
                    HitCase{"left", 5, 100, false, FrameHit::left},
                    HitCase{"bottom", 50, 194, false, FrameHit::bottom},
                    HitCase{"aboveBottom", 50, 193, false, FrameHit::client},
                    HitCase{"bottomLeft", 0, 199, false, FrameHit::bottomLeft},
                    HitCase{"bottomRight", 99, 199, false, FrameHit::bottomRight},
                    HitCase{"lastCaptionRow", 50, 45, false, FrameHit::caption},
                    HitCase{"belowCaption", 50, 46, false, FrameHit::client},
                    HitCase{"captionButton", 50, 20, true, FrameHit::client},
                    HitCase{"leftBandWinsOverCaption", 2, 20, false, FrameHit::left}),
    [](const auto& info) { return std::string(info.param.name); });

}}  // namespace ZVR_UNIT_ID
