/*
 * Builds sample record data for the record view tests: memory downloads of numbered groups,
 * unsegmented or segmented live logs, and a saved file with a given verification result. The
 * dataset helpers produce SoundDatasets with regular or jittered times from the shared start
 * instant. The item helpers wrap them in RecordView::Item with the field that identifies them set,
 * and the content helpers gather the items under the matching Source. WithTexts boots the shared
 * text service before each test, so any fixture deriving from it draws with these texts.
 */
#pragma once

#include "app/record/RecordViewContent.h"
#include "app/render/RecordViewRenderState.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// Records and texts for the record view's tests: small datasets of each
// kind, and a language whose texts show where every argument went.
namespace RecordViewSamples {

inline constexpr double start = 1'790'000'000;  // an instant in 2026

// `count` samples `interval` seconds apart, as a downloaded group holds them.
inline SoundDataset memoryDataset(std::size_t count, double interval = 1,
                                  FrequencyWeighting weighting = FrequencyWeighting::a) {
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < count; ++i)
        records.emplace_back(start + static_cast<double>(i) * interval, 50.0 + static_cast<double>(i % 7));
    // The interval goes in the fourth argument and the fifth stays empty. liveDataset swaps these,
    // leaving the fourth empty and passing 1.0 in the fifth, and it sets a level range where this
    // one gives none.
    return SoundDataset(MeterModel::zvr821, DatasetSource::deviceMemory, "UTC", interval, std::nullopt, weighting,
                        TimeWeighting::fast, std::nullopt, std::move(records), "", "");
}

// A live log: about one sample a second with a little jitter, no fixed interval.
inline SoundDataset liveDataset(std::size_t count) {
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < count; ++i)
        records.emplace_back(start + static_cast<double>(i) + 0.004 * static_cast<double>(i % 3), 60.0);
    return SoundDataset(MeterModel::zvr821, DatasetSource::live, "UTC", std::nullopt, 1.0, FrequencyWeighting::a,
                        TimeWeighting::fast, LevelRange::med, std::move(records), "", "");
}

inline RecordView::Item item(SoundDataset dataset) { return RecordView::Item(std::move(dataset)); }

// Sets the group number the item carries; memoryContent numbers them from 1.
inline RecordView::Item groupItem(std::size_t count, int groupIndex) {
    RecordView::Item result = item(memoryDataset(count));
    result.groupIndex = groupIndex;
    return result;
}

// segmentIndex stays empty for a live log with one segment; liveContent passes a number only when
// there are several.
inline RecordView::Item segmentItem(std::size_t count, std::optional<int> segmentIndex) {
    RecordView::Item result = item(liveDataset(count));
    result.segmentIndex = segmentIndex;
    return result;
}

// The item carries the same path as the file Source in fileContent, along with its bare file name.
inline RecordView::Item fileItem(std::size_t count, const std::string& path, const std::string& fileName) {
    RecordView::Item result = item(memoryDataset(count));
    result.fileName = fileName;
    result.savedPath = path;
    return result;
}

// A memory download of groups with these sample counts, numbered from 1.
inline RecordView::Content memoryContent(const std::vector<std::size_t>& counts) {
    RecordView::Content content;
    content.source = RecordView::Source::memory(MeterModel::zvr821, start);
    for (std::size_t i = 0; i < counts.size(); ++i) content.items.push_back(groupItem(counts[i], static_cast<int>(i + 1)));
    return content;
}

inline RecordView::Content liveContent(const std::vector<std::size_t>& counts) {
    RecordView::Content content;
    content.source = RecordView::Source::live(MeterModel::zvr821, start);
    for (std::size_t i = 0; i < counts.size(); ++i)
        content.items.push_back(segmentItem(counts[i], counts.size() > 1 ? std::optional(static_cast<int>(i + 1))
                                                                         : std::nullopt));
    return content;
}

inline RecordView::Content fileContent(std::size_t count, SignedJSON::Verification verification) {
    const std::string path = "C:\\Users\\Public\\Documents\\ZVR-821_20260919_080000.rvq";
    RecordView::Content content;
    content.source = RecordView::Source::file(path, verification);
    content.items.push_back(fileItem(count, path, "ZVR-821_20260919_080000.rvq"));
    return content;
}

// A history that can undo, redo or both, for the toolbar: the render test's.
using RenderTest::historyThatCan;

// The shared text service on a language whose texts name their arguments.
class WithTexts : public testing::Test {
protected:
    // Boots the shared L10n before each test, so every text asked for during the test comes from
    // this bundle; the {0} and {1} placeholders echo their arguments so a test can see where each
    // went.
    void SetUp() override {
        LanguageBundle english{"en-US", "English", "Segoe UI", 1,
                               {
                                   {"record.title.download", "{0} download of {1}"},
                                   {"record.title.live", "{0} live log"},
                                   {"record.group", "Group {0}"},
                                   {"record.live", "Live log"},
                                   {"record.segment", "Segment {0}"},
                                   {"value.noData", "--"},
                                   {"stats.count", "Samples"},
                                   {"stats.duration", "Duration"},
                                   {"hint.select", "Click a mark"},
                                   {"hint.line", "Drag a line"},
                                   {"hint.box", "Drag a box"},
                                   {"hint.text", "Click for text"},
                                   {"tip.lineWidth", "Line width {0} px"},
                                   {"tip.open", "Open"},
                                   {"tip.zoomReset", "Reset zoom"},
                               }};
        L10n::shared().boot("en-US", LanguageCatalog({english}, "lang"));
    }
};

}  // namespace RecordViewSamples
