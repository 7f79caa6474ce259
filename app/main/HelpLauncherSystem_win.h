#pragma once

#include <windows.h>

#include "app/main/HelpLauncher.h"

// The help launcher's system calls on Windows: the HTML Help viewer of
// "hhctrl.ocx" from the system folder, the viewer window's placement on its
// monitor, and the shell for loose pages. Each call is virtual so that a
// test can watch one (the shell, the viewer) while the others stay real.
class Win32HelpSystem : public HelpLauncher::System {
public:
    Win32HelpSystem() = default;
    Win32HelpSystem(const Win32HelpSystem&) = delete;
    Win32HelpSystem& operator=(const Win32HelpSystem&) = delete;
    // The module stays loaded for the life of the process.
    ~Win32HelpSystem() override = default;

    std::optional<std::string> programFolder() const override;
    std::string workingDirectory() const override;
    std::map<std::string, std::string> environment() const override;
    bool fileExists(const std::string& path) const override;
    bool loadViewerModule() override;
    bool findViewerEntry() override;
    HelpLauncher::WindowHandle displayTopic(const std::string& url) override;
    bool windowExists(HelpLauncher::WindowHandle window) const override;
    std::optional<HelpLauncher::Box> windowBox(HelpLauncher::WindowHandle window) const override;
    std::optional<HelpLauncher::Box> workArea(HelpLauncher::WindowHandle window) const override;
    void moveWindow(HelpLauncher::WindowHandle window, const HelpLauncher::Box& box) override;
    bool shellOpen(const std::string& path) override;

    // HtmlHelpW's signature; declared here, the platform's header is not used.
    using HtmlHelpEntry = HWND(WINAPI*)(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data);
    bool hasViewerEntry() const { return entry_ != nullptr; }

private:
    HMODULE module_ = nullptr;
    HtmlHelpEntry entry_ = nullptr;
};

// The process's one launcher over the real system; made at the first help
// request and kept until the process ends.
HelpLauncher& processHelpLauncher();
