/*
 * Tests SoundChartModel, a chart frame, and the SoundChartView it forms over a run of records. The
 * cases cover how a frame is built from a dataset (even spacing or per-point offsets, interval,
 * gap threshold, start, unit and zone), live appends, lookups of an index by time, the visible
 * index range of a window, the automatic value range and the plot geometry. Helpers build timed
 * charts, where each record's time is its offset, and even charts, where a point's time is its
 * index times the interval.
 */
#include "core/records/OwnedChart.h"
#include "core/records/SoundChartModel.h"
#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using Range = std::pair<std::size_t, std::size_t>;

SoundDataset datasetAt(std::vector<double> seconds, std::optional<double> interval, std::optional<double> logInterval,
                       std::vector<std::optional<double>> levels = {}) {
    // Times start at 1000 plus each given second, so frame.start is 1000; points without a given
    // level get 50. C weighting makes the unit dBC.
    std::vector<SoundRecord> records;
    for (std::size_t i = 0; i < seconds.size(); ++i)
        records.emplace_back(1000 + seconds[i], i < levels.size() ? levels[i] : std::optional<double>(50.0));
    return SoundDataset(MeterModel::zvr821, DatasetSource::live, "Asia/Taipei", interval, logInterval,
                        FrequencyWeighting::c, TimeWeighting::fast, std::nullopt, std::move(records), "", "");
}

// Points of level 50 at these times.
OwnedChart offsetsModel(std::vector<double> offsets) {
    OwnedChart chart;
    chart.frame.timed = true;
    for (const double t : offsets) chart.records.emplace_back(t, 50.0);
    return chart;
}

OwnedChart evenModel(std::size_t count, double interval) {
    OwnedChart chart;
    chart.records.assign(count, SoundRecord(0, 50.0));
    chart.frame.intervalSec = interval;
    return chart;
}

// The chart of a dataset as a record window makes it: its frame over its records.
struct DatasetChart {
    // dataset is declared before frame, so it is initialized first and fromDataset reads the
    // stored copy rather than the moved-from argument.
    explicit DatasetChart(SoundDataset of) : dataset(std::move(of)), frame(SoundChartModel::fromDataset(dataset)) {}
    SoundChartView view() const { return SoundChartView(frame, ChartPoints(dataset.records)); }
    std::vector<double> offsets() const {
        std::vector<double> out;
        for (std::size_t i = 0; i < view().count(); ++i) out.push_back(view().secondsAt(i));
        return out;
    }

    SoundDataset dataset;
    SoundChartModel frame;
};

TEST(SoundChartModel, DefaultModel) {
    OwnedChart chart;
    const SoundChartView model = chart.view();
    EXPECT_EQ(model.count(), 0u);
    EXPECT_FALSE(model.canPlot());
    EXPECT_EQ(model.span(), 0);
    EXPECT_EQ(model.visibleRange(), Range(0, 0));
    EXPECT_EQ(model.nearestIndex(3), std::nullopt);
    EXPECT_EQ(model.dateAt(0), std::nullopt);
    EXPECT_EQ(model.autoValueRange(), (ValueRange{30, 130}));
    EXPECT_EQ(chart.frame.unit, "dBA");
    EXPECT_EQ(chart.frame.timeZone, LocalTime::currentZone());
}

