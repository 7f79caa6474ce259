#include "core/ui/WorkSchedule.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class WorkScheduleTest : public testing::Test {
protected:
    void add(std::chrono::milliseconds delay, std::string name) {
        schedule.add(start + delay, [this, name] { ran += name; });
    }
    void runReady(std::chrono::milliseconds at) {
        for (auto& item : schedule.takeReady(start + at)) item();
    }

    WorkSchedule schedule;
    WorkSchedule::TimePoint start{std::chrono::seconds(1000)};
    std::string ran;
};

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

TEST_F(WorkScheduleTest, AnOverdueDelayedItemRunsBeforeALaterImmediateOne) {
    add(50ms, "late");
    schedule.add(start + 80ms, [this] { ran += "now"; });
    runReady(80ms);
    EXPECT_EQ(ran, "latenow");
}

}  // namespace
