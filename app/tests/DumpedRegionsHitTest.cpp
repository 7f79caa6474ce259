// Every render state of the main view and every record view case, in both
// languages: what the layout dump shows as an element is what the window's
// hit test answers there, the order of the hit test's steps taken from the
// window's description rather than from its region list.
#include "app/main/MainViewHitTest.h"
#include "app/record/RecordViewHitTest.h"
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

// The render test's usual and minimum sizes, and a large one.
std::vector<RenderTestStates::Size> mainViewSizes() {
    auto sizes = RenderTestStates::sizes();
    sizes.push_back({1440, 900});
    return sizes;
}

TEST(DumpedRegionsHit, EveryMainViewStateHitsWhatItsDumpShows) {
    for (const char* language : languages) {
        RenderTestStates::bootProgramTexts(language);
        for (const auto& state : RenderTestStates::mainViewStates()) {
            for (const auto& size : mainViewSizes()) {
                const auto content = RenderTest::renderTestMainContent(RenderTestStates::renderArguments(state, size));
                ASSERT_TRUE(content) << state.name;
                RecordedCalls canvas;
                TextMeasurer* measurer = &canvas.picture();
                const double W = size.width, H = size.height;
                const LayoutRegions dump = RenderTest::mainViewHitRegions(measurer, W, H, *content);
                const auto elements = elementsOf(dump, MainView::regions(measurer, W, H, *content), enabledIn(*content), mainViewStep);
                const auto wrong = disagreements(
                    elements, [&](double x, double y) { return MainView::hitTest(x, y, W, H, *content, measurer); });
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
            const auto elements = elementsOf(dump, RecordView::regions(c.width, c.height, content), enabledIn(content), recordViewStep);
            const auto wrong = disagreements(
                elements, [&](double x, double y) { return RecordView::hitTest(x, y, c.width, c.height, content); });
            EXPECT_TRUE(wrong.empty()) << language << " " << c.name << joined(wrong);
        }
    }
}

}  // namespace
