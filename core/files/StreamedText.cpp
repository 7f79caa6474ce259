/*
 * Reads the source forward once through a single fixed buffer. refill hands the bytes already
 * passed to the sink, slides the unread rest to the front and tops the buffer up, checking every
 * new block as it arrives. finish hands over whatever remains.
 */
#include "core/files/StreamedText.h"

#include "core/files/ByteScan.h"
#include "core/files/DatasetFileError.h"

#include <algorithm>
#include <cstring>

StreamedText::StreamedText(ByteSource& source, std::string_view end, TextSink& sink, std::size_t blockSize)
    : source_(source),
      end_(end),
      endAt_(source.size() - end.size()),
      sink_(sink),
      buffer_(std::max<std::size_t>(blockSize, 1), '\0') {}

std::string_view StreamedText::ahead(std::size_t wanted) {
    wanted = std::min(wanted, buffer_.size());
    if (filled_ - at_ < wanted) refill();
    return {buffer_.data() + at_, filled_ - at_};
}

bool StreamedText::refill() {
    sink_.read({buffer_.data(), at_}, offset_);
    offset_ += at_;
    // Keeps the unread bytes, so a run that ahead asked for stays contiguous: with at_ 6 and
    // filled_ 10, the last 4 bytes move to the front and offset_ grows by 6.
    std::memmove(buffer_.data(), buffer_.data() + at_, filled_ - at_);
    filled_ -= at_;
    at_ = 0;
    const std::uint64_t size = source_.size();
    while (filled_ < buffer_.size() && offset_ + filled_ < size) {
        const std::uint64_t from = offset_ + filled_;
        const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - filled_, size - from));
        const std::optional<std::size_t> got = source_.readAt(from, buffer_.data() + filled_, room);
        // A failed read, a read of nothing before the size is reached, or a count beyond the room
        // asked for all end the reading as a failure.
        if (!got || *got == 0 || *got > room) throw DatasetFile::ReadFailure();
        check(buffer_.data() + filled_, *got, from);
        filled_ += *got;
    }
    return filled_ > 0;
}

void StreamedText::check(const char* bytes, std::size_t count, std::uint64_t at) const {
    if (ByteScan::find(bytes, bytes + count, '\0') != bytes + count)
        throw DatasetFile::FileError{DatasetFile::FileError::Reason::notRVQ, "not a JSON object"};
    // Only the part of the block at or beyond endAt_ is compared: with endAt_ 100, a block of 50
    // bytes at 80 compares its bytes 20 to 49 with bytes 0 to 29 of end_.
    if (at + count <= endAt_) return;
    const std::uint64_t from = std::max(at, endAt_);
    const auto length = static_cast<std::size_t>(at + count - from);
    if (std::memcmp(bytes + (from - at), end_.data() + (from - endAt_), length) != 0)
        throw DatasetFile::ReadFailure();
}

void StreamedText::finish() {
    sink_.read({buffer_.data(), filled_}, offset_);
    offset_ += filled_;
    at_ = filled_ = 0;
}
