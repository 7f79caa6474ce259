#include "Win32Kit/Window.h"

#include "Win32Kit/AnsweringWait.h"
#include "Win32Kit/UiThread.h"
#include "common/Trap.h"
#include "common/Utf.h"

#include <exception>

namespace {

static_assert(sizeof(WNDCLASSEXW) == 80, "WNDCLASSEXW of a 64-bit program");

bool classRegistered = false;

// The posted note with which a put-off message waits in the queue.
UINT putOffNote() {
    static const UINT note = RegisterWindowMessageW(L"NOVARK.ZVR8.PutOffMessage");
    return note;
}

}  // namespace

void Window::registerClass() {
    UiThread::require("Window::registerClass");
    if (classRegistered) return;
    classRegistered = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
        if (message == putOffNote()) {
            window->handlePutOff();
            return 0;
        }
        // Another program may send input, a command or a close while a save of
        // this thread waits for its writer. Handled then, a close would destroy
        // the window under the save's caller, and a command would change a
        // record that the save then marks as written.
        if (AnsweringWait::underWay() && AnsweringWait::putsOff(message)) {
            window->putOff(hwnd, message, wParam, lParam);
            return 0;
        }
        return window->handleMessage(message, wParam, lParam);
    } catch (const std::exception& e) {
        trap(std::string("exception in a window message handler: ") + e.what());
    } catch (...) {
        trap("exception in a window message handler");
    }
}

void Window::putOff(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Kept as it came, not posted again: the loop would make characters of
    // a posted key.
    MSG kept{};
    kept.hwnd = hwnd;
    kept.message = message;
    kept.wParam = wParam;
    kept.lParam = lParam;
    putOff_.push_back(kept);
    PostMessageW(hwnd, putOffNote(), 0, 0);
}

void Window::handlePutOff() {
    if (putOff_.empty()) return;
    const MSG kept = putOff_.front();
    putOff_.pop_front();
    handleMessage(kept.message, kept.wParam, kept.lParam);
}

Window::~Window() {
    // Its remaining messages then get default handling instead of reaching
    // freed memory.
    if (hwnd_ != nullptr && IsWindow(hwnd_) &&
        GetWindowLongPtrW(hwnd_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

bool Window::createHandle(const std::string& title, int width, int height, DWORD style, DWORD exStyle) {
    registerClass();
    UiThread::require("Window::createHandle");
    const std::wstring text = Utf::toWide(title);
    HWND handle = CreateWindowExW(exStyle, className, text.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, width,
                                  height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (handle == nullptr) return false;
    hwnd_ = handle;
    return true;
}

void Window::create(const std::string& title, int width, int height, DWORD style, DWORD exStyle) {
    createHandle(title, width, height, style, exStyle);
}

void Window::setTitle(const std::string& text) {
    if (hwnd_ == nullptr) return;
    UiThread::require("Window::setTitle");
    SetWindowTextW(hwnd_, Utf::toWide(text).c_str());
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
