/*
 * Runs a full MeterSession against a simulated meter reached over a real COM port, and is skipped
 * when ZVR8_PTY_PORT is unset or empty. The session probes the meter and reports its states. On
 * the third sample the test sends a weighting control, and the result of that control starts a
 * memory download. After the download outcome and two further polls, the test stops the session
 * and checks the recorded states, samples, control result and downloaded image. Callbacks record
 * into shared vectors under one mutex and wake the waiting test thread through a condition
 * variable.
 */
#include "serial/MeterSession.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/Environment.h"
#include "serial/SimulatedMeter.h"
#include "serial/WindowsSerialPort.h"

// Runs only under tools/wine-pty-run with the simulated meter peer, which
// serves the program's own SimulatedMeter (ZVR-821, demo memory) on the COM
// port named in ZVR8_PTY_PORT.
namespace { namespace ZVR_UNIT_ID {

// Holds the port name read from the environment for the test body.
class SimulatedMeterPty : public ::testing::Test {
protected:
    void SetUp() override {
        const auto name = Environment::variable("ZVR8_PTY_PORT");
        // GTEST_SKIP in SetUp leaves the test body unrun, so portName is set only when a peer
        // exists.
        if (!name || name->empty()) GTEST_SKIP() << "no peer port (run through tools/wine-pty-run)";
        portName = *name;
    }

    std::string portName;
};

TEST_F(SimulatedMeterPty, SessionProbesPollsControlsAndDownloadsTheDemoMemory) {
    using State = MeterSession::State;
    using Outcome = MemoryDownload::Outcome;

    std::mutex lock;
    std::condition_variable changed;
    std::vector<State> states;
    std::vector<MeterSession::Sample> samples;
    std::vector<MeterLink::ControlResult> controls;
    std::optional<Outcome> outcome;
    std::vector<int> progress;

    const std::string name = portName;
    // The factory captures a copy of the name rather than the fixture, and builds a fresh unopened
    // port with default settings each time the session asks for one.
    auto session = MeterSession::create({}, [name]() -> std::shared_ptr<SerialTransport> {
        return std::make_shared<WindowsSerialPort>(name, SerialConfig());
    });
    // Callbacks hold only a weak pointer, since a strong one stored inside the session would keep
    // the session alive. The wait loop after stop relies on use_count falling back to 1.
    std::weak_ptr<MeterSession> weak = session;
    session->onState = [&](const State& state) {
        std::lock_guard guard(lock);
        states.push_back(state);
        changed.notify_all();
    };
    session->onSample = [&, weak](const MeterSession::Sample& sample) {
        std::lock_guard guard(lock);
        samples.push_back(sample);
        // Only the third sample sends the control, so exactly one weighting change is requested.
        if (samples.size() == 3) {
            if (auto s = weak.lock()) s->send(MeterCommand::weighting);
        }
        changed.notify_all();
    };
    session->onControl = [&, weak](MeterCommand, const MeterLink::ControlResult& result) {
        std::lock_guard guard(lock);
        controls.push_back(result);
        auto s = weak.lock();
        // An ASSERT inside the void callback only returns from the callback; it still marks the
        // test failed if the session is already gone.
        ASSERT_TRUE(s);
        s->download(
            [&](int blocks, std::optional<int> total) {
                std::lock_guard guard(lock);
                progress.push_back(blocks);
                // Each progress call must report 88 as the total block count; the callback returns
                // true on every call.
                EXPECT_EQ(total, 88);
                return true;
            },
            [&](const Outcome& result) {
                std::lock_guard guard(lock);
                outcome = result;
                changed.notify_all();
            });
    };

    session->start();
    {
        std::unique_lock guard(lock);
        // Waits up to 60 s for the download outcome. On time-out the message shows how far each
        // stage got.
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(60), [&] { return outcome.has_value(); }))
            << "states " << states.size() << ", samples " << samples.size() << ", controls " << controls.size()
            << ", blocks " << progress.size();
        // Two more polls after the download.
        const auto polled = samples.size();
        // Polling must resume after the download, shown by at least two new samples.
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(10), [&] { return samples.size() >= polled + 2; }));
    }
    session->stop();
    // Gives the session up to about 5 s to release other owners and finish running, so later
    // checks see final state.
    for (int i = 0; i < 5000 && (session.use_count() > 1 || session->isRunning()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::lock_guard guard(lock);
    ASSERT_GE(states.size(), 3u);
    // The state order must be Connecting, then Connected with frame length 8, and finally Stopped.
    EXPECT_EQ(states[0], State(State::Connecting{}));
    EXPECT_EQ(states[1], State(State::Connected{MeterModel::zvr821, 8}));
    EXPECT_EQ(states.back(), State(State::Stopped{}));

    // The demo meter's level stays within 48 +- 8 dB A-weighted, 12 dB more with C.
    ASSERT_GE(samples.size(), 5u);
    // The first sample is A-weighted and within 48 ± 8 dB, widened by 0.1 dB. After the control
    // the level is C-weighted, so it sits at least 12 dB higher, giving a bound near 52.
    EXPECT_EQ(samples.front().reading.status.weighting(), FrequencyWeighting::a);
    EXPECT_GE(samples.front().reading.value, 39.9);
    EXPECT_LE(samples.front().reading.value, 56.1);
    EXPECT_EQ(samples.back().reading.status.weighting(), FrequencyWeighting::c);
    EXPECT_GE(samples.back().reading.value, 51.9);

    ASSERT_EQ(controls.size(), 1u);
    // The single control result must be Applied, and its reading must already show C weighting.
    const auto* applied = std::get_if<MeterLink::ControlResult::Applied>(&controls[0].outcome);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->reading.status.weighting(), FrequencyWeighting::c);

    ASSERT_TRUE(outcome);
    const auto* completed = outcome->as<Outcome::Completed>();
    ASSERT_NE(completed, nullptr);
    // The parsed groups equal the demo memory, and the raw bytes equal an image rebuilt from it
    // with a 1 s interval and the default model tag.
    EXPECT_EQ(completed->image.groups, SimulatedMeter::demoMemory());
    EXPECT_EQ(completed->raw,
              MemoryImage::build(SimulatedMeter::demoMemory(), RecordInterval(1), MemoryDirectory::defaultModelTag()));
    // One progress call per block, 88 in all, the last reporting 88.
    ASSERT_EQ(progress.size(), 88u);
    EXPECT_EQ(progress.back(), 88);
}

}}  // namespace ZVR_UNIT_ID
