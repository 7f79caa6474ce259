#pragma once

#include "app/main/MainWindowFiles.h"

class MainWindow;

// What the main window's file commands ask of Windows: the open dialog, the
// file system, the installation's keys, new record windows, the title, the
// saved preferences and pictures of the windows.
class MainWindowFilesHost final : public MainWindowFiles::Host {
public:
    explicit MainWindowFilesHost(MainWindow& window) : window_(window) {}

    std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters,
                                                const std::string& defaultExtension) override;
    std::optional<std::string> readFile(const std::string& path) override;
    Ed25519Verifier trustedKeys() override;
    std::shared_ptr<RecordWindowController> makeRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override;
    void setMainTitle(const std::string& title) override;
    void repaintMain() override;
    bool savePreferences(const AppPreferences& prefs) override;
    bool captureMainView(const std::string& path) override;
    bool captureRecordWindow(RecordWindowController& window, const std::string& path) override;

private:
    MainWindow& window_;
};
