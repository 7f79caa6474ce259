#pragma once

#include <optional>
#include <string>
#include <vector>

// What the system says about the user's languages and home region, one
// answer per system query, so that the order in which they are consulted can
// be tested without Windows. Each answer is already cleaned: a query that
// fails or returns nothing usable answers absent or empty.
class LanguageSystem {
public:
    virtual ~LanguageSystem() = default;

    // The user's default UI language as a tag (GetUserDefaultUILanguage
    // through LCIDToLocaleName).
    virtual std::optional<std::string> defaultUILanguage() const = 0;
    // The user's preferred UI languages by name, in order
    // (GetUserPreferredUILanguages with MUI_LANGUAGE_NAME).
    virtual std::vector<std::string> preferredUILanguages() const = 0;
    // GetUserDefaultGeoName; absent where the system lacks the call.
    virtual std::optional<std::string> defaultGeoName() const = 0;
    // The ISO 3166 code of the user's nation (GetUserGeoID, GetGeoInfoW).
    virtual std::optional<std::string> nationCode() const = 0;
    // The platform's preferred languages beyond the UI-language list: the
    // user's locale.
    virtual std::vector<std::string> platformPreferredLanguages() const = 0;

    // The process's source: the system's, unless a test replaced it.
    static const LanguageSystem& current();
    // Installs a stand-in for the system (tests only); null restores the
    // system's. The stand-in must outlive its use.
    static void replace(const LanguageSystem* standIn);
};
