/*
 * Tests Calendar's conversions between instants and DateComponents in named zones. It covers the
 * rejection of out-of-range fields, how wall times in daylight gaps and overlaps resolve, round
 * trips over two years in zones with unusual offsets, and the calendar LocalTime hands out. utc()
 * builds each expected instant from civil UTC fields, so every case states its UTC instant
 * directly.
 */
#include "localtime/Calendar.h"

#include "localtime/CivilDate.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

double utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // Seconds since 1970 UTC: utc(1970, 1, 2, 1) = 86400 + 3600 = 90000.
    return static_cast<double>(CivilDate::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

Calendar calendarIn(const char* id) { return Calendar(*TimeZone::named(id)); }

TEST(Calendar, RefusesFieldsOutsideTheirRange) {
    Calendar cal = calendarIn("Asia/Taipei");
    // Each row breaks one rule: 2026 and 2100 are not leap years, a month or day lies past its
    // range, the hour is 24 or -1, the minute or second is 60, or the nanoseconds fall outside
    // 0..999999999.
    const DateComponents bad[] = {
        {2026, 2, 29, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0},  {2026, 2, 31, 0, 0, 0, 0},
        {2100, 2, 29, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},   {2026, 13, 1, 0, 0, 0, 0},
        {2026, 1, 0, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0, 0},  {2026, 1, 1, -1, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0},  {2026, 1, 1, 0, 0, 0, 1000000000},
        {2026, 1, 1, 0, 0, 0, -1},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(cal.date(c).has_value()) << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                              << ":" << c.minute << ":" << c.second << "." << c.nanosecond;
    }
    // Taipei is UTC+8 all year, so 08:00 local is midnight UTC; 2000 is a leap year even though it
    // is divisible by 100.
    EXPECT_EQ(cal.date({2024, 2, 29, 8, 0, 0, 0}), utc(2024, 2, 29));
    EXPECT_EQ(cal.date({2000, 2, 29, 8, 0, 0, 0}), utc(2000, 2, 29));
}

struct LocalCase {
    const char* zone;
    DateComponents local;
    double instant;
};

TEST(Calendar, GapsMoveForwardAndOverlapsTakeTheEarlierInstant) {
    // Berlin springs forward at 01:00 UTC on 2026-03-29, so 02:30 does not exist and becomes 03:30
    // CEST, which is 01:30 UTC. In October 02:30 happens twice, and the CEST reading, 00:30 UTC,
    // is chosen. The 2040 Los Angeles cases fall after 2037, where the footer rule applies.
    const LocalCase cases[] = {
        {"Europe/Berlin", {2026, 3, 29, 2, 30, 0, 0}, utc(2026, 3, 29, 1, 30)},   // gap: 03:30 CEST
        {"Europe/Berlin", {2026, 3, 29, 3, 0, 0, 0}, utc(2026, 3, 29, 1, 0)},
        {"Europe/Berlin", {2026, 10, 25, 2, 30, 0, 0}, utc(2026, 10, 25, 0, 30)},  // overlap: CEST
        {"Europe/Berlin", {2026, 10, 25, 1, 59, 59, 0}, utc(2026, 10, 24, 23, 59, 59)},
        {"Europe/Berlin", {2026, 10, 25, 3, 0, 0, 0}, utc(2026, 10, 25, 2, 0)},
        {"America/Los_Angeles", {2040, 3, 11, 2, 30, 0, 0}, utc(2040, 3, 11, 10, 30)},
        {"America/Los_Angeles", {2040, 11, 4, 1, 30, 0, 0}, utc(2040, 11, 4, 8, 30)},
        {"Asia/Taipei", {2026, 11, 19, 9, 0, 0, 250000000}, utc(2026, 11, 19, 1) + 0.25},
    };
    for (const auto& c : cases) {
        auto got = calendarIn(c.zone).date(c.local);
        ASSERT_TRUE(got.has_value()) << c.zone;
        EXPECT_DOUBLE_EQ(*got, c.instant) << c.zone << " " << c.local.hour << ":" << c.local.minute;
    }
    // The gap's time reads back as the shifted wall-clock time.
    auto shifted = calendarIn("Europe/Berlin").components(utc(2026, 3, 29, 1, 30));
    EXPECT_EQ(shifted, (DateComponents{2026, 3, 29, 3, 30, 0, 0}));
}

TEST(Calendar, ComponentsRoundTripThroughDates) {
    for (const char* id : {"Europe/Berlin", "Australia/Lord_Howe", "America/St_Johns", "GMT+0545"}) {
        Calendar cal = calendarIn(id);
        // Steps of 7.3 hours from a 0.125 s start reach many different minutes and keep a
        // sub-second part to round-trip.
        for (double t = utc(2025, 1, 1) + 0.125; t < utc(2027, 1, 1); t += 3600 * 7.3) {
            DateComponents c = cal.components(t);
            auto back = cal.date(c);
            ASSERT_TRUE(back.has_value()) << id;
            // Only an overlap's later half may come back as its earlier twin.
            double diff = t - *back;
            // 3600 is the repeated hour in Berlin or St. John's; 1800 is Lord Howe's half-hour
            // shift back.
            EXPECT_TRUE(std::abs(diff) < 1e-6 || diff == 3600 || diff == 1800) << id << " at " << t;
        }
    }
}

TEST(Calendar, LocalTimeCalendarTakesTheGivenZone) {
    auto zone = *TimeZone::named("Asia/Taipei");
    Calendar cal = LocalTime::calendar(zone);
    EXPECT_EQ(cal.timeZone().identifier(), "Asia/Taipei");
    // Instant 0 is 1970-01-01 00:00 UTC, which is 08:00 in Taipei.
    EXPECT_EQ(cal.components(0), (DateComponents{1970, 1, 1, 8, 0, 0, 0}));
    EXPECT_EQ(Calendar::localeIdentifier, "en_US_POSIX");
}

}}  // namespace ZVR_UNIT_ID
