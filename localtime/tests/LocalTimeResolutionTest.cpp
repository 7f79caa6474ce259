/*
 * Tests how LocalTime turns the Windows zone record into a zone. resolveState maps the key through
 * ZoneTables, then ICU, and falls back to a fixed GMT offset taken from the bias when the key is
 * unmapped, daylight adjustment is off, the IANA offset disagrees with Windows, or the query
 * failed. The tests also cover the cache behind currentZone, which reads Windows at most once per
 * 1000 ms of tick count. They also cover the count of samples over the coming year where Windows
 * rules differ, the safe-name substitution in safeZone, Source raw values, and the table contents.
 * Each fixture test starts on the fake Windows at 04:00 UTC on 1 July 2026.
 */
#include "FakeTimeZoneSystem.h"

#include "common/Environment.h"
#include "localtime/CivilDate.h"
#include "localtime/LocalTime.h"
#include "localtime/ZoneTables.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using LocalTime::Source;

// The same civil-to-seconds helper as in the format tests; utc(2026, 7, 1, 4) is that day's
// midnight plus 14400 seconds.
double utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return static_cast<double>(CivilDate::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

class LocalTimeResolution : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        fake_->instant = utc(2026, 7, 1, 4);
    }

    // The fields run: a true flag, key, bias, a zero standard bias, daylight bias, kind, the
    // adjustment-off flag, and an empty string. Bias counts minutes west, so -480 is +08:00, and
    // kind 2 with daylight bias -60 gives -(480 - 60) × 60 = -25200 s, which is -07:00.
    LocalTime::SystemState state(std::string key, int bias, int kind = 1, int daylightBias = 0,
                                 bool dstDisabled = false) {
        return {true, std::move(key), bias, 0, daylightBias, kind, dstDisabled, ""};
    }
};

TEST_F(LocalTimeResolution, MappedKeyGivesTheIanaZone) {
    // -480 means +08:00, which matches Asia/Taipei at this instant, so the table's answer stands
    // with no notes.
    auto r = LocalTime::resolveState(state("Taipei Standard Time", -480), fake_->instant);
    EXPECT_EQ(r.zone.identifier(), "Asia/Taipei");
    EXPECT_EQ(r.source, Source::windowsKeyTable);
    EXPECT_EQ(r.windowsOffsetSeconds, 8 * 3600);
    EXPECT_EQ(r.ianaCandidate, "Asia/Taipei");
    EXPECT_EQ(r.upcomingMismatchSamples, 0);
    EXPECT_TRUE(r.notes.empty());
    // No install has run, so the library's current zone is still GMT.
    EXPECT_EQ(r.libraryCurrentIdentifier, "GMT");
    EXPECT_EQ(r.description(), "Asia/Taipei（+08:00；來源 windows-key/cldr-table；Windows 鍵名 Taipei Standard Time；"
                               "Windows 偏移 +08:00；tzdata " + LocalTime::tzdataVersion() +
                               "；TimeZone::current=GMT）");
}

TEST_F(LocalTimeResolution, KeysAreMatchedExactly) {
    // The lower-case key misses the table and ICU is off by default in the fake, so the bias gives
    // the fixed zone GMT+0800 and there is no candidate.
    auto r = LocalTime::resolveState(state("taipei standard time", -480), fake_->instant);
    EXPECT_EQ(r.source, Source::fixedUnmapped);
    EXPECT_EQ(r.zone.identifier(), "GMT+0800");
    EXPECT_FALSE(r.ianaCandidate.has_value());
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "鍵名「taipei standard time」對不到 IANA 名稱");
}

