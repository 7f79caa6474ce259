#pragma once

#include <windows.h>

#include <memory>
#include <vector>

class Window;

// The program's live windows and its only message loop. UI thread only.
namespace Win32App {

// The live windows: each entry keeps its object alive until WM_DESTROY.
void registerWindow(std::shared_ptr<Window> window);
void unregisterWindow(const Window* window);
const std::vector<std::shared_ptr<Window>>& windows();

// Waits on window messages and the work queue's handle, drains the queue
// when the handle is signalled, then dispatches every waiting message.
// Returns when WM_QUIT is taken; returns at once without a work queue.
void run();

// Dispatches the window messages waiting now and returns, without running
// the work queue: a long modal step (a print job) lets the windows repaint
// and answer this way. A WM_QUIT it takes is posted again for the loop, and
// the answer is then false.
bool dispatchWaiting();

}  // namespace Win32App
