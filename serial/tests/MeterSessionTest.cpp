/*
 * Tests MeterSession, the worker that opens a transport, probes for the meter, polls it and runs
 * queued controls and downloads. SessionFixture runs the worker against a SimulatedMeter on
 * FakeTiming through a MeterWire that can silence the line, fail reads or accept only one frame
 * length. Every report is logged with the fake time it came at, so poll times, misses, reconnects
 * and settling can be checked exactly. RealSessionFixture uses real threads and the real clock to
 * test prompt stopping, callbacks that call back into the session, and restarting. The death test
 * checks that a session still running at process exit ends without reporting.
 */
#include "serial/MeterSession.h"

#include "core/meter/CommandFrame.h"
#include "serial/SerialError.h"
#include "serial/SimulatedMeter.h"
#include "serial/tests/FakeTiming.h"
#include "serial/tests/MeterWire.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

namespace { namespace ZVR_UNIT_ID {

using State = MeterSession::State;
using Outcome = MemoryDownload::Outcome;

// The state expected once the probe finds the zvr821 at 8-byte frames.
const State connected8 = State::Connected{MeterModel::zvr821, 8};

// The worker lets go of its session as its very last step, so once it has,
// every report it made is in.
void waitWorkerGone(const std::shared_ptr<MeterSession>& session) {
    // The limit is in real time, not fake time, so a hung worker fails the test instead of
    // blocking it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // use_count above 1 means the worker still holds its copy of the session.
    while (session.use_count() > 1 || session->isRunning()) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the session never ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The session under test on a fake clock, talking to a simulated meter
// through a wire that can fault the line. Reports are logged with the fake
// time at which they came; scheduled events drive the meter and stop the
// session at exact moments.
struct SessionFixture : ::testing::Test {
    FakeTiming timing;
    // The meter's wall clock is the fake timing, so sample times follow fake seconds.
    std::shared_ptr<SimulatedMeter> meter = std::make_shared<SimulatedMeter>(
        MeterModel::zvr821, SimulatedMeter::demoMemory(), [this] { return timing.wallSeconds(); });
    std::shared_ptr<MeterWire> wire = std::make_shared<MeterWire>(meter);
    // The factory below hands out this pointer, so a test can replace it before start, as the
    // FailingPort test does.
    std::shared_ptr<SerialTransport> transport = wire;
    std::shared_ptr<MeterSession> session;

    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<double, State>> states;
    std::vector<std::pair<double, MeterSession::Sample>> samples;
    std::vector<std::pair<double, MeterLink::ControlResult>> controls;
    std::vector<std::pair<double, Outcome>> outcomes;
    std::function<void(const State&)> stateHook;  // runs on the worker, before the state is logged

    void SetUp() override {
        wire->timing = &timing;
        // A constant level of 60 for every moment, unless a test sets another.
        meter->setLevel([](double) { return 60.0; });
    }

    void TearDown() override {
        if (!session) return;
        session->stop();
        waitWorkerGone(session);
    }

    // stopAt is in fake seconds; the stop is scheduled before start so that it fires at exactly
    // that moment.
    void start(double stopAt, MeterSession::Options options = {}) {
        session = MeterSession::create(options, [this] { return transport; }, timing);
        session->onState = [this](const State& state) {
            if (stateHook) stateHook(state);
            record(states, state);
        };
        session->onSample = [this](const MeterSession::Sample& sample) { record(samples, sample); };
        session->onControl = [this](MeterCommand, const MeterLink::ControlResult& result) { record(controls, result); };
        timing.at(stopAt, [this] { session->stop(); });
        session->start();
    }

    void download(std::function<bool(int)> goOn = [](int) { return true; }) {
        // The test's goOn only sees the block count; the second, optional argument is ignored.
        session->download([goOn](int blocks, std::optional<int>) { return goOn(blocks); },
                          [this](const Outcome& outcome) { record(outcomes, outcome); });
    }

    template <typename T>
    void record(std::vector<std::pair<double, T>>& log, const T& value) {
        std::lock_guard guard(lock);
        // Stamps each report with the fake elapsed seconds, which is what the time expectations
        // compare against.
        log.emplace_back(timing.elapsedSeconds(), value);
        changed.notify_all();
    }

    // Reads states without locking, so the caller must hold lock.
    bool stoppedLocked() const { return !states.empty() && states.back().second == State(State::Stopped{}); }

    void waitFor(const std::function<bool()>& done) {
        std::unique_lock guard(lock);
        // The 20 s is real time, and done is checked under the lock each time a report arrives.
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(20), done)) << "the session never got there";
    }

