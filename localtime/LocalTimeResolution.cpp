/*
 * Resolves the process's local zone from what the system layer reports about the Windows zone,
 * caches the result and counts changes. The public getters go through cachedHandle. It returns the
 * shared cached Resolution when the last check was within 999 ticks, and otherwise calls
 * resolveHandle. resolveHandle compares a fresh SystemState with the cached one and runs
 * resolveState only when something moved or a caller forces it. resolveState maps the Windows key
 * through the table, then through ICU, and keeps the IANA zone only when its offset agrees with
 * Windows now; otherwise the zone is a fixed offset.
 */
#include "localtime/LocalTime.h"

#include "common/Utf.h"
#include "localtime/FieldDigits.h"
#include "localtime/LocalTimeState.h"
#include "localtime/TzVariable.h"
#include "localtime/ZoneTables.h"

#include <array>
#include <cmath>
#include <mutex>

namespace {

// Everything the process keeps about its resolved zone, under one mutex.
struct State {
    // Guards every field below. It is held only for short reads and writes, never across
    // resolveState or apply, which call detail::system() and would lock it again.
    std::mutex mutex;
    std::shared_ptr<TimeZoneSystem> system;
    // Shared, so a reader keeps a whole Resolution while another thread swaps in a newer one.
    std::shared_ptr<const LocalTime::Resolution> cached;
    // The SystemState the cached resolution was made from. It is compared whole to decide whether
    // to resolve again.
    std::optional<LocalTime::SystemState> cachedState;
    // Tick of the last check, cached or fresh; cachedHandle measures its 999-tick window from
    // here.
    std::uint64_t lastCheck = 0;
    // The options last given to install(). refresh() uses them, and so does the re-apply after an
    // unforced change.
    LocalTime::InstallOptions savedOptions;
    std::int64_t changeCount = 0;
};

State& state() {
    static State s;
    return s;
}

// The zone library's own idea of the current zone, read at the first
// resolution of the process, before anything was installed.
struct LibraryIdentifier {
    std::mutex mutex;
    std::optional<std::string> value;
};

LibraryIdentifier& libraryIdentifier() {
    static LibraryIdentifier id;
    return id;
}

// Read once under its own mutex, so the first caller fixes the value. resolveState calls it before
// install applies anything, so it records the zone the library chose by itself.
std::string libraryCurrentIdentifier() {
    LibraryIdentifier& id = libraryIdentifier();
    std::lock_guard lock(id.mutex);
    if (!id.value) id.value = TimeZone::current().identifier();
    return *id.value;
}

// TimeZone::fixed may refuse an offset; GMT is used then, so callers always get a zone.
TimeZone fixedOrGmt(int seconds) {
    auto zone = TimeZone::fixed(seconds);
    return zone ? *zone : TimeZone::gmt();
}

// Accepts "GMT", and "GMT" with a sign and 2 or 4 digits, such as "GMT-05" (size 6) or "GMT+0800"
// (size 8).
bool hasFixedShape(const std::string& id) {
    if (id == "GMT") return true;
    if ((id.size() != 6 && id.size() != 8) || id.compare(0, 3, "GMT") != 0 || (id[3] != '+' && id[3] != '-')) {
        return false;
    }
    for (std::size_t i = 4; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return false;
    }
    return true;
}

std::optional<TimeZoneSystem::DynamicZone> dynamicZoneInfo(TimeZoneSystem& system, std::string_view key) {
    auto current = system.dynamicTimeZoneInformation();
    // The active zone is checked first, which spares the enumeration when the key is the system's
    // own. Otherwise the enumeration runs index by index until an entry matches or it runs out.
    if (current.result != TimeZoneSystem::timeZoneIdInvalid && current.zone.keyName == key) return current.zone;
    for (std::uint32_t index = 0;; ++index) {
        auto entry = system.enumDynamicTimeZoneInformation(index);
        if (!entry) return std::nullopt;
        if (entry->keyName == key) return entry;
    }
}

std::shared_ptr<const LocalTime::Resolution> cachedHandle();

std::shared_ptr<const LocalTime::Resolution> resolveHandle(bool force) {
    State& s = state();
    auto system = LocalTime::detail::system();
    LocalTime::SystemState current = LocalTime::SystemState::current();
    // Every failed query reads as the same empty state, so only the clocks can
    // tell that the fallback offset has moved (a change to daylight time).
    std::optional<int> fallbackNow;
    // Only a failed query needs the clock comparison. It is taken before the lock because it calls
    // detail::system(), which locks the same mutex.
    if (!current.valid) fallbackNow = LocalTime::fallbackOffsetSeconds();
    std::uint64_t tick = system->tickCount();
    {
        std::lock_guard lock(s.mutex);
        s.lastCheck = tick;
        // A failed query that read +01:00 before and reads +02:00 now counts as changed, although
        // both states compare equal.
        bool unchanged = s.cached && s.cachedState == current &&
                         (!fallbackNow || s.cached->windowsOffsetSeconds == *fallbackNow);
        if (!force && unchanged) return s.cached;
    }
    // Resolved outside the lock: resolveState reaches detail::system(), and std::mutex is not
    // recursive.
    auto resolution =
        std::make_shared<const LocalTime::Resolution>(LocalTime::resolveState(current, system->now()));
    std::optional<LocalTime::InstallOptions> reapply;
    {
        std::lock_guard lock(s.mutex);
        // The first resolution counts as a change. Later ones count only when the identifier
        // differs, so a new offset under the same identifier is not counted.
        bool changed = !s.cached || s.cached->zone.identifier() != resolution->zone.identifier();
        s.cached = resolution;
        s.cachedState = current;
        s.lastCheck = tick;
        if (changed) {
            ++s.changeCount;
            // Forced callers (install, refresh) apply the result themselves, so only an unforced
            // change re-applies here, with the saved options.
            if (!force) reapply = s.savedOptions;
        }
    }
    // Applied after the lock is released, since apply calls safeZone and detail::system().
    if (reapply) LocalTime::apply(*resolution, *reapply);
    return resolution;
}

std::shared_ptr<const LocalTime::Resolution> cachedHandle() {
    State& s = state();
    std::uint64_t tick = LocalTime::detail::system()->tickCount();
    {
        std::lock_guard lock(s.mutex);
        // The difference is unsigned, so a tick below lastCheck wraps to a large number and forces
        // a fresh check.
        if (s.cached && tick - s.lastCheck <= 999) return s.cached;
    }
    return resolveHandle(false);
}

// Indexed by the Source value, so the order must match the enum's declaration.
constexpr std::array<std::string_view, 6> sourceRawValues = {
    "windows-key/cldr-table", "windows-key/system-icu", "fixed/dst-disabled",
    "fixed/unmapped",         "fixed/mismatch",         "fixed/win32-failure",
};

}  // namespace

