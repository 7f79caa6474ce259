// Every render state of the main view and every record view case, in both
// languages: what the layout dump shows as an element is what the window's
// hit test answers there, the order of the hit test's steps taken from the
// window's description rather than from its region list.
#include "app/render/MainViewRenderState.h"
#include "app/render/RecordViewRenderState.h"
#include "app/tests/DumpedRegionsHit.h"
#include "app/tests/RecordRenderCases.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/RenderTestStates.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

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
                const auto wrong = mainViewDisagreements(*content, size.width, size.height, &canvas.picture());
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
            const auto wrong = recordViewDisagreements(content, c.width, c.height, &canvas.picture());
            EXPECT_TRUE(wrong.empty()) << language << " " << c.name << joined(wrong);
        }
    }
}

}}  // namespace ZVR_UNIT_ID
