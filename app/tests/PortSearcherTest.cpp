/*
 * Tests PortSearcher's search over listed ports on a fake clock. The fixture maps port names
 * either to scripted meters that answer or to scripted lines that stay silent or fail. ports()
 * hands the searcher a lister and an opener built from these maps, and run() starts a search and
 * records each result with the clock time it arrived. A search is outdated by advance(), scheduled
 * through the clock or called from another thread, after which it must report nothing.
 */
#include "app/main/PortSearcher.h"

#include "app/tests/LentTransport.h"
#include "serial/tests/ScriptedMeter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace { namespace ZVR_UNIT_ID {

using Result = PortSearcher::Result;

// Listed ports on one fake clock: meters that answer, silent lines, ports
// that cannot be opened or whose reads fail at once.
class PortSearcherTest : public testing::Test {
protected:
        // Replaces any meter already under that name. The reference stays valid while the map
        // holds the entry.
        ScriptedMeter& meterOn(const std::string& name) {
        auto& meter = meters[name];
        meter = std::make_unique<ScriptedMeter>();
        return *meter;
    }
    // The line runs on the fixture's shared clock, so its waits move the same time the searcher
    // sees.
    ScriptedTransport& lineOn(const std::string& name) {
        auto& line = lines[name];
        line = std::make_unique<ScriptedTransport>(clock, name);
        return *line;
    }

    // The lister gives each name with an empty second field. The opener records each name it is
    // asked for before opening it.
    PortSearcher::Ports ports() {
        return {[this] {
                    std::vector<SerialPortInfo> listed;
                    for (const auto& name : listedNames) listed.push_back({name, std::nullopt});
                    return listed;
                },
                [this](const std::string& name) -> std::unique_ptr<SerialTransport> {
                    made.push_back(name);
                    // Meters are looked up first, so a name in both maps opens the meter. A name
                    // in neither makes lines.at throw.
                    if (meters.count(name)) return std::make_unique<LentTransport>(meters[name]->port, &closes);
                    return std::make_unique<LentTransport>(*lines.at(name), &closes);
                }};
    }

    // Each result is stored with the clock time it came at, which the pause and cancel checks
    // compare. The tests read the results right after this returns.
    void run(std::int64_t generation, double pause = 3.0) {
        searcher.search(generation, ports(), [this](const Result& result) {
            results.push_back(result);
            resultTimes.push_back(clock.elapsedSeconds());
        }, pause, clock);
    }

    FakeTiming clock;
    PortSearcher searcher;
    std::vector<std::string> listedNames;
    std::map<std::string, std::unique_ptr<ScriptedMeter>> meters;
    std::map<std::string, std::unique_ptr<ScriptedTransport>> lines;
    std::vector<std::string> made;
    std::vector<Result> results;
    std::vector<double> resultTimes;
    // Counted by the lent transports as they close; atomic so it can be counted across threads.
    std::atomic<int> closes{0};
};

TEST_F(PortSearcherTest, TriesPortsInListOrderAndEndsAtTheFirstMeter) {
    listedNames = {"COM1", "COM2", "COM3", "COM7"};
    lineOn("COM1").openError = SerialError{SerialError::Reason::openFailed, "CreateFileW COM1", 5};
    lineOn("COM2");  // silent
    meterOn("COM3");
    meterOn("COM7");

    run(searcher.generation());

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], Result(Result::Found{"COM3", MeterModel::zvr821}));
    EXPECT_EQ(made, (std::vector<std::string>{"COM1", "COM2", "COM3"})) << "COM7 is never probed";
    // COM1 never opened, so only COM2 and COM3 are counted.
    EXPECT_EQ(closes.load(), 2) << "every opened port is closed after its probe";
}