    void runToStop() { waitWorkerGone(session); }

    std::vector<State> stateList() {
        std::lock_guard guard(lock);
        std::vector<State> list;
        for (const auto& [at, state] : states) list.push_back(state);
        return list;
    }

    double firstTimeOf(const State& state) {
        std::lock_guard guard(lock);
        for (const auto& [at, s] : states) {
            if (s == state) return at;
        }
        // -1 marks a state never reported, which no time expectation accepts.
        return -1;
    }

    std::vector<double> sampleTimes() {
        std::lock_guard guard(lock);
        std::vector<double> times;
        for (const auto& [at, sample] : samples) times.push_back(at);
        return times;
    }

    // Counts one command letter among every frame the wire saw written.
    int writesOf(char letter) const {
        const auto letters = wire->letters();
        return static_cast<int>(std::count(letters.begin(), letters.end(), letter));
    }
};

class FailingPort final : public SerialTransport {
public:
    std::string portName() const override { return "COM7"; }
    // Opening throws, and the session turns the error into the Failed text "openFailed CreateFileW
    // COM7 (os error 2)".
    void open() override { throw SerialError{SerialError::Reason::openFailed, "CreateFileW COM7", 2}; }
    void write(const Bytes&) override {}
    Bytes read(int, int) override { return {}; }
    void purge() override {}
    // The test expects the session not to close a transport whose open threw.
    void close() override { ADD_FAILURE() << "a port that never opened is not closed"; }
};

TEST_F(SessionFixture, APortThatFailsToOpenReportsFailedThenStopped) {
    transport = std::make_shared<FailingPort>();
    start(100);
    runToStop();
    EXPECT_EQ(stateList(),
              (std::vector<State>{State::Connecting{}, State::Failed{"openFailed CreateFileW COM7 (os error 2)"},
                                  State::Stopped{}}));
    // The session is no longer running once the worker has reported Stopped and let go.
    EXPECT_FALSE(session->isRunning());
}

TEST_F(SessionFixture, AnsweringMeterIsPolledEveryHalfSecond) {
    start(5.0);
    runToStop();
    EXPECT_EQ(stateList(), (std::vector<State>{State::Connecting{}, connected8, State::Stopped{}}));
    // The probe's wake-up pause puts the first poll at 0.3 s; the rhythm
    // then follows the schedule, not the moment a poll ran.
    const std::vector<double> expected{0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
    const auto times = sampleTimes();
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-9);
    // The meter's own sample times span 4.2 s, the same as the log's 0.3 to 4.5.
    EXPECT_NEAR(samples.back().second.time - samples.front().second.time, 4.2, 1e-6);
    EXPECT_DOUBLE_EQ(samples.back().second.reading.value, 60.0);
    // The meter stays at FAST, so no sample is marked settling.
    EXPECT_FALSE(samples.back().second.settling);
}

TEST_F(SessionFixture, StopClosesTheTransportOnceBeforeReportingStopped) {
    std::optional<int> closesAtStopped;
    stateHook = [this, &closesAtStopped](const State& state) {
        // Records how many closes had happened when Stopped came; every earlier state must see
        // none.
        if (state == State(State::Stopped{})) closesAtStopped = wire->closes();
        else EXPECT_EQ(wire->closes(), 0);
    };
    start(2.0);
    runToStop();
    EXPECT_EQ(wire->opens(), 1);
    EXPECT_EQ(wire->closes(), 1);
    // The transport was closed once, and that close came before Stopped was reported.
    EXPECT_EQ(closesAtStopped, 1);
}

TEST_F(SessionFixture, MissLimitReportsNoResponseOnceAndAnAnswerReconnects) {
    timing.at(2.0, [this] { wire->silent = true; });
    timing.at(4.2, [this] { wire->silent = false; });
    start(6.0);
    runToStop();
    EXPECT_EQ(stateList(), (std::vector<State>{State::Connecting{}, connected8, State::NoResponse{}, connected8,
                                               State::Stopped{}}));
    // Misses at 2.0, 2.5 and 3.0, each after a 400 ms wait.
    EXPECT_NEAR(firstTimeOf(State::NoResponse{}), 3.4, 1e-9);
    // Only the first probe sent a model frame, so the link came back without probing again.
    EXPECT_EQ(writesOf('K'), 1);
}

TEST_F(SessionFixture, LongSilenceDropsTheLinkAndProbesAgain) {
    timing.at(1.0, [this] { wire->silent = true; });
    // The meter comes back taking only 10-byte frames.
    timing.at(10.0, [this] {
        // From 10.0 the wire takes only 10-byte frames, so reconnecting needs the probe to move on
        // to length 10.
        wire->acceptedLength = 10;
        wire->silent = false;
    });
    start(22.0);
    runToStop();
    const State connected10 = State::Connected{MeterModel::zvr821, 10};
    EXPECT_EQ(stateList(), (std::vector<State>{State::Connecting{}, connected8, State::NoResponse{}, connected10,
                                               State::Stopped{}}));
    // The 30th miss is the poll at 1.0 + 29 * 0.5 s; the probe follows at 16.0.
    const double reconnected = firstTimeOf(connected10);
    EXPECT_GT(reconnected, 16.0);
    EXPECT_LT(reconnected, 18.0);
    const auto times = sampleTimes();
    ASSERT_FALSE(times.empty());
    EXPECT_GT(times.back(), 21.0);
}

TEST_F(SessionFixture, BlankReadingCountsAsAnAnswerButGivesNoSample) {
    meter->setLevel([this](double) {
        const double t = timing.elapsedSeconds();
        // Readings between 1.0 and 4.0 are blank: the meter still counts as answering, but those
        // polls log no sample and no NoResponse.
        return t >= 1.0 && t < 4.0 ? 0.0 : 60.0;
    });
    start(5.0);
    runToStop();
    EXPECT_EQ(stateList(), (std::vector<State>{State::Connecting{}, connected8, State::Stopped{}}));
    EXPECT_EQ(sampleTimes(), (std::vector<double>{0.3, 0.5, 4.0, 4.5}));
}

TEST_F(SessionFixture, AnAbandonedDownloadKeepsMissesUncountedUntilTheMeterGivesUp) {
    // Going on only while fewer than one block has arrived stops the download after its first
    // block.
    timing.at(1.0, [this] { download([](int blocks) { return blocks < 1; }); });
    start(8.0);
    runToStop();
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_NE(outcomes[0].second.as<Outcome::Cancelled>(), nullptr);
    // The cancelled outcome keeps the one block already received, 64 bytes.
    EXPECT_EQ(outcomes[0].second.as<Outcome::Cancelled>()->partial.size(), 64u);
    // The meter ignores every poll until it gives the transfer up 5 s after
    // its last block; its first reading after that is blank.
    EXPECT_EQ(stateList(), (std::vector<State>{State::Connecting{}, connected8, State::Stopped{}}));
    EXPECT_EQ(sampleTimes(), (std::vector<double>{0.3, 0.5, 6.5, 7.0, 7.5}));
}

TEST_F(SessionFixture, MissesCountAgainOnceRecoveryEnds) {
    // The meter gives up an abandoned transfer after 1000 ms instead of 5 s, so recovery ends
    // sooner and later misses count.
    meter->setAbandonTimeout(1000);
    timing.at(1.0, [this] { download([](int blocks) { return blocks < 3; }); });
    start(12.0);
    runToStop();
    EXPECT_EQ(stateList(),
              (std::vector<State>{State::Connecting{}, connected8, State::NoResponse{}, State::Stopped{}}));
    // Recovery lasts until 9.0: the polls at 9.0, 9.5 and 10.0 are the misses.
    EXPECT_NEAR(firstTimeOf(State::NoResponse{}), 10.4, 1e-9);
}

TEST_F(SessionFixture, SettlingFollowsASwitchFromFastToSlow) {
    // Each timeWeighting command toggles between FAST and SLOW, as the trailing comments note.
    timing.at(1.0, [this] { session->send(MeterCommand::timeWeighting); });   // SLOW
    timing.at(10.0, [this] { session->send(MeterCommand::timeWeighting); });  // FAST
    timing.at(11.0, [this] { session->send(MeterCommand::timeWeighting); });  // SLOW
    start(45.0);
    runToStop();
    std::lock_guard guard(lock);
    ASSERT_EQ(controls.size(), 3u);
    for (const auto& [at, result] : controls) {
        EXPECT_TRUE(std::holds_alternative<MeterLink::ControlResult::Applied>(result.outcome)) << at;
    }
    for (const auto& [at, sample] : samples) {
        // Samples are settling from a switch to SLOW until 30 s after it (11.0 to 41.0), and from
        // 1.0 until the switch back to FAST at 10.0.
        const bool expected = (at >= 1.0 && at < 10.0) || (at >= 11.0 && at < 41.0);
        EXPECT_EQ(sample.settling, expected) << at;
    }
}

TEST_F(SessionFixture, AMeterFirstSeenSlowNeverSettles) {
    // Puts the meter into SLOW before the session starts by writing the command straight to it;
    // the purge drops its echo.
    meter->open();
    meter->write(CommandFrame::build(MeterCommand::timeWeighting, 8));
    meter->purge();
    start(3.0);
    runToStop();
    std::lock_guard guard(lock);
    ASSERT_FALSE(samples.empty());
    for (const auto& [at, sample] : samples) {
        EXPECT_EQ(sample.reading.status.timeWeighting(), TimeWeighting::slow);
        EXPECT_FALSE(sample.settling) << at;
    }
}

TEST_F(SessionFixture, AControlQueuedWithoutAMeterWaitsForTheNextProbe) {
    // An unpowered meter makes the first probe fail, which brings NoResponse.
    meter->setPowered(false);
    bool queued = false;
    // Queued from the state callback, on the worker thread.
    stateHook = [this, &queued](const State& state) {
        // queued makes sure only one control is sent, although NoResponse may be reported more
        // than once.
        if (state == State(State::NoResponse{}) && !queued) {
            queued = true;
            session->send(MeterCommand::weighting);
        }
    };
    timing.at(5.0, [this] { meter->setPowered(true); });
    start(10.0);
    runToStop();
    EXPECT_TRUE(queued);
    const double linked = firstTimeOf(connected8);
    EXPECT_GT(linked, 5.0);
    std::lock_guard guard(lock);
    ASSERT_EQ(controls.size(), 1u);
    // The control runs only after the link is up again, not while there is no meter.
    EXPECT_GE(controls[0].first, linked);
    EXPECT_TRUE(std::holds_alternative<MeterLink::ControlResult::Applied>(controls[0].second.outcome));
}

TEST_F(SessionFixture, QueuedJobsRunInOrderBeforeTheNextPoll) {
    timing.at(1.0, [this] {
        session->send(MeterCommand::weighting);
        download();
    });
    start(2.0);
    runToStop();
    std::lock_guard guard(lock);
    ASSERT_EQ(controls.size(), 1u);
    ASSERT_EQ(outcomes.size(), 1u);
    // Jobs queued together run in the order they were queued: the control's report comes no later
    // than the download's.
    EXPECT_LE(controls[0].first, outcomes[0].first);
    const auto* completed = outcomes[0].second.as<Outcome::Completed>();
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->image.groups, SimulatedMeter::demoMemory());
    // Control with its echo and reading, the download's status check, P, the
    // 88 acknowledgements, then the poll.
    EXPECT_NE(wire->letters().find("CAAP" + std::string(88, 'y') + "A"), std::string::npos);
    int blockReads = 0;
    for (const auto& event : wire->events()) {
        if (event.op != MeterWire::Op::read || event.count != MemoryDownload::blockLength) continue;
        // The blocks within 2 s each, then one short look for stray bytes.
        EXPECT_EQ(event.timeoutMs, ++blockReads <= 88 ? 2000 : 300);
    }
    // 88 blocks plus one extra short read.
    EXPECT_EQ(blockReads, 89);
}

