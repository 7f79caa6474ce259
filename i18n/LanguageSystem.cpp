#include "i18n/LanguageSystem.h"

#include "common/Environment.h"

// Off Windows the POSIX locale variables stand in for the system's language
// settings, so that a native build still starts in the user's language.
namespace {

// "zh_TW.UTF-8" and "zh_TW@euro" become "zh-TW"; "C" and "POSIX" name no language.
std::optional<std::string> tagOfLocale(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    for (char& c : locale)
        if (c == '_') c = '-';
    return locale;
}

std::optional<std::string> messagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = Environment::variable(name);
        if (value && !value->empty()) return tagOfLocale(*value);
    }
    return std::nullopt;
}

class PosixLanguageSystem final : public LanguageSystem {
public:
    std::optional<std::string> defaultUILanguage() const override { return messagesLocale(); }

    std::vector<std::string> preferredUILanguages() const override {
        std::vector<std::string> tags;
        const std::string list = Environment::variable("LANGUAGE").value_or("");
        size_t start = 0;
        while (start <= list.size()) {
            const size_t end = std::min(list.find(':', start), list.size());
            if (auto tag = tagOfLocale(list.substr(start, end - start))) tags.push_back(*tag);
            start = end + 1;
        }
        return tags;
    }

    std::optional<std::string> defaultGeoName() const override { return std::nullopt; }
    std::optional<std::string> nationCode() const override { return std::nullopt; }

    std::vector<std::string> platformPreferredLanguages() const override {
        if (auto tag = messagesLocale()) return {*tag};
        return {};
    }
};

}  // namespace

const LanguageSystem& systemLanguageSource() {
    static const PosixLanguageSystem source;
    return source;
}
