/*
 * Tests of the main window controller on hosts that keep no system window: construction defaults
 * and start options, the start tick and scripted fail-safe, closing and the Windows session's end
 * against guarded work, the caption buttons and frame hits, the press flash and the blink.
 * FakeHost logs window calls and runs posted and delayed steps only as its fake clock is advanced,
 * so each timer is checked by advancing time. Record windows added to the controller's registry,
 * saved or with an unsaved mark, supply the unsaved work the guards look at; the last test makes
 * that mark by typing into a record window.
 */
#include "app/main/MainWindowController.h"

#include "app/main/RecordWindowRegistry.h"
#include "app/main/StartOptions.h"
#include "app/record/RecordViewToolbar.h"
#include "app/tests/FakeClock.h"
#include "app/tests/FakeControlHost.h"
#include "app/tests/FakeFilesHost.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/RecordWindowTestHost.h"
#include "app/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;

// A window that only keeps a log and a queue of delayed steps on a fake clock.
class FakeHost : public MainWindowController::Host, public MainControlHost, public FakeClock {
public:
    // Both the answer of openWindow and whether the window is then open.
    bool canOpen = true;
    bool open = false;
    int repaints = 0;
    // The last openWindow call as "title WIDTHxHEIGHT", checked by the start test.
    std::string opened;
    // What Windows was told of the session's end; none once taken back.
    std::optional<std::string> endBlockedFor;
    // What writeUnderWay reports; the session-end tests set it to keep a save's caller waiting.
    bool writing = false;

    bool openWindow(const std::string& title, int width, int height) override {
        opened = title + " " + std::to_string(width) + "x" + std::to_string(height);
        open = canOpen;
        return canOpen;
    }
    bool hasWindow() const override { return open; }
    void destroyWindow() override { open = false; }
    WindowBox box() override { return {}; }
    void repaint() override { ++repaints; }
    void setTitle(const std::string&) override {}
    // A post is a step due at once that still runs only when the clock is advanced, so advance(0)
    // is how a test lets the next turn come.
    void post(std::function<void()> step) override { schedule(0, std::move(step)); }
    void after(double seconds, std::function<void()> step) override { schedule(seconds, std::move(step)); }
    double now() const override { return clock; }
    WorkQueue workQueue() override { return {}; }
    bool savePreferences(const AppPreferences&) override { return true; }
    // Keeps only the latest reason; unblockSessionEnd clears it.
    void blockSessionEnd(const std::string& reason) override { endBlockedFor = reason; }
    void unblockSessionEnd() override { endBlockedFor.reset(); }
    bool writeUnderWay() const override { return writing; }
};

// A record window of a download, listed with the window; with a changed mark when unsaved.
std::shared_ptr<RecordWindowController> listRecordWindow(MainWindowController& window, bool unsaved) {
    // One group item from the samples, shown as a zvr821 memory download.
    auto record = FakeRecordWindow::make({RecordViewSamples::groupItem(20, 1)},
                                         RecordView::Source::memory(MeterModel::zvr821, RecordViewSamples::start));
    // marksDirty on the only item is what makes the record unsaved.
    RecordWindowProbe(*record).state().content.items[0].marksDirty = unsaved;
    // The registry's add returns the window, so a test can read its host's destroyed count.
    return window.files().recordWindows->add(record);
}

// Each test gets a fresh controller with default preferences and no fixed port; it is not started
// unless the test calls start.
class MainWindowControllerTest : public testing::Test {
protected:
    void SetUp() override { TestTexts::bootEnglish(); }

    FakeHost host;
    FakeControlHost controls;
    FakeFilesHost files;
    // Declared after host, controls and files, so they exist when the controller is built and
    // outlive it.
    MainWindowController window{host, host, files, controls, AppPreferences{}, std::nullopt};
};

// A new window searches, logs every second with a 0.25 tolerance, stays stopped and has made no
// search yet; saved preferences and a fixed port given to the constructor show in content and
// fixedPort.
TEST_F(MainWindowControllerTest, NewWindowStartsFromTheInitialContent) {
    EXPECT_EQ(window.content().connection, Connection(Connection::Searching{}));
    EXPECT_EQ(window.content().logInterval, 1.0);
    EXPECT_EQ(window.logger().intervalSec, 1.0);
    EXPECT_EQ(window.logger().tolerance, 0.25);
    EXPECT_EQ(window.logger().state, LiveLogger::State::stopped);
    EXPECT_EQ(window.searchGeneration(), 0);
    EXPECT_EQ(window.shots().options().shotLogSeconds, 8.0);
    EXPECT_FALSE(window.session());
    EXPECT_FALSE(window.fixedPort());

    AppPreferences prefs;
    prefs.logIntervalSec = 30;
    MainWindowController saved(host, host, files, controls, prefs, "SIM");
    EXPECT_EQ(saved.content().logInterval, 30);
    EXPECT_EQ(saved.fixedPort(), "SIM");
    // The logger keeps its own interval until logging starts.
    EXPECT_EQ(saved.logger().intervalSec, 1.0);
}

