/*
 * Checks how SoundLCDContent turns a MeterReading into what the LCD shows. The reading is built
 * from two status bytes, a live level, a shown value, optional max and min, and a fixed clock.
 * Also checks how lcdContentFor picks the no-signal placeholder instead. The tests set single bits
 * of the status bytes and check which fields follow.
 */
#include "app/paint/SoundLCDContent.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

// Every reading gets the clock 09:05:07, and a live level of 70 unless one is given.
MeterReading readingWith(std::uint8_t s1, std::uint8_t s2, double value,
                         std::optional<double> max = std::nullopt, std::optional<double> min = std::nullopt,
                         double live = 70.0) {
    return MeterReading(MeterStatus(s1, s2), live, value, max, min, DeviceClock{9, 5, 7}, {});
}

// These are bits of the first status byte as these tests set them. In the second byte, the low two
// bits carry the range and bits 2 and 3 the MAX/MIN display code.
constexpr std::uint8_t weightingA = 0x08;
constexpr std::uint8_t fast = 0x10;
constexpr std::uint8_t maxMinMode = 0x04;

TEST(SoundLCDContent, PlaceholderShowsNothingButNoSignal) {
    const auto content = SoundLCDContent::placeholder();
    EXPECT_TRUE(content.noSignal);
    EXPECT_EQ(content.valueText, "----");
    EXPECT_EQ(content.weighting, FrequencyWeighting::a);
    EXPECT_EQ(content.timeWeighting, TimeWeighting::fast);
    EXPECT_EQ(content.range, LevelRange::med);
    EXPECT_FALSE(content.live);
    EXPECT_FALSE(content.maxMin);
    EXPECT_FALSE(content.recording || content.autoPowerOff || content.over || content.under || content.lo ||
                 content.lowBattery || content.memoryFull);
    EXPECT_EQ(content.clock, "");
    EXPECT_TRUE(content.hasLogger);
}

TEST(SoundLCDContent, ModesAndClockComeFromTheReading) {
    const SoundLCDContent plain(readingWith(weightingA | fast, 1, 65.34, std::nullopt, std::nullopt, 72.5),
                                true);
    EXPECT_FALSE(plain.noSignal);
    // The value is shown with one decimal, 65.34 as 65.3, and the clock is zero-padded.
    EXPECT_EQ(plain.valueText, "65.3");
    EXPECT_EQ(plain.weighting, FrequencyWeighting::a);
    EXPECT_EQ(plain.timeWeighting, TimeWeighting::fast);
    EXPECT_EQ(plain.range, LevelRange::med);
    EXPECT_EQ(plain.live, 72.5);
    EXPECT_EQ(plain.clock, "09:05:07");

    // With no weighting bit and no fast bit the content shows C and slow, and a range code of 2 is
    // Hi.
    const SoundLCDContent other(readingWith(0, 2, 88.0), true);
    EXPECT_EQ(other.weighting, FrequencyWeighting::c);
    EXPECT_EQ(other.timeWeighting, TimeWeighting::slow);
    EXPECT_EQ(other.range, LevelRange::hi);
}

