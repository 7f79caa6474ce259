#include "core/records/SoundChartModel.h"
#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

namespace {

using Range = std::pair<std::size_t, std::size_t>;

SoundDataset datasetAt(std::vector<double> seconds, std::optional<double> interval, std::optional<double> logInterval,
                       std::vector<std::optional<double>> levels = {}) {
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < seconds.size(); ++i)
        records.emplace_back(1000 + seconds[i], i < levels.size() ? levels[i] : std::optional<double>(50.0));
    return SoundDataset(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", interval, logInterval,
                        FrequencyWeighting::c, TimeWeighting::fast, std::nullopt, std::move(records), "", "");
}

SoundChartModel offsetsModel(std::vector<double> offsets) {
    SoundChartModel model;
    model.values.assign(offsets.size(), 50.0);
    model.offsets = std::move(offsets);
    return model;
}

SoundChartModel evenModel(std::size_t count, double interval) {
    SoundChartModel model;
    model.values.assign(count, 50.0);
    model.intervalSec = interval;
    return model;
}

TEST(SoundChartModel, DefaultModel) {
    SoundChartModel model;
    EXPECT_EQ(model.count(), 0u);
    EXPECT_FALSE(model.canPlot());
    EXPECT_EQ(model.span(), 0);
    EXPECT_EQ(model.visibleRange(), Range(0, 0));
    EXPECT_EQ(model.nearestIndex(3), std::nullopt);
    EXPECT_EQ(model.dateAt(0), std::nullopt);
    EXPECT_EQ(model.autoValueRange(), (ValueRange{30, 130}));
    EXPECT_EQ(model.unit, "dBA");
    EXPECT_EQ(model.timeZone, LocalTime::currentZone());
}

TEST(SoundChartModel, FromDatasets) {
    SoundChartModel even = SoundChartModel::fromDataset(datasetAt({0, 2, 4}, 2.0, std::nullopt));
    EXPECT_FALSE(even.offsets);
    EXPECT_EQ(even.secondsAt(2), 4);
    EXPECT_EQ(even.span(), 4);
    EXPECT_EQ(even.gapThreshold(), std::nullopt);
    EXPECT_EQ(even.start, 1000);
    EXPECT_EQ(even.dateAt(1), 1002);
    EXPECT_EQ(even.unit, "dBC");
    EXPECT_EQ(even.timeZone.identifier(), "Asia/Taipei");

    SoundChartModel live = SoundChartModel::fromDataset(datasetAt({0, 1, 2.6}, std::nullopt, 1.0));
    ASSERT_EQ(live.offsets->size(), 3u);
    EXPECT_EQ((*live.offsets)[1], 1);
    EXPECT_NEAR((*live.offsets)[2], 2.6, 1e-9);
    EXPECT_EQ(live.intervalSec, 1);
    EXPECT_EQ(live.gapThreshold(), 1.5);

    const std::pair<std::vector<double>, double> spacing[] = {
        {{0, 1, 3, 6, 8}, 2.0}, {{5}, 1.0}, {{}, 1.0}, {{0, 0, 0}, 0.001}};
    for (const auto& [seconds, interval] : spacing)
        EXPECT_EQ(SoundChartModel::fromDataset(datasetAt(seconds, std::nullopt, std::nullopt)).intervalSec, interval);

    SoundChartModel zeroInterval = SoundChartModel::fromDataset(datasetAt({0, 3, 7}, 0.0, std::nullopt));
    EXPECT_EQ(zeroInterval.offsets, (std::vector<double>{0, 3, 7}));
    SoundChartModel empty = SoundChartModel::fromDataset(datasetAt({}, std::nullopt, 1.0));
    EXPECT_EQ(empty.offsets, std::vector<double>());
    EXPECT_EQ(empty.start, std::nullopt);
}

TEST(SoundChartModel, AppendNeverGoesBack) {
    SoundChartModel live = SoundChartModel::live(1.0, "dBA", *LocalTime::zone("UTC"));
    live.append(60.0, 500);
    EXPECT_EQ(live.start, 500);
    live.append(61.0, 497);
    live.append(std::nullopt, 502);
    EXPECT_EQ(live.offsets, (std::vector<double>{0, 0, 2}));
    EXPECT_EQ(live.values, (std::vector<std::optional<double>>{60.0, 61.0, std::nullopt}));

    SoundChartModel downloaded = SoundChartModel::fromDataset(datasetAt({0, 2, 4}, 2.0, std::nullopt));
    downloaded.append(55.0, 1009);
    EXPECT_EQ(downloaded.offsets, (std::vector<double>{0, 2, 4, 9}));
    EXPECT_EQ(downloaded.count(), 4u);
}

