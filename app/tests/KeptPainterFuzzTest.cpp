// The kept paint against random pictures: after every change of a scene of
// random calls (every kind, nested clips and scales, clips replaced inside
// clips, anti-aliasing switched across groups, translucent and scaled
// bitmaps, wrapped and broken texts) the buffer must equal a full drawing.
// The call raster stands in for the canvas and puts ink where Wine's GDI+
// puts it, past a call's rectangle too.
#include "app/tests/KeptBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// rect() and point() draw coordinates from -10 up to these sizes, so some calls begin off the
// canvas.
constexpr int width = 160, height = 120;

// `draw` gets the target and a callback that draws `body`. Leaves ignore the callback; clip and
// scale groups call it inside withClip or withScale.
struct Node {
    std::function<void(DrawTarget&, const std::function<void()>& body)> draw;
    std::vector<Node> body;  // a clip or scale group's calls
};
using Scene = std::vector<Node>;

// Recurses into each group's body from within that group's own clip or scale.
void drawScene(DrawTarget& target, const Scene& scene) {
    for (const Node& node : scene) node.draw(target, [&] { drawScene(target, node.body); });
}

// All choices come from one seeded mt19937_64, so a seed repeats the same scenes and changes as
// long as calls happen in the same order.
class SceneMaker {
public:
    explicit SceneMaker(std::uint64_t seed) : random_(seed) {}

    std::mt19937_64& random() { return random_; }
    // n must be positive, since a zero n divides by zero.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    // Whole and half coordinates as the views use them, and odd fractions.
    double coordinate(double high) {
        const double v = between(-10, high);
        switch (below(3)) {
        case 0: return std::round(v);
        case 1: return std::round(v) + 0.5;
        default: return v;
        }
    }
    // The width is from 1 to 70 and the height from 1 to 50.
    Rect rect() { return {coordinate(width), coordinate(height), between(1, 70), between(1, 50)}; }
    Color color() {
        static constexpr std::array<std::uint32_t, 3> alphas{0xFF000000u, 0x80000000u, 0x30000000u};
        // Pairs one of three alphas, opaque, half and faint, with a random 24-bit colour.
        return Color{alphas[below(3)] | static_cast<std::uint32_t>(random_() & 0xFFFFFFu)};
    }
    double stroke() { return std::array{1.0, 1.5, 3.0, 7.0, 12.0}[below(5)]; }
    // Casts a number from 0 to 4, so only the first five DashStyle values are used.
    DashStyle dash() { return static_cast<DashStyle>(below(5)); }
    HAlign align() { return static_cast<HAlign>(below(3)); }
    DrawTarget::Point point() { return {coordinate(width), coordinate(height)}; }
    // Covers the empty text, a CRLF break, Chinese text and a word too long for any box.
    std::string text() {
        static const std::array<std::string, 7> texts{
            "72.4 dBA",
            "",
            "Peak\nat 13:18:40",
            "A long body that wraps onto many lines below its box when the box is small",
            "噪音測試 長的說明文字會換行",
            "Unbroken_word_longer_than_any_box",
            "line one\r\nline two\nthree",
        };
        return texts[static_cast<std::size_t>(below(static_cast<int>(texts.size())))];
    }

