/*
 * The POSIX form of the atomic writer. The constructor makes a unique temporary beside the target
 * with mkstemp, and write appends to it through the descriptor. readWritten reads the bytes back
 * by offset. commit sets the mode, syncs, closes and renames the temporary over the target. A
 * writer that is never committed removes its temporary in the destructor through discard.
 */
#include "common/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace AtomicFile {

namespace {

std::string describe(const std::string& detail, int osError) {
    return detail + " failed: " + std::strerror(osError) + " (" + std::to_string(osError) + ")";
}

}  // namespace

WriteError::WriteError(std::string detail, int osError)
    : std::runtime_error(describe(detail, osError)), detail(std::move(detail)), osError(osError) {}

std::string WriteError::description() const { return what(); }

Writer::Writer(const std::filesystem::path& target) : target_(target) {
    // mkstemp fills in the X's in place, so pattern then holds the real name, in the target's
    // folder, where rename stays on one file system.
    std::string pattern = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw WriteError{"mkstemp", errno};
    handle_ = fd;
    temporary_ = pattern;
}

Writer::~Writer() {
    if (!committed_) discard();
}

void Writer::discard() {
    // Setting -1 lets a later call from the destructor skip the close.
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
    ::unlink(temporary_.c_str());
}

void Writer::write(std::string_view bytes) {
    const int fd = static_cast<int>(handle_);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A write interrupted by a signal is retried, and short writes loop until every byte
            // has gone.
            if (errno == EINTR) continue;
            throw WriteError{"write", errno};
        }
        done += static_cast<std::size_t>(n);
        written_ += static_cast<std::uint64_t>(n);
    }
}

std::optional<std::size_t> Writer::readWritten(std::uint64_t offset, char* into, std::size_t wanted) {
    // An offset at or past the end reads 0 bytes, and the count is clipped to what was written.
    if (offset >= written_) return 0;
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, written_ - offset));
    for (;;) {
        // pread leaves the file offset alone, so later writes still append.
        const ssize_t n = ::pread(static_cast<int>(handle_), into, count, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return std::nullopt;
    }
}

void Writer::commit() {
    const int fd = static_cast<int>(handle_);
    const auto fail = [&](const char* call, int error) {
        discard();
        throw WriteError{call, error};
    };
    // mkstemp creates the file with mode 0600; it is widened before it becomes the target.
    if (::fchmod(fd, 0644) != 0) fail("fchmod", errno);
    if (::fsync(fd) != 0) fail("fsync", errno);
    // Cleared before close so that a failed close does not make discard close the descriptor
    // again.
    handle_ = -1;
    if (::close(fd) != 0) fail("close", errno);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail("rename", errno);
    committed_ = true;
}

void write(const std::filesystem::path& target, std::string_view bytes) {
    Writer file(target);
    file.write(bytes);
    file.commit();
}

}  // namespace AtomicFile
