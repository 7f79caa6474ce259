/*
 * Picks the UI language file to load from the system's UI language, the user's home region and the
 * file names found, under one of three rules for Traditional Chinese. Tags are compared as
 * lower-cased subtags split at "-" or "_". Traditional Chinese is recognised by its script first
 * and its region second, and English by the primary subtag "en". The system functions gather the
 * inputs from a LanguageSystem, and chooseForSystem feeds them to choose.
 */
#include "i18n/NovarkLanguage.h"

#include "common/RawValue.h"

#include <algorithm>

namespace {

std::string uppered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// True when any piece equals any of the wanted strings.
bool contains(const std::vector<std::string>& pieces, std::initializer_list<std::string_view> wanted) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const std::string& piece) {
        return std::find(wanted.begin(), wanted.end(), piece) != wanted.end();
    });
}

}  // namespace

std::string_view rawValue(LanguageRule rule) {
    switch (rule) {
        case LanguageRule::uiOrRegion: return "A";
        case LanguageRule::uiAndRegion: return "B";
        case LanguageRule::uiOnly: return "C";
    }
    // Reached only for a value outside the enum's three cases.
    return "A";
}

std::optional<LanguageRule> languageRuleFromRaw(std::string_view raw) {
    return caseWithRawValue(allLanguageRules, raw, [](LanguageRule rule) { return rawValue(rule); });
}

namespace NovarkLanguage {

std::string lowercased(std::string_view tag) {
    std::string result(tag);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::vector<std::string> subtags(std::string_view tag) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : lowercased(tag)) {
        if (c == '-' || c == '_') {
            if (!piece.empty()) pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

bool isTraditionalChinese(std::string_view tag) {
    const std::vector<std::string> pieces = subtags(tag);
    if (pieces.empty() || pieces.front() != "zh") return false;
    // An explicit script decides first, so zh-Hans-TW is not Traditional. Only when no script is
    // present do the regions tw, hk and mo count. Empty pieces are already dropped, so zh--TW
    // still reads as zh and tw.
    if (contains(pieces, {"hant", "cht"})) return true;
    if (contains(pieces, {"hans", "chs"})) return false;
    return contains(pieces, {"tw", "hk", "mo"});
}

std::string choose(std::string_view uiLanguage, const std::optional<std::string>& homeRegion,
                   const std::vector<std::string>& candidates, LanguageRule rule) {
    // The first Traditional candidate stands for Traditional Chinese and the first "en" candidate
    // stands for English. When none is found, the names zh-Hant and en-US are used, so the result
    // can be a name that is not among the candidates.
    const auto traditional = std::find_if(candidates.begin(), candidates.end(),
                                          [](const std::string& c) { return isTraditionalChinese(c); });
    const std::string zh = traditional != candidates.end() ? *traditional : "zh-Hant";
    const auto english = std::find_if(candidates.begin(), candidates.end(), [](const std::string& c) {
        const auto pieces = subtags(c);
        return !pieces.empty() && pieces.front() == "en";
    });
    const std::string en = english != candidates.end() ? *english : "en-US";
    const bool uiTraditional = isTraditionalChinese(uiLanguage);
    // The region is compared in upper case, so "tw" counts as Taiwan.
    const bool regionTaiwan = homeRegion && uppered(*homeRegion) == "TW";

    // Rule B needs both a Traditional UI and Taiwan. With no candidates at all it answers English
    // even for a Traditional UI. Rules A and C take Traditional on the UI alone.
    if (rule == LanguageRule::uiAndRegion) {
        if (uiTraditional && regionTaiwan) return zh;
        if (candidates.empty()) return en;
    } else if (uiTraditional) {
        return zh;
    }

    const std::vector<std::string> uiPieces = subtags(uiLanguage);
    // Otherwise the first candidate whose primary subtag equals the UI's wins, skipping the files
    // already chosen for Traditional and English. For example, UI ja-JP with candidates en-US, ja
    // and zh-Hant picks ja.
    for (const std::string& candidate : candidates) {
        if (candidate == zh || candidate == en) continue;
        const std::vector<std::string> pieces = subtags(candidate);
        if (uiPieces.empty() || pieces.empty() || uiPieces.front() != pieces.front()) continue;
        // A Simplified Chinese UI picks a Simplified file, never the Traditional one.
        if (pieces.front() != "zh" || isTraditionalChinese(candidate) == uiTraditional) return candidate;
    }
    // When no file fits, rule A falls back to Traditional for Taiwan: UI fr-FR with region tw and
    // no candidates gives zh-Hant. Every other case gives English.
    return rule == LanguageRule::uiOrRegion && regionTaiwan ? zh : en;
}

std::string systemUILanguage(const LanguageSystem& system) {
    // The default UI language comes first, then the first preferred language, then en-US.
    if (auto tag = system.defaultUILanguage()) return *tag;
    const std::vector<std::string> preferred = system.preferredUILanguages();
    if (!preferred.empty()) return preferred.front();
    return "en-US";
}

std::optional<std::string> homeRegion(const LanguageSystem& system) {
    // A geo name that is empty or "001" is passed over in favour of the nation code.
    if (auto name = system.defaultGeoName(); name && !name->empty() && *name != "001") return name;
    return system.nationCode();
}

LanguageInputs systemInputs(const LanguageSystem& system) {
    return LanguageInputs{systemUILanguage(system), homeRegion(system)};
}

std::string chooseForSystem(const std::vector<std::string>& candidates, LanguageRule rule,
                            const LanguageSystem& system) {
    const LanguageInputs inputs = systemInputs(system);
    return choose(inputs.uiLanguage, inputs.homeRegion, candidates, rule);
}

std::optional<std::string> match(const std::optional<std::string>& code, const std::vector<std::string>& candidates) {
    // Equality is exact after lowering, not a prefix match, so zh does not match zh-Hant.
    if (!code || code->empty()) return std::nullopt;
    const std::string wanted = lowercased(*code);
    for (const std::string& candidate : candidates)
        if (lowercased(candidate) == wanted) return candidate;
    return std::nullopt;
}

}  // namespace NovarkLanguage
