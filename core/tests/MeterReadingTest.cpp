/*
 * Tests how MeterStatus decodes its two status bytes into flags, weightings, range and max/min
 * display. It also tests how MeterReading picks the value to show and judges it low, blank or
 * equal, and the labels, bounds and cycle of the level ranges. readingWith fixes every other field
 * so that each case varies only the status and levels.
 */
#include "core/meter/MeterReading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/meter/AFrameCodec.h"

namespace { namespace ZVR_UNIT_ID {

// The same number is passed for both level arguments, with clock 01:02:03 and 15 raw bytes of
// 0x01.
MeterReading readingWith(MeterStatus status, double value, std::optional<double> max = std::nullopt,
                         std::optional<double> min = std::nullopt) {
    return MeterReading(status, value, value, max, min, DeviceClock{1, 2, 3}, Bytes(15, 0x01));
}

TEST(MeterStatus, ReadsEveryBitOfATypicalStatus) {
    // s1 0x1A sets auto power off and the A and fast bits; s2 0xE1 has range bits 01, read as Med,
    // and no memory-full or display bits.
    const MeterStatus status(0x1A, 0xE1);
    EXPECT_FALSE(status.recording());
    EXPECT_TRUE(status.autoPowerOff());
    EXPECT_FALSE(status.maxMinMode());
    EXPECT_EQ(status.weighting(), FrequencyWeighting::a);
    EXPECT_EQ(status.timeWeighting(), TimeWeighting::fast);
    EXPECT_FALSE(status.lowBattery());
    EXPECT_FALSE(status.under());
    EXPECT_FALSE(status.over());
    EXPECT_EQ(status.range(), LevelRange::med);
    EXPECT_EQ(status.maxMinDisplay(), std::nullopt);
    EXPECT_FALSE(status.memoryFull());
}

TEST(MeterStatus, EachBitReadsAloneAndTheOthersStayOff) {
    using Flag = bool (MeterStatus::*)() const;
    // s1 bits: 0x01 recording, 0x02 auto power off, 0x04 max/min mode, 0x20 low battery, 0x40
    // under, 0x80 over; memory full is 0x10 of s2.
    const std::pair<Flag, MeterStatus> flags[] = {
        {&MeterStatus::recording, {0x01, 0}},  {&MeterStatus::autoPowerOff, {0x02, 0}},
        {&MeterStatus::maxMinMode, {0x04, 0}}, {&MeterStatus::lowBattery, {0x20, 0}},
        {&MeterStatus::under, {0x40, 0}},      {&MeterStatus::over, {0x80, 0}},
        {&MeterStatus::memoryFull, {0, 0x10}},
    };
    // Each one-bit status must turn on only its own flag, so no two flags share a bit.
    for (const auto& [flag, status] : flags) {
        for (const auto& [other, _] : flags)
            EXPECT_EQ((status.*other)(), other == flag) << int(status.s1) << "/" << int(status.s2);
    }
    EXPECT_EQ(MeterStatus(0x00, 0).weighting(), FrequencyWeighting::c);
    EXPECT_EQ(MeterStatus(0x00, 0).timeWeighting(), TimeWeighting::slow);
    EXPECT_EQ(MeterStatus(0x18, 0).timeWeighting(), TimeWeighting::fast);
    // The range is the low two bits of s2, whatever the other six bits are.
    for (int raw = 0; raw < 4; ++raw) EXPECT_EQ(rawValue(MeterStatus(0, 0xFC | raw).range()), raw);
}

TEST(MeterStatus, MaxMinDisplayNeedsTheModeBit) {
    struct Case {
        std::uint8_t s1, s2;
        std::optional<MaxMinDisplay> expected;
    };
    // The display is bits 0x0C of s2 (01 max, 10 min, 11 current); it counts only when s1 has the
    // mode bit 0x04, and the other s2 bits are ignored.
    const Case cases[] = {
        {0x00, 0x04, std::nullopt},         {0x00, 0x0C, std::nullopt},
        {0x04, 0x00, std::nullopt},         {0x04, 0x04, MaxMinDisplay::max},
        {0x04, 0x08, MaxMinDisplay::min},   {0x04, 0x0C, MaxMinDisplay::current},
        {0x04, 0xF3 | 0x08, MaxMinDisplay::min},
    };
    for (const auto& c : cases) EXPECT_EQ(MeterStatus(c.s1, c.s2).maxMinDisplay(), c.expected) << int(c.s2);
}

TEST(MeterModes, RawValuesRoundTripAndUnknownsGiveNothing) {
    EXPECT_EQ(unit(FrequencyWeighting::a), "dBA");
    EXPECT_EQ(unit(FrequencyWeighting::c), "dBC");
    for (auto w : allFrequencyWeightings) EXPECT_EQ(frequencyWeightingFromRaw(rawValue(w)), w);
    for (auto w : allTimeWeightings) EXPECT_EQ(timeWeightingFromRaw(rawValue(w)), w);
    for (auto r : allLevelRanges) EXPECT_EQ(levelRangeFromRaw(rawValue(r)), r);
    EXPECT_EQ(frequencyWeightingFromRaw("a"), std::nullopt);
    EXPECT_EQ(timeWeightingFromRaw("Fast"), std::nullopt);
    // Only raw ranges 0 to 3 exist, and weighting names are case-sensitive.
    EXPECT_EQ(levelRangeFromRaw(4), std::nullopt);
    EXPECT_EQ(levelRangeFromRaw(-1), std::nullopt);
}

TEST(MeterModes, LevelRangesStepLabelAndSpan) {
    struct Case {
        LevelRange range;
        const char* label;
        LevelBounds bounds;
        LevelRange next;
    };
    const Case cases[] = {
        {LevelRange::lo, "Lo", {30, 80}, LevelRange::med},
        {LevelRange::med, "Med", {50, 100}, LevelRange::hi},
        {LevelRange::hi, "Hi", {80, 130}, LevelRange::auto_},
        {LevelRange::auto_, "Auto", {30, 130}, LevelRange::lo},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(label(c.range), c.label);
        EXPECT_EQ(bounds(c.range), c.bounds);
        EXPECT_EQ(next(c.range), c.next);
    }
}

TEST(DeviceClock, DescribesItselfWithTwoDigitFields) {
    EXPECT_EQ((DeviceClock{7, 3, 9}.description()), "07:03:09");
    EXPECT_EQ((DeviceClock{23, 59, 59}.description()), "23:59:59");
}

TEST(MeterReading, DisplayValueFollowsTheMaxMinDisplay) {
    struct Case {
        MeterStatus status;
        std::optional<double> max, min;
        double expected;
    };
    // Max or min is shown only when mode and display select it and that value is present;
    // otherwise the current value is shown.
    const Case cases[] = {
        {{0x00, 0x04}, 90.0, 40.0, 50.0},          // mode bit clear: the value
        {{0x04, 0x00}, 90.0, 40.0, 50.0},          // mode on, no display
        {{0x04, 0x04}, 90.0, 40.0, 90.0},          // max
        {{0x04, 0x08}, 90.0, 40.0, 40.0},          // min
        {{0x04, 0x0C}, 90.0, 40.0, 50.0},          // current
        {{0x04, 0x04}, std::nullopt, 40.0, 50.0},  // max missing
        {{0x04, 0x08}, 90.0, std::nullopt, 50.0},  // min missing
    };
    for (const auto& c : cases)
        EXPECT_EQ(readingWith(c.status, 50.0, c.max, c.min).displayValue(), c.expected) << int(c.status.s2);
}

TEST(MeterReading, IsLoComparesTheDisplayWithTheRangeFloor) {
    struct Case {
        std::uint8_t s2;
        double value;
        bool expected;
    };
    // Floors by range bits: 00 gives 10, 01 gives 30, 10 gives 60, and 11 has none. NaN is never
    // low because the comparison is false.
    const Case cases[] = {
        {0x01, 30.0, false}, {0x01, 29.9, true}, {0x00, 9.9, true},  {0x00, 10.0, false},
        {0x02, 59.9, true},  {0x02, 60.0, false}, {0x03, 0.0, false}, {0x01, NAN, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readingWith(MeterStatus(0, c.s2), c.value).isLo(), c.expected) << int(c.s2) << " " << c.value;
}

TEST(MeterReading, IsBlankTestsTheRawValueBytes) {
    // Blankness comes from the raw frame bytes: encoding 52.3 then 0 gives a blank reading, while
    // 0 then 0.1 does not.
    const auto blank = AFrameCodec::decode(AFrameCodec::encode({0x1A, 0x01}, 52.3, 0, 0, 0, 9, 5, 0));
    EXPECT_TRUE(blank.isBlank());
    const auto level = AFrameCodec::decode(AFrameCodec::encode({0x1A, 0x01}, 0, 0.1, 0, 0, 9, 5, 0));
    EXPECT_FALSE(level.isBlank());
    // A reading with only 6 raw bytes is not blank.
    const MeterReading shortRaw({}, 0, 0, std::nullopt, std::nullopt, {}, Bytes(6, 0));
    EXPECT_FALSE(shortRaw.isBlank());
}

TEST(MeterReading, EqualityCoversEveryFieldAndNaNNeverEqualsItself) {
    const auto a = readingWith({0x04, 0x04}, 50.0, 90.0, 40.0);
    EXPECT_EQ(a, a);
    EXPECT_NE(a, readingWith({0x04, 0x04}, 50.0, 90.0, std::nullopt));
    // One changed raw byte is enough to make two readings differ.
    auto otherRaw = a;
    otherRaw.raw[3] = 0x7F;
    EXPECT_NE(a, otherRaw);
    // A NaN level makes a reading unequal to itself, as double comparison does.
    const auto nan = readingWith({}, NAN);
    EXPECT_NE(nan, nan);
}

}}  // namespace ZVR_UNIT_ID
