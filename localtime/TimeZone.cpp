#include "localtime/TimeZone.h"

#include "common/Trap.h"
#include "localtime/CivilDate.h"
#include "localtime/TzdataBlob.h"
#include "localtime/TzifZone.h"
#include "localtime/TzVariable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <span>

struct TimeZone::Data {
    std::string identifier;
    int fixedOffset = 0;
    std::shared_ptr<const TzifZone> rules;  // null for a fixed offset
};

namespace {

constexpr int maxFixedOffset = 18 * 3600;

// Parsed zones live for the whole process: one TzifZone per embedded file and
// one Data per name, made on first use.
struct Database {
    std::mutex mutex;
    std::vector<std::shared_ptr<const TzifZone>> rules{zvrTzdataBlobCount};
    std::vector<std::shared_ptr<const TimeZone::Data>> zones{zvrTzdataNameCount};
};

Database& database() {
    static Database db;
    return db;
}

std::optional<std::size_t> nameIndex(std::string_view identifier) {
    const TzdataName* begin = zvrTzdataNames;
    const TzdataName* end = zvrTzdataNames + zvrTzdataNameCount;
    const TzdataName* it = std::lower_bound(begin, end, identifier, [](const TzdataName& entry, std::string_view key) {
        return std::string_view(entry.name) < key;
    });
    if (it == end || std::string_view(it->name) != identifier) return std::nullopt;
    return static_cast<std::size_t>(it - begin);
}

std::shared_ptr<const TimeZone::Data> ianaZone(std::size_t index) {
    Database& db = database();
    std::lock_guard lock(db.mutex);
    if (auto& zone = db.zones[index]) return zone;
    std::uint32_t blob = zvrTzdataNames[index].blob;
    auto& rules = db.rules[blob];
    if (!rules) {
        std::span<const unsigned char> bytes(zvrTzdataBlob + zvrTzdataOffsets[blob],
                                             zvrTzdataOffsets[blob + 1] - zvrTzdataOffsets[blob]);
        auto parsed = TzifZone::parse(bytes);
        // The build checked the files' headers; a body that does not parse
        // means the embedded data is broken, which no caller can mend.
        ZVR_REQUIRE(parsed.has_value(), std::string("embedded zone data unreadable: ") + zvrTzdataNames[index].name);
        rules = std::make_shared<const TzifZone>(std::move(*parsed));
    }
    auto data = std::make_shared<TimeZone::Data>();
    data->identifier = zvrTzdataNames[index].name;
    data->rules = rules;
    db.zones[index] = data;
    return data;
}

std::string fixedName(int secondsEast) {
    if (secondsEast == 0) return "GMT";
    int minutes = std::abs(secondsEast) / 60;
    char text[16];
    text[0] = 'G';
    text[1] = 'M';
    text[2] = 'T';
    text[3] = secondsEast < 0 ? '-' : '+';
    text[4] = static_cast<char>('0' + minutes / 600);
    text[5] = static_cast<char>('0' + minutes / 60 % 10);
    text[6] = static_cast<char>('0' + minutes % 60 / 10);
    text[7] = static_cast<char>('0' + minutes % 10);
    return std::string(text, 8);
}

std::optional<int> fixedOffsetOfName(std::string_view id) {
    if (id == "GMT") return 0;
    if (id.size() != 6 && id.size() != 8) return std::nullopt;
    if (id.substr(0, 3) != "GMT" || (id[3] != '+' && id[3] != '-')) return std::nullopt;
    int digits[4] = {0, 0, 0, 0};
    for (std::size_t i = 4; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return std::nullopt;
        digits[i - 4] = id[i] - '0';
    }
    int hours = digits[0] * 10 + digits[1];
    int minutes = digits[2] * 10 + digits[3];
    if (minutes > 59) return std::nullopt;
    int seconds = hours * 3600 + minutes * 60;
    if (seconds > maxFixedOffset) return std::nullopt;
    return id[3] == '-' ? -seconds : seconds;
}

struct ProcessZones {
    std::mutex mutex;
    std::optional<TimeZone> defaultZone;
    std::optional<TimeZone> systemZone;
};

ProcessZones& processZones() {
    static ProcessZones zones;
    return zones;
}

TimeZone readSystemZone() {
    auto tz = TzVariable::value();
    if (tz && !tz->empty()) {
        std::string_view name = *tz;
        if (name.front() == ':') name.remove_prefix(1);
        if (auto zone = TimeZone::named(name)) return *zone;
    }
    return TimeZone::gmt();
}

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    if (auto offset = fixedOffsetOfName(identifier)) return fixed(*offset);
    if (auto index = nameIndex(identifier)) return TimeZone(ianaZone(*index));
    return std::nullopt;
}

