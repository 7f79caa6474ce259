// The kept paint keeps a window's buffer equal to a full drawing of the
// window's content while it draws only the areas that changed. A call raster
// stands in for the pixels: after each step of a session with the window the
// buffer must equal a fresh full drawing of the content of that moment.
#include "app/main/MainViewDrawing.h"
#include "app/paint/ChangedAreas.h"
#include "app/paint/Palette.h"
#include "app/record/RecordViewDrawing.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/PreviewRenderState.h"
#include "app/render/RecordViewRenderState.h"
#include "app/tests/KeptBuffer.h"
#include "app/tests/TestTexts.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// Tests the kept painter through a KeptBuffer: scripted and seeded random sessions change a
// window's content, repaint, and compare the kept pixels with fullDrawing of the same drawing
// function at that moment. walk and RandomWalk::run share one loop: run a change, paint at the
// current width and height, then compare. walk also bounds the redrawn area with areaOf, which
// sums width times height over the last paint's areas, so overlapping areas count twice. Each
// drawing lambda captures content and size by reference, so the kept paint and the full drawing
// both see a step's change. The last tests pin a start that is not opaque, reordered overlapping
// calls, and the cap on kept measurements.
double areaOf(const std::vector<Rect>& areas) {
    double sum = 0;
    for (const auto& r : areas) sum += r.w * r.h;
    return sum;
}

// One scripted change: what names it in a failure trace, change alters the captured content or
// size, and mostDrawn caps the redrawn area as a share of width times height.
struct Step {
    std::string what;
    std::function<void()> change;
    // At most this share of the window is drawn again (1: anything goes).
    double mostDrawn = 1;
};

// Takes the steps one by one; after each, the kept buffer must equal a full
// drawing and have been drawn within the step's share of the window. The
// size is read at each paint, so that a step can resize the window.
void walk(const std::vector<Step>& steps, const int& width, const int& height, const KeptPainter::Drawing& draw) {
    // One buffer for the whole walk, so each paint is judged against the picture the earlier steps
    // left in it.
    KeptBuffer window;
    for (const auto& step : steps) {
        // Labels any failure below with the step's name.
        SCOPED_TRACE(step.what);
        // The change runs before the paint; width and height are references, so a resize made here
        // reaches both the kept paint and fullDrawing.
        step.change();
        window.paint(width, height, draw);
        // firstDifference gives nullopt only when the kept pixels match the fresh drawing.
        EXPECT_EQ(firstDifference(*window.pixels, fullDrawing(width, height, draw)), std::nullopt);
        // Example: mostDrawn 0.5 at 1024 by 720 allows 368640 of drawn area; the mostDrawn 0 of
        // "nothing changed" allows no area at all.
        EXPECT_LE(areaOf(window.lastAreas), step.mostDrawn * width * height);
    }
}

// Boots English before and after each test, so the language switch in the main-window walk does
// not carry into other tests.
class KeptPainterTest : public testing::Test {
protected:
    void SetUp() override { TestTexts::bootEnglish(); }
    void TearDown() override { TestTexts::bootEnglish(); }
};

