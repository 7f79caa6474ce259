// Every render state of the main view and every record view case, in both
// languages: what the layout dump shows as an element is what the window's
// hit test answers there, the order of the hit test's steps taken from the
// window's description rather than from its region list.
#include "app/main/MainViewHitTest.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewToolbar.h"
#include "app/render/MainViewHitRegions.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/RecordViewHitRegions.h"
#include "app/render/RecordViewRenderState.h"
#include "app/tests/DumpedRegionsHit.h"
#include "app/tests/RecordRenderCases.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/RenderTestStates.h"

#include <gtest/gtest.h>

namespace {

using namespace DumpedRegionsHit;

const char* const languages[] = {"en-US", "zh-Hant"};

// The main view's hit test steps; 0 for the bands, panels and the card.
int mainViewStep(const std::string& id) {
    if (id.starts_with("ov:")) return 1;
    if (id.starts_with("mi:lang:")) return 2;
    if (id.starts_with("mi:") || id == "-") return 3;
    if (id.starts_with("port:")) return 4;
    if (id.starts_with("logiv:")) return 5;
    if (id.starts_with("win:")) return 6;
    if (id.starts_with("menu:")) return 7;
    if (id == "port" || id.starts_with("key:") || id.starts_with("tool:")) return 8;
    if (id.starts_with("log:")) return 9;
    return 0;
}

// The record view's hit test steps; 0 for the bands, panels, the dialog, the
// popup's parts and the marker points.
int recordViewStep(const std::string& id) {
    if (id.starts_with("ov:")) return 1;
    if (id == "colorpanel") return 2;
    if (id.starts_with("win:")) return 3;
    if (RecordView::toolItem(id)) return 4;
    if (id.starts_with("group:")) return 5;
    if (id.starts_with("scroll:")) return 6;
    if (id.starts_with("row:")) return 7;
    if (id == "plot") return 8;
    if (id == "axis:y") return 9;
    if (id == "axis:x") return 10;
    return 0;
}

bool hasDialog(const LayoutRegions& dump) { return regionWithId(dump, "dialog") != nullptr; }

// Whether the window's list lets the element with this id take clicks.
template <class Kind>
bool takesClicks(const WindowRegions<Kind>& window, const std::string& id) {
    return std::any_of(window.begin(), window.end(),
                       [&](const auto& r) { return r.region.id == id && r.rule == HitRule::answers; });
}

// The dump's elements with what the hit test must answer in them: under a
// dialog only its buttons answer; elsewhere an element's id, or none where it
// takes no clicks (a disabled element swallows the point).
template <class Kind>
std::vector<Element> elementsOf(const LayoutRegions& dump, const WindowRegions<Kind>& window,
                                int (*step)(const std::string&)) {
    std::vector<Element> elements;
    const bool modal = hasDialog(dump);
    for (const LayoutRegion& r : dump) {
        const int s = step(r.id);
        if (s == 0) continue;
        const std::string id = r.id == "plot" ? "chart" : r.id;  // the dump names the plot apart from its panel
        const bool answers = (!modal || s == 1) && takesClicks(window, id);
        elements.push_back({r, s, answers ? std::optional(id) : std::nullopt});
    }
    return elements;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

TEST(DumpedRegionsHit, EveryMainViewStateHitsWhatItsDumpShows) {
    for (const char* language : languages) {
        RenderTestStates::bootProgramTexts(language);
        for (const auto& state : RenderTestStates::mainViewStates()) {
            for (const auto& size : RenderTestStates::sizes()) {
                const auto content = RenderTest::renderTestMainContent(RenderTestStates::renderArguments(state, size));
                ASSERT_TRUE(content) << state.name;
                RecordedCalls canvas;
                TextMeasurer* measurer = &canvas.picture();
                const double W = size.width, H = size.height;
                const LayoutRegions dump = RenderTest::mainViewHitRegions(measurer, W, H, *content);
                const auto elements = elementsOf(dump, MainView::regions(measurer, W, H, *content), mainViewStep);
                const auto wrong = disagreements(
                    elements, [&](double x, double y) { return MainView::hitTest(x, y, W, H, *content, measurer); },
                    Precision::exact);
                EXPECT_TRUE(wrong.empty()) << language << " " << state.name << " " << size.width << "x"
                                           << size.height << joined(wrong);
            }
        }
    }
}

TEST(DumpedRegionsHit, EveryRecordViewCaseHitsWhatItsDumpShows) {
    for (const char* language : languages) {
        RenderTestStates::bootProgramTexts(language);
        for (const auto& c : RecordRenderCases::renderCases()) {
            const RecordView::Content content = RenderTest::renderTestRecordContent(c.options);
            RecordedCalls canvas;
            const LayoutRegions dump = RenderTest::recordViewHitRegions(&canvas.picture(), c.width, c.height, content);
            const auto elements = elementsOf(dump, RecordView::regions(c.width, c.height, content), recordViewStep);
            const auto wrong = disagreements(
                elements, [&](double x, double y) { return RecordView::hitTest(x, y, c.width, c.height, content); },
                Precision::exact);
            EXPECT_TRUE(wrong.empty()) << language << " " << c.name << joined(wrong);
        }
    }
}

}  // namespace
