#include "common/Environment.h"
#include "localtime/LocalTime.h"
#include "localtime/TimeZoneSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace { namespace ZVR_UNIT_ID {

// Under Wine the zone key follows the host's rules, not its names, so only
// the real calls' plumbing is checked here; the decisions are tested natively.
TEST(LocalTimeOnWindows, ResolvesInstallsAndFormats) {
    Environment::setVariable("TZ", std::nullopt);
    auto system = TimeZoneSystem::platform();
    auto info = system->dynamicTimeZoneInformation();
    ASSERT_NE(info.result, TimeZoneSystem::timeZoneIdInvalid);
    EXPECT_FALSE(info.zone.keyName.empty());

    LocalTime::InstallReport report = LocalTime::install(LocalTime::InstallOptions::all);
    LocalTime::Resolution resolution = LocalTime::resolution();
    EXPECT_EQ(resolution.windowsKey, info.zone.keyName);
    EXPECT_EQ(report.timeZoneCurrent, report.applied.identifier());
    EXPECT_EQ(report.timeZoneAutoupdating, report.applied.identifier()) << report.description();
    EXPECT_FALSE(Environment::variable("TZ").has_value());  // put back as it was: unset

    // The resolved zone agrees with Windows' own local time now.
    double now = system->now();
    auto local = TimeZoneSystem::secondsOf(system->localTime());
    auto utc = TimeZoneSystem::secondsOf(system->systemTime());
    ASSERT_TRUE(local && utc);
    int windowsOffset = static_cast<int>(std::lround((*local - *utc) / 900.0)) * 900;
    EXPECT_EQ(LocalTime::currentZone().offsetAt(now), windowsOffset) << resolution.description();

    std::string text = LocalTime::format(1.5e9, LocalTime::Style::iso8601);
    EXPECT_EQ(LocalTime::parse(text), 1.5e9) << text;
    LocalTime::WallClock wall = LocalTime::wallClock(now);
    EXPECT_GE(wall.year, 2020);
}

TEST(LocalTimeOnWindows, ZoneRulesOfTheActiveKeyAnswerForOtherYears) {
    auto system = TimeZoneSystem::platform();
    auto info = system->dynamicTimeZoneInformation();
    ASSERT_NE(info.result, TimeZoneSystem::timeZoneIdInvalid);
    auto local = system->localTimeInZone(info.zone, TimeZoneSystem::systemTimeOf(2000000000));
    ASSERT_TRUE(local.has_value());
    auto seconds = TimeZoneSystem::secondsOf(*local);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_LE(std::abs(*seconds - 2000000000), 14 * 3600);
    EXPECT_TRUE(system->enumDynamicTimeZoneInformation(0).has_value());
}

}}  // namespace ZVR_UNIT_ID
