/*
 * Forwards the main window's file requests to Windows helpers: the open dialog, held files, the
 * built-in keys and wired record windows.
 */
#include "app/main/MainWindowFilesHost_win.h"

#include "Win32Kit/FileDialog.h"
#include "Win32Kit/Window.h"
#include "app/main/RecordWindowWiring_win.h"
#include "common/Utf.h"
#include "common/HeldFile.h"
#include "core/files/EmbeddedKeys.h"

std::optional<std::string> MainWindowFilesHost::chooseFileToOpen(const std::vector<FileFilter>& filters,
                                                                 const std::string& defaultExtension) {
    // The dialog is given the main window's handle as its owner.
    return FileDialog::open(window_.hwnd(), filters, defaultExtension);
}

std::unique_ptr<ByteSource> MainWindowFilesHost::openFile(const std::string& path) {
    // The UTF-8 path is converted to a file-system path before opening; a failure yields null.
    return HeldFile::open(Utf::toPath(path));
}

Ed25519Verifier MainWindowFilesHost::trustedKeys() {
    // A verifier over the embedded keys is built at every call.
    return EmbeddedKeys::verifier();
}

std::shared_ptr<RecordWindowController> MainWindowFilesHost::makeRecordWindow(
    std::vector<RecordView::Item> items, RecordView::Source source, std::int64_t skipped) {
    // The record window is wired but gets no system window here.
    return makeWiredRecordWindow(std::move(items), std::move(source), skipped);
}
