// The main window's port search, connection and watchdog, with real search
// and session threads whose reports come back through the test's work queue.
#include "app/main/MainWindowController.h"

#include "app/main/PortMenuRows.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/MainWindowTestHost.h"
#include "app/tests/TestTexts.h"
#include "app/tests/UnopenablePort.h"
#include "serial/SerialError.h"
#include "serial/SimulatedMeter.h"

#include <gtest/gtest.h>

#include <atomic>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;
using State = MeterSession::State;

// Fixture that builds the controller over a TestWindowHost and swaps in port services of its own:
// the lister returns the names held in `listed`, and each transport is an UnopenablePort, so a
// session's open fails unless a test installs another factory.
class MainWindowConnectionTest : public testing::Test {
protected:
    // The controller is made before the port services are swapped, so only what runs after SetUp
    // is sure to see the test's lister and factory.
    void SetUp() override {
        TestTexts::bootEnglish();
        window = std::make_shared<MainWindowController>(host, host, host.files, host, AppPreferences{}, fixedPort());
        host.window = window;
        // The lister reads `listed` through its shared pointer at each call, so a list changed
        // after SetUp is seen by the next search or menu; each port is listed without a friendly
        // name.
        MainWindowProbe(*window).services().ports = {[this] {
                                      std::vector<SerialPortInfo> ports;
                                      for (const auto& name : *listed) ports.push_back({name, std::nullopt});
                                      return ports;
                                  },
                                  [](const std::string& name) { return std::make_unique<UnopenablePort>(name); }};
    }
    void TearDown() override { window.reset(); }

    // Called from SetUp rather than from the constructor, so the override in WatchdogTest takes
    // effect; its result becomes the controller's fixed port.
    virtual std::optional<std::string> fixedPort() const { return std::nullopt; }

    // Declared before window, so even without TearDown the window is destroyed before the host it
    // was built on.
    TestWindowHost host;
    // Starts empty, so a search finds no port until a test fills the list.
    std::shared_ptr<std::vector<std::string>> listed = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<MainWindowController> window;
};

// startSearch marks Searching and clears the model but keeps the port name and trend, and
// searchGeneration goes from 0 to 1. The search thread's one report, with nothing listed, then
// turns the connection to NoPort, clears the name and leaves no session.
TEST_F(MainWindowConnectionTest, SearchWithNoPortListedShowsNoPortAndGoesOn) {
    MainWindowProbe(*window).content().portName = "COM3";
    MainWindowProbe(*window).content().trend = {50.0};
    MainWindowProbe(*window).content().model = MeterModel::zvr820K;
    window->startSearch();
    EXPECT_EQ(window->content().connection, Connection(Connection::Searching{}));
    EXPECT_FALSE(window->content().model);
    EXPECT_EQ(window->content().portName, "COM3") << "kept until a round reports";
    EXPECT_EQ(window->content().trend.size(), 1u);
    EXPECT_EQ(window->searchGeneration(), 1);

    // drainAfter waits for the first posted unit and runs it; ASSERT stops the test if no report
    // arrives in time.
    ASSERT_TRUE(host.drainAfter(1));
    EXPECT_EQ(window->content().connection, Connection(Connection::NoPort{}));
    EXPECT_FALSE(window->content().portName);
    EXPECT_FALSE(window->session());
}

// Without startSearch, a NotFound round that tried COM2 then COM5 shows COM2, the first, and the
// connection stays Searching.
TEST_F(MainWindowConnectionTest, ARoundWithoutAMeterShowsTheFirstPortTried) {
    window->handleSearchResult(PortSearcher::Result::NotFound{{"COM2", "COM5"}});
    EXPECT_EQ(window->content().connection, Connection(Connection::Searching{}));
    EXPECT_EQ(window->content().portName, "COM2");
}

// Found opens a session on COM7 and moves searchGeneration from 1 to 2, so the results that
// follow, one Found and one NotFound, leave the same session, name and connection.
TEST_F(MainWindowConnectionTest, AFoundMeterIsConnectedAndLaterSearchResultsAreIgnored) {
    window->startSearch();
    window->handleSearchResult(PortSearcher::Result::Found{"COM7", MeterModel::zvr820K});
    ASSERT_TRUE(window->session());
    EXPECT_EQ(window->content().portName, "COM7");
    EXPECT_EQ(window->content().model, MeterModel::zvr820K);
    EXPECT_EQ(window->content().connection, Connection(Connection::Connecting{}));
    EXPECT_EQ(window->searchGeneration(), 2) << "the connection outdates the search";

    // Kept to compare identity after the outdated results.
    const auto session = window->session();
    window->handleSearchResult(PortSearcher::Result::Found{"COM9", MeterModel::zvr821});
    window->handleSearchResult(PortSearcher::Result::NotFound{{}});
    EXPECT_EQ(window->session(), session);
    EXPECT_EQ(window->content().portName, "COM7");
    EXPECT_EQ(window->content().connection, Connection(Connection::Connecting{}));
}

