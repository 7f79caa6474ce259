#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bytes written in order, as a file being made takes them, where the bytes
// written so far can be read again by position: a writer that must pass
// over its text twice (a signature hashes it twice) reads it back instead
// of holding it.
class ByteSink {
public:
    virtual ~ByteSink() = default;

    // Appends the bytes; throws the writer's own error when they cannot go.
    virtual void write(std::string_view bytes) = 0;
    // How many bytes were written.
    virtual std::uint64_t writtenSize() const = 0;
    // Up to `wanted` of the written bytes from `offset` (below writtenSize)
    // into `into`: the count read, 0 where they end early, none on a read
    // error, as ByteSource::readAt.
    virtual std::optional<std::size_t> readWritten(std::uint64_t offset, char* into, std::size_t wanted) = 0;
};

// Bytes written to a text that the caller keeps.
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}

    void write(std::string_view bytes) override { text_.append(bytes); }
    std::uint64_t writtenSize() const override { return text_.size(); }
    std::optional<std::size_t> readWritten(std::uint64_t offset, char* into, std::size_t wanted) override {
        if (offset >= text_.size()) return 0;
        const std::size_t count = std::min<std::size_t>(wanted, text_.size() - offset);
        std::copy_n(text_.data() + offset, count, into);
        return count;
    }

private:
    std::string& text_;
};
