#pragma once

// Drives a modal system dialog from a helper thread: the UI thread sits in
// the dialog's own message loop, so the test waits for the dialog window of
// this process to appear and then posts to it.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

class DialogDriver {
public:
    // act runs on the helper thread with the dialog's handle.
    explicit DialogDriver(std::function<void(HWND dialog)> act)
        : thread_([this, act = std::move(act)] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
              while (std::chrono::steady_clock::now() < deadline && !stop_) {
                  if (HWND dialog = findDialog()) {
                      title_ = windowText(dialog);
                      found_ = true;
                      act(dialog);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~DialogDriver() {
        stop_ = true;
        thread_.join();
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    bool found() const { return found_; }
    std::wstring title() const { return title_; }

    static std::wstring windowText(HWND window) {
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        return text;
    }

    // The first edit control below the dialog, which for the file dialogs is
    // the file-name box.
    static HWND firstEdit(HWND dialog) {
        HWND found = nullptr;
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM out) -> BOOL {
                wchar_t cls[32] = {};
                GetClassNameW(child, cls, 32);
                if (lstrcmpiW(cls, L"Edit") != 0 || !IsWindowVisible(child)) return TRUE;
                *reinterpret_cast<HWND*>(out) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static void press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    // A dialog of this process other than `shown` (a message box that the
    // dialog put up), waited for up to 10 s on the helper thread; none then.
    static HWND otherDialog(HWND shown) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (HWND dialog = findDialog(shown)) return dialog;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return nullptr;
    }

private:
    static HWND findDialog(HWND except = nullptr) {
        struct Search {
            HWND except;
            HWND found;
        } search{except, nullptr};
        EnumWindows(
            [](HWND window, LPARAM out) -> BOOL {
                auto& search = *reinterpret_cast<Search*>(out);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                wchar_t cls[16] = {};
                GetClassNameW(window, cls, 16);
                const bool ours = window != search.except && process == GetCurrentProcessId();
                if (!ours || lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
                search.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> found_{false};
    std::wstring title_;
    std::thread thread_;
};
