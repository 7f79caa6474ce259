#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TzifZone;

// A time zone: an IANA zone of the compiled-in database ("Asia/Taipei",
// "US/Pacific"), or a fixed offset from UTC named "GMT" or "GMT±hhmm".
// A value type, cheap to copy; any thread may use it.
class TimeZone {
public:
    // An IANA identifier, or a fixed-offset name "GMT", "GMT±hh" or "GMT±hhmm"
    // (up to 18 hours). Absent for any other text. Note that IANA's "Etc/GMT+8"
    // is eight hours WEST of UTC while the fixed "GMT+08" is eight hours east.
    static std::optional<TimeZone> named(std::string_view identifier);

    // Whole minutes east of UTC, at most 18 hours either way; absent otherwise.
    // The identifier names the offset, so named(fixed(x)->identifier()) is x again.
    static std::optional<TimeZone> fixed(int secondsEast);

    // The fixed zone "GMT" of offset 0.
    static TimeZone gmt();

    const std::string& identifier() const;
    bool isFixed() const;

    // Seconds east of UTC at the instant (seconds since 1970, UTC).
    int offsetAt(double instant) const;
    int offsetAtSecond(std::int64_t second) const;

    // The instant whose local wall-clock time is `localSecond` (seconds since
    // 1970-01-01 00:00 on the local clock). A time that a change skips maps
    // forward by the length of the gap (it is read with the offset before the
    // change); a time that occurs twice gives the earlier instant.
    std::int64_t secondOfLocal(std::int64_t localSecond) const;

    // Zones with the same identifier have the same rules.
    friend bool operator==(const TimeZone& a, const TimeZone& b) {
        return a.data_ == b.data_ || a.identifier() == b.identifier();
    }

    // The process-wide views of the zone library. current() is the default
    // zone once one is set, else the system zone. The system zone is read once
    // from TZ (a zone name, optionally after ':') and then cached; without a
    // usable TZ it is "GMT". resetSystem() makes the next read look again.
    static TimeZone current();
    static TimeZone system();
    static void setDefault(std::optional<TimeZone> zone);
    static void resetSystem();

    // The version of the compiled-in database, such as "2026f".
    static std::string databaseVersion();
    // Every IANA identifier of the database, sorted by byte value.
    static std::vector<std::string> identifiers();

    struct Data;

private:
    explicit TimeZone(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};
