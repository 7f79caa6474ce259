#include "app/main/MainWindowFiles.h"

#include "app/main/DatasetOpening.h"
#include "core/settings/AppInfo.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

MainWindowFiles::MainWindowFiles(Host& host, MainView::Content& content, AppPreferences& prefs)
    : host_(host), content_(content), prefs_(prefs) {}

void MainWindowFiles::showOpenDialog() {
    MainView::closeAllMenus(content_);
    const std::vector<FileFilter> filters{{L10n::tr(StringKey::fileFilterRvq), "*.rvq"}};
    if (const auto path = host_.chooseFileToOpen(filters, std::string(DatasetFile::fileExtension)))
        openFile(*path);
}

void MainWindowFiles::openFile(const std::string& path) {
    DatasetOpening::Outcome outcome = DatasetOpening::open(path, host_.openFile(path).get(), host_.trustedKeys());
    if (auto* message = std::get_if<MainView::Overlay::Message>(&outcome)) {
        content_.overlay = std::move(*message);
        host_.repaintMain();
        return;
    }
    auto& opened = std::get<DatasetOpening::Opened>(outcome);
    std::vector<RecordView::Item> items;
    items.push_back(std::move(opened.item));
    recordWindows->add(host_.makeRecordWindow(std::move(items), std::move(opened.source), 0));
    host_.repaintMain();
}

void MainWindowFiles::setLanguage(const std::string& code) {
    if (L10n::shared().setLanguage(code)) {
        prefs_.languageCode = L10n::shared().currentCode();
        // A failed save leaves the language switched for this run.
        host_.savePreferences(prefs_);
    }
    host_.setMainTitle(std::string(AppInfo::name));
    recordWindows->retitleAll();
}

void MainWindowFiles::saveOpenShot(const std::string& path) {
    const auto& windows = recordWindows->windows();
    const bool written =
        windows.empty() ? host_.captureMainView(path) : host_.captureRecordWindow(*windows.back(), path);
    if (!written) openShotFailed_ = true;
    host_.quit();
}
