#pragma once

#include "localtime/Calendar.h"
#include "localtime/DateFormatter.h"
#include "localtime/TimeZone.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TimeZoneSystem;

// The process's local time: the Windows zone resolved to an IANA zone (or a
// fixed offset where the IANA zone cannot be trusted), installed as the zone
// library's default, and the program's fixed date formats. Instants are
// seconds since 1970-01-01 00:00:00 UTC. Every operation may run on any thread.
namespace LocalTime {

// ---- Date formats ----------------------------------------------------------

enum class Style {
    dateTime,        // yyyy-MM-dd HH:mm:ss
    dateTimeMillis,  // yyyy-MM-dd HH:mm:ss.SSS
    date,            // yyyy-MM-dd
    time,            // HH:mm:ss
    timeMillis,      // HH:mm:ss.SSS
    fileStamp,       // yyyyMMdd_HHmmss
    iso8601,         // yyyy-MM-ddTHH:mm:ss±hh:mm
    iso8601Millis,   // yyyy-MM-ddTHH:mm:ss.SSS±hh:mm
    iso8601UTC,      // yyyy-MM-ddTHH:mm:ss.SSSZ, always in UTC
};

// Broken-down local time.
struct WallClock {
    int year = 0;
    int month = 0;        // 1-12
    int day = 0;          // 1-31
    int hour = 0;         // 0-23
    int minute = 0;
    int second = 0;
    int millisecond = 0;  // 0-999
    int weekday = 0;      // 0 Sunday ... 6 Saturday

    friend bool operator==(const WallClock&, const WallClock&) = default;

    // yyyy-MM-dd HH:mm:ss.SSS
    std::string description() const;
    // Year to second, nanosecond = millisecond × 10^6.
    DateComponents dateComponents() const;
};

struct CivilTime {
    WallClock wallClock;
    int offsetSeconds = 0;  // the zone's offset that applied
};

// The local fields of an instant in a zone; milliseconds are truncated after
// rounding the instant to the microsecond.
CivilTime civilTime(double instant, const TimeZone& zone);

// The text of the instant in the style, in the zone (default currentZone();
// iso8601UTC ignores the zone). Never fails. An ISO text reads back by
// parse() as the instant to its last digit, and a text read back formats as
// itself again; where the zone's offset has seconds, the clock is that of the
// offset as written, in whole minutes.
std::string format(double instant, Style style, const std::optional<TimeZone>& zone = std::nullopt);

// Reads the ISO 8601 forms of the styles iso8601, iso8601Millis and
// iso8601UTC: yyyy-MM-dd, "T", "t" or a space, HH:mm:ss, an optional fraction
// after "." or ",", then "Z", "z" or ±hh[[:]mm]. Absent for anything else.
// Days and seconds are not checked against the month or minute (February 30
// counts on into March).
std::optional<double> parse(std::string_view text);

// A Gregorian calendar in the zone, or in currentZone().
Calendar calendar(const std::optional<TimeZone>& zone = std::nullopt);

// A fixed-pattern formatter in the formatter-safe zone of the zone, or of
// currentZone(), at this instant.
DateFormatter dateFormatter(std::string_view pattern, const std::optional<TimeZone>& zone = std::nullopt);

// Windows' own local time now (GetLocalTime).
WallClock wallClockNow();
// The instant in Windows' active zone; in currentZone() if Windows cannot say.
WallClock wallClock(double instant);

// ---- Zone resolution -------------------------------------------------------

// What Windows reports about its zone at one moment.
struct SystemState {
    bool valid = false;
    std::string keyName;
    int bias = 0;          // minutes, UTC = local + bias
    int standardBias = 0;  // minutes
    int daylightBias = 0;  // minutes
    int kind = 0;          // 0 no daylight saving known, 1 standard, 2 daylight
    bool dynamicDSTDisabled = false;
    std::string libraryIdentifier;  // always empty when read from the system

    friend bool operator==(const SystemState&, const SystemState&) = default;

    // Seconds east of UTC.
    int windowsOffsetSeconds() const;

    static SystemState current();
};

enum class Source {
    windowsKeyTable,     // "windows-key/cldr-table"
    windowsKeyICU,       // "windows-key/system-icu"
    fixedDSTDisabled,    // "fixed/dst-disabled"
    fixedUnmapped,       // "fixed/unmapped"
    fixedMismatch,       // "fixed/mismatch"
    fixedWin32Failure,   // "fixed/win32-failure"
};

std::string_view rawValue(Source source);
// Exactly the raw values above, case-sensitive; absent for any other text.
std::optional<Source> sourceFromRawValue(std::string_view text);
bool isFixed(Source source);

struct Resolution {
    TimeZone zone = TimeZone::gmt();
    Source source = Source::fixedWin32Failure;
    std::string windowsKey;
    int windowsOffsetSeconds = 0;
    bool dynamicDSTDisabled = false;
    std::optional<std::string> ianaCandidate;
    int upcomingMismatchSamples = 0;
    std::string libraryCurrentIdentifier;
    std::vector<std::string> notes;
    double resolvedAt = 0;

