#pragma once

#include <optional>
#include <string>

#include "core/print/PrintSettings.h"

// The print choices kept between runs in "print-settings.json", beside
// "settings.json". Nothing stays in memory: callers change the file by
// read-modify-write (load, replace the members they own, save the whole).
// Used on the UI thread only.
struct PrintPreferences {
    PrintSettings settings;
    std::optional<std::string> printerName;  // the device last chosen in the print dialog
    bool useA4 = false;                      // the preview shows an A4 sheet, not the printer's paper

    bool operator==(const PrintPreferences&) const = default;

    // The file in the folder given, else in AppPreferences::configDirectory().
    static std::string settingsURL(const std::optional<std::string>& folder = std::nullopt);

    // Never fails: a missing, unreadable or malformed file, a missing member
    // or one of the wrong type gives the whole defaults (a stored printer
    // name too). The settings read are normalized; the file is not rewritten.
    static PrintPreferences load(const std::optional<std::string>& folder = std::nullopt);

    // Creates the folder with its parents when needed, then writes the file
    // atomically, pretty-printed with sorted keys; not normalized. False when
    // nothing was written (a number that is not finite, a printer name that
    // is not UTF-8, a folder or file that cannot be made); an earlier file
    // stays.
    bool save(const std::optional<std::string>& folder = std::nullopt) const;
};
