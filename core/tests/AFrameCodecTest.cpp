/*
 * Tests the 15-byte meter frame codec: decoding the sample, round trips through encode for every
 * first status byte, levels in tenth-decibel steps, the MAX/MIN fields, the order in which
 * malformed frames are rejected, and scanning a byte stream for the first frame that decodes.
 * Levels travel as big-endian counts of tenths in two bytes, so 52.3 is 523, bytes 02 0B.
 */
#include "core/meter/AFrameCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace { namespace ZVR_UNIT_ID {

using AFrameCodec::DecodeError;

namespace {

// 02 1A E1, live 52.3, value 52.3, no MAX/MIN, 09:05:00, 03
const Bytes sample{0x02, 0x1A, 0xE1, 0x02, 0x0B, 0x02, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x09, 0x05, 0x00, 0x03};

// Returns a copy of the frame with one byte replaced, so each malformed case starts from the
// known-good sample.
Bytes withByte(Bytes frame, std::size_t offset, std::uint8_t byte) {
    frame[offset] = byte;
    return frame;
}

// Catches the DecodeError that decode throws; if decode succeeds the test fails here, and Framing
// is returned only so the function yields a value.
DecodeError decodeError(const Bytes& bytes) {
    try {
        AFrameCodec::decode(bytes);
    } catch (const DecodeError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded";
    return {DecodeError::Framing{}};
}

}  // namespace

TEST(AFrameCodec, DecodesTheSampleFrame) {
    const auto reading = AFrameCodec::decode(sample);
    EXPECT_EQ(reading.status, MeterStatus(0x1A, 0xE1));
    EXPECT_DOUBLE_EQ(reading.live, 52.3);
    EXPECT_DOUBLE_EQ(reading.value, 52.3);
    EXPECT_EQ(reading.maxValue, std::nullopt);
    EXPECT_EQ(reading.minValue, std::nullopt);
    EXPECT_EQ(reading.clock, (DeviceClock{9, 5, 0}));
    EXPECT_EQ(reading.raw, sample);
}

TEST(AFrameCodec, EveryStatusByteSurvivesEncodeAndDecode) {
    // All 256 first status bytes are tried against a spread of second bytes; MAX and MIN must come
    // back exactly when the status reports MAX/MIN mode.
    for (int s1 = 0; s1 < 256; ++s1) {
        for (int s2 : {0x00, 0x01, 0x02, 0x03, 0x04, 0x08, 0x0C, 0x10, 0xE0, 0xFF}) {
            const MeterStatus status{static_cast<std::uint8_t>(s1), static_cast<std::uint8_t>(s2)};
            const auto reading = AFrameCodec::decode(AFrameCodec::encode(status, 61.2, 60.0, 99.9, 30.1, 12, 0, 1));
            ASSERT_EQ(reading.status, status);
            ASSERT_EQ(reading.maxValue.has_value(), status.maxMinMode());
            if (status.maxMinMode()) {
                EXPECT_DOUBLE_EQ(*reading.maxValue, 99.9);
                EXPECT_DOUBLE_EQ(*reading.minValue, 30.1);
            }
        }
    }
}

TEST(AFrameCodec, LevelsAndClockRoundTripToTenths) {
    struct Case {
        double live, value;
        int h, m, s;
        double liveBack, valueBack;
    };
    // Levels round to the nearest tenth with halves away from zero: 52.25 is 522.5 tenths and
    // comes back as 52.3, 30.05 gives 30.1, and 99.96 gives 100.0.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {140.0, 140.0, 23, 59, 59, 140.0, 140.0},
        {52.25, 52.34, 9, 5, 0, 52.3, 52.3},
        {30.05, 99.96, 10, 20, 30, 30.1, 100.0},
    };
    for (const auto& c : cases) {
        const auto r = AFrameCodec::decode(AFrameCodec::encode({0x18, 0x03}, c.live, c.value, 0, 0, c.h, c.m, c.s));
        EXPECT_DOUBLE_EQ(r.live, c.liveBack);
        EXPECT_DOUBLE_EQ(r.value, c.valueBack);
        EXPECT_EQ(r.clock, (DeviceClock{c.h, c.m, c.s}));
    }
}

TEST(AFrameCodec, EncodesTheSampleFrameByteForByte) {
    EXPECT_EQ(AFrameCodec::encode({0x1A, 0xE1}, 52.3, 52.3, 0, 0, 9, 5, 0), sample);
    // MAX and MIN bytes are written even outside MAX/MIN mode.
    const auto frame = AFrameCodec::encode({0x00, 0x00}, 0, 0, 6553.5, 0.1, 0, 0, 0);
    // MAX 6553.5 is 65535 tenths, FF FF in bytes 7 and 8; MIN 0.1 is one tenth, so byte 10, its
    // low byte, is 01.
    EXPECT_EQ(frame[7], 0xFF);
    EXPECT_EQ(frame[8], 0xFF);
    EXPECT_EQ(frame[10], 0x01);
}

