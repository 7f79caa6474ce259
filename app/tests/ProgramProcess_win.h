#pragma once

// The program itself, started by a Wine test as a user or a script would
// start it: to run to its end, or to find its main window.
#include "Win32Kit/Window.h"
#include "common/Utf.h"
#include "TestPaths.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace ProgramProcess {

// A path with the separators Windows writes.
inline std::wstring windowsPath(std::string path) {
    for (auto& c : path)
        if (c == '/') c = '\\';
    return Utf::toWide(path);
}

// Starts the program with these arguments (after its quoted path); false when
// it did not start. The caller waits on and closes `info.hProcess`.
inline bool start(const std::wstring& arguments, PROCESS_INFORMATION& info) {
    const std::wstring program = windowsPath(ZVR8_PROGRAM);
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    info = {};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return false;
    CloseHandle(info.hThread);
    return true;
}

// Starts the program and waits up to `limitMs` for it to end by itself; its
// exit code, or 0xDEAD when it did not start or end (it is ended then).
inline DWORD runToEnd(const std::wstring& arguments, DWORD limitMs = 60000) {
    PROCESS_INFORMATION info{};
    if (!start(arguments, info)) return 0xDEAD;
    DWORD exitCode = 0xDEAD;
    if (WaitForSingleObject(info.hProcess, limitMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(info.hProcess, &exitCode);
    else
        TerminateProcess(info.hProcess, 0xDEAD);
    CloseHandle(info.hProcess);
    return exitCode;
}

namespace detail {
struct WindowSearch {
    DWORD processId = 0;
    HWND found = nullptr;
};

inline BOOL CALLBACK findVisibleMainWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    wchar_t className[64] = {};
    GetClassNameW(hwnd, className, 64);
    if (owner == search->processId && std::wstring(className) == Window::className &&
        IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace detail

// The started program's visible main window, waited for up to 30 seconds;
// null when none came or the program ended first.
inline HWND waitForMainWindow(const PROCESS_INFORMATION& info) {
    detail::WindowSearch search{info.dwProcessId, nullptr};
    for (int i = 0; i < 600 && search.found == nullptr; ++i) {
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) break;
        EnumWindows(detail::findVisibleMainWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return search.found;
}

}  // namespace ProgramProcess
