#pragma once

#include "common/ByteSource.h"
#include "core/files/TextSink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text of a dataset file read once from its start through a buffer
// sized once, for a reader that takes it a character at a time or a run of
// characters at a time. Every byte read is checked for NUL (no JSON text
// holds one, and the JSON reader would take it for the end), compared with
// the file's last bytes where it is one of them (they were read first, and
// a change between the two reads would pair one signature with other
// bytes), and handed to the sink once it has been passed.
class StreamedText {
public:
    // `end`: the source's last bytes, read from it before.
    StreamedText(ByteSource& source, std::string_view end, TextSink& sink, std::size_t blockSize);

    // Throw DatasetFile::FileError (notRVQ) for a NUL byte, and
    // DatasetFile::ReadFailure when the source fails, ends before its size or
    // differs from `end`.
    bool atEnd() { return inserted_.empty() && at_ == filled_ && !refill(); }
    // At the current place; not at the end.
    char current() const { return inserted_.empty() ? buffer_[at_] : inserted_.front(); }
    void advance() {
        if (inserted_.empty()) ++at_;
        else inserted_.remove_prefix(1);
    }

    // The bytes from the current place on, `wanted` of them where the buffer
    // can hold that many and the text has that many more. Nothing inserted
    // may be pending.
    std::string_view ahead(std::size_t wanted);
    // Past `count` bytes of what ahead gave.
    void skip(std::size_t count) { at_ += count; }

    // Characters for the character reader to take before the rest of the text,
    // which the text does not hold: they resume its reading where a reader of
    // runs left off (a literal outlives the text).
    void insert(std::string_view characters) { inserted_ = characters; }

    // Where the current place stands in the text (inserted characters aside).
    std::uint64_t place() const { return offset_ + at_; }

    // Hands what remains buffered to the sink, once the text is read.
    void finish();

private:
    // Passes the bytes before the current place to the sink and reads on
    // until the buffer is full or the source ends; true when any byte is
    // buffered.
    bool refill();
    void check(const char* bytes, std::size_t count, std::uint64_t at) const;

    ByteSource& source_;
    std::string_view end_;
    std::uint64_t endAt_;  // where `end_` stands in the text
    TextSink& sink_;
    std::string buffer_;
    std::size_t at_ = 0;       // the current place in the buffer
    std::size_t filled_ = 0;   // the bytes in the buffer
    std::uint64_t offset_ = 0;  // where the buffer's first byte stands in the text
    std::string_view inserted_;
};
