#include "Win32Kit/Win32App.h"

#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/UiThread.h"

#include <optional>

namespace Win32App {
namespace {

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
