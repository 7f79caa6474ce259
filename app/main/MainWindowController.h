#pragma once

#include "app/main/CancelFlag.h"
#include "app/main/DownloadControl.h"
#include "app/main/LiveLogControl.h"
#include "app/main/MainControlHost.h"
#include "app/main/MainViewContent.h"
#include "app/main/MainWindowFiles.h"
#include "app/main/MainWindowState.h"
#include "app/main/MeterServices.h"
#include "app/main/PortSearcher.h"
#include "app/main/ScreenshotRuns.h"
#include "app/main/WindowBox.h"
#include "app/paint/CommandRow.h"
#include "core/meter/MeterCommand.h"
#include "core/records/LiveLogger.h"
#include "core/settings/AppPreferences.h"
#include "core/settings/HelpTopic.h"
#include "core/ui/CursorKind.h"
#include "core/ui/FrameHitTest.h"
#include "serial/MeterLink.h"
#include "serial/MeterSession.h"
#include "serial/SerialPortInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TextMeasurer;
namespace MainWindowCommands {
struct Row;
}  // namespace MainWindowCommands

// The main window's decisions, without Windows: it owns everything live (the
// content the view shows, the session, the port searcher, the logger, the
// running download's cancel flag, live logging, the download, the screenshot
// runs, dataset files and record windows) and turns the window's events into
// changes of the content and requests to its hosts, one per concern: the
// system window (Host), the window as its units see it with its message loop
// (MainControlHost), the system's files (MainWindowFiles::Host) and pictures
// of the windows (ScreenshotRuns::Pictures). The Win32 MainWindow forwards
// its hooks here; native tests drive it with fake hosts. No host calls back
// into the controller: what the units need of it they ask through the named
// interfaces it implements.
//
// UI thread only. The controller is the window's state and its only owner:
// its units change the state through the operations of MainWindowState, and
// everyone else reads it through the accessors.
class MainWindowController final : public MainWindowState,
                                   public RecordWindowRegistry::Requests,
                                   public ScreenshotRuns::Owner {
public:
    // What the controller asks of the system window that shows it.
    class Host {
    public:
        virtual ~Host() = default;
        // Creates the frameless system window and shows it; false when no
        // window could be made.
        virtual bool openWindow(const std::string& title, int width, int height) = 0;
        // The system window exists (created and not yet destroyed).
        virtual bool hasWindow() const = 0;
        // Destroys the main window; its destruction ends the message loop.
        virtual void destroyWindow() = 0;
        // A weak reference to this controller for worker-thread reports.
        virtual WindowBox box() = 0;
        // Opens the topic in the help viewer, else as a loose page; false when
        // neither could be opened. A host without help opens nothing.
        virtual bool launchHelp(const std::string& /*languageCode*/, HelpTopic /*topic*/) { return false; }
        // Gives up the mouse capture before a command that opens a dialog.
        virtual void releaseCapture() {}
        // Tells Windows why the end of the session would lose work (its
        // screen shows it beside the program's name), and takes it back.
        virtual void blockSessionEnd(const std::string& /*reason*/) {}
        virtual void unblockSessionEnd() {}
        // A save or export of one of the program's windows is being written:
        // the UI thread waits for its writer, answering messages meanwhile.
        virtual bool writeUnderWay() const { return false; }
    };

    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 720;

    // The window object, without a system window yet. The hosts outlive it.
    MainWindowController(Host& host, MainControlHost& window, MainWindowFiles::Host& filesHost,
                         ScreenshotRuns::Pictures& pictures, AppPreferences prefs,
                         std::optional<std::string> fixedPort);
    // Ends the searches (waiting for their threads) and stops the session.
    ~MainWindowController();
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    // ---- The state, read ------------------------------------------------------
    // content(), prefs() and session() as MainWindowState gives them.
    // "--com": used instead of searching.
    const std::optional<std::string>& fixedPort() const { return fixedPort_; }
    std::int64_t searchGeneration() const { return searcher_->generation(); }
    // The blink chain runs.
    bool blinking() const { return blinking_; }
    // Seconds since 1970.
    std::optional<double> lastSampleAt() const { return lastSampleAt_; }
    std::optional<double> noResponseSince() const { return noResponseSince_; }
    // Since the program started, never reset.
    std::int64_t sampleCount() const { return sampleCount_; }
    const LiveLogger& logger() const { return logging_.logger(); }
    const std::shared_ptr<CancelFlag>& downloadCancel() const { return download_.runningFlag(); }
    const MeterServices& services() const { return services_; }
    // Measures texts for hit tests; null: the fixed estimates.
    TextMeasurer* measurer() const { return measurer_; }

    const std::optional<std::string>& openAtStart() const { return openAtStart_; }

    // ---- The units, each with its own operations --------------------------------
    // Dataset files, the record windows and the language.
    MainWindowFiles& files() { return files_; }
    // The screenshot runs, told of the start, of each accepted sample and of
    // each download outcome; they hold their own options.
    ScreenshotRuns& shots() { return shots_; }
    DownloadControl& download() { return download_; }

    // ---- Set up before start ------------------------------------------------------
    // The ports, transports and clocks of the connection.
    void useServices(MeterServices services) { services_ = std::move(services); }
    void useMeasurer(TextMeasurer* measurer) { measurer_ = measurer; }
    // The live log's interval when given, and a dataset file that start() opens.
    void prepareStart(std::optional<double> logInterval, std::optional<std::string> openAtStart);

    // Opens the window at 1024 × 720 titled with the application's name and
    // arms the timers. False, with nothing armed, when the system window could
    // not be made: the caller must then not wait for its quit message.
    bool start();

    // Stops all live work and destroys every window, which ends the message
    // loop. The logger is not stopped: unsaved samples go with the window.
    void quit() override;

    // The close guard (WM_CLOSE, the close button, the exit command): quits at
    // once without running or unsaved work, else asks in the window; ignored
    // while the download card is up.
    void closeRequested();
    // Logging runs or is paused, or a record window holds unsaved work.
    bool hasGuardedWork() const;

    // The end of the Windows session is the close guard's road too. Asked
    // whether it may end: yes without guarded work or a write under way, or
    // when it ends whatever the answer (`critical`); else no, with the reason
    // told to Windows and the quit confirmation shown as a close shows it.
    bool sessionMayEnd(bool critical);
    // It ends (also when the user ended it over a "no"): everything stops
    // as quit stops it, nothing more is asked. Every write has ended by now;
    // a window whose save's caller is still below this on the stack goes on
    // the next turn of the loop.
    void sessionEnding();
    // The end was called off: the reason is taken back, the card stays.
    void sessionEndCancelled();

    // "min", "max" or "close" for a point on a caption button of a W × H
    // client area; none while a card or any menu is open.
    std::optional<std::string> captionButton(double x, double y, double W, double H) const;
    // The kit's frame answer for a point, adjusted: while a menu is open the
    // title bar is client area, so that a click there reaches the window (and
    // closes the menu) instead of dragging it. A card changes nothing here:
    // the title bar still drags, and the close guard answers a close.
    FrameHit frameHit(FrameHit kitAnswer) const;

    bool anyMenuOpen() const;

    // WM_TIMECHANGE: the local time zone is resolved and installed again.
    void timeChanged();

    // The one-second step: the connection watchdog and the live log's running
    // time; reschedules itself while the system window exists.
    void tick();

    // ---- Port search and connection ----------------------------------------
    // Drops any session and starts a new search on a thread of its own.
    void startSearch();
    // A search's report on the UI thread; ignored once a session exists.
    void handleSearchResult(const PortSearcher::Result& result);
    // Replaces any search and session by a new session on the port.
    void connect(const std::string& port);
    // The transport a session on the port opens: the simulated meter for
    // "SIM", else the serial port. Runs on the session's thread.
    static std::shared_ptr<SerialTransport> makeTransport(const std::string& port, const MeterServices& services);
    // After more than 10 s without an answer: reconnects the port while it is
    // listed (or is "SIM"), else searches again unless the port is fixed.
    void watchdog();
    // Lists the ports now and opens the port menu with a row for each.
    void portMenuRows();
    MainView::PortMenuRow portMenuRow(const SerialPortInfo& port) const;

    // ---- Live readings and device keys --------------------------------------
    // Reports of a session; each is ignored unless `reporter` is the current
    // session.
    void handleSessionState(const MeterSession::State& state, const std::shared_ptr<MeterSession>& reporter);
    void handleSample(const MeterSession::Sample& sample, const std::shared_ptr<MeterSession>& reporter);
    void handleControlResult(MeterCommand command, const MeterLink::ControlResult& result,
                             const std::shared_ptr<MeterSession>& reporter);
    // A device key ("key:" and its letter): flashes and sends its command
    // while it is enabled and a session exists.
    void pressDeviceKey(const std::string& id);

    // ---- Input ---------------------------------------------------------------
    // The window's hooks, for a client area of W × H pixels.
    void mouseDown(double x, double y, double W, double H);
    void mouseMove(double x, double y, double W, double H);
    void mouseLeave();
    std::optional<CursorKind> cursor(double x, double y, double W, double H) const;
    void keyDown(const KeyPress& press);
    bool sysKeyDown(std::int32_t virtualKey);
    bool sysChar(std::int32_t characterCode) const;
    std::optional<std::string> hitTest(double x, double y, double W, double H) const;

    // ---- Commands of the parts above ------------------------------------------
    void showOpenDialog() override { files_.showOpenDialog(); }
    void setLanguage(const std::string& code) { files_.setLanguage(code); }
    void startLogging() { logging_.start(); }
    void pauseLogging() { logging_.pause(); }
    void stopLogging() { logging_.stop(); }
    void chooseLogInterval(int index) { logging_.chooseInterval(index); }
    void startDownload() override { download_.start(shots_.cancelAfter()); }
    void cancelDownload() { download_.cancel(); }
    void feedLogger(const MeterSession::Sample& sample) { logging_.feed(sample); }
    // A scripted run could not write a requested image, or never finished.
    bool shotRunFailed() const { return shots_.failed(); }

    // ---- What the rows of MainWindowCommands run --------------------------------
    void toggleIntervalMenu();
    // A menu-bar entry by click or Alt key: opens it, or closes it when it is open.
    void toggleMenu(std::string_view id);
    void openLanguageSubmenu();
    void togglePortMenu();
    // A row of the port menu: connects its port unless it is the one connected.
    void choosePort(std::int64_t index);
    // Enter or Esc on a card.
    void dismissCard();
    // Esc without a card.
    void closeMenusByKey();

    // Shows the element pressed and clears it 0.15 s later, unless another
    // press has replaced it by then.
    void flashPressed(const std::string& id);
    void clearPressed(const std::string& id);


    // Every help request of the program ends here: F1 and the manual item of
    // this window, and the help asked for by record windows and their previews. The
    // topic opens in the current language; when no help can be opened, the
    // help-missing card replaces whatever card was shown.
    void openHelp(HelpTopic topic) override;
    // F1, in every state: the topic of what the window shows now.
    void helpKey();

private:
    // A click of a row's id, or one of its keys, which never flashes or waits.
    enum class Through { press, key };
    // The one way a row's command runs, as the row says.
    void run(const MainWindowCommands::Row& row, std::string_view id, Through through);
    void installReports(MeterSession& fresh);
    // The download cancelled, the searches ended, the session stopped.
    void stopLiveWork();
    // Menus closed and the quit confirmation shown, unless the download
    // card is up, which stays as it is.
    void askBeforeQuitting();
    // Every change the window shows ends here: the blink is brought in line
    // with the state first, so no change of the connection or the reading can
    // leave it running or stopped by mistake.
    void repaint();
    // Starts or stops the 0.45-second blink of the MAX/MIN indication: it is
    // due while connected and the reading shows MAX/MIN mode on the current
    // value.
    void followBlink();
    void blinkStep();
    void hoverRefresh(double x, double y, double W, double H);

    Host& host_;
    MainControlHost& window_;

    const std::shared_ptr<PortSearcher> searcher_ = std::make_shared<PortSearcher>();
    const std::optional<std::string> fixedPort_;
    bool blinking_ = false;
    std::optional<double> lastSampleAt_;
    std::optional<double> noResponseSince_;
    std::int64_t sampleCount_ = 0;
    std::optional<std::string> openAtStart_;
    // The units act on the state above through its operations.
    MainWindowFiles files_;
    LiveLogControl logging_;
    ScreenshotRuns shots_;
    DownloadControl download_;
    MeterServices services_;
    TextMeasurer* measurer_ = nullptr;

    friend class MainWindowProbe;
};