TEST_F(LocalTimeResolution, UnmappedKeyGoesToIcuWhenThereIsOne) {
    fake_->icuAvailable = true;
    // icuName reports the name's length with error code 0. The next three answers each break one
    // part: a nonzero error code, a zero length, and a length of 129 for 128 characters.
    fake_->icuAnswers[u"Newland Standard Time"] = FakeTimeZoneSystem::icuName(u"America/Toronto");
    fake_->icuAnswers[u"Failing Standard Time"] = {15, 1, u"America/Toronto"};   // error code set
    fake_->icuAnswers[u"Empty Standard Time"] = {0, 0, u""};
    fake_->icuAnswers[u"Overlong Standard Time"] = {129, 0, std::u16string(128, u'x')};
    fake_->icuAnswers[u"Unknown Standard Time"] = FakeTimeZoneSystem::icuName(u"America/Atlantis");

    auto r = LocalTime::resolveState(state("Newland Standard Time", 240), fake_->instant);
    EXPECT_EQ(r.source, Source::windowsKeyICU);
    EXPECT_EQ(r.zone.identifier(), "America/Toronto");

    // Each broken answer falls back to the fixed zone from bias 240, which is -04:00.
    for (const char* key : {"Failing Standard Time", "Empty Standard Time", "Overlong Standard Time"}) {
        auto f = LocalTime::resolveState(state(key, 240), fake_->instant);
        EXPECT_EQ(f.source, Source::fixedUnmapped) << key;
        EXPECT_EQ(f.zone.identifier(), "GMT-0400") << key;
        EXPECT_FALSE(f.ianaCandidate.has_value()) << key;
    }
    // ICU names a zone the database lacks, so the name is kept as the candidate and noted, but the
    // zone is fixed.
    auto unknown = LocalTime::resolveState(state("Unknown Standard Time", 240), fake_->instant);
    EXPECT_EQ(unknown.source, Source::fixedUnmapped);
    EXPECT_EQ(unknown.ianaCandidate, "America/Atlantis");
    ASSERT_EQ(unknown.notes.size(), 1u);
    EXPECT_NE(unknown.notes[0].find("「America/Atlantis」"), std::string::npos);

    EXPECT_FALSE(LocalTime::icuZoneIdentifier("").has_value());
    // Without ICU, the same key that ICU mapped above is unmapped.
    fake_->icuAvailable = false;
    EXPECT_EQ(LocalTime::resolveState(state("Newland Standard Time", 240), fake_->instant).source,
              Source::fixedUnmapped);
}

TEST_F(LocalTimeResolution, DaylightTimeAndSwitchedOffAdjustment) {
    // Kind 2 with daylight bias -60 gives -07:00, Los Angeles' offset in July, so the table's zone
    // is kept.
    auto r = LocalTime::resolveState(state("Pacific Standard Time", 480, 2, -60), fake_->instant);
    EXPECT_EQ(r.windowsOffsetSeconds, -7 * 3600);
    EXPECT_EQ(r.source, Source::windowsKeyTable);
    EXPECT_EQ(r.zone.identifier(), "America/Los_Angeles");

    // With adjustment switched off, the zone is fixed at the record's -07:00, while the table's
    // name is kept as the candidate.
    auto off = LocalTime::resolveState(state("Pacific Standard Time", 480, 2, -60, true), fake_->instant);
    EXPECT_EQ(off.source, Source::fixedDSTDisabled);
    EXPECT_TRUE(off.dynamicDSTDisabled);
    EXPECT_EQ(off.zone.identifier(), "GMT-0700");
    EXPECT_EQ(off.ianaCandidate, "America/Los_Angeles");
    ASSERT_EQ(off.notes.size(), 1u);
    EXPECT_EQ(off.notes[0], "使用者關閉自動調整日光節約時間，採固定標準偏移");
    EXPECT_NE(off.description().find("；已關閉自動日光節約；對照 America/Los_Angeles"), std::string::npos);
}

TEST_F(LocalTimeResolution, OffsetThatDisagreesWithWindowsGivesAFixedZone) {
    // Bias -540 says +09:00, but Asia/Taipei is at +08:00 now, so a fixed +09:00 zone is used and
    // the note shows both offsets.
    auto r = LocalTime::resolveState(state("Taipei Standard Time", -540), fake_->instant);
    EXPECT_EQ(r.source, Source::fixedMismatch);
    EXPECT_EQ(r.zone.identifier(), "GMT+0900");
    EXPECT_EQ(r.ianaCandidate, "Asia/Taipei");
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "IANA Asia/Taipei 現在偏移 +08:00 ≠ Windows +09:00");
}