// An interval of 7 is refused and the saved 30 stays, while 5.0 is taken as 5; the shot options
// and the trailing file name land in the window, and the preferences keep 30.
TEST_F(MainWindowControllerTest, StartOptionsLandInTheWindow) {
    AppPreferences prefs;
    prefs.logIntervalSec = 30;
    MainWindowController target(host, host, files, controls, prefs, std::nullopt);
    StartOptions::read({"--log-interval", "7"}).applyTo(target);
    EXPECT_EQ(target.content().logInterval, 30);  // not allowed: the saved one stays
    StartOptions::read({"--log-interval", "5.0", "--shot-log", "l.png", "--shot-cancel-after", "4", "rec.RVQ"})
        .applyTo(target);
    EXPECT_EQ(target.content().logInterval, 5);
    EXPECT_EQ(target.prefs().logIntervalSec, 30);  // the preferences are not changed
    EXPECT_EQ(target.shots().options().shotLogPath, "l.png");
    EXPECT_EQ(target.shots().options().shotCancelAfter, 4);
    EXPECT_EQ(target.shots().options().shotLogSeconds, 8.0);
    EXPECT_EQ(target.openAtStart(), "rec.RVQ");
}

// start opens one 1024 by 720 window and arms a one-second tick; after 3.5 seconds there is still
// exactly one pending one-second step.
TEST_F(MainWindowControllerTest, StartOpensTheWindowAndArmsTheTick) {
    ASSERT_TRUE(window.start());
    EXPECT_EQ(host.opened, "NOVARK ZVR-8 1024x720");
    EXPECT_EQ(host.delays(), std::vector<double>{1.0});
    host.advance(3.5);
    EXPECT_EQ(host.delays(), std::vector<double>{1.0});  // each tick schedules the next
}

// A failed openWindow makes start return false and leaves no step pending, even with a shot log
// asked for.
TEST_F(MainWindowControllerTest, AWindowThatCannotBeMadeArmsNothing) {
    host.canOpen = false;
    window.shots().useOptions({.shotLogPath = "log.png"});
    EXPECT_FALSE(window.start());
    EXPECT_TRUE(host.pending.empty());
}

// With a download shot asked for, the window is still open at 299.9 seconds and gone by 300.1; no
// step is left afterwards.
TEST_F(MainWindowControllerTest, ScriptedRunsQuitAfterTheFailSafe) {
    window.shots().useOptions({.shotDownloadPath = "download.png"});
    ASSERT_TRUE(window.start());
    host.advance(299.9);
    EXPECT_TRUE(host.open);
    host.advance(0.2);
    EXPECT_FALSE(host.open);
    host.advance(5);
    EXPECT_TRUE(host.pending.empty());  // the tick chain ended with the window
}

// Worked: logging starts at t; the tick at t+1 shows 1; after pause the tick at t+3 shows 3; after
// stop the tick at t+4 still shows 3.
TEST_F(MainWindowControllerTest, TickShowsTheRunningTimeOfALiveLog) {
    ASSERT_TRUE(window.start());
    MainWindowProbe(window).logger().start(host.clock);
    MainWindowProbe(window).content().logState = LiveLogger::State::running;
    host.advance(1);
    EXPECT_DOUBLE_EQ(window.content().logElapsed, 1);
    MainWindowProbe(window).logger().pause();
    host.advance(2);
    EXPECT_DOUBLE_EQ(window.content().logElapsed, 3);
    MainWindowProbe(window).logger().stop();
    host.advance(1);
    EXPECT_DOUBLE_EQ(window.content().logElapsed, 3);
}