TEST_F(PortSearcherTest, RoundsWithoutAMeterRepeatAfterThePauseUntilOutdated) {
    listedNames = {"COM2", "COM5"};
    lineOn("COM2");
    lineOn("COM5").openError = SerialError{SerialError::Reason::openFailed, "busy", 32};
    double cancelledAt = 0;
    // At t = 20 the search's generation is outdated; cancelledAt records when that happened.
    clock.at(20.0, [&] {
        searcher.advance();
        cancelledAt = clock.elapsedSeconds();
    });

    run(searcher.generation());

    // With a pause of 3 s, 20 s allow at least three full rounds.
    ASSERT_GE(results.size(), 3u);
    for (const auto& result : results) EXPECT_EQ(result, Result(Result::NotFound{{"COM2", "COM5"}}));
    for (std::size_t i = 1; i < resultTimes.size(); ++i) {
        // Consecutive results must be at least a pause apart.
        EXPECT_GE(resultTimes[i] - resultTimes[i - 1], 3.0) << "round " << i;
    }
    // A cancel counts at the next check: within 0.1 s of a pause, or after the probe under way.
    EXPECT_LT(clock.elapsedSeconds() - cancelledAt, 1.5);
    EXPECT_LE(resultTimes.back(), cancelledAt) << "nothing after the cancel";
}

TEST_F(PortSearcherTest, NoListedPortReportsAnEmptyRoundAndKeepsItsPause) {
    // With no ports, rounds report at t = 0, 3, 6 and 9 before the cancel at 10.
    clock.at(10.0, [this] { searcher.advance(); });
    run(searcher.generation());
    // t = 0, 3, 6, 9: an empty round costs nothing, but the pause is kept.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0], Result(Result::NotFound{{}}));
}

TEST_F(PortSearcherTest, APortWhoseReadsFailAtOnceNeverMakesTheSearchSpin) {
    listedNames = {"COM4"};
    lineOn("COM4").readError = SerialError{SerialError::Reason::readFailed, "ReadFile COM4", 22};
    clock.at(30.0, [this] { searcher.advance(); });
    run(searcher.generation());
    // Over 30 s with a pause of 3 s, at most 11 rounds fit, so reads that fail at once must not
    // shorten the pause. The sleep count bounds busy waiting.
    EXPECT_LE(results.size(), 11u);
    EXPECT_LE(made.size(), 11u);
    EXPECT_LT(clock.sleeps(), 1000);
}

TEST_F(PortSearcherTest, AnOutdatedSearchReportsNothingNotEvenTheMeterItWasProbing) {
    listedNames = {"COM3"};
    meterOn("COM3");
    // The probe's first wait is on the search's clock: the cancel comes mid-probe.
    clock.at(0.1, [this] { searcher.advance(); });
    run(searcher.generation());
    EXPECT_TRUE(results.empty());
    // The port under probe at the cancel was still opened once, and no result came from it.
    EXPECT_EQ(made, std::vector<std::string>{"COM3"}) << "the probe under way is finished, not interrupted";

    // A generation one below the current one is outdated from the start, so nothing is opened.
    run(searcher.generation() - 1);  // started already outdated
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(made.size(), 1u);
}

TEST(PortSearcherThreads, StopAndWaitEndsEverySearchThread) {
    auto searcher = std::make_unique<PortSearcher>();
    std::atomic<int> reports{0};
    // Lists no ports, and the opener returns an empty pointer.
    const PortSearcher::Ports none{[] { return std::vector<SerialPortInfo>{}; },
                                   [](const std::string&) { return std::unique_ptr<SerialTransport>(); }};
    for (int i = 0; i < 3; ++i) {
        // Each advance() outdates the search launched before it, leaving three threads with one
        // current.
        searcher->launch(searcher->advance(), none, [&](const Result&) { ++reports; }, 3.0);
    }
    const auto started = std::chrono::steady_clock::now();
    searcher->stopAndWait();
    // Must end well within a pause of 3 s, so waiting threads are woken rather than left to sleep
    // out the pause.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    const int after = reports.load();
    EXPECT_LE(after, 3);
    // Real time for any late report to arrive before the count is checked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(reports.load(), after) << "no thread reports after the wait";
    searcher.reset();  // a destroyed searcher has no thread left to wait for
}

}}  // namespace ZVR_UNIT_ID