TEST_F(LocalTimeResolution, FailedQueryFallsBackToTheClocksToTheQuarterHour) {
    // After the failed query, the state read back equals a default SystemState, with no key.
    fake_->setActive({}, TimeZoneSystem::timeZoneIdInvalid);
    // 5:29:50 is 19790 s, and 19790 / 900 = 21.99 rounds to 22 quarter hours, or 19800 s, which is
    // +05:30.
    fake_->localMinusUtc = 5 * 3600 + 29 * 60 + 50;
    LocalTime::SystemState invalid = LocalTime::SystemState::current();
    EXPECT_EQ(invalid, LocalTime::SystemState{});
    auto r = LocalTime::resolveState(invalid, fake_->instant);
    EXPECT_EQ(r.source, Source::fixedWin32Failure);
    EXPECT_EQ(r.windowsOffsetSeconds, 5 * 3600 + 1800);
    EXPECT_EQ(r.zone.identifier(), "GMT+0530");
    EXPECT_TRUE(r.windowsKey.empty());
    EXPECT_FALSE(r.ianaCandidate.has_value());
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "GetDynamicTimeZoneInformation 失敗，以 GetLocalTime−GetSystemTime 推算");

    fake_->localMinusUtc = -(7 * 60 + 30);  // halves round away from zero
    // -450 s is -0.5 of a quarter hour, which rounds to -1, giving -900.
    EXPECT_EQ(LocalTime::fallbackOffsetSeconds(), -900);
    fake_->localMinusUtc = 25 * 3600;  // beyond any fixed zone: offset 0
    // 25 hours, or 90000 s, lies outside the fixed zones, so the zone is GMT.
    EXPECT_EQ(LocalTime::resolveState(invalid, fake_->instant).zone.identifier(), "GMT");
}

// Every failed query gives the same (empty) state, so only the clocks can
// tell that the offset moved, as at a change to daylight saving time.
TEST_F(LocalTimeResolution, AFailedQueryIsResolvedAgainWhenTheClocksMove) {
    fake_->setActive({}, TimeZoneSystem::timeZoneIdInvalid);
    fake_->localMinusUtc = 3600;
    // The first read resolves and counts change 1.
    EXPECT_EQ(LocalTime::currentZone().identifier(), "GMT+0100");
    fake_->localMinusUtc = 7200;
    // 1000 ms of tick count pass, so the cache is stale. With the offset now 7200 the state looks
    // the same, but the re-resolved zone differs, which counts a second change.
    fake_->tick += 1000;
    fake_->instant += 1;
    EXPECT_EQ(LocalTime::currentZone().identifier(), "GMT+0200");
    EXPECT_EQ(LocalTime::changeCount(), 2);

    double resolvedAt = LocalTime::resolution().resolvedAt;
    fake_->tick += 1000;  // the clocks still agree: the cache stands
    fake_->instant += 1;
    EXPECT_EQ(LocalTime::resolution().resolvedAt, resolvedAt);
    EXPECT_EQ(LocalTime::changeCount(), 2);
}

TEST_F(LocalTimeResolution, TzIsNotedButDoesNotDecide) {
    // TZ disagrees with Windows, yet the zone still comes from the record; the first note starts
    // with the TZ value.
    Environment::setVariable("TZ", "Europe/Paris");
    auto r = LocalTime::resolveState(state("Taipei Standard Time", -480), fake_->instant);
    EXPECT_EQ(r.zone.identifier(), "Asia/Taipei");
    ASSERT_FALSE(r.notes.empty());
    EXPECT_EQ(r.notes[0].rfind("環境變數 TZ=Europe/Paris（", 0), 0u);
}