namespace LocalTime {

namespace detail {

std::shared_ptr<TimeZoneSystem> system() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Created lazily on first use; useSystemForTesting replaces it.
    if (!s.system) s.system = TimeZoneSystem::platform();
    return s.system;
}

InstallOptions savedOptions() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.savedOptions;
}

void saveOptions(InstallOptions options) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.savedOptions = options;
}

}  // namespace detail

int SystemState::windowsOffsetSeconds() const {
    // With UTC = local + bias, the offset east is the negated sum in seconds. bias -480 with
    // standardBias 0 gives 28800 (+08:00). bias 300 with daylightBias -60 in daylight time gives
    // -14400.
    return -(bias + (kind == 2 ? daylightBias : standardBias)) * 60;
}

SystemState SystemState::current() {
    auto info = detail::system()->dynamicTimeZoneInformation();
    // A failed query returns the default state with valid false, so all failures compare equal.
    if (info.result == TimeZoneSystem::timeZoneIdInvalid) return {};
    SystemState state;
    state.valid = true;
    state.keyName = info.zone.keyName;
    state.bias = info.zone.bias;
    state.standardBias = info.zone.standardBias;
    state.daylightBias = info.zone.daylightBias;
    state.kind = static_cast<int>(info.result);
    state.dynamicDSTDisabled = info.zone.dynamicDaylightTimeDisabled;
    return state;
}

std::string_view rawValue(Source source) { return sourceRawValues[static_cast<std::size_t>(source)]; }

std::optional<Source> sourceFromRawValue(std::string_view text) {
    for (std::size_t i = 0; i < sourceRawValues.size(); ++i) {
        if (sourceRawValues[i] == text) return static_cast<Source>(i);
    }
    return std::nullopt;
}

// Decided by the raw value's prefix, so a new fixed source needs only the "fixed/" prefix.
bool isFixed(Source source) { return rawValue(source).starts_with("fixed/"); }

