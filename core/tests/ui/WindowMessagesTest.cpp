#include "core/ui/WindowMessages.h"

#include "core/ui/CursorKind.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace WindowMessages;
// The message's own point, not the drawing point a neighbouring file of the
// unit may have declared.
using WindowMessages::Point;

TEST(WindowMessages, PointsAreSignedSixteenBitHalves) {
    const Point p = pointFromLParam(static_cast<std::int64_t>(0xFFF6'0010));  // (16, -10)
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, -10);
    const Point q = pointFromLParam(static_cast<std::int64_t>(0x0002'FFFE));
    EXPECT_EQ(q.x, -2);
    EXPECT_EQ(q.y, 2);
}

TEST(WindowMessages, WheelDeltaIsSignedNotches) {
    EXPECT_DOUBLE_EQ(wheelNotches(0xFF10'0000), -2.0);  // delta -240
    EXPECT_DOUBLE_EQ(wheelNotches(0x0078'0001), 1.0);   // key state in the low word is ignored
    EXPECT_DOUBLE_EQ(wheelNotches(0x003C'0000), 0.5);
}

TEST(WindowMessages, CaptionIdsMapToActions) {
    EXPECT_EQ(captionAction(std::nullopt), CaptionAction::press);
    EXPECT_EQ(captionAction("min"), CaptionAction::minimize);
    EXPECT_EQ(captionAction("max"), CaptionAction::toggleMaximize);
    EXPECT_EQ(captionAction("close"), CaptionAction::close);
    EXPECT_EQ(captionAction("rec:zoom"), CaptionAction::ignore);
}

TEST(CharDecoder, DeliversWholeCharactersOnly) {
    CharDecoder decoder;
    EXPECT_EQ(decoder.feed('a'), "a");
    EXPECT_EQ(decoder.feed(0x8A18), "\xE8\xA8\x98");
    // U+1F50A arrives as its two halves.
    EXPECT_EQ(decoder.feed(0xD83D), std::nullopt);
    EXPECT_EQ(decoder.feed(0xDD0A), "\xF0\x9F\x94\x8A");
    // A low half alone, a high half followed by no low half, beyond Unicode.
    EXPECT_EQ(decoder.feed(0xDC00), std::nullopt);
    EXPECT_EQ(decoder.feed(0xD800), std::nullopt);
    EXPECT_EQ(decoder.feed('b'), "b");
    EXPECT_EQ(decoder.feed(0xDC00), std::nullopt);
    EXPECT_EQ(decoder.feed(0x110000), std::nullopt);
    EXPECT_EQ(decoder.feed(0x1F50A), "\xF0\x9F\x94\x8A");
}

TEST(WindowMessagesDeath, CodesBeyondThirtyTwoBitsTrap) {
    EXPECT_DEATH(codeFromWParam(0x8000'0000ull), "32-bit");
    CharDecoder decoder;
    EXPECT_DEATH(decoder.feed(0x1'0000'0000ull), "32 bits");
}

TEST(CursorKind, RawValuesAreSystemCursorIds) {
    EXPECT_EQ(cursorKindFromRaw(32512), CursorKind::arrow);
    EXPECT_EQ(cursorKindFromRaw(32643), CursorKind::sizeNESW);
    EXPECT_EQ(cursorKindFromRaw(32649), CursorKind::hand);
    EXPECT_EQ(cursorKindFromRaw(32514), std::nullopt);  // IDC_WAIT is not offered
    EXPECT_EQ(cursorKindFromRaw(0), std::nullopt);
}

}}  // namespace ZVR_UNIT_ID
