// Live logging, the download and the screenshot runs as the main window's
// controller calls them: its sample handler, keys, start-up and close guard.
#include "app/main/MainWindowController.h"

#include "app/tests/MainWindowProbe.h"
#include "app/tests/MainWindowTestHost.h"
#include "app/tests/RecordWindowTestHost.h"
#include "app/tests/TestTexts.h"
#include "core/meter/AFrameCodec.h"
#include "serial/SerialError.h"
#include "serial/SimulatedMeter.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using State = LiveLogger::State;
using MainView::Overlay;

// A transport whose `open` always throws a `SerialError` with reason `openFailed`, so no connect
// attempt can reach a device. Every other member does nothing.
class UnopenablePort final : public SerialTransport {
public:
    std::string portName() const override { return "COM1"; }
    void open() override { throw SerialError{SerialError::Reason::openFailed, "CreateFileW", 2}; }
    void write(const Bytes&) override {}
    Bytes read(int, int) override { return {}; }
    void purge() override {}
    void close() override {}
};

// The one test host serves as every host interface of the controller. `host.window` points back to
// the controller so the host can reach it.
struct MainWindowControlsTest : ::testing::Test {
    TestWindowHost host;
    std::shared_ptr<MainWindowController> main;

    void SetUp() override {
        // The texts are booted before the controller is built, so each string the tests compare
        // comes from the English catalog.
        TestTexts::bootEnglish();
        main = std::make_shared<MainWindowController>(host, host, host.files, host, AppPreferences{}, std::nullopt);
        host.window = main;
        // The port list is empty and any port that is opened throws, so no test can talk to real
        // hardware.
        MainWindowProbe(*main).services().ports = {[] { return std::vector<SerialPortInfo>{}; },
                                [](const std::string&) { return std::make_unique<UnopenablePort>(); }};
    }
    void TearDown() override { main.reset(); }

    // A connected meter whose session never runs: samples are handed in.
    void connectIdle() {
        // This session gets empty settings and a factory that returns a null transport, and it is
        // never started. Samples therefore arrive only through `sample()`.
        MainWindowProbe(*main).session() = MeterSession::create({}, [] { return std::shared_ptr<SerialTransport>(); });
        // The probe forces the connected state and the model, as if a meter had answered.
        MainWindowProbe(*main).content().connection = MainView::Connection::Connected{};
        MainWindowProbe(*main).content().model = MeterModel::zvr821;
    }
    void sample() {
        // The fixed status is encoded and then decoded so that the sample goes through the real
        // frame codec. It is stamped with `host.clock` and handed in with the controller's current
        // session as the session it came from.
        const MeterStatus status{0x18, 0x01};
        main->handleSample({AFrameCodec::decode(AFrameCodec::encode(status, 60, 60, 0, 0, 9, 0, 0)), host.clock, false},
                           main->session());
    }
};

// The run counts samples. After two there is still no cancel flag, and the third starts the
// download and shows its card. A completed outcome with the demo memory then opens one record
// window, and 0.5 s later the record window is captured at the given path and the main window at
// that path with "-main" added. After that the app quits with the run not failed.
TEST_F(MainWindowControlsTest, TheThirdSampleStartsTheDownloadRunWhichEndsWithBothImages) {
    main->shots().useOptions({.shotDownloadPath = "out/dl.png", .shotCancelAfter = 5});
    connectIdle();
    sample();
    sample();
    EXPECT_FALSE(main->downloadCancel());
    sample();
    ASSERT_TRUE(main->downloadCancel());
    EXPECT_TRUE(main->content().overlay.is<Overlay::Download>());

    MemoryImage image;
    image.groups = SimulatedMeter::demoMemory();
    // The outcome is handed in directly, paired with the cancel flag of the running download
    // instead of one from a real transfer.
    main->download().handleOutcome(MemoryDownload::Outcome::Completed{image, {}}, main->downloadCancel());
    ASSERT_EQ(host.recordWindows.size(), 1u);
    EXPECT_EQ(host.recordWindows[0]->state().content.items.size(), 3u);
    host.advance(0.5);
    EXPECT_EQ(host.captures, (std::vector<std::string>{"out/dl.png", "out/dl-main.png"}));
    EXPECT_FALSE(host.open) << "the run quits";
    EXPECT_FALSE(main->shotRunFailed());
}

