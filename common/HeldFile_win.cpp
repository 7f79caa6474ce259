#include "common/HeldFile.h"

#include <windows.h>

#include <algorithm>

namespace {

HANDLE openForReading(const std::filesystem::path& path, DWORD share) {
    return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                       nullptr);
}

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

std::unique_ptr<HeldFile> HeldFile::open(const std::filesystem::path& path) {
    // No other Windows program may write while the file is held. A file that
    // a writer holds open already (a log being written) is read all the
    // same, as it stands.
    HANDLE opened = openForReading(path, FILE_SHARE_READ);
    if (opened == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
        opened = openForReading(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (opened == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(opened, &size) || size.QuadPart < 0 ||
        !canHold(static_cast<std::uint64_t>(size.QuadPart))) {
        CloseHandle(opened);
        return nullptr;
    }
    return std::unique_ptr<HeldFile>(
        new HeldFile(reinterpret_cast<std::intptr_t>(opened), static_cast<std::uint64_t>(size.QuadPart)));
}

HeldFile::~HeldFile() {
    CloseHandle(handleOf(handle_));
}

// A megabyte at a time at most: Wine takes many times longer for one read of
// a long file than for the same bytes in reads of this size.
std::optional<std::size_t> HeldFile::readAt(std::uint64_t offset, char* into, std::size_t wanted) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wanted, 1u << 20));
    if (!ReadFile(handleOf(handle_), into, chunk, &got, &place)) {
        // Reading at or past the end of a file that was cut short.
        if (GetLastError() == ERROR_HANDLE_EOF) return 0;
        return std::nullopt;
    }
    return got;
}

bool HeldFile::canHold(std::uint64_t size) {
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (!GlobalMemoryStatusEx(&memory)) return false;
    return size <= memory.ullTotalPhys / 2;
}
