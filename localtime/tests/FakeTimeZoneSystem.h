#pragma once

#include "common/Environment.h"
#include "localtime/LocalTime.h"
#include "localtime/TimeZoneSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// A made-up Windows: its zone record, its zone list, its clocks and its ICU.
class FakeTimeZoneSystem final : public TimeZoneSystem {
public:
    DynamicZoneResult active;
    std::vector<DynamicZone> listed;
    // Windows' offset, in seconds east, of a zone record at a UTC second;
    // absent makes the conversion fail. By default the record's bias alone.
    std::function<std::optional<int>(const DynamicZone&, std::int64_t)> rules =
        [](const DynamicZone& zone, std::int64_t) -> std::optional<int> { return -zone.bias * 60; };
    double instant = 0;
    std::uint64_t tick = 1000000;
    std::optional<std::int64_t> localMinusUtc;  // for GetLocalTime; absent: from the active record
    bool icuAvailable = false;
    std::map<std::u16string, IcuAnswer> icuAnswers;
    int dynamicReads = 0;

    static DynamicZone zone(std::string key, int bias, int standardBias = 0, int daylightBias = 0) {
        DynamicZone z;
        z.keyName = std::move(key);
        z.bias = bias;
        z.standardBias = standardBias;
        z.daylightBias = daylightBias;
        return z;
    }

    void setActive(DynamicZone zone, std::uint32_t result = 1) {
        active = {result, std::move(zone)};
    }

    DynamicZoneResult dynamicTimeZoneInformation() override {
        ++dynamicReads;
        return active;
    }

    std::optional<DynamicZone> enumDynamicTimeZoneInformation(std::uint32_t index) override {
        if (index >= listed.size()) return std::nullopt;
        return listed[index];
    }

    std::optional<SystemTime> localTimeInZone(const DynamicZone& zone, const SystemTime& utc) override {
        auto s = secondsOf(utc);
        if (!s) return std::nullopt;
        auto offset = rules(zone, *s);
        if (!offset) return std::nullopt;
        return systemTimeOf(*s + *offset);
    }

    std::optional<SystemTime> localTimeInActiveZone(const SystemTime& utc) override {
        return localTimeInZone(active.zone, utc);
    }

    SystemTime systemTime() override { return systemTimeOf(static_cast<std::int64_t>(instant)); }

    SystemTime localTime() override {
        auto s = static_cast<std::int64_t>(instant);
        std::int64_t offset = localMinusUtc ? *localMinusUtc : -active.zone.bias * 60;
        return systemTimeOf(s + offset);
    }

    std::uint64_t tickCount() override { return tick; }
    double now() override { return instant; }

    std::optional<IcuAnswer> icuTimeZoneIdForWindowsId(std::u16string_view key) override {
        if (!icuAvailable) return std::nullopt;
        auto it = icuAnswers.find(std::u16string(key));
        if (it == icuAnswers.end()) return IcuAnswer{0, 1, {}};
        return it->second;
    }

    static IcuAnswer icuName(const std::u16string& name) {
        return {static_cast<std::int32_t>(name.size()), 0, name};
    }
};

// Every test starts as a fresh process would, on a fake Windows set to
// "Taipei Standard Time" at the given instant, with TZ unset; the platform
// and TZ come back afterwards.
class FakeSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedTz_ = Environment::variable("TZ");
        Environment::setVariable("TZ", std::nullopt);
        fake_ = std::make_shared<FakeTimeZoneSystem>();
        fake_->setActive(FakeTimeZoneSystem::zone("Taipei Standard Time", -480));
        LocalTime::useSystemForTesting(fake_);
    }
    void TearDown() override {
        LocalTime::useSystemForTesting(nullptr);
        Environment::setVariable("TZ", savedTz_);
    }

    std::shared_ptr<FakeTimeZoneSystem> fake_;

private:
    std::optional<std::string> savedTz_;
};
