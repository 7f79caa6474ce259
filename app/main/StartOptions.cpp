/*
 * Reads each command-line option into its field once, picks the run's road from them, and later
 * copies the screenshot options, the log interval and the dataset into a main window that has not
 * started yet. Numeric options are parsed and range-checked here, so a bad value simply stays
 * unset.
 */
#include "app/main/StartOptions.h"

#include "app/main/CommandLine.h"
#include "app/main/MainWindowController.h"
#include "core/records/LogIntervals.h"

StartOptions StartOptions::read(const std::vector<std::string>& arguments) {
    using CommandLine::optionValue;
    StartOptions options;
    options.language = optionValue(arguments, "--lang");
    options.renderTest = optionValue(arguments, "--render-test");
    options.renderBrand = optionValue(arguments, "--render-brand");
    options.fixedPort = optionValue(arguments, "--com");
    options.shotPath = optionValue(arguments, "--shot");
    options.shotDownloadPath = optionValue(arguments, "--shot-download");
    // A value that does not read as an integer leaves shotCancelAfter unset.
    if (auto value = optionValue(arguments, "--shot-cancel-after"))
        options.shotCancelAfter = CommandLine::readInteger(*value);
    options.shotOpenPath = optionValue(arguments, "--shot-open");
    options.shotLogPath = optionValue(arguments, "--shot-log");
    if (auto value = optionValue(arguments, "--shot-log-seconds")) {
        // A negative length would put the run's steps out of order: not given.
        const auto seconds = CommandLine::readNumber(*value);
        if (seconds && *seconds >= 0) options.shotLogSeconds = seconds;
    }
    if (auto value = optionValue(arguments, "--log-interval")) {
        const auto seconds = CommandLine::readNumber(*value);
        // Only a number that isLogIntervalChoice accepts is kept; any other number leaves
        // logInterval unset.
        if (seconds && isLogIntervalChoice(*seconds)) options.logInterval = seconds;
    }
    options.openAtStart = CommandLine::datasetArgument(arguments);
    return options;
}

StartOptions::Road StartOptions::road() const {
    if (renderTest) return Road::renderTest;
    if (renderBrand) return Road::renderBrand;
    return Road::normal;
}

std::optional<std::string> StartOptions::preferredLanguage(const AppPreferences& prefs) const {
    // When neither "--lang" nor a saved language exists, the result is empty.
    return language ? language : prefs.languageCode;
}

void StartOptions::applyTo(MainWindowController& window) const {
    // The aggregate fills the first five fields, so shots.shotLogSeconds keeps its default of
    // defaultLogSeconds unless the option was given.
    ScreenshotRuns::Options shots{shotPath, shotDownloadPath, shotCancelAfter, shotOpenPath, shotLogPath};
    if (shotLogSeconds) shots.shotLogSeconds = *shotLogSeconds;
    window.shots().useOptions(std::move(shots));
    // Unset optionals pass on as none, so the window keeps its own interval and opens no file.
    window.prepareStart(logInterval, openAtStart);
}
