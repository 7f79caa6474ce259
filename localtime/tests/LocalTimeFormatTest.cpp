/*
 * Tests LocalTime::format in each of its nine styles, LocalTime::parse on the ISO forms, civilTime
 * and the FieldDigits helpers. Instants are seconds since 1970 UTC, built by utc(), and each case
 * pairs one instant with a zone and the exact text expected. The cases cover daylight-saving gaps
 * and overlaps, negative and fractional instants, years outside four digits, and offsets with
 * seconds. The round-trip tests then require every ISO text to parse back to the instant it was
 * written from, within a microsecond.
 */
#include "localtime/CivilDate.h"
#include "localtime/FieldDigits.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using LocalTime::Style;

// Builds a UTC instant as days since 1970-01-01 times 86400 plus the time of day, so utc(1970, 1,
// 2, 1) is 86400 + 3600 = 90000.
double utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return static_cast<double>(CivilDate::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

// Dereferences the lookup unchecked, so every zone name used in these cases must be one that
// TimeZone::named knows.
TimeZone zone(const char* id) { return *TimeZone::named(id); }

// One instant in one zone, with the text expected for each of the nine styles.
struct StyleCase {
    double instant;
    const char* zone;
    const char* texts[9];  // in the order of LocalTime::Style
};

TEST(LocalTimeFormat, EveryStyleInSeveralZones) {
    // The Berlin cases straddle both 2026 changes. One millisecond before 01:00 UTC on 29 March
    // reads 01:59:59.999+01:00, and 01:00 UTC reads 03:00:00+02:00, so no 02:xx time appears. On
    // 25 October, 00:30 and 01:30 UTC both read 02:30:00 and differ only in their +02:00 and
    // +01:00 offsets. Los Angeles at 07:59:59 UTC on 1 January 2041 is still 31 December locally,
    // while the last style writes the UTC date with Z.
    const StyleCase cases[] = {
        {utc(2026, 11, 19, 1, 2, 3) + 0.045, "Asia/Taipei",
         {"2026-11-19 09:02:03", "2026-11-19 09:02:03.045", "2026-11-19", "09:02:03", "09:02:03.045",
          "20261119_090203", "2026-11-19T09:02:03+08:00", "2026-11-19T09:02:03.045+08:00",
          "2026-11-19T01:02:03.045Z"}},
        {utc(2026, 3, 29, 0, 59, 59) + 0.999, "Europe/Berlin",
         {"2026-03-29 01:59:59", "2026-03-29 01:59:59.999", "2026-03-29", "01:59:59", "01:59:59.999",
          "20260329_015959", "2026-03-29T01:59:59+01:00", "2026-03-29T01:59:59.999+01:00",
          "2026-03-29T00:59:59.999Z"}},
        {utc(2026, 3, 29, 1), "Europe/Berlin",
         {"2026-03-29 03:00:00", "2026-03-29 03:00:00.000", "2026-03-29", "03:00:00", "03:00:00.000",
          "20260329_030000", "2026-03-29T03:00:00+02:00", "2026-03-29T03:00:00.000+02:00",
          "2026-03-29T01:00:00.000Z"}},
        {utc(2026, 10, 25, 0, 30), "Europe/Berlin",
         {"2026-10-25 02:30:00", "2026-10-25 02:30:00.000", "2026-10-25", "02:30:00", "02:30:00.000",
          "20261025_023000", "2026-10-25T02:30:00+02:00", "2026-10-25T02:30:00.000+02:00",
          "2026-10-25T00:30:00.000Z"}},
        {utc(2026, 10, 25, 1, 30), "Europe/Berlin",
         {"2026-10-25 02:30:00", "2026-10-25 02:30:00.000", "2026-10-25", "02:30:00", "02:30:00.000",
          "20261025_023000", "2026-10-25T02:30:00+01:00", "2026-10-25T02:30:00.000+01:00",
          "2026-10-25T01:30:00.000Z"}},
        {utc(2040, 7, 4, 19, 0, 0) + 0.123, "America/Los_Angeles",
         {"2040-07-04 12:00:00", "2040-07-04 12:00:00.123", "2040-07-04", "12:00:00", "12:00:00.123",
          "20400704_120000", "2040-07-04T12:00:00-07:00", "2040-07-04T12:00:00.123-07:00",
          "2040-07-04T19:00:00.123Z"}},
        {utc(2041, 1, 1, 7, 59, 59), "America/Los_Angeles",
         {"2040-12-31 23:59:59", "2040-12-31 23:59:59.000", "2040-12-31", "23:59:59", "23:59:59.000",
          "20401231_235959", "2040-12-31T23:59:59-08:00", "2040-12-31T23:59:59.000-08:00",
          "2041-01-01T07:59:59.000Z"}},
        {utc(2026, 1, 1), "GMT-0330",
         {"2025-12-31 20:30:00", "2025-12-31 20:30:00.000", "2025-12-31", "20:30:00", "20:30:00.000",
          "20251231_203000", "2025-12-31T20:30:00-03:30", "2025-12-31T20:30:00.000-03:30",
          "2026-01-01T00:00:00.000Z"}},
    };
    // Casting 0 to 8 onto Style assumes the enum's nine values run in the same order as texts, so
    // adding or reordering a style means updating every row.
    for (const auto& c : cases) {
        for (int s = 0; s < 9; ++s) {
            EXPECT_EQ(LocalTime::format(c.instant, static_cast<Style>(s), zone(c.zone)), c.texts[s])
                << c.zone << " style " << s;
        }
    }
}

struct TextCase {
    double instant;
    Style style;
    const char* zone;
    const char* text;
};

TEST(LocalTimeFormat, EdgesOfTheFields) {
    // The -0.5 case shows the fraction is floored, so half a second before 1970 is 23:59:59.500 of
    // the day before. Years past 9999 grow to five digits, which makes the file stamp's date nine
    // digits long, and year 812 is zero-padded to four. Etc/GMT+8 lies eight hours west and is
    // written -08:00.
    const TextCase cases[] = {
        {0, Style::dateTime, "GMT", "1970-01-01 00:00:00"},
        {0, Style::fileStamp, "GMT", "19700101_000000"},
        {0, Style::iso8601UTC, "Asia/Taipei", "1970-01-01T00:00:00.000Z"},
        {0, Style::iso8601, "Asia/Taipei", "1970-01-01T08:00:00+08:00"},
        {-0.5, Style::dateTimeMillis, "GMT", "1969-12-31 23:59:59.500"},
        {1.9996, Style::timeMillis, "GMT", "00:00:01.999"},   // truncated, not rounded up
        {1.9999996, Style::timeMillis, "GMT", "00:00:02.000"},  // the microsecond rounds first
        {utc(10000, 1, 1), Style::dateTime, "GMT", "10000-01-01 00:00:00"},
        {utc(10000, 1, 1), Style::fileStamp, "GMT", "100000101_000000"},
        {utc(812, 5, 6), Style::date, "GMT", "0812-05-06"},
        {utc(2026, 6, 1), Style::iso8601, "Asia/Kolkata", "2026-06-01T05:30:00+05:30"},
        {utc(2026, 6, 1), Style::iso8601, "Etc/GMT+8", "2026-05-31T16:00:00-08:00"},
        {utc(2026, 6, 1), Style::iso8601, "GMT+0800", "2026-06-01T08:00:00+08:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalTime::format(c.instant, c.style, zone(c.zone)), c.text) << c.text;
    }
}

TEST(LocalTimeFormat, PaddingAndOffsetTexts) {
    // zeroPadded pads the digits after the sign up to the width, so -5 at width 2 is -05. A wider
    // number is never cut, width 0 still gives one digit, and INT64_MIN, whose magnitude has no
    // positive int64, prints in full.
    EXPECT_EQ(FieldDigits::zeroPadded(-5, 2), "-05");
    EXPECT_EQ(FieldDigits::zeroPadded(7, 3), "007");
    EXPECT_EQ(FieldDigits::zeroPadded(12345, 4), "12345");
    EXPECT_EQ(FieldDigits::zeroPadded(0, 0), "0");
    EXPECT_EQ(FieldDigits::zeroPadded(INT64_MIN, 2), "-9223372036854775808");
    EXPECT_EQ(FieldDigits::offsetText(0), "+00:00");
    EXPECT_EQ(FieldDigits::offsetText(-(5 * 3600 + 30 * 60)), "-05:30");
    EXPECT_EQ(FieldDigits::offsetText(-(3 * 3600 + 30 * 60)), "-03:30");
    EXPECT_EQ(FieldDigits::offsetText(8 * 3600 + 59), "+08:00");  // seconds dropped
    // The sign is kept even when no whole minute remains, so 59 seconds west is -00:00; leftover
    // seconds are cut toward zero, not rounded.
    EXPECT_EQ(FieldDigits::offsetText(-59), "-00:00");
}

TEST(LocalTimeFormat, CivilTimeGivesTheWeekdayAndOffset) {
    auto c = LocalTime::civilTime(utc(2026, 11, 19, 1, 2, 3) + 0.5, zone("Asia/Taipei"));
    // The WallClock fields run year, month, day, hour, minute, second, millisecond, weekday; the
    // half second becomes 500 ms.
    EXPECT_EQ(c.wallClock, (LocalTime::WallClock{2026, 11, 19, 9, 2, 3, 500, 4}));  // a Thursday
    EXPECT_EQ(c.offsetSeconds, 8 * 3600);
    // Thursday comes out as weekday 4 and Wednesday as 3.
    EXPECT_EQ(LocalTime::civilTime(-1, zone("GMT")).wallClock.weekday, 3);  // 1969-12-31, a Wednesday
    EXPECT_EQ(c.wallClock.description(), "2026-11-19 09:02:03.500");
    // dateComponents carries the fraction in nanoseconds, so 500 ms becomes 500000000, while
    // description prints milliseconds.
    EXPECT_EQ(c.wallClock.dateComponents(), (DateComponents{2026, 11, 19, 9, 2, 3, 500000000}));
}

struct ParseCase {
    const char* text;
    // An empty instant means parse must reject the text.
    std::optional<double> instant;
};

TEST(LocalTimeParse, AcceptsTheIsoFormsWithAZoneAndNothingElse) {
    // 01:00 UTC on 19 November, which is 09:00 in a +08:00 text; most accepted cases spell this
    // same instant in different ways.
    const double nine = utc(2026, 11, 19, 1);
    // Accepted: T, t or a space between date and time; Z or z; offsets written +hh:mm, +hhmm or
    // +hh, up to 18 hours; and a fraction after a point or comma, down to nanoseconds. Day 30 of
    // February rolls into 2 March, and second 60 rolls into the next minute. Rejected: no zone, no
    // seconds, fields out of range, any leading or trailing space, a one-digit offset hour or
    // minute, a bare point, other separators, years not of four digits, a non-ASCII Z, and the
    // empty string.
    const ParseCase cases[] = {
        {"2026-11-19T09:00:00+08:00", nine},
        {"2026-11-19 01:00:00Z", nine},
        {"2026-11-19t01:00:00z", nine},
        {"2026-11-19T09:00:00.5+0800", nine + 0.5},
        {"2026-11-19t09:00:00,5+08", nine + 0.5},
        {"2026-11-19T01:00:00.123456789Z", nine + 0.123456789},
        {"2026-11-19T00:00:00-01:00", nine},
        {"2026-11-19T09:00:00+18:00", nine - 10 * 3600},
        {"2025-02-30T00:00:00Z", utc(2025, 3, 2)},  // not checked against the month
        {"2026-12-31T23:59:60Z", utc(2027, 1, 1)},
        {"1969-12-31T23:59:59.5Z", -0.5},
        {"2026-11-19T09:00:00", std::nullopt},
        {"2026-11-19T09:00+08:00", std::nullopt},
        {"2026-11-19T09:00:00+19:00", std::nullopt},
        {"2026-11-19T09:00:00+08:60", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-00-01T00:00:00Z", std::nullopt},
        {"2026-01-32T00:00:00Z", std::nullopt},
        {"2026-01-00T00:00:00Z", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T00:60:00Z", std::nullopt},
        {"2026-01-01T00:00:61Z", std::nullopt},
        {"2026-11-19T09:00:00+08:00 ", std::nullopt},
        {"2026-11-19T09:00:00Z ", std::nullopt},
        {"2026-11-19T09:00:00+08 ", std::nullopt},
        {" 2026-11-19T09:00:00Z", std::nullopt},
        {"2026-11-19T09:00:00.Z", std::nullopt},
        {"2026-11-19T09:00:00+8:00", std::nullopt},
        {"2026-11-19T09:00:00+08:0", std::nullopt},
        {"2026-11-19T09:00:00+08:", std::nullopt},
        {"2026-11-19_09:00:00Z", std::nullopt},
        {"26-11-19T09:00:00Z", std::nullopt},
        {"12026-11-19T09:00:00Z", std::nullopt},
        {"2026-11-19T09:00:00\xef\xbc\xba", std::nullopt},  // a full-width Z
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = LocalTime::parse(c.text);
        // ASSERT stops the test when presence disagrees, so *got and *c.instant are read only when
        // both hold a value; the 1e-6 tolerance absorbs fractions that a double cannot hold
        // exactly.
        ASSERT_EQ(got.has_value(), c.instant.has_value()) << c.text;
        if (got) {
            EXPECT_NEAR(*got, *c.instant, 1e-6) << c.text;
        }
    }
}

TEST(LocalTimeParse, ReadsBackWhatTheIsoStylesWrite) {
    for (const char* id : {"Asia/Taipei", "Europe/Berlin", "America/Los_Angeles", "GMT-0330"}) {
        // A step of 3.7 days is 3 days and 16.8 hours. It gives about 99 instants per zone through
        // 2026, at shifting times of day, crossing the Berlin and Los Angeles daylight changes.
        // The 0.25 start gives every instant a 250 ms fraction.
        for (double t = utc(2026, 1, 1) + 0.25; t < utc(2027, 1, 1); t += 86400 * 3.7) {
            for (Style style : {Style::iso8601Millis, Style::iso8601UTC}) {
                auto back = LocalTime::parse(LocalTime::format(t, style, zone(id)));
                // ASSERT rather than EXPECT, because the next line dereferences the result.
                ASSERT_TRUE(back.has_value());
                EXPECT_NEAR(*back, t, 1e-6) << id;
            }
        }
    }
}

// The ISO texts name the instant they were written from, also where the
// zone's offset has seconds that the text drops, and far from 1970, where
// the double read back from a millisecond lies just below it.
TEST(LocalTimeFormat, IsoTextsReadBackAsTheInstantTheyWereWrittenFrom) {
    struct Case {
        const char* instant;
        const char* zone;
        Style style;
        const char* text;
    };
    // The formatter moves the wall clock by the same whole-minute offset it writes. London's
    // -00:01:15 in year 1 turns 00:01:15 UTC into 00:00:15-00:01, Amsterdam's +01:19 turns 12:00
    // into 13:19:00, and Monrovia's -00:44 turns midnight into 23:16:00 the day before, so each
    // text parses back to its instant.
    const Case cases[] = {
        {"0001-01-01T00:01:15Z", "Europe/London", Style::iso8601, "0001-01-01T00:00:15-00:01"},  // -00:01:15
        {"1920-06-01T12:00:00.125Z", "Europe/Amsterdam", Style::iso8601Millis, "1920-06-01T13:19:00.125+01:19"},
        {"1960-01-01T00:00:00Z", "Africa/Monrovia", Style::iso8601, "1959-12-31T23:16:00-00:44"},
        {"7333-05-17T03:41:09.123+08:00", "Asia/Taipei", Style::iso8601Millis, "7333-05-17T03:41:09.123+08:00"},
        {"9999-12-31T23:59:59.001Z", "GMT", Style::iso8601UTC, "9999-12-31T23:59:59.001Z"},
        {"2026-11-19T01:02:03.045Z", "Asia/Taipei", Style::iso8601Millis, "2026-11-19T09:02:03.045+08:00"},
    };
    for (const Case& c : cases) {
        // Every input here is a valid ISO text, so parse is dereferenced unchecked.
        const double instant = *LocalTime::parse(c.instant);
        const std::string text = LocalTime::format(instant, c.style, zone(c.zone));
        EXPECT_EQ(text, c.text) << c.instant;
        // Formatting the parsed text again must reproduce it, which holds only if parse gives back
        // the millisecond the formatter used.
        EXPECT_EQ(LocalTime::format(*LocalTime::parse(text), c.style, zone(c.zone)), text) << c.instant;
    }
}

}}  // namespace ZVR_UNIT_ID
