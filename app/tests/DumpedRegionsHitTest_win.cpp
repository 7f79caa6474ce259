// The dumped-regions check under Wine, for every main-view state and
// record-view case in both languages: the regions are the ones the render
// test dumps, with texts measured by GDI+ as the program measures them (the
// widths of the device keys, the interval button and the text marks follow
// from that), and each element they show answers the window's hit test there.
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/RecordViewRenderState.h"
#include "app/tests/DumpedRegionsHit.h"
#include "app/tests/RecordRenderCases.h"
#include "app/tests/RenderTestStates.h"

#include <gtest/gtest.h>

#include <memory>

namespace { namespace ZVR_UNIT_ID {

using namespace DumpedRegionsHit;

const char* const languages[] = {"en-US", "zh-Hant"};

// A GDI+ session with the live window's kind of measurer: a canvas over a
// 1 × 1 bitmap, released before the session ends.
class DumpedRegionsHitUnderWine : public testing::Test {
protected:
    void SetUp() override {
        GDIPlus::startup();
        bitmap_ = std::make_unique<OffscreenBitmap>(1, 1);
        measurer_ = std::make_unique<CanvasDrawTarget>(bitmap_->canvas());
    }
    void TearDown() override {
        measurer_.reset();
        bitmap_.reset();
        GDIPlus::shutdown();
    }

    TextMeasurer* measurer() { return measurer_.get(); }

private:
    std::unique_ptr<OffscreenBitmap> bitmap_;
    std::unique_ptr<CanvasDrawTarget> measurer_;
};

TEST_F(DumpedRegionsHitUnderWine, EveryMainViewStateHitsWhatItsDumpShows) {
    for (const char* language : languages) {
        RenderTestStates::bootProgramTexts(language);
        for (const auto& state : RenderTestStates::mainViewStates()) {
            for (const auto& size : RenderTestStates::sizes()) {
                const auto content = RenderTest::renderTestMainContent(RenderTestStates::renderArguments(state, size));
                ASSERT_TRUE(content) << state.name;
                const auto wrong = mainViewDisagreements(*content, size.width, size.height, measurer());
                EXPECT_TRUE(wrong.empty()) << language << " " << state.name << " " << size.width << "x"
                                           << size.height << joined(wrong);
            }
        }
    }
}

TEST_F(DumpedRegionsHitUnderWine, EveryRecordViewCaseHitsWhatItsDumpShows) {
    for (const char* language : languages) {
        RenderTestStates::bootProgramTexts(language);
        for (const auto& c : RecordRenderCases::renderCases()) {
            const RecordView::Content content = RenderTest::renderTestRecordContent(c.options);
            const auto wrong = recordViewDisagreements(content, c.width, c.height, measurer());
            EXPECT_TRUE(wrong.empty()) << language << " " << c.name << joined(wrong);
        }
    }
}

}}  // namespace ZVR_UNIT_ID
