/*
 * Checks ValueRange: zoomed keeps the anchor value's relative place, widened grows a range to a
 * minimum width about its centre, and padded adds a share of the span at each end.
 */
#include "core/chart/ValueRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ValueRange, ZoomWidenAndPad) {
    const ValueRange r{30, 130};
    // 80 sits 50 above 30 and 50 below 130, so halving gives 55..105.
    EXPECT_EQ(r.zoomed(80, 0.5), (ValueRange{55, 105}));
    const ValueRange tiny = r.zoomed(80, 0);  // factor clamped to 1e-6
    EXPECT_NEAR(tiny.lo, 79.99995, 1e-9);
    EXPECT_NEAR(tiny.hi, 80.00005, 1e-9);
    const ValueRange huge = r.zoomed(80, 1e9);  // factor clamped to 1e6
    EXPECT_NEAR(huge.hi - huge.lo, 1e8, 1e-3);

    EXPECT_EQ((ValueRange{50, 52}).widened(10), (ValueRange{46, 56}));
    EXPECT_EQ(r.widened(10), r);
    const ValueRange notANumber{nan, 1};
    EXPECT_TRUE(std::isnan(notANumber.widened(10).lo));
    EXPECT_EQ(notANumber.widened(10).hi, 1);

    EXPECT_EQ((ValueRange{40, 60}).padded(0.1), (ValueRange{38, 62}));
    EXPECT_EQ((ValueRange{130, 30}).lo, 130);  // stored unordered
}

}}  // namespace ZVR_UNIT_ID
