#pragma once

#include "app/main/MainWindowFiles.h"

class MainWindowController;
class Window;

// What the main window's file commands ask of Windows: the open dialog, the
// file system, the installation's keys, new record windows, the title, the
// saved preferences and pictures of the windows, the quit. Made before the
// controller it is handed to, which it only reaches once that exists.
class MainWindowFilesHost final : public MainWindowFiles::Host {
public:
    MainWindowFilesHost(Window& window, MainWindowController& controller)
        : window_(window), controller_(controller) {}

    std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters,
                                                const std::string& defaultExtension) override;
    std::unique_ptr<ByteSource> openFile(const std::string& path) override;
    Ed25519Verifier trustedKeys() override;
    std::shared_ptr<RecordWindowController> makeRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override;
    void setMainTitle(const std::string& title) override;
    void repaintMain() override;
    bool savePreferences(const AppPreferences& prefs) override;
    bool captureMainView(const std::string& path) override;
    bool captureRecordWindow(RecordWindowController& window, const std::string& path) override;
    void quit() override;

private:
    Window& window_;
    MainWindowController& controller_;
};
