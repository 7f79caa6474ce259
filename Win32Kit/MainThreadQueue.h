#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

// The main-thread work queue: any thread posts work items, the UI thread's
// message loop runs them. Items run in the order posted; a delayed item runs
// once its delay has passed, ordered by the time it became due. Timers of the
// windows are delayed items; no Win32 timer is used.
namespace MainThreadQueue {

void post(std::function<void()> item);
void postAfter(std::chrono::milliseconds delay, std::function<void()> item);

// Signalled while an item is ready to run (also a delayed one whose time has
// come), so that the loop can wait on it beside the window messages. Null
// when the system could not make it.
HANDLE wakeHandle();

// Runs every item ready now, on the UI thread. Items posted while they run,
// also by one of them, wait for the next call: a self-posting item cannot
// starve the window messages.
void drainReady();

}  // namespace MainThreadQueue
