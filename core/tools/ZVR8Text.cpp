// Prints UI texts as the program shows them: boots the text service the way
// the program does (language files found from the program's own folder,
// "--lang CODE" else the system's choice) and prints the language folder,
// the language's code, then the text of each key given, one per line.
// Translators check a file with it; the tests run it from a copied program
// folder to show that the folder carries its texts.

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/L10n.h"
#include "core/text/LanguageCatalog.h"
#include "core/text/StringKey.h"

int main(int argc, char** argv) {
    std::optional<std::string> code;
    std::vector<StringKey> keys;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // As on the program's command line, the option counts only with a value.
        if (argument == "--lang") {
            if (i + 1 < argc) code = argv[++i];
        } else {
            keys.emplace_back(std::string(argument));
        }
    }
    if (keys.empty()) {
        std::cerr << "usage: ZVR8Text [--lang CODE] KEY...\n";
        return 2;
    }
    L10n& texts = L10n::shared();
    const std::optional<std::string> shown = texts.boot(code);
    if (!shown) {
        std::cerr << "ZVR8Text: no language files found\n";
        return 1;
    }
    std::cout << texts.catalog().sourceDirectory().value_or("") << "\n" << *shown << "\n";
    for (const StringKey& key : keys) std::cout << texts.lookup(key) << "\n";
    return 0;
}
