#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The bytes of an open file that had `size` bytes when it was opened, read to
// its end by `readSome(at, wanted)`, which answers the count read, 0 at the
// end, or none on a read error. None on an error, or when the file ends
// before `size`: it was cut short while it was read. A file that grew
// meanwhile is read to its new end. One loop for every system's reads.
template <typename ReadSome>
std::optional<std::string> readToEnd(std::size_t size, ReadSome&& readSome) {
    std::string bytes(size, '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const std::optional<std::size_t> got = readSome(bytes.data() + done, bytes.size() - done);
        if (!got || *got == 0) return std::nullopt;
        done += *got;
    }
    char more[1 << 16];
    for (;;) {
        const std::optional<std::size_t> got = readSome(more, sizeof more);
        if (!got) return std::nullopt;
        if (*got == 0) return bytes;
        bytes.append(more, *got);
    }
}
