/*
 * Tests LiveLogControl against a FakeControlHost and an EditableMainState. It checks when a log
 * may start, how start, pause and resume keep a single log going, and what stop hands to the
 * record window it opens through the host. It also checks that the chart follows each reading's
 * unit and how a chosen logging interval is applied and saved. The fixture marks a meter of known
 * model as connected. poll feeds one sample per 0.5 s at the host's clock and advances that clock,
 * so logging decisions follow the fake time.
 */
#include "app/main/LiveLogControl.h"

#include "app/main/MainViewControls.h"
#include "app/main/MainWindowCommands.h"
#include "app/record/RecordViewSelection.h"
#include "app/tests/EditableMainState.h"
#include "app/tests/FakeControlHost.h"
#include "core/meter/AFrameCodec.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace ZVR_UNIT_ID {

using State = LiveLogger::State;
using MainView::Connection;

const MeterStatus weightedA{0x18, 0x01};  // A, FAST, range med
const MeterStatus weightedC{0x10, 0x01};  // C, FAST
const MeterStatus maxShown{0x1C, 0x05};   // A, FAST, MAX/MIN mode showing the maximum

// Builds the reading by encoding and then decoding a meter frame, so each sample passes through
// the codec. The separate max lets a test tell the measured value from the maximum on the display.
MeterSession::Sample sample(double t, double value, MeterStatus status = weightedA, double max = 90.0) {
    return {AFrameCodec::decode(AFrameCodec::encode(status, value, value, max, 40.0, 9, 0, 0)), t, false};
}

// The window's logging state with a connected meter of known model.
struct LiveLogFixture : ::testing::Test {
    FakeControlHost host;
    EditableMainState state;
    MainView::Content& content = state.editContent();
    const AppPreferences& prefs = state.prefs();
    LiveLogControl log{host, host, state};
    // A read-only view of the control's own logger, used to check its start time, interval,
    // tolerance and segments.
    const LiveLogger& logger = log.logger();

    // Starts every test in the one state where a stopped log is allowed to start.
    void SetUp() override {
        content.connection = Connection::Connected{};
        content.model = MeterModel::zvr821;
    }

    // Offers a sample every poll (0.5 s) from the clock on, for `seconds`.
    void poll(double seconds, MeterStatus status = weightedA) {
        // The 1e-9 margin makes poll(3.0) feed exactly six samples, at 0, 0.5 … 2.5 s from its
        // start, with values 60 + t.
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            log.feed(sample(host.clock, 60.0 + t, status));
            host.clock += 0.5;
        }
    }

    // Lists the enabled logging ids in a fixed order, separated by spaces, so a whole button state
    // compares as one string.
    std::string enabledButtons() const {
        std::string out;
        for (const char* id : {"log:start", "log:pause", "log:stop", "log:interval"})
            if (MainWindowCommands::isEnabled(id, content)) out += std::string(out.empty() ? "" : " ") + id;
        return out;
    }
};

TEST_F(LiveLogFixture, StartNeedsAConnectedMeterOfKnownModelAndNoCard) {
    struct Case {
        const char* what;
        std::function<void(MainView::Content&)> arrange;
    };
    const Case refused[] = {
        {"searching", [](MainView::Content& c) { c.connection = Connection::Searching{}; }},
        {"no response", [](MainView::Content& c) { c.connection = Connection::NoResponse{}; }},
        {"model unknown", [](MainView::Content& c) { c.model.reset(); }},
        {"a card", [](MainView::Content& c) { c.overlay = MainView::Overlay::About{}; }},
        {"the download card", [](MainView::Content& c) { c.overlay = MainView::Overlay::Download{}; }},
    };
    // Each case is undone by restoring the saved content, so the next case starts from a connected
    // meter again.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        MainView::Content saved = content;
        c.arrange(content);
        log.start();
        EXPECT_EQ(content.logState, State::stopped);
        EXPECT_EQ(logger.state, State::stopped);
        EXPECT_FALSE(content.logChart);
        content = saved;
    }
    // With the content restored, the same start succeeds, so each refusal came from its own case.
    log.start();
    EXPECT_EQ(content.logState, State::running);
}

