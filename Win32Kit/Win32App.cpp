#include "Win32Kit/Win32App.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/UiThread.h"
#include "Win32Kit/Window.h"
#include "common/Trap.h"
#include "common/Utf.h"

namespace Win32App {
namespace {

static_assert(sizeof(WNDCLASSEXW) == 80, "WNDCLASSEXW of a 64-bit program");

bool classRegistered = false;

std::vector<std::shared_ptr<Window>>& windowList() {
    static std::vector<std::shared_ptr<Window>> list;
    return list;
}

// Dispatches the messages waiting now; a quit message stops it, and its exit
// code is answered.
std::optional<WPARAM> dispatchPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return msg.wParam;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return std::nullopt;
}

}  // namespace

void registerClass() {
    UiThread::require("Win32App::registerClass");
    if (classRegistered) return;
    classRegistered = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

std::optional<HWND> createWindow(const std::string& title, DWORD exStyle, DWORD style, int width, int height,
                                 Window* owner) {
    UiThread::require("Win32App::createWindow");
    const std::wstring text = Utf::toWide(title);
    HWND handle = CreateWindowExW(exStyle, className, text.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, width,
                                  height, nullptr, nullptr, GetModuleHandleW(nullptr), owner);
    if (handle == nullptr) return std::nullopt;
    return handle;
}

bool setWindowText(HWND window, const std::string& text) {
    UiThread::require("Win32App::setWindowText");
    return SetWindowTextW(window, Utf::toWide(text).c_str()) != FALSE;
}

void registerWindow(std::shared_ptr<Window> window) {
    UiThread::require("Win32App::registerWindow");
    windowList().push_back(std::move(window));
}

void unregisterWindow(const Window* window) {
    UiThread::require("Win32App::unregisterWindow");
    auto& list = windowList();
    // The entry is moved out first: its release may end the object, and the
    // list must be consistent before that happens.
    std::vector<std::shared_ptr<Window>> removed;
    for (auto it = list.begin(); it != list.end();) {
        if (it->get() == window) {
            removed.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

const std::vector<std::shared_ptr<Window>>& windows() {
    return windowList();
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (create != nullptr && create->lpCreateParams != nullptr)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // Held for the call, so a window may destroy itself from its own handler.
    const std::shared_ptr<Window> keep = window->weak_from_this().lock();
    UiThread::require("window message");
    try {
        return window->handleMessage(message, wParam, lParam);
    } catch (const std::exception& e) {
        trap(std::string("exception in a window message handler: ") + e.what());
    } catch (...) {
        trap("exception in a window message handler");
    }
}

void run() {
    UiThread::require("Win32App::run");
    HANDLE wake = MainThreadQueue::wakeHandle();
    if (wake == nullptr) return;
    for (;;) {
        // MWMO_INPUTAVAILABLE: input that was seen but not removed still wakes
        // the wait, so it never stalls behind an earlier peek.
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &wake, INFINITE, 0x1CFF, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) MainThreadQueue::drainReady();
        if (dispatchPending()) return;
    }
}

bool dispatchWaiting() {
    UiThread::require("Win32App::dispatchWaiting");
    // The quit belongs to the loop in run(): it is posted again for it.
    if (const auto quit = dispatchPending()) {
        PostQuitMessage(static_cast<int>(*quit));
        return false;
    }
    return true;
}

}  // namespace Win32App
