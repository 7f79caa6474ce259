#pragma once

#include "app/main/MainViewContent.h"
#include "app/main/RecordWindowRegistry.h"
#include "common/ByteSource.h"
#include "core/files/Ed25519Verifier.h"
#include "core/settings/AppPreferences.h"
#include "core/ui/FileDialogData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The main window's side of dataset files and record windows: the open
// dialog, opening a file into a new record window, the record windows'
// registry, the language switch and the opened-file picture. It acts on the
// main window's content and preferences. Portable; the Win32 main window
// supplies the host.
class MainWindowFiles {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // The system's open dialog; none when cancelled.
        virtual std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters,
                                                            const std::string& defaultExtension) = 0;
        // The file held open for reading, none when it cannot be opened.
        virtual std::unique_ptr<ByteSource> openFile(const std::string& path) = 0;
        // The installation's trusted keys.
        virtual Ed25519Verifier trustedKeys() = 0;
        // A record window object without a system window yet.
        virtual std::shared_ptr<RecordWindowController> makeRecordWindow(std::vector<RecordView::Item> items,
                                                                         RecordView::Source source,
                                                                         std::int64_t skipped) = 0;
        virtual void setMainTitle(const std::string& title) = 0;
        virtual void repaintMain() = 0;
        // False when nothing was written.
        virtual bool savePreferences(const AppPreferences& prefs) = 0;
        // Pictures of the windows as a paint would draw them; false when no
        // file was written.
        virtual bool captureMainView(const std::string& path) = 0;
        virtual bool captureRecordWindow(RecordWindowController& window, const std::string& path) = 0;
        // The main window's quit: stops the live work and destroys every window.
        virtual void quit() = 0;
    };

    MainWindowFiles(Host& host, MainView::Content& content, AppPreferences& prefs);
    MainWindowFiles(const MainWindowFiles&) = delete;
    MainWindowFiles& operator=(const MainWindowFiles&) = delete;

    const std::shared_ptr<RecordWindowRegistry> recordWindows = std::make_shared<RecordWindowRegistry>();

    void showOpenDialog();
    void openFile(const std::string& path);
    void setLanguage(const std::string& code);
    // The last record window's picture, else the main view's; then quits.
    void saveOpenShot(const std::string& path);
    // The opened-file picture was asked for and not written.
    bool openShotFailed() const { return openShotFailed_; }

private:
    Host& host_;
    MainView::Content& content_;
    AppPreferences& prefs_;
    bool openShotFailed_ = false;
};
