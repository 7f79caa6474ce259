// The rules under the title bar and the menu bar of all three windows: each
// is drawn in the border colour across the window, and no fill painted after
// it covers any of its line.
#include "app/main/MainViewDrawing.h"
#include "app/paint/Palette.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/record/RecordViewDrawing.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/RecordViewSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace { namespace ZVR_UNIT_ID {

using Call = RecordedCalls::Call;
using Line = Picture::Line;

const Palette palette;

// The rectangle a fill covers; a clear's holds none of the plane's lines.
std::optional<Rect> filled(const Call& call) {
    if (call.is<Picture::FillRect>()) return call.as<Picture::FillRect>().rect;
    if (call.is<Picture::FillRoundedRect>()) return call.as<Picture::FillRoundedRect>().rect;
    if (call.is<Picture::FillEllipse>()) return call.as<Picture::FillEllipse>().rect;
    if (call.is<Picture::Clear>()) return Rect{};
    return std::nullopt;
}

// The part of the plane a 1-px line along y covers, from x0 to x1.
bool overlapsLine(const Rect& r, double y, double x0, double x1) {
    return r.x < x1 && r.x + r.w > x0 && r.y < y + 0.5 && r.y + r.h > y - 0.5;
}

void expectRuleShows(const std::vector<Call>& calls, double y, double width) {
    SCOPED_TRACE(y);
    const auto rule = std::find_if(calls.begin(), calls.end(), [&](const Call& c) {
        if (!c.is<Line>()) return false;
        const Line& line = c.as<Line>();
        return line.from.y == y && line.to.y == y && line.from.x <= 0 && line.to.x >= width &&
               line.color == palette.border && line.width == 1;
    });
    ASSERT_NE(rule, calls.end());
    for (auto later = rule + 1; later != calls.end(); ++later) {
        const std::optional<Rect> fill = filled(*later);
        EXPECT_FALSE(fill && overlapsLine(*fill, y, 0, width))
            << "call kind " << later->call.index() << " " << fill->x << " " << fill->y << " " << fill->w << " "
            << fill->h;
    }
}

struct Window {
    const char* name;
    std::vector<double> rules;
    std::function<void(DrawTarget&, double W, double H)> draw;
};

class BandRule : public PrintSamples::WithPrintTexts {};

TEST_F(BandRule, ShowUnderTheTitleBarAndTheMenuBarOfEveryWindow) {
    const Window windows[] = {
        {"main", {46, 74},
         [](DrawTarget& canvas, double W, double H) { MainView::draw(canvas, W, H, {}, palette); }},
        {"record", {46},
         [](DrawTarget& canvas, double W, double H) {
             RecordView::draw(canvas, W, H, RecordViewSamples::memoryContent({100}), palette);
         }},
        {"preview", {46},
         [](DrawTarget& canvas, double W, double H) {
             PrintPreviewController preview(PrintSamples::memoryDocument(40), PrintPaper::a4());
             PrintPreview::paint(canvas, W, H, preview, palette, 0);
         }},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        for (const auto& [W, H] : {std::pair{1040.0, 720.0}, std::pair{900.0, 620.0}}) {
            RecordedCalls canvas;
            window.draw(canvas, W, H);
            for (const double y : window.rules) expectRuleShows(canvas.calls(), y, W);
        }
    }
}

}}  // namespace ZVR_UNIT_ID
