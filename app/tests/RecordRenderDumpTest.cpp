#include "app/paint/Palette.h"
#include "app/record/RecordViewDrawing.h"
#include "app/render/LayoutDump.h"
#include "app/render/RecordViewHitRegions.h"
#include "app/render/RecordViewRenderState.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/RecordRenderCases.h"
#include "app/tests/TestTexts.h"
#include "common/Utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordRenderCases;

std::string readFile(const std::string& path) {
    std::ifstream in(Utf::toPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The dumps of the record views the Windows build renders, from the same
// options and layout functions, measured by the fixed estimate. Each view is
// drawn too, so that a sanitizer build goes down every option's road.
TEST(RecordRenderDumpTest, EveryCaseDumpsItsKeptLayout) {
    TestTexts::bootEnglish();
    for (const RenderCase& c : renderCases()) {
        const RecordView::Content content = RenderTest::renderTestRecordContent(c.options);
        RecordedCalls canvas;
        RecordView::draw(canvas, c.width, c.height, content, Palette{});
        EXPECT_FALSE(canvas.calls().empty());
        const std::string dump =
            RenderTest::layoutDumpText(RenderTest::recordViewHitRegions(&canvas.picture(), c.width, c.height, content));
        // Set after a deliberate layout change to write the kept files anew, then check them by hand.
        if (std::getenv("ZVR_WRITE_RECORD_LAYOUTS"))
            std::ofstream(Utf::toPath(expectedLayoutPath(c))) << dump;
        EXPECT_EQ(dump, readFile(expectedLayoutPath(c))) << c.name;
    }
}

}}  // namespace ZVR_UNIT_ID
