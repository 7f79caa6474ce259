#include "Win32Kit/GDIPlus.h"

#include <windows.h>
#include <gdiplus.h>

namespace GDIPlus {
namespace {

ULONG_PTR token = 0;

}  // namespace

void startup() {
    Gdiplus::GdiplusStartupInput input;  // version 1, background thread, external codecs
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

void shutdown() { Gdiplus::GdiplusShutdown(token); }

}  // namespace GDIPlus
