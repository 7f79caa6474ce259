#include "core/ui/FieldRowLayout.h"

#include <gtest/gtest.h>

#include "core/tests/ui/FakeTextMeasurer.h"

namespace { namespace ZVR_UNIT_ID {

using Field = FieldRowLayout::Field;
using Separator = FieldRowLayout::Separator;

const std::vector<std::string> statusTexts{"COM3", "ZVR-821", "Samples: 120"};

// A 24-pixel row measures at 12 px, 6 px per character: 24, 42 and 72.
class FieldRow : public testing::Test {
protected:
    FieldRowLayout arrange(double width, const std::vector<std::string>& texts = statusTexts) {
        return FieldRowLayout::arrange(texts, 5, 100, width, 24, {0}, "Segoe UI", measurer);
    }
    FakeTextMeasurer measurer;
};

TEST_F(FieldRow, WideRowKeepsTextsAndPreferredGaps) {
    const FieldRowLayout row = arrange(300);
    EXPECT_EQ(row.fontSize, 12);
    EXPECT_EQ(row.fields, (std::vector<Field>{{"COM3", 15, 100, 44, 24},
                                              {"ZVR-821", 59, 100, 62, 24},
                                              {"Samples: 120", 121, 100, 92, 24}}));
    EXPECT_EQ(row.separators, (std::vector<Separator>{{49, 105, 119}, {111, 105, 119}}));
    // Fields that were not capped are measured once, at the row's size.
    ASSERT_EQ(measurer.calls.size(), 3u);
    for (const auto& call : measurer.calls) {
        EXPECT_EQ(call.size, 12);
        EXPECT_FALSE(call.bold);
        EXPECT_EQ(call.fontFamily, "Segoe UI");
    }
}

TEST_F(FieldRow, NarrowRowShrinksToTheMinimumFontThenCutsFlexibleFields) {
    // 100 px to fit: scale 10.5 / 12 gives 21, 36.75, 63; the fixed 21 stays
    // and the others share 100 − 24 − 21 = 55. At 10.5 px a character is
    // 5.25 wide, so four of them and "…" fit into 27.5.
    const FieldRowLayout row = arrange(120);
    EXPECT_EQ(row.fontSize, 10.5);
    EXPECT_EQ(row.fields, (std::vector<Field>{{"COM3", 15, 100, 33, 24},
                                              {"ZVR-…", 48, 100, 39.5, 24},
                                              {"Samp…", 87.5, 100, 39.5, 24}}));
    EXPECT_EQ(row.separators, (std::vector<Separator>{{42, 105, 119}, {81.5, 105, 119}}));
    EXPECT_EQ(measurer.callsFor("COM3"), 1u);  // the fixed field is never shortened
}

TEST_F(FieldRow, CappedFieldThatFitsAtTheDrawingSizeIsDrawnWhole) {
    // Hinting makes 10.5-px text 4.2 px per character, narrower than its
    // scaled width. 105 px to fit: the flexible fields share 60, 30 each.
    measurer.hintedBelow = 11;
    measurer.hintedPerCharacter = 0.4;
    const FieldRowLayout row = arrange(125);
    ASSERT_EQ(row.fields.size(), 3u);
    EXPECT_EQ(row.fields[1].text, "ZVR-821");  // 29.4 ≤ 30
    EXPECT_EQ(row.fields[2].text, "Sample…");  // 50.4 > 30; six characters and "…" are 29.4
    EXPECT_DOUBLE_EQ(row.fields[2].w, 30 + 12);
}

TEST_F(FieldRow, ShrunkRowShortensAFlexibleFieldThatHintingMakesReachItsSeparator) {
    // 155.1 px to fit: the scale is 131.1 / 138 = 0.95 and nothing is capped
    // (COM3 22.8, ZVR-821 39.9, Samples: 120 68.4). Hinted 11.4-px text is
    // 6.27 px per character, wider than its scaled width; a field may run up
    // to 5 px into its 12-px gap.
    measurer.hintedBelow = 12;
    measurer.hintedPerCharacter = 0.55;
    const FieldRowLayout row = arrange(175.1);
    EXPECT_NEAR(row.fontSize, 11.4, 1e-9);
    ASSERT_EQ(row.fields.size(), 3u);
    EXPECT_EQ(row.fields[0].text, "COM3");         // fixed: keeps its text in its width
    EXPECT_EQ(row.fields[1].text, "ZVR-821");      // 43.89 ≤ 39.9 + 5
    EXPECT_EQ(row.fields[2].text, "Samples: 1…");  // 75.24 > 73.4; ten characters and "…" are 68.97
}

TEST_F(FieldRow, RowTooNarrowForAnyTextShowsEllipsesAlone) {
    // 20 px to fit is less than the two minimum gaps: every field gets 0.
    const FieldRowLayout row = arrange(40);
    EXPECT_EQ(row.fields, (std::vector<Field>{{"…", 15, 100, 12, 24}, {"…", 27, 100, 12, 24}, {"…", 39, 100, 12, 24}}));
}

TEST_F(FieldRow, EmptyRowHasNothingButItsBackground) {
    const FieldRowLayout row = arrange(300, {});
    EXPECT_TRUE(row.fields.empty());
    EXPECT_TRUE(row.separators.empty());
    EXPECT_TRUE(measurer.calls.empty());
}

TEST_F(FieldRow, SingleFieldHasNoSeparator) {
    const FieldRowLayout row = arrange(300, {"Connected"});
    EXPECT_EQ(row.fields, (std::vector<Field>{{"Connected", 15, 100, 54 + 20, 24}}));
    EXPECT_TRUE(row.separators.empty());
}

}}  // namespace ZVR_UNIT_ID
