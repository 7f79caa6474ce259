#pragma once

#include "app/main/MainWindowFiles.h"

class Window;

// What the main window's file commands ask of Windows: the open dialog over
// the main window, the file system, the installation's keys and the
// program's record windows.
class MainWindowFilesHost final : public MainWindowFiles::Host {
public:
    explicit MainWindowFilesHost(Window& window) : window_(window) {}

    std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters,
                                                const std::string& defaultExtension) override;
    std::unique_ptr<ByteSource> openFile(const std::string& path) override;
    Ed25519Verifier trustedKeys() override;
    std::shared_ptr<RecordWindowController> makeRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override;

private:
    Window& window_;
};
