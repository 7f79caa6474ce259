/*
 * Tests LocalTime::install, refresh and apply on the fake Windows from FakeSystemTest, set to
 * Taipei Standard Time at midnight UTC on 19 November 2026. Installing resolves the zone and makes
 * it TimeZone::current. With systemTimeZone it also becomes TimeZone::system, read while TZ
 * briefly names the zone, after which TZ is restored. The tests check the report and its
 * description, the change counter, and the fixed GMT zone installed for a name off the safe list.
 * They also check that concurrent appliers and readers never leave or see the temporary TZ value.
 */
#include "FakeTimeZoneSystem.h"

#include "common/Environment.h"
#include "localtime/CivilDate.h"
#include "localtime/LocalTime.h"
#include "localtime/TzVariable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace { namespace ZVR_UNIT_ID {

using LocalTime::InstallOptions;

class LocalTimeInstall : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        // Days since 1970 times 86400 gives midnight UTC on 19 November 2026, which is 08:00 in
        // Taipei.
        fake_->instant = static_cast<double>(CivilDate::daysFromCivil(2026, 11, 19) * 86400);
    }
};

TEST_F(LocalTimeInstall, StartUpInstallsTheResolvedZoneEverywhere) {
    auto report = LocalTime::install(InstallOptions::all);
    EXPECT_EQ(report.applied.identifier(), "Asia/Taipei");
    // all is the union of processDefault and systemTimeZone, and its raw value is 3.
    EXPECT_EQ(report.options.rawValue(), 3);
    EXPECT_TRUE(report.notes.empty());
    EXPECT_EQ(report.description(),
              "install(Asia/Taipei)：TimeZone::current=Asia/Taipei TimeZone::system=Asia/Taipei "
              "DateFormatter=Asia/Taipei Calendar=Asia/Taipei formatStyle=Asia/Taipei（全部跟上）");
    EXPECT_FALSE(Environment::variable("TZ").has_value());
    EXPECT_EQ(TimeZone::current().identifier(), "Asia/Taipei");
    // With no zone passed, instant 0 is written in the installed +08:00 zone.
    EXPECT_EQ(LocalTime::format(0, LocalTime::Style::dateTime), "1970-01-01 08:00:00");
    // The library's own identifier was read before anything was installed.
    EXPECT_EQ(LocalTime::resolution().libraryCurrentIdentifier, "GMT");
}

TEST_F(LocalTimeInstall, UnsafeZoneIsInstalledAsItsFixedOffset) {
    // The UTC key maps to Etc/UTC, which is off the safe list, so GMT is installed and one note
    // names Etc/UTC.
    fake_->setActive(FakeTimeZoneSystem::zone("UTC", 0));
    auto report = LocalTime::install(InstallOptions::all);
    EXPECT_EQ(report.applied.identifier(), "GMT");
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_NE(report.notes[0].find("Etc/UTC"), std::string::npos);
    EXPECT_NE(report.description().find("（全部跟上）；Etc/UTC"), std::string::npos);
    // currentZone keeps the resolved Etc/UTC, while the library's current zone is the installed
    // GMT.
    EXPECT_EQ(LocalTime::currentZone().identifier(), "Etc/UTC");
    EXPECT_EQ(TimeZone::current().identifier(), "GMT");
}

TEST_F(LocalTimeInstall, TzIsPutBackAsItWas) {
    Environment::setVariable("TZ", "Europe/Paris");
    LocalTime::install(InstallOptions::all);
    EXPECT_EQ(Environment::variable("TZ"), "Europe/Paris");
    // The system zone was read while TZ named the installed zone.
    EXPECT_EQ(TimeZone::system().identifier(), "Asia/Taipei");
}

TEST_F(LocalTimeInstall, RefreshBeforeInstallChangesNothing) {
    Environment::setVariable("TZ", "Europe/Paris");
    // Before any install, refresh resolves from Windows but installs nothing, so TZ and the
    // library's zone stay as the user left them.
    auto r = LocalTime::refresh();
    EXPECT_EQ(r.zone.identifier(), "Asia/Taipei");
    EXPECT_EQ(TimeZone::current().identifier(), "Europe/Paris");  // still the library's own
    EXPECT_EQ(Environment::variable("TZ"), "Europe/Paris");
}

TEST_F(LocalTimeInstall, TimeChangeRefreshInstallsANewZoneAndCountsOnlyChanges) {
    LocalTime::install(InstallOptions::all);
    // The start-up install itself counts as the first change.
    EXPECT_EQ(LocalTime::changeCount(), 1);
    fake_->setActive(FakeTimeZoneSystem::zone("W. Europe Standard Time", -60));
    // Bias -60 with the W. Europe key resolves to Europe/Berlin; because install has run, refresh
    // installs it in both places and counts a second change.
    auto r = LocalTime::refresh();
    EXPECT_EQ(r.zone.identifier(), "Europe/Berlin");
    EXPECT_EQ(TimeZone::current().identifier(), "Europe/Berlin");
    EXPECT_EQ(TimeZone::system().identifier(), "Europe/Berlin");
    EXPECT_EQ(LocalTime::changeCount(), 2);
    double first = r.resolvedAt;
    fake_->instant += 1;
    // The second refresh finds the same zone, so it stamps a later resolvedAt but leaves the
    // counter at 2.
    auto again = LocalTime::refresh();
    EXPECT_GT(again.resolvedAt, first);  // resolved again although unchanged
    EXPECT_EQ(LocalTime::changeCount(), 2);
}

