#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/LanguageBundle.h"
#include "core/text/ProgramLocation.h"
#include "i18n/LanguageSystem.h"

// The languages found in one folder, sorted by "order", then by code (by
// code point), then in the order their files were read (ascending name).
class LanguageCatalog {
public:
    LanguageCatalog(std::vector<LanguageBundle> bundles, std::optional<std::string> sourceDirectory);

    const std::vector<LanguageBundle>& bundles() const { return bundles_; }
    // The folder the bundles came from; absent when there are none.
    const std::optional<std::string>& sourceDirectory() const { return sourceDirectory_; }

    static const LanguageCatalog& empty();

    // The folder that holds the running program, if the system says.
    static std::optional<std::string> executableDirectory(const ProgramLocation& location = ProgramLocation::current());

    // The folders to search, in order: ZVR8_LANG_DIR, "lang" beside the
    // program, "Resources/lang" in up to six parents of the program's folder,
    // then "Resources/lang" and "lang" in the working directory. Nothing is
    // tested for existence.
    static std::vector<std::string> searchDirectories();
    static std::vector<std::string> searchDirectories(const std::optional<std::string>& langDirVariable,
                                                      const std::optional<std::string>& programFolder,
                                                      const std::string& workingDirectory);

    // The usable language files of one folder; a folder that cannot be
    // listed holds none.
    static LanguageCatalog load(const std::string& folder);
    // The first folder that yields a language; never merges folders.
    static LanguageCatalog discover();
    static LanguageCatalog discover(const std::vector<std::string>& folders);

    // The first bundle whose code equals `code` ignoring case, or null.
    const LanguageBundle* bundle(std::string_view code) const;
    std::vector<std::string> codes() const;
    bool isEmpty() const { return bundles_.empty(); }
    // The bundle that fits a language tag best: its own code, then the
    // Chinese script it implies, then the first of its primary language.
    const LanguageBundle* bestMatch(std::string_view code) const;

    // The user's first preferred UI language as a tag.
    static std::string systemPreferredLanguage(const LanguageSystem& system = LanguageSystem::current());

    bool operator==(const LanguageCatalog&) const = default;

private:
    std::vector<LanguageBundle> bundles_;
    std::optional<std::string> sourceDirectory_;
};
