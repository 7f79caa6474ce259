/*
 * Asks Windows for the roaming application-data folder, creating it if needed, and returns it as
 * UTF-8; any failure gives no folder.
 */
#include <windows.h>
#include <shlobj.h>

#include "common/Utf.h"
#include "core/settings/UserFolder.h"

std::optional<std::string> perUserDataFolder() {
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path);
    std::optional<std::string> folder;
    if (SUCCEEDED(result) && path) folder = Utf::fromWide(path);
    CoTaskMemFree(path);
    return folder;
}
