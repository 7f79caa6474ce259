#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/LanguageSystem.h"

// What decides for Traditional Chinese when the program picks the UI
// language itself.
enum class LanguageRule {
    uiOrRegion,   // "A": a Traditional Chinese UI, or a Taiwan home region when no file fits the UI
    uiAndRegion,  // "B": a Traditional Chinese UI together with a Taiwan home region
    uiOnly,       // "C": a Traditional Chinese UI
};

inline constexpr std::array<LanguageRule, 3> allLanguageRules{LanguageRule::uiOrRegion, LanguageRule::uiAndRegion,
                                                              LanguageRule::uiOnly};

std::string_view rawValue(LanguageRule rule);
// Exactly "A", "B" or "C"; anything else names no rule.
std::optional<LanguageRule> languageRuleFromRaw(std::string_view raw);

struct LanguageInputs {
    std::string uiLanguage;                 // a BCP 47 tag such as zh-TW
    std::optional<std::string> homeRegion;  // an ISO 3166 two-letter code
    bool operator==(const LanguageInputs&) const = default;
};

// The choice of a UI language among the language files found, from what the
// system says about the user. It knows Traditional Chinese and English by
// name; any other language is chosen only by its primary subtag.
namespace NovarkLanguage {

inline constexpr std::array<std::string_view, 2> supported{"zh-Hant", "en-US"};

// Language tags and codes compare without regard to case: ASCII letters
// lowered, everything else kept.
std::string lowercased(std::string_view tag);

// The tag in lower case, split at "-" and "_", empty pieces dropped.
std::vector<std::string> subtags(std::string_view tag);

// The script subtag outweighs the region: zh-Hant-CN is Traditional, zh-Hans-TW is not.
bool isTraditionalChinese(std::string_view tag);

// One of the candidates, exactly as given, or "zh-Hant" or "en-US" when none fits.
std::string choose(std::string_view uiLanguage, const std::optional<std::string>& homeRegion,
                   const std::vector<std::string>& candidates, LanguageRule rule);

std::string systemUILanguage(const LanguageSystem& system = LanguageSystem::current());
std::optional<std::string> homeRegion(const LanguageSystem& system = LanguageSystem::current());
LanguageInputs systemInputs(const LanguageSystem& system = LanguageSystem::current());
std::string chooseForSystem(const std::vector<std::string>& candidates, LanguageRule rule,
                            const LanguageSystem& system = LanguageSystem::current());

// The first candidate equal to the code, both lower-cased; absent for an
// absent or empty code.
std::optional<std::string> match(const std::optional<std::string>& code, const std::vector<std::string>& candidates);

}  // namespace NovarkLanguage

template <>
struct std::hash<LanguageInputs> {
    std::size_t operator()(const LanguageInputs& inputs) const noexcept {
        const std::size_t ui = std::hash<std::string>()(inputs.uiLanguage);
        return ui * 31 + std::hash<std::optional<std::string>>()(inputs.homeRegion);
    }
};