// A download under way and a saved record window are not guarded work: close destroys the window
// and the record window once, cancels the download and outdates the search by one generation.
TEST_F(MainWindowControllerTest, CloseWithoutGuardedWorkQuitsAtOnce) {
    ASSERT_TRUE(window.start());
    // start began a search, so this is the generation to be outdated.
    const auto searching = window.searchGeneration();  // start searches
    auto cancel = std::make_shared<CancelFlag>();
    MainWindowProbe(window).downloadCancel() = cancel;
    MainWindowProbe(window).content().overlay = Overlay::Download{2, 10, false};  // a download runs
    const auto record = listRecordWindow(window, false);
    window.closeRequested();
    EXPECT_FALSE(host.open);
    EXPECT_EQ(FakeRecordWindow::hostOf(*record).destroyed, 1);
    EXPECT_TRUE(cancel->isCancelled());
    EXPECT_EQ(window.searchGeneration(), searching + 1);  // any search is outdated
}

// Running or paused logging, or an unsaved record window, turns close into the ConfirmQuit card
// over whatever card was up; every menu closes, one repaint follows, and the window stays open
// until quit.
TEST_F(MainWindowControllerTest, CloseWithGuardedWorkAsksInTheWindow) {
    struct Case {
        const char* what;
        LiveLogger::State state;
        bool unsavedRecords;
        Overlay before;
    } cases[] = {
        {"logging", LiveLogger::State::running, false, Overlay{}},
        {"paused", LiveLogger::State::paused, false, Overlay{}},
        {"unsaved record", LiveLogger::State::stopped, true, Overlay{}},
        {"over a message", LiveLogger::State::stopped, true, Overlay::Message{"Title", "Body"}},
        {"over about", LiveLogger::State::running, false, Overlay::About{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh host and controller per case keep one case's logger, card and menus out of the
        // next.
        FakeHost h;
        MainWindowController w(h, h, files, controls, AppPreferences{}, std::nullopt);
        ASSERT_TRUE(w.start());
        const int started = h.repaints;
        MainWindowProbe(w).logger().state = c.state;
        if (c.unsavedRecords) listRecordWindow(w, true);
        MainWindowProbe(w).content().overlay = c.before;
        MainWindowProbe(w).content().menuOpen = "menu:file";
        MainWindowProbe(w).content().submenuOpen = "mi:language";
        MainWindowProbe(w).content().portMenu = std::vector<PortMenuRow>{};
        MainWindowProbe(w).content().intervalMenuOpen = true;
        w.closeRequested();
        EXPECT_TRUE(h.open);
        EXPECT_EQ(w.content().overlay, Overlay(Overlay::ConfirmQuit{}));
        EXPECT_FALSE(w.anyMenuOpen());
        EXPECT_EQ(h.repaints, started + 1);
        // The card's confirm button quits.
        w.quit();
        EXPECT_FALSE(h.open);
    }
}

// With the download card up, close changes nothing but the open menu: the card stays and no
// repaint is made.
TEST_F(MainWindowControllerTest, CloseIsIgnoredWhileTheDownloadCardIsUp) {
    ASSERT_TRUE(window.start());
    const int started = host.repaints;
    MainWindowProbe(window).logger().state = LiveLogger::State::paused;
    const Overlay card = Overlay::Download{5, 20, true};
    MainWindowProbe(window).content().overlay = card;
    MainWindowProbe(window).content().menuOpen = "menu:help";
    window.closeRequested();
    EXPECT_TRUE(host.open);
    EXPECT_EQ(window.content().overlay, card);
    EXPECT_FALSE(window.content().menuOpen);
    EXPECT_EQ(host.repaints, started);
}

// The end of the Windows session passes the close guard: with guarded work
// or a write under way it is refused, with the quit confirmation's text as
// the reason and the card shown as a close shows it; a critical end and an
// end without such work are agreed to.
TEST_F(MainWindowControllerTest, TheSessionsEndAsksTheCloseGuardsQuestion) {
    // The catalog is booted again with a known body for the quit message, so the reason given to
    // blockSessionEnd can be compared as text.
    const char* reason = "Quit and discard the unsaved logs and annotations?";
    auto strings = TestTexts::english();
    strings["message.unsavedQuit.body"] = reason;
    L10n::shared().boot("en-US", LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 10, strings}}, "lang"));
    struct Case {
        const char* what;
        LiveLogger::State state;
        bool unsavedRecord;
        bool writing;
        bool critical;
        Overlay before;
        bool mayEnd;
        Overlay after;
    } cases[] = {
        {"nothing to keep", LiveLogger::State::stopped, false, false, false, Overlay{}, true, Overlay{}},
        {"a saved record", LiveLogger::State::stopped, false, false, false, Overlay::About{}, true, Overlay::About{}},
        {"logging", LiveLogger::State::running, false, false, false, Overlay{}, false, Overlay::ConfirmQuit{}},
        {"paused", LiveLogger::State::paused, false, false, false, Overlay{}, false, Overlay::ConfirmQuit{}},
        {"unsaved record", LiveLogger::State::stopped, true, false, false, Overlay::Message{"T", "B"}, false,
         Overlay::ConfirmQuit{}},
        {"a write under way", LiveLogger::State::stopped, false, true, false, Overlay{}, false, Overlay::ConfirmQuit{}},
        {"download card", LiveLogger::State::running, false, false, false, Overlay::Download{5, 20, false}, false,
         Overlay::Download{5, 20, false}},
        {"critical", LiveLogger::State::running, true, true, true, Overlay{}, true, Overlay{}},
    };
    // Refused cases show ConfirmQuit, except over the download card, which stays; a critical end
    // is agreed to even with logging, an unsaved record and a write under way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHost h;
        MainWindowController w(h, h, files, controls, AppPreferences{}, std::nullopt);
        ASSERT_TRUE(w.start());
        MainWindowProbe(w).logger().state = c.state;
        listRecordWindow(w, c.unsavedRecord);
        h.writing = c.writing;
        MainWindowProbe(w).content().overlay = c.before;
        MainWindowProbe(w).content().menuOpen = "menu:file";
        MainWindowProbe(w).content().intervalMenuOpen = true;

        // sessionMayEnd returns whether the end is agreed to; a refusal also gives the host the
        // reason.
        EXPECT_EQ(w.sessionMayEnd(c.critical), c.mayEnd);
        EXPECT_EQ(w.content().overlay, c.after);
        EXPECT_EQ(h.endBlockedFor, c.mayEnd ? std::nullopt : std::optional<std::string>(reason));
        // Menus are closed only when the end is refused.
        EXPECT_EQ(w.anyMenuOpen(), c.mayEnd);
        EXPECT_TRUE(h.open) << "the question alone ends nothing";
        if (!c.mayEnd) {
            // Called off: the reason is taken back and the card waits for its answer.
            w.sessionEndCancelled();
            EXPECT_FALSE(h.endBlockedFor);
            EXPECT_EQ(w.content().overlay, c.after);
            EXPECT_TRUE(h.open);
        }
    }
}

