#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What the operating system says about time and its zone: every Windows query
// the zone resolution makes, behind one interface so that the resolution can
// be tested against made-up system states. TimeZoneSystem_win.cpp makes the
// real calls; natively a stand-in plays a Windows machine set to the zone that
// TZ names (UTC when TZ names none).
class TimeZoneSystem {
public:
    // A SYSTEMTIME, field by field.
    struct SystemTime {
        int year = 0;
        int month = 0;
        int dayOfWeek = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int milliseconds = 0;
        friend bool operator==(const SystemTime&, const SystemTime&) = default;
    };

    // A DYNAMIC_TIME_ZONE_INFORMATION record, texts in UTF-8 up to their NUL.
    struct DynamicZone {
        int bias = 0;
        std::string standardName;
        SystemTime standardDate;
        int standardBias = 0;
        std::string daylightName;
        SystemTime daylightDate;
        int daylightBias = 0;
        std::string keyName;
        bool dynamicDaylightTimeDisabled = false;
        friend bool operator==(const DynamicZone&, const DynamicZone&) = default;
    };

    static constexpr std::uint32_t timeZoneIdInvalid = 0xFFFFFFFFu;

    struct DynamicZoneResult {
        std::uint32_t result = timeZoneIdInvalid;  // TIME_ZONE_ID_UNKNOWN/STANDARD/DAYLIGHT or INVALID
        DynamicZone zone;
    };

    // What ucal_getTimeZoneIDForWindowsID wrote: its returned length, error
    // code and the (up to 128) units of the output buffer.
    struct IcuAnswer {
        std::int32_t length = 0;
        std::int32_t errorCode = 0;
        std::u16string units;
    };

    virtual ~TimeZoneSystem() = default;

    // GetDynamicTimeZoneInformation.
    virtual DynamicZoneResult dynamicTimeZoneInformation() = 0;
    // EnumDynamicTimeZoneInformation(index); absent when the call returns non-zero.
    virtual std::optional<DynamicZone> enumDynamicTimeZoneInformation(std::uint32_t index) = 0;
    // A UTC time as local time in the zone of the record (GetTimeZoneInformationForYear,
    // then SystemTimeToTzSpecificLocalTime); absent when a call fails.
    virtual std::optional<SystemTime> localTimeInZone(const DynamicZone& zone, const SystemTime& utc) = 0;
    // A UTC time as local time in Windows' active zone (SystemTimeToTzSpecificLocalTime
    // without a zone record); absent when the call fails.
    virtual std::optional<SystemTime> localTimeInActiveZone(const SystemTime& utc) = 0;
    // GetSystemTime and GetLocalTime.
    virtual SystemTime systemTime() = 0;
    virtual SystemTime localTime() = 0;
    // GetTickCount64.
    virtual std::uint64_t tickCount() = 0;
    // The current instant, seconds since 1970 UTC.
    virtual double now() = 0;
    // ucal_getTimeZoneIDForWindowsID on the key with a null region and a 128-unit
    // buffer. Absent when neither "icu.dll" nor "icuin.dll" in System32 offers it
    // (looked up once per process).
    virtual std::optional<IcuAnswer> icuTimeZoneIdForWindowsId(std::u16string_view key) = 0;

    // The platform's own implementation, shared by the whole process.
    static std::shared_ptr<TimeZoneSystem> platform();

    // A SYSTEMTIME to whole seconds since 1970 (through a FILETIME); absent for
    // fields SystemTimeToFileTime refuses.
    static std::optional<std::int64_t> secondsOf(const SystemTime& time);
    // Whole seconds since 1970 to a UTC SYSTEMTIME (through a FILETIME; instants
    // before 1601 become 1601-01-01).
    static SystemTime systemTimeOf(std::int64_t seconds);
};
