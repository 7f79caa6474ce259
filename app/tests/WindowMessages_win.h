#pragma once

// The message loop as a Wine test runs it itself: window messages and the
// main thread's work queue, for a while or until what the test waits for.
#include "Win32Kit/MainThreadQueue.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

namespace WindowMessages {

// Whatever the windows posted (a quit message, paints) is taken off the
// queue; a quit message is dropped, so that the next test starts clean.
inline void dispatchPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Runs the work queue and the window messages for a while, as the loop would.
inline void pump(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        MainThreadQueue::drainReady();
        dispatchPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Runs window messages and work items until `done` holds; false when `limit`
// passed first.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const HANDLE wake = MainThreadQueue::wakeHandle();
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        MsgWaitForMultipleObjectsEx(1, &wake, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MainThreadQueue::drainReady();
        dispatchPending();
    }
    return true;
}

}  // namespace WindowMessages
