// The chart painter through GDI+: two charts drawn into an offscreen bitmap,
// saved as "chart-painter.png" in the test's working folder (the build tree)
// for a look, and read back at pixels that lie well inside known strokes.

#include "Win32Kit/tests/DrawingTestSupport.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/ChartPainter.h"
#include "app/paint/Palette.h"
#include "core/records/OwnedChart.h"

#include <cmath>
#include <filesystem>

namespace { namespace ZVR_UNIT_ID {

// Plots on whole pixels: GDI+ puts pixel centres on whole coordinates, so a
// 1 px frame line then covers exactly one pixel row or column, and the
// middle of a 1.6 px series line covers one whole row.
constexpr Rect upper{60, 20, 600, 300};
constexpr Rect lower{60, 380, 600, 300};
constexpr int flatRowUpper = 170;  // 50 dB on a 0...100 dB axis: 320 − 3 × 50
constexpr int flatRowLower = 530;

// 121 points a second apart: a rising and falling level, a gap from 40 s to
// 49 s, a lone point at 45 s, and a flat 50 dB from 80 s on.
OwnedChart normalModel() {
    OwnedChart model;
    model.frame.timeZone = TimeZone::gmt();
    model.frame.start = 1700000000;
    model.frame.valueOverride = ValueRange{0, 100};
    for (int i = 0; i <= 120; ++i) {
        std::optional<double> level = 60 + 25 * std::sin(i / 9.0);
        if (i >= 40 && i < 50) level = i == 45 ? std::optional<double>(30) : std::nullopt;
        if (i >= 80) level = 50;
        model.records.emplace_back(0, level);
    }
    return model;
}

// 20 000 points of noisy level, a gap in the middle, then a flat 50 dB.
OwnedChart columnModel() {
    OwnedChart model;
    model.frame.timeZone = TimeZone::gmt();
    model.frame.start = 1700000000;
    model.frame.intervalSec = 0.5;
    model.frame.unit = "dBC";
    model.frame.valueOverride = ValueRange{0, 100};
    for (int i = 0; i < 20000; ++i) {
        std::optional<double> level = 55 + 12 * std::sin(i / 700.0) + ((i * 7919) % 23) - 11;
        if (i >= 9000 && i < 10000) level = std::nullopt;
        if (i >= 15000) level = 50;
        model.records.emplace_back(0, level);
    }
    return model;
}

class ChartPainterImages : public DrawingTest {};

TEST_F(ChartPainterImages, ChartsDrawnThroughTheCanvas) {
    const Palette palette;
    const ChartStyle style = ChartStyle::standard(palette);
    OffscreenBitmap bitmap(720, 720);
    CanvasDrawTarget canvas(bitmap.canvas());
    canvas.clear(palette.surface);
    const OwnedChart normal = normalModel();
    const OwnedChart columns = columnModel();
    drawChart(canvas, upper.x, upper.y, upper.w, upper.h, normal.view(), style);
    drawChart(canvas, lower.x, lower.y, lower.w, lower.h, columns.view(), style);

    const std::filesystem::path image = std::filesystem::current_path() / "chart-painter.png";
    EXPECT_TRUE(bitmap.savePNG(image.string())) << image.string();

    auto looksLike = [&](int x, int y, Color expected) {
        return channelsNear(pixel(bitmap, x, y), expected.argb, 2);
    };
    for (const Rect& plot : {upper, lower}) {
        const int left = static_cast<int>(plot.x), right = static_cast<int>(plot.maxX());
        const int bottom = static_cast<int>(plot.maxY());
        EXPECT_TRUE(looksLike(left, static_cast<int>(plot.y) + 2, style.frame)) << "left edge";
        EXPECT_TRUE(looksLike(right, static_cast<int>(plot.y) + 2, style.frame)) << "right edge";
        EXPECT_TRUE(looksLike(left + 250, bottom, style.frame)) << "bottom edge";
        EXPECT_TRUE(looksLike(left + 250, static_cast<int>(plot.y) - 8, palette.surface)) << "above the plot";
        EXPECT_TRUE(looksLike(left + 2, bottom + 30, palette.surface)) << "below the labels";
    }

    // Normal mode: 5 px per second. The flat tail is a solid line, the gap
    // leaves the surface, and the lone point is a square at 45 s, 30 dB.
    EXPECT_TRUE(looksLike(60 + 5 * 100, flatRowUpper, style.series));
    EXPECT_TRUE(looksLike(60 + 5 * 100, flatRowUpper - 3, palette.surface));
    EXPECT_TRUE(looksLike(60 + 5 * 42, 230, palette.surface));
    EXPECT_TRUE(looksLike(60 + 5 * 45 + 1, 231, style.series));

    // Column mode: without anti-aliasing the flat tail is exactly the series
    // colour; the gap (from 4500 s to 5000 s of 9999.5 s) stays empty.
    EXPECT_EQ(pixel(bitmap, 60 + 540, flatRowLower), style.series.argb);
    for (int y = 405; y < 680; y += 10)  // between the grid lines
        EXPECT_TRUE(looksLike(60 + 285, y, palette.surface)) << y;
}

// A level that fills the plot's top-left corner, as a loud hour of live
// logging does: the caption, drawn last on its backing, shows whole, its
// box without a pixel of the series, and its glyphs' ink as dark as the
// caption alone puts there.
TEST_F(ChartPainterImages, TheSeriesLeavesTheUnitCaptionReadable) {
    const Palette palette;
    const ChartStyle style = ChartStyle::standard(palette);
    OwnedChart loud;
    loud.frame.timeZone = TimeZone::gmt();
    loud.frame.intervalSec = 0.5;
    loud.frame.unit = "dBA";
    loud.frame.valueOverride = ValueRange{0, 100};
    for (int i = 0; i < 20000; ++i) loud.records.emplace_back(0, i % 2 == 0 ? 99.0 : 80.0);
    OffscreenBitmap bitmap(720, 360);
    CanvasDrawTarget canvas(bitmap.canvas());
    canvas.clear(palette.surface);
    const ChartGeometry geometry = drawChart(canvas, upper.x, upper.y, upper.w, upper.h, loud.view(), style);
    drawChartCaption(canvas, loud.view(), geometry, style);
    EXPECT_TRUE(bitmap.savePNG((std::filesystem::current_path() / "chart-caption.png").string()));

    const int left = static_cast<int>(upper.x) + 4, top = static_cast<int>(upper.y) + 2;
    const int right = left + static_cast<int>(canvas.measureText("dBA", style.labelSize, true, "Segoe UI"));
    int labelInk = 0;
    for (int y = top; y < top + 15; ++y)
        for (int x = left; x < right; ++x) {
            EXPECT_FALSE(channelsNear(pixel(bitmap, x, y), style.series.argb, 40)) << x << ", " << y;
            if (channelsNear(pixel(bitmap, x, y), style.label.argb, 40)) ++labelInk;
        }
    EXPECT_GT(labelInk, 10);
    // Beside the caption the series still fills the corner.
    EXPECT_TRUE(channelsNear(pixel(bitmap, right + 20, top + 4), style.series.argb, 40));
}

}}  // namespace ZVR_UNIT_ID
