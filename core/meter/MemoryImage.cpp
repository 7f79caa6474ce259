/*
 * Encodes and decodes the logger memory image. The image is a 64-byte directory block, then from
 * address 0x100 a run of groups. Each group is A5 5A, a status byte, six BCD start bytes, two
 * interval bytes, a zero byte, a two-byte value count, the values and a 5A A5 trailer. parse takes
 * the group count and end address from the directory and walks the groups by their counts. build
 * lays the groups out in order and writes a directory that describes them.
 */
#include "core/meter/MemoryImage.h"

#include "common/Trap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int blockSize = 64;

// Reads count bytes, most significant first; callers pass 2 or 3, so the result stays a
// non-negative int.
int bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Levels are stored as unsigned tenths of a dB, clamped to 0...65535: 73.46 gives 734.6, rounded
// to 735; -1.0 gives 0; 7000.0 gives 65535.
std::uint16_t tenths(double value) {
    const double scaled = std::round(value * 10.0);
    // 2^63 is exactly representable; anything at or above it, or not finite,
    // cannot be an integer level.
    ZVR_REQUIRE(std::isfinite(scaled) && scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0,
                "MemoryGroup::encode: level is not a finite number of tenths");
    if (scaled <= 0) return 0;
    if (scaled >= 65535) return 65535;
    return static_cast<std::uint16_t>(scaled);
}

[[noreturn]] void fail(MemoryImageError::Reason reason, std::int64_t offset, std::optional<int> group = {}) {
    throw MemoryImageError{reason, offset, group};
}

}  // namespace

std::int64_t MemoryGroup::duration() const {
    // n values leave n - 1 gaps, so one value and no values both last 0 seconds; 5 values at 2 s
    // last 8 s.
    const auto gaps = values.empty() ? 0 : static_cast<std::int64_t>(values.size()) - 1;
    return gaps * interval.seconds;
}

std::vector<std::uint8_t> MemoryGroup::encode() const {
    ZVR_REQUIRE(values.size() <= 0xFFFF, "MemoryGroup::encode: more than 65535 values");
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(byteCount()));
    // Offsets 0, 1 and 2 here match what parse reads: the marker, then flags at +2 and the start
    // at +3.
    out.insert(out.end(), {0xA5, 0x5A, flags});
    const auto startBytes = start.bcdBytes();
    out.insert(out.end(), startBytes.begin(), startBytes.end());
    out.insert(out.end(), interval.raw.begin(), interval.raw.end());
    // Offset 11 is written as zero; parse never reads it.
    out.push_back(0x00);
    appendBigEndian(out, static_cast<std::uint32_t>(values.size()), 2);
    for (const double value : values) appendBigEndian(out, tenths(value), 2);
    out.insert(out.end(), {0x5A, 0xA5});
    return out;
}

std::optional<MemoryDirectory> MemoryDirectory::initFromRaw(std::span<const std::uint8_t> bytes) {
    // Only the first 64 bytes are kept. The count (offsets 9-10), end address (11-13) and interval
    // (14-15) sit where build writes them.
    if (bytes.size() < blockSize) return std::nullopt;
    MemoryDirectory directory;
    directory.groupCount = bigEndian(bytes, 9, 2);
    directory.endAddress = bigEndian(bytes, 11, 3);
    directory.currentInterval = RecordInterval::initFromRaw(bytes.subspan(14, 2));
    directory.raw.assign(bytes.begin(), bytes.begin() + blockSize);
    return directory;
}

const std::vector<std::uint8_t>& MemoryDirectory::defaultModelTag() {
    static const std::vector<std::uint8_t> tag{0x1A, 0x22};
    return tag;
}

std::vector<std::uint8_t> MemoryDirectory::modelTag() const {
    ZVR_REQUIRE(raw.size() >= 6, "MemoryDirectory::modelTag: directory shorter than six bytes");
    return {raw[4], raw[5]};
}

int MemoryDirectory::blockCount() const {
    if (groupCount == 0) return 1;
    // Covers bytes 0 to endAddress: end 0x17F (383) gives 447 / 64 = 6 blocks, the last holding
    // 320...383.
    return (endAddress + blockSize) / blockSize;
}