// connect empties the trend and the last sample time before the session reports, and gives the
// session a 0.5-second poll, three misses and a reprobe after thirty misses.
TEST_F(MainWindowConnectionTest, APortThatCannotBeOpenedShowsItsNameAndKeepsIt) {
    MainWindowProbe(*window).content().trend = {50.0, std::nullopt};
    MainWindowProbe(*window).lastSampleAt() = 990;
    window->connect("COM9");
    EXPECT_TRUE(window->content().trend.empty());
    EXPECT_FALSE(window->lastSampleAt());
    EXPECT_EQ(window->session()->options().pollInterval, 0.5);
    EXPECT_EQ(window->session()->options().missLimit, 3);
    EXPECT_EQ(window->session()->options().reprobeAfterMisses, 30);

    // connecting, failed, stopped
    ASSERT_TRUE(host.drainAfter(3));
    // The failed open keeps COM9 in the state and starts the silence at the current clock, so the
    // watchdog can later act on this port.
    EXPECT_EQ(window->content().connection, Connection(Connection::OpenFailed{"COM9"}));
    EXPECT_EQ(window->noResponseSince(), host.clock);
}

// Each report carries its session; here every handler is given the replaced session or nullptr and
// must change neither content, sample count, silence nor repaints.
TEST_F(MainWindowConnectionTest, ReportsOfAReplacedSessionChangeNothing) {
    window->connect("COM9");
    ASSERT_TRUE(host.drainAfter(3));
    const auto old = window->session();
    window->connect("COM4");
    const auto current = window->session();
    ASSERT_NE(old, current);
    // Taken after the second connect, so only the outdated reports below could raise it.
    const int repaints = host.repaints;

    window->handleSessionState(State::NoResponse{}, old);
    window->handleSessionState(State::Connected{MeterModel::zvr820K, 10}, old);
    // Its values are never checked; it only gives handleSample a sample to drop.
    const MeterReading reading(MeterStatus(0x18, 0x01), 61, 61, std::nullopt, std::nullopt, DeviceClock{}, {});
    window->handleSample(MeterSession::Sample{reading, host.clock, false}, old);
    window->handleControlResult(MeterCommand::record, MeterLink::ControlResult{MeterLink::ControlResult::NotAccepted{}},
                                old);
    window->handleSessionState(State::NoResponse{}, nullptr);  // a session that is gone

    EXPECT_EQ(window->content().connection, Connection(Connection::Connecting{}));
    EXPECT_FALSE(window->content().reading);
    EXPECT_TRUE(window->content().trend.empty());
    EXPECT_TRUE(window->content().overlay.isNone());
    EXPECT_FALSE(window->noResponseSince());
    EXPECT_EQ(window->sampleCount(), 0);
    EXPECT_EQ(host.repaints, repaints);
}

// The three reports of the failed open are allowed to be posted, but not run, before the window
// goes; drain then runs all three with no window behind them.
TEST_F(MainWindowConnectionTest, AReportPostedForAWindowThatIsGoneDoesNothing) {
    window->connect("COM9");
    // connecting, failed, stopped: posted, not yet run
    {
        // Waits under the queue's own lock on its posted condition; the ten-second bound turns a
        // stuck thread into a failed assertion rather than a hang.
        std::unique_lock guard(host.queue->lock);
        ASSERT_TRUE(host.queue->posted.wait_for(guard, std::chrono::seconds(10),
                                                [&] { return host.queue->total >= 3; }));
    }
    window.reset();
    EXPECT_EQ(host.drain(), 3) << "each unit finds no window and does nothing";
}

// makeTransport gives "SIM" the simulated meter, model zvr821 with the demo memory; any other
// name, lowercase "sim" included, goes to the services' transport factory, here an UnopenablePort
// named as asked.
TEST_F(MainWindowConnectionTest, TheSimulatorIsAMeterInTheProgram) {
    const auto sim = MainWindowController::makeTransport("SIM", window->services());
    const auto* meter = dynamic_cast<const SimulatedMeter*>(sim.get());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->model(), MeterModel::zvr821);
    EXPECT_EQ(meter->memory(), SimulatedMeter::demoMemory());
    const auto port = MainWindowController::makeTransport("COM3", window->services());
    EXPECT_NE(dynamic_cast<const UnopenablePort*>(port.get()), nullptr);
    EXPECT_EQ(MainWindowController::makeTransport("sim", window->services())->portName(), "sim");
}