// With a 1 s interval and a 0.25 s tolerance, three seconds of polling keep the samples at 0, 1
// and 2 s out of the six fed.
TEST_F(LiveLogFixture, StartPauseStartIsOneLogThatGoesOnWhereItWas) {
    content.logInterval = 1.0;
    content.logElapsed = 42;
    EXPECT_EQ(enabledButtons(), "log:start log:interval");
    const double started = host.clock;
    log.start();
    EXPECT_EQ(logger.startedAt, started);
    EXPECT_EQ(logger.intervalSec, 1.0);
    EXPECT_EQ(logger.tolerance, 0.25);  // half the poll interval
    EXPECT_EQ(content.logElapsed, 0);
    EXPECT_EQ(enabledButtons(), "log:pause log:stop");
    poll(3.0);  // samples at 0, 0.5 … 2.5 s: one a second is kept
    EXPECT_EQ(content.logCount, 3);
    ASSERT_TRUE(content.logChart);
    EXPECT_EQ(content.logChart->count(), 3u);

    log.pause();
    EXPECT_EQ(content.logState, State::paused);
    EXPECT_EQ(enabledButtons(), "log:start log:stop");
    content.logElapsed = 3;  // the tick keeps it
    poll(2.0);
    EXPECT_EQ(content.logCount, 3) << "nothing is logged while paused";

    // Resuming works without the meter too: a paused log only needs no card.
    content.connection = Connection::NoResponse{};
    log.start();
    EXPECT_EQ(content.logState, State::running);
    content.connection = Connection::Connected{};
    poll(2.0);
    // The two seconds after the resume add two more records, 3 + 2 = 5. No gap starts a new
    // segment because the weighting never changed.
    EXPECT_EQ(content.logCount, 5);
    EXPECT_EQ(content.logChart->count(), 5u);
    EXPECT_EQ(logger.startedAt, started);
    EXPECT_EQ(content.logElapsed, 3) << "a resume does not restart the elapsed time";
    EXPECT_EQ(logger.segments.size(), 1u);

    // Pausing a paused log, or a stopped one, changes nothing.
    log.pause();
    log.pause();
    EXPECT_EQ(content.logState, State::paused);
}

// Changing from weighting A to C starts a second segment. The pointers taken below show whether
// stop moves the records or copies them.
TEST_F(LiveLogFixture, ALogOfTwoSegmentsOpensOneUnsavedWindowWithNumberedItems) {
    log.start();
    const double started = host.clock;
    poll(2.0, weightedA);
    content.model = MeterModel::zvr820K;  // the later segment comes from another model
    poll(2.0, weightedC);
    EXPECT_EQ(content.logChart->frame.unit, "dBC") << "the chart follows the last reading's weighting";
    ASSERT_EQ(logger.segments.size(), 2u);
    const SoundRecord* const logged[] = {logger.segments[0].records.data(), logger.segments[1].records.data()};

    const auto window = log.stop();
    ASSERT_TRUE(window);
    ASSERT_EQ(host.opened.size(), 1u);
    const auto& opened = host.opened[0];
    ASSERT_EQ(opened.items.size(), 2u);
    EXPECT_EQ(opened.items[0].segmentIndex, 1);
    EXPECT_EQ(opened.items[1].segmentIndex, 2);
    for (const auto& item : opened.items) {
        EXPECT_FALSE(item.groupIndex);
        EXPECT_FALSE(item.savedPath);
        EXPECT_FALSE(item.fileName);
        EXPECT_FALSE(item.marksDirty);
        EXPECT_EQ(item.chartPoints().count(), item.dataset.records.size());
    }
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(opened.items[i].dataset.records.data(), logged[i]) << "the window takes the logged records, uncopied";
    EXPECT_EQ(opened.items[0].dataset.weighting, FrequencyWeighting::a);
    EXPECT_EQ(opened.items[1].dataset.weighting, FrequencyWeighting::c);
    // The source names the model and start time the log began with, even though the later segment
    // came from another model.
    EXPECT_EQ(opened.source, RecordView::Source::live(MeterModel::zvr821, started));
    EXPECT_EQ(opened.skipped, 0);
    EXPECT_TRUE(RecordView::hasUnsavedChanges(window->state().content)) << "the close guard asks for it";

    EXPECT_EQ(content.logState, State::stopped);
    EXPECT_EQ(content.logCount, 0);
    EXPECT_FALSE(content.logChart);
    // A second stop returns null and opens no window.
    EXPECT_EQ(log.stop(), nullptr) << "a stopped log stops once";
    EXPECT_EQ(host.opened.size(), 1u);
}

