// Live logging and the download in the main window under Wine, on the
// simulated meter: the logging buttons clicked as the mouse would, and the
// close guard while a log runs or pauses, while its record window is
// unsaved, and while the download card is up.
#include "app/tests/LiveMainWindow_win.h"

#include "app/record/RecordViewSelection.h"
#include "app/tests/MainWindowProbe.h"

namespace { namespace ZVR_UNIT_ID {

using namespace LiveWindow;
using namespace std::chrono_literals;
using MainView::Overlay;
using State = LiveLogger::State;

// Lays out the log buttons for the current client width and content, then posts a click at the
// centre of the one with this id; nothing happens until the test pumps messages.
void clickLogButton(MainWindow& window, const std::string& id) {
    const auto size = window.clientSize();
    clickRegion(window,
                MainView::logButtonLayout(&window.measurer(), size.width, window.controller().content()), id);
}

// Posts a close and lets the window take it; the window is still there.
bool closeIsRefused(MainWindow& window) {
    PostMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    // The predicate never holds, so the loop runs the full 300 ms and the posted close is handled
    // before the window is checked.
    pumpUntil([] { return false; }, 300ms);
    return IsWindow(window.hwnd()) != FALSE;
}

class LiveLogWindow : public Fixture {};

TEST_F(LiveLogWindow, TheCloseAsksWhileALogRunsPausesOrWaitsUnsavedAndIsIgnoredDuringADownload) {
    auto window = open({"--com", "SIM"});
    ASSERT_TRUE(window->start());
    auto& c = window->controller();
    ASSERT_TRUE(pumpUntil([&] { return showsReadings(c); }, 15s)) << "no live readings on SIM";

    clickLogButton(*window, "log:start");
    // Two logged entries show the logger is taking samples, not merely in the running state.
    ASSERT_TRUE(pumpUntil([&] { return c.content().logState == State::running && c.content().logCount >= 2; }, 10s));
    saveScreenshot(*window, "main-logging.png");
    EXPECT_TRUE(closeIsRefused(*window));
    EXPECT_EQ(c.content().overlay, Overlay(Overlay::ConfirmQuit{}));
    // The card is cleared through the probe rather than a click, since any card disables the log
    // buttons the next step clicks.
    MainWindowProbe(c).content().overlay = Overlay::None{};

    clickLogButton(*window, "log:pause");
    ASSERT_TRUE(pumpUntil([&] { return c.content().logState == State::paused; }, 5s));
    EXPECT_TRUE(closeIsRefused(*window));
    EXPECT_EQ(c.content().overlay, Overlay(Overlay::ConfirmQuit{}));
    MainWindowProbe(c).content().overlay = Overlay::None{};

    clickLogButton(*window, "log:stop");
    // Stopping hands the log to a new record window, which starts with unsaved changes; that alone
    // must keep the close guard up.
    ASSERT_TRUE(pumpUntil([&] { return window->files().recordWindows->windows().size() == 1; }, 5s))
        << "the stopped log opened no record window";
    const auto& record = window->files().recordWindows->windows()[0];
    EXPECT_TRUE(RecordView::hasUnsavedChanges(record->state().content));
    EXPECT_TRUE(closeIsRefused(*window)) << "an unsaved live log";
    EXPECT_EQ(c.content().overlay, Overlay(Overlay::ConfirmQuit{}));
    MainWindowProbe(c).content().overlay = Overlay::None{};

    // Allowed here because the log is stopped, no card is up and the simulated meter is a model
    // with a logger.
    c.startDownload();
    ASSERT_TRUE(c.content().overlay.is<Overlay::Download>());
    EXPECT_TRUE(closeIsRefused(*window)) << "the close is ignored while the download card is up";
    EXPECT_FALSE(c.content().overlay.is<Overlay::ConfirmQuit>()) << "the card is not replaced by the confirmation";
    // downloadCancel() reports nothing once the download ends; the download then opens a second
    // record window beside the log's.
    ASSERT_TRUE(pumpUntil([&] { return !c.downloadCancel(); }, 30s)) << "the download never ended";
    EXPECT_EQ(window->files().recordWindows->windows().size(), 2u) << "the groups' window";

    window->quit();
    // The test expects the window gone after quit() even though the log's record window is still
    // unsaved.
    pumpUntil([] { return false; }, 100ms);
    EXPECT_FALSE(IsWindow(window->hwnd()));
}

TEST_F(LiveLogWindow, AQuitDuringADownloadEndsAtOnceAndCancelsIt) {
    auto window = open({"--com", "SIM"});
    ASSERT_TRUE(window->start());
    auto& c = window->controller();
    ASSERT_TRUE(pumpUntil([&] { return showsReadings(c); }, 15s)) << "no live readings on SIM";
    c.startDownload();
    // The flag is taken before the close, since once the download ends the controller no longer
    // reports it.
    const auto flag = c.downloadCancel();
    ASSERT_TRUE(flag);
    EXPECT_LT(closeAndWait(*window), 3s) << "no unsaved work: the close quits during a download";
    EXPECT_TRUE(flag->isCancelled());
}

}}  // namespace ZVR_UNIT_ID
