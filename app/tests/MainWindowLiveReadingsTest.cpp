// Session reports on the UI thread, the trend, the device keys, the pressed
// flash and the blink of the main window.
#include "app/main/MainWindowController.h"

#include "app/tests/LentTransport.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/MainWindowTestHost.h"
#include "app/tests/TestTexts.h"
#include "app/tests/UnopenablePort.h"
#include "serial/tests/ScriptedMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;
using State = MeterSession::State;
using ControlResult = MeterLink::ControlResult;

// Every reading built here carries the same fixed DeviceClock and no optional values, so two
// readings made from the same bytes and value compare equal, which the EXPECT_EQ checks on
// content().reading depend on.
MeterReading readingOf(std::uint8_t s1, std::uint8_t s2, double value) {
    return MeterReading(MeterStatus(s1, s2), value, value, std::nullopt, std::nullopt, DeviceClock{9, 5, 0}, {});
}

// The three readings share the value 52 and differ only in their status bytes; the tests below use
// plain as a reading outside MAX/MIN, maxMinCurrent as one that enables key N and starts the
// blink, and maxMinShowingMax as one that does not blink.
const MeterReading plain = readingOf(0x18, 0x01, 52.0);
const MeterReading maxMinCurrent = readingOf(0x18 | 0x04, 0x01 | 0x0C, 52.0);
const MeterReading maxMinShowingMax = readingOf(0x18 | 0x04, 0x01 | 0x04, 52.0);

// Each test gets a controller over one fake host, plus a stored session that counts as current, so
// handlers given window->session() treat their reports as live and reports from any other session
// as stale.
class MainWindowLiveReadingsTest : public testing::Test {
protected:
    void SetUp() override {
        TestTexts::bootEnglish();
        // The host stands in for the window host, the control host and the pictures, and has its
        // own fake files host; the weak pointer set next lets its work queue drop units once the
        // window is gone.
        window = std::make_shared<MainWindowController>(host, host, host.files, host, AppPreferences{}, std::nullopt);
        host.window = window;
        // Never started: it only stands for the window's current session.
        MainWindowProbe(*window).session() = MeterSession::create({}, [] { return std::make_shared<UnopenablePort>("COM3"); });
        // Port name and Connected give the state a live session would show, which the tests then
        // change through the handlers.
        MainWindowProbe(*window).content().portName = "COM3";
        MainWindowProbe(*window).content().connection = Connection::Connected{};
    }

    // The current session and a false third field give an ordinary poll; test
    // TheFirstSampleAfterAConnectionAddsNoGap passes true to mark the first sample after a
    // connection.
    void sampleAt(double time, const MeterReading& reading = plain) {
        window->handleSample(MeterSession::Sample{reading, time, false}, window->session());
    }

    TestWindowHost host;
    std::shared_ptr<MainWindowController> window;
};

// Each case starts from NoResponse with a reading shown and no silence start, so every row shows
// what its state alone changes; every state kind repaints exactly once.
TEST_F(MainWindowLiveReadingsTest, SessionStatesSetTheConnection) {
    struct Case {
        State state;
        Connection connection;
        bool readingCleared;
        bool silenceStarts;
    };
    const Case cases[] = {
        {State::Connected{MeterModel::zvr820K, 10}, Connection::Connected{}, false, false},
        {State::Failed{"openFailed CreateFileW COM3 (os error 2)"}, Connection::OpenFailed{"COM3"}, true, true},
        {State::Stopped{}, Connection::NoResponse{}, false, false},  // unchanged
        {State::Connecting{}, Connection::Connecting{}, false, false},
        {State::NoResponse{}, Connection::NoResponse{}, true, true},
    };
    for (const auto& c : cases) {
        MainWindowProbe(*window).content().connection = Connection::NoResponse{};
        MainWindowProbe(*window).content().reading = plain;
        MainWindowProbe(*window).noResponseSince().reset();
        // The repaint count is taken per case, so a state that repainted twice or not at all fails
        // its own row.
        const int repaints = host.repaints;
        window->handleSessionState(c.state, window->session());
        // The index of the state's variant names the failing row in the output.
        EXPECT_EQ(window->content().connection, c.connection) << c.state.kind.index();
        EXPECT_EQ(!window->content().reading, c.readingCleared) << c.state.kind.index();
        EXPECT_EQ(window->noResponseSince().has_value(), c.silenceStarts) << c.state.kind.index();
        EXPECT_EQ(host.repaints, repaints + 1);
    }
    // Only the Connected row carries a model; the rows after it leave the model as it set it.
    EXPECT_EQ(window->content().model, MeterModel::zvr820K);

    // Failed without a port name; a silence that runs already keeps its start.
    MainWindowProbe(*window).content().portName.reset();
    // A silence start that is already set must survive Failed, which in the table sets a new one
    // when none exists.
    MainWindowProbe(*window).noResponseSince() = 900;
    window->handleSessionState(State::Failed{"x"}, window->session());
    // With no port name, OpenFailed carries an empty name.
    EXPECT_EQ(window->content().connection, Connection(Connection::OpenFailed{""}));
    EXPECT_EQ(window->noResponseSince(), 900);
}

