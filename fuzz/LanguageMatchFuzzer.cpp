// Choosing the UI language from what the system says about the user, and
// matching a saved or given language code to the language files found.
//
// Input: byte 0 picks the rule (its value modulo 3) and which system answers
// are absent (bits 2 to 4). The rest, split at NUL bytes: the default UI
// language, the home region's geo name, the nation code, then the candidate
// file codes; the last of them is also the code to match.
#include "fuzz/FuzzArguments.h"
#include "fuzz/FuzzCheck.h"
#include "i18n/NovarkLanguage.h"
#include "i18n/tests/FakeLanguageSystem.h"

#include <algorithm>

namespace {

bool isOneOf(const std::string& chosen, const std::vector<std::string>& candidates) {
    return std::find(candidates.begin(), candidates.end(), chosen) != candidates.end() || chosen == "zh-Hant" ||
           chosen == "en-US";
}

std::string takeFront(std::vector<std::string>& pieces) {
    if (pieces.empty()) return {};
    std::string front = std::move(pieces.front());
    pieces.erase(pieces.begin());
    return front;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const LanguageRule rule = allLanguageRules[data[0] % 3];
    auto pieces = fuzzArguments(data + 1, size - 1);
    FakeLanguageSystem system;
    const std::string ui = takeFront(pieces);
    if (!(data[0] & 0x04)) system.uiLanguage = ui;
    system.preferred = {ui};
    const std::string geo = takeFront(pieces);
    if (!(data[0] & 0x08)) system.geoName = geo;
    const std::string nation = takeFront(pieces);
    if (!(data[0] & 0x10)) system.nation = nation;
    const std::vector<std::string>& candidates = pieces;

    const auto inputs = NovarkLanguage::systemInputs(system);
    const std::string chosen = NovarkLanguage::choose(inputs.uiLanguage, inputs.homeRegion, candidates, rule);
    FUZZ_CHECK(NovarkLanguage::chooseForSystem(candidates, rule, system) == chosen);
    FUZZ_CHECK(isOneOf(chosen, candidates));
    // A Traditional Chinese UI gets Traditional Chinese unless the rule also
    // asks for a Taiwan home region.
    if (rule != LanguageRule::uiAndRegion && NovarkLanguage::isTraditionalChinese(inputs.uiLanguage))
        FUZZ_CHECK(NovarkLanguage::isTraditionalChinese(chosen));

    for (const auto& piece : NovarkLanguage::subtags(ui)) {
        FUZZ_CHECK(!piece.empty() && piece.find_first_of("-_") == std::string::npos);
        FUZZ_CHECK(NovarkLanguage::lowercased(piece) == piece);
    }
    const std::optional<std::string> code = candidates.empty() ? std::optional(ui) : candidates.back();
    if (const auto matched = NovarkLanguage::match(code, candidates)) {
        FUZZ_CHECK(std::find(candidates.begin(), candidates.end(), *matched) != candidates.end());
        FUZZ_CHECK(NovarkLanguage::lowercased(*matched) == NovarkLanguage::lowercased(*code));
    } else {
        FUZZ_CHECK(code->empty() || candidates.empty());
    }
    if (const auto parsed = languageRuleFromRaw(ui)) FUZZ_CHECK(rawValue(*parsed) == ui);
    return 0;
}