TEST(SoundChartModel, FromDatasets) {
    const DatasetChart evenChart(datasetAt({0, 2, 4}, 2.0, std::nullopt));
    const SoundChartView even = evenChart.view();
    // With a fixed 2 s interval the points are even: secondsAt(i) is 2i, the span is 4, there is
    // no gap threshold, and dateAt adds the 1000 start.
    EXPECT_FALSE(even.hasOffsets());
    EXPECT_EQ(even.secondsAt(2), 4);
    EXPECT_EQ(even.span(), 4);
    EXPECT_EQ(evenChart.frame.gapThreshold(), std::nullopt);
    EXPECT_EQ(evenChart.frame.start, 1000);
    EXPECT_EQ(even.dateAt(1), 1002);
    EXPECT_EQ(evenChart.frame.unit, "dBC");
    EXPECT_EQ(evenChart.frame.timeZone.identifier(), "Asia/Taipei");

    // With no fixed interval but a 1 s log interval, points keep their own offsets, such as 2.6,
    // and the gap threshold comes out at 1.5.
    const DatasetChart live(datasetAt({0, 1, 2.6}, std::nullopt, 1.0));
    ASSERT_TRUE(live.view().hasOffsets());
    ASSERT_EQ(live.offsets().size(), 3u);
    EXPECT_EQ(live.offsets()[1], 1);
    EXPECT_NEAR(live.offsets()[2], 2.6, 1e-9);
    EXPECT_EQ(live.frame.intervalSec, 1);
    EXPECT_EQ(live.frame.gapThreshold(), 1.5);

    // With neither interval given, the interval is taken from the times: {0,1,3,6,8} gives 2, a
    // single point or none gives 1, and equal times give 0.001.
    const std::pair<std::vector<double>, double> spacing[] = {
        {{0, 1, 3, 6, 8}, 2.0}, {{5}, 1.0}, {{}, 1.0}, {{0, 0, 0}, 0.001}};
    for (const auto& [seconds, interval] : spacing)
        EXPECT_EQ(SoundChartModel::fromDataset(datasetAt(seconds, std::nullopt, std::nullopt)).intervalSec, interval);

    // A zero fixed interval also makes the frame use offsets, keeping the points at 0, 3 and 7.
    const DatasetChart zeroInterval(datasetAt({0, 3, 7}, 0.0, std::nullopt));
    ASSERT_TRUE(zeroInterval.view().hasOffsets());
    EXPECT_EQ(zeroInterval.offsets(), (std::vector<double>{0, 3, 7}));
    const DatasetChart empty(datasetAt({}, std::nullopt, 1.0));
    ASSERT_TRUE(empty.view().hasOffsets());
    EXPECT_EQ(empty.offsets(), std::vector<double>());
    EXPECT_EQ(empty.frame.start, std::nullopt);
}

std::vector<double> offsetsOf(const OwnedChart& chart) {
    std::vector<double> out;
    for (std::size_t i = 0; i < chart.view().count(); ++i) out.push_back(chart.view().secondsAt(i));
    return out;
}

TEST(SoundChartModel, AppendNeverGoesBack) {
    OwnedChart live{SoundChartModel::live(1.0, "dBA", *LocalTime::zone("UTC")), {}};
    // The first append sets the start. A later append at 497 is held at offset 0 instead of going
    // back, and a point without a level keeps its time: 502 becomes offset 2.
    live.append(60.0, 500);
    EXPECT_EQ(live.frame.start, 500);
    live.append(61.0, 497);
    live.append(std::nullopt, 502);
    EXPECT_EQ(offsetsOf(live), (std::vector<double>{0, 0, 2}));
    std::vector<std::optional<double>> levels;
    for (const SoundRecord& record : live.records) levels.push_back(record.value);
    EXPECT_EQ(levels, (std::vector<std::optional<double>>{60.0, 61.0, std::nullopt}));

    const DatasetChart dataset(datasetAt({0, 2, 4}, 2.0, std::nullopt));
    // Appending 1009 to a chart built from an even 1000-start dataset gives offset 9, while the
    // earlier points keep their even times 0, 2 and 4.
    OwnedChart downloaded{dataset.frame, dataset.dataset.records};
    downloaded.append(55.0, 1009);
    EXPECT_EQ(offsetsOf(downloaded), (std::vector<double>{0, 2, 4, 9}));
    EXPECT_EQ(downloaded.view().count(), 4u);
}

TEST(SoundChartModel, LowerBoundIndex) {
    const OwnedChart offsets = offsetsModel({0, 1, 2, 3});
    // Returns the first index whose time is not below t, or count past the end. With even spacing
    // of 2, t = 3 and t = 4 both give index 2, at time 4.
    const std::pair<double, std::size_t> withOffsets[] = {{1.5, 2}, {1, 1}, {-1, 0}, {10, 4}};
    for (auto [t, index] : withOffsets) EXPECT_EQ(offsets.view().lowerBoundIndex(t), index) << t;
    const OwnedChart even = evenModel(5, 2);
    const std::pair<double, std::size_t> evenly[] = {{3, 2}, {-3, 0}, {100, 5}, {4, 2}};
    for (auto [t, index] : evenly) EXPECT_EQ(even.view().lowerBoundIndex(t), index) << t;
}

