/*
 * The Windows form of the same writer. The temporary is named from the target, the process id and
 * the tick count, and is created exclusively with read and write access. Every write and every
 * read back names its position in an OVERLAPPED, so reading back never moves where the next write
 * lands. commit flushes, closes and moves the temporary over the target, and any failure on the
 * way removes the temporary through discard.
 */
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
    // For example, target C:\d\a.rvq in process 12 at tick 5000 gives C:\d\a.rvq.tmp12-5000.
    return target.native() + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount64());
}

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Reads and writes name their place: a read back moves the file pointer
// of a synchronous handle, and the next write must not land there.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED place{};
    // The 64-bit offset is split into 32-bit halves: offset 0x100000005 gives Offset 5 and
    // OffsetHigh 1.
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

}  // namespace

WriteError::WriteError(std::string detail, int osError)
    : std::runtime_error(describe(detail, osError)), detail(std::move(detail)), osError(osError) {}

std::string WriteError::description() const { return what(); }

Writer::Writer(const std::filesystem::path& target) : target_(target), temporary_(temporaryName(target)) {
    // CREATE_NEW fails instead of reusing a file of that name, and share mode 0 keeps other
    // openers out while the file is written.
    const HANDLE file = CreateFileW(temporary_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw WriteError{"CreateFileW", static_cast<int>(GetLastError())};
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

Writer::~Writer() {
    if (!committed_) discard();
}

void Writer::discard() {
    // The check skips a handle that commit has already given up, so it is not closed twice.
    if (handleOf(handle_) != INVALID_HANDLE_VALUE) CloseHandle(handleOf(handle_));
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    DeleteFileW(temporary_.c_str());
}

void Writer::write(std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        // WriteFile takes a DWORD count, so large views go out in parts of at most 1 GiB; 3 GiB
        // takes three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        OVERLAPPED place = at(written_);
        if (!WriteFile(handleOf(handle_), bytes.data() + done, chunk, &written, &place))
            throw WriteError{"WriteFile", static_cast<int>(GetLastError())};
        // A call that succeeds but writes nothing would loop forever, so it is thrown as a
        // failure.
        if (written == 0) throw WriteError{"WriteFile", static_cast<int>(GetLastError())};
        done += written;
        written_ += written;
    }
}

std::optional<std::size_t> Writer::readWritten(std::uint64_t offset, char* into, std::size_t wanted) {
    if (offset >= written_) return 0;
    // The count is clipped to wanted, to the bytes left and to 1 GiB, so one call may return fewer
    // than wanted.
    const auto count = static_cast<DWORD>(std::min<std::uint64_t>({wanted, written_ - offset, 1u << 30}));
    DWORD got = 0;
    OVERLAPPED place = at(offset);
    if (!ReadFile(handleOf(handle_), into, count, &got, &place)) return std::nullopt;
    return got;
}

// MoveFileExW rather than ReplaceFileW: Wine's ReplaceFileW deletes the old
// file before the new one is moved in, so a failure there loses both.
void Writer::commit() {
    const auto fail = [&](const char* call) {
        // The error is read before discard, whose CloseHandle and DeleteFileW would overwrite it.
        const DWORD error = GetLastError();
        discard();
        throw WriteError{call, static_cast<int>(error)};
    };
    if (!FlushFileBuffers(handleOf(handle_))) fail("FlushFileBuffers");
    // The handle is marked invalid before closing, so that a failed close does not make discard
    // close it again.
    const HANDLE file = handleOf(std::exchange(handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)));
    if (!CloseHandle(file)) fail("CloseHandle");
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
    if (!MoveFileExW(temporary_.c_str(), target_.native().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("MoveFileExW");
    committed_ = true;
}

void write(const std::filesystem::path& target, std::string_view bytes) {
    Writer file(target);
    file.write(bytes);
    file.commit();
}

}  // namespace AtomicFile
