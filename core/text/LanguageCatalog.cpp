/*
 * Finds, loads and ranks the language files. searchDirectories lists candidate folders from
 * ZVR8_LANG_DIR, the program's folder (through ProgramLocation) and the working directory.
 * discover calls load on each folder in turn and keeps the first catalog that has a bundle. load
 * decodes the ".json" files of one folder in file-name order. The constructor then sorts the
 * bundles by order and code. bundle and bestMatch look codes up after NovarkLanguage::lowercased
 * on both sides.
 */
#include "core/text/LanguageCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Environment.h"
#include "common/Utf.h"
#include "i18n/NovarkLanguage.h"

namespace {

// A bare name such as "app" has an empty parent and gives nothing, which ends the upward walk in
// searchDirectories.
std::optional<std::string> parentFolder(const std::string& path) {
    std::string parent = Utf::fromPath(Utf::toPath(path).parent_path());
    if (parent.empty()) return std::nullopt;
    return parent;
}

std::string joined(const std::string& folder, std::string_view component) {
    return Utf::fromPath(Utf::toPath(folder) / Utf::toPath(component));
}

// A folder named like a language file, a file that cannot be opened and a failed read all give
// nothing, so load passes over them. The error_code keeps is_directory from throwing.
std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

// sourceDirectory_ is set after bundles_ because it is declared after it, so the emptiness test
// sees the moved-in bundles. A catalog without bundles gets no folder and so compares equal to
// empty().
LanguageCatalog::LanguageCatalog(std::vector<LanguageBundle> bundles, std::optional<std::string> sourceDirectory)
    : bundles_(std::move(bundles)), sourceDirectory_(bundles_.empty() ? std::nullopt : std::move(sourceDirectory)) {
    // Stable, so bundles with equal order and code keep load's file-name order. Example: "zh-Hans"
    // with order 10 comes before "en" with the default 1000.
    std::stable_sort(bundles_.begin(), bundles_.end(), [](const LanguageBundle& a, const LanguageBundle& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.code < b.code;  // std::string compares bytes unsigned: UTF-8 code point order
    });
}

const LanguageCatalog& LanguageCatalog::empty() {
    // A function-local static, built once on first use.
    static const LanguageCatalog catalog({}, std::nullopt);
    return catalog;
}

// The module path is preferred. The start name is the fallback; an empty one gives nothing, and so
// does one with no folder part.
std::optional<std::string> LanguageCatalog::executableDirectory(const ProgramLocation& location) {
    if (auto path = location.modulePath()) return Utf::fromPath(Utf::toPath(*path).parent_path());
    if (auto name = location.startName(); name && !name->empty()) return parentFolder(*name);
    return std::nullopt;
}

std::vector<std::string> LanguageCatalog::searchDirectories() {
    std::error_code error;
    // With the error_code, a failing current_path does not throw; it yields an empty path, and the
    // two working-directory entries are then the bare relative components.
    const std::string workingDirectory = Utf::fromPath(std::filesystem::current_path(error));
    return searchDirectories(Environment::variable("ZVR8_LANG_DIR"), executableDirectory(), workingDirectory);
}

// Pure, so the search order can be checked without the system. An empty variable counts as unset.
// Example: program folder "/opt/z/bin" gives "/opt/z/bin/lang", then "/opt/z/Resources/lang", then
// "/opt/Resources/lang", and so on.
std::vector<std::string> LanguageCatalog::searchDirectories(const std::optional<std::string>& langDirVariable,
                                                            const std::optional<std::string>& programFolder,
                                                            const std::string& workingDirectory) {
    std::vector<std::string> folders;
    if (langDirVariable && !langDirVariable->empty()) folders.push_back(*langDirVariable);
    if (programFolder) {
        folders.push_back(joined(*programFolder, "lang"));
        std::string folder = *programFolder;
        // At most six parents; the walk stops early once a folder has no parent.
        for (int level = 0; level < 6; ++level) {
            const auto parent = parentFolder(folder);
            if (!parent) break;
            folders.push_back(joined(*parent, "Resources/lang"));
            folder = *parent;
        }
    }
    folders.push_back(joined(workingDirectory, "Resources/lang"));
    folders.push_back(joined(workingDirectory, "lang"));
    return folders;
}

LanguageCatalog LanguageCatalog::load(const std::string& folder) {
    const std::filesystem::path root = Utf::toPath(folder);
    std::error_code error;
    // An unlistable folder yields empty(). An error partway through keeps the names already
    // gathered.
    std::filesystem::directory_iterator entries(root, error);
    if (error) return empty();
    std::vector<std::string> names;
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) break;
        names.push_back(Utf::fromPath(entries->path().filename()));
    }
    // Sorting makes the bundle order independent of the order in which the system lists entries.
    std::sort(names.begin(), names.end());
    std::vector<LanguageBundle> bundles;
    for (const std::string& name : names) {
        // The extension test ignores case, so "DE.JSON" is read too.
        if (!NovarkLanguage::lowercased(name).ends_with(".json")) continue;
        const auto bytes = readWhole(root / Utf::toPath(name));
        if (!bytes) continue;
        try {
            LanguageBundle bundle = LanguageBundle::decode(*bytes);
            // A file that decodes but has an empty code is dropped here.
            if (!bundle.code.empty()) bundles.push_back(std::move(bundle));
        } catch (const LanguageBundle::DecodeError&) {
            // Not a language file: passed over, as the folder search expects.
        }
    }
    return LanguageCatalog(std::move(bundles), folder);
}

