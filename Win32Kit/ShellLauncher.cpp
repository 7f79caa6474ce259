/*
 * Starts a file or address through ShellExecuteExW with the open verb, converting the UTF-8
 * arguments to UTF-16.
 */
#include "Win32Kit/ShellLauncher.h"

#include <windows.h>
#include <shellapi.h>

#include "Win32Kit/UiThread.h"
#include "common/Utf.h"

namespace ShellLauncher {

static_assert(sizeof(SHELLEXECUTEINFOW) == 112, "SHELLEXECUTEINFOW of a 64-bit program");

bool open(const std::string& file, const std::optional<std::string>& parameters,
          const std::optional<std::string>& workingFolder) {
    UiThread::require("ShellLauncher::open");
    const std::wstring wideFile = Utf::toWide(file);
    const std::wstring wideParameters = parameters ? Utf::toWide(*parameters) : std::wstring();
    const std::wstring wideFolder = workingFolder ? Utf::toWide(*workingFolder) : std::wstring();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // NOASYNC makes the call finish its work before returning; NOCLOSEPROCESS returns a process
    // handle, which is closed straight away.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = wideFile.c_str();
    // An absent value is passed as null, an empty one as an empty string.
    info.lpParameters = parameters ? wideParameters.c_str() : nullptr;
    info.lpDirectory = workingFolder ? wideFolder.c_str() : nullptr;
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) return false;
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
    return true;
}

}  // namespace ShellLauncher