// ---- The watchdog -----------------------------------------------------------

struct WatchdogCase {
    // Printed for the case and used as the instance's test name.
    const char* name;
    std::string port;
    // What the lister returns while the case runs.
    std::vector<std::string> listed;
    // When true, the port is also given to the controller as its fixed port.
    bool fixed;
    const char* expect;  // "reconnect", "search" or "nothing"

    // Lets gtest print a case by its name instead of its bytes.
    friend void PrintTo(const WatchdogCase& c, std::ostream* out) { *out << c.name; }
};

class WatchdogTest : public MainWindowConnectionTest, public testing::WithParamInterface<WatchdogCase> {
protected:
    // Reached from SetUp, so the fixed port is set before the first search or connection.
    std::optional<std::string> fixedPort() const override {
        return GetParam().fixed ? std::optional<std::string>(GetParam().port) : std::nullopt;
    }
};

// One NoResponse report starts the silence at the connect time. The tick at exactly ten seconds
// leaves the silent session; the tick at 10.5 seconds clears the silence and then reconnects,
// searches or waits as the case says.
TEST_P(WatchdogTest, ActsOnlyAfterMoreThanTenSilentSeconds) {
    const auto& c = GetParam();
    *listed = c.listed;
    window->connect(c.port);
    window->handleSessionState(State::NoResponse{}, window->session());
    const auto silent = window->session();
    const auto generation = window->searchGeneration();
    ASSERT_TRUE(window->noResponseSince());

    // Worked: silence from t; at t+10 it is not more than ten seconds, at t+10.5 it is.
    host.advance(10.0);
    window->tick();
    EXPECT_EQ(window->session(), silent) << "exactly ten seconds are not more than ten";

    host.advance(0.5);
    window->tick();
    EXPECT_FALSE(window->noResponseSince());
    const std::string expect = c.expect;
    // A reconnect replaces the session on the same port and shows Connecting; a search drops the
    // session and raises the generation; otherwise the silent session stays and NoResponse shows.
    if (expect == "reconnect") {
        ASSERT_TRUE(window->session());
        EXPECT_NE(window->session(), silent) << "a fresh session on the same port";
        EXPECT_EQ(window->content().portName, c.port);
        EXPECT_EQ(window->content().connection, Connection(Connection::Connecting{}));
    } else if (expect == "search") {
        EXPECT_FALSE(window->session());
        EXPECT_EQ(window->content().connection, Connection(Connection::Searching{}));
        EXPECT_GT(window->searchGeneration(), generation);
    } else {
        EXPECT_EQ(window->session(), silent);
        EXPECT_EQ(window->content().connection, Connection(Connection::NoResponse{}));
    }
}

