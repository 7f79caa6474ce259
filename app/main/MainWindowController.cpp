/*
 * Drives the main window's life cycle. Construction wires the files, logging, screenshot and
 * download helpers to the controller and its shared content. start opens the window, connects to a
 * fixed port or begins a search, and schedules a self-repeating one-second tick. The quit and
 * session-end paths stop live work before tearing down windows. Timers set through window_.after
 * run three chains: the tick (watchdog and elapsed log time), the brief pressed flash, and the
 * reading's blink. Every repaint passes through followBlink, which starts or ends the blink chain.
 */
#include "app/main/MainWindowController.h"

#include "app/main/HelpLauncherTopics.h"
#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewLayout.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"
#include "localtime/LocalTime.h"
#include "serial/MeterSession.h"

namespace {

// In seconds: the tick period, how long a pressed element stays flashed, and the half-period of
// the blink.
constexpr double tickSeconds = 1.0;
constexpr double pressedFlashSeconds = 0.15;
constexpr double blinkSeconds = 0.45;

}  // namespace

// Later helpers receive references to earlier ones (files_, logging_, files_.recordWindows).
// Members initialise in their declared order, which must put the referenced ones first.
MainWindowController::MainWindowController(Host& host, MainControlHost& window, MainWindowFiles::Host& filesHost,
                                           ScreenshotRuns::Pictures& pictures, AppPreferences prefs,
                                           std::optional<std::string> fixedPort)
    : MainWindowState(std::move(prefs)),
      host_(host),
      window_(window),
      fixedPort_(std::move(fixedPort)),
      files_(filesHost, window, *this),
      logging_(window, files_, *this),
      shots_(window, pictures, *this, content_, logging_, *files_.recordWindows),
      download_(window, files_, shots_, *this) {
    // A saved interval replaces the default; prepareStart may override it again.
    if (prefs_.logIntervalSec) content_.logInterval = *prefs_.logIntervalSec;
    // Registers this controller as the record windows' request target; the destructor clears it.
    files_.recordWindows->requests = this;
}

MainWindowController::~MainWindowController() {
    // The registry may outlive this controller in someone's hands: its
    // windows' requests then go nowhere.
    files_.recordWindows->requests = nullptr;
    // The search stops and is waited for, then the session stops, before the controller goes away.
    searcher_->stopAndWait();
    if (session_) session_->stop();
}

bool MainWindowController::start() {
    // If the window fails to open, start returns false before any connection or timer begins.
    if (!host_.openWindow(systemTitle(), defaultWidth, defaultHeight)) return false;
    if (fixedPort_) {
        connect(*fixedPort_);
    } else {
        startSearch();
    }
    // The tick reschedules itself, so one call here keeps it running for the window's life.
    window_.after(tickSeconds, [this] { tick(); });
    // Set only by prepareStart, which therefore has to run before start for the file to open.
    if (openAtStart_) files_.openFile(*openAtStart_);
    shots_.started();
    return true;
}

void MainWindowController::quit() {
    // Cancels the download, moves the searcher's generation on and stops the session before any
    // window is destroyed.
    stopLiveWork();
    // The close guard has asked already.
    files_.recordWindows->destroyAll();
    host_.destroyWindow();
}

void MainWindowController::stopLiveWork() {
    download_.cancelForQuit();
    searcher_->advance();
    if (session_) {
        session_->stop();
        session_.reset();
    }
}

bool MainWindowController::hasGuardedWork() const {
    // Running or paused logging counts as guarded, as does unsaved work in any record window.
    return logging_.logger().state != LiveLogger::State::stopped || files_.recordWindows->anyUnsavedWork();
}

void MainWindowController::closeRequested() {
    if (!hasGuardedWork()) {
        quit();
        return;
    }
    askBeforeQuitting();
}

bool MainWindowController::sessionMayEnd(bool critical) {
    // A critical end always proceeds. Otherwise the end is blocked with a message and the quit
    // question shows, unless nothing is guarded and no write is under way.
    if (critical || (!hasGuardedWork() && !host_.writeUnderWay())) return true;
    host_.blockSessionEnd(L10n::tr(StringKey::messageUnsavedQuitBody));
    askBeforeQuitting();
    return false;
}

void MainWindowController::sessionEnding() {
    // With a write under way, live work stops now and the quit runs later from the work queue.
    if (!host_.writeUnderWay()) {
        quit();
        return;
    }
    stopLiveWork();
    window_.post([this] { quit(); });
}

