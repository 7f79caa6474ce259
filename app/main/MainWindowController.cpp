#include "app/main/MainWindowController.h"

#include "app/main/HelpLauncherTopics.h"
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
// "--shot" captures then at the latest.
constexpr double shotSeconds = 10.0;
// A scripted screenshot run that never finishes still ends.
constexpr double shotFailSafeSeconds = 300.0;
// The opened file's window has been painted by then.
constexpr double openShotSeconds = 0.5;

}  // namespace

MainWindowController::MainWindowController(Host& host, MainControlHost& controlsHost,
                                           MainWindowFiles::Host& filesHost, AppPreferences prefs,
                                           std::optional<std::string> fixedPort)
    : prefs(std::move(prefs)),
      fixedPort(std::move(fixedPort)),
      logger(LiveLogger::defaultIntervalSec, 0.25, LocalTime::currentZone().identifier()),
      logging(controlsHost, content, logger, this->prefs),
      download(controlsHost, content, session, downloadCancel),
      shots(controlsHost,
            ScreenshotRuns::Options{shotPath, shotDownloadPath, shotCancelAfter, shotLogPath, shotLogSeconds},
            logging, download),
      files(filesHost, content, this->prefs),
      host_(host) {
    if (this->prefs.logIntervalSec) content.logInterval = *this->prefs.logIntervalSec;
    download.onOutcomeHandled = [this](const std::shared_ptr<RecordWindowController>& opened) {
        shots.downloadHandled(opened);
    };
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
    host_.after(tickSeconds, [this] { tick(); });
    if (openAtStart) files.openFile(*openAtStart);
    if (shotOpenPath)
        host_.after(openShotSeconds, [this, path = *shotOpenPath] { files.saveOpenShot(path); });
    if (shotPath) host_.after(shotSeconds, [this] { saveScreenshot(); });
    if (shotDownloadPath || shotLogPath) host_.after(shotFailSafeSeconds, [this] { shots.failSafe(); });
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
    host_.destroyRecordWindows();
    host_.destroyWindow();
}

bool MainWindowController::hasGuardedWork() const {
    return logger.state != LiveLogger::State::stopped || host_.recordWindowsHoldUnsavedWork();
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
    host_.repaint();
}

std::optional<std::string> MainWindowController::captionButton(double x, double y, double W) const {
    if (!content.overlay.isNone() || anyMenuOpen()) return std::nullopt;
    const auto buttons = captionButtonLayout(W);
    if (const auto* hit = regionAt(buttons, x, y)) return hit->id.substr(hit->id.find(':') + 1);
    return std::nullopt;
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
    host_.repaint();
}

void MainWindowController::tick() {
    if (!host_.hasWindow()) return;
    watchdog();
    if (logger.state != LiveLogger::State::stopped && logger.startedAt) {
        content.logElapsed = host_.now() - *logger.startedAt;
        host_.repaint();
    }
    host_.after(tickSeconds, [this] { tick(); });
}

void MainWindowController::flashPressed(const std::string& id) {
    content.pressed = id;
    host_.repaint();
    host_.after(pressedFlashSeconds, [this, id] { clearPressed(id); });
}

void MainWindowController::clearPressed(const std::string& id) {
    if (content.pressed != id) return;
    content.pressed.reset();
    host_.repaint();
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
    host_.after(blinkSeconds, [this] { blinkStep(); });
}

void MainWindowController::blinkStep() {
    // A cleared flag ends the chain; the update that cleared it showed the on phase.
    if (!blinking) return;
    content.blinkOn = !content.blinkOn;
    host_.repaint();
    host_.after(blinkSeconds, [this] { blinkStep(); });
}

void MainWindowController::openHelp(HelpTopic topic) {
    const std::string code = L10n::shared().currentCode().value_or("en-US");
    if (host_.launchHelp(code, topic)) return;
    content.overlay = MainView::Overlay::Message{L10n::tr(StringKey::messageHelpMissingTitle),
                                                 L10n::tr(StringKey::messageHelpMissingBody)};
    host_.repaint();
}

void MainWindowController::helpKey() { openHelp(HelpTopicFor::mainWindow(content)); }