TEST_F(LocalTimeResolution, MismatchSamplesCountWhereWindowsRulesDiffer) {
    // This Windows knows no daylight time for the key; Los Angeles has it from
    // March to November, so the samples in that span disagree.
    double from = utc(2026, 1, 15);
    fake_->instant = from;
    fake_->setActive(FakeTimeZoneSystem::zone("Pacific Standard Time", 480));
    // Sample j lies 15.2 × j days after from, so 24 samples reach day 349.6, within the coming
    // year; expected counts those where Los Angeles is not at -8 hours.
    auto la = *TimeZone::named("America/Los_Angeles");
    int expected = 0;
    for (int j = 0; j < 24; ++j) expected += la.offsetAt(from + j * 15.2 * 86400) != -8 * 3600;
    EXPECT_GT(expected, 10);
    // The active record has this key, so each sample is converted through the fake's bias-only
    // rules, always -08:00, and every disagreement counts.
    EXPECT_EQ(LocalTime::upcomingMismatchSamples(la, "Pacific Standard Time", from), expected);

    auto r = LocalTime::resolveState(state("Pacific Standard Time", 480), from);
    EXPECT_EQ(r.upcomingMismatchSamples, expected);
    EXPECT_NE(r.description().find("；未來 12 個月有 " + std::to_string(expected) + " 個取樣點與 Windows 規則不同"),
              std::string::npos);

    // A key found only in the zone list is sampled too; one Windows does not list gives 0.
    fake_->setActive(FakeTimeZoneSystem::zone("Taipei Standard Time", -480));
    // The active key differs and the zone list is empty, so no record for the key is found.
    EXPECT_EQ(LocalTime::upcomingMismatchSamples(la, "Pacific Standard Time", from), 0);
    fake_->listed = {FakeTimeZoneSystem::zone("Alaskan Standard Time", 540),
                     FakeTimeZoneSystem::zone("Pacific Standard Time", 480)};
    EXPECT_EQ(LocalTime::upcomingMismatchSamples(la, "Pacific Standard Time", from), expected);

    // Failed conversions skip their samples.
    fake_->rules = [](const TimeZoneSystem::DynamicZone&, std::int64_t) -> std::optional<int> { return std::nullopt; };
    EXPECT_EQ(LocalTime::upcomingMismatchSamples(la, "Pacific Standard Time", from), 0);
}

TEST_F(LocalTimeResolution, CacheReadsTheSystemAtMostOnceASecond) {
    // The first call resolves and counts change 1.
    TimeZone first = LocalTime::currentZone();
    EXPECT_EQ(first.identifier(), "Asia/Taipei");
    EXPECT_EQ(LocalTime::changeCount(), 1);
    double resolvedAt = LocalTime::resolution().resolvedAt;

    int reads = fake_->dynamicReads;
    // Only 500 ms of tick count have passed since the check, so the record is not read.
    fake_->tick += 500;
    fake_->instant += 0.5;
    LocalTime::currentZone();
    EXPECT_EQ(fake_->dynamicReads, reads);

    fake_->tick += 500;  // 1000 ms after the last check: read again, unchanged
    fake_->instant += 0.5;
    // The re-read finds the same zone, so neither resolvedAt nor the counter moves.
    EXPECT_EQ(LocalTime::resolution().resolvedAt, resolvedAt);
    EXPECT_EQ(fake_->dynamicReads, reads + 1);
    EXPECT_EQ(LocalTime::changeCount(), 1);

    // The user picks another zone: the next stale read finds it, counts it and
    // re-installs with the options saved at start-up.
    LocalTime::install(LocalTime::InstallOptions::processDefault);
    EXPECT_EQ(TimeZone::current().identifier(), "Asia/Taipei");
    fake_->setActive(FakeTimeZoneSystem::zone("Tokyo Standard Time", -540));
    // 999 ms since the last check is still within the second, so the cache answers Taipei.
    fake_->tick += 999;
    EXPECT_EQ(LocalTime::currentZone().identifier(), "Asia/Taipei");
    fake_->tick += 1;
    EXPECT_EQ(LocalTime::currentZone().identifier(), "Asia/Tokyo");
    EXPECT_EQ(LocalTime::changeCount(), 2);
    EXPECT_EQ(TimeZone::current().identifier(), "Asia/Tokyo");
    EXPECT_EQ(LocalTime::source(), Source::windowsKeyTable);
    EXPECT_EQ(LocalTime::summary().rfind("Asia/Tokyo（+09:00；", 0), 0u);
}

TEST_F(LocalTimeResolution, UtcKeyResolvesToEtcUtcWhoseSafeZoneIsGmt) {
    fake_->setActive(FakeTimeZoneSystem::zone("UTC", 0));
    // The UTC key maps by table to Etc/UTC, and safeZone at this instant turns it into GMT, offset
    // 0.
    auto r = LocalTime::resolveNow(true);
    EXPECT_EQ(r.zone.identifier(), "Etc/UTC");
    EXPECT_EQ(r.source, Source::windowsKeyTable);
    EXPECT_EQ(LocalTime::safeZone(r.zone, fake_->instant).identifier(), "GMT");
}

struct SafeCase {
    const char* zone;
    const char* safe;
};