TEST_F(LocalTimeInstall, ProcessDefaultAloneLeavesTheSystemZoneAndTz) {
    // Before any install, the system zone is the library's own GMT.
    EXPECT_EQ(TimeZone::system().identifier(), "GMT");
    // Without systemTimeZone only TimeZone::current moves; the autoupdating zone stays GMT, and
    // the description carries the partial-install marker.
    auto report = LocalTime::install(InstallOptions::processDefault);
    EXPECT_EQ(report.timeZoneCurrent, "Asia/Taipei");
    EXPECT_EQ(report.timeZoneAutoupdating, "GMT");
    EXPECT_NE(report.description().find("（未全部跟上）"), std::string::npos);
    EXPECT_FALSE(Environment::variable("TZ").has_value());
}

TEST_F(LocalTimeInstall, ConcurrentAppliesNeverLeaveTzChanged) {
    Environment::setVariable("TZ", "America/Chicago");
    // Resolved once. Each of the 400 applies on two threads then sets and restores TZ, and the
    // final checks need those saves and restores never to interleave so that a temporary value is
    // put back.
    auto resolution = LocalTime::resolveNow(true);
    auto run = [&] {
        for (int i = 0; i < 200; ++i) LocalTime::apply(resolution, InstallOptions::systemTimeZone);
    };
    std::thread a(run), b(run);
    a.join();
    b.join();
    EXPECT_EQ(Environment::variable("TZ"), "America/Chicago");
    EXPECT_EQ(TimeZone::system().identifier(), "Asia/Taipei");
}

// While an application holds TZ at the installed zone, a resolution and a
// read of the system zone on another thread wait, then see the user's value.
TEST_F(LocalTimeInstall, OtherThreadsNeverReadTheTemporaryTz) {
    Environment::setVariable("TZ", "America/Chicago");
    // Clears the system zone, so the other thread's TimeZone::system() call below must consult TZ
    // again.
    TimeZone::resetSystem();
    std::future<std::pair<std::vector<std::string>, std::string>> seen;
    {
        // Holds TZ at Asia/Tokyo until this block ends; the async reader is started inside it.
        TzVariable::Override installing("Asia/Tokyo");
        seen = std::async(std::launch::async, [] {
            auto notes = LocalTime::resolveState(LocalTime::SystemState::current(), 0).notes;
            return std::pair{notes, TimeZone::system().identifier()};
        });
        // Time enough for the other thread to read TZ, were it not kept waiting.
        seen.wait_for(std::chrono::milliseconds(200));
    }
    // The reader is collected only after the override is gone. A note naming Chicago, together
    // with a Chicago system zone, shows it waited rather than reading Tokyo.
    auto [notes, systemZone] = seen.get();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].rfind("環境變數 TZ=America/Chicago（", 0), 0u) << notes[0];
    EXPECT_EQ(systemZone, "America/Chicago");
    EXPECT_EQ(Environment::variable("TZ"), "America/Chicago");
}

// InstallOptions acts as a bit set: union, intersection and symmetric difference of the two named
// options, subset, superset and disjoint tests, and in-place insert, update and remove.
TEST(LocalTimeInstallOptions, BehaveAsASet) {
    InstallOptions none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(InstallOptions::processDefault | InstallOptions::systemTimeZone, InstallOptions::all);
    EXPECT_EQ(InstallOptions::all & InstallOptions::systemTimeZone, InstallOptions::systemTimeZone);
    EXPECT_EQ(InstallOptions::all ^ InstallOptions::processDefault, InstallOptions::systemTimeZone);
    EXPECT_TRUE(InstallOptions::all.contains(InstallOptions::processDefault));
    EXPECT_TRUE(InstallOptions::processDefault.isSubset(InstallOptions::all));
    EXPECT_TRUE(InstallOptions::all.isSuperset(InstallOptions::systemTimeZone));
    EXPECT_TRUE(InstallOptions::processDefault.isDisjoint(InstallOptions::systemTimeZone));
    InstallOptions o;
    // 8 is a bit with no name; inserting it and then removing it leaves only processDefault.
    o.insert(InstallOptions(8));
    o.update(InstallOptions::processDefault);
    o.remove(InstallOptions(8));
    EXPECT_EQ(o, InstallOptions::processDefault);
    // Raw value 4 shares no bit with processDefault.
    EXPECT_FALSE(InstallOptions(4).contains(InstallOptions::processDefault));
}

}}  // namespace ZVR_UNIT_ID
