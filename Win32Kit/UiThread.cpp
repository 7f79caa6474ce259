#include "Win32Kit/UiThread.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "common/Trap.h"

namespace UiThread {
namespace {

std::atomic<DWORD> owner{0};

// Thread id 0 is never a real thread, so it marks "not claimed yet".
bool claimOrMatch() {
    const DWORD self = GetCurrentThreadId();
    DWORD expected = 0;
    if (owner.compare_exchange_strong(expected, self)) return true;
    return expected == self;
}

}  // namespace

void require(std::string_view operation) {
    if (!claimOrMatch()) trap(std::string(operation) + " called off the UI thread");
}

bool isCurrent() {
    return owner.load() == GetCurrentThreadId();
}

}  // namespace UiThread