std::string Resolution::description() const {
    std::string out = zone.identifier();
    // The offset is the zone's at resolvedAt, so the line describes the moment of resolution.
    out += "（" + FieldDigits::offsetText(zone.offsetAt(resolvedAt));
    out += "；來源 " + std::string(rawValue(source));
    if (!windowsKey.empty()) out += "；Windows 鍵名 " + windowsKey;
    out += "；Windows 偏移 " + FieldDigits::offsetText(windowsOffsetSeconds);
    if (dynamicDSTDisabled) out += "；已關閉自動日光節約";
    if (ianaCandidate && *ianaCandidate != zone.identifier()) out += "；對照 " + *ianaCandidate;
    if (upcomingMismatchSamples > 0) {
        out += "；未來 12 個月有 " + std::to_string(upcomingMismatchSamples) + " 個取樣點與 Windows 規則不同";
    }
    // The database version is read at each call rather than stored.
    out += "；tzdata " + tzdataVersion();
    out += "；TimeZone::current=" + libraryCurrentIdentifier;
    for (std::size_t i = 0; i < notes.size(); ++i) out += "；" + notes[i];
    out += "）";
    return out;
}

TimeZone currentZone() { return cachedHandle()->zone; }

Resolution resolution() { return *cachedHandle(); }

Source source() { return cachedHandle()->source; }

std::string summary() { return cachedHandle()->description(); }

std::int64_t changeCount() {
    // Goes through cachedHandle first, so a stale cache is rechecked, and any change counted,
    // before the count is read.
    cachedHandle();
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.changeCount;
}

std::string tzdataVersion() { return TimeZone::databaseVersion(); }

std::optional<TimeZone> zone(std::string_view identifier) { return TimeZone::named(identifier); }

TimeZone safeZone(const TimeZone& zone, double instant) {
    // Fixed-offset names and names on the formatter table pass unchanged. Any other zone becomes
    // the fixed zone of its offset at the instant.
    if (hasFixedShape(zone.identifier()) || ZoneTables::isFormatterSafe(zone.identifier())) return zone;
    return fixedOrGmt(zone.offsetAt(instant));
}

Resolution cachedResolution() { return *cachedHandle(); }

Resolution resolveNow(bool force) { return *resolveHandle(force); }

int fallbackOffsetSeconds() {
    auto system = detail::system();
    TimeZoneSystem::SystemTime utc = system->systemTime();
    TimeZoneSystem::SystemTime local = system->localTime();
    // A time the helper cannot convert counts as 0 seconds.
    std::int64_t utcSeconds = TimeZoneSystem::secondsOf(utc).value_or(0);
    std::int64_t localSeconds = TimeZoneSystem::secondsOf(local).value_or(0);
    // Rounding to quarter hours absorbs the gap between the two reads: a difference of 28795
    // seconds is 31.99 quarters, which rounds to 32, so 28800.
    double quarters = std::round(static_cast<double>(localSeconds - utcSeconds) / 900.0);
    return static_cast<int>(quarters) * 900;
}

std::optional<std::string> icuZoneIdentifier(std::string_view windowsKey) {
    if (windowsKey.empty()) return std::nullopt;
    auto answer = detail::system()->icuTimeZoneIdForWindowsId(Utf::toUtf16(windowsKey));
    // A positive ICU error code is a failure, while negative codes (warnings) pass. Lengths
    // outside 1-128 are refused, and only the reported number of units is converted.
    if (!answer || answer->errorCode > 0 || answer->length <= 0 || answer->length > 128) return std::nullopt;
    std::u16string_view units = answer->units;
    return Utf::fromUtf16(units.substr(0, static_cast<std::size_t>(answer->length)));
}

int upcomingMismatchSamples(const TimeZone& zone, std::string_view windowsKey, double instant) {
    auto system = detail::system();
    auto info = dynamicZoneInfo(*system, windowsKey);
    if (!info) return 0;
    // 24 steps of 15.2 days cover 364.8 days, sampling about a year ahead from the instant.
    constexpr std::int64_t step = 1313280;  // 15.2 days
    auto base = static_cast<std::int64_t>(std::floor(instant));
    int count = 0;
    for (int j = 0; j < 24; ++j) {
        std::int64_t t = base + j * step;
        auto local = system->localTimeInZone(*info, TimeZoneSystem::systemTimeOf(t));
        // A sample the system cannot convert is skipped, not counted.
        if (!local) continue;
        // The Windows-zone local time read as seconds, minus the UTC seconds t, is Windows' offset
        // at t.
        std::int64_t windowsOffset = TimeZoneSystem::secondsOf(*local).value_or(0) - t;
        if (windowsOffset != zone.offsetAtSecond(t)) ++count;
    }
    return count;
}

