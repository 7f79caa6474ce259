/*
 * Reads the version 2+ block of a TZif file into sorted transition instants, the offset in force
 * after each, the offset before the first, and an optional footer POSIX rule. Bytes is a cursor
 * that does no bounds checks of its own, so parse checks the header size and then the whole body
 * length before it reads those fields. offsetAt then chooses among these: the initial offset
 * before the first transition, the table within them, and the footer rule after the last when
 * there is one.
 */
#include "localtime/TzifZone.h"

#include <algorithm>
#include <string_view>

namespace {

class Bytes {
public:
    explicit Bytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    bool has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    std::size_t position() const { return pos_; }
    void skip(std::size_t n) { pos_ += n; }
    const unsigned char* at() const { return bytes_.data() + pos_; }

    std::uint32_t be32() {
        const unsigned char* p = at();
        pos_ += 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
               (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    }
    std::int64_t be64() {
        std::uint64_t hi = be32();
        std::uint64_t lo = be32();
        return static_cast<std::int64_t>((hi << 32) | lo);
    }
    std::uint8_t byte() { return bytes_[pos_++]; }

private:
    std::span<const unsigned char> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<TzifZone> TzifZone::parse(std::span<const unsigned char> bytes) {
    Bytes in(bytes);
    // 44 bytes is the whole header: 4 magic bytes, the version byte, 15 reserved bytes and six
    // 32-bit counts.
    if (!in.has(44)) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(in.at()), 4) != "TZif") return std::nullopt;
    in.skip(4);
    // Refuses version 1 (byte '\0') and anything below '2', since only version 2+ carries 64-bit
    // times.
    if (in.byte() < '2') return std::nullopt;
    in.skip(15);
    std::uint32_t isutcnt = in.be32(), isstdcnt = in.be32(), leapcnt = in.be32();
    std::uint32_t timecnt = in.be32(), typecnt = in.be32(), charcnt = in.be32();
    // typecnt must fit the one-byte type indices and be at least 1 for the initial offset. The
    // caps keep the body size below small, and each indicator count must be zero or equal to
    // typecnt.
    if (typecnt == 0 || typecnt > 256 || timecnt > 100000 || charcnt > 100000 || leapcnt > 100000 ||
        (isutcnt != 0 && isutcnt != typecnt) || (isstdcnt != 0 && isstdcnt != typecnt)) {
        return std::nullopt;
    }
    // Layout of the body: 8 bytes of time plus a 1-byte type index per transition, 6 bytes per
    // type, the abbreviation characters, 12 bytes per leap record and one byte per indicator. For
    // example timecnt 2, typecnt 2 and charcnt 8 give 18 + 12 + 8 = 38.
    std::size_t body = std::size_t{timecnt} * 9 + std::size_t{typecnt} * 6 + charcnt +
                       std::size_t{leapcnt} * 12 + isstdcnt + isutcnt;
    if (!in.has(body)) return std::nullopt;

    TzifZone zone;
    zone.transitionTimes_.resize(timecnt);
    for (auto& t : zone.transitionTimes_) t = in.be64();
    std::vector<std::uint8_t> indices(timecnt);
    for (auto& i : indices) {
        i = in.byte();
        // An index past the type table would read outside `offsets`.
        if (i >= typecnt) return std::nullopt;
    }
    std::vector<std::int32_t> offsets(typecnt);
    for (auto& o : offsets) {
        o = static_cast<std::int32_t>(in.be32());
        in.skip(2);  // isdst, abbreviation index
        if (o < -89999 || o > 93599) return std::nullopt;  // the range RFC 8536 allows
    }
    // Abbreviations, leap seconds and indicators are skipped without being read.
    in.skip(charcnt + std::size_t{leapcnt} * 12 + isstdcnt + isutcnt);
    // offsetAt's binary search depends on this order; equal neighbours pass.
    if (!std::is_sorted(zone.transitionTimes_.begin(), zone.transitionTimes_.end())) return std::nullopt;

    zone.transitionOffsets_.reserve(timecnt);
    for (auto i : indices) zone.transitionOffsets_.push_back(offsets[i]);
    // Type 0 gives the offset before any transition, and typecnt > 0 guarantees it exists.
    zone.initialOffset_ = offsets[0];

    // Footer: "\n" rule "\n"; an empty rule means none.
    if (in.has(1) && *in.at() == '\n') {
        in.skip(1);
        const char* start = reinterpret_cast<const char*>(in.at());
        std::size_t length = 0;
        while (in.has(length + 1) && start[length] != '\n') ++length;
        // Needs both a non-empty rule and its closing newline. An unterminated footer is ignored
        // rather than rejected.
        if (length > 0 && in.has(length + 1)) {
            zone.footer_ = PosixTzRule::parse(std::string_view(start, length));
            // A footer rule that PosixTzRule cannot parse rejects the whole file.
            if (!zone.footer_) return std::nullopt;
        }
    }
    return zone;
}

int TzifZone::offsetAt(std::int64_t second) const {
    // With no transitions, the footer rule decides every instant when there is one, and the
    // initial offset otherwise.
    if (transitionTimes_.empty()) return footer_ ? footer_->offsetAt(second) : initialOffset_;
    if (second < transitionTimes_.front()) return initialOffset_;
    if (footer_ && second >= transitionTimes_.back()) return footer_->offsetAt(second);
    // upper_bound finds the first transition after `second`, so the one before it is the last at
    // or before it, and the new offset applies from the transition second itself. With times {100,
    // 200} and second 150, it points at 200, so index 0 is used.
    auto it = std::upper_bound(transitionTimes_.begin(), transitionTimes_.end(), second);
    return transitionOffsets_[static_cast<std::size_t>(it - transitionTimes_.begin()) - 1];
}
