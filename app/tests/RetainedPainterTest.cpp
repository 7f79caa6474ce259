// The retained paint keeps a window's buffer equal to a full drawing of the
// window's content while it draws only the areas that changed. A call raster
// stands in for the pixels: after each step of a session with the window the
// buffer must equal a fresh full drawing of the content of that moment.
#include "app/main/MainViewDrawing.h"
#include "app/paint/ChangedAreas.h"
#include "app/paint/Palette.h"
#include "app/paint/RecordingDrawTarget.h"
#include "app/paint/RetainedPainter.h"
#include "app/record/RecordViewDrawing.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/RecordViewRenderState.h"
#include "app/tests/CallRaster.h"
#include "app/tests/TestTexts.h"
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A window's buffer, kept between paints, and what each paint drew.
struct KeptBuffer {
    RetainedPainter painter;
    std::optional<CallRaster> pixels;
    std::vector<Rect> lastAreas;

    void paint(int width, int height, const RetainedPainter::Drawing& draw) {
        const bool kept = pixels && pixels->width() == width && pixels->height() == height;
        if (!kept) pixels.emplace(width, height);
        RecordingDrawTarget calls;
        lastAreas = painter.paint(calls, width, height, kept, draw);
        pixels->paint(calls.calls());
    }
};

CallRaster fullDrawing(int width, int height, const RetainedPainter::Drawing& draw) {
    RecordingDrawTarget calls;
    draw(calls);
    CallRaster pixels(width, height);
    pixels.paint(calls.calls());
    return pixels;
}

double areaOf(const std::vector<Rect>& areas) {
    double sum = 0;
    for (const auto& r : areas) sum += r.w * r.h;
    return sum;
}

struct Step {
    std::string what;
    std::function<void()> change;
    // At most this share of the window is drawn again (1: anything goes).
    double mostDrawn = 1;
};

// Takes the steps one by one; after each, the kept buffer must equal a full
// drawing and have been drawn within the step's share of the window. The
// size is read at each paint, so that a step can resize the window.
void walk(const std::vector<Step>& steps, const int& width, const int& height, const RetainedPainter::Drawing& draw) {
    KeptBuffer window;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        window.paint(width, height, draw);
        EXPECT_EQ(firstDifference(*window.pixels, fullDrawing(width, height, draw)), std::nullopt);
        EXPECT_LE(areaOf(window.lastAreas), step.mostDrawn * width * height);
    }
}

class RetainedPainterTest : public testing::Test {
protected:
    void SetUp() override { TestTexts::bootEnglish(); }
    void TearDown() override { TestTexts::bootEnglish(); }
};

TEST_F(RetainedPainterTest, MainWindowBufferEqualsAFullDrawingAfterEveryChange) {
    auto content = *RenderTest::renderTestMainContent({"--value", "63.2"});
    int width = 1024, height = 720;
    const auto draw = [&](DrawTarget& target) { MainView::draw(target, width, height, content, Palette{}); };
    const auto readingOf = [](const std::string& value) {
        return RenderTest::renderTestMainContent({"--value", value})->reading;
    };
    const std::vector<Step> steps{
        {"the first paint", [] {}},
        {"nothing changed", [] {}, 0},
        {"a sample",
         [&] {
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
             content.menuOpen.reset();
             content.hovered.reset();
         }},
        {"a card", [&] { content.overlay = MainView::Overlay::Message{"Cannot open file", "x.rvq could not be read."}; }},
        {"the card goes", [&] { content.overlay = MainView::Overlay::None{}; }},
        {"a resize",
         [&] {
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
    walk(steps, width, height, draw);
}

TEST_F(RetainedPainterTest, RecordWindowBufferEqualsAFullDrawingAfterHoverCursorAndTooltip) {
    auto content = RenderTest::renderTestRecordContent({"--view", "record"});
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

// A picture that starts without an opaque fill cannot be drawn in areas:
// what lay there before would show through.
TEST_F(RetainedPainterTest, PictureWithoutAnOpaqueStartIsDrawnWhole) {
    Color fill{0x80FF0000u};
    const auto draw = [&](DrawTarget& target) {
        target.clear(Color{0x00000000u});
        target.fillRect({10, 10, 20, 20}, fill);
    };
    KeptBuffer window;
    window.paint(100, 100, draw);
    fill = Color{0x8000FF00u};
    window.paint(100, 100, draw);
    EXPECT_EQ(window.lastAreas, (std::vector<Rect>{{0, 0, 100, 100}}));
    EXPECT_EQ(firstDifference(*window.pixels, fullDrawing(100, 100, draw)), std::nullopt);
}

// Calls that only change places (the same calls in another order) still
// count as changed where they overlap.
TEST_F(RetainedPainterTest, ReorderedOverlappingCallsAreDrawnAgain) {
    bool redFirst = true;
    const auto draw = [&](DrawTarget& target) {
        target.clear(Color{0xFFFFFFFFu});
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
    EXPECT_FALSE(window.lastAreas.empty());
    EXPECT_EQ(firstDifference(*window.pixels, fullDrawing(200, 200, draw)), std::nullopt);
}

}  // namespace
