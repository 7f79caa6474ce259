/*
 * Checks that a DateFormatter writes its pattern in the zone it was given, and that
 * LocalTime::dateFormatter gives a zone off the safe list a fixed GMT zone instead.
 */
#include "localtime/DateFormatter.h"

#include "localtime/CivilDate.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

double utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return static_cast<double>(CivilDate::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

TEST(DateFormatter, WritesItsFixedPattern) {
    // Taipei is +08:00, so 01:02:03 UTC prints as 09:02:03. The .0456 fraction prints as 045
    // because milliseconds are cut rather than rounded, and the doubled quote inside a literal
    // gives one apostrophe.
    DateFormatter f("yyyy-MM-dd'T'HH:mm:ss.SSSxxx 'o''clock'", *TimeZone::named("Asia/Taipei"));
    EXPECT_EQ(f.string(utc(2026, 11, 19, 1, 2, 3) + 0.0456), "2026-11-19T09:02:03.045+08:00 o'clock");
    EXPECT_EQ(DateFormatter("d/M/y H", *TimeZone::named("GMT")).string(utc(2026, 1, 5, 7)), "5/1/2026 7");
}

TEST(DateFormatter, LocalTimeHandsItTheFormatterSafeZone) {
    // Etc/UTC is not on the formatters' safe list, so it becomes the fixed GMT.
    auto f = LocalTime::dateFormatter("HH:mm", *TimeZone::named("Etc/UTC"));
    EXPECT_EQ(f.timeZone().identifier(), "GMT");
    EXPECT_EQ(LocalTime::dateFormatter("HH:mm", *TimeZone::named("Asia/Taipei")).timeZone().identifier(),
              "Asia/Taipei");
}

}}  // namespace ZVR_UNIT_ID
