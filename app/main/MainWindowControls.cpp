/*
 * Builds the live logging, download and screenshot units of one main window over that window's
 * state, and links them. The screenshot runs get references to the logging and download units, and
 * the download reports each handled outcome back to them. wire() then points the controller's
 * control hooks at these units, so commands sent through the hooks reach them.
 */
#include "app/main/MainWindowControls.h"

#include "app/main/MainWindowController.h"

// The initializers rely on member declaration order: logging and download are declared before
// shots, so they are already constructed when shots takes references to them.
MainWindowControls::MainWindowControls(MainControlHost& host, MainWindowController& main)
    : logging(host, main.content, main.logger, main.prefs),
      download(host, main.content, main.session, main.downloadCancel),
      shots(host,
            ScreenshotRuns::Options{main.shotPath, main.shotDownloadPath, main.shotCancelAfter, main.shotLogPath,
                                    main.shotLogSeconds},
            logging, download),
      main_(main) {
    // Each outcome the download has handled, with the record window it opened, goes to the
    // screenshot runs, so a scripted run can go on from it.
    download.onOutcomeHandled = [this](const std::shared_ptr<RecordWindowController>& opened) {
        shots.downloadHandled(opened);
    };
}

void MainWindowControls::wire() {
    // Every hook captures this, so the controls object must outlive any call the controller makes
    // through them.
    auto& hooks = main_.controls;
    hooks.startLogging = [this] { logging.start(); };
    hooks.pauseLogging = [this] { logging.pause(); };
    hooks.stopLogging = [this] { logging.stop(); };
    hooks.chooseLogInterval = [this](int index) { logging.chooseInterval(index); };
    hooks.feedLogger = [this](const MeterSession::Sample& sample) { logging.feed(sample); };
    // The cancel-after value is read from the controller at each start, not when the hooks are
    // wired.
    hooks.startDownload = [this] { download.start(main_.shotCancelAfter); };
    hooks.cancelDownload = [this] { download.cancel(); };
    hooks.saveScreenshot = [this] { shots.saveScreenshot(); };
    hooks.startLogShot = [this] { shots.startLogShot(); };
    hooks.failSafe = [this] { shots.failSafe(); };
}
