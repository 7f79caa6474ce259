/*
 * Tests zone lookup, offsets, local-to-UTC conversion and POSIX rule parsing against fixed
 * expectations and, off Windows, against the C library. The helper utc() turns a civil date and
 * time into seconds. The helper zone() records a failure for an unknown name but returns GMT so
 * that the calling loop keeps going. Most offset cases pair the last second before a transition
 * with the transition instant itself, so an off-by-one in the lookup shows.
 */
#include "localtime/CivilDate.h"
#include "localtime/PosixTzRule.h"
#include "localtime/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace { namespace ZVR_UNIT_ID {

constexpr std::int64_t hour = 3600;

// Days from the civil date times 86400, plus the time of day; local wall times in the gap tests
// are encoded the same way.
std::int64_t utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return CivilDate::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

// EXPECT rather than ASSERT so that one bad name does not stop a table-driven loop.
TimeZone zone(const char* id) {
    auto z = TimeZone::named(id);
    EXPECT_TRUE(z.has_value()) << id;
    return z ? *z : TimeZone::gmt();
}

struct OffsetCase {
    const char* zone;
    std::int64_t at;
    int offset;
};

TEST(TimeZone, OffsetsAcrossTransitionsAndPastTheLastOne) {
    const OffsetCase cases[] = {
        {"Asia/Taipei", utc(2026, 7, 1), 8 * hour},
        {"Asia/Taipei", utc(1970, 1, 1), 8 * hour},
        // Berlin: CEST from 2026-03-29 01:00 UTC to 2026-10-25 01:00 UTC.
        {"Europe/Berlin", utc(2026, 3, 29, 0, 59, 59), 1 * hour},
        {"Europe/Berlin", utc(2026, 3, 29, 1), 2 * hour},
        {"Europe/Berlin", utc(2026, 10, 25, 0, 59, 59), 2 * hour},
        {"Europe/Berlin", utc(2026, 10, 25, 1), 1 * hour},
        // Beyond 2037 only the footer rule speaks.
        {"America/Los_Angeles", utc(2040, 3, 11, 9, 59, 59), -8 * hour},
        {"America/Los_Angeles", utc(2040, 3, 11, 10), -7 * hour},
        {"America/Los_Angeles", utc(2040, 11, 4, 8, 59, 59), -7 * hour},
        {"America/Los_Angeles", utc(2040, 11, 4, 9), -8 * hour},
        {"America/Los_Angeles", utc(2150, 7, 1), -7 * hour},
        // Southern hemisphere: daylight time spans the new year.
        {"Australia/Sydney", utc(2045, 1, 1), 11 * hour},
        {"Australia/Sydney", utc(2045, 7, 1), 10 * hour},
        // IANA's Etc names carry the inverted sign.
        {"Etc/GMT+8", utc(2026, 1, 1), -8 * hour},
        {"Etc/GMT-14", utc(2026, 1, 1), 14 * hour},
        {"Asia/Kolkata", utc(2026, 1, 1), 5 * hour + 1800},
        {"US/Pacific", utc(2026, 7, 1), -7 * hour},
    };
    // Each instant is checked twice: as a whole second, and through the double overload a quarter
    // second later, which must give the same offset.
    for (const auto& c : cases) {
        EXPECT_EQ(zone(c.zone).offsetAtSecond(c.at), c.offset) << c.zone << " at " << c.at;
        EXPECT_EQ(zone(c.zone).offsetAt(static_cast<double>(c.at) + 0.25), c.offset) << c.zone;
    }
}

