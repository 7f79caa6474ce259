#include "app/main/LiveLogChart.h"

#include "app/paint/ChartPainter.h"
#include "app/tests/CallRaster.h"
#include "app/tests/RecordedCalls.h"
#include "core/meter/AFrameCodec.h"
#include "core/records/LiveLogger.h"
#include "core/records/OwnedChart.h"
#include "localtime/LocalTime.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

const ChartStyle style = ChartStyle::standard();
const MeterStatus weightedA{0x18, 0x01};  // A, FAST, range med
const MeterStatus weightedC{0x10, 0x01};  // C, FAST

MeterReading reading(MeterStatus status, double value) {
    return AFrameCodec::decode(AFrameCodec::encode(status, value, value, 90.0, 40.0, 9, 0, 0));
}

// A live log as the logging control keeps it, beside the chart the main
// window drew it from before: a copy of every logged level of its own, each
// appended at its sample's time.
struct TwoCharts {
    LiveLogger logger{1.0, 0.25, "UTC"};
    OwnedChart copied{SoundChartModel::live(1.0, "dBA", *LocalTime::zone("UTC")), {}};
    LiveLogChart chart{SoundChartModel::live(1.0, "dBA", *LocalTime::zone("UTC")), logger.segments};

    TwoCharts() { logger.start(0); }

    void offer(const MeterReading& reading, double t) {
        if (!logger.ingest(reading, MeterModel::zvr821, t)) return;
        copied.append(reading.value, t);
        chart.extend();
    }
};

CallRaster raster(const RecordedCalls& calls) {
    CallRaster pixels(720, 320);
    pixels.paint(calls);
    return pixels;
}

// Where the plot of the two charts first differs, or nothing. The log's
// chart is drawn with the memo of the plot's last paint.
std::optional<std::string> difference(const TwoCharts& log, const Rect& plot, ChartColumnMemo& memo) {
    RecordedCalls before, after;
    drawChart(before, plot.x, plot.y, plot.w, plot.h, log.copied.view(), style);
    drawChart(after, plot.x, plot.y, plot.w, plot.h, log.chart.view(), style, &memo);
    if (before.picture().entries().size() != after.picture().entries().size()) return "the count of calls";
    return firstDifference(raster(before), raster(after));
}

// A log's walk: a sample every poll, and now and then a change of
// weighting (a new segment), a pause resumed with the clock set back (points
// the chart must place at the last one's time), an hour without samples,
// or a sample exactly as due. The chart reading the logger's records draws
// what the chart of its own copy drew, after every kind of step and at
// lengths where the index serves it and each paint's columns are found
// from the last one's, a sample or many samples before. Each seed is a test
// of its own, so that the two long walks run side by side.
class LiveLogChartWalk : public testing::TestWithParam<unsigned> {};

TEST_P(LiveLogChartWalk, DrawsWhatTheChartOfItsOwnCopyDrew) {
    const Rect plots[] = {{56, 20, 610, 260}, {56, 20, 41, 31}, {60.5, 12.25, 333.7, 200}};
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> tenths(300, 1200), step(0, 999);
    TwoCharts log;
    ChartColumnMemo memos[std::size(plots)];
    double t = 1.78e9;
    MeterStatus status = weightedA;
    for (int i = 0; i < 16'000; ++i) {
        const int kind = step(random);
        if (kind == 0) status = status.weighting() == FrequencyWeighting::a ? weightedC : weightedA;
        if (kind == 1) {
            log.logger.pause();
            log.logger.resume();
            t -= 30;
        }
        if (kind == 2) t += 3600;
        log.offer(reading(status, tenths(random) / 10.0), t);
        t += 0.5;
        const bool check = i < 12 || i % 1'999 == 0 || kind < 3 || (i > 12'000 && i % 97 == 0);
        for (std::size_t p = 0; p < std::size(plots) && check; ++p) {
            const auto where = difference(log, plots[p], memos[p]);
            ASSERT_FALSE(where) << "seed " << seed << ", step " << i << ", plot width " << plots[p].w << ": "
                                << *where;
        }
    }
    EXPECT_GE(log.logger.segments.size(), 5u) << "the walk changes the weighting";
    EXPECT_EQ(log.chart.count(), log.copied.records.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LiveLogChartWalk, testing::Values(3u, 977u));

// Extended record by record, the chart's index is the one made at once from
// all its points, and the view hands it to the painter.
TEST(LiveLogChart, ItsIndexGrowsToTheOneMadeAtOnce) {
    TwoCharts log;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> tenths(300, 1200);
    for (int i = 0; i < 5'000; ++i) {
        log.offer(reading(i % 1'700 < 900 ? weightedA : weightedC, tenths(random) / 10.0), 1.78e9 + 0.5 * i);
        if (i % 619 != 0) continue;
        const SoundChartView view = log.chart.view();
        ASSERT_NE(view.levels(), nullptr) << i;
        EXPECT_EQ(*view.levels(), ChartPointIndex(view.points(), true)) << i;
    }
}

}}  // namespace ZVR_UNIT_ID
