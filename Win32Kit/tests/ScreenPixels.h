#pragma once

// What a user sees, read back under Wine: the pixels of the screen (the
// desktop's device context, which reads the X server's screen), or of a
// window's own picture (its device context, which reads the window's surface
// in this process). The two differ when the window's surface never reaches
// the screen.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

class ScreenPixels {
public:
    // The screen's pixels within `area` (screen coordinates), as 0x00RRGGBB;
    // parts off the screen read as black.
    static ScreenPixels ofScreen(const RECT& area) { return ScreenPixels(nullptr, area); }
    // The window's own picture within `area` (client coordinates).
    static ScreenPixels ofWindow(HWND window, const RECT& area) { return ScreenPixels(window, area); }

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // The share (0 … 1) of pixels equal to those of `other`, read over an
    // area of the same size.
    double shareEqualTo(const ScreenPixels& other) const {
        if (other.width_ != width_ || other.height_ != height_ || pixels_.empty()) return 0;
        std::size_t equal = 0;
        for (std::size_t i = 0; i < pixels_.size(); ++i) equal += pixels_[i] == other.pixels_[i];
        return double(equal) / double(pixels_.size());
    }
    // The share of pure black pixels.
    double shareBlack() const {
        if (pixels_.empty()) return 1;
        return double(std::count(pixels_.begin(), pixels_.end(), 0u)) / double(pixels_.size());
    }

private:
    ScreenPixels(HWND window, const RECT& area)
        : width_(std::max(0L, area.right - area.left)), height_(std::max(0L, area.bottom - area.top)) {
        if (width_ == 0 || height_ == 0) return;
        HDC source = GetDC(window);
        HDC memory = CreateCompatibleDC(source);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap != nullptr && bits != nullptr) {
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(memory, 0, 0, width_, height_, source, area.left, area.top, SRCCOPY);
            GdiFlush();
            const auto* first = static_cast<const std::uint32_t*>(bits);
            pixels_.assign(first, first + static_cast<std::size_t>(width_) * height_);
            for (auto& pixel : pixels_) pixel &= 0x00FFFFFFu;
            SelectObject(memory, old);
        }
        if (bitmap != nullptr) DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, source);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
