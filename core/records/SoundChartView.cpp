#include "core/records/SoundChartView.h"

#include "core/chart/ChartRange.h"

#include <algorithm>

namespace {

constexpr double autoMinimumSpan = 10;
constexpr double autoPadFraction = 0.08;
constexpr ValueRange emptyValueRange{30, 130};

}  // namespace

SoundChartView::SoundChartView(const SoundChartModel& model)
    : SoundChartView(model, model.window, model.valueOverride) {}

SoundChartView::SoundChartView(const SoundChartModel& model, TimeWindow shownWindow,
                               std::optional<ValueRange> shownOverride, const LevelPyramid* levels)
    : window(shownWindow),
      valueOverride(shownOverride),
      model_(&model),
      levels_(levels && levels->count() == model.count() ? levels : nullptr) {}

std::pair<std::size_t, std::size_t> SoundChartView::visibleRange() const {
    return model_->visibleRange(window);
}

ValueRange SoundChartView::autoValueRange() const {
    auto [first, last] = visibleRange();
    const ChartPoints read = points();
    const std::size_t end = std::min(last + 1, read.count());
    first = std::min(first, end);
    LevelPyramid::Extremes extremes;
    if (levels_) {
        extremes = levels_->numberExtremes(read, first, end);
    } else {
        for (std::size_t i = first; i < end; ++i)
            if (const auto& level = read.level(i)) extremes.take(*level);
    }
    return ChartRange::rangeOf(extremes.lowest, extremes.highest, autoMinimumSpan, autoPadFraction)
        .value_or(emptyValueRange);
}

ChartGeometry SoundChartView::geometry(double x, double y, double width, double height) const {
    return ChartGeometry(ChartPlot{x, y, width, height}, model_->span(), window,
                         valueOverride ? *valueOverride : autoValueRange(), std::nullopt);
}

SoundChartModel SoundChartView::copy() const {
    SoundChartModel chart = *model_;
    chart.ownPoints();
    chart.window = window;
    chart.valueOverride = valueOverride;
    return chart;
}

LevelPyramid levelPyramid(const SoundChartModel& model) {
    return LevelPyramid(model.points());
}
