// The main window live on the simulated meter, under Wine.
#include "app/tests/LiveMainWindow_win.h"

namespace { namespace ZVR_UNIT_ID {

using namespace LiveWindow;
using namespace std::chrono_literals;

class LiveMainWindow : public Fixture {};

TEST_F(LiveMainWindow, TheSimulatedMeterShowsLiveReadingsAndAKeyChangesThem) {
    auto window = open({"--com", "SIM"});
    ASSERT_TRUE(window->start());
    auto& c = window->controller();
    ASSERT_TRUE(pumpUntil([&] { return showsReadings(c); }, 10s)) << "no live readings";
    EXPECT_EQ(c.content().portName, "SIM");
    EXPECT_EQ(c.content().model, MeterModel::zvr821);
    saveScreenshot(*window, "main-live-sim.png");

    // The key is clicked on the toolbar as a mouse would; the test then sees the key flash as
    // pressed, the meter's weighting change from the value kept here, and the flash end.
    const auto before = c.content().reading->status.weighting();
    clickToolbar(*window, "key:C");
    EXPECT_TRUE(pumpUntil([&] { return c.content().pressed == "key:C"; }, 2s)) << "the key does not flash";
    EXPECT_TRUE(pumpUntil([&] { return c.content().reading && c.content().reading->status.weighting() != before; }, 5s))
        << "the weighting did not change";
    EXPECT_TRUE(pumpUntil([&] { return !c.content().pressed; }, 2s));
    saveScreenshot(*window, "main-live-sim-weighting-c.png");

    EXPECT_LT(closeAndWait(*window), 3s);
}

TEST_F(LiveMainWindow, ACloseDuringTheSearchEndsItAtOnce) {
    auto window = open({});
    ASSERT_TRUE(window->start());
    // With no port given the window keeps searching; the predicate never holds, so this only runs
    // the loop for 300 ms and must time out.
    EXPECT_TRUE(pumpUntil([&] { return false; }, 300ms) == false);
    EXPECT_FALSE(window->controller().session());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_LT(closeAndWait(*window), 3s);
    window.reset();  // waits for the search thread
    // The whole close, the thread join included, must stay within 4 s of the start.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

}}  // namespace ZVR_UNIT_ID
