/*
 * Answers each LanguageSystem query with Win32 locale, MUI and geo calls, turning their UTF-16
 * buffers into UTF-8 strings. Calls that fail or report no text answer absent or empty.
 * systemLanguageSource hands out a single instance that is built on first use and shared by every
 * caller.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "common/Utf.h"
#include "i18n/LanguageSystem.h"

namespace {

// The length is what the call reported, counting the terminating NUL, so 0 (failure) and 1 (an
// empty string) both answer absent.
std::optional<std::string> textOf(const wchar_t* buffer, int length) {
    if (length < 2) return std::nullopt;
    return Utf::fromUtf16UntilNul(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length));
}

class WindowsLanguageSystem final : public LanguageSystem {
public:
    std::optional<std::string> defaultUILanguage() const override {
        wchar_t name[85] = {};
        const int length = LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, 85, 0);
        return textOf(name, length);
    }

    std::vector<std::string> preferredUILanguages() const override {
        ULONG count = 0, size = 0;
        // The first call, with a null buffer, only asks for the size in wide characters; a failure
        // or a size of 0 gives no languages.
        if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return {};
        std::vector<wchar_t> buffer(size, L'\0');
        if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) return {};
        std::vector<std::string> tags;
        std::wstring piece;
        // The buffer holds NUL-terminated names followed by one more NUL, so "zh-TW\0en-US\0\0"
        // yields zh-TW then en-US, and the empty piece from the closing NULs is skipped.
        for (wchar_t c : buffer) {
            if (c != L'\0') {
                piece += c;
            } else if (!piece.empty()) {
                tags.push_back(Utf::fromWide(piece));
                piece.clear();
            }
        }
        // Keeps a last name if the buffer ends without its NUL.
        if (!piece.empty()) tags.push_back(Utf::fromWide(piece));
        return tags;
    }

    std::optional<std::string> defaultGeoName() const override {
        // Looked up at run time: Windows before 10 (1709) has no such call.
        using GeoNameFunction = int(WINAPI*)(LPWSTR, int);
        const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        if (!kernel) return std::nullopt;
        const auto function =
            reinterpret_cast<GeoNameFunction>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetUserDefaultGeoName")));
        if (!function) return std::nullopt;
        wchar_t name[16] = {};
        return textOf(name, function(name, 16));
    }

    std::optional<std::string> nationCode() const override {
        const GEOID nation = GetUserGeoID(GEOCLASS_NATION);
        // GEOID_NOT_AVAILABLE means no nation is set. Otherwise GEO_ISO2 asks for that nation's
        // two-letter code.
        if (nation == GEOID_NOT_AVAILABLE) return std::nullopt;
        wchar_t code[16] = {};
        return textOf(code, GetGeoInfoW(nation, GEO_ISO2, code, 16, 0));
    }

    std::vector<std::string> platformPreferredLanguages() const override {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (auto tag = textOf(name, GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH))) return {*tag};
        return {};
    }
};

}  // namespace

const LanguageSystem& systemLanguageSource() {
    // Built on the first call; every later caller gets the same object.
    static const WindowsLanguageSystem source;
    return source;
}
