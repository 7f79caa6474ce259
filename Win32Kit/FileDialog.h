#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/FileDialogData.h"

// The system's modal Save As and Open dialogs. UI thread only; while one is
// open the system runs its own message loop and the work queue waits.
namespace FileDialog {

// Asks before replacing a file and appends the default extension (no dot)
// to a name typed without one. Leaves the working directory as it was.
// Nothing on cancel or any error of the dialog.
std::optional<std::string> save(HWND owner, const std::string& suggestedName, const std::vector<FileFilter>& filters,
                                const std::string& defaultExtension);

// Only an existing file can be chosen. Nothing on cancel or error.
std::optional<std::string> open(HWND owner, const std::vector<FileFilter>& filters,
                                const std::string& defaultExtension);

}  // namespace FileDialog
