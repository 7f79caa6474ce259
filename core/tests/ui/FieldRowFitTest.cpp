/*
 * Checks FieldRowFit, which fits a row of measured field widths into an available width. fit first
 * shrinks the gaps from the preferred 20 toward the minimum 12. It then scales the text down, but
 * no further than the minimum scale. Finally it caps the flexible fields with an equal share of
 * what remains, while fixed fields that fit keep their scaled width. The tests cover a case table,
 * a sweep over available widths that checks the row never overflows, direct fairCap cases and
 * equality.
 */
#include "core/ui/FieldRowFit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace { namespace ZVR_UNIT_ID {

// One table row holds the field widths, the width to fit into, the least text scale, the indices
// of fields that are not cut, and the expected result.
struct FitCase {
    const char* name;
    std::vector<double> widths;
    double available;
    double minScale;
    std::set<int> fixed;
    FieldRowFit expected;
};

// Preferred gap 20 and minimum gap 12 throughout, as the status bars use.
const FitCase fitCases[] = {
    {"room for the preferred gaps", {100, 50, 30}, 300, 0.8, {}, {1, 20, {100, 50, 30}}},
    {"exactly the preferred gaps", {100, 50, 30}, 220, 0.8, {}, {1, 20, {100, 50, 30}}},
    {"gaps shrink but stay above the minimum", {100, 50, 30}, 210, 0.8, {}, {1, 15, {100, 50, 30}}},
    // (200 − 180) / 2 = 10 is below 12: space 176, scale 176 / 180, nothing capped.
    {"text shrinks", {100, 50, 30}, 200, 0.8, {},
     {176.0 / 180, 12, {100 * 176.0 / 180, 50 * 176.0 / 180, 30 * 176.0 / 180}}},
    {"no fields", {}, 100, 0.8, {}, {1, 20, {}}},
    {"nothing to measure", {0, 0}, 5, 0.8, {}, {1, 20, {0, 0}}},
    // Scaled to the minimum 400, then capped to the 300 available.
    {"one field too wide", {500}, 300, 0.8, {}, {0.8, 12, {300}}},
    {"one field that shrinks enough", {500}, 450, 0.8, {}, {0.9, 12, {450}}},
    // Space 150 − 24 = 126; a font below the minimum never grows: scale 1,
    // then 30 stays and the others share 96.
    {"minimum scale above 1 only caps", {100, 50, 30}, 150, 1.4, {}, {1, 12, {48, 48, 30}}},
    // Scaled 80, 40, 24; the fixed 80 stays, 40 and 24 share 46.
    {"fixed field keeps its width", {100, 50, 30}, 150, 0.8, {0}, {0.8, 12, {80, 23, 23}}},
    // Scaled 160, 40, 24: the fixed 160 alone exceeds 126, so all are capped.
    {"fixed fields alone too wide", {200, 50, 30}, 150, 0.8, {0}, {0.8, 12, {62, 40, 24}}},
    {"every field fixed", {100, 50, 30}, 150, 0.8, {0, 1, 2}, {0.8, 12, {62, 40, 24}}},
    {"fixed index beyond the fields", {100, 50, 30}, 150, 0.8, {7}, {0.8, 12, {62, 40, 24}}},
    {"narrower than the gaps", {100, 50}, 5, 0.8, {}, {0.8, 12, {0, 0}}},
};

// For example, 180 of text in 210 leaves (210 − 180) / 2 = 15 per gap, which is at least 12, so
// the scale stays 1.
TEST(FieldRowFit, FitsGapsThenScaleThenCaps) {
    for (const FitCase& c : fitCases) {
        const FieldRowFit fit = FieldRowFit::fit(c.widths, c.available, 20, 12, c.minScale, c.fixed);
        EXPECT_DOUBLE_EQ(fit.scale, c.expected.scale) << c.name;
        EXPECT_DOUBLE_EQ(fit.gap, c.expected.gap) << c.name;
        ASSERT_EQ(fit.widths.size(), c.expected.widths.size()) << c.name;
        for (std::size_t i = 0; i < fit.widths.size(); ++i)
            EXPECT_NEAR(fit.widths[i], c.expected.widths[i], 1e-9) << c.name << ", field " << i;
    }
}

TEST(FieldRowFit, RowNeverOverflowsAndFixedFieldsKeepTheirScaledWidth) {
    const std::vector<double> widths{64, 180, 22, 97, 140};
    const std::set<int> fixed{0, 2};
    // The sweep runs from 48, just the four minimum gaps, to 600 in half-pixel steps.
    for (double available = 48; available <= 600; available += 0.5) {
        const FieldRowFit fit = FieldRowFit::fit(widths, available, 20, 12, 0.75, fixed);
        const double used = std::accumulate(fit.widths.begin(), fit.widths.end(), 0.0) + 4 * fit.gap;
        EXPECT_LE(used, available + 1e-9) << available;
        EXPECT_GE(fit.scale, 0.75) << available;
        const double space = available - 4 * 12;
        // Fixed fields keep their scaled width only when together they fit in the space left after
        // the minimum gaps; otherwise every field is capped, as in the table's "fixed fields alone
        // too wide".
        const bool fixedFit = (widths[0] + widths[2]) * fit.scale <= space;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            EXPECT_LE(fit.widths[i], widths[i] * fit.scale + 1e-9) << available << ", field " << i;
            if (fixedFit && fixed.contains(static_cast<int>(i))) {
                EXPECT_DOUBLE_EQ(fit.widths[i], widths[i] * fit.scale) << available << ", field " << i;
            }
        }
    }
}

// For {40, 200, 300} in 300, fairCap keeps 40, which is under 300 / 3 = 100, and splits the other
// 260 as 130 each.
TEST(FieldRowFit, FairCapSharesWhatIsLeftEqually) {
    struct Case {
        std::vector<double> widths;
        double total;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{40, 200, 300}, 300, {40, 130, 130}},
        {{300, 40, 200}, 300, {130, 40, 130}},  // each keeps its place
        {{100, 100, 100}, 150, {50, 50, 50}},
        {{40, 200}, 300, {40, 200}},            // fits: unchanged
        {{40, 200}, 240, {40, 200}},
        {{10, 20}, -5, {0, 0}},                 // a negative budget is none
        {{}, 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldRowFit::fairCap(c.widths, c.total), c.expected) << c.total;
}

// Equality compares scale, gap and every width, so rows with a different number of widths also
// differ.
TEST(FieldRowFit, EqualWhenAllFieldsAreEqual) {
    const FieldRowFit fit{0.9, 12, {10, 20}};
    EXPECT_EQ(fit, (FieldRowFit{0.9, 12, {10, 20}}));
    EXPECT_NE(fit, (FieldRowFit{0.9, 12, {10, 21}}));
    EXPECT_NE(fit, (FieldRowFit{0.9, 12, {10}}));
    EXPECT_NE(fit, (FieldRowFit{1, 12, {10, 20}}));
    EXPECT_NE(fit, (FieldRowFit{0.9, 20, {10, 20}}));
}

}}  // namespace ZVR_UNIT_ID
