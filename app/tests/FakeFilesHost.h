#pragma once

#include "app/main/MainWindowFiles.h"
#include "app/main/ScreenshotRuns.h"
#include "app/tests/RecordWindowTestHost.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The main window as its file commands see it: files held in memory, an open
// dialog that answers what the test set, record windows made with fake
// hosts, and logs of the dialogs, titles, repaints, saves, delayed steps and
// captures.
class FakeFilesHost : public MainWindowFiles::Host, public MainControlHost, public ScreenshotRuns::Pictures {
public:
    std::map<std::string, std::string> files;
    Ed25519Verifier trusted;
    std::optional<std::string> dialogAnswer;
    std::vector<FileFilter> dialogFilters;
    std::string dialogExtension;
    int dialogs = 0;
    std::vector<std::shared_ptr<RecordWindowController>> made;  // every record window made
    std::string mainTitle;
    int mainRepaints = 0;
    std::vector<AppPreferences> saved;
    std::vector<std::pair<double, std::function<void()>>> delayed;
    std::vector<std::string> captures;
    bool picturesWritten = true;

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
        made.push_back(FakeRecordWindow::make(std::move(items), std::move(source), skipped));
        return made.back();
    }

    double now() const override { return 0; }
    void repaint() override { ++mainRepaints; }
    void setTitle(const std::string& title) override { mainTitle = title; }
    // A posted step waits with the delayed ones, at no delay.
    void post(std::function<void()> step) override { delayed.emplace_back(0, std::move(step)); }
    void after(double seconds, std::function<void()> step) override { delayed.emplace_back(seconds, std::move(step)); }
    // None: worker reports are dropped, as no test of the files waits for one.
    WorkQueue workQueue() override { return {}; }
    bool savePreferences(const AppPreferences& prefs) override {
        saved.push_back(prefs);
        return true;
    }

    bool captureMainView(const MainView::Content&, const std::string& path) override {
        captures.push_back("main " + path);
        return picturesWritten;
    }
    bool captureRecordWindow(RecordWindowController& window, const std::string& path) override {
        captures.push_back(RecordWindowRegistry::titleOf(window) + " " + path);
        return picturesWritten;
    }
};
