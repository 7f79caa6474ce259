#include "app/main/MainWindowController.h"

#include "app/main/HelpLauncherTopics.h"
#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewLayout.h"
#include "core/settings/AppInfo.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"
#include "localtime/LocalTime.h"
#include "serial/MeterSession.h"

namespace {

constexpr double tickSeconds = 1.0;
constexpr double pressedFlashSeconds = 0.15;
constexpr double blinkSeconds = 0.45;

}  // namespace

MainWindowController::MainWindowController(Host& host, MainControlHost& window, MainWindowFiles::Host& filesHost,
                                           ScreenshotRuns::Pictures& pictures, AppPreferences prefs,
                                           std::optional<std::string> fixedPort)
    : prefs(std::move(prefs)),
      fixedPort(std::move(fixedPort)),
      logger(LiveLogger::defaultIntervalSec, 0.25, LocalTime::currentZone().identifier()),
      files(filesHost, window, content, this->prefs),
      logging(window, files, content, logger, this->prefs),
      shots(window, pictures, *this, content, logging, *files.recordWindows),
      download(window, files, shots, content, session, downloadCancel),
      host_(host),
      window_(window) {
    if (this->prefs.logIntervalSec) content.logInterval = *this->prefs.logIntervalSec;
    files.recordWindows->requests = this;
}

MainWindowController::~MainWindowController() {
    // The registry may outlive this controller in someone's hands: its
    // windows' requests then go nowhere.
    files.recordWindows->requests = nullptr;
    searcher->stopAndWait();
    if (session) session->stop();
}

bool MainWindowController::start() {
    if (!host_.openWindow(std::string(AppInfo::name), defaultWidth, defaultHeight)) return false;
    if (fixedPort) {
        connect(*fixedPort);
    } else {
        startSearch();
    }
    window_.after(tickSeconds, [this] { tick(); });
    if (openAtStart) files.openFile(*openAtStart);
    shots.started();
    return true;
}

void MainWindowController::quit() {
    if (downloadCancel) downloadCancel->cancel();
    searcher->advance();
    if (session) {
        session->stop();
        session.reset();
    }
    // The close guard has asked already.
    files.recordWindows->destroyAll();
    host_.destroyWindow();
}

bool MainWindowController::hasGuardedWork() const {
    return logger.state != LiveLogger::State::stopped || files.recordWindows->anyUnsavedWork();
}

void MainWindowController::closeRequested() {
    if (!hasGuardedWork()) {
        quit();
        return;
    }
    closeAllMenus();
    // The user cancels the download first; the card stays as it is.
    if (content.overlay.is<MainView::Overlay::Download>()) return;
    content.overlay = MainView::Overlay::ConfirmQuit{};
    window_.repaint();
}

std::optional<std::string> MainWindowController::captionButton(double x, double y, double W, double H) const {
    // An open menu takes the title bar, so that a press there closes it.
    if (anyMenuOpen()) return std::nullopt;
    return MainView::captionButtonAt(x, y, W, H, content, measurer);
}

FrameHit MainWindowController::frameHit(FrameHit kitAnswer) const {
    // An open menu takes the title bar, so that a press there closes it; a
    // card leaves it to the kit, and the window drags as always.
    if (kitAnswer == FrameHit::caption && anyMenuOpen()) return FrameHit::client;
    return kitAnswer;
}

bool MainWindowController::anyMenuOpen() const {
    return content.menuOpen || content.submenuOpen || content.portMenu || content.intervalMenuOpen;
}

void MainWindowController::closeAllMenus() { MainView::closeAllMenus(content); }

void MainWindowController::timeChanged() {
    LocalTime::refresh();
    window_.repaint();
}

void MainWindowController::tick() {
    if (!host_.hasWindow()) return;
    watchdog();
    if (logger.state != LiveLogger::State::stopped && logger.startedAt) {
        content.logElapsed = window_.now() - *logger.startedAt;
        window_.repaint();
    }
    window_.after(tickSeconds, [this] { tick(); });
}

void MainWindowController::flashPressed(const std::string& id) {
    content.pressed = id;
    window_.repaint();
    window_.after(pressedFlashSeconds, [this, id] { clearPressed(id); });
}

void MainWindowController::clearPressed(const std::string& id) {
    if (content.pressed != id) return;
    content.pressed.reset();
    window_.repaint();
}

void MainWindowController::updateBlink() {
    const bool due = content.connection.is<MainView::Connection::Connected>() && content.reading &&
                     content.reading->status.maxMinDisplay() == MaxMinDisplay::current;
    if (!due) {
        blinking = false;
        content.blinkOn = true;
        return;
    }
    if (blinking) return;
    blinking = true;
    window_.after(blinkSeconds, [this] { blinkStep(); });
}

void MainWindowController::blinkStep() {
    // A cleared flag ends the chain; the update that cleared it showed the on phase.
    if (!blinking) return;
    content.blinkOn = !content.blinkOn;
    window_.repaint();
    window_.after(blinkSeconds, [this] { blinkStep(); });
}

void MainWindowController::openHelp(HelpTopic topic) {
    const std::string code = L10n::shared().currentCode().value_or("en-US");
    if (host_.launchHelp(code, topic)) return;
    content.overlay = MainView::Overlay::Message{L10n::tr(StringKey::messageHelpMissingTitle),
                                                 L10n::tr(StringKey::messageHelpMissingBody)};
    window_.repaint();
}

void MainWindowController::helpKey() { openHelp(HelpTopicFor::mainWindow(content)); }
