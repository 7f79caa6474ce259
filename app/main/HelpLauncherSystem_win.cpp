/*
 * Implements the launcher's system calls on Win32: paths and the environment through common
 * helpers, file checks through file attributes, the HTML Help viewer loaded from System32 and
 * called through a looked-up HtmlHelpW pointer, window geometry through user32, and loose pages
 * through ShellLauncher. loadViewerModule sets module_, which findViewerEntry needs before it can
 * set entry_, which displayTopic needs in turn. processHelpLauncher builds the one real system and
 * its launcher as function statics on the first call.
 */
#include "app/main/HelpLauncherSystem_win.h"

#include "Win32Kit/ShellLauncher.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "core/settings/HelpLocator.h"
#include "core/text/LanguageCatalog.h"

#include <filesystem>
#include <system_error>

namespace {

// HH_DISPLAY_TOPIC: show the topic the URL names.
constexpr UINT displayTopicCommand = 0;

// Handles cross the launcher's interface as integers; this turns one back into an HWND.
HWND handleOf(HelpLauncher::WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

// RECT and Box both keep right and bottom outside, so the fields copy one to one.
HelpLauncher::Box boxOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

std::optional<std::string> Win32HelpSystem::programFolder() const {
    return LanguageCatalog::executableDirectory();
}

std::string Win32HelpSystem::workingDirectory() const {
    // The error_code overload does not throw; on failure current_path returns an empty path, so
    // the result is an empty string.
    std::error_code error;
    return Utf::fromPath(std::filesystem::current_path(error));
}

std::map<std::string, std::string> Win32HelpSystem::environment() const {
    std::map<std::string, std::string> variables;
    // Only the help-directory variable is read; when it is unset the map stays empty.
    const std::string key(HelpLocator::helpDirEnvironmentKey);
    if (auto value = Environment::variable(key)) variables.emplace(key, std::move(*value));
    return variables;
}

bool Win32HelpSystem::fileExists(const std::string& path) const {
    const DWORD attributes = GetFileAttributesW(Utf::toWide(path).c_str());
    // A folder carrying the name does not count, and a missing path gives INVALID_FILE_ATTRIBUTES.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32HelpSystem::loadViewerModule() {
    // Only the system's own copy: a hhctrl.ocx beside the program or in the
    // working folder is never loaded.
    module_ = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module_ != nullptr;
}

bool Win32HelpSystem::findViewerEntry() {
    if (module_ == nullptr) return false;
    // The cast goes through void* to turn the untyped FARPROC into the typed pointer. A failed
    // lookup leaves entry_ null.
    entry_ = reinterpret_cast<HtmlHelpEntry>(reinterpret_cast<void*>(GetProcAddress(module_, "HtmlHelpW")));
    return entry_ != nullptr;
}

HelpLauncher::WindowHandle Win32HelpSystem::displayTopic(const std::string& url) {
    // Without an entry no viewer call is made, and 0 makes the launcher fall back to the loose
    // page.
    if (entry_ == nullptr) return 0;
    const std::wstring wideUrl = Utf::toWide(url);
    return reinterpret_cast<HelpLauncher::WindowHandle>(
        entry_(nullptr, wideUrl.c_str(), displayTopicCommand, 0));
}

bool Win32HelpSystem::windowExists(HelpLauncher::WindowHandle window) const {
    return IsWindow(handleOf(window));
}

std::optional<HelpLauncher::Box> Win32HelpSystem::windowBox(HelpLauncher::WindowHandle window) const {
    RECT rect{};
    if (!GetWindowRect(handleOf(window), &rect)) return std::nullopt;
    return boxOf(rect);
}

std::optional<HelpLauncher::Box> Win32HelpSystem::workArea(HelpLauncher::WindowHandle window) const {
    // MONITOR_DEFAULTTONEAREST gives a monitor even for a window that lies off every screen.
    HMONITOR monitor = MonitorFromWindow(handleOf(window), MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr) return std::nullopt;
    MONITORINFO info{};
    // GetMonitorInfoW needs cbSize set before the call.
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return std::nullopt;
    return boxOf(info.rcWork);
}

void Win32HelpSystem::moveWindow(HelpLauncher::WindowHandle window, const HelpLauncher::Box& box) {
    // SetWindowPos takes a width and height, not right and bottom edges; SWP_NOZORDER keeps the
    // stacking order, so the null insert-after handle is not used.
    SetWindowPos(handleOf(window), nullptr, box.left, box.top, box.width(), box.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32HelpSystem::shellOpen(const std::string& path) {
    return ShellLauncher::open(path, std::nullopt, std::nullopt);
}

HelpLauncher& processHelpLauncher() {
    // The system is built before the launcher and so is destroyed after it, which keeps the
    // launcher's reference valid. Initialization of these statics on the first call is thread-safe
    // in C++.
    static Win32HelpSystem system;
    static HelpLauncher launcher(system);
    return launcher;
}
