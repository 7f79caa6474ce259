#pragma once

#include <windows.h>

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
    void setHwnd(HWND handle) { hwnd_ = handle; }

private:
    HWND hwnd_ = nullptr;
};
