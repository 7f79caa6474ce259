#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Window;

// The program's one window class, its live windows and its only message
// loop. UI thread only.
namespace Win32App {

inline constexpr wchar_t className[] = L"NOVARK_ZVR8_Window";

// Registers the class on the first call; later calls do nothing. A failed
// registration is not retried: every creation then fails.
void registerClass();

// CreateWindowExW at the default position with the owner object as the
// creation parameter; nothing when creation failed.
std::optional<HWND> createWindow(const std::string& title, DWORD exStyle, DWORD style, int width, int height,
                                 Window* owner);

bool setWindowText(HWND window, const std::string& text);

// The live windows: each entry keeps its object alive until WM_DESTROY.
void registerWindow(std::shared_ptr<Window> window);
void unregisterWindow(const Window* window);
const std::vector<std::shared_ptr<Window>>& windows();

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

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
