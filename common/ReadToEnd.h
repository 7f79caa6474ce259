#pragma once

#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

// The bytes of an open file that had `size` bytes when it was opened, read by
// `readSome(at, wanted)`, which answers the count read, 0 at the end, or none
// on a read error. None on an error, when the file ends before `size` (it was
// cut short while it was read), or when `size` bytes cannot be held. A file
// that grows meanwhile is read to the size it had: a file still being
// written would otherwise keep the read going for as long as it grows. One
// loop for every system's reads.
template <typename ReadSome>
std::optional<std::string> readToEnd(std::size_t size, ReadSome&& readSome) {
    std::string bytes;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const std::optional<std::size_t> got = readSome(bytes.data() + done, bytes.size() - done);
        if (!got || *got == 0) return std::nullopt;
        done += *got;
    }
    return bytes;
}