TEST_F(KeptPainterTest, MainWindowBufferEqualsAFullDrawingAfterEveryChange) {
    // A copy of the pointee, which the steps change in place.
    auto content = *RenderTest::renderTestMainContent({"--value", "63.2"});
    // Not const: the resize step assigns both, and walk reads them by reference.
    int width = 1024, height = 720;
    const auto draw = [&](DrawTarget& target) { MainView::draw(target, width, height, content, Palette{}); };
    // Builds a reading the same way the starting content was built, so a sample swaps only the
    // reading and appends to the trend.
    const auto readingOf = [](const std::string& value) {
        return RenderTest::renderTestMainContent({"--value", value})->reading;
    };
    const std::vector<Step> steps{
        {"the first paint", [] {}},
        {"nothing changed", [] {}, 0},
        {"a sample",
         [&] {
             // A sample changes both the reading and the trend, and the 0.5 share has to cover
             // redrawing both.
             content.reading = readingOf("71.4");
             content.trend.push_back(71.4);
         },
         0.5},
        {"another sample",
         [&] {
             content.reading = readingOf("48.0");
             content.trend.push_back(48.0);
         },
         0.5},
        {"a blink", [&] { content.blinkOn = !content.blinkOn; }, 0.5},
        {"hover on a key", [&] { content.hovered = "key:M"; }, 0.1},
        {"hover on a menu title", [&] { content.hovered = "menu:file"; }, 0.1},
        {"the menu opens", [&] { content.menuOpen = "menu:file"; }},
        {"a sample under the menu",
         [&] {
             content.reading = readingOf("55.5");
             content.trend.push_back(55.5);
         }},
        {"the menu closes",
         [&] {
             // Closing clears the hover as well, so the card that follows appears with nothing
             // hovered.
             content.menuOpen.reset();
             content.hovered.reset();
         }},
        {"a card", [&] { content.overlay = MainView::Overlay::Message{"Cannot open file", "x.rvq could not be read."}; }},
        {"the card goes", [&] { content.overlay = MainView::Overlay::None{}; }},
        {"a resize",
         [&] {
             // The resize step keeps mostDrawn at 1, since every pixel may change with the size.
             width = 1180;
             height = 790;
         }},
        {"a sample after the resize",
         [&] {
             content.reading = readingOf("92.1");
             content.trend.push_back(92.1);
         },
         0.5},
        {"the language switch", [&] { ASSERT_TRUE(L10n::shared().setLanguage("zh-Hant")); }},
        {"a sample in the new language",
         [&] {
             content.reading = readingOf("60.0");
             content.trend.push_back(60.0);
         },
         0.5},
    };
    // width and height go by reference, so the resize step above reaches every later paint and
    // comparison.
    walk(steps, width, height, draw);
}

TEST_F(KeptPainterTest, RecordWindowBufferEqualsAFullDrawingAfterHoverCursorAndTooltip) {
    // Not dereferenced: this call returns the content itself, and content is changed in place.
    auto content = RenderTest::renderTestRecordContent({"--view", "record"});
    // const here, because the record walk has no resize.
    const int width = 1120, height = 740;
    const auto draw = [&](DrawTarget& target) { RecordView::draw(target, width, height, content, Palette{}); };
    const std::vector<Step> steps{
        {"the first paint", [] {}},
        {"the mouse over a sample", [&] { content.hoverIndex = 10; }, 0.5},
        {"the mouse over the next sample", [&] { content.hoverIndex = 11; }, 0.5},
        {"the table cursor", [&] { content.cursor = 20; }},
        {"a toolbar button hovered", [&] { content.hovered = "tool:zoomIn"; }},
        {"the mouse leaves", [&] {
             content.hoverIndex.reset();
             content.hovered.reset();
         }},
    };
    walk(steps, width, height, draw);
}

// Seeded random walks: each step one of a window's changes, picked at
// random, the buffer compared with a full drawing after every step.
class RandomWalk {
public:
    // Seeded from walkSeed, which run prints on failure so the same sequence can be replayed.
    RandomWalk() : random_(walkSeed()) {}

    // Modulo of a 64-bit draw, so n must not be zero; below(3) gives 0, 1 or 2.
    int below(std::size_t n) { return static_cast<int>(random_() % n); }
    template <typename T>
    const T& pick(const std::vector<T>& choices) {
        // choices must not be empty, since below would take a modulo by zero.
        return choices[static_cast<std::size_t>(below(choices.size()))];
    }
    // A body of one to forty words, long enough to wrap past a card's box.
    std::string body() {
        // Built once; the two CJK entries put mixed scripts into the wrapped text.
        static const std::vector<std::string> words{"x.rvq", "could", "not", "be", "read", "because", "the",
                                                    "file", "ends", "early", "測試", "檔案無法讀取"};
        std::string out;
        // Example: below(40) giving 2 makes n 3, so three words joined by single spaces, with no
        // leading space because out starts empty.
        for (int n = 1 + below(40); n > 0; --n) out += (out.empty() ? "" : " ") + pick(words);
        return out;
    }

