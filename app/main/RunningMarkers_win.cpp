#include "app/main/RunningMarkers_win.h"

#include <windows.h>

#include <vector>

namespace {

// Never closed: the markers live as long as the process.
std::vector<HANDLE>& runningMarkers() {
    static std::vector<HANDLE> handles;
    return handles;
}

}  // namespace

void createRunningMarkers() {
    auto& handles = runningMarkers();
    if (!handles.empty()) return;
    // An existing mutex (another instance runs) is opened and kept like a new one.
    for (const wchar_t* name : {L"NOVARK.ZVR8.App.Running", L"Global\\NOVARK.ZVR8.App.Running"})
        if (HANDLE handle = CreateMutexW(nullptr, FALSE, name)) handles.push_back(handle);
}
