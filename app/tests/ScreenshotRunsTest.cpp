/*
 * Checks ScreenshotRuns, which writes window images for three kinds of run: the plain window
 * image, the images after a download outcome, and the timed log run. ShotRig wires a
 * LiveLogControl and a ScreenshotRuns over one FakeControlHost. That host fills every host role,
 * and its clock moves only when a test advances it, so delayed steps run inside host.advance. Each
 * test sets options with useOptions, starts a run, then advances the clock and checks the captured
 * paths, the quit count and failed(). A run's main-view image goes to the companion path, which is
 * the run's path with its extension replaced by -main.png.
 */
#include "app/main/ScreenshotRuns.h"

#include "app/main/LiveLogControl.h"
#include "app/main/RecordWindowRegistry.h"
#include "app/tests/EditableMainState.h"
#include "app/tests/FakeControlHost.h"
#include "core/meter/AFrameCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace { namespace ZVR_UNIT_ID {

using State = LiveLogger::State;

TEST(ScreenshotRunsNames, TheCompanionImageDropsTheExtensionOnly) {
    // The extension is cut from the last path part only. A dot in a directory, as in dir.v2 or
    // pics.d, stays. A path ending in a separator just gets the suffix, and a name that is all
    // extension, as in out/.png, leaves an empty stem.
    const std::pair<const char*, const char*> cases[] = {
        {"out/run.png", "out/run-main.png"},
        {"shot", "shot-main.png"},
        {"dir.v2/shot", "dir.v2/shot-main.png"},
        {"C:\\pics.d\\a.b.png", "C:\\pics.d\\a.b-main.png"},
        {"out/pics.d/", "out/pics.d/-main.png"},
        {"out/.png", "out/-main.png"},
    };
    for (const auto& [path, companion] : cases) EXPECT_EQ(ScreenshotRuns::companionPath(path), companion) << path;
}

// The runs over real logging on a fake host, which also stands for the
// main window that owns them.
struct ShotRig {
    // Members are built in declaration order: content binds into state, and logging and shots hold
    // references to host, state and content, so these lines must keep this order.
    FakeControlHost host;
    EditableMainState state;
    MainView::Content& content = state.editContent();
    RecordWindowRegistry recordWindows;
    LiveLogControl logging{host, host, state};
    ScreenshotRuns shots{host, host, host, content, logging, recordWindows};

    ShotRig() {
        // Every run starts against a connected meter of a known model.
        content.connection = MainView::Connection::Connected{};
        content.model = MeterModel::zvr821;
    }

    // Moves on in poll steps of 0.5 s: the due steps first, then a sample.
    void pollFor(double seconds) {
        const MeterStatus status{0x18, 0x01};
        // The step count is rounded, so pollFor(2.0) makes 4 steps and pollFor(4.0) makes 8.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.5)); ++i) {
            host.advance(0.5);
            logging.feed({AFrameCodec::decode(AFrameCodec::encode(status, 60, 60, 0, 0, 9, 0, 0)), host.clock, false});
        }
    }
};

// Joins the gtest fixture with the rig so TEST_F bodies reach host, shots and logging directly.
struct ShotFixture : ::testing::Test, ShotRig {};

TEST_F(ShotFixture, TheLogRunPausesResumesAndCapturesBothWindows) {
    shots.useOptions({.shotLogPath = "out/log.png", .shotLogSeconds = 4});
    const MeterStatus status{0x18, 0x01};
    logging.feed({AFrameCodec::decode(AFrameCodec::encode(status, 60, 60, 0, 0, 9, 0, 0)), host.clock, false});
    shots.startLogShot();
    EXPECT_EQ(content.logState, State::running);
    // For a length of 4 s the steps fall at 2, 4 and 6 s: a pause at half the length, a resume 2 s
    // later, and the end at the length plus those 2 s.
    EXPECT_EQ(host.delays(), (std::vector<double>{2.0, 4.0, 6.0}));
    logging.feed({AFrameCodec::decode(AFrameCodec::encode(status, 60, 60, 0, 0, 9, 0, 0)), host.clock, false});

    pollFor(2.0);
    EXPECT_EQ(content.logState, State::paused);
    pollFor(2.0);
    EXPECT_EQ(content.logState, State::running);
    EXPECT_TRUE(host.mainCaptures.empty());
    pollFor(2.0);
    // At 6 s the main view, with the log still running, then the stop.
    EXPECT_EQ(host.mainCaptures, std::vector<std::string>{"out/log-main.png"});
    EXPECT_EQ(content.logState, State::stopped);
    ASSERT_EQ(host.opened.size(), 1u);
    // Records at 0 and 1 s, none while paused from 2 s, at 4 and 5 s after the resume.
    EXPECT_EQ(host.opened[0].items.at(0).dataset.records.size(), 4u);
    EXPECT_TRUE(host.recordCaptures.empty());
    EXPECT_EQ(host.quits, 0);

    // The record window is captured, and the program quits, only on a later step half a second
    // after the stop.
    host.advance(0.5);
    EXPECT_EQ(host.recordCaptures, std::vector<std::string>{"out/log.png"});
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(shots.failed());
}

TEST_F(ShotFixture, ALogLengthThatIsNoUsableNumberCountsAsNotGiven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Negative, infinite and NaN lengths fall back to 8 s, while 0 is kept as given.
    const std::pair<double, double> cases[] = {{8, 8}, {4, 4}, {0, 0}, {-1, 8}, {-inf, 8}, {inf, 8}, {nan, 8}};
    for (const auto& [given, used] : cases) {
        shots.useOptions({.shotLogSeconds = given});
        EXPECT_EQ(shots.logSeconds(), used) << given;
    }
    // With -3 taken as 8 s, the steps are the pause at 4, the resume at 6 and the end at 10.
    shots.useOptions({.shotLogPath = "log.png", .shotLogSeconds = -3});
    shots.startLogShot();
    EXPECT_EQ(host.delays(), (std::vector<double>{4.0, 6.0, 10.0})) << "the steps keep their order";
}