    Node call(int depth) {
        // Below depth 2 the choice includes kinds 19 to 21, which are groups. From depth 2 only
        // kinds 0 to 18 remain, so a fresh scene nests groups at most two deep. Text takes two
        // kinds and the clip group two.
        const int kind = below(depth < 2 ? 22 : 19);
        switch (kind) {
        case 0: {
            const Rect r = rect();
            const Color c = color();
            return leaf([=](DrawTarget& t) { t.fillRect(r, c); });
        }
        case 1: {
            const Rect r = rect();
            const Color c = color();
            const double w = stroke();
            return leaf([=](DrawTarget& t) { t.strokeRect(r, c, w); });
        }
        case 2: {
            const Rect r = rect();
            const Color c = color();
            // Half the time the radius is small; otherwise it is 0.5 to 1.5 times the larger side,
            // and so can pass half a side.
            const double radius = below(2) ? between(0, 6) : between(0.5, 1.5) * std::max(r.w, r.h);
            return leaf([=](DrawTarget& t) { t.fillRoundedRect(r, radius, c); });
        }
        case 3: {
            const Rect r = rect();
            const Color c = color();
            const double radius = below(2) ? between(0, 6) : between(0.5, 1.5) * std::max(r.w, r.h);
            const double w = stroke();
            return leaf([=](DrawTarget& t) { t.strokeRoundedRect(r, radius, c, w); });
        }
        case 4: {
            const auto a = point(), b = point();
            const Color c = color();
            const double w = stroke();
            return leaf([=](DrawTarget& t) { t.drawLine(a.x, a.y, b.x, b.y, c, w); });
        }
        case 5: {
            const auto a = point(), b = point();
            const Color c = color();
            const double w = stroke();
            const auto d = dash();
            return leaf([=](DrawTarget& t) { t.drawDashedLine(a.x, a.y, b.x, b.y, c, w, d); });
        }
        case 6: {
            const Rect r = rect();
            const Color c = color();
            const double w = stroke();
            const auto d = dash();
            return leaf([=](DrawTarget& t) { t.strokeDashedRect(r, c, w, d); });
        }
        case 7: {
            // A polyline gets 1 to 5 points, which includes the one-point case.
            std::vector<DrawTarget::Point> points(static_cast<std::size_t>(1 + below(5)));
            for (auto& p : points) p = point();
            const Color c = color();
            const double w = stroke();
            const auto d = dash();
            return leaf([=](DrawTarget& t) { t.polyline(points, c, w, d); });
        }
        case 8: {
            std::vector<DrawTarget::Point> points(static_cast<std::size_t>(2 + below(4)));
            for (auto& p : points) p = point();
            const Color c = color();
            return leaf([=](DrawTarget& t) { t.fillPolygon(points, c); });
        }
        case 9: {
            const Rect r = rect();
            const Color c = color();
            return leaf([=](DrawTarget& t) { t.fillEllipse(r, c); });
        }
        case 10: {
            std::vector<VectorPath::Segment> path;
            // One path in four has no opening Move, and half of them Close before a final Line.
            if (below(4) != 0) path.push_back(VectorPath::Move{point()});
            path.push_back(VectorPath::Line{point()});
            path.push_back(VectorPath::Cubic{point(), point(), point()});
            if (below(2) != 0) path.push_back(VectorPath::Close{});
            path.push_back(VectorPath::Line{point()});
            const Color c = color();
            return leaf([=](DrawTarget& t) { t.fillPath(path, c); });
        }
        case 11: {
            // A bitmap of 1 to 4 by 1 to 4 pixels is stretched over a random rectangle.
            const std::int64_t w = 1 + below(4), h = 1 + below(4);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
            for (auto& p : pixels) p = color().argb;
            const Rect r = rect();
            return leaf([=](DrawTarget& t) { t.drawBitmap(pixels, w, h, r); });
        }
        case 12:
        case 13: {
            const std::string s = text();
            const Rect r = rect();
            const double size = std::array{8.0, 11.0, 13.5, 20.0}[below(4)];
            const Color c = color();
            const bool bold = below(2) != 0, noWrap = below(2) != 0;
            const HAlign h = align(), v = align();
            return leaf([=](DrawTarget& t) { t.drawText(s, r, size, c, bold, h, v, "Segoe UI", noWrap); });
        }
        case 14: {
            const bool on = below(2) != 0;
            return leaf([=](DrawTarget& t) { t.setAntialias(on); });
        }
        case 15: {
            const Rect r = rect().inset(-20, -20);
            return leaf([=](DrawTarget& t) { t.setClip(r); });
        }
        case 16:
            return leaf([](DrawTarget& t) { t.resetClip(); });
        case 17: {
            const double dx = coordinate(20), dy = coordinate(20), scale = std::array{0.5, 1.0, 1.5, 2.0}[below(4)];
            return leaf([=](DrawTarget& t) { t.setTransform(dx, dy, scale); });
        }
        case 18:
            return leaf([](DrawTarget& t) { t.resetTransform(); });
        case 19:
        case 20: {
            const Rect r = rect().inset(-15, -15);
            // The clip is applied only while the group's body draws.
            Node group{[=](DrawTarget& t, const std::function<void()>& body) { t.withClip(r, body); }, {}};
            fill(group.body, depth + 1);
            return group;
        }
        default: {
            const double sx = std::array{0.5, 1.0, 1.5, 2.5, 3.0}[below(5)];
            // One time in three sy is drawn on its own, from 0.5 or 2.0; otherwise the scale is
            // uniform.
            const double sy = below(3) == 0 ? std::array{0.5, 2.0}[below(2)] : sx;
            const auto centre = point();
            Node group{[=](DrawTarget& t, const std::function<void()>& body) {
                           t.withScale(sx, sy, centre.x, centre.y, body);
                       },
                       {}};
            fill(group.body, depth + 1);
            return group;
        }
        }
    }