// Samples every 0.5 s for 125 s; a sample during a silence brings back Connected and ends the
// silence.
TEST_F(MainWindowLiveReadingsTest, SamplesFillTheTrendOfTheLastHundredTwentySeconds) {
    MainWindowProbe(*window).noResponseSince() = 990;
    MainWindowProbe(*window).content().connection = Connection::NoResponse{};
    for (int i = 0; i < 250; ++i) sampleAt(1000 + 0.5 * i, readingOf(0x18, 0x01, 40 + i * 0.1));
    EXPECT_EQ(window->content().connection, Connection(Connection::Connected{}));
    EXPECT_FALSE(window->noResponseSince());
    // The trend keeps 240 slots, 120 s at 0.5 s each, so 10 of the 250 samples fall off the front:
    // the first kept is i = 10, value 40 + 10 × 0.1 = 41.
    ASSERT_EQ(window->content().trend.size(), 240u);
    EXPECT_NEAR(*window->content().trend.front(), 41.0, 1e-9);
    EXPECT_EQ(window->sampleCount(), 250);

    // 30 s later: 59 missed polls, then the value.
    MainWindowProbe(*window).content().trend.clear();
    sampleAt(*window->lastSampleAt() + 30.0);
    // A 30 s step at 0.5 s per poll spans 60 slots: one empty slot for each of the 59 missed
    // polls, then one for the value.
    EXPECT_EQ(window->content().trend.size(), 60u);
    EXPECT_EQ(std::count(window->content().trend.begin(), window->content().trend.end(), std::nullopt), 59);
    // A sample dated before the previous one: no gap.
    sampleAt(*window->lastSampleAt() - 5.0);
    // One slot only: no empty slots are added for a step back in time.
    EXPECT_EQ(window->content().trend.size(), 61u);
    // The reading shown is still replaced by the latest sample, whatever its date.
    EXPECT_EQ(window->content().reading, plain);
}

TEST_F(MainWindowLiveReadingsTest, TheFirstSampleAfterAConnectionAddsNoGap) {
    // This sample fills the trend, so the empty trend checked below shows that connect cleared it.
    sampleAt(1000);
    const auto old = window->session();
    window->connect("COM9");
    window->handleSample(MeterSession::Sample{plain, 1100, false}, old);  // a stale report: ignored
    EXPECT_TRUE(window->content().trend.empty());
    // 100 s after the last sample, yet the trend gets exactly one point and no empty slots, and
    // the window shows that it is settling.
    window->handleSample(MeterSession::Sample{plain, 1100, true}, window->session());
    EXPECT_EQ(window->content().trend, (std::vector<std::optional<double>>{52.0}));
    EXPECT_TRUE(window->content().settling);
}

