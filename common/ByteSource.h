#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

// Bytes read by position, as a file held open or bytes in memory offer
// them. The size is fixed when the source is made, and no read goes beyond
// it: a file that grows meanwhile is read as it was.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t size() const = 0;
    // Up to `wanted` bytes from `offset` (below the size) into `into`: the
    // count read, 0 where the bytes end early (a file cut short), none on a
    // read error.
    virtual std::optional<std::size_t> readAt(std::uint64_t offset, char* into, std::size_t wanted) = 0;
};

// Bytes that the caller keeps in memory while they are read.
class ByteView final : public ByteSource {
public:
    explicit ByteView(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t size() const override { return bytes_.size(); }
    std::optional<std::size_t> readAt(std::uint64_t offset, char* into, std::size_t wanted) override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t count = std::min<std::size_t>(wanted, bytes_.size() - offset);
        std::copy_n(bytes_.data() + offset, count, into);
        return count;
    }

private:
    std::string_view bytes_;
};