LanguageCatalog LanguageCatalog::discover() { return discover(searchDirectories()); }

// Folders are tried in the given order. Bundles from different folders are never combined, and if
// every folder is empty the result is empty().
LanguageCatalog LanguageCatalog::discover(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        LanguageCatalog catalog = load(folder);
        if (!catalog.isEmpty()) return catalog;
    }
    return empty();
}

// A linear scan in sorted order, so for duplicate codes the first after sorting wins.
const LanguageBundle* LanguageCatalog::bundle(std::string_view code) const {
    const std::string wanted = NovarkLanguage::lowercased(code);
    for (const LanguageBundle& bundle : bundles_)
        if (NovarkLanguage::lowercased(bundle.code) == wanted) return &bundle;
    return nullptr;
}

std::vector<std::string> LanguageCatalog::codes() const {
    std::vector<std::string> result;
    for (const LanguageBundle& bundle : bundles_) result.push_back(bundle.code);
    return result;
}

// Example: with "en", "zh-Hans" and "zh-Hant" loaded, "zh-TW" has no exact match, so its pieces
// "zh" and "TW" select "zh-Hant". "en-GB" falls to the first bundle whose code starts with "en".
const LanguageBundle* LanguageCatalog::bestMatch(std::string_view code) const {
    if (const LanguageBundle* exact = bundle(code)) return exact;
    std::vector<std::string> pieces;
    // Splits on '-' and drops empty pieces. end is capped at size, so start passes the end and the
    // loop stops. Example: "zh-Hant-TW" gives "zh", "Hant", "TW".
    for (size_t start = 0; start <= code.size();) {
        const size_t end = std::min(code.find('-', start), code.size());
        if (end > start) pieces.emplace_back(code.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.empty()) return nullptr;
    const std::string primary = NovarkLanguage::lowercased(pieces.front());
    if (primary == "zh") {
        bool traditional = false;
        for (size_t i = 1; i < pieces.size(); ++i) {
            const std::string piece = NovarkLanguage::lowercased(pieces[i]);
            traditional = traditional || piece == "tw" || piece == "hk" || piece == "mo" || piece == "hant";
        }
        // Without the implied script's bundle, Chinese falls through to the prefix search.
        if (const LanguageBundle* script = bundle(traditional ? "zh-Hant" : "zh-Hans")) return script;
    }
    for (const LanguageBundle& bundle : bundles_)
        if (NovarkLanguage::lowercased(bundle.code).starts_with(primary)) return &bundle;
    return nullptr;
}

std::string LanguageCatalog::systemPreferredLanguage(const LanguageSystem& system) {
    // The UI list is asked before the platform list; only the first entry of the first non-empty
    // list counts.
    for (const auto& list : {system.preferredUILanguages(), system.platformPreferredLanguages()})
        if (!list.empty()) return list.front();
    // Used when both lists are empty.
    return "en-US";
}