#ifndef _WIN32
// The C library reads the same TZif files; every zone must agree with it on
// a spread of instants from 1900 to 2100, which covers the transition tables
// and the footer rules of the whole database.
TEST(TimeZone, EveryZoneAgreesWithTheCLibrary) {
    // getenv's result may be overwritten by a later setenv, so the value is copied before the loop
    // changes TZ.
    const char* saved = std::getenv("TZ");
    std::string savedValue = saved ? saved : "";
    int compared = 0;
    for (const std::string& id : TimeZone::identifiers()) {
        TimeZone z = zone(id.c_str());
        // The leading colon makes the C library take the value as a zone name, not as a POSIX rule
        // string.
        setenv("TZ", (":" + id).c_str(), 1);
        // localtime_r need not reread TZ, so tzset is called after every change.
        tzset();
        // Each step adds 37 days and 3607 seconds, so the sampled time of day drifts by 1 h 7 s
        // per sample instead of staying fixed. Over 200 years that gives about 1972 samples per
        // zone.
        for (std::int64_t t = utc(1900, 1, 1); t < utc(2100, 1, 1); t += 86400 * 37 + 3607) {
            auto tt = static_cast<std::time_t>(t);
            std::tm tm{};
            ASSERT_NE(localtime_r(&tt, &tm), nullptr);
            // tm_gmtoff is the C library's offset east of UTC in seconds, the same sign as
            // offsetAtSecond.
            ASSERT_EQ(z.offsetAtSecond(t), tm.tm_gmtoff) << id << " at " << t;
            ++compared;
        }
    }
    // Puts TZ back as it was, including unset, and rereads it so later tests see the original
    // zone.
    if (saved) setenv("TZ", savedValue.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // At about 1972 samples per zone and more than 400 zones, a full run passes 500000; a smaller
    // count means zones were skipped.
    EXPECT_GT(compared, 500000);
}
#endif

// A link reports its own name and compares unequal to its target, yet every offset sampled every
// 11 days over ten years matches.
TEST(TimeZone, LinksKeepTheirOwnNameAndShareTheRules) {
    TimeZone link = zone("US/Pacific");
    TimeZone target = zone("America/Los_Angeles");
    EXPECT_EQ(link.identifier(), "US/Pacific");
    EXPECT_FALSE(link == target);
    for (std::int64_t t = utc(2020, 1, 1); t < utc(2030, 1, 1); t += 86400 * 11) {
        ASSERT_EQ(link.offsetAtSecond(t), target.offsetAtSecond(t));
    }
}

// Rejected names are: empty, unknown, wrongly cased, padded, and fixed offsets that are malformed
// (one-digit hour, hour over 18, minutes of 60, a colon, a wrong sign character). Database file
// names that are not zones are rejected too.
TEST(TimeZone, UnknownNamesAreAbsent) {
    for (const char* id : {"", "Mars/Olympus", "asia/taipei", "Asia/Taipei ", "GMT+8", "GMT+1900", "GMT+0860",
                           "GMT+08:00", "GMT*0800", "posixrules", "localtime", "zone.tab"}) {
        EXPECT_FALSE(TimeZone::named(id).has_value()) << id;
    }
}

struct FixedCase {
    int seconds;
    const char* identifier;
};

// Fixed zones are named GMT±HHMM, and zero is plain GMT. Each identifier must parse back to an
// equal zone with the same offset.
TEST(TimeZone, FixedZonesRoundTripThroughTheirIdentifiers) {
    const FixedCase cases[] = {
        {0, "GMT"},           {8 * hour, "GMT+0800"},         {-(3 * hour + 1800), "GMT-0330"},
        {5 * hour + 2700, "GMT+0545"}, {18 * hour, "GMT+1800"}, {-18 * hour, "GMT-1800"},
        {-60, "GMT-0001"},
    };
    for (const auto& c : cases) {
        auto z = TimeZone::fixed(c.seconds);
        ASSERT_TRUE(z.has_value()) << c.seconds;
        EXPECT_EQ(z->identifier(), c.identifier);
        EXPECT_TRUE(z->isFixed());
        auto back = TimeZone::named(z->identifier());
        ASSERT_TRUE(back.has_value()) << c.identifier;
        EXPECT_EQ(back->offsetAtSecond(utc(2026, 7, 1)), c.seconds);
        EXPECT_TRUE(*back == *z);
    }
    // A two-digit hour is accepted and normalized to four digits; a zero offset of either sign
    // normalizes to GMT.
    EXPECT_EQ(TimeZone::named("GMT+08")->identifier(), "GMT+0800");
    EXPECT_EQ(TimeZone::named("GMT-00")->identifier(), "GMT");
    // Offsets beyond ±18 h, or not a whole number of minutes, give no zone. A single minute (−60)
    // is accepted.
    EXPECT_FALSE(TimeZone::fixed(18 * hour + 60).has_value());
    EXPECT_FALSE(TimeZone::fixed(30).has_value());
}

TEST(TimeZone, LocalTimesInGapsMoveForwardAndOverlapsTakeTheEarlierInstant) {
    TimeZone berlin = zone("Europe/Berlin");
    // Wall times are encoded exactly like UTC seconds, so secondOfLocal receives the local clock
    // reading as a count of seconds.
    auto local = [](int y, int mo, int d, int h, int mi) { return utc(y, mo, d, h, mi); };
    // 02:30 does not exist on 2026-03-29: read with +01:00 it is 01:30 UTC = 03:30 CEST.
    EXPECT_EQ(berlin.secondOfLocal(local(2026, 3, 29, 2, 30)), utc(2026, 3, 29, 1, 30));
    // 02:30 happens twice on 2026-10-25: first in CEST (00:30 UTC).
    EXPECT_EQ(berlin.secondOfLocal(local(2026, 10, 25, 2, 30)), utc(2026, 10, 25, 0, 30));
    // 03:00 on the fall-back day occurs only once, in CET, so it maps to 02:00 UTC.
    EXPECT_EQ(berlin.secondOfLocal(local(2026, 10, 25, 3, 0)), utc(2026, 10, 25, 2, 0));
    EXPECT_EQ(berlin.secondOfLocal(local(2026, 7, 1, 12, 0)), utc(2026, 7, 1, 10, 0));
    TimeZone la = zone("America/Los_Angeles");
    // LA's 02:15 falls in the spring gap; read with −8 h, it is 10:15 UTC. The 01:15 in the autumn
    // overlap takes the earlier, −7 h instant, 08:15 UTC.
    EXPECT_EQ(la.secondOfLocal(local(2040, 3, 11, 2, 15)), utc(2040, 3, 11, 10, 15));
    EXPECT_EQ(la.secondOfLocal(local(2040, 11, 4, 1, 15)), utc(2040, 11, 4, 8, 15));
    // In a −3:30 fixed zone, local 0 is 12600 seconds UTC.
    EXPECT_EQ(TimeZone::fixed(-12600)->secondOfLocal(0), 12600);
}

struct RuleCase {
    const char* rule;
    std::int64_t at;
    int offset;
};

// A POSIX offset is hours west of UTC, so "3" gives −3 h and "-1" gives +1 h. Angle brackets allow
// names with signs and digits.
TEST(PosixTzRule, EvaluatesTheRuleForms) {
    const RuleCase cases[] = {
        {"<-03>3", utc(2030, 1, 1), -3 * hour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2030, 3, 31, 0, 59, 59), 1 * hour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2030, 3, 31, 1), 2 * hour},
        // A time beyond 24 h: 26:00 on the fourth Thursday (March 28) is March 29, 02:00.
        {"IST-2IDT,M3.4.4/26,M10.5.0", utc(2030, 3, 28, 23, 59, 59), 2 * hour},
        {"IST-2IDT,M3.4.4/26,M10.5.0", utc(2030, 3, 29, 0), 3 * hour},
        // Permanent daylight time, written as a change at the very end of the year.
        {"EST5EDT,0/0,J365/25", utc(2030, 1, 1, 2), -4 * hour},
        {"EST5EDT,0/0,J365/25", utc(2030, 12, 31, 23), -4 * hour},
        // A southern rule: daylight time spans the new year.
        {"<+13>-13<+14>,M9.5.0,M4.1.0/3", utc(2030, 1, 15), 14 * hour},
        {"<+13>-13<+14>,M9.5.0,M4.1.0/3", utc(2030, 6, 15), 13 * hour},
        {"XXX-5:30", utc(2030, 6, 15), 5 * hour + 1800},
        {"AAA3BBB,J60/2,J300/2", utc(2032, 3, 1, 4, 59, 59), -3 * hour},  // J60 is March 1 even in a leap year
        {"AAA3BBB,J60/2,J300/2", utc(2032, 3, 1, 5), -2 * hour},
    };
    for (const auto& c : cases) {
        auto rule = PosixTzRule::parse(c.rule);
        ASSERT_TRUE(rule.has_value()) << c.rule;
        EXPECT_EQ(rule->offsetAt(c.at), c.offset) << c.rule << " at " << c.at;
    }
    // Rejected: a name shorter than three letters, a missing offset, a start without an end, month
    // 13, week 6, Julian day 0, trailing characters, and an unclosed angle bracket.
    for (const char* bad :
         {"", "AB-1", "CET", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
          "CET-1CEST,J0,J100", "CET-1CEST,M3.5.0,M10.5.0/3x", "<+13-13"}) {
        EXPECT_FALSE(PosixTzRule::parse(bad).has_value()) << bad;
    }
}

TEST(TimeZone, DatabaseVersionIsThatOfTheEmbeddedData) {
    EXPECT_FALSE(TimeZone::databaseVersion().empty());
    // The version must start with a digit, and the embedded data must list more than 400
    // identifiers.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(TimeZone::databaseVersion()[0])));
    EXPECT_GT(TimeZone::identifiers().size(), 400u);
}

}}  // namespace ZVR_UNIT_ID
