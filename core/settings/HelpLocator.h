#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/HelpTopic.h"

// Where the compiled help file and the loose help pages may lie, and how a
// topic is addressed in each. Pure functions of their arguments: nothing is
// tested for existence. Paths are Windows paths; every separator they add
// is "\".
namespace HelpLocator {

inline constexpr std::string_view chmFileName = "ZVR8.chm";
inline constexpr std::string_view helpDirEnvironmentKey = "ZVR8_HELP_DIR";

// "" for a code that starts with "zh" (any case), else "en/".
std::string languageFolder(std::string_view languageCode);
// "::/topics/" + language folder + topic + ".htm"
std::string chmTopic(std::string_view languageCode, HelpTopic topic);
// "help/topics/" + language folder + topic + ".htm"
std::string looseTopicPath(std::string_view languageCode, HelpTopic topic);

// The help file's candidate paths in search order, the folder named by
// ZVR8_HELP_DIR first; at most ten.
std::vector<std::string> chmCandidates(const std::optional<std::string>& programFolder,
                                       const std::string& workingDirectory,
                                       const std::map<std::string, std::string>& environment);
// The folders under which the loose pages' paths are tried, in order.
std::vector<std::string> looseRoots(const std::optional<std::string>& programFolder,
                                    const std::string& workingDirectory);

}  // namespace HelpLocator