// Applied and AcceptedNoChange both put the reading they carry on the display; NotAccepted keeps
// the last reading and shows a card naming the key's label.
TEST_F(MainWindowLiveReadingsTest, ControlResultsConfirmWithTheReadingOrRefuseWithACard) {
    const MeterReading after = readingOf(0x10, 0x01, 64.0);  // C-weighted
    MainWindowProbe(*window).content().reading = plain;
    window->handleControlResult(MeterCommand::weighting, ControlResult{ControlResult::Applied{after}}, window->session());
    EXPECT_EQ(window->content().reading, after);
    // AcceptedNoChange still replaces the reading with the one it carries, here bringing back
    // plain.
    window->handleControlResult(MeterCommand::level, ControlResult{ControlResult::AcceptedNoChange{plain}},
                                window->session());
    EXPECT_EQ(window->content().reading, plain);
    EXPECT_TRUE(window->content().overlay.isNone());

    struct Refusal {
        MeterCommand command;
        const char* label;
    };
    for (const auto& r : {Refusal{MeterCommand::record, "REC"}, Refusal{MeterCommand::exitMaxMin, "EXIT"},
                          Refusal{MeterCommand::timeWeighting, "FAST/SLOW"}}) {
        // The card is cleared each round so that every refusal is checked for a card of its own.
        MainWindowProbe(*window).content().overlay = Overlay::None{};
        window->handleControlResult(r.command, ControlResult{ControlResult::NotAccepted{after}}, window->session());
        EXPECT_EQ(window->content().overlay,
                  Overlay(Overlay::Message{"Command not accepted", std::string("The meter did not accept ") +
                                                                       r.label + "."}));
        EXPECT_EQ(window->content().reading, plain) << "the LCD keeps its last reading";
    }
}

// With no such key on the model, the card names the command itself.
TEST_F(MainWindowLiveReadingsTest, ARefusedCommandWithoutAKeyIsNamedByTheCommand) {
    MainWindowProbe(*window).content().model = MeterModel::zvr820K;  // no logger: no REC key
    // NotAccepted with no reading at all still gives the card.
    window->handleControlResult(MeterCommand::record, ControlResult{ControlResult::NotAccepted{}}, window->session());
    ASSERT_TRUE(window->content().overlay.as<Overlay::Message>());
    EXPECT_EQ(window->content().overlay.as<Overlay::Message>()->body, "The meter did not accept record.");
}