// The session ends, agreed to or over a "no": everything stops as quit stops
// it, without a question. While a save's caller still waits below the
// handler, the windows go on the next turn, not from under it.
TEST_F(MainWindowControllerTest, TheSessionsEndQuitsAndLeavesAWaitingSaveItsWindows) {
    // Run once without and once with a write under way.
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "a write under way" : "no write");
        FakeHost h;
        MainWindowController w(h, h, files, controls, AppPreferences{}, std::nullopt);
        ASSERT_TRUE(w.start());
        const auto searching = w.searchGeneration();
        MainWindowProbe(w).logger().state = LiveLogger::State::running;
        auto cancel = std::make_shared<CancelFlag>();
        MainWindowProbe(w).downloadCancel() = cancel;
        const auto record = listRecordWindow(w, true);
        h.writing = writing;
        // Refused first, so ConfirmQuit is already up when the end arrives.
        ASSERT_FALSE(w.sessionMayEnd(false));

        // sessionEnding cancels the download and outdates the search at once; with no write the
        // window and the record window go now, with a write they stay.
        w.sessionEnding();
        EXPECT_TRUE(cancel->isCancelled());
        EXPECT_EQ(w.searchGeneration(), searching + 1);
        EXPECT_EQ(w.content().overlay, Overlay(Overlay::ConfirmQuit{})) << "nothing more is asked";
        // Worked: writing false gives open false and one destroyed record window; writing true
        // gives open true and none destroyed.
        EXPECT_EQ(h.open, writing);
        EXPECT_EQ(FakeRecordWindow::hostOf(*record).destroyed, writing ? 0 : 1);
        h.writing = false;
        // Once the write is done, advancing by zero runs the posted step that destroys both
        // windows.
        h.advance(0);
        EXPECT_FALSE(h.open);
        EXPECT_EQ(FakeRecordWindow::hostOf(*record).destroyed, 1);
    }
}