TEST(SoundChartModel, VisibleRange) {
    struct Case {
        OwnedChart model;
        TimeWindow window;
        Range range;
    };
    // The window's lo and hi are fractions of the span, and the range reaches out to the point at
    // or beyond each edge. For offsets 0 to 4, the window 0.3 to 0.6 covers times 1.2 to 2.4 and
    // gives indices 1 to 3. A single point gives (0, 0).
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
        c.model.frame.window = c.window;
        EXPECT_EQ(c.model.view().visibleRange(), c.range) << c.window.lo << "-" << c.window.hi;
    }
}

TEST(SoundChartModel, NearestIndex) {
    const OwnedChart offsets = offsetsModel({0, 1, 2});
    // Times outside the points clamp to the first or last index. A tie goes to the earlier point
    // with offsets (1.5 gives 1) but to the later one with even spacing (1 gives index 1, at time
    // 2).
    const std::pair<double, std::size_t> withOffsets[] = {{1.5, 1}, {1.6, 2}, {-5, 0}, {99, 2}, {0.5, 0}};
    for (auto [t, index] : withOffsets) EXPECT_EQ(offsets.view().nearestIndex(t), index) << t;
    const OwnedChart even = evenModel(3, 2);
    const std::pair<double, std::size_t> evenly[] = {{1, 1}, {0.9, 0}, {99, 2}, {-4, 0}, {3, 2}};
    for (auto [t, index] : evenly) EXPECT_EQ(even.view().nearestIndex(t), index) << t;
    // A zero interval with even spacing has no nearest index.
    EXPECT_EQ(evenModel(3, 0).view().nearestIndex(1), std::nullopt);
}

void setLevels(OwnedChart& chart, std::vector<std::optional<double>> levels) {
    // Every record is placed at time 0; the even chart's times come from the interval, not from
    // the records.
    chart.records.clear();
    for (const auto& level : levels) chart.records.emplace_back(0, level);
}

TEST(SoundChartModel, AutoValueRangeAndGeometry) {
    OwnedChart model = evenModel(3, 1);
    setLevels(model, {50.0, std::nullopt, 52.0});
    // Absent levels are skipped: 50 and 52 give 45.2 to 56.8, and 40 and 90 give 36 to 94. With no
    // level at all the range falls back to 30 to 130.
    ValueRange range = model.view().autoValueRange();
    EXPECT_NEAR(range.lo, 45.2, 1e-9);
    EXPECT_NEAR(range.hi, 56.8, 1e-9);
    setLevels(model, {40.0, 90.0});
    EXPECT_NEAR(model.view().autoValueRange().lo, 36, 1e-9);
    EXPECT_NEAR(model.view().autoValueRange().hi, 94, 1e-9);
    setLevels(model, {std::nullopt, std::nullopt});
    EXPECT_EQ(model.view().autoValueRange(), (ValueRange{30, 130}));

    setLevels(model, {40.0, 90.0});
    // The plot rectangle is passed through, and totalSeconds is the span of two points 1 s apart.
    // The left axis uses the automatic range until valueOverride is set, and there is no right
    // axis.
    ChartGeometry automatic = model.view().geometry(10, 20, 300, 200);
    EXPECT_EQ(automatic.plot, (ChartPlot{10, 20, 300, 200}));
    EXPECT_EQ(automatic.totalSeconds, 1);
    EXPECT_EQ(automatic.left, model.view().autoValueRange());
    EXPECT_EQ(automatic.right, std::nullopt);
    model.frame.valueOverride = ValueRange{20, 120};
    EXPECT_EQ(model.view().geometry(10, 20, 300, 200).left, (ValueRange{20, 120}));
}

TEST(SoundChartModelDeathTest, IndexOutsideTheOffsetsTraps) {
    // secondsAt past the last offset aborts with a message rather than reading outside the
    // records.
    EXPECT_DEATH(offsetsModel({0, 1}).view().secondsAt(2), "outside the points");
}

}}  // namespace ZVR_UNIT_ID
