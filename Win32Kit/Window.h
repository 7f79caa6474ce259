#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <string>

// The base of every window of the program. Window objects are shared: they
// are made with std::make_shared, and the kit holds a reference of its own
// while a window's message is handled. The window's user-data slot points at
// the object without owning it.
class Window : public std::enable_shared_from_this<Window> {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // The program's one window class: every window of the program is of it.
    static constexpr wchar_t className[] = L"NOVARK_ZVR8_Window";
    // Registers the class on the first call; later calls do nothing. A failed
    // registration is not retried: every creation then fails.
    static void registerClass();

    Window() = default;
    // An object released while its window lives cuts the window loose, so
    // that the window never points at freed memory.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null until creation succeeded; kept after the window is destroyed.
    HWND hwnd() const { return hwnd_; }

    // Every operation below does nothing (or answers empty) without a handle.
    virtual void create(const std::string& title, int width, int height, DWORD style, DWORD exStyle);
    virtual void setTitle(const std::string& text);
    virtual void show();
    virtual void invalidate();
    virtual void destroy();
    virtual Size clientSize() const;

    // The raw message hook; the default is DefWindowProcW with the stored
    // handle, which is still null during creation.
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // CreateWindowExW of the class at the default position with this object
    // as the creation parameter, keeping the handle; false, with the stored
    // handle untouched, when creation failed.
    bool createHandle(const std::string& title, int width, int height, DWORD style, DWORD exStyle);

private:
    // The class's procedure: hands each message to the object in the
    // handle's user-data slot, which the creation parameter fills.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Keeps a message sent during a work of this thread (AnsweringWait) for
    // the loop, and hands on the oldest kept one once the loop runs again.
    void putOff(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void handlePutOff();

    HWND hwnd_ = nullptr;
    // Oldest first; each has a posted note of its own.
    std::deque<MSG> putOff_;
};
