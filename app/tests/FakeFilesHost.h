#pragma once

#include "app/main/MainWindowFiles.h"
#include "app/tests/RecordWindowTestHost.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The main window as its file commands see it: files held in memory, an open
// dialog that answers what the test set, record windows made with fake
// hosts, and logs of the dialogs, titles, repaints, saves and captures.
class FakeFilesHost : public MainWindowFiles::Host {
public:
    std::map<std::string, std::string> files;
    Ed25519Verifier trusted;
    std::optional<std::string> dialogAnswer;
    std::vector<FileFilter> dialogFilters;
    std::string dialogExtension;
    int dialogs = 0;
    std::string mainTitle;
    int mainRepaints = 0;
    std::vector<AppPreferences> saved;
    std::vector<std::string> captures;
    bool picturesWritten = true;
    std::function<void()> onQuit;

    std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters,
                                                const std::string& extension) override {
        ++dialogs;
        dialogFilters = filters;
        dialogExtension = extension;
        return dialogAnswer;
    }
    std::unique_ptr<ByteSource> openFile(const std::string& path) override {
        const auto found = files.find(path);
        if (found == files.end()) return nullptr;
        return std::make_unique<ByteView>(found->second);
    }
    Ed25519Verifier trustedKeys() override { return trusted; }
    std::shared_ptr<RecordWindowController> makeRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override {
        return FakeRecordWindow::make(std::move(items), std::move(source), skipped);
    }
    void setMainTitle(const std::string& title) override { mainTitle = title; }
    void repaintMain() override { ++mainRepaints; }
    bool savePreferences(const AppPreferences& prefs) override {
        saved.push_back(prefs);
        return true;
    }
    bool captureMainView(const std::string& path) override {
        captures.push_back("main " + path);
        return picturesWritten;
    }
    bool captureRecordWindow(RecordWindowController& window, const std::string& path) override {
        captures.push_back(RecordWindowRegistry::titleOf(window) + " " + path);
        return picturesWritten;
    }
    void quit() override {
        if (onQuit) onQuit();
    }
};
