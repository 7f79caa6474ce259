#include "core/ui/SizedText.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/tests/ui/FakeTextMeasurer.h"

namespace { namespace ZVR_UNIT_ID {

// "Landscape" is 9 characters, 4.5 × size pixels wide.
TEST(SizedText, ShrinksInStepsThenShortensAtTheSmallestSize) {
    struct Case {
        double width, start, smallest, step;
        SizedText expected;
    };
    const Case cases[] = {
        {60, 12.5, 9.5, 0.25, {"Landscape", 12.5}},   // fits at once
        {50, 12.5, 9.5, 0.25, {"Landscape", 11}},     // 49.5 at 11, 50.625 at 11.25
        {40, 12.5, 9.5, 0.25, {"Landsca…", 9.5}},     // 42.75 at 9.5; 7 characters and "…" are 38
        {100, 8, 9.5, 0.25, {"Landscape", 9.5}},      // never below the smallest size
        {43, 10, 9.5, 0.3, {"Landscape", 9.5}},       // the last step stops at the smallest size
        {2, 12.5, 9.5, 0.25, {"…", 9.5}},             // no character fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        FakeTextMeasurer measurer;
        EXPECT_EQ(SizedText::fit("Landscape", c.width, c.start, c.smallest, c.step, true, "Segoe UI", measurer),
                  c.expected);
        for (const auto& call : measurer.calls) {
            EXPECT_TRUE(call.bold);
            EXPECT_EQ(call.fontFamily, "Segoe UI");
            EXPECT_GE(call.size, c.smallest);
        }
    }
}

// Hinting can make a smaller size relatively wider: every size is measured.
TEST(SizedText, MeasuresEverySizeItTries) {
    FakeTextMeasurer measurer;
    measurer.hintedBelow = 12;
    measurer.hintedPerCharacter = 0.6;  // 5.4 × size below 12 px
    // Scaled linearly 45 px would fit at 10; hinted only 8.33 px and below do.
    const SizedText fitted = SizedText::fit("Landscape", 45, 10, 8, 0.5, false, "Segoe UI", measurer);
    EXPECT_EQ(fitted, (SizedText{"Landscape", 8}));
}

// Texts side by side stand at one size: the largest at which each fits,
// so a short one is not left larger than its long neighbour; where one fits
// no size, all stand at the smallest and only that one is shortened.
TEST(SizedText, TextsSideBySideShareTheLargestSizeAtWhichAllFit) {
    struct Case {
        double modelWidth, sourceWidth;
        std::vector<SizedText> expected;
    };
    // "Model" 5 and "Source: Meter memory" 20 characters, half the size each.
    const Case cases[] = {
        {100, 200, {{"Model", 11}, {"Source: Meter memory", 11}}},  // both fit at the start
        {100, 100, {{"Model", 10}, {"Source: Meter memory", 10}}},  // the long one decides
        {20, 200, {{"Model", 8}, {"Source: Meter memory", 8}}},     // so may the short one
        {100, 60, {{"Model", 7.75}, {"Source: Meter \u2026", 7.75}}},  // 77.5 wide at the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modelWidth << " " << c.sourceWidth);
        FakeTextMeasurer measurer;
        const SizedText::Fitting texts[] = {{"Model", c.modelWidth}, {"Source: Meter memory", c.sourceWidth}};
        EXPECT_EQ(SizedText::fitAll(texts, 11, 7.75, 0.25, false, "Segoe UI", measurer), c.expected);
    }
}

}}  // namespace ZVR_UNIT_ID