TEST_F(SessionFixture, StopLeavesControlsUnrunAndCompletesDownloadsAsCancelled) {
    // With no meter powered the jobs never get a link, so stop must deal with them: it drops the
    // control and cancels both downloads.
    meter->setPowered(false);
    timing.at(0.5, [this] {
        session->send(MeterCommand::level);
        download();
        download();
    });
    start(3.0);
    runToStop();
    // Waits on the log until both cancelled outcomes have arrived.
    waitFor([this] { return outcomes.size() == 2; });
    std::lock_guard guard(lock);
    EXPECT_TRUE(controls.empty());
    for (const auto& [at, outcome] : outcomes) EXPECT_EQ(outcome, Outcome(Outcome::Cancelled{}));
    EXPECT_EQ(states.back().second, State(State::Stopped{}));
}

TEST_F(SessionFixture, ADownloadAskedOfAnEndedSessionIsCancelledAtOnce) {
    start(1.0);
    runToStop();
    // The outcome is checked right away with no waiting, so an ended session cancels the download
    // before download returns.
    download();
    std::lock_guard guard(lock);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].second, Outcome(Outcome::Cancelled{}));
}

TEST_F(SessionFixture, ASessionThatNeverRanCompletesItsDownloadWhenItGoesAway) {
    auto unstarted = MeterSession::create({}, [this] { return transport; }, timing);
    int completions = 0;
    unstarted->download([](int, std::optional<int>) { return true; },
                        [&](const Outcome& outcome) {
                            EXPECT_EQ(outcome, Outcome(Outcome::Cancelled{}));
                            ++completions;
                        });
    // Destroying the session that never ran completes its pending download as Cancelled.
    unstarted.reset();
    EXPECT_EQ(completions, 1);
}

