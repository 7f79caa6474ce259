#pragma once

#include "app/main/MainControlHost.h"
#include "app/main/MainWindowState.h"
#include "app/main/RecordWindowOpening.h"
#include "app/main/RecordWindowRegistry.h"
#include "common/ByteSource.h"
#include "core/files/Ed25519Verifier.h"
#include "core/ui/FileDialogData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The main window's side of dataset files and record windows: the open
// dialog, opening a file into a new record window, the record windows'
// registry and the language switch. It changes the main window's state
// through its operations. Portable; the Win32 main window supplies the hosts.
class MainWindowFiles final : public RecordWindowOpening {
public:
    // What files and record windows ask of the system.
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
        // A record window object of the program without a system window yet.
        virtual std::shared_ptr<RecordWindowController> makeRecordWindow(std::vector<RecordView::Item> items,
                                                                         RecordView::Source source,
                                                                         std::int64_t skipped) = 0;
    };

    MainWindowFiles(Host& host, MainControlHost& window, MainWindowState& state);
    MainWindowFiles(const MainWindowFiles&) = delete;
    MainWindowFiles& operator=(const MainWindowFiles&) = delete;

    const std::shared_ptr<RecordWindowRegistry> recordWindows = std::make_shared<RecordWindowRegistry>();

    void showOpenDialog();
    void openFile(const std::string& path);
    std::shared_ptr<RecordWindowController> openRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override;
    void setLanguage(const std::string& code);

private:
    Host& host_;
    MainControlHost& window_;
    MainWindowState& state_;
};
