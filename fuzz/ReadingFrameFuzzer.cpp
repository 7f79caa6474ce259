// The meter's reply to the read command: decode one frame, scan a reply for
// one, and encode a decoded frame back to its bytes.
#include "core/meter/AFrameCodec.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Rebuilds the bytes from the decoded fields alone, so matching the input shows that decode lost
// nothing. It reads raw[7] to raw[10], so it only takes readings decoded from a whole frame.
Bytes reencoded(const MeterReading& reading) {
    const auto& raw = reading.raw;
    // With no maximum in the reading, it comes from bytes 7 and 8 as tenths, high byte first: 0x03
    // then 0xE7 give 999 / 10 = 99.9.
    const double max = reading.maxValue.value_or(((raw[7] << 8) | raw[8]) / 10.0);
    const double min = reading.minValue.value_or(((raw[9] << 8) | raw[10]) / 10.0);
    return AFrameCodec::encode(reading.status, reading.live, reading.value, max, min, reading.clock.hour,
                               reading.clock.minute, reading.clock.second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, data + size);

    std::optional<MeterReading> decoded;
    try {
        decoded = AFrameCodec::decode(bytes);
    } catch (const AFrameCodec::DecodeError& error) {
        // Only a length error is checked: it must report the input's own size, and an input of
        // exactly one frame's length may never fail on length. Other kinds of error pass
        // unchecked.
        if (const auto* length = std::get_if<AFrameCodec::DecodeError::Length>(&error.kind))
            FUZZ_CHECK(length->count == static_cast<int>(size) && size != AFrameCodec::frameLength);
    }
    if (decoded) {
        FUZZ_CHECK(decoded->raw == bytes);
        FUZZ_CHECK(decoded->live >= 0 && decoded->live <= AFrameCodec::maxLevel);
        FUZZ_CHECK(decoded->value >= 0 && decoded->value <= AFrameCodec::maxLevel);
        FUZZ_CHECK(reencoded(*decoded) == bytes);
        (void)decoded->displayValue();
        (void)decoded->isBlank();
        (void)decoded->isLo();
    }

    const auto found = AFrameCodec::scan(bytes);
    // Input that decodes as a whole must also be what scan picks out of it.
    if (decoded) FUZZ_CHECK(found && found->raw == bytes);
    if (found) {
        FUZZ_CHECK(found->raw.size() == AFrameCodec::frameLength);
        FUZZ_CHECK(std::search(bytes.begin(), bytes.end(), found->raw.begin(), found->raw.end()) != bytes.end());
        FUZZ_CHECK(AFrameCodec::decode(found->raw).raw == found->raw);
    }
    return 0;
}
