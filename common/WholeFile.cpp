/*
 * Reads a whole file through HeldFile, giving readToEnd a reader that moves an offset forward.
 */
#include "common/WholeFile.h"

#include "common/HeldFile.h"
#include "common/ReadToEnd.h"

namespace WholeFile {

std::optional<std::string> read(const std::filesystem::path& path) {
    const std::unique_ptr<HeldFile> file = HeldFile::open(path);
    if (!file) return std::nullopt;
    // readAt reads by position, so the offset grows by each count read; a failed read leaves it
    // where it was.
    std::uint64_t at = 0;
    return readToEnd(static_cast<std::size_t>(file->size()), [&](char* into, std::size_t wanted) {
        const std::optional<std::size_t> got = file->readAt(at, into, wanted);
        if (got) at += *got;
        return got;
    });
}

}  // namespace WholeFile