// A listed port and the simulator, though never listed, are reconnected; an unlisted port starts a
// search; an unlisted fixed port is left alone. The last argument names each instance after its
// case.
INSTANTIATE_TEST_SUITE_P(Cases, WatchdogTest,
                         testing::Values(WatchdogCase{"listedPort", "COM3", {"COM1", "COM3"}, false, "reconnect"},
                                         WatchdogCase{"simulatorNeverListed", "SIM", {}, true, "reconnect"},
                                         WatchdogCase{"unpluggedPort", "COM3", {"COM1"}, false, "search"},
                                         WatchdogCase{"unpluggedFixedPort", "COM3", {}, true, "nothing"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Failed already starts the silence, so the NoResponse five seconds later keeps 1000, the time of
// the Failed report; Connected clears it, and a tick twenty seconds on keeps the session.
TEST_F(MainWindowConnectionTest, ASampleOrConnectionClearsTheSilence) {
    window->connect("COM3");
    window->handleSessionState(State::Failed{"x"}, window->session());
    host.advance(5);
    window->handleSessionState(State::NoResponse{}, window->session());
    EXPECT_EQ(window->noResponseSince(), 1000) << "the first silent report counts";
    window->handleSessionState(State::Connected{MeterModel::zvr821, 8}, window->session());
    EXPECT_FALSE(window->noResponseSince());
    host.advance(20);
    const auto session = window->session();
    window->tick();
    EXPECT_EQ(window->session(), session);
}

// ---- The port menu ------------------------------------------------------------

TEST_F(MainWindowConnectionTest, PortMenuRowsListThePortsOfTheMoment) {
    *listed = {"COM1", "COM3"};
    // COM3 is the shown port, so its row is marked.
    MainWindowProbe(*window).content().portName = "COM3";
    // portMenuRows reads the lister at the call, so the rows follow the list of that moment.
    window->portMenuRows();
    ASSERT_TRUE(window->content().portMenu);
    EXPECT_EQ(*window->content().portMenu,
              (std::vector<PortMenuRow>{{"COM1", "", false}, {"COM3", "", true}}));
    // Emptying the list gives an open menu with no rows, not a closed one.
    listed->clear();
    window->portMenuRows();
    ASSERT_TRUE(window->content().portMenu) << "an empty menu shows its no-ports row";
    EXPECT_TRUE(window->content().portMenu->empty());
}

// The detail joins the model name, shown only while connected, with a model, on the shown port, to
// the friendly name with its "(COM4)" parts taken off, by an ideographic space. COM7 is not the
// shown port and gets neither detail nor mark; NoResponse keeps the mark but drops the model.
TEST(PortMenuRow, DetailNamesTheConnectedModelBeforeTheFriendlyName) {
    Content content;
    content.portName = "COM4";
    content.model = MeterModel::zvr820K;
    content.connection = Connection::Connected{};
    const SerialPortInfo plain{"COM4", std::nullopt};
    const SerialPortInfo friendly{"COM4", "USB Serial (COM4) (COM4)"};
    EXPECT_EQ(portMenuRow(plain, content), (PortMenuRow{"COM4", "ZVR-820K", true}));
    EXPECT_EQ(portMenuRow(friendly, content).detail, "ZVR-820K\u3000USB Serial");
    EXPECT_EQ(portMenuRow({"COM7", std::nullopt}, content), (PortMenuRow{"COM7", "", false}));
    content.connection = Connection::NoResponse{};
    EXPECT_EQ(portMenuRow(friendly, content), (PortMenuRow{"COM4", "USB Serial", true}));
    content.connection = Connection::Connected{};
    content.model.reset();
    EXPECT_EQ(portMenuRow(plain, content).detail, "");
}

}}  // namespace ZVR_UNIT_ID

namespace { namespace ZVR_UNIT_ID {

// A port that one holder at a time may open, as Windows serial ports are;
// behind it the simulated meter.
class ExclusivePort final : public SerialTransport {
public:
    // Each instance has its own simulated zvr821 timed by the wall clock, while `held` is shared
    // by every instance the factory makes, so two sessions on COM5 contend for one hold.
    explicit ExclusivePort(std::shared_ptr<std::atomic<bool>> held)
        : held_(std::move(held)), meter_(MeterModel::zvr821, {}, [] {
              return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
          }) {}
    // Closing here releases the hold when a transport is dropped without being closed.
    ~ExclusivePort() override { close(); }
    std::string portName() const override { return "COM5"; }
    void open() override {
        // exchange both takes the hold and reports whether it was already taken, so a second
        // opener throws an open failure and leaves the first holder's hold alone.
        if (held_->exchange(true)) throw SerialError{SerialError::Reason::openFailed, "CreateFileW COM5", 5};
        open_ = true;
        meter_.open();
    }
    void write(const Bytes& bytes) override { meter_.write(bytes); }
    Bytes read(int count, int timeoutMs) override { return meter_.read(count, timeoutMs); }
    void purge() override { meter_.purge(); }
    void close() override {
        // Only an instance that opened releases the hold, so closing one whose open threw does not
        // free the port under its holder.
        if (open_) held_->store(false);
        open_ = false;
    }

private:
    std::shared_ptr<std::atomic<bool>> held_;
    SimulatedMeter meter_;
    bool open_ = false;
};

// The second connect on COM5 starts while the first session may still hold the port; the new
// session is expected to end Connected, so its open has to wait until the stopped one closes.
TEST_F(MainWindowConnectionTest, AReconnectOnTheSamePortWaitsForTheStoppedSessionToLetGo) {
    const auto held = std::make_shared<std::atomic<bool>>(false);
    MainWindowProbe(*window).services().ports.transport = [held](const std::string&) { return std::make_unique<ExclusivePort>(held); };
    window->connect("COM5");
    ASSERT_TRUE(host.drainAfter(2));  // connecting, connected
    ASSERT_EQ(window->content().connection, Connection(Connection::Connected{}));

    // As the port menu's row of the same port, or the watchdog, would.
    const int posted = host.queue->total;
    window->connect("COM5");
    const auto settled = [&] {
        return window->content().connection.is<Connection::Connected>() ||
               window->content().connection.is<Connection::OpenFailed>();
    };
    // Drains one more report at a time, up to nineteen, each with a five-second wait, until the
    // connection settles as Connected or OpenFailed.
    for (int more = 1; more < 20 && !settled(); ++more) host.drainAfter(posted + more, std::chrono::seconds(5));
    EXPECT_EQ(window->content().connection, Connection(Connection::Connected{})) << "the port was still held";
}

}}  // namespace ZVR_UNIT_ID