TEST_F(SessionFixture, ReadsThatFailAtOnceKeepThePollRhythm) {
    // From 2.0 every read fails at once instead of timing out.
    timing.at(2.0, [this] { wire->readsFail = true; });
    start(20.0);
    runToStop();
    EXPECT_EQ(stateList(),
              (std::vector<State>{State::Connecting{}, connected8, State::NoResponse{}, State::Stopped{}}));
    // Four polls before the adapter went, thirty after it (2.0 to 16.5), then
    // probes at least a second apart, each of two "K" frames per length.
    EXPECT_EQ(writesOf('A'), 34);
    // Subtracts the model frame of the first probe, leaving only the probes made after the link
    // dropped.
    const int probeFrames = writesOf('K') - 1;
    EXPECT_GE(probeFrames, 4);
    EXPECT_LE(probeFrames, 16);
    // The misses at 2.0, 2.5 and 3.0 fail with no 400 ms wait, so NoResponse comes at 3.0, not at
    // 3.4.
    EXPECT_NEAR(firstTimeOf(State::NoResponse{}), 3.0, 1e-9);
}

// Real threads and the real clock: start, stop, callbacks that call back in,
// and a restart.
struct RealSessionFixture : ::testing::Test {
    // Samples carry real wall-clock seconds.
    std::shared_ptr<SimulatedMeter> meter = std::make_shared<SimulatedMeter>(
        MeterModel::zvr821, SimulatedMeter::demoMemory(), [] {
            return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        });
    std::shared_ptr<MeterSession> session =
        MeterSession::create({}, [this]() -> std::shared_ptr<SerialTransport> { return meter; });

