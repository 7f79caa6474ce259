#pragma once

#include "core/text/L10n.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Boots the shared text service on a small catalog of known texts, so that
// view tests read fixed strings whatever language files lie around.
namespace TestTexts {

inline const std::map<std::string, std::string>& english() {
    static const std::map<std::string, std::string> strings{
        {"app.subtitle", "Sound Level Meter"},
        {"menu.file", "&File"},
        {"menu.view", "&View"},
        {"menu.help", "&Help"},
        {"menu.file.open", "&Open…"},
        {"menu.file.download", "&Download Memory…"},
        {"menu.file.exit", "E&xit"},
        {"menu.view.language", "&Language"},
        {"menu.help.manual", "User &Manual"},
        {"menu.help.about", "&About"},
        {"menu.help.version", "&Version"},
        {"port.searching", "Searching…"},
        {"port.none", "No meter"},
        {"port.noMeter", "{0}: no meter"},
        {"key.exitMaxMin", "EXIT"},
        {"message.command.title", "Command not accepted"},
        {"message.command.body", "The meter did not accept {0}."},
        {"status.connected", "Connected"},
        {"status.searching", "Searching for a meter…"},
        {"status.connecting", "Connecting…"},
        {"status.noResponse", "No response"},
        {"status.noPort", "No serial port"},
        {"status.openFailed", "Cannot open {0}"},
        {"status.unknownModel", "Unknown model"},
        {"status.unverified", "{0} (unverified)"},
        {"unit.seconds", "{0} s"},
        {"unit.minutes", "{0} min"},
    };
    return strings;
}

// English current, Chinese second in the catalog.
inline void bootEnglish() {
    LanguageCatalog catalog({LanguageBundle{"en-US", "English", "Segoe UI", 10, english()},
                             LanguageBundle{"zh-Hant", "繁體中文", "Microsoft JhengHei UI", 20, {}}},
                            "lang");
    L10n::shared().boot("en-US", catalog);
}

// The catalog booted now, shown in English, with a Chinese language file
// beside it that names `family` as its font.
inline void addChinese(const std::string& family) {
    std::vector<LanguageBundle> bundles = L10n::shared().catalog().bundles();
    bundles.push_back(LanguageBundle{"zh-Hant", "繁體中文", family, 20, {}});
    L10n::shared().boot("en-US", LanguageCatalog(std::move(bundles), "lang"));
}

// No language at all: every text shows its key.
inline void bootEmpty() { L10n::shared().boot(std::nullopt, LanguageCatalog::empty()); }

}  // namespace TestTexts
