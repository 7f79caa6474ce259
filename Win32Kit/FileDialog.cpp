/*
 * Shows the system's Save As and Open dialogs on the UI thread and turns the chosen file into a
 * string. Both entry points build their buffer and flags through FileDialogData and pass them,
 * with the matching system call, to one shared template that fills the dialog's structure and
 * reads the result back.
 */
#include "Win32Kit/FileDialog.h"

#include <commdlg.h>

#include "Win32Kit/UiThread.h"
#include "core/ui/WideText.h"

namespace FileDialog {
namespace {

static_assert(sizeof(OPENFILENAMEW) == 152, "OPENFILENAMEW of a 64-bit program");

// The system call is a template argument so the save and open dialogs share one setup. The buffer
// is taken by value so it lives for the whole call while the dialog writes the chosen path into
// it.
template <typename DialogFunction>
std::optional<std::string> show(DialogFunction dialog, HWND owner, std::vector<char16_t> buffer,
                                const std::vector<FileFilter>& filters, const std::string& defaultExtension,
                                DWORD flags) {
    // Both strings must outlive the dialog call, because the structure holds only pointers into
    // them.
    const std::u16string filterText = FileDialogData::filterText(filters);
    const std::u16string extension = wideArgument(defaultExtension);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = reinterpret_cast<const wchar_t*>(filterText.c_str());
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = reinterpret_cast<wchar_t*>(buffer.data());
    // The limit is the buffer's size in UTF-16 units, so a long path cannot be written past the
    // vector.
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrDefExt = reinterpret_cast<const wchar_t*>(extension.c_str());
    ofn.Flags = flags;
    // Cancel and error both come back as false and give nothing; the buffer is read only after
    // success.
    if (!dialog(&ofn)) return std::nullopt;
    return FileDialogData::chosenPath(buffer);
}

}  // namespace

std::optional<std::string> save(HWND owner, const std::string& suggestedName, const std::vector<FileFilter>& filters,
                                const std::string& defaultExtension) {
    UiThread::require("FileDialog::save");
    return show(GetSaveFileNameW, owner, FileDialogData::fileNameBuffer(suggestedName), filters, defaultExtension,
                FileDialogData::saveFlags);
}

std::optional<std::string> open(HWND owner, const std::vector<FileFilter>& filters,
                                const std::string& defaultExtension) {
    UiThread::require("FileDialog::open");
    return show(GetOpenFileNameW, owner, FileDialogData::fileNameBuffer(""), filters, defaultExtension,
                FileDialogData::openFlags);
}

}  // namespace FileDialog