    std::mutex lock;
    std::condition_variable changed;
    std::vector<State> states;
    int samples = 0;

    void SetUp() override {
        session->onState = [this](const State& state) {
            std::lock_guard guard(lock);
            states.push_back(state);
            changed.notify_all();
        };
    }

    void TearDown() override {
        session->stop();
        waitWorkerGone(session);
    }

    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, limit, done);
    }

    int count(const State& state) {
        std::lock_guard guard(lock);
        return static_cast<int>(std::count(states.begin(), states.end(), state));
    }
};

TEST_F(RealSessionFixture, StopsPromptlyWhileIdle) {
    session->onSample = [this](const MeterSession::Sample&) {
        std::lock_guard guard(lock);
        ++samples;
        changed.notify_all();
    };
    session->start();
    ASSERT_TRUE(waitFor([this] { return samples >= 2; }));
    const auto asked = std::chrono::steady_clock::now();
    session->stop();
    // isRunning turns false as soon as stop returns, before the worker has ended.
    EXPECT_FALSE(session->isRunning());
    // The worker sleeps in 50 ms slices; a second is room enough for a slow machine.
    ASSERT_TRUE(waitFor([this] { return states.back() == State(State::Stopped{}); }, std::chrono::seconds(1)));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_EQ(states, (std::vector<State>{State::Connecting{}, connected8, State::Stopped{}}));
}

