#include "common/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "common/Utf.h"

namespace AtomicFile {

namespace {

std::string describe(const std::string& detail, int osError) {
    return detail + " failed (Windows error " + std::to_string(osError) + ")";
}

std::wstring temporaryName(const std::filesystem::path& target) {
    return target.native() + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount64());
}

}  // namespace

WriteError::WriteError(std::string detail, int osError)
    : std::runtime_error(describe(detail, osError)), detail(std::move(detail)), osError(osError) {}

std::string WriteError::description() const { return what(); }

// MoveFileExW rather than ReplaceFileW: Wine's ReplaceFileW deletes the old
// file before the new one is moved in, so a failure there loses both.
void write(const std::filesystem::path& target, std::string_view bytes) {
    const std::wstring temp = temporaryName(target);
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw WriteError{"CreateFileW", static_cast<int>(GetLastError())};
    const auto fail = [&](const char* call) {
        const DWORD error = GetLastError();
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        DeleteFileW(temp.c_str());
        throw WriteError{call, static_cast<int>(error)};
    };
    for (size_t done = 0; done < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) fail("WriteFile");
        if (written == 0) fail("WriteFile");
        done += written;
    }
    if (!FlushFileBuffers(file)) fail("FlushFileBuffers");
    if (!CloseHandle(file)) {
        file = INVALID_HANDLE_VALUE;
        fail("CloseHandle");
    }
    file = INVALID_HANDLE_VALUE;
    if (!MoveFileExW(temp.c_str(), target.native().c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("MoveFileExW");
}

}  // namespace AtomicFile
