#include "Win32Kit/Canvas.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/tests/DrawingTestSupport.h"

#include <algorithm>
#include <string>

namespace { namespace ZVR_UNIT_ID {

// Wine's replacement fonts are not Windows' fonts: widths are compared with
// each other and with the ink that was drawn, never with fixed numbers.
constexpr const char* family = "Segoe UI";
constexpr const char* missingFamily = "No Such Font ZVR8";
constexpr Color ink{0xFF000000u};

struct InkBounds {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool empty() const { return right < left; }
};

class CanvasText : public DrawingTest {
protected:
    static constexpr int width = 300;
    static constexpr int height = 120;

    void SetUp() override {
        DrawingTest::SetUp();
        bitmap = std::make_unique<OffscreenBitmap>(width, height);
        bitmap->canvas().clear(Color::white);
    }
    void TearDown() override {
        bitmap.reset();
        DrawingTest::TearDown();
    }

    Canvas& canvas() { return bitmap->canvas(); }

    InkBounds inkBounds() const {
        InkBounds b{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((pixel(*bitmap, x, y) & 0xFF) < 0xC0) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    InkBounds drawn(const std::string& text, const Rect& box, HAlign h, HAlign v, bool noWrap = true,
                    double size = 20) {
        canvas().clear(Color::white);
        canvas().drawText(text, box, size, ink, false, h, v, family, noWrap);
        return inkBounds();
    }

    std::unique_ptr<OffscreenBitmap> bitmap;
};

TEST_F(CanvasText, MeasuredWidthsGrowWithTheText) {
    const double narrow = canvas().measureText("iiii", 20, false, family);
    const double wide = canvas().measureText("WWWW", 20, false, family);
    const double twice = canvas().measureText("WWWWWWWW", 20, false, family);
    const double larger = canvas().measureText("WWWW", 40, false, family);
    EXPECT_GT(narrow, 0);
    EXPECT_LT(narrow, wide);
    EXPECT_GT(twice, 1.6 * wide);
    EXPECT_LT(twice, 2.4 * wide);
    EXPECT_GT(larger, 1.6 * wide);
    EXPECT_GE(canvas().measureText("WWWW", 20, true, family), wide);
}

TEST_F(CanvasText, MeasuringWithoutTheFamilyEstimatesFromCharacters) {
    EXPECT_DOUBLE_EQ(canvas().measureText("Hello", 12, false, missingFamily), 45.0);
    // User-perceived characters: "e" with a combining acute counts once.
    EXPECT_DOUBLE_EQ(canvas().measureText("Cafe\u0301", 12, true, missingFamily), 36.0);
    EXPECT_DOUBLE_EQ(canvas().measureText("", 12, false, missingFamily), 0.0);
    EXPECT_DOUBLE_EQ(canvas().measureText("", 12, false, family), 0.0);
}

TEST_F(CanvasText, DrawnTextStaysInsideItsBoxAndMatchesItsMeasure) {
    const Rect box{20, 30, 260, 40};
    const std::string text = "Leq 88.8 dB";
    const double measured = canvas().measureText(text, 20, false, family);
    const InkBounds b = drawn(text, box, HAlign::near, HAlign::near);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.left, box.x);
    EXPECT_GE(b.top, box.y);
    EXPECT_LE(b.bottom, box.maxY());
    // The ink spans most of the measured width and never more than it.
    const int span = b.right - b.left + 1;
    EXPECT_LE(span, measured + 1);
    EXPECT_GT(span, 0.7 * measured);
    EXPECT_LE(b.right, box.x + measured + 1);
}

// A part of a text lies where it is drawn: its span starts after the
// padding the measured width includes, and the ink of the whole text runs
// from its first character's span to its last one's.
TEST_F(CanvasText, SpansLieUnderTheGlyphsWithoutThePadding) {
    const Rect box{20, 30, 260, 40};
    const std::string text = "HEH";
    const double measured = canvas().measureText(text, 20, false, family);
    const TextMeasurer::Span whole = canvas().measureSpan(text, 0, 3, 20, false, family);
    const TextMeasurer::Span first = canvas().measureSpan(text, 0, 1, 20, false, family);
    const TextMeasurer::Span middle = canvas().measureSpan(text, 1, 2, 20, false, family);
    const TextMeasurer::Span last = canvas().measureSpan(text, 2, 3, 20, false, family);
    EXPECT_GT(whole.x, 0);  // the leading padding
    EXPECT_LT(whole.width, measured - 1);
    EXPECT_NEAR(whole.x + whole.width, measured - whole.x, 1);  // as much padding after the text
    EXPECT_NEAR(first.x, whole.x, 0.01);
    EXPECT_NEAR(middle.x, first.x + first.width, 0.5);
    EXPECT_NEAR(last.x + last.width, whole.x + whole.width, 0.5);
    const InkBounds b = drawn(text, box, HAlign::near, HAlign::near);
    ASSERT_FALSE(b.empty());
    // "H" and "E" start and end with straight stems: the ink meets the spans.
    EXPECT_NEAR(b.left, box.x + first.x, 2.5);
    EXPECT_NEAR(b.right + 1, box.x + last.x + last.width, 2.5);
    // Without the family, the estimate of the text before the part and the part.
    const TextMeasurer::Span estimated = canvas().measureSpan("Hello", 1, 3, 12, false, missingFamily);
    EXPECT_DOUBLE_EQ(estimated.x, 9.0);
    EXPECT_DOUBLE_EQ(estimated.width, 18.0);
}

TEST_F(CanvasText, AlignmentPlacesTheTextInItsBox) {
    const Rect box{20, 10, 260, 100};
    const InkBounds nearTop = drawn("Auto", box, HAlign::near, HAlign::near);
    const InkBounds centred = drawn("Auto", box, HAlign::center, HAlign::center);
    const InkBounds farBottom = drawn("Auto", box, HAlign::far, HAlign::far);
    ASSERT_FALSE(nearTop.empty());
    ASSERT_FALSE(centred.empty());
    ASSERT_FALSE(farBottom.empty());

    EXPECT_LT(nearTop.right, box.midX());
    EXPECT_LT(centred.left, box.midX());
    EXPECT_GT(centred.right, box.midX());
    EXPECT_GT(farBottom.left, box.midX());
    EXPECT_LE(farBottom.right, box.maxX());

    EXPECT_LT(nearTop.bottom, box.midY());
    EXPECT_LT(centred.top, box.midY());
    EXPECT_GT(centred.bottom, box.midY());
    EXPECT_GT(farBottom.top, box.midY());
    EXPECT_LE(farBottom.bottom, box.maxY());
}

TEST_F(CanvasText, TextWrapsInsideItsBoxUnlessNoWrapIsSet) {
    const std::string text = "NO SIGNAL OVER UNDER FULL";
    const Rect narrow{10, 5, 80, 110};
    const InkBounds wrapped = drawn(text, narrow, HAlign::near, HAlign::near, false);
    ASSERT_FALSE(wrapped.empty());
    EXPECT_LE(wrapped.right, narrow.maxX());
    EXPECT_GT(wrapped.bottom - wrapped.top, 30);  // more than one line

    const InkBounds single = drawn(text, narrow, HAlign::near, HAlign::near, true);
    ASSERT_FALSE(single.empty());
    EXPECT_LT(single.bottom - single.top, 30);  // one line
}

// A line that does not wrap is drawn whole however narrow its box: the ink
// of its last glyph lies where it lies in a box wide enough, and a box as
// wide as the text's measure shows all of it.
TEST_F(CanvasText, NoWrapTextRunsPastItsBoxWhole) {
    struct Case {
        const char* text;
        double boxShare;  // the box's width as a share of the measured width
        HAlign align;
    };
    const Case cases[] = {
        {"Level (dBA)", 0.5, HAlign::center}, {"72.7 dBA", 0.6, HAlign::center},
        {"Source: Meter memory, Group 1", 0.4, HAlign::near}, {"13:18:44", 1.0, HAlign::near},
        {"13:18:44", 0.3, HAlign::near},     {"Start: 2026-03-14 09:00:00", 0.98, HAlign::far},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double measured = canvas().measureText(c.text, 16, false, family);
        const double boxWidth = c.boxShare * measured;
        // Placed so that the whole line stays on the bitmap.
        const double x = c.align == HAlign::near ? 10 : c.align == HAlign::center ? 150 - boxWidth / 2
                                                                                 : 290 - boxWidth;
        const Rect box{x, 30, boxWidth, 40};
        // The same line in a box wide enough for it, placed so that its
        // alignment puts the line where the narrow box does.
        const double roomy = 2 * measured + 40;
        const double offset = c.align == HAlign::near ? 0 : c.align == HAlign::center ? (roomy - boxWidth) / 2
                                                                                     : roomy - boxWidth;
        const InkBounds whole =
            drawn(c.text, Rect{box.x - offset, box.y, roomy, box.h}, c.align, HAlign::near, true, 16);
        const InkBounds cut = drawn(c.text, box, c.align, HAlign::near, true, 16);
        ASSERT_FALSE(whole.empty());
        ASSERT_FALSE(cut.empty());
        EXPECT_NEAR(cut.left, whole.left, 1);
        EXPECT_NEAR(cut.right, whole.right, 1);
    }
}

TEST_F(CanvasText, MissingFamilyDrawsNothing) {
    canvas().drawText("NO SIGNAL", {0, 0, 300, 120}, 30, ink, true, HAlign::near, HAlign::near, missingFamily,
                      false);
    EXPECT_TRUE(inkBounds().empty());
}

TEST_F(CanvasText, BoldAndChineseTextDraw) {
    const InkBounds bold = [&] {
        canvas().clear(Color::white);
        canvas().drawText("FAST", {10, 10, 280, 50}, 24, ink, true, HAlign::near, HAlign::near, family, true);
        return inkBounds();
    }();
    EXPECT_FALSE(bold.empty());
    canvas().clear(Color::white);
    canvas().drawText("\u8a18\u9304", {10, 10, 280, 50}, 24, ink, false, HAlign::near, HAlign::near,
                      "Microsoft JhengHei UI", true);
    EXPECT_FALSE(inkBounds().empty());
    EXPECT_GT(canvas().measureText("\u8a18\u9304", 24, false, "Microsoft JhengHei UI"), 0);
}

// Two families drawn with their lines' tops an ascent apart stand on one
// baseline: the ink of an "H" in each ends on the same pixel row, at any
// size and under the preview's and the printer's scales. The taller CJK
// line would put its baseline several pixels lower in the same box.
TEST_F(CanvasText, LineMetricsPutTwoFamiliesOnOneBaseline) {
    constexpr const char* cjkFamily = "Microsoft JhengHei UI";
    for (const double scale : {1.0, 1.5, 0.8}) {
        for (const double size : {11.0, 11.5, 12.5, 13.5, 19.0}) {
            for (const bool bold : {false, true}) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << " size " << size << " bold " << bold);
                const double top = 10.3;
                const auto bottomOf = [&](const char* name, double y) {
                    canvas().clear(Color::white);
                    canvas().setTransform(3.3, 7.7, scale);
                    canvas().drawText("H", {10, y, 100, 40}, size, ink, bold, HAlign::near, HAlign::near, name, true);
                    canvas().resetTransform();
                    return inkBounds().bottom;
                };
                canvas().setTransform(3.3, 7.7, scale);
                const Canvas::LineMetrics latin = canvas().lineMetrics("H", size, bold, family);
                const Canvas::LineMetrics cjk = canvas().lineMetrics("H", size, bold, cjkFamily);
                canvas().resetTransform();
                EXPECT_GT(cjk.ascent, latin.ascent);
                EXPECT_GT(latin.height, latin.ascent);
                EXPECT_EQ(bottomOf(cjkFamily, top + latin.ascent - cjk.ascent), bottomOf(family, top));
            }
        }
    }
}

}}  // namespace ZVR_UNIT_ID
