#include "app/main/MainWindowFilesHost_win.h"

#include "Win32Kit/FileDialog.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/main/DatasetOpening.h"
#include "app/main/MainViewDrawing.h"
#include "app/main/MainWindow_win.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/record/RecordWindow_win.h"
#include "core/files/EmbeddedKeys.h"

std::optional<std::string> MainWindowFilesHost::chooseFileToOpen(const std::vector<FileFilter>& filters,
                                                                 const std::string& defaultExtension) {
    return FileDialog::open(window_.hwnd(), filters, defaultExtension);
}

std::optional<std::string> MainWindowFilesHost::readFile(const std::string& path) {
    return DatasetOpening::readWholeFile(path);
}

Ed25519Verifier MainWindowFilesHost::trustedKeys() { return EmbeddedKeys::verifier(); }

std::shared_ptr<RecordWindowController> MainWindowFilesHost::makeRecordWindow(std::vector<RecordView::Item> items,
                                                                              RecordView::Source source,
                                                                              std::int64_t skipped) {
    return RecordWindow::make(std::move(items), std::move(source), skipped);
}

void MainWindowFilesHost::setMainTitle(const std::string& title) { window_.setTitle(title); }

void MainWindowFilesHost::repaintMain() { window_.invalidate(); }

bool MainWindowFilesHost::savePreferences(const AppPreferences& prefs) { return prefs.save(); }

void MainWindowFilesHost::captureMainView(const std::string& path) {
    const auto size = window_.clientSize();
    if (size.width <= 0 || size.height <= 0) return;
    OffscreenBitmap bitmap(size.width, size.height);
    CanvasDrawTarget target(bitmap.canvas());
    const MainView::Content content = window_.controller().content;
    MainView::draw(target, size.width, size.height, content, Palette{});
    // A picture that cannot be written is skipped; the run goes on.
    bitmap.savePNG(path);
}

void MainWindowFilesHost::captureRecordWindow(RecordWindowController& window, const std::string& path) {
    RecordWindow::of(window).savePicture(path);
}
