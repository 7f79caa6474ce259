#pragma once

#include <optional>
#include <string>

// The two choices remembered between runs, stored as "settings.json" in the
// configuration folder. Used on the UI thread only.
struct AppPreferences {
    std::optional<std::string> languageCode;
    std::optional<double> logIntervalSec;  // one of logIntervalChoices

    // The folder given, else ZVR8_CONFIG_DIR as given when set and not empty,
    // else %APPDATA%\NOVARK\ZVR-8 (APPDATA set, even empty), else the
    // platform's per-user folder with NOVARK\ZVR-8. Never created here.
    static std::string configDirectory(const std::optional<std::string>& folder = std::nullopt);
    static std::string settingsURL(const std::optional<std::string>& folder = std::nullopt);

    // Never fails: an unreadable or malformed file gives the defaults, and a
    // bad member gives its own default alone.
    static AppPreferences load(const std::optional<std::string>& folder = std::nullopt);
    // Creates the folder when nothing stands at its path, then writes the
    // file atomically. False when nothing was written; an earlier file stays.
    bool save(const std::optional<std::string>& folder = std::nullopt) const;

    bool operator==(const AppPreferences&) const = default;
};