    // Takes `steps` random changes, painting and comparing after each.
    void run(std::uint64_t steps, const int& width, const int& height, const KeptPainter::Drawing& draw,
             const std::vector<std::function<void()>>& changes) {
        // One buffer across every step of the run, as in walk.
        KeptBuffer window;
        for (std::uint64_t step = 0; step < steps; ++step) {
            // The index is kept for the failure message.
            const int change = below(changes.size());
            changes[static_cast<std::size_t>(change)]();
            window.paint(width, height, draw);
            // ASSERT_EQ returns from run at the first difference, and the message gives seed, step
            // and change so the run can be repeated.
            ASSERT_EQ(firstDifference(*window.pixels, fullDrawing(width, height, draw)), std::nullopt)
                << "seed " << walkSeed() << ", step " << step << ", change " << change;
        }
    }

private:
    std::mt19937_64 random_;
};

TEST_F(KeptPainterTest, MainWindowRandomWalkKeepsAFullDrawing) {
    auto content = *RenderTest::renderTestMainContent({"--value", "63.2"});
    // Not const: the resize change below picks widths 600, 640 or 680 and heights 440, 470 or 500.
    int width = 640, height = 460;
    RandomWalk walk;
    const auto draw = [&](DrawTarget& target) { MainView::draw(target, width, height, content, Palette{}); };
    // nullopt lets a step clear the hover; the same holds for menus below.
    const std::vector<std::optional<std::string>> ids{std::nullopt, "key:M", "key:C", "key:F", "key:L",
                                                      "menu:file", "menu:view", "mi:open", "mi:exit"};
    const std::vector<std::optional<std::string>> menus{std::nullopt, "menu:file", "menu:view", "menu:help"};
    walk.run(walkSteps(50), width, height, draw,
             {
                 [&] {
                     // below(900) is 0 to 899, so value runs from 30.0 to 119.9 in steps of 0.1.
                     const double value = 30 + walk.below(900) / 10.0;
                     // std::to_string of a double writes six decimals, e.g. 71.400000.
                     content.reading = RenderTest::renderTestMainContent({"--value", std::to_string(value)})->reading;
                     content.trend.push_back(value);
                 },
                 [&] { content.blinkOn = !content.blinkOn; },
                 [&] { content.hovered = walk.pick(ids); },
                 [&] { content.menuOpen = walk.pick(menus); },
                 [&] { content.overlay = MainView::Overlay::Message{"Cannot open file", walk.body()}; },
                 [&] { content.overlay = MainView::Overlay::None{}; },
                 [&] {
                     // Example: below(3) of 2 gives width 680; height follows the same pattern
                     // with steps of 30.
                     width = 600 + 40 * walk.below(3);
                     height = 440 + 30 * walk.below(3);
                 },
                 [&] { L10n::shared().setLanguage(walk.below(2) ? "zh-Hant" : "en-US"); },
             });
}

TEST_F(KeptPainterTest, RecordWindowRandomWalkKeepsAFullDrawing) {
    auto content = RenderTest::renderTestRecordContent({"--view", "record"});
    const int width = 900, height = 620;
    RandomWalk walk;
    const auto draw = [&](DrawTarget& target) { RecordView::draw(target, width, height, content, Palette{}); };
    const std::vector<std::optional<std::string>> ids{std::nullopt, "tool:select", "tool:box", "tool:line",
                                                      "tool:text", "tool:open", "tool:download", "ov:ok"};
    // hoverIndex and cursor are drawn from 0 to 59; the three overlay changes cover a message with
    // a random body, no card, and the close question.
    walk.run(walkSteps(25), width, height, draw,
             {
                 [&] { content.hoverIndex = walk.below(60); },
                 [&] { content.hoverIndex.reset(); },
                 [&] { content.cursor = walk.below(60); },
                 [&] { content.hovered = walk.pick(ids); },
                 [&] { content.overlay = RecordView::Overlay::message("Cannot save", walk.body()); },
                 [&] { content.overlay = RecordView::Overlay::none(); },
                 [&] { content.overlay = RecordView::Overlay::confirmClose(); },
             });
}

TEST_F(KeptPainterTest, PreviewRandomWalkKeepsAFullDrawing) {
    auto preview = RenderTest::renderTestPreview({"--view", "preview"});
    // The pointer may be null, and the assert stops the test before *preview is used.
    ASSERT_NE(preview, nullptr);
    const int width = 900, height = 640;
    RandomWalk walk;
    const auto draw = [&](DrawTarget& target) { PrintPreview::paint(target, width, height, *preview, Palette{}); };
    const std::vector<std::optional<std::string>> ids{std::nullopt, "page:next", "page:prev", "do:print",
                                                      "do:close", "chk:chart", "dir:landscape", "mv:top",
                                                      "paper:printer", "win:close"};
    // The page is drawn below pageCount, and std::max keeps that bound at least 1 so below never
    // takes a modulo by zero.
    walk.run(walkSteps(20), width, height, draw,
             {
                 [&] { preview->hovered = walk.pick(ids); },
                 [&] { preview->page = walk.below(static_cast<std::size_t>(std::max<std::int64_t>(1, preview->pageCount()))); },
             });
}