TEST_F(ShotFixture, TheDownloadRunCapturesTheRecordWindowAndTheMainView) {
    shots.useOptions({.shotDownloadPath = "out/dl.png"});
    const auto window = host.openRecordWindow(
        {RecordView::Item(SoundDataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", 1.0, std::nullopt,
                                       FrequencyWeighting::a, TimeWeighting::fast, std::nullopt,
                                       {SoundRecord(0, 50.0, false, false)}, "", ""),
                          1)},
        RecordView::Source::memory(MeterModel::zvr821, 0), 0);
    // A handled download with a record window schedules one step 0.5 s later. That step captures
    // the window to the given path and the main view to its companion path, then quits.
    shots.downloadHandled(window);
    EXPECT_FALSE(shots.options().shotDownloadPath) << "the run takes its path once";
    EXPECT_EQ(host.delays(), std::vector<double>{0.5});
    host.advance(0.5);
    EXPECT_EQ(host.recordCaptures, std::vector<std::string>{"out/dl.png"});
    EXPECT_EQ(host.mainCaptures, std::vector<std::string>{"out/dl-main.png"});
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(shots.failed());

    // The first outcome took the path, so this one finds no option set.
    shots.downloadHandled(window);
    EXPECT_TRUE(host.pending.empty()) << "without the option an outcome starts nothing";
}

TEST_F(ShotFixture, AMessageOutcomeWritesOnlyTheMainView) {
    shots.useOptions({.shotDownloadPath = "dl.png"});
    // A null window stands for an outcome shown as a message, so only the main view is captured.
    shots.downloadHandled(nullptr);
    host.advance(0.5);
    EXPECT_TRUE(host.recordCaptures.empty());
    EXPECT_EQ(host.mainCaptures, std::vector<std::string>{"dl-main.png"});
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(shots.failed());
}

TEST_F(ShotFixture, TheWindowImageIsTakenOnceThenTheProgramQuits) {
    shots.useOptions({.shotPath = "main.png"});
    shots.saveScreenshot();
    // The second call finds shotPath cleared and captures nothing more.
    shots.saveScreenshot();
    EXPECT_EQ(host.mainCaptures, std::vector<std::string>{"main.png"});
    EXPECT_FALSE(shots.options().shotPath);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(ShotFixture, AnImageThatCouldNotBeWrittenFailsTheRun) {
    struct Case {
        const char* what;
        bool clientArea;
        bool pngSaves;
        std::function<void(ShotRig&)> run;
        bool failed;
    };
    const auto downloadRun = [](ShotRig& f) {
        f.shots.useOptions({.shotDownloadPath = "dl.png"});
        f.shots.downloadHandled(f.host.openRecordWindow(
            {RecordView::Item(SoundDataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", 1.0, std::nullopt,
                                           FrequencyWeighting::a, TimeWeighting::fast, std::nullopt, {}, "", ""),
                              1)},
            RecordView::Source::memory(MeterModel::zvr821, 0), 0));
        f.host.advance(0.5);
    };
    const auto windowRun = [](ShotRig& f) {
        f.shots.useOptions({.shotPath = "main.png"});
        f.shots.saveScreenshot();
    };
    const auto logRun = [](ShotRig& f) {
        f.shots.useOptions({.shotLogPath = "log.png", .shotLogSeconds = 1});
        f.shots.startLogShot();
        f.pollFor(4.0);
    };
    const auto silentLogRun = [](ShotRig& f) {
        f.shots.useOptions({.shotLogPath = "log.png", .shotLogSeconds = 1});
        f.shots.startLogShot();
        f.host.advance(4.0);  // no sample arrives: the log logs nothing and opens no window
    };
    // Each case must quit exactly once whatever the outcome. failed() is set when a capture has no
    // client area, when a PNG is not saved, when the log run logged nothing, or when failSafe is
    // called.
    const Case cases[] = {
        {"download, no client area", false, true, downloadRun, true},
        {"download, PNG not saved", true, false, downloadRun, true},
        {"window, no client area", false, true, windowRun, true},
        {"window, PNG not saved", true, false, windowRun, true},
        {"window, written", true, true, windowRun, false},
        {"log, PNG not saved", true, false, logRun, true},
        {"log, written", true, true, logRun, false},
        {"log that logged nothing", true, true, silentLogRun, true},
        {"fail-safe", true, true, [](ShotRig& f) { f.shots.failSafe(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh rig, so host flags, captures and quit counts do not carry over
        // from one case to the next.
        ShotRig f;
        f.host.clientArea = c.clientArea;
        f.host.pngSaves = c.pngSaves;
        c.run(f);
        EXPECT_EQ(f.host.quits, 1);
        EXPECT_EQ(f.shots.failed(), c.failed);
    }
}

// Without a client area the log run's main-view capture is still attempted and recorded, and the
// run ends failed.
TEST_F(ShotFixture, TheLogRunsMainViewIsNeverSkippedSoNoClientAreaFailsTheRun) {
    host.clientArea = false;
    shots.useOptions({.shotLogPath = "log.png", .shotLogSeconds = 1});
    shots.startLogShot();
    pollFor(4.0);
    EXPECT_EQ(host.mainCaptures, std::vector<std::string>{"log-main.png"});
    EXPECT_EQ(host.quits, 1);
    EXPECT_TRUE(shots.failed());
}

}}  // namespace ZVR_UNIT_ID
