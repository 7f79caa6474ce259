/*
 * Checks that raw 0 and 1 map to the left and right axes, and that any other raw value maps to no
 * axis.
 */
#include "core/chart/ChartAxis.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

TEST(ChartAxis, RawValuesNameTheTwoAxes) {
    EXPECT_EQ(chartAxisFromRaw(1), ChartAxis::right);
    EXPECT_EQ(chartAxisFromRaw(0), ChartAxis::left);
    EXPECT_FALSE(chartAxisFromRaw(2));
    EXPECT_FALSE(chartAxisFromRaw(-1));
}

}}  // namespace ZVR_UNIT_ID