void MainWindowController::sessionEndCancelled() { host_.unblockSessionEnd(); }

void MainWindowController::askBeforeQuitting() {
    closeAllMenus();
    // The user cancels the download first; the card stays as it is.
    if (content_.overlay.is<MainView::Overlay::Download>()) return;
    content_.overlay = MainView::Overlay::ConfirmQuit{};
    repaint();
}

std::optional<std::string> MainWindowController::captionButton(double x, double y, double W, double H) const {
    // An open menu takes the title bar, so that a press there closes it.
    if (anyMenuOpen()) return std::nullopt;
    return MainView::captionButtonAt(x, y, W, H, content_, measurer_);
}

FrameHit MainWindowController::frameHit(FrameHit kitAnswer) const {
    // An open menu takes the title bar, so that a press there closes it; a
    // card leaves it to the kit, and the window drags as always.
    if (kitAnswer == FrameHit::caption && anyMenuOpen()) return FrameHit::client;
    return kitAnswer;
}

bool MainWindowController::anyMenuOpen() const {
    // The port menu counts as open whenever its row list is present, even an empty one.
    return content_.menuOpen || content_.submenuOpen || content_.portMenu || content_.intervalMenuOpen;
}

void MainWindowController::repaint() {
    // Every repaint re-decides the blink, so a state change starts or stops it without a separate
    // call.
    followBlink();
    window_.repaint();
}

void MainWindowController::timeChanged() {
    LocalTime::refresh();
    repaint();
}

void MainWindowController::tick() {
    // Once the window is gone, the tick returns without rescheduling, which ends the chain.
    if (!host_.hasWindow()) return;
    watchdog();
    // Elapsed time updates, and forces a repaint, only while logging is not stopped and has a
    // start time.
    if (logging_.logger().state != LiveLogger::State::stopped && logging_.logger().startedAt) {
        content_.logElapsed = window_.now() - *logging_.logger().startedAt;
        repaint();
    }
    window_.after(tickSeconds, [this] { tick(); });
}

// Pressing A then B within 0.15 s leaves B lit: A's timer finds a different id and does nothing.
void MainWindowController::flashPressed(const std::string& id) {
    content_.pressed = id;
    repaint();
    window_.after(pressedFlashSeconds, [this, id] { clearPressed(id); });
}

void MainWindowController::clearPressed(const std::string& id) {
    if (content_.pressed != id) return;
    content_.pressed.reset();
    repaint();
}

void MainWindowController::followBlink() {
    // The reading blinks only while connected, with a reading whose max/min display is current.
    const bool due = content_.connection.is<MainView::Connection::Connected>() && content_.reading &&
                     content_.reading->status.maxMinDisplay() == MaxMinDisplay::current;
    // Clearing the flag makes the pending step end the chain, and forcing blinkOn keeps the
    // reading visible.
    if (!due) {
        blinking_ = false;
        content_.blinkOn = true;
        return;
    }
    // Stops repeated repaints from starting a second chain.
    if (blinking_) return;
    blinking_ = true;
    window_.after(blinkSeconds, [this] { blinkStep(); });
}

void MainWindowController::blinkStep() {
    // A cleared flag ends the chain; the update that cleared it showed the on phase.
    if (!blinking_) return;
    content_.blinkOn = !content_.blinkOn;
    // Calls window_.repaint directly rather than repaint(), so a step never re-enters followBlink.
    window_.repaint();
    window_.after(blinkSeconds, [this] { blinkStep(); });
}

void MainWindowController::openHelp(HelpTopic topic) {
    // Falls back to "en-US" when no current language code is set.
    const std::string code = L10n::shared().currentCode().value_or("en-US");
    // If the help cannot be launched, a message card shows instead.
    if (host_.launchHelp(code, topic)) return;
    content_.overlay = MainView::Overlay::Message{L10n::tr(StringKey::messageHelpMissingTitle),
                                                 L10n::tr(StringKey::messageHelpMissingBody)};
    repaint();
}

void MainWindowController::helpKey() { openHelp(HelpTopicFor::mainWindow(content_)); }

void MainWindowController::prepareStart(std::optional<double> logInterval, std::optional<std::string> openAtStart) {
    if (logInterval) content_.logInterval = *logInterval;
    openAtStart_ = std::move(openAtStart);
}
