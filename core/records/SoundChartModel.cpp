#include "core/records/SoundChartModel.h"

#include "common/Trap.h"
#include "core/records/SoundChartView.h"
#include "core/records/SoundDataset.h"
#include "localtime/LocalTime.h"

#include <algorithm>
#include <cmath>

namespace {

// An index from a time: the value must be finite (an interval of 0 with an
// evenly spaced model is a caller's fault) and is held to 0...count.
std::size_t clampedIndex(double value, std::size_t count) {
    ZVR_REQUIRE(std::isfinite(value), "a chart index must come from a finite time");
    if (value <= 0) return 0;
    if (value >= static_cast<double>(count)) return count;
    return static_cast<std::size_t>(value);
}

}  // namespace

SoundChartModel::SoundChartModel() : timeZone(LocalTime::currentZone()) {}

SoundChartModel SoundChartModel::fromDataset(const SoundDataset& dataset) {
    SoundChartModel model = overRecords(dataset);
    model.ownPoints();
    return model;
}

SoundChartModel SoundChartModel::overRecords(const SoundDataset& dataset) {
    SoundChartModel model;
    const std::vector<SoundRecord>& records = dataset.records;
    model.records_ = &records;
    model.start = dataset.startTime();
    model.timeZone = dataset.timeZone();
    model.unit = dataset.unit();
    if (dataset.intervalSec && *dataset.intervalSec > 0) {
        model.intervalSec = *dataset.intervalSec;
        return model;
    }
    model.recordsTimed_ = true;
    if (dataset.logIntervalSec) model.intervalSec = *dataset.logIntervalSec;
    else if (records.size() < 2) model.intervalSec = 1.0;
    else
        model.intervalSec = std::max(0.001, (records.back().time - records.front().time) /
                                                static_cast<double>(records.size() - 1));
    return model;
}

void SoundChartModel::readRecordsOf(const std::vector<SoundRecord>& copied) {
    if (records_) records_ = &copied;
}

void SoundChartModel::ownPoints() {
    if (!records_) return;
    const ChartPoints read = points();
    values.clear();
    values.reserve(read.count());
    for (std::size_t i = 0; i < read.count(); ++i) values.push_back(read.level(i));
    if (read.hasOffsets()) {
        std::vector<double> own;
        own.reserve(read.count());
        for (std::size_t i = 0; i < read.count(); ++i) own.push_back(read.offset(i));
        offsets = std::move(own);
    } else {
        offsets.reset();
    }
    records_ = nullptr;
}

ChartPoints SoundChartModel::points() const {
    if (records_) return ChartPoints(*records_, recordsTimed_);
    return ChartPoints(values, offsets ? &*offsets : nullptr);
}

std::size_t SoundChartModel::count() const { return records_ ? records_->size() : values.size(); }

SoundChartModel SoundChartModel::live(double intervalSec, std::string unit, TimeZone zone) {
    SoundChartModel model;
    model.offsets = std::vector<double>();
    model.intervalSec = intervalSec;
    model.unit = std::move(unit);
    model.timeZone = std::move(zone);
    return model;
}

void SoundChartModel::append(std::optional<double> level, double t) {
    ZVR_REQUIRE(!records_, "chart: a model over records does not take points");
    if (!start) start = t;
    if (!offsets) {
        std::vector<double> even;
        even.reserve(values.size() + 1);
        for (std::size_t i = 0; i < values.size(); ++i) even.push_back(static_cast<double>(i) * intervalSec);
        offsets = std::move(even);
    }
    double d = t - *start;
    double last = offsets->empty() ? 0 : offsets->back();
    offsets->push_back(d > last ? d : last);
    values.push_back(level);
}

double SoundChartModel::secondsAt(std::size_t index) const {
    const ChartPoints read = points();
    if (read.hasOffsets()) {
        ZVR_REQUIRE(index < read.offsetCount(), "chart index outside the offsets");
        return read.offset(index);
    }
    return static_cast<double>(index) * intervalSec;
}

double SoundChartModel::span() const {
    const std::size_t n = count();
    if (n == 0) return 0;
    double seconds = secondsAt(n - 1);
    return seconds < 0 ? 0 : seconds;
}

std::optional<double> SoundChartModel::gapThreshold() const {
    if (!hasOffsets()) return std::nullopt;
    return 1.5 * intervalSec;
}

std::optional<double> SoundChartModel::dateAt(std::size_t index) const {
    if (!start) return std::nullopt;
    return *start + secondsAt(index);
}

std::size_t SoundChartModel::lowerBoundIndex(double t) const {
    const ChartPoints read = points();
    if (read.hasOffsets()) {
        ZVR_REQUIRE(read.offsetCount() >= read.count(), "chart offsets shorter than its values");
        std::size_t lo = 0, hi = read.count();
        while (lo < hi) {
            std::size_t mid = (lo + hi) / 2;
            if (t > read.offset(mid)) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }
    return clampedIndex(std::ceil(t / intervalSec), read.count());
}

std::pair<std::size_t, std::size_t> SoundChartModel::visibleRange() const { return visibleRange(window); }

std::pair<std::size_t, std::size_t> SoundChartModel::visibleRange(const TimeWindow& shown) const {
    const std::size_t n = count();
    if (n < 2) return {0, 0};
    std::size_t a = 0, b = 0;
    if (hasOffsets()) {
        double total = std::max(0.0, secondsAt(n - 1));
        double t0 = shown.lo * total, t1 = shown.hi * total;
        a = lowerBoundIndex(t0);
        b = lowerBoundIndex(t1);
        if (a > 0 && secondsAt(std::min(a, n - 1)) > t0) --a;
    } else {
        a = clampedIndex(std::floor(shown.lo * static_cast<double>(n - 1)), n);
        b = clampedIndex(std::ceil(shown.hi * static_cast<double>(n - 1)), n);
    }
    std::size_t first = std::min(a, n - 2);
    std::size_t last = std::max(std::min(b, n - 1), first + 1);
    return {first, last};
}

std::optional<std::size_t> SoundChartModel::nearestIndex(double t) const {
    const ChartPoints read = points();
    const std::size_t n = read.count();
    if (n == 0) return std::nullopt;
    if (read.hasOffsets()) {
        std::size_t i = lowerBoundIndex(t);
        if (i >= n) return n - 1;
        if (i == 0) return 0;
        return read.offset(i) - t >= t - read.offset(i - 1) ? i - 1 : i;
    }
    if (intervalSec <= 0) return std::nullopt;
    double k = std::round(t / intervalSec);
    ZVR_REQUIRE(std::isfinite(k), "a chart index must come from a finite time");
    if (k <= 0) return 0;
    if (k >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<std::size_t>(k);
}

ValueRange SoundChartModel::autoValueRange() const { return SoundChartView(*this).autoValueRange(); }

ChartGeometry SoundChartModel::geometry(double x, double y, double width, double height) const {
    return SoundChartView(*this).geometry(x, y, width, height);
}
