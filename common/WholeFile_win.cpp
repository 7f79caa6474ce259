#include "common/WholeFile.h"

#include "common/ReadToEnd.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace WholeFile {

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { CloseHandle(handle_); }

    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

HANDLE openForReading(const std::filesystem::path& path, DWORD share) {
    return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                       nullptr);
}

// Up to `wanted` bytes into `at`: the count read, 0 at the end of the file,
// none on a read error (a medium removed, a network share gone). A megabyte
// at a time: Wine takes many times longer for one read of a long file than
// for the same bytes in reads of this size.
std::optional<std::size_t> readSome(HANDLE file, char* at, std::size_t wanted) {
    DWORD got = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wanted, 1u << 20));
    if (!ReadFile(file, at, chunk, &got, nullptr)) return std::nullopt;
    return got;
}

}  // namespace

std::optional<std::string> read(const std::filesystem::path& path) {
    // No other Windows program may write while the bytes are read, so none
    // can leave half of a change in them. A file that a writer holds open
    // already (a log being written) is read all the same, as it stands.
    HANDLE opened = openForReading(path, FILE_SHARE_READ);
    if (opened == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
        opened = openForReading(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    const FileHandle file(opened);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > std::string().max_size())
        return std::nullopt;
    return readToEnd(static_cast<std::size_t>(size.QuadPart),
                     [&](char* at, std::size_t wanted) { return readSome(file.get(), at, wanted); });
}

}  // namespace WholeFile