    void fill(Scene& scene, int depth) {
        // A scene gets 1 to 12 top-level calls, and a group body gets 1 to 4.
        const int count = 1 + below(depth == 0 ? 12 : 4);
        for (int i = 0; i < count; ++i) scene.push_back(call(depth));
    }

    Scene scene() {
        // The alpha is always 0xFF, so the opening clear covers every pixel.
        const Color background{0xFF000000u | static_cast<std::uint32_t>(random_() & 0xFFFFFFu)};
        Scene scene{leaf([=](DrawTarget& t) { t.clear(background); })};
        fill(scene, 0);
        return scene;
    }

    // Replaces, adds, removes or swaps a call somewhere in the scene; the
    // opening clear stays.
    void change(Scene& scene) {
        // Gathers every position from 0 to size in every list, nested bodies included. At top
        // level it starts at 1, so the opening clear at index 0 is never erased, swapped or
        // replaced.
        std::vector<std::pair<Scene*, std::size_t>> places;
        const std::function<void(Scene&, bool)> gather = [&](Scene& s, bool top) {
            for (std::size_t i = top ? 1 : 0; i <= s.size(); ++i) {
                places.emplace_back(&s, i);
                if (i < s.size()) gather(s[i].body, false);
            }
        };
        gather(scene, true);
        auto [where, at] = places[static_cast<std::size_t>(below(static_cast<int>(places.size())))];
        // Any nested list counts as depth 1, so a change can add a group even inside a list
        // already two deep.
        const int depth = where == &scene ? 0 : 1;
        const auto position = where->begin() + static_cast<std::ptrdiff_t>(at);
        // The end position always inserts; elsewhere one in four inserts. Otherwise the call is
        // erased, swapped with the next one, or replaced. A swap chosen at the last call falls
        // through to a replacement.
        if (at == where->size() || below(4) == 0) {
            where->insert(position, call(depth));
        } else if (const int what = below(3); what == 0) {
            where->erase(position);
        } else if (what == 1 && at + 1 < where->size()) {
            std::swap(*position, *(position + 1));
        } else {
            *position = call(depth);
        }
    }

private:
    // Wraps a drawing with no body, so the body callback is ignored.
    static Node leaf(std::function<void(DrawTarget&)> draw) {
        return {[draw = std::move(draw)](DrawTarget& t, const std::function<void()>&) { draw(t); }, {}};
    }

    std::mt19937_64 random_;
};

// A few seeds, briefly, in CI. By hand ZVR_KEPT_PAINT_SEED takes the place
// of each, so run one case: --gtest_filter='Seeds/KeptPainterFuzz.*/0'.
class KeptPainterFuzz : public testing::TestWithParam<std::uint64_t> {};

TEST_P(KeptPainterFuzz, EveryChangeOfARandomSceneLeavesAFullDrawing) {
    // By default each run takes 300 steps, counted across all scenes.
    const std::uint64_t seed = walkSeed(GetParam()), steps = walkSteps(300);
    SceneMaker maker(seed);
    for (std::uint64_t step = 0; step < steps;) {
        // A new scene now and then, so that the walk does not stay with one.
        Scene scene = maker.scene();
        KeptBuffer window;
        // Each scene lasts up to 25 steps.
        for (int change = 0; change < 25 && step < steps; ++change, ++step) {
            const auto draw = [&](DrawTarget& target) { drawScene(target, scene); };
            window.paint(width, height, draw);
            // Compares the kept buffer with a drawing made from scratch; a nullopt means the two
            // rasters match.
            const auto difference = firstDifference(*window.pixels, fullDrawing(width, height, draw));
            ASSERT_EQ(difference, std::nullopt) << "seed " << seed << ", step " << step;
            // One or two changes are made between paints.
            const int changes = 1 + maker.below(2);
            for (int i = 0; i < changes; ++i) maker.change(scene);
        }
    }
}

// The seeds used in CI.
INSTANTIATE_TEST_SUITE_P(Seeds, KeptPainterFuzz, testing::Values(1, 2, 3, 5, 6));