TEST(AFrameCodec, LevelBytesRoundHalvesAwayAndClamp) {
    struct Case {
        double level;
        std::uint8_t high, low;
    };
    // Levels below zero clamp to 0 and levels above 6553.5 clamp to FF FF; 25.6 is 256 tenths,
    // bytes 01 00, and -0.04 rounds to zero.
    const Case cases[] = {
        {52.25, 0x02, 0x0B}, {-3, 0x00, 0x00}, {7000, 0xFF, 0xFF}, {0.05, 0x00, 0x01},
        {-0.04, 0x00, 0x00}, {6553.5, 0xFF, 0xFF}, {25.6, 0x01, 0x00},
    };
    for (const auto& c : cases) {
        const auto bytes = AFrameCodec::levelBytes(c.level);
        EXPECT_EQ(bytes[0], c.high) << c.level;
        EXPECT_EQ(bytes[1], c.low) << c.level;
    }
}

TEST(AFrameCodec, MaxAndMinAreDecodedOnlyInMaxMinModeAndNotRangeChecked) {
    Bytes frame = sample;
    // Bytes 7 to 10 become FF. Under the sample's status they are ignored; adding bit 0x04 to the
    // first status byte makes each decode as 6553.5, well above the 140.0 accepted for live and
    // value.
    for (std::size_t i = 7; i <= 10; ++i) frame[i] = 0xFF;
    const auto off = AFrameCodec::decode(frame);
    EXPECT_EQ(off.maxValue, std::nullopt);
    EXPECT_EQ(off.minValue, std::nullopt);
    const auto on = AFrameCodec::decode(withByte(frame, 1, 0x1A | 0x04));
    EXPECT_EQ(on.maxValue, 6553.5);
    EXPECT_EQ(on.minValue, 6553.5);
}

TEST(AFrameCodec, EachMalformedFrameFailsWithItsReason) {
    // Live and value are both 140.1 (bytes 05 79, 1401 tenths), so the error shows which of the
    // two is checked first.
    Bytes bothHigh = withByte(withByte(withByte(sample, 3, 0x05), 4, 0x79), 5, 0x06);
    struct Case {
        const char* what;
        Bytes bytes;
        DecodeError expected;
    };
    // Each pair of faults fixes the order of the checks: length, which must be exactly 15 bytes,
    // comes first, then the 02 and 03 framing bytes, then the BCD clock, then the live level, then
    // the value.
    const Case cases[] = {
        {"14 bytes", Bytes(sample.begin(), sample.end() - 1), {DecodeError::Length{14}}},
        {"16 bytes", [] { Bytes b = sample; b.push_back(0x03); return b; }(), {DecodeError::Length{16}}},
        {"no bytes", Bytes{}, {DecodeError::Length{0}}},
        {"start byte", withByte(sample, 0, 0x01), {DecodeError::Framing{}}},
        {"end byte before clock", withByte(withByte(sample, 14, 0x04), 11, 0x24), {DecodeError::Framing{}}},
        {"hour 24", withByte(sample, 11, 0x24), {DecodeError::Clock{}}},
        {"minute 5A", withByte(sample, 12, 0x5A), {DecodeError::Clock{}}},
        {"second 60", withByte(sample, 13, 0x60), {DecodeError::Clock{}}},
        {"hour nibble A", withByte(sample, 11, 0xA0), {DecodeError::Clock{}}},
        {"clock before level", withByte(withByte(sample, 13, 0x0F), 3, 0xFF), {DecodeError::Clock{}}},
        {"live 140.1", withByte(withByte(sample, 3, 0x05), 4, 0x79), {DecodeError::ValueOutOfRange{140.1}}},
        {"value 140.1", withByte(withByte(sample, 5, 0x05), 6, 0x79), {DecodeError::ValueOutOfRange{140.1}}},
        {"both high: live wins", bothHigh, {DecodeError::ValueOutOfRange{140.1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeError(c.bytes), c.expected) << c.what;
    // 140.0 (05 78) is the highest level accepted, and 23:59:59 is the latest clock.
    EXPECT_DOUBLE_EQ(AFrameCodec::decode(withByte(withByte(sample, 3, 0x05), 4, 0x78)).live, 140.0);
    EXPECT_EQ(AFrameCodec::decode(withByte(withByte(withByte(sample, 11, 0x23), 12, 0x59), 13, 0x59)).clock,
              (DeviceClock{23, 59, 59}));
}

TEST(AFrameCodec, ScanFindsTheFirstFrameThatDecodes) {
    // Built whole: GCC 12 at -O3 warns falsely on an insert into a 2-byte vector.
    Bytes leading(sample.size() + 2, 0x00);
    // A stray 02 at offset 1 opens a window whose last byte is not 03, so the scan must move on
    // and find the sample at offset 2.
    leading[1] = 0x02;
    std::copy(sample.begin(), sample.end(), leading.begin() + 2);
    const auto found = AFrameCodec::scan(leading);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->raw, sample);

    // A window framed by 02 ... 03 but with a bad clock is skipped.
    Bytes decoy = withByte(sample, 11, 0x99);
    decoy.insert(decoy.end(), sample.begin(), sample.end());
    decoy.push_back(0x55);
    const auto past = AFrameCodec::scan(decoy);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->raw, sample);

    EXPECT_EQ(AFrameCodec::scan(Bytes(sample.begin(), sample.end() - 1)), std::nullopt);
    EXPECT_EQ(AFrameCodec::scan(Bytes(40, 0x02)), std::nullopt);
    EXPECT_EQ(AFrameCodec::scan({}), std::nullopt);
}

}}  // namespace ZVR_UNIT_ID
