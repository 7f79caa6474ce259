#pragma once

#include "common/ByteSink.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Writes a file so that readers see either the old content or the whole new
// content, never a part: the bytes go to a temporary file in the same folder,
// are flushed to the disk, and the temporary then replaces the target.
namespace AtomicFile {

// A standard exception whose what() is the description.
struct WriteError : std::runtime_error {
    WriteError(std::string detail, int osError);
    std::string detail;  // the failing system call
    int osError = 0;
    std::string description() const;
};

// The new content on its way to the disk: written in as many parts as the
// caller likes, straight to the temporary file, so that a long file is
// never held whole; the bytes written can be read back from the temporary.
// The target is replaced only by commit; a writer destroyed before that, or
// whose commit failed, removes its temporary and leaves the old file as it
// was.
class Writer final : public ByteSink {
public:
    // Creates the temporary; throws WriteError.
    explicit Writer(const std::filesystem::path& target);
    ~Writer() override;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Throw WriteError; the temporary stays until the writer goes.
    void write(std::string_view bytes) override;
    std::uint64_t writtenSize() const override { return written_; }
    std::optional<std::size_t> readWritten(std::uint64_t offset, char* into, std::size_t wanted) override;

    // Flushes the temporary to the disk and moves it over the target. Once
    // only; throws WriteError, the temporary removed.
    void commit();

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::intptr_t handle_ = -1;  // the open temporary: a descriptor, or a Windows handle
    std::uint64_t written_ = 0;
    bool committed_ = false;
};

// Throws WriteError; the temporary is removed and the old file is untouched.
void write(const std::filesystem::path& target, std::string_view bytes);

}  // namespace AtomicFile
