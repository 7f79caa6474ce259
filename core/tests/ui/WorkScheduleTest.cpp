/*
 * Checks that WorkSchedule hands out ready items by due time and then posting order, and keeps
 * items posted while a batch runs for the next call. It also checks that delayOf turns seconds
 * into a delay that is never negative and never longer than longestDelay. Each fixture item
 * appends its name to `ran`, so a test compares the order that items ran in.
 */
#include "core/ui/WorkSchedule.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace std::chrono_literals;

// Posts items at delays from a start 1000 s into the clock and records each run item's name in
// `ran`.
class WorkScheduleTest : public testing::Test {
protected:
    void add(std::chrono::milliseconds delay, std::string name) {
        // `name` is captured by value because the item runs after `add` has returned.
        schedule.add(start + delay, [this, name] { ran += name; });
    }
    void runReady(std::chrono::milliseconds at) {
        for (auto& item : schedule.takeReady(start + at)) item();
    }

    WorkSchedule schedule;
    WorkSchedule::TimePoint start{std::chrono::seconds(1000)};
    std::string ran;
};

// At 0 ms only A and B are due, in posting order; C and c share 100 ms and keep their order; D
// waits until exactly 300 ms.
TEST_F(WorkScheduleTest, RunsByDueTimeThenPostingOrder) {
    add(300ms, "D");
    add(0ms, "A");
    add(100ms, "C");
    add(0ms, "B");
    add(100ms, "c");
    runReady(0ms);
    EXPECT_EQ(ran, "AB");
    EXPECT_EQ(schedule.nextDue(), start + 100ms);
    runReady(299ms);
    EXPECT_EQ(ran, "ABCc");
    runReady(300ms);
    EXPECT_EQ(ran, "ABCcD");
    EXPECT_TRUE(schedule.empty());
    EXPECT_FALSE(schedule.nextDue().has_value());
}

// takeReady hands back a finished batch, so B, posted while A runs, is not in it even though it is
// already due.
TEST_F(WorkScheduleTest, ItemsAddedWhileRunningWaitForTheNextTurn) {
    schedule.add(start, [this] {
        ran += "A";
        add(0ms, "B");
    });
    runReady(0ms);
    EXPECT_EQ(ran, "A");
    EXPECT_EQ(schedule.nextDue(), start);
    runReady(0ms);
    EXPECT_EQ(ran, "AB");
}

// Both items are ready at 80 ms, but the one due at 50 ms comes first.
TEST_F(WorkScheduleTest, AnOverdueDelayedItemRunsBeforeALaterImmediateOne) {
    add(50ms, "late");
    schedule.add(start + 80ms, [this] { ran += "now"; });
    runReady(80ms);
    EXPECT_EQ(ran, "latenow");
}

TEST(WorkScheduleDelay, SecondsBecomeMillisecondsWithoutOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, std::chrono::milliseconds> cases[] = {
        {0.15, 150ms},
        {0.5, 500ms},
        {300, 300000ms},
        {0, 0ms},
        {-2, 0ms},
        {-inf, 0ms},
        {nan, 0ms},
        // Past a day the delay waits a day; converted as they are, the huge
        // ones would overflow and come due at once.
        {86400, WorkSchedule::longestDelay},
        {1e16, WorkSchedule::longestDelay},
        {1e300, WorkSchedule::longestDelay},
        {inf, WorkSchedule::longestDelay},
    };
    // The failure message names the seconds, because NaN and infinity look alike in the table.
    for (const auto& [seconds, delay] : cases) EXPECT_EQ(WorkSchedule::delayOf(seconds), delay) << seconds;
}

}}  // namespace ZVR_UNIT_ID
