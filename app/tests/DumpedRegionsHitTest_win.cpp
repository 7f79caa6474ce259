// The dumps the render test writes under Wine, for every main-view state and
// record-view case in both languages: each element a dump line shows answers
// the window's hit test there, the main view measuring its texts with GDI+
// as the live window does. The dumps are read back as written, in whole
// pixels, so the probes keep half a pixel inside.
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/main/MainViewHitTest.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/record/RecordViewHitTest.h"
#include "app/render/LayoutDump.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/RecordViewRenderState.h"
#include "app/render/RenderTestRun_win.h"
#include "app/tests/DumpedRegionsHit.h"
#include "app/tests/RecordRenderCases.h"
#include "app/tests/RenderTestStates.h"
#include "common/Utf.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace DumpedRegionsHit;

const char* const languages[] = {"en-US", "zh-Hant"};
const std::string imagesDir = std::string(ZVR_PAINT_IMAGES_DIR) + "/dumped-regions";

std::string readFile(const std::string& path) {
    std::ifstream in(Utf::toPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Renders with the arguments and reads back the dump written beside the image.
LayoutRegions writtenDump(const RenderTest::Arguments& arguments, const std::string& name) {
    const std::string image = imagesDir + "/" + name + ".png";
    std::filesystem::remove(Utf::toPath(RenderTest::layoutDumpPath(image)));
    EXPECT_TRUE(RenderTest::runRenderTest(arguments, image)) << name;
    return regionsOfDump(readFile(RenderTest::layoutDumpPath(image)));
}

class DumpedRegionsHitUnderWine : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(Utf::toPath(imagesDir)); }
};

TEST_F(DumpedRegionsHitUnderWine, EveryMainViewStateHitsWhatItsWrittenDumpShows) {
    for (const char* language : languages) {
        RenderTestStates::bootProgramTexts(language);
        for (const auto& state : RenderTestStates::mainViewStates()) {
            for (const auto& size : RenderTestStates::sizes()) {
                const auto arguments = RenderTestStates::renderArguments(state, size);
                const std::string name = std::string(language) + "-" + state.name + "-" +
                                         std::to_string(size.width) + "x" + std::to_string(size.height);
                const LayoutRegions dump = writtenDump(arguments, name);
                ASSERT_FALSE(dump.empty()) << name;
                const auto content = RenderTest::renderTestMainContent(arguments);
                ASSERT_TRUE(content) << name;
                const double W = size.width, H = size.height;
                // The render road runs a GDI+ session of its own; the measuring
                // bitmap lives in one opened after it.
                GDIPlus::startup();
                {
                    OffscreenBitmap bitmap(1, 1);
                    CanvasDrawTarget measurer(bitmap.canvas());
                    const auto elements = elementsOf(dump, MainView::regions(&measurer, W, H, *content), enabledIn(*content), mainViewStep);
                    const auto wrong = disagreements(
                        elements,
                        [&](double x, double y) { return MainView::hitTest(x, y, W, H, *content, &measurer); },
                        Precision::wholePixels);
                    EXPECT_TRUE(wrong.empty()) << name << joined(wrong);
                }
                GDIPlus::shutdown();
            }
        }
    }
}

TEST_F(DumpedRegionsHitUnderWine, EveryRecordViewCaseHitsWhatItsWrittenDumpShows) {
    for (const char* language : languages) {
        RenderTestStates::bootProgramTexts(language);
        for (const auto& c : RecordRenderCases::renderCases()) {
            RenderTest::Arguments arguments{"--view", "record", "--dump-layout"};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            const std::string name = std::string(language) + "-record-" + c.name;
            const LayoutRegions dump = writtenDump(arguments, name);
            ASSERT_FALSE(dump.empty()) << name;
            const RecordView::Content content = RenderTest::renderTestRecordContent(c.options);
            const auto elements = elementsOf(dump, RecordView::regions(c.width, c.height, content), enabledIn(content), recordViewStep);
            const auto wrong = disagreements(
                elements, [&](double x, double y) { return RecordView::hitTest(x, y, c.width, c.height, content); },
                Precision::wholePixels);
            EXPECT_TRUE(wrong.empty()) << name << joined(wrong);
        }
    }
}

}  // namespace
