// print-settings.json as found in the configuration folder: loading never
// fails and gives settings within their ranges, and what loaded saves and
// loads back unchanged.
#include "core/print/PrintPreferences.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"

namespace {

bool within(double value, PrintSettings::Range range) { return value >= range.lower && value <= range.upper; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzzScratchFolder("print-settings");
    writeFuzzFile(PrintPreferences::settingsURL(folder), data, size);
    const auto preferences = PrintPreferences::load(folder);
    const PrintSettings& settings = preferences.settings;
    for (const double margin : {settings.marginTop, settings.marginLeft, settings.marginBottom, settings.marginRight})
        FUZZ_CHECK(within(margin, PrintSettings::marginRange));
    FUZZ_CHECK(within(settings.scale, PrintSettings::scaleRange));
    FUZZ_CHECK(preferences.save(folder));
    FUZZ_CHECK(PrintPreferences::load(folder) == preferences);
    return 0;
}
