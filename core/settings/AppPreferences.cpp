/*
 * Finds the configuration folder and reads and writes a small JSON settings file holding two
 * optional members. Loading degrades to defaults on any failure, member by member. Saving builds
 * the document from the present members only and replaces the file in one step, so readers never
 * see a half-written file.
 */
#include "core/settings/AppPreferences.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "common/AtomicFile.h"
#include "common/Environment.h"
#include "common/Utf.h"
#include "core/records/LogIntervals.h"
#include "core/settings/UserFolder.h"

namespace {

using Json = nlohmann::json;

// Joining through the path type gives platform separators, and the result is converted back to
// UTF-8 text.
std::string appFolderBelow(const std::string& base) {
    return Utf::fromPath(Utf::toPath(base) / "NOVARK" / "ZVR-8");
}

}  // namespace

std::string AppPreferences::configDirectory(const std::optional<std::string>& folder) {
    if (folder) return *folder;
    if (auto configured = Environment::variable("ZVR8_CONFIG_DIR"); configured && !configured->empty())
        return *configured;
    if (auto appData = Environment::variable("APPDATA")) return appFolderBelow(*appData);
    // When no per-user folder is known, "." places the folder below the working directory.
    return appFolderBelow(perUserDataFolder().value_or("."));
}

std::string AppPreferences::settingsURL(const std::optional<std::string>& folder) {
    return Utf::fromPath(Utf::toPath(configDirectory(folder)) / "settings.json");
}

AppPreferences AppPreferences::load(const std::optional<std::string>& folder) {
    std::ifstream file(Utf::toPath(settingsURL(folder)), std::ios::binary);
    // A missing or unopenable file gives the defaults.
    if (!file) return {};
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only bad() marks a failed read; the fail state left by reading to the end is expected.
    if (file.bad()) return {};
    // Passing false disables exceptions, so malformed text yields a discarded value instead of
    // throwing.
    const Json document = Json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return {};
    AppPreferences preferences;
    if (const auto code = document.find("languageCode"); code != document.end() && code->is_string())
        preferences.languageCode = code->get<std::string>();
    if (const auto interval = document.find("logIntervalSec"); interval != document.end() && interval->is_number()) {
        const double seconds = interval->get<double>();
        // A number that isLogIntervalChoice rejects is dropped, leaving the member absent.
        if (isLogIntervalChoice(seconds)) preferences.logIntervalSec = seconds;
    }
    return preferences;
}

bool AppPreferences::save(const std::optional<std::string>& folder) const {
    const std::filesystem::path directory = Utf::toPath(configDirectory(folder));
    std::error_code error;
    if (!std::filesystem::exists(directory, error)) {
        // An error from exists() also leads here, and create_directories then reports any real
        // failure.
        std::filesystem::create_directories(directory, error);
        if (error) return false;
    }
    Json document = Json::object();
    // Absent members are omitted, so a later load finds them absent again.
    if (languageCode) document["languageCode"] = *languageCode;
    if (logIntervalSec) {
        if (!std::isfinite(*logIntervalSec)) return false;  // JSON has no such number
        document["logIntervalSec"] = *logIntervalSec;
    }
    try {
        // dump(2) writes the JSON indented by two spaces.
        AtomicFile::write(directory / "settings.json", document.dump(2));
    } catch (const AtomicFile::WriteError&) {
        return false;
    }
    return true;
}