TEST_F(MainWindowControllerTest, CaptionButtonsAnswerOnlyWithNothingOpen) {
    const double W = 1024, H = 720;
    EXPECT_EQ(window.captionButton(W - 130.2, 2.3, W, H), "min");
    EXPECT_EQ(window.captionButton(W - 86.8, 20, W, H), "max");
    EXPECT_EQ(window.captionButton(W - 43.4, 2.3, W, H), "close");
    EXPECT_EQ(window.captionButton(W - 43.4, 43.7, W, H), std::nullopt);
    EXPECT_EQ(window.captionButton(W - 2, 20, W, H), std::nullopt);
    EXPECT_EQ(window.captionButton(W - 43.4, 2.2, W, H), std::nullopt);
    EXPECT_EQ(window.captionButton(300, 20, W, H), std::nullopt);

    // An open menu, the port menu, the interval menu and a card each in turn make the close point
    // answer nothing.
    MainWindowProbe(window).content().menuOpen = "menu:file";
    EXPECT_EQ(window.captionButton(W - 43.4, 2.3, W, H), std::nullopt);
    MainWindowProbe(window).content().menuOpen.reset();
    MainWindowProbe(window).content().portMenu = std::vector<PortMenuRow>{};
    EXPECT_EQ(window.captionButton(W - 43.4, 2.3, W, H), std::nullopt);
    MainWindowProbe(window).content().portMenu.reset();
    MainWindowProbe(window).content().intervalMenuOpen = true;
    EXPECT_EQ(window.captionButton(W - 43.4, 2.3, W, H), std::nullopt);
    MainWindowProbe(window).content().intervalMenuOpen = false;
    MainWindowProbe(window).content().overlay = Overlay::Version{};
    EXPECT_EQ(window.captionButton(W - 43.4, 2.3, W, H), std::nullopt);
}

// The caption hit becomes client while any of the three menus is open, and resize bands such as
// top and bottomRight pass through unchanged.
TEST_F(MainWindowControllerTest, TitleBarIsClientAreaOnlyWhileAMenuIsOpen) {
    EXPECT_EQ(window.frameHit(FrameHit::caption), FrameHit::caption);
    MainWindowProbe(window).content().menuOpen = "menu:view";
    EXPECT_EQ(window.frameHit(FrameHit::caption), FrameHit::client);
    // The resize bands keep working.
    EXPECT_EQ(window.frameHit(FrameHit::top), FrameHit::top);
    EXPECT_EQ(window.frameHit(FrameHit::bottomRight), FrameHit::bottomRight);
    // Closing all menus between checks lets each check one kind of menu.
    window.closeAllMenus();
    MainWindowProbe(window).content().portMenu = std::vector<PortMenuRow>{{"COM1", "", false}};
    EXPECT_EQ(window.frameHit(FrameHit::caption), FrameHit::client);
    window.closeAllMenus();
    MainWindowProbe(window).content().intervalMenuOpen = true;
    EXPECT_EQ(window.frameHit(FrameHit::caption), FrameHit::client);
    window.closeAllMenus();
}

// Unlike a menu, no card turns the caption into client area, yet the caption buttons still answer
// nothing.
TEST_F(MainWindowControllerTest, EveryCardLeavesTheTitleBarToDragTheWindow) {
    const Overlay cards[] = {Overlay::Message{"Help", "The manual is missing."}, Overlay::ConfirmQuit{},
                             Overlay::Download{5, 20, false}, Overlay::About{}, Overlay::Version{}};
    for (const Overlay& card : cards) {
        MainWindowProbe(window).content().overlay = card;
        EXPECT_EQ(window.frameHit(FrameHit::caption), FrameHit::caption);
        EXPECT_EQ(window.frameHit(FrameHit::topLeft), FrameHit::topLeft);
        // The caption buttons are part of that caption while the card is up.
        EXPECT_EQ(window.captionButton(1024 - 43.4, 2.3, 1024, 720), std::nullopt);
    }
}

// Each clear carries the id it was armed for: key:C is pressed at 0 and key:F at 0.1; C's clear at
// 0.16 leaves key:F, and by 0.26 F's own clear has emptied pressed.
TEST_F(MainWindowControllerTest, APressedFlashEndsOnlyForItsOwnId) {
    window.flashPressed("key:C");
    host.advance(0.1);
    window.flashPressed("key:F");
    host.advance(0.06);  // key:C's clear comes due
    EXPECT_EQ(window.content().pressed, "key:F");
    host.advance(0.1);
    EXPECT_EQ(window.content().pressed, std::nullopt);
}

