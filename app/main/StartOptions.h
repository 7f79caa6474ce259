#pragma once

#include "core/settings/AppPreferences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MainWindowController;

// What the command line asks of one run, read once at start. An option counts
// only when a value follows it; a malformed number leaves its field unset.
struct StartOptions {
    // Which of the program's roads the run takes.
    enum class Road { renderTest, renderBrand, normal };

    std::optional<std::string> language;     // "--lang"
    std::optional<std::string> renderTest;   // "--render-test" OUT
    std::optional<std::string> renderBrand;  // "--render-brand" OUT
    std::optional<std::string> fixedPort;    // "--com"; "SIM" is the simulated meter
    std::optional<std::string> shotPath;          // "--shot"
    std::optional<std::string> shotDownloadPath;  // "--shot-download"
    std::optional<std::int64_t> shotCancelAfter;  // "--shot-cancel-after", an integer
    std::optional<std::string> shotOpenPath;      // "--shot-open"
    std::optional<std::string> shotLogPath;       // "--shot-log"
    std::optional<double> shotLogSeconds;         // "--shot-log-seconds", a number not below 0
    std::optional<double> logInterval;            // "--log-interval", only an allowed interval
    std::optional<std::string> openAtStart;       // the first argument ending in ".rvq"

    static StartOptions read(const std::vector<std::string>& arguments);

    // The render test wins over the brand mark; without either, the window.
    Road road() const;
    // "--lang", else the saved language.
    std::optional<std::string> preferredLanguage(const AppPreferences& prefs) const;
    // Stores the screenshot options, the log interval and the dataset to open
    // in a main window that has not started yet. The preferences stay as saved.
    void applyTo(MainWindowController& window) const;
};
