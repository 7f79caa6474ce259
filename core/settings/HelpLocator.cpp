/*
 * Builds the paths used to open help: topic addresses inside a compiled help file, relative paths
 * of loose topic files, and ordered lists of folders in which to look for either. Every folder
 * path is joined with backslashes, and the lists run from the most to the least specific place.
 * Topic paths choose a language folder from the language code.
 */
#include "core/settings/HelpLocator.h"

#include <algorithm>

#include "core/text/GraphemeClusters.h"
#include "i18n/NovarkLanguage.h"

namespace {

// Every forward slash is turned into a backslash, so mixed input comes out uniform.
std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string joined(std::string folder, std::string_view relative) {
    // A single trailing separator is dropped, so "C:\App\" with "Resources/help" gives
    // "C:\App\Resources\help".
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder + '\\' + backslashed(std::string(relative));
}

// Up to six parents, nearest first. A drive ("C:") is never a parent: a
// remainder of fewer than three characters ends the walk.
std::vector<std::string> parents(const std::string& path) {
    std::vector<std::string> result;
    std::string current = backslashed(path);
    for (int level = 0; level < 6; ++level) {
        // For "C:\A\B\bin" the walk yields "C:\A\B" and then "C:\A", and it stops at "C:", which
        // counts only 2 characters.
        const std::size_t cut = current.rfind('\\');
        if (cut == std::string::npos) break;
        current.resize(cut);
        // The count is taken in grapheme clusters rather than bytes, so a short non-ASCII folder
        // name still counts as short.
        if (GraphemeClusters::count(current) < 3) break;
        result.push_back(current);
    }
    return result;
}

}  // namespace

namespace HelpLocator {

std::string languageFolder(std::string_view languageCode) {
    // Lowercasing first means "ZH-Hant" and "zh-Hant" both map to the root topic folder; every
    // other code gets "en/".
    return NovarkLanguage::lowercased(languageCode).starts_with("zh") ? "" : "en/";
}

std::string chmTopic(std::string_view languageCode, HelpTopic topic) {
    // For "en-US" the result reads "::/topics/en/" followed by the topic's raw name and ".htm".
    return "::/topics/" + languageFolder(languageCode) + std::string(rawValue(topic)) + ".htm";
}

std::string looseTopicPath(std::string_view languageCode, HelpTopic topic) {
    return "help/topics/" + languageFolder(languageCode) + std::string(rawValue(topic)) + ".htm";
}

std::vector<std::string> chmCandidates(const std::optional<std::string>& programFolder,
                                       const std::string& workingDirectory,
                                       const std::map<std::string, std::string>& environment) {
    std::vector<std::string> folders;
    const auto variable = environment.find(std::string(helpDirEnvironmentKey));
    // A set, non-empty override folder is searched before everything else.
    if (variable != environment.end() && !variable->second.empty()) folders.push_back(variable->second);
    if (programFolder) {
        // The program's own help folder comes first, then Resources\help under each parent,
        // nearest first; duplicate paths are not removed.
        folders.push_back(joined(*programFolder, "help"));
        for (const std::string& parent : parents(*programFolder)) folders.push_back(joined(parent, "Resources/help"));
    }
    folders.push_back(joined(workingDirectory, "Resources/help"));
    folders.push_back(joined(workingDirectory, "help"));
    // Each folder is replaced in place by the full path of the help file inside it.
    for (std::string& folder : folders) folder = joined(folder, chmFileName);
    return folders;
}

std::vector<std::string> looseRoots(const std::optional<std::string>& programFolder,
                                    const std::string& workingDirectory) {
    std::vector<std::string> roots;
    if (programFolder) {
        // The program folder and its parents come before the working directory, matching the order
        // used by chmCandidates.
        roots.push_back(*programFolder);
        for (const std::string& parent : parents(*programFolder)) roots.push_back(parent);
    }
    roots.push_back(workingDirectory);
    return roots;
}

}  // namespace HelpLocator
