#include "Win32Kit/Window.h"

#include "Win32Kit/UiThread.h"
#include "Win32Kit/Win32App.h"

Window::~Window() {
    // Its remaining messages then get default handling instead of reaching
    // freed memory.
    if (hwnd_ != nullptr && IsWindow(hwnd_) &&
        GetWindowLongPtrW(hwnd_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

void Window::create(const std::string& title, int width, int height, DWORD style, DWORD exStyle) {
    Win32App::registerClass();
    if (auto handle = Win32App::createWindow(title, exStyle, style, width, height, this)) hwnd_ = *handle;
}

void Window::setTitle(const std::string& text) {
    if (hwnd_ != nullptr) Win32App::setWindowText(hwnd_, text);
}

void Window::show() {
    UiThread::require("Window::show");
    if (hwnd_ == nullptr) return;
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

void Window::invalidate() {
    UiThread::require("Window::invalidate");
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Window::destroy() {
    UiThread::require("Window::destroy");
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

Window::Size Window::clientSize() const {
    UiThread::require("Window::clientSize");
    if (hwnd_ == nullptr) return {};
    RECT rect{};
    GetClientRect(hwnd_, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

LRESULT Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}