// Stopping a paused log still opens its window. A single segment gets no segment number.
TEST_F(LiveLogFixture, OneSegmentGivesAnItemWithoutSegmentIndex) {
    log.start();
    poll(3.0);
    log.pause();
    ASSERT_TRUE(log.stop());
    ASSERT_EQ(host.opened.at(0).items.size(), 1u);
    EXPECT_FALSE(host.opened[0].items[0].segmentIndex);
}

// This sample adds no record, so stop opens nothing and returns null, yet it still resets the
// state and drops the chart.
TEST_F(LiveLogFixture, StopBeforeAnyRecordOpensNothing) {
    log.start();
    log.feed({AFrameCodec::decode(AFrameCodec::encode(weightedA, 0, 0, 0, 0, 9, 0, 0)), host.clock, false});
    EXPECT_EQ(log.stop(), nullptr);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(content.logState, State::stopped);
    EXPECT_FALSE(content.logChart);
}

// With no reading, a new chart is labelled dBA. Otherwise it takes the unit of the current reading
// and then switches to each logged reading's unit.
TEST_F(LiveLogFixture, TheChartTakesTheMeasuredValueInTheUnitOfTheReading) {
    log.start();
    EXPECT_EQ(content.logChart->frame.unit, "dBA") << "no reading at start";
    log.stop();

    content.reading = sample(host.clock, 50, weightedC).reading;
    log.start();
    EXPECT_EQ(content.logChart->frame.unit, "dBC");
    log.feed(sample(host.clock, 61.5, maxShown, 95.0));
    ASSERT_EQ(content.logChart->count(), 1u);
    EXPECT_DOUBLE_EQ(*content.logChart->view().levelAt(0), 61.5) << "the value, not the maximum on the display";
    EXPECT_EQ(content.logChart->frame.unit, "dBA");
}

// Samples fed before start, or after the model becomes unknown, are dropped without being counted
// or charted.
TEST_F(LiveLogFixture, SamplesCountOnlyWhileRunningWithAKnownModel) {
    log.feed(sample(host.clock, 60));
    EXPECT_EQ(content.logCount, 0);
    log.start();
    content.model.reset();
    log.feed(sample(host.clock, 60));
    EXPECT_EQ(content.logCount, 0);
    EXPECT_EQ(content.logChart->count(), 0u);
}

// chooseInterval takes an index into the interval choices: 3 gives 5 s and 0 gives 0.5 s. It
// applies only while stopped, ignores indices such as -1, 11 and 1000, and saves the preferences
// once per accepted choice.
TEST_F(LiveLogFixture, TheIntervalIsChosenWhileStoppedAndSaved) {
    log.chooseInterval(3);
    EXPECT_EQ(content.logInterval, 5.0);
    EXPECT_EQ(prefs.logIntervalSec, 5.0);
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved[0].logIntervalSec, 5.0);

    log.start();
    EXPECT_EQ(logger.intervalSec, 5.0) << "the next start takes the choice";
    for (const auto& [what, arrange] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"running", [] {}}, {"paused", [this] { log.pause(); }}}) {
        SCOPED_TRACE(what);
        arrange();
        log.chooseInterval(0);
        EXPECT_EQ(content.logInterval, 5.0);
    }
    log.stop();
    for (const std::int64_t bad : {-1, 11, 1000}) log.chooseInterval(bad);
    EXPECT_EQ(content.logInterval, 5.0);
    EXPECT_EQ(host.saved.size(), 1u);

    host.saveSucceeds = false;
    log.chooseInterval(0);
    EXPECT_EQ(content.logInterval, 0.5) << "a failed save keeps the choice for this run";
}

// A host that really saves the preferences shows that index 8 (120 s) is written to disk and
// loaded back. The folder is cleared before and after the test.
TEST_F(LiveLogFixture, AChosenIntervalSurvivesARestart) {
    const auto folder = std::filesystem::temp_directory_path() / "zvr8-livelog-interval";
    std::filesystem::remove_all(folder);
    struct SavingHost : FakeControlHost {
        std::string folder;
        bool savePreferences(const AppPreferences& prefs) override { return prefs.save(folder); }
    } saving;
    saving.folder = folder.string();
    LiveLogControl control(saving, saving, state);
    control.chooseInterval(8);  // 120 s
    const AppPreferences loaded = AppPreferences::load(folder.string());
    EXPECT_EQ(loaded.logIntervalSec, 120.0);
    std::filesystem::remove_all(folder);
}

}}  // namespace ZVR_UNIT_ID