// followBlink arms a 0.45-second chain only for the connected reading that the test marks as
// showing the current value, and a second call keeps one chain; blinkOn turns false, true, false
// at 0.45, 0.9 and 1.35 seconds.
TEST_F(MainWindowControllerTest, BlinkRunsWhileMaxMinShowsTheCurrentValue) {
    MainWindowProbe(window).content().connection = Connection::Connected{};
    // The readings differ only in the second status byte, so each followBlink sees just that
    // change.
    const auto reading = [](std::uint8_t s2) {
        return MeterReading(MeterStatus(0x04, s2), 60, 61, 70, 50, DeviceClock{}, {});
    };
    MainWindowProbe(window).content().reading = reading(0x04);  // showing MAX
    MainWindowProbe(window).followBlink();
    EXPECT_FALSE(window.blinking());
    EXPECT_TRUE(host.pending.empty());

    MainWindowProbe(window).content().reading = reading(0x0C);  // showing the current value
    MainWindowProbe(window).followBlink();
    MainWindowProbe(window).followBlink();  // no second chain
    EXPECT_TRUE(window.blinking());
    EXPECT_EQ(host.delays(), std::vector<double>{0.45});
    host.advance(0.45);
    EXPECT_FALSE(window.content().blinkOn);
    host.advance(0.45);
    EXPECT_TRUE(window.content().blinkOn);
    host.advance(0.45);
    EXPECT_FALSE(window.content().blinkOn);

    // The new reading stops the chain: blinkOn is left true and nothing is pending a second later.
    MainWindowProbe(window).content().reading = MeterReading(MeterStatus(0x00, 0x0C), 60, 61, std::nullopt, std::nullopt, {}, {});
    MainWindowProbe(window).followBlink();
    EXPECT_FALSE(window.blinking());
    EXPECT_TRUE(window.content().blinkOn);
    host.advance(1);
    EXPECT_TRUE(host.pending.empty());
    EXPECT_TRUE(window.content().blinkOn);
}

// The main window's system window; the main window asks its own registry about unsaved work.
class GuardingMainHost : public MainWindowController::Host {
public:
    // Starts open, since this test never calls start.
    bool open = true;
    // Assigns and returns true, so a start here always opens.
    bool openWindow(const std::string&, int, int) override { return open = true; }
    bool hasWindow() const override { return open; }
    WindowBox box() override { return {}; }
    void destroyWindow() override { open = false; }
};

// A record window of the registry, driven as its system window forwards
// presses and characters.
TEST(MainWindowCloseGuard, TypingInAnyRecordWindowMakesTheMainWindowAskBeforeItCloses) {
    TestTexts::bootEnglish();
    GuardingMainHost mainHost;
    FakeControlHost controlsHost;
    FakeFilesHost filesHost;
    // controlsHost serves as both the second and the fourth argument.
    MainWindowController main{mainHost, controlsHost, filesHost, controlsHost, AppPreferences{}, std::nullopt};
    using RecordViewSamples::groupItem, RecordViewSamples::start;
    // The registry belongs to main, which is how main finds this window's unsaved work.
    const auto window = main.files().recordWindows->add(
        FakeRecordWindow::make({groupItem(60, 1)}, RecordView::Source::memory(MeterModel::zvr821, start)));
    AnnotationClipboard clipboard;
    window->useClipboard(clipboard);
    // Marks the record window's system window open before presses and characters are forwarded.
    FakeRecordWindow::hostOf(*window).open = true;
    EXPECT_FALSE(main.hasGuardedWork());

    // Press and release on the text tool, then on the middle of the plot, open a text annotation
    // with nothing typed.
    const Rect tool = RecordView::toolbarButton("tool:text")->rect;
    window->mouseDown(tool.midX(), tool.midY());
    window->mouseUp(tool.midX(), tool.midY());
    const Rect plot = window->plotRect();
    const Point anchor{plot.x + 0.5 * plot.w, plot.y + 0.5 * plot.h};
    window->mouseDown(anchor.x, anchor.y);
    window->mouseUp(anchor.x, anchor.y);
    EXPECT_FALSE(main.hasGuardedWork()) << "an edit with nothing typed loses nothing";
    // One character makes the annotation unsaved work.
    window->charInput("x");
    EXPECT_TRUE(main.hasGuardedWork());
    // With guarded work, close shows a card instead of closing.
    main.closeRequested();
    EXPECT_TRUE(mainHost.open) << "the main window asks instead of closing";
    EXPECT_FALSE(main.content().overlay.isNone());
    // clipboard was declared after main and is destroyed first, so the registry's windows, given
    // that clipboard, are destroyed here while it still exists.
    main.files().recordWindows->destroyAll();
}

}}  // namespace ZVR_UNIT_ID
