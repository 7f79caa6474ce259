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

void write(const std::filesystem::path& target, std::string_view bytes) {
    std::string pattern = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw WriteError{"mkstemp", errno};
    const auto fail = [&](const char* call) {
        const int error = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        throw WriteError{call, error};
    };
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0) fail("fchmod");
    if (::fsync(fd) != 0) fail("fsync");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        throw WriteError{"close", error};
    }
    if (std::rename(pattern.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        throw WriteError{"rename", error};
    }
}

}  // namespace AtomicFile