Resolution resolveState(const SystemState& state, double instant) {
    Resolution r;
    // Read first, so the library's own choice is recorded before any install changes the default.
    r.libraryCurrentIdentifier = libraryCurrentIdentifier();
    r.resolvedAt = instant;
    if (auto tz = TzVariable::value(); tz && !tz->empty()) {
        r.notes.push_back("環境變數 TZ=" + *tz + "（日期程式庫優先採用此變數，C 執行階段也受影響）");
    }
    if (!state.valid) {
        // A failed query falls back on the difference between the two clocks, with no key and no
        // candidate.
        r.windowsOffsetSeconds = fallbackOffsetSeconds();
        r.zone = fixedOrGmt(r.windowsOffsetSeconds);
        r.source = Source::fixedWin32Failure;
        r.notes.push_back("GetDynamicTimeZoneInformation 失敗，以 GetLocalTime−GetSystemTime 推算");
        return r;
    }
    r.windowsKey = state.keyName;
    r.windowsOffsetSeconds = state.windowsOffsetSeconds();
    TimeZone fixed = fixedOrGmt(r.windowsOffsetSeconds);

    Source found = Source::windowsKeyTable;
    // The built-in table is tried before ICU, and the source records which one answered.
    if (auto iana = ZoneTables::ianaIdentifier(state.keyName)) {
        r.ianaCandidate = std::string(*iana);
    } else if (auto icu = icuZoneIdentifier(state.keyName)) {
        r.ianaCandidate = *icu;
        found = Source::windowsKeyICU;
    }

    r.zone = fixed;
    // Even when a candidate was found, disabled dynamic daylight saving keeps the fixed zone at
    // Windows' current offset.
    if (state.dynamicDSTDisabled) {
        r.source = Source::fixedDSTDisabled;
        r.dynamicDSTDisabled = true;
        r.notes.push_back("使用者關閉自動調整日光節約時間，採固定標準偏移");
        return r;
    }
    if (!r.ianaCandidate) {
        r.source = Source::fixedUnmapped;
        r.notes.push_back("鍵名「" + state.keyName + "」對不到 IANA 名稱");
        return r;
    }
    auto iana = TimeZone::named(*r.ianaCandidate);
    if (!iana) {
        r.source = Source::fixedUnmapped;
        r.notes.push_back("時區資料庫沒有「" + *r.ianaCandidate + "」");
        return r;
    }
    int ianaOffset = iana->offsetAt(instant);
    // Compared only at the instant. A candidate that agrees now but differs later is kept, and its
    // disagreements are counted below.
    if (ianaOffset != r.windowsOffsetSeconds) {
        r.source = Source::fixedMismatch;
        r.notes.push_back("IANA " + *r.ianaCandidate + " 現在偏移 " + FieldDigits::offsetText(ianaOffset) + " ≠ Windows " +
                          FieldDigits::offsetText(r.windowsOffsetSeconds));
        return r;
    }
    r.zone = *iana;
    r.source = found;
    r.upcomingMismatchSamples = upcomingMismatchSamples(*iana, state.keyName, instant);
    return r;
}

WallClock wallClockNow() {
    TimeZoneSystem::SystemTime t = detail::system()->localTime();
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds, t.dayOfWeek};
}

WallClock wallClock(double instant) {
    // Rounded to the microsecond, then split with floor so a negative instant keeps a positive
    // fraction: -0.5 gives whole -1 and 500 milliseconds. A non-finite instant reads as 0 here.
    double micro = std::isfinite(instant) ? std::round(instant * 1e6) : 0.0;
    auto whole = static_cast<std::int64_t>(std::floor(micro / 1e6));
    TimeZoneSystem::SystemTime utc = TimeZoneSystem::systemTimeOf(whole);
    utc.milliseconds = static_cast<int>((micro - static_cast<double>(whole) * 1e6) / 1000);
    if (auto local = detail::system()->localTimeInActiveZone(utc)) {
        return {local->year, local->month, local->day, local->hour, local->minute, local->second,
                local->milliseconds, local->dayOfWeek};
    }
    // When the system cannot convert, the resolved zone supplies the fields from the original
    // instant.
    return civilTime(instant, currentZone()).wallClock;
}

void useSystemForTesting(std::shared_ptr<TimeZoneSystem> system) {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // nullptr restores the platform's own system.
        s.system = system ? std::move(system) : TimeZoneSystem::platform();
        s.cached.reset();
        s.cachedState.reset();
        s.lastCheck = 0;
        s.savedOptions = {};
        s.changeCount = 0;
    }
    {
        LibraryIdentifier& id = libraryIdentifier();
        std::lock_guard lock(id.mutex);
        id.value.reset();
    }
    // The zone library's defaults are reset after both locks are released.
    TimeZone::setDefault(std::nullopt);
    TimeZone::resetSystem();
}

}  // namespace LocalTime
