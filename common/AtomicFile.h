#pragma once

#include <filesystem>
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

// Throws WriteError; the temporary is removed and the old file is untouched.
void write(const std::filesystem::path& target, std::string_view bytes);

}  // namespace AtomicFile
