/*
 * Opens dataset files and switches the language for the main window. The open dialog leads to
 * openFile, which hands the file and the trusted keys to DatasetOpening; a message outcome becomes
 * a card, and an opened item goes alone into a new record window kept by the registry. The
 * language switch records the new code, saves preferences, then retitles the main window and every
 * record window.
 */
#include "app/main/MainWindowFiles.h"

#include "app/main/DatasetOpening.h"
#include "core/text/L10n.h"
#include "core/text/StringKey.h"

MainWindowFiles::MainWindowFiles(Host& host, MainControlHost& window, MainWindowState& state)
    : host_(host), window_(window), state_(state) {}

void MainWindowFiles::showOpenDialog() {
    // Menus close first so none stays drawn behind the dialog.
    state_.closeAllMenus();
    // The filter's label is translated in the current language; its pattern matches only .rvq
    // files.
    const std::vector<FileFilter> filters{{L10n::tr(StringKey::fileFilterRvq), "*.rvq"}};
    if (const auto path = host_.chooseFileToOpen(filters, std::string(DatasetFile::fileExtension)))
        openFile(*path);
}

void MainWindowFiles::openFile(const std::string& path) {
    // The source may be null when the file cannot be opened; the held file is released at the end
    // of this statement, so the outcome cannot read from it afterwards.
    DatasetOpening::Outcome outcome = DatasetOpening::open(path, host_.openFile(path).get(), host_.trustedKeys());
    if (auto* message = std::get_if<MainView::Overlay::Message>(&outcome)) {
        state_.showCard(std::move(*message));
        window_.repaint();
        return;
    }
    auto& opened = std::get<DatasetOpening::Opened>(outcome);
    std::vector<RecordView::Item> items;
    items.push_back(std::move(opened.item));
    // One item, with none skipped.
    openRecordWindow(std::move(items), std::move(opened.source), 0);
    window_.repaint();
}

std::shared_ptr<RecordWindowController> MainWindowFiles::openRecordWindow(std::vector<RecordView::Item> items,
                                                                          RecordView::Source source,
                                                                          std::int64_t skipped) {
    return recordWindows->add(host_.makeRecordWindow(std::move(items), std::move(source), skipped));
}

void MainWindowFiles::setLanguage(const std::string& code) {
    // Only an accepted code is remembered and saved; the titles below are refreshed either way.
    if (L10n::shared().setLanguage(code)) {
        state_.rememberLanguage(L10n::shared().currentCode());
        // A failed save leaves the language switched for this run.
        window_.savePreferences(state_.prefs());
    }
    window_.setTitle(state_.systemTitle());
    recordWindows->retitleAll();
}
