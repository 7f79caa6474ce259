#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>

// A memory device context over a top-down 32-bit DIB whose pixels the test
// can read, standing in for a window's or a printer's context.
class DibContext {
public:
    DibContext(int width, int height) : width_(width) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previous_ = SelectObject(dc_, dib_);
        std::memset(bits_, 0x55, static_cast<std::size_t>(width) * height * 4);
    }
    DibContext(const DibContext&) = delete;
    DibContext& operator=(const DibContext&) = delete;
    ~DibContext() {
        SelectObject(dc_, previous_);
        DeleteObject(dib_);
        DeleteDC(dc_);
    }

    HDC dc() const { return dc_; }
    // 0x00RRGGBB; the top byte of a DIB pixel carries nothing.
    std::uint32_t rgb(int x, int y) const {
        GdiFlush();
        return static_cast<const std::uint32_t*>(bits_)[y * width_ + x] & 0x00FFFFFF;
    }

private:
    int width_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};
