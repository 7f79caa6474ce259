#include "localtime/TimeZoneSystem.h"

#include "common/Utf.h"
#include "localtime/TimeZone.h"
#include "localtime/TzVariable.h"
#include "localtime/ZoneTables.h"

#include <chrono>
#include <cmath>

namespace {

// Natively there is no Windows to ask. This stand-in plays a Windows machine
// whose zone is the one TZ names (Etc/UTC when TZ names none): its key is the
// Windows key that maps to that zone, else the zone's own name, which its
// "ICU" maps back. No daylight rules are reported; the bias is the whole
// current offset, as if the zone had no daylight saving time.
class HostTimeZoneSystem final : public TimeZoneSystem {
public:
    DynamicZoneResult dynamicTimeZoneInformation() override {
        TimeZone zone = hostZone();
        // Result 0 is TIME_ZONE_ID_UNKNOWN, which fits a zone reported with no daylight rules.
        return {0, record(zone, now())};
    }

    std::optional<DynamicZone> enumDynamicTimeZoneInformation(std::uint32_t index) override {
        // Only the host zone can be enumerated, so a caller walking indices from 0 stops after one
        // record.
        if (index != 0) return std::nullopt;
        return record(hostZone(), now());
    }

    std::optional<SystemTime> localTimeInZone(const DynamicZone& record, const SystemTime& utc) override {
        // The key is either a Windows key known to ZoneTables or an IANA name that record() left
        // in place; any other key fails like a failed Windows call.
        auto zone = zoneOfKey(record.keyName);
        if (!zone) return std::nullopt;
        return shifted(*zone, utc);
    }

    std::optional<SystemTime> localTimeInActiveZone(const SystemTime& utc) override {
        return shifted(hostZone(), utc);
    }

    SystemTime systemTime() override { return withMillis(systemTimeOf(wholeNow()), now()); }

    SystemTime localTime() override {
        std::int64_t s = wholeNow();
        // The local fields are those of the UTC second plus the zone's offset at that second: 1000
        // s UTC in Asia/Taipei (+28800) gives the fields of second 29800.
        return withMillis(systemTimeOf(s + hostZone().offsetAtSecond(s)), now());
    }

    std::uint64_t tickCount() override {
        using namespace std::chrono;
        // steady_clock's epoch is unspecified, so only the difference between two counts means
        // anything.
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    double now() override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }

    std::optional<IcuAnswer> icuTimeZoneIdForWindowsId(std::u16string_view key) override {
        auto zone = TimeZone::named(Utf::fromUtf16(key));
        // Only zones the library knows by name and that are not fixed offsets count as Windows
        // keys; a success carries the identifier in UTF-16, its length in units and error 0.
        if (!zone || zone->isFixed()) return IcuAnswer{0, 1, {}};  // U_ILLEGAL_ARGUMENT_ERROR
        std::u16string units = Utf::toUtf16(zone->identifier());
        return IcuAnswer{static_cast<std::int32_t>(units.size()), 0, units};
    }

private:
    static TimeZone hostZone() {
        // An unset or empty TZ falls through to Etc/UTC. A leading ':' (as in ":Europe/Berlin") is
        // dropped before the lookup, and a name the library rejects also falls back.
        if (auto tz = TzVariable::value(); tz && !tz->empty()) {
            std::string_view name = *tz;
            if (name.front() == ':') name.remove_prefix(1);
            if (auto zone = TimeZone::named(name)) return *zone;
        }
        // Dereferenced unchecked, so the zone library must know Etc/UTC.
        return *TimeZone::named("Etc/UTC");
    }

    static std::optional<TimeZone> zoneOfKey(const std::string& key) {
        if (auto iana = ZoneTables::ianaIdentifier(key)) return TimeZone::named(*iana);
        return TimeZone::named(key);
    }

    static DynamicZone record(const TimeZone& zone, double instant) {
        DynamicZone r;
        r.keyName = zone.identifier();
        // Linear scan in which the first matching row wins, so when several Windows keys share one
        // zone, table order picks the key.
        for (const auto& row : ZoneTables::keyTable()) {
            if (row.ianaIdentifier == zone.identifier()) {
                r.keyName = std::string(row.windowsKey);
                break;
            }
        }
        // Bias is minutes west of UTC, hence the negation: an offset of +3600 s gives -60, and
        // +19800 s gives -330.
        r.bias = -zone.offsetAt(instant) / 60;
        return r;
    }

    static std::optional<SystemTime> shifted(const TimeZone& zone, const SystemTime& utc) {
        auto s = secondsOf(utc);
        if (!s) return std::nullopt;
        // Milliseconds are copied because secondsOf works in whole seconds and drops them.
        SystemTime local = systemTimeOf(*s + zone.offsetAtSecond(*s));
        local.milliseconds = utc.milliseconds;
        return local;
    }

    // Floor rather than truncation, so an instant of -0.5 gives second -1, not 0.
    std::int64_t wholeNow() { return static_cast<std::int64_t>(std::floor(now())); }

    static SystemTime withMillis(SystemTime t, double instant) {
        // Scales the fraction of the second to 0..999; the % 1000 keeps a product that rounds up
        // to 1000 in range.
        t.milliseconds = static_cast<int>((instant - std::floor(instant)) * 1000) % 1000;
        return t;
    }
};

}  // namespace

std::shared_ptr<TimeZoneSystem> TimeZoneSystem::platform() {
    // A function-local static, so it is built once on first call, thread-safely, and shared for
    // the life of the process.
    static const std::shared_ptr<TimeZoneSystem> system = std::make_shared<HostTimeZoneSystem>();
    return system;
}