TEST(SoundChartModel, LowerBoundIndex) {
    SoundChartModel offsets = offsetsModel({0, 1, 2, 3});
    const std::pair<double, std::size_t> withOffsets[] = {{1.5, 2}, {1, 1}, {-1, 0}, {10, 4}};
    for (auto [t, index] : withOffsets) EXPECT_EQ(offsets.lowerBoundIndex(t), index) << t;
    SoundChartModel even = evenModel(5, 2);
    const std::pair<double, std::size_t> evenly[] = {{3, 2}, {-3, 0}, {100, 5}, {4, 2}};
    for (auto [t, index] : evenly) EXPECT_EQ(even.lowerBoundIndex(t), index) << t;
}

TEST(SoundChartModel, VisibleRange) {
    struct Case {
        SoundChartModel model;
        TimeWindow window;
        Range range;
    };
    std::vector<Case> cases = {
        {evenModel(11, 1), {0.25, 0.5}, {2, 5}},
        {evenModel(11, 1), {0.5, 0.5}, {5, 6}},
        {evenModel(11, 1), {1, 1}, {9, 10}},
        {evenModel(11, 1), TimeWindow::full, {0, 10}},
        {offsetsModel({0, 1, 2, 3, 4}), {0.3, 0.6}, {1, 3}},
        {offsetsModel({0, 1, 2, 3, 4}), {0.25, 0.5}, {1, 2}},
        {offsetsModel({0, 1, 2, 3, 4}), {1, 1}, {3, 4}},
        {offsetsModel({0, 1}), TimeWindow::full, {0, 1}},
        {offsetsModel({7}), TimeWindow::full, {0, 0}},
    };
    for (Case& c : cases) {
        c.model.window = c.window;
        EXPECT_EQ(c.model.visibleRange(), c.range) << c.window.lo << "-" << c.window.hi;
    }
}

TEST(SoundChartModel, NearestIndex) {
    SoundChartModel offsets = offsetsModel({0, 1, 2});
    const std::pair<double, std::size_t> withOffsets[] = {{1.5, 1}, {1.6, 2}, {-5, 0}, {99, 2}, {0.5, 0}};
    for (auto [t, index] : withOffsets) EXPECT_EQ(offsets.nearestIndex(t), index) << t;
    SoundChartModel even = evenModel(3, 2);
    const std::pair<double, std::size_t> evenly[] = {{1, 1}, {0.9, 0}, {99, 2}, {-4, 0}, {3, 2}};
    for (auto [t, index] : evenly) EXPECT_EQ(even.nearestIndex(t), index) << t;
    EXPECT_EQ(evenModel(3, 0).nearestIndex(1), std::nullopt);
}

TEST(SoundChartModel, AutoValueRangeAndGeometry) {
    SoundChartModel model = evenModel(3, 1);
    model.values = {50.0, std::nullopt, 52.0};
    ValueRange range = model.autoValueRange();
    EXPECT_NEAR(range.lo, 45.2, 1e-9);
    EXPECT_NEAR(range.hi, 56.8, 1e-9);
    model.values = {40.0, 90.0};
    EXPECT_NEAR(model.autoValueRange().lo, 36, 1e-9);
    EXPECT_NEAR(model.autoValueRange().hi, 94, 1e-9);
    model.values = {std::nullopt, std::nullopt};
    EXPECT_EQ(model.autoValueRange(), (ValueRange{30, 130}));

    model.values = {40.0, 90.0};
    ChartGeometry automatic = model.geometry(10, 20, 300, 200);
    EXPECT_EQ(automatic.plot, (ChartPlot{10, 20, 300, 200}));
    EXPECT_EQ(automatic.totalSeconds, 1);
    EXPECT_EQ(automatic.left, model.autoValueRange());
    EXPECT_EQ(automatic.right, std::nullopt);
    model.valueOverride = ValueRange{20, 120};
    EXPECT_EQ(model.geometry(10, 20, 300, 200).left, (ValueRange{20, 120}));
}

TEST(SoundChartModelDeathTest, IndexOutsideTheOffsetsTraps) {
    EXPECT_DEATH(offsetsModel({0, 1}).secondsAt(2), "offsets");
}

}  // namespace
