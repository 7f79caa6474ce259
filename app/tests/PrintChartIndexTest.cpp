#include "app/paint/Picture.h"
#include "app/print/PrintPage.h"
#include "app/print/PrintPreviewController.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/record/RecordViewCaches.h"
#include "app/tests/PrintSamples.h"
#include "core/tests/RandomChart.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// A report built from a record window draws its chart page from the
// window's index of the chart's points, and the preview draws it again from
// its memo. Both must draw the page the plain pass over every record draws,
// call for call; the plain document (built without the window's caches)
// is the oracle.
namespace { namespace ZVR_UNIT_ID {

using PrintSamples::WithPrintTexts;

constexpr double now = 1'790'000'000;

struct Case {
    const char* name;
    std::size_t count;
    bool timed;
    unsigned seed;
    TimeWindow window;
    bool landscape;
    // An infinite level in view leaves the axis, and so every y, without a
    // number: most cases keep their levels finite, so the series shows.
    bool infinities = false;
};

// Levels of every kind the pass meets (absent, NaN, ±inf, signed zeros,
// repeats), fixed or irregular spacing with pauses; from a few points a
// column to thousands, whole and zoomed.
const Case cases[] = {
    {"fixed, few a column", 5'000, false, 1, TimeWindow{0, 1}, false},
    {"fixed, many a column", 200'000, false, 2, TimeWindow{0, 1}, true},
    {"fixed, zoomed", 200'000, false, 3, TimeWindow{0.31, 0.57}, false},
    {"fixed, infinities", 200'000, false, 8, TimeWindow{0, 1}, false, true},
    {"timed, few a column", 5'000, true, 4, TimeWindow{0, 1}, true},
    {"timed, many a column", 200'000, true, 5, TimeWindow{0, 1}, false},
    {"timed, zoomed", 200'000, true, 6, TimeWindow{0.02, 0.9}, true},
    {"timed, narrow zoom", 200'000, true, 7, TimeWindow{0.5, 0.51}, false},
    {"timed, infinities", 200'000, true, 9, TimeWindow{0.1, 0.7}, true, true},
};

// The case's record, its levels raised by `shift`.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

RecordView::Content contentOf(const Case& c, double shift = 0) {
    std::mt19937 random(c.seed);
    OwnedChart chart = randomChart(random, c.count, c.timed);
    std::vector<SoundRecord> records;
    records.reserve(chart.records.size());
    for (const SoundRecord& r : chart.records) {
        std::optional<double> level = r.value;
        if (level && (c.infinities ? !std::isnan(*level) : std::isfinite(*level))) *level += shift;
        else level.reset();
        records.emplace_back(RecordViewSamples::start + (c.timed ? r.time : 0.5 * double(records.size())), level);
    }
    const std::optional<double> interval = c.timed ? std::nullopt : std::optional<double>(0.5);
    SoundDataset dataset(MeterModel::zvr821, c.timed ? DatasetSource::live : DatasetSource::deviceMemory, "UTC",
                         interval, c.timed ? std::optional<double>(1.0) : std::nullopt, FrequencyWeighting::a,
                         TimeWeighting::fast, std::nullopt, std::move(records), "", "");
    RecordView::Content content;
    content.items.emplace_back(std::move(dataset));
    content.source = RecordView::Source::memory(MeterModel::zvr821, now);
    content.window = c.window;
    return content;
}

PrintSettings settingsOf(const Case& c) {
    PrintSettings settings;
    settings.landscape = c.landscape;
    return settings;
}

// The key of each entry, which tells apart any two calls that touch other
// pixels or touch them otherwise, and its kind.
std::vector<std::pair<std::size_t, std::uint64_t>> drawn(const Picture& picture) {
    std::vector<std::pair<std::size_t, std::uint64_t>> calls;
    for (const Picture::Entry& entry : picture.entries()) calls.emplace_back(entry.call.index(), entry.key);
    return calls;
}

class PrintChartIndex : public WithPrintTexts, public testing::WithParamInterface<Case> {
protected:
    EstimatedTextMeasurer measurer;
    Picture::MeasureCache measured;

    std::vector<std::pair<std::size_t, std::uint64_t>> page(const PrintDocument& document,
                                                            ChartColumnMemo* memo = nullptr) {
        Picture picture(1200, 1700, measurer, measured);
        PrintPage::drawPage(picture, document, 0, PrintPaper::a4(), now, memo);
        return drawn(picture);
    }
    std::vector<std::pair<std::size_t, std::uint64_t>> preview(const PrintPreviewController& controller) {
        Picture picture(1040, 720, measurer, measured);
        PrintPreview::paint(picture, 1040, 720, controller, Palette{}, now);
        return drawn(picture);
    }
};

TEST_P(PrintChartIndex, TheWindowsIndexAndThePreviewsMemoDrawThePlainPage) {
    const Case& c = GetParam();
    const RecordView::Content content = contentOf(c);
    RecordView::ChartCaches caches = RecordView::chartCaches(content);
    const PrintDocument plain = *makePrintDocument(content, settingsOf(c));
    const PrintDocument indexed = *makePrintDocument(content, settingsOf(c), &caches);
    ASSERT_EQ(plain.chartIndex, nullptr);
    ASSERT_EQ(indexed.chartIndex, caches.front().levels);
    ASSERT_TRUE(indexed.hasChartPage());

    const auto expected = page(plain);
    EXPECT_EQ(page(indexed), expected);
    ChartColumnMemo memo;
    EXPECT_EQ(page(indexed, &memo), expected);
    EXPECT_EQ(page(indexed, &memo), expected) << "drawn again from the memo";

    const PrintPreviewController plainPreview(plain, PrintPaper::a4(), true);
    const PrintPreviewController indexedPreview(indexed, PrintPaper::a4(), true);
    const auto shown = preview(plainPreview);
    EXPECT_EQ(preview(indexedPreview), shown);
    EXPECT_EQ(preview(indexedPreview), shown) << "drawn again from the memo";
}

INSTANTIATE_TEST_SUITE_P(Records, PrintChartIndex, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A document given to an open preview, of as many records at the same
// times, draws its own chart: the preview's memo must not draw the last
// one's series, nor find its columns from the last one's extremes, even
// where the new records were to lie at the old ones' address.
TEST_F(WithPrintTexts, APreviewGivenAnotherDocumentDrawsItsOwnChart) {
    const Case record{"record", 50'000, true, 11, TimeWindow{0, 1}, false};
    const RecordView::Content firstContent = contentOf(record), secondContent = contentOf(record, 7);
    RecordView::ChartCaches firstCaches = RecordView::chartCaches(firstContent);
    RecordView::ChartCaches secondCaches = RecordView::chartCaches(secondContent);
    EstimatedTextMeasurer measurer;
    Picture::MeasureCache measured;
    const auto shown = [&](const PrintPreviewController& controller) {
        Picture picture(1040, 720, measurer, measured);
        PrintPreview::paint(picture, 1040, 720, controller, Palette{}, now);
        return drawn(picture);
    };

    PrintPreviewController preview(*makePrintDocument(firstContent, {}, &firstCaches), PrintPaper::a4(), true);
    const auto firstPicture = shown(preview);
    preview.update(makePrintDocument(secondContent, {}, &secondCaches));

    const PrintPreviewController fresh(*makePrintDocument(secondContent, {}), PrintPaper::a4(), true);
    const auto secondPicture = shown(fresh);
    ASSERT_NE(secondPicture, firstPicture);
    EXPECT_EQ(shown(preview), secondPicture);
}

}}  // namespace ZVR_UNIT_ID
