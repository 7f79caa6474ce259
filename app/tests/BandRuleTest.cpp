// The rules under the title bar and the menu bar of all three windows: each
// is drawn in the border colour across the window, and no fill painted after
// it covers any of its line.
#include "app/main/MainViewDrawing.h"
#include "app/paint/Palette.h"
#include "app/paint/RecordingDrawTarget.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/record/RecordViewDrawing.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Call = RecordingDrawTarget::Call;

const Palette palette;

bool isFill(const Call& call) {
    return call.op == "fillRect" || call.op == "fillRoundedRect" || call.op == "fillEllipse" || call.op == "clear";
}

// The part of the plane a 1-px line along y covers, from x0 to x1.
bool overlapsLine(const Rect& r, double y, double x0, double x1) {
    return r.x < x1 && r.x + r.w > x0 && r.y < y + 0.5 && r.y + r.h > y - 0.5;
}

void expectRuleShows(const std::vector<Call>& calls, double y, double width) {
    SCOPED_TRACE(y);
    const auto rule = std::find_if(calls.begin(), calls.end(), [&](const Call& c) {
        return c.op == "drawLine" && c.rect.y == y && c.rect.h == 0 && c.rect.x <= 0 && c.rect.x + c.rect.w >= width &&
               c.color == palette.border && c.width == 1;
    });
    ASSERT_NE(rule, calls.end());
    for (auto later = rule + 1; later != calls.end(); ++later)
        EXPECT_FALSE(isFill(*later) && overlapsLine(later->rect, y, 0, width))
            << later->op << " " << later->rect.x << " " << later->rect.y << " " << later->rect.w << " "
            << later->rect.h;
}

struct Window {
    const char* name;
    std::vector<double> rules;
    std::function<void(RecordingDrawTarget&, double W, double H)> draw;
};

class BandRule : public PrintSamples::WithPrintTexts {};

TEST_F(BandRule, ShowUnderTheTitleBarAndTheMenuBarOfEveryWindow) {
    const Window windows[] = {
        {"main", {46, 74},
         [](RecordingDrawTarget& canvas, double W, double H) { MainView::draw(canvas, W, H, {}, palette); }},
        {"record", {46},
         [](RecordingDrawTarget& canvas, double W, double H) {
             RecordView::draw(canvas, W, H, RecordViewSamples::memoryContent({100}), palette);
         }},
        {"preview", {46},
         [](RecordingDrawTarget& canvas, double W, double H) {
             PrintPreviewController preview(PrintSamples::memoryDocument(40), PrintPaper::a4());
             PrintPreview::paint(canvas, W, H, preview, palette, 0);
         }},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        for (const auto& [W, H] : {std::pair{1040.0, 720.0}, std::pair{900.0, 620.0}}) {
            RecordingDrawTarget canvas;
            window.draw(canvas, W, H);
            for (const double y : window.rules) expectRuleShows(canvas.calls(), y, W);
        }
    }
}

}  // namespace
