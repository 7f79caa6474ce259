#include "core/ui/WrappedText.h"

#include <gtest/gtest.h>

#include "core/tests/ui/FakeTextMeasurer.h"

namespace { namespace ZVR_UNIT_ID {

// Every character is half the size wide: "Printer" is 3.5 × size, "210 x 297
// mm" 6 × size, the whole label 10 × size. Two lines are 2.3 × size high.
TEST(WrappedText, KeepsTheSizeByBreakingTheLineThenShrinksThenShortens) {
    struct Case {
        const char* text;
        double width, height;
        WrappedText expected;
    };
    const Case cases[] = {
        {"Printer 210 x 297 mm", 200, 26, {{"Printer 210 x 297 mm"}, 13}},    // one line at once
        {"Printer 210 x 297 mm", 102, 40, {{"Printer", "210 x 297 mm"}, 13}},  // two lines at the start size
        {"Printer 210 x 297 mm", 102, 26, {{"Printer", "210 x 297 mm"}, 11.25}},  // two lines need 11.3 or less
        {"Printer 210 x 297 mm", 102, 20, {{"Printer 210 x 297 mm"}, 10}},  // no room for two: one line at 10
        // The value's line decides the size, though a later break would fit at 10.75.
        {"Printer 210 x 297 mm", 60, 40, {{"Printer", "210 x 297 mm"}, 10}},
        // The first break fits no size: a later one does.
        {"Printer 210 x 297 mm", 54, 40, {{"Printer 210", "x 297 mm"}, 9.75}},
        {"Printer 210 x 297 mm", 40, 40, {{"Printer\u2026"}, 9.5}},  // nothing fits whole: "…" at the smallest
        {"Landscape", 30, 40, {{"Lands\u2026"}, 9.5}},                  // no space to break at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.width << " x " << c.height);
        FakeTextMeasurer measurer;
        EXPECT_EQ(WrappedText::fit(c.text, c.width, c.height, 1.15, 13, 9.5, 0.25, true, "Segoe UI", measurer),
                  c.expected);
        for (const auto& call : measurer.calls) {
            EXPECT_TRUE(call.bold);
            EXPECT_EQ(call.fontFamily, "Segoe UI");
            EXPECT_GE(call.size, 9.5);
        }
    }
}

// Hinting can make a smaller size relatively wider: every size is measured.
TEST(WrappedText, MeasuresEverySizeItTries) {
    FakeTextMeasurer measurer;
    measurer.hintedBelow = 12;
    measurer.hintedPerCharacter = 0.6;
    // Scaled, "210x297mm" would fit 52 px at 11.5; hinted, only 9.5 does.
    const WrappedText fitted =
        WrappedText::fit("Printer 210x297mm", 52, 40, 1.15, 13, 9.5, 0.25, false, "Segoe UI", measurer);
    EXPECT_EQ(fitted, (WrappedText{{"Printer", "210x297mm"}, 9.5}));
}

}}  // namespace ZVR_UNIT_ID