// The second sample starts logging, with the clock moved 0.5 s between the two samples. The run
// then expects the main window capture first and the log window second, which is the reverse of
// the download run's order.
TEST_F(MainWindowControlsTest, TheSecondSampleStartsTheLogRunThatLogsWhileItRuns) {
    main->shots().useOptions({.shotLogPath = "log.png", .shotLogSeconds = 4});
    connectIdle();
    sample();
    host.clock += 0.5;
    sample();
    EXPECT_EQ(main->content().logState, State::running);
    // At most 12 half-second steps keep the loop finite. `host.open` turns false once the run
    // quits, which ends the loop early.
    for (int i = 0; i < 12 && host.open; ++i) {
        host.advance(0.5);
        sample();
    }
    host.advance(0.5);
    ASSERT_EQ(host.recordWindows.size(), 1u);
    // From the 2nd sample: 0 and 1 s, then 4 and 5 s after the resume.
    EXPECT_EQ(host.recordWindows[0]->state().content.items.at(0).dataset.records.size(), 4u);
    EXPECT_EQ(host.captures, (std::vector<std::string>{"log-main.png", "log.png"}));
    EXPECT_FALSE(host.open);
}

// The screenshot waits for the sixth sample: five give no capture, and the sixth writes "a.png"
// and quits. After the window is reopened, another 10 s adds nothing. A second start with no meter
// connected takes "b.png" from the 10-second timer step instead.
TEST_F(MainWindowControlsTest, TheWindowImageComesAtTheSixthSampleOrAfterTenSeconds) {
    main->shots().useOptions({.shotPath = "a.png"});
    ASSERT_TRUE(main->start());
    connectIdle();
    for (int i = 0; i < 5; ++i) sample();
    EXPECT_TRUE(host.captures.empty());
    sample();
    EXPECT_EQ(host.captures, std::vector<std::string>{"a.png"});
    EXPECT_FALSE(host.open);
    host.open = true;
    host.advance(10.0);
    EXPECT_EQ(host.captures.size(), 1u) << "taken once";

    main->shots().useOptions({.shotPath = "b.png"});
    main->start();
    host.advance(10.0);
    EXPECT_EQ(host.captures.back(), "b.png") << "no meter: the 10-s step";
}

// A log run that gets no meter is cut off by the fail-safe. At 299 s the window is still open, and
// one more second, 300 s in total, closes it and marks the run failed without any capture.
TEST_F(MainWindowControlsTest, TheFailSafeEndsARunThatNeverFinishedAsFailed) {
    main->shots().useOptions({.shotLogPath = "log.png"});
    ASSERT_TRUE(main->start());
    host.advance(299.0);
    EXPECT_TRUE(host.open);
    host.advance(1.0);
    EXPECT_FALSE(host.open);
    EXPECT_TRUE(main->shotRunFailed());
    EXPECT_TRUE(host.captures.empty());
}

// Ctrl+D creates a cancel flag. Esc on the download card cancels that flag and marks the card as
// cancelling, but the card stays shown. Choosing interval 4 sets 10.0 s and saves the preferences
// exactly once.
TEST_F(MainWindowControlsTest, KeysStartAndCancelTheDownloadAndTheIntervalIsSaved) {
    connectIdle();
    main->keyDown({0x44, true});  // Ctrl+D
    ASSERT_TRUE(main->downloadCancel());
    // The flag is kept so that the check after Esc reads the same object.
    const auto flag = main->downloadCancel();
    main->keyDown({0x1B});  // Esc on the card
    EXPECT_TRUE(flag->isCancelled());
    EXPECT_TRUE(main->content().overlay.as<Overlay::Download>()->cancelling);

    // The card is cleared first so the interval choice runs with no card shown.
    MainWindowProbe(*main).content().overlay = Overlay::None{};
    main->chooseLogInterval(4);
    EXPECT_EQ(main->content().logInterval, 10.0);
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved[0].logIntervalSec, 10.0);
}

// A running or a paused log makes a close request show `ConfirmQuit` and leaves the window open.
// Once logging is stopped, a close during a download quits at once and cancels the download's
// flag.
TEST_F(MainWindowControlsTest, CloseAsksWhileLoggingOrPausedAndQuitsADownloadAtOnce) {
    connectIdle();
    main->startLogging();
    main->closeRequested();
    EXPECT_EQ(main->content().overlay, Overlay(Overlay::ConfirmQuit{}));
    MainWindowProbe(*main).content().overlay = Overlay::None{};
    main->pauseLogging();
    main->closeRequested();
    EXPECT_EQ(main->content().overlay, Overlay(Overlay::ConfirmQuit{}));
    EXPECT_TRUE(host.open);
    MainWindowProbe(*main).content().overlay = Overlay::None{};
    main->stopLogging();

    main->startDownload();
    const auto flag = main->downloadCancel();
    ASSERT_TRUE(flag);
    main->closeRequested();
    EXPECT_FALSE(host.open) << "no unsaved work: the close quits during a download";
    EXPECT_TRUE(flag->isCancelled());
}

}}  // namespace ZVR_UNIT_ID