// A picture that starts without an opaque fill cannot be drawn in areas:
// what lay there before would show through.
TEST_F(KeptPainterTest, PictureWithoutAnOpaqueStartIsDrawnWhole) {
    // The fill changes between the two paints while the start of the picture stays the same.
    Color fill{0x80FF0000u};
    const auto draw = [&](DrawTarget& target) {
        // The picture begins with this clear, which the comment above says is not an opaque fill.
        target.clear(Color{0x00000000u});
        target.fillRect({10, 10, 20, 20}, fill);
    };
    KeptBuffer window;
    window.paint(100, 100, draw);
    fill = Color{0x8000FF00u};
    window.paint(100, 100, draw);
    // One area covering the whole 100 by 100 window: the painter redrew everything, not only the
    // square at 10, 10.
    EXPECT_EQ(window.lastAreas, (std::vector<Rect>{{0, 0, 100, 100}}));
    EXPECT_EQ(firstDifference(*window.pixels, fullDrawing(100, 100, draw)), std::nullopt);
}

// Calls that only change places (the same calls in another order) still
// count as changed where they overlap.
TEST_F(KeptPainterTest, ReorderedOverlappingCallsAreDrawnAgain) {
    // Flips the order of two overlapping fills between paints; the set of calls stays the same.
    bool redFirst = true;
    const auto draw = [&](DrawTarget& target) {
        target.clear(Color{0xFFFFFFFFu});
        // As x, y, w, h the two fills overlap from 20 to 40 on both axes, and their order decides
        // those pixels.
        const auto red = [&] { target.fillRect({10, 10, 30, 30}, Color{0x80FF0000u}); };
        const auto blue = [&] { target.fillRect({20, 20, 30, 30}, Color{0x800000FFu}); };
        if (redFirst) {
            red();
            blue();
        } else {
            blue();
            red();
        }
    };
    KeptBuffer window;
    window.paint(200, 200, draw);
    redFirst = false;
    window.paint(200, 200, draw);
    // Some area must be redrawn; the pixel comparison below checks that it was enough.
    EXPECT_FALSE(window.lastAreas.empty());
    EXPECT_EQ(firstDifference(*window.pixels, fullDrawing(200, 200, draw)), std::nullopt);
}

// A window that runs long: a reading's text changes every second, a typed
// mark's spans with every key. What the painter keeps measured stays bounded.
TEST_F(KeptPainterTest, MeasuredTextsAndSpansStayBoundedOverALongRun) {
    // Captured by the drawing, so each paint measures a new text.
    int step = 0;
    const auto draw = [&](DrawTarget& target) {
        target.clear(Color{0xFFFFFFFFu});
        const std::string text = "Typed " + std::to_string(step);
        // Only measurements follow the clear; the span runs from 0 to size minus 1 of the same
        // text.
        target.measureText(text, 14, false, "Segoe UI");
        target.measureSpan(text, 0, text.size() - 1, 14, false, "Segoe UI");
    };
    KeptBuffer window;
    std::size_t mostWidths = 0, mostSpans = 0;
    // Three times the cap, so a store of measurements that never dropped entries would grow well
    // past it.
    for (; step < 3 * static_cast<int>(KeptPainter::mostMeasured); ++step) {
        // A 4 by 4 window keeps the paints small, since only the measurement stores are checked.
        window.paint(4, 4, draw);
        mostWidths = std::max(mostWidths, window.painter.measured().widths.size());
        mostSpans = std::max(mostSpans, window.painter.measured().spans.size());
    }
    // At most one entry over mostMeasured is accepted, for the widths and for the spans.
    EXPECT_LE(mostWidths, KeptPainter::mostMeasured + 1);
    EXPECT_LE(mostSpans, KeptPainter::mostMeasured + 1);
}

}}  // namespace ZVR_UNIT_ID