std::optional<TimeZone> TimeZone::fixed(int secondsEast) {
    if (secondsEast % 60 != 0 || secondsEast < -maxFixedOffset || secondsEast > maxFixedOffset) {
        return std::nullopt;
    }
    auto data = std::make_shared<Data>();
    data->identifier = fixedName(secondsEast);
    data->fixedOffset = secondsEast;
    return TimeZone(std::move(data));
}

TimeZone TimeZone::gmt() {
    static const TimeZone zone = *fixed(0);
    return zone;
}

const std::string& TimeZone::identifier() const { return data_->identifier; }

bool TimeZone::isFixed() const { return !data_->rules; }

int TimeZone::offsetAtSecond(std::int64_t second) const {
    return data_->rules ? data_->rules->offsetAt(second) : data_->fixedOffset;
}

int TimeZone::offsetAt(double instant) const {
    if (!data_->rules) return data_->fixedOffset;
    if (!std::isfinite(instant)) return data_->rules->offsetAt(0);
    // Clamped far beyond any date the program handles, so the cast is defined.
    double second = std::clamp(std::floor(instant), -1e17, 1e17);
    return data_->rules->offsetAt(static_cast<std::int64_t>(second));
}

std::int64_t TimeZone::secondOfLocal(std::int64_t localSecond) const {
    if (!data_->rules) return localSecond - data_->fixedOffset;
    // Offsets lie within a day of UTC, so the offsets a day either side are
    // those in force before and after any change that touches this local time
    // (changes are never that close together in the database).
    int before = offsetAtSecond(localSecond - 86400);
    int after = offsetAtSecond(localSecond + 86400);
    std::int64_t early = localSecond - before;
    std::int64_t late = localSecond - after;
    bool earlyValid = offsetAtSecond(early) == before;
    bool lateValid = offsetAtSecond(late) == after;
    if (earlyValid && lateValid) return std::min(early, late);
    if (lateValid) return late;
    return early;  // valid, or inside a gap: read with the offset before the change
}

TimeZone TimeZone::current() {
    ProcessZones& zones = processZones();
    {
        std::lock_guard lock(zones.mutex);
        if (zones.defaultZone) return *zones.defaultZone;
    }
    return system();
}

TimeZone TimeZone::system() {
    ProcessZones& zones = processZones();
    {
        std::lock_guard lock(zones.mutex);
        if (zones.systemZone) return *zones.systemZone;
    }
    // Read and stored under the TZ lock, so that a value read before an
    // installation set TZ is not stored after it reset the cache.
    TzVariable::Lock tz = TzVariable::lock();
    TimeZone zone = readSystemZone();
    std::lock_guard lock(zones.mutex);
    if (!zones.systemZone) zones.systemZone = zone;
    return *zones.systemZone;
}

void TimeZone::setDefault(std::optional<TimeZone> zone) {
    ProcessZones& zones = processZones();
    std::lock_guard lock(zones.mutex);
    zones.defaultZone = std::move(zone);
}

void TimeZone::resetSystem() {
    ProcessZones& zones = processZones();
    std::lock_guard lock(zones.mutex);
    zones.systemZone.reset();
}

std::string TimeZone::databaseVersion() { return zvrTzdataVersion; }

std::vector<std::string> TimeZone::identifiers() {
    std::vector<std::string> names;
    names.reserve(zvrTzdataNameCount);
    for (std::size_t i = 0; i < zvrTzdataNameCount; ++i) names.emplace_back(zvrTzdataNames[i].name);
    return names;
}
