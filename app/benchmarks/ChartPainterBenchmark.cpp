// Cost of drawing one chart in a 600-px plot as the visible points grow from
// 10^3 to 10^6, for a downloaded record (evenly spaced) and a live log
// (timed records), beside the view's own geometry (its automatic value
// range also reads every visible point). The draw target only counts, so the
// figures are the painter's own work, without any rasterising.

#include "app/paint/ChartPainter.h"
#include "core/records/OwnedChart.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>

namespace {

// Takes every call and keeps only a count of the vertices and texts a canvas
// would draw (the shared CountingDrawTarget counts calls instead).
class VertexCountingDrawTarget final : public DrawTarget {
public:
    std::size_t vertices = 0;
    std::size_t texts = 0;

    double measureText(std::string_view text, double size, bool, std::string_view) override {
        return static_cast<double>(text.size()) * size * 0.75;
    }
    void clear(Color) override {}
    void fillRect(const Rect&, Color) override { ++vertices; }
    void strokeRect(const Rect&, Color, double) override {}
    void fillRoundedRect(const Rect&, double, Color) override {}
    void strokeRoundedRect(const Rect&, double, Color, double) override {}
    void drawLine(double, double, double, double, Color, double) override { vertices += 2; }
    void drawDashedLine(double, double, double, double, Color, double, DashStyle) override {}
    void strokeDashedRect(const Rect&, Color, double, DashStyle) override {}
    void polyline(std::span<const Point> points, Color, double, DashStyle) override { vertices += points.size(); }
    void fillPolygon(std::span<const Point>, Color) override {}
    void fillEllipse(const Rect&, Color) override {}
    void fillPath(std::span<const VectorPath::Segment>, Color) override {}
    void drawBitmap(std::span<const std::uint32_t>, std::int64_t, std::int64_t, const Rect&) override {}
    void drawText(std::string_view, const Rect&, double, Color, bool, HAlign, HAlign, std::string_view,
                  bool) override {
        ++texts;
    }
    void setAntialias(bool) override {}
    void setClip(const Rect&) override {}
    void resetClip() override {}
    void withClip(const Rect&, const std::function<void()>& body) override { body(); }
    void setTransform(double, double, double) override {}
    void resetTransform() override {}
    void withScale(double, double, double, double, const std::function<void()>& body) override { body(); }
};

// Levels to a tenth between 35 and 110 dB with a gap now and then; a live
// log's points about a second apart with a little jitter.
OwnedChart makeModel(std::size_t count, bool withOffsets) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tenths(350, 1100), jitter(0, 40);
    OwnedChart model;
    model.frame.timeZone = TimeZone::gmt();
    model.frame.start = 1.78e9;
    model.frame.timed = withOffsets;
    model.records.reserve(count);
    double t = 0;
    for (std::size_t i = 0; i < count; ++i) {
        model.records.emplace_back(t, i % 997 == 5 ? std::nullopt : std::optional<double>(tenths(random) / 10.0));
        t += 0.98 + jitter(random) / 1000.0;
    }
    return model;
}

const OwnedChart& model(std::size_t count, bool withOffsets) {
    static std::map<std::pair<std::size_t, bool>, OwnedChart> cache;
    auto key = std::make_pair(count, withOffsets);
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, makeModel(count, withOffsets)).first;
    return found->second;
}

const ChartStyle style = ChartStyle::standard();

void chart(benchmark::State& state, bool withOffsets) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const SoundChartView m = model(count, withOffsets).view();
    VertexCountingDrawTarget canvas;
    for (auto _ : state) benchmark::DoNotOptimize(drawChart(canvas, 56, 20, 600, 300, m, style));
    state.counters["vertices/draw"] =
        static_cast<double>(canvas.vertices) / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
}

void evenChart(benchmark::State& state) { chart(state, false); }
void liveChart(benchmark::State& state) { chart(state, true); }

void geometryOnly(benchmark::State& state) {
    const SoundChartView m = model(static_cast<std::size_t>(state.range(0)), true).view();
    for (auto _ : state) benchmark::DoNotOptimize(m.geometry(56, 20, 600, 300));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(evenChart)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(liveChart)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(geometryOnly)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