MemoryImage MemoryImage::parse(std::span<const std::uint8_t> bytes) {
    using Reason = MemoryImageError::Reason;
    const auto length = static_cast<std::int64_t>(bytes.size());
    auto directory = MemoryDirectory::initFromRaw(bytes);
    if (!directory) fail(Reason::tooShort, length);

    MemoryImage image{*directory, {}};
    if (directory->groupCount == 0) return image;

    const std::int64_t end = directory->endAddress;
    // The smallest group, with no values, ends at 0x100 + 15. Offset 11 is where the directory
    // stores the end address.
    if (end < firstGroupAddress + 15) fail(Reason::badDirectory, 11);
    if (end >= length) fail(Reason::tooShort, length);

    // Every read below stays within end, which lies inside the input.
    std::int64_t p = firstGroupAddress;
    std::int64_t t = 0;
    image.groups.reserve(static_cast<std::size_t>(directory->groupCount));
    for (int j = 1; j <= directory->groupCount; ++j) {
        // The 16 bytes of a group with no values must end by end.
        if (end + 1 < p + 16) fail(Reason::tooShort, p, j);
        const auto at = static_cast<std::size_t>(p);
        if (bytes[at] != 0xA5 || bytes[at + 1] != 0x5A) fail(Reason::badGroupHeader, p, j);
        const auto start = DeviceDateTime::initFromBCD(bytes.subspan(at + 3, 6));
        if (!start) fail(Reason::badTime, p + 3, j);
        const auto interval = RecordInterval::initFromRaw(bytes.subspan(at + 9, 2));
        if (!interval) fail(Reason::badInterval, p + 9, j);
        const int count = bigEndian(bytes, at + 12, 2);
        // t is the trailer's position: a group at 0x100 with 3 values has t = 0x100 + 14 + 6 =
        // 0x114, and the next group starts at 0x116.
        t = p + 14 + 2 * static_cast<std::int64_t>(count);
        if (end < t + 1) fail(Reason::tooShort, t, j);
        const auto trailer = static_cast<std::size_t>(t);
        if (bytes[trailer] != 0x5A || bytes[trailer + 1] != 0xA5) fail(Reason::badTrailer, t, j);

        MemoryGroup group{j, static_cast<int>(p), bytes[at + 2], *start, *interval, {}};
        group.values.reserve(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            // Raw tenths become dB: 0x02DF = 735 gives 73.5.
            group.values.push_back(bigEndian(bytes, at + 14 + 2 * static_cast<std::size_t>(k), 2) / 10.0);
        }
        image.groups.push_back(std::move(group));
        p = t + 2;
    }
    // The last trailer must end exactly at the directory's end address, so unused room after it
    // fails as well.
    if (end != t + 1) fail(Reason::endMismatch, t + 1);
    return image;
}

std::vector<std::uint8_t> MemoryImage::build(const std::vector<MemoryGroup>& groups,
                                             const RecordInterval& interval,
                                             std::span<const std::uint8_t> modelTag) {
    ZVR_REQUIRE(modelTag.size() == 2, "MemoryImage::build: the model tag must be two bytes");
    ZVR_REQUIRE(groups.size() <= 0xFFFF, "MemoryImage::build: more than 65535 groups");

    std::vector<std::uint8_t> body;
    for (const auto& group : groups) {
        const auto bytes = group.encode();
        body.insert(body.end(), bytes.begin(), bytes.end());
    }
    // The address of the last group byte: 0x100 + size - 1.
    const std::size_t endAddress = 0xFF + body.size();

    // Bytes 0-8 of the directory, with the model tag at 4-5. The count, end and interval that
    // follow fill offsets 9-15 as initFromRaw reads them.
    std::vector<std::uint8_t> image{0xFF, 0xFF, 0xFF, 0xFF, modelTag[0], modelTag[1], 0xFF, 0xFF, 0xFF};
    appendBigEndian(image, static_cast<std::uint32_t>(groups.size()), 2);
    appendBigEndian(image, static_cast<std::uint32_t>(endAddress & 0xFFFFFF), 3);
    image.insert(image.end(), interval.raw.begin(), interval.raw.end());
    image.resize(blockSize, 0xFF);
    if (groups.empty()) return image;

    // Pads with FF from the end of the directory to 0x100, where the first group starts.
    image.resize(firstGroupAddress, 0xFF);
    image.insert(image.end(), body.begin(), body.end());
    // Rounds up to whole blocks: a 22-byte body ends at 0x115 (277), and 277 / 64 + 1 = 5 blocks,
    // 320 bytes.
    image.resize((endAddress / blockSize + 1) * blockSize, 0xFF);
    return image;
}
