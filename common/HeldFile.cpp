/*
 * Opens a regular file read-only on POSIX, records its size, and refuses any file larger than half
 * of physical memory. readAt then reads by position with pread, so the descriptor's own offset
 * never matters, and the destructor closes the descriptor.
 */
#include "common/HeldFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::unique_ptr<HeldFile> HeldFile::open(const std::filesystem::path& path) {
    // O_CLOEXEC keeps the descriptor from passing into programs started by exec.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    // A pipe or device has no meaningful st_size, so only regular files are held; each refusal
    // closes the descriptor before returning.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        !canHold(static_cast<std::uint64_t>(status.st_size))) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<HeldFile>(new HeldFile(descriptor, static_cast<std::uint64_t>(status.st_size)));
}

HeldFile::~HeldFile() {
    ::close(static_cast<int>(handle_));
}

std::optional<std::size_t> HeldFile::readAt(std::uint64_t offset, char* into, std::size_t wanted) {
    for (;;) {
        // A short count is returned as it is, because the caller loops and takes 0 as the end; an
        // interrupted call is retried.
        const ssize_t got = ::pread(static_cast<int>(handle_), into, wanted, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
}

bool HeldFile::canHold(std::uint64_t size) {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return false;
    // The page count is halved first: 4,000,000 pages of 4096 bytes allow 2,000,000 × 4096 =
    // 8,192,000,000 bytes.
    return size <= static_cast<std::uint64_t>(pages) / 2 * static_cast<std::uint64_t>(pageSize);
}
