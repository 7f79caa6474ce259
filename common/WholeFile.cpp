#include "common/WholeFile.h"

#include "common/ReadToEnd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace WholeFile {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { ::close(descriptor_); }

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Up to `wanted` bytes into `at`: the count read, 0 at the end of the file,
// none on a read error.
std::optional<std::size_t> readSome(int file, char* at, std::size_t wanted) {
    for (;;) {
        const ssize_t got = ::read(file, at, wanted);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> read(const std::filesystem::path& path) {
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) return std::nullopt;
    const FileDescriptor file(opened);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return readToEnd(static_cast<std::size_t>(status.st_size),
                     [&](char* at, std::size_t wanted) { return readSome(file.get(), at, wanted); });
}

}  // namespace WholeFile