// Each key runs a real session against the scripted meter, and the test checks the command's write
// and the reported result end to end.
TEST_F(MainWindowLiveReadingsTest, EachDeviceKeySendsItsCommandToTheMeter) {
    MainWindowProbe(*window).content().reading = maxMinCurrent;  // key N needs MAX/MIN mode
    const std::pair<const char*, MeterCommand> keys[] = {
        {"key:C", MeterCommand::weighting}, {"key:F", MeterCommand::timeWeighting}, {"key:L", MeterCommand::level},
        {"key:M", MeterCommand::maxMin},    {"key:N", MeterCommand::exitMaxMin},    {"key:E", MeterCommand::record}};
    for (const auto& [id, command] : keys) {
        // A session of its own per key, on the meter's fake clock; it stops
        // itself once the command's result is in.
        ScriptedMeter meter;
        // Set from onControl to the command whose result came back.
        std::optional<MeterCommand> sent;
        auto session =
            MeterSession::create({}, [&] { return std::make_shared<LentTransport>(meter.port); }, meter.clock);
        // The callback holds the session weakly; a shared_ptr stored in the session's own callback
        // would keep it alive and the use count check below would fail.
        std::weak_ptr<MeterSession> weak = session;
        session->onControl = [&sent, weak](MeterCommand result, const ControlResult&) {
            sent = result;
            if (auto s = weak.lock()) s->stop();
        };
        MainWindowProbe(*window).session() = session;
        window->pressDeviceKey(id);  // queued before the worker runs
        // The key flashes as soon as it is pressed, before any reply.
        EXPECT_EQ(window->content().pressed, id);
        session->start();
        // The worker lets go of the session when it ends; the test and the window keep theirs.
        for (int i = 0; i < 5000 && (session.use_count() > 2 || session->isRunning()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The window's reference is dropped, so a use count of 1 shows that the worker has
        // released the session.
        MainWindowProbe(*window).session().reset();
        ASSERT_EQ(session.use_count(), 1) << id << ": the worker did not end";
        EXPECT_EQ(sent, command) << id;
        // Exactly one write of the command reached the scripted meter.
        EXPECT_EQ(meter.commandWrites(command), 1) << id;
    }
}

// Five presses, each refused for a different reason: key N outside MAX/MIN, an unknown id, no
// connection, an open card and no session. None of them flashes or schedules a step.
TEST_F(MainWindowLiveReadingsTest, ADisabledKeyOrNoSessionSendsNothingAndDoesNotFlash) {
    MainWindowProbe(*window).content().reading = plain;
    window->pressDeviceKey("key:N");  // not in MAX/MIN mode
    window->pressDeviceKey("key:X");  // no such key
    // A window not shown as Connected refuses key presses.
    MainWindowProbe(*window).content().connection = Connection::NoResponse{};
    window->pressDeviceKey("key:C");
    MainWindowProbe(*window).content().connection = Connection::Connected{};
    // An open card, here About, also refuses them.
    MainWindowProbe(*window).content().overlay = Overlay::About{};
    window->pressDeviceKey("key:C");
    MainWindowProbe(*window).content().overlay = Overlay::None{};
    MainWindowProbe(*window).session().reset();
    window->pressDeviceKey("key:C");
    EXPECT_FALSE(window->content().pressed);
    // Nothing pending means no flash clear was scheduled by any of the presses.
    EXPECT_TRUE(host.pending.empty());
}

// Key C's pending clear does not end key F's flash, pressed 0.1 s after it; only F's own clear
// does.
TEST_F(MainWindowLiveReadingsTest, TheSecondOfTwoQuickPressesOwnsTheFlash) {
    window->pressDeviceKey("key:C");
    host.advance(0.1);
    window->pressDeviceKey("key:F");
    host.advance(0.06);  // the first clear is due: it leaves key F pressed
    EXPECT_EQ(window->content().pressed, "key:F");
    host.advance(0.1);
    EXPECT_FALSE(window->content().pressed);
}

// The blink starts in its on phase and changes phase every 0.45 s: on at 0.44, off at 0.46, on
// again at 0.91.
TEST_F(MainWindowLiveReadingsTest, MaxMinOnTheCurrentValueBlinksEveryFortyFiveHundredths) {
    sampleAt(1000, maxMinShowingMax);
    EXPECT_FALSE(window->blinking()) << "showing the MAX value does not blink";
    sampleAt(1000.5, maxMinCurrent);
    EXPECT_TRUE(window->blinking());
    EXPECT_TRUE(window->content().blinkOn);
    host.advance(0.44);
    EXPECT_TRUE(window->content().blinkOn);
    host.advance(0.02);
    EXPECT_FALSE(window->content().blinkOn);
    host.advance(0.45);
    EXPECT_TRUE(window->content().blinkOn);
    // host.pending holding one step below shows that a second sample in the same mode starts no
    // second timer.
    sampleAt(1001, maxMinCurrent);  // already blinking: no second chain
    host.advance(0.45);
    EXPECT_FALSE(window->content().blinkOn);
    EXPECT_EQ(host.pending.size(), 1u);

    sampleAt(1001.5, plain);  // leaving MAX/MIN shows the on phase and ends the chain
    EXPECT_FALSE(window->blinking());
    EXPECT_TRUE(window->content().blinkOn);
    // After a full second nothing is left pending, so the blink's chain of steps has ended.
    host.advance(1.0);
    EXPECT_TRUE(host.pending.empty());

    sampleAt(1002, maxMinCurrent);
    // NoResponse clears the reading, as the table above showed, and with it the blink.
    window->handleSessionState(State::NoResponse{}, window->session());  // no reading: no blink
    EXPECT_FALSE(window->blinking());
}

}}  // namespace ZVR_UNIT_ID
