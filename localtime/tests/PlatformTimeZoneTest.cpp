/*
 * Checks that local-time resolution follows the TZ variable on the native platform. Each case sets
 * TZ, refreshes, and compares the resolved zone, its source, the Windows key and the current zone.
 * The fixture saves TZ before each test and restores it afterwards. It also calls
 * useSystemForTesting(nullptr) in both SetUp and TearDown, so each test starts and ends with the
 * same setting.
 */
#include "common/Environment.h"
#include "localtime/LocalTime.h"
#include "localtime/TimeZoneSystem.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

// Natively the platform plays a Windows set to the zone TZ names, so that
// code above the zone resolution runs in a chosen zone (set TZ, then refresh).
class PlatformTimeZone : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept as an optional so that an unset TZ is put back unset, not as an empty string.
        savedTz_ = Environment::variable("TZ");
        LocalTime::useSystemForTesting(nullptr);
    }
    void TearDown() override {
        Environment::setVariable("TZ", savedTz_);
        LocalTime::useSystemForTesting(nullptr);
    }

private:
    std::optional<std::string> savedTz_;
};

struct HostCase {
    std::optional<std::string> tz;
    const char* zone;
    LocalTime::Source source;
    const char* key;
};

TEST_F(PlatformTimeZone, FollowsTz) {
    // An unset TZ and an unknown name both give Etc/UTC with the key UTC. A leading colon is
    // dropped from the name. Toronto is the one case expected to come through the ICU source, with
    // the IANA name as its key.
    const HostCase cases[] = {
        {std::nullopt, "Etc/UTC", LocalTime::Source::windowsKeyTable, "UTC"},
        {"Asia/Taipei", "Asia/Taipei", LocalTime::Source::windowsKeyTable, "Taipei Standard Time"},
        {":Europe/Berlin", "Europe/Berlin", LocalTime::Source::windowsKeyTable, "W. Europe Standard Time"},
        {"America/Toronto", "America/Toronto", LocalTime::Source::windowsKeyICU, "America/Toronto"},
        {"Nowhere/Special", "Etc/UTC", LocalTime::Source::windowsKeyTable, "UTC"},
    };
    for (const auto& c : cases) {
        Environment::setVariable("TZ", c.tz);
        LocalTime::Resolution r = LocalTime::refresh();
        EXPECT_EQ(r.zone.identifier(), c.zone) << r.description();
        EXPECT_EQ(r.source, c.source) << r.description();
        EXPECT_EQ(r.windowsKey, c.key);
        EXPECT_EQ(r.upcomingMismatchSamples, 0);
        EXPECT_EQ(LocalTime::currentZone().identifier(), c.zone);
    }
}

TEST_F(PlatformTimeZone, InstallsAndTellsTheWallClock) {
    Environment::setVariable("TZ", "Asia/Taipei");
    auto report = LocalTime::install(LocalTime::InstallOptions::all);
    // The description must contain this marker when every option was applied.
    EXPECT_NE(report.description().find("（全部跟上）"), std::string::npos) << report.description();
    EXPECT_EQ(Environment::variable("TZ"), "Asia/Taipei");
    // Instant 0 read at Taipei's +8 h is 08:00 on 1970-01-01.
    EXPECT_EQ(LocalTime::wallClock(0), (LocalTime::WallClock{1970, 1, 1, 8, 0, 0, 0, 4}));
    EXPECT_GE(LocalTime::wallClockNow().year, 2020);
}

}}  // namespace ZVR_UNIT_ID
