#include "common/Environment.h"

#include <windows.h>

#include <vector>

#include "common/Utf.h"

namespace Environment {

std::optional<std::string> variable(const std::string& name) {
    const std::wstring wideName = Utf::toWide(name);
    SetLastError(ERROR_SUCCESS);
    DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
    }
    // The value may change between the two calls; retry until it fits.
    for (;;) {
        std::vector<wchar_t> buffer(needed);
        const DWORD written = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), needed);
        if (written == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (written < needed) return Utf::fromWide(std::wstring_view(buffer.data(), written));
        needed = written;
    }
}

void setVariable(const std::string& name, const std::optional<std::string>& value) {
    const std::wstring wideName = Utf::toWide(name);
    if (value) {
        // The C runtime keeps its own copy (its time functions read TZ from
        // there); it cannot hold an empty value, so the system copy goes last.
        const std::wstring wideValue = Utf::toWide(*value);
        _wputenv_s(wideName.c_str(), wideValue.c_str());
        SetEnvironmentVariableW(wideName.c_str(), wideValue.c_str());
    } else {
        _wputenv_s(wideName.c_str(), L"");
        SetEnvironmentVariableW(wideName.c_str(), nullptr);
    }
}

}  // namespace Environment