TEST_F(LocalTimeResolution, SafeZoneKeepsSafeNamesAndFixesTheRest) {
    // Names on the safe list come back unchanged. The others become a fixed zone from their offset
    // on 1 July 2026, for example Mazatlan -07:00, Volgograd +03:00 and Kolkata +05:30, with
    // offset 0 written GMT.
    const SafeCase cases[] = {
        {"Asia/Taipei", "Asia/Taipei"},     {"Asia/Hong_Kong", "Asia/Hong_Kong"}, {"US/Pacific", "US/Pacific"},
        {"GMT+0800", "GMT+0800"},           {"GMT", "GMT"},                       {"Etc/UTC", "GMT"},
        {"America/Mazatlan", "GMT-0700"},   {"Europe/Volgograd", "GMT+0300"},     {"America/Whitehorse", "GMT-0700"},
        {"Asia/Qyzylorda", "GMT+0500"},     {"Asia/Kolkata", "GMT+0530"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalTime::safeZone(*TimeZone::named(c.zone), utc(2026, 7, 1)).identifier(), c.safe) << c.zone;
    }
    // An offset in seconds (local mean time) makes no fixed zone: offset 0.
    EXPECT_EQ(LocalTime::safeZone(*TimeZone::named("Asia/Kolkata"), utc(1850, 1, 1)).identifier(), "GMT");
}

TEST(LocalTimeSource, RawValuesRoundTrip) {
    // There are six sources; only the first two are not fixed.
    for (int i = 0; i < 6; ++i) {
        auto source = static_cast<Source>(i);
        EXPECT_EQ(LocalTime::sourceFromRawValue(LocalTime::rawValue(source)), source);
        EXPECT_EQ(LocalTime::isFixed(source), i >= 2);
    }
    EXPECT_EQ(LocalTime::rawValue(Source::fixedMismatch), "fixed/mismatch");
    // Matching is case-sensitive, and the empty string names no source.
    EXPECT_FALSE(LocalTime::sourceFromRawValue("Fixed/mismatch").has_value());
    EXPECT_FALSE(LocalTime::sourceFromRawValue("").has_value());
}

TEST(ZoneTables, KeysAndSafeNames) {
    // The key table has 142 rows and the safe list 367 names.
    EXPECT_EQ(ZoneTables::keyTable().size(), 142u);
    EXPECT_EQ(ZoneTables::formatterSafeNames().size(), 367u);
    EXPECT_EQ(ZoneTables::ianaIdentifier("Taipei Standard Time"), "Asia/Taipei");
    EXPECT_FALSE(ZoneTables::ianaIdentifier("taipei standard time").has_value());
    EXPECT_FALSE(ZoneTables::ianaIdentifier(" Taipei Standard Time").has_value());
    // The sign flips: Windows' UTC+12 maps to Etc/GMT-12, and UTC-08 maps to Etc/GMT+8.
    EXPECT_EQ(ZoneTables::ianaIdentifier("UTC+12"), "Etc/GMT-12");
    EXPECT_EQ(ZoneTables::ianaIdentifier("UTC-08"), "Etc/GMT+8");
    int unsafe = 0;
    for (const auto& row : ZoneTables::keyTable()) {
        // Every identifier the table yields must be one the database knows.
        EXPECT_TRUE(TimeZone::named(row.ianaIdentifier).has_value()) << row.ianaIdentifier;
        if (!ZoneTables::isFormatterSafe(row.ianaIdentifier)) {
            ++unsafe;
            EXPECT_TRUE(row.ianaIdentifier == "America/Mazatlan" || row.ianaIdentifier == "Asia/Qyzylorda" ||
                        row.ianaIdentifier == "Etc/UTC" || row.ianaIdentifier == "Europe/Volgograd" ||
                        row.ianaIdentifier == "America/Whitehorse")
                << row.ianaIdentifier;
        }
    }
    // Exactly five table identifiers are off the safe list, the same ones safeZone fixes in the
    // test above.
    EXPECT_EQ(unsafe, 5);
    for (std::string_view name : ZoneTables::formatterSafeNames()) {
        EXPECT_TRUE(TimeZone::named(name).has_value()) << name;
    }
    EXPECT_TRUE(ZoneTables::isFormatterSafe("US/Pacific"));
    // US/Pacific is on the safe list, while US/Eastern is not.
    EXPECT_FALSE(ZoneTables::isFormatterSafe("US/Eastern"));
}

}}  // namespace ZVR_UNIT_ID