    // One line for diagnostics, punctuated in full-width forms.
    std::string description() const;
};

// The resolved local zone. The one call the program makes for it; cheap
// within a second of the last check. Natively the platform reports the zone
// that TZ names (Etc/UTC without one): a test that sets TZ calls refresh().
TimeZone currentZone();
Resolution resolution();
Source source();
std::string summary();
// How often the resolved zone's identifier changed (the first resolution counts).
std::int64_t changeCount();
// The zone database's version, such as "2026f".
std::string tzdataVersion();
// An IANA zone or a fixed-offset name ("GMT", "GMT+0800"); absent when unknown.
std::optional<TimeZone> zone(std::string_view identifier);

// The zone itself when the date library's formatters take its identifier,
// else the fixed zone of its offset at the instant.
TimeZone safeZone(const TimeZone& zone, double instant);

// Steps of the resolution, open for tests.
Resolution cachedResolution();
Resolution resolveNow(bool force);
Resolution resolveState(const SystemState& state, double instant);
int fallbackOffsetSeconds();
std::optional<std::string> icuZoneIdentifier(std::string_view windowsKey);
int upcomingMismatchSamples(const TimeZone& zone, std::string_view windowsKey, double instant);

// ---- Installation ----------------------------------------------------------

class InstallOptions {
public:
    constexpr InstallOptions() = default;
    constexpr explicit InstallOptions(int rawValue) : raw_(rawValue) {}

    static const InstallOptions processDefault;  // set the zone library's default zone
    static const InstallOptions systemTimeZone;  // re-read the system zone while TZ names the zone
    static const InstallOptions all;

    constexpr int rawValue() const { return raw_; }
    constexpr bool isEmpty() const { return raw_ == 0; }
    constexpr bool contains(InstallOptions o) const { return (raw_ & o.raw_) == o.raw_; }
    constexpr bool isSubset(InstallOptions of) const { return (raw_ & ~of.raw_) == 0; }
    constexpr bool isSuperset(InstallOptions of) const { return of.isSubset(*this); }
    constexpr bool isDisjoint(InstallOptions with) const { return (raw_ & with.raw_) == 0; }
    constexpr InstallOptions unionWith(InstallOptions o) const { return InstallOptions(raw_ | o.raw_); }
    constexpr InstallOptions intersection(InstallOptions o) const { return InstallOptions(raw_ & o.raw_); }
    constexpr InstallOptions symmetricDifference(InstallOptions o) const { return InstallOptions(raw_ ^ o.raw_); }
    constexpr void insert(InstallOptions o) { raw_ |= o.raw_; }
    constexpr void remove(InstallOptions o) { raw_ &= ~o.raw_; }
    constexpr void update(InstallOptions o) { raw_ |= o.raw_; }

    friend constexpr bool operator==(InstallOptions, InstallOptions) = default;
    friend constexpr InstallOptions operator|(InstallOptions a, InstallOptions b) { return a.unionWith(b); }
    friend constexpr InstallOptions operator&(InstallOptions a, InstallOptions b) { return a.intersection(b); }
    friend constexpr InstallOptions operator^(InstallOptions a, InstallOptions b) { return a.symmetricDifference(b); }

private:
    int raw_ = 0;
};

inline constexpr InstallOptions InstallOptions::processDefault{1};
inline constexpr InstallOptions InstallOptions::systemTimeZone{2};
inline constexpr InstallOptions InstallOptions::all{3};

struct InstallReport {
    TimeZone applied = TimeZone::gmt();
    InstallOptions options;
    std::string timeZoneCurrent;
    std::string timeZoneAutoupdating;
    std::string dateFormatterDefault;
    std::string calendarCurrent;
    std::string formatStyleDefault;
    std::vector<std::string> notes;

    std::string description() const;
};

// Resolves now, remembers the options and installs the zone. Start-up calls
// it first of all with InstallOptions::all.
InstallReport install(InstallOptions options);
// Resolves now and applies the remembered options again (on WM_TIMECHANGE).
Resolution refresh();
InstallReport apply(const Resolution& resolution, InstallOptions options);

// ---- Test seam -------------------------------------------------------------

// Replaces the system queries (nullptr: the platform's own) and forgets the
// cached resolution, the change count, the saved options and the once-read
// library identifier, as if the process had just started. For tests only.
void useSystemForTesting(std::shared_ptr<TimeZoneSystem> system);

}  // namespace LocalTime