// The value shown follows the MAX/MIN display, falling back to the value.
TEST(SoundLCDContent, ValueTextFollowsTheMaxMinDisplay) {
    struct Case {
        const char* name;
        std::uint8_t s1, s2;
        std::optional<double> max, min;
        std::string valueText;
        std::optional<MaxMinDisplay> maxMin;
    };
    // The display code counts only with the mode bit set, and code 0 shows no MAX/MIN. A missing
    // max or min falls back to the value while the chosen display stays.
    const Case cases[] = {
        {"max", maxMinMode, 1 << 2, 101.2, 40.1, "101.2", MaxMinDisplay::max},
        {"min", maxMinMode, 2 << 2, 101.2, 40.1, "40.1", MaxMinDisplay::min},
        {"current", maxMinMode, 3 << 2, 101.2, 40.1, "70.0", MaxMinDisplay::current},
        {"display code 0", maxMinMode, 0, 101.2, 40.1, "70.0", std::nullopt},
        {"max missing", maxMinMode, 1 << 2, std::nullopt, 40.1, "70.0", MaxMinDisplay::max},
        {"display bits without the mode", 0, 1 << 2, 101.2, 40.1, "70.0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundLCDContent content(readingWith(c.s1, c.s2, 70.0, c.max, c.min), true);
        EXPECT_EQ(content.valueText, c.valueText);
        EXPECT_EQ(content.maxMin, c.maxMin);
    }
}

TEST(SoundLCDContent, EveryAnnunciatorHasItsOwnBit) {
    struct Case {
        std::uint8_t s1, s2;
        bool SoundLCDContent::*flag;
    };
    const Case cases[] = {
        {0x01, 0, &SoundLCDContent::recording},  {0x02, 0, &SoundLCDContent::autoPowerOff},
        {0x20, 0, &SoundLCDContent::lowBattery}, {0x40, 0, &SoundLCDContent::under},
        {0x80, 0, &SoundLCDContent::over},       {0, 0x10, &SoundLCDContent::memoryFull},
    };
    const bool SoundLCDContent::*all[] = {&SoundLCDContent::recording,  &SoundLCDContent::autoPowerOff,
                                          &SoundLCDContent::lowBattery, &SoundLCDContent::under,
                                          &SoundLCDContent::over,       &SoundLCDContent::memoryFull};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "s1 " << int(c.s1) << " s2 " << int(c.s2));
        // Each case sets one annunciator bit, and it must turn on exactly its own flag and no
        // other.
        const SoundLCDContent content(readingWith(c.s1, c.s2 | 3, 70.0), true);
        for (const auto flag : all) EXPECT_EQ(content.*flag, flag == c.flag);
    }
}

TEST(SoundLCDContent, MemoryFullOnlyForAModelWithALogger) {
    const auto reading = readingWith(0, 0x10 | 1, 70.0);
    // memoryFull needs both the status bit and a model with a logger.
    EXPECT_TRUE(SoundLCDContent(reading, true).memoryFull);
    const SoundLCDContent withoutLogger(reading, false);
    EXPECT_FALSE(withoutLogger.memoryFull);
    EXPECT_FALSE(withoutLogger.hasLogger);
}

TEST(SoundLCDContent, LoFlagBelowTheRangeFloorOfTheDisplayedValue) {
    struct Case {
        std::uint8_t s2;
        double value;
        bool lo;
    };
    // The floors by range code are below 10 for 0, below 30 for 1 and below 60 for 2. A value
    // exactly at the floor is not lo, and code 3 is never lo.
    const Case cases[] = {
        {0, 9.9, true},  {0, 10.0, false}, {1, 29.9, true}, {1, 30.0, false},
        {2, 59.9, true}, {2, 60.0, false}, {3, 5.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << int(c.s2) << " value " << c.value);
        EXPECT_EQ(SoundLCDContent(readingWith(0, c.s2, c.value), true).lo, c.lo);
    }
    // In MAX mode the shown maximum decides, not the current value.
    EXPECT_FALSE(SoundLCDContent(readingWith(maxMinMode, (1 << 2) | 1, 20.0, 45.0, 20.0), true).lo);
}

TEST(SoundLCDContent, MainViewChoiceOfContent) {
    const auto reading = readingWith(0, 0x10 | 1, 70.0);
    // A disconnected meter or an absent reading gives the placeholder. An unknown model is taken
    // as having a logger, while zvr820K has none, so its memoryFull stays off.
    EXPECT_TRUE(lcdContentFor(false, reading, MeterModel::zvr821).noSignal);
    EXPECT_TRUE(lcdContentFor(true, std::nullopt, MeterModel::zvr821).noSignal);

    const auto unknownModel = lcdContentFor(true, reading, std::nullopt);
    EXPECT_FALSE(unknownModel.noSignal);
    EXPECT_TRUE(unknownModel.hasLogger);
    EXPECT_TRUE(lcdContentFor(true, reading, MeterModel::zvr821).memoryFull);
    EXPECT_FALSE(lcdContentFor(true, reading, MeterModel::zvr820K).memoryFull);
}

}}  // namespace ZVR_UNIT_ID
