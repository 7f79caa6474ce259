/*
 * Gives print tests a small English text catalogue and ready-made print documents. A test fixture
 * derived from WithPrintTexts boots the shared L10n service in SetUp with one bundle whose print
 * texts keep their {0} and {1} placeholders, so a test can see which arguments were filled in.
 * memoryDocument then builds a PrintDocument from a sample memory download. Because SetUp runs
 * before each test body, any document a test builds is made after the bundle is booted.
 */
#pragma once

#include "app/print/PrintDocumentBuilder.h"
#include "app/tests/RecordViewSamples.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

// The shared text service on a language whose print texts show their
// arguments, and documents built from the record view's sample contents.
namespace PrintSamples {

// Test fixture to derive from in print tests; SetUp replaces whatever language the shared service
// held before.
class WithPrintTexts : public testing::Test {
protected:
    void SetUp() override {
        // The bundle holds only the keys listed here, and the print ones keep placeholders, so for
        // example a footer reads "Page 1 of 3".
        LanguageBundle english{"en-US",
                               "English",
                               "Segoe UI",
                               1,
                               {
                                   {"record.group", "Group {0}"},
                                   {"record.live", "Live log"},
                                   {"record.segment", "Segment {0}"},
                                   {"record.statsAll", "All samples"},
                                   {"record.statsRange", "Shown range"},
                                   {"value.noData", "--"},
                                   {"stats.count", "Samples"},
                                   {"stats.duration", "Duration"},
                                   {"unit.seconds", "{0} s"},
                                   {"unit.minutes", "{0} min"},
                                   {"print.reportTitle", "{0} Report"},
                                   {"print.meta.model", "Model"},
                                   {"print.meta.source", "Source"},
                                   {"print.meta.weighting", "Weighting"},
                                   {"print.meta.interval", "Interval"},
                                   {"print.meta.count", "Samples"},
                                   {"print.meta.start", "Start"},
                                   {"print.meta.end", "End"},
                                   {"print.meta.range", "Range"},
                                   {"print.rangeValue", "{0}-{1} of {2}"},
                                   {"print.meta.pair", "{0}: {1}"},
                                   {"print.source.memory", "Memory, {0}"},
                                   {"print.source.live", "Live log"},
                                   {"print.footer.page", "Page {0} of {1}"},
                                   {"print.dateLine", "Printed {0}"},
                                   {"table.time", "Time"},
                                   {"table.level", "Level"},
                                   {"mark.textPlaceholder", "Text"},
                                   {"preview.paper.printer", "Printer {0} x {1} mm"},
                               }};
        // Boots "en-US" from a catalogue that holds only this one bundle.
        L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));
    }
};

// The report of the first group of a download of `count` samples.
inline PrintDocument memoryDocument(std::size_t count, const PrintSettings& settings = {}) {
    // Builds the report from one group of count samples, so memoryDocument(400) prints a
    // 400-sample download; a default PrintSettings applies unless one is given.
    return *makePrintDocument(RecordViewSamples::memoryContent({count}), settings);
}

}  // namespace PrintSamples