TEST_F(RealSessionFixture, CallbacksMayCallSendDownloadAndStop) {
    std::atomic<int> completions = 0;
    std::atomic<bool> asked = false;
    session->onSample = [this, &completions, &asked](const MeterSession::Sample&) {
        // exchange lets only the first sample queue the jobs.
        if (asked.exchange(true)) return;
        session->send(MeterCommand::weighting);
        // At block 88 the comma expression calls stop and still returns true, so the download
        // finishes and completes instead of being cancelled.
        session->download([this](int blocks, std::optional<int>) { return blocks < 88 || (session->stop(), true); },
                          [&completions](const Outcome& outcome) {
                              EXPECT_NE(outcome.as<Outcome::Completed>(), nullptr);
                              ++completions;
                          });
    };
    session->onControl = [this](MeterCommand command, const MeterLink::ControlResult&) {
        EXPECT_EQ(command, MeterCommand::weighting);
        // A send from inside onControl is queued rather than run in that call.
        session->send(MeterCommand::weighting);  // queued for the next batch
    };
    session->start();
    waitWorkerGone(session);
    EXPECT_EQ(completions, 1);
}

TEST_F(RealSessionFixture, StartsAgainAfterStop) {
    session->start();
    ASSERT_TRUE(waitFor([this] { return states.size() >= 2; }));
    session->stop();
    ASSERT_TRUE(waitFor([this] { return states.back() == State(State::Stopped{}); }));
    session->start();
    ASSERT_TRUE(waitFor([this] { return states.size() >= 5; }));
    EXPECT_EQ(states,
              (std::vector<State>{State::Connecting{}, connected8, State::Stopped{}, State::Connecting{}, connected8}));

    // Stopped and started again before the worker noticed: one worker goes on.
    session->stop();
    // A start that follows stop at once, before the worker has seen the stop, leaves exactly one
    // worker running.
    session->start();
    EXPECT_TRUE(session->isRunning());
    session->stop();
    waitWorkerGone(session);
    EXPECT_EQ(states.back(), State(State::Stopped{}));
    // Each run reports Connecting once and Stopped once, and there are at most three runs.
    EXPECT_LE(count(State::Stopped{}), 3);
    EXPECT_EQ(count(State::Stopped{}), count(State::Connecting{}));
}

#ifndef _WIN32
namespace {
// Atomic because the worker thread, the main thread and the atexit handler all touch it.
std::atomic<bool> exitBegun{false};
std::atomic<bool> linked{false};
}  // namespace

// A session still running when the process exits is stopped and waited for,
// and whatever it would report from then on goes nowhere.
TEST(MeterSessionDeathTest, WorkersStillRunningAtExitEndQuietly) {
    // Forks run the test again from the start in the child, which suits a child that starts
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto meter = std::make_shared<SimulatedMeter>(MeterModel::zvr821, SimulatedMeter::demoMemory(), [] {
                return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            });
            // The owner never lets go, as the main window lives until the process ends.
            auto* owner = new std::shared_ptr<MeterSession>(
                MeterSession::create({}, [meter]() -> std::shared_ptr<SerialTransport> { return meter; }));
            (*owner)->onState = [](const State& state) {
                // Any report after exit has begun prints this line, which the expectation below
                // forbids.
                if (exitBegun) std::fputs("late report\n", stderr);
                if (state == connected8) linked = true;
            };
            (*owner)->start();
            while (!linked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Runs before the session threads are wound down at exit.
            std::atexit([] { exitBegun = true; });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("late report")));
}
#endif

}}  // namespace ZVR_UNIT_ID
