/*
 * Implements TimeZoneSystem on Windows by calling the Win32 time zone functions and converting
 * between their fixed structs and the portable SystemTime and DynamicZone values. The fromWin and
 * toWin pairs copy field by field, turning the fixed WCHAR arrays into UTF-8 strings cut at the
 * first NUL and back again, truncated to fit. The ICU mapping is found by loading a System32
 * library once per process and calling its export through a raw function pointer. platform() hands
 * out one shared instance.
 */
#include "localtime/TimeZoneSystem.h"

#include "common/Utf.h"

#include <windows.h>

#include <algorithm>
#include <mutex>

namespace {

using IcuMapping = std::int32_t(__cdecl*)(const char16_t* winid, std::int32_t length, const char* region,
                                          char16_t* id, std::int32_t capacity, int* status);

std::string textOf(const WCHAR* units, std::size_t capacity) {
    // capacity is the array's full length, so text that has no NUL still stops at the end of the
    // array.
    return Utf::fromUtf16UntilNul(std::u16string_view(reinterpret_cast<const char16_t*>(units), capacity));
}

template <std::size_t N>
void copyText(WCHAR (&target)[N], const std::string& text) {
    std::wstring wide = Utf::toWide(text);
    // One slot is kept for the terminator: a 40-character name copied into the 32-unit
    // StandardName keeps 31 units and then the NUL.
    std::size_t n = std::min(wide.size(), N - 1);
    std::copy_n(wide.begin(), n, target);
    target[n] = L'\0';
}

TimeZoneSystem::SystemTime fromWin(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

SYSTEMTIME toWin(const TimeZoneSystem::SystemTime& t) {
    // Zero-filled first; each field is then narrowed to a WORD without a range check.
    SYSTEMTIME w{};
    w.wYear = static_cast<WORD>(t.year);
    w.wMonth = static_cast<WORD>(t.month);
    w.wDayOfWeek = static_cast<WORD>(t.dayOfWeek);
    w.wDay = static_cast<WORD>(t.day);
    w.wHour = static_cast<WORD>(t.hour);
    w.wMinute = static_cast<WORD>(t.minute);
    w.wSecond = static_cast<WORD>(t.second);
    w.wMilliseconds = static_cast<WORD>(t.milliseconds);
    return w;
}

TimeZoneSystem::DynamicZone fromWin(const DYNAMIC_TIME_ZONE_INFORMATION& info) {
    TimeZoneSystem::DynamicZone z;
    z.bias = info.Bias;
    // 32 and 128 are the WCHAR lengths of these arrays in DYNAMIC_TIME_ZONE_INFORMATION.
    z.standardName = textOf(info.StandardName, 32);
    z.standardDate = fromWin(info.StandardDate);
    z.standardBias = info.StandardBias;
    z.daylightName = textOf(info.DaylightName, 32);
    z.daylightDate = fromWin(info.DaylightDate);
    z.daylightBias = info.DaylightBias;
    z.keyName = textOf(info.TimeZoneKeyName, 128);
    z.dynamicDaylightTimeDisabled = info.DynamicDaylightTimeDisabled != FALSE;
    return z;
}

DYNAMIC_TIME_ZONE_INFORMATION toWin(const TimeZoneSystem::DynamicZone& z) {
    // Zero-filled, so anything not set below is an empty string or a zero date.
    DYNAMIC_TIME_ZONE_INFORMATION info{};
    info.Bias = z.bias;
    copyText(info.StandardName, z.standardName);
    info.StandardDate = toWin(z.standardDate);
    info.StandardBias = z.standardBias;
    copyText(info.DaylightName, z.daylightName);
    info.DaylightDate = toWin(z.daylightDate);
    info.DaylightBias = z.daylightBias;
    copyText(info.TimeZoneKeyName, z.keyName);
    info.DynamicDaylightTimeDisabled = z.dynamicDaylightTimeDisabled ? TRUE : FALSE;
    return info;
}

// The ICU entry point, from System32 only so that a DLL planted beside the
// program or in the working folder is never loaded. Libraries stay loaded.
IcuMapping icuEntryPoint() {
    static IcuMapping entry = nullptr;
    static std::once_flag once;
    // call_once runs the search a single time even when several threads ask at once. If neither
    // library exports the function, entry stays null, and every later call returns absent without
    // searching again.
    std::call_once(once, [] {
        // icu.dll is tried before icuin.dll. The first one that both loads and exports the
        // function wins; a library that loads but lacks it stays loaded.
        for (const wchar_t* name : {L"icu.dll", L"icuin.dll"}) {
            HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (!module) continue;
            FARPROC proc = GetProcAddress(module, "ucal_getTimeZoneIDForWindowsID");
            if (proc) {
                // Cast through void* because GetProcAddress returns a generic FARPROC.
                entry = reinterpret_cast<IcuMapping>(reinterpret_cast<void*>(proc));
                return;
            }
        }
    });
    return entry;
}

class WindowsTimeZoneSystem final : public TimeZoneSystem {
public:
    DynamicZoneResult dynamicTimeZoneInformation() override {
        DYNAMIC_TIME_ZONE_INFORMATION info{};
        DWORD result = GetDynamicTimeZoneInformation(&info);
        // The DWORD is passed on unchanged, so callers see Windows' own TIME_ZONE_ID_* codes.
        return {result, fromWin(info)};
    }

    std::optional<DynamicZone> enumDynamicTimeZoneInformation(std::uint32_t index) override {
        DYNAMIC_TIME_ZONE_INFORMATION info{};
        // Any status other than success reads as absent, including the one for an index past the
        // last zone.
        if (EnumDynamicTimeZoneInformation(index, &info) != ERROR_SUCCESS) return std::nullopt;
        return fromWin(info);
    }

    // SystemTimeToTzSpecificLocalTimeEx would take the dynamic record directly,
    // but Wine lacks it (calling it aborts the process). The year's rules from
    // GetTimeZoneInformationForYear give Windows the same answer.
    std::optional<SystemTime> localTimeInZone(const DynamicZone& zone, const SystemTime& utc) override {
        DYNAMIC_TIME_ZONE_INFORMATION dynamic = toWin(zone);
        TIME_ZONE_INFORMATION yearly{};
        // The rules taken are those of the UTC time's year.
        if (!GetTimeZoneInformationForYear(static_cast<USHORT>(utc.year), &dynamic, &yearly)) return std::nullopt;
        SYSTEMTIME universal = toWin(utc);
        SYSTEMTIME local{};
        if (!SystemTimeToTzSpecificLocalTime(&yearly, &universal, &local)) return std::nullopt;
        return fromWin(local);
    }

    std::optional<SystemTime> localTimeInActiveZone(const SystemTime& utc) override {
        SYSTEMTIME universal = toWin(utc);
        SYSTEMTIME local{};
        // A null zone makes Windows use the zone that is currently active.
        if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) return std::nullopt;
        return fromWin(local);
    }

    SystemTime systemTime() override {
        SYSTEMTIME t{};
        GetSystemTime(&t);
        return fromWin(t);
    }

    SystemTime localTime() override {
        SYSTEMTIME t{};
        GetLocalTime(&t);
        return fromWin(t);
    }

    std::uint64_t tickCount() override { return GetTickCount64(); }

    double now() override {
        FILETIME ft{};
        GetSystemTimeAsFileTime(&ft);
        ULARGE_INTEGER units;
        units.LowPart = ft.dwLowDateTime;
        units.HighPart = ft.dwHighDateTime;
        // FILETIME counts 100 ns units from 1601-01-01 UTC. Dividing by 10^7 gives seconds, and
        // subtracting the 11644473600 seconds between 1601 and 1970 moves the epoch to Unix time.
        return static_cast<double>(units.QuadPart) / 1e7 - 11644473600.0;
    }

    std::optional<IcuAnswer> icuTimeZoneIdForWindowsId(std::u16string_view key) override {
        IcuMapping entry = icuEntryPoint();
        if (!entry) return std::nullopt;
        // Zeroed, so units the call leaves unwritten read as NUL.
        char16_t buffer[128] = {};
        int status = 0;
        std::int32_t length =
            entry(key.data(), static_cast<std::int32_t>(key.size()), nullptr, buffer, 128, &status);
        // All 128 units are returned, not just `length` of them; the caller judges what is valid
        // from length and errorCode.
        return IcuAnswer{length, status, std::u16string(buffer, 128)};
    }
};

}  // namespace

std::shared_ptr<TimeZoneSystem> TimeZoneSystem::platform() {
    // Built once on first call and shared for the life of the process.
    static const std::shared_ptr<TimeZoneSystem> system = std::make_shared<WindowsTimeZoneSystem>();
    return system;
}