// Pictures where a call puts ink past the bounds it was once given: a change
// near them draws an area that such a call lies outside of.
struct Miss {
    // Names the case; PrintTo uses it to print the parameter.
    const char* what;
    std::function<void(DrawTarget&)> inkPastItsBounds;
    // The fill whose colour changes between the two paints; it lies near the call's ink and off
    // its bounds.
    Rect changeNearby;

    friend void PrintTo(const Miss& miss, std::ostream* out) { *out << miss.what; }
};

class KeptPainterMisses : public testing::TestWithParam<Miss> {};

// Both paints share one buffer and differ only in the fill's colour. The kept paint redraws just
// near that fill, and the result must still equal a full drawing, including the ink that other
// calls put there.
TEST_P(KeptPainterMisses, AChangeNearACallsInkDrawsItAgain) {
    const Miss& miss = GetParam();
    bool changed = false;
    const auto draw = [&](DrawTarget& target) {
        // An opaque white clear gives both paints the same background.
        target.clear(Color{0xFFFFFFFFu});
        miss.inkPastItsBounds(target);
        // The fill is translucent, so the ink under it shows in the pixels being compared.
        target.fillRect(miss.changeNearby, changed ? Color{0x400000FFu} : Color{0x40FF0000u});
    };
    KeptBuffer window;
    window.paint(width, height, draw);
    changed = true;
    window.paint(width, height, draw);
    EXPECT_EQ(firstDifference(*window.pixels, fullDrawing(width, height, draw)), std::nullopt);
}

const Miss misses[] = {
    {"a wrapped text whose last lines run below its box",
     [](DrawTarget& t) {
         // A 14-pixel-high box that wraps the text, so its later lines fall near the fill at y 60.
         t.drawText("A long body that wraps onto many lines", {10, 10, 60, 14}, 12, Color{0xFF000000u}, false,
                    HAlign::near, HAlign::near, "Segoe UI", false);
     },
     {10, 60, 40, 10}},
    {"a one-line text holding a line break",
     [](DrawTarget& t) {
         t.drawText("Peak\nat 13:18", {10, 10, 80, 14}, 12, Color{0xFF000000u}, false, HAlign::near, HAlign::near,
                    "Segoe UI", true);
     },
     {10, 34, 40, 6}},
    {"a line ending in a carriage return, aligned far",
     [](DrawTarget& t) {
         t.drawText("line one\r\nline two", {10, 10, 100, 14}, 12, Color{0xFF000000u}, false, HAlign::far,
                    HAlign::near, "Segoe UI", true);
     },
     {30, 12, 2, 4}},
    {"a word broken between its characters in a narrow box",
     [](DrawTarget& t) {
         // A 16-pixel box breaks "13:18:40" into pieces that run down to the fill at y 105.
         t.drawText("13:18:40", {10, 10, 16, 14}, 12, Color{0xFF000000u}, false, HAlign::near, HAlign::near,
                    "Segoe UI", false);
     },
     {10, 105, 10, 4}},
    {"a rounded rectangle whose radius passes half its side",
     [](DrawTarget& t) { t.fillRoundedRect({60, 50, 10, 10}, 20, Color{0xFF00A000u}); },
     {35, 50, 5, 5}},
    {"a thick stroke under a scale above 1",
     [](DrawTarget& t) {
         // At scale 3 the 6-wide stroke reaches 9 device pixels on each side of its line.
         t.withScale(3, 3, 0, 0, [&] { t.strokeRect({10, 10, 20, 10}, Color{0xFF000000u}, 6); });
     },
     {21.5, 30, 1, 20}},
    {"a translucent bitmap at an odd place under a scale",
     [](DrawTarget& t) {
         const std::vector<std::uint32_t> pixels(4, 0x80FF8000u);
         // At scale 5 the bitmap covers device x from 54.5 to 99. The fill starts at 47, left of
         // that.
         t.withScale(5, 5, 0, 0, [&] { t.drawBitmap(pixels, 2, 2, {10.9, 10.9, 8.9, 8.9}); });
     },
     {47, 60, 2, 5}},
};

// Cases are named by index, since the `what` texts hold spaces, which gtest does not allow in test
// names.
INSTANTIATE_TEST_SUITE_P(Named, KeptPainterMisses, testing::ValuesIn(misses),
                         [](const testing::TestParamInfo<Miss>& info) { return std::to_string(info.index); });

}}  // namespace ZVR_UNIT_ID
