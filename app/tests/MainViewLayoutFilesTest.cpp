// The layout dumps of the render test's main-view states, made natively from
// the layout functions with their fixed text estimates, must equal the files
// kept under tests/data/main-view-layouts; the Wine render test compares its
// own dumps with the same files. After an intended layout change, run this
// test with ZVR_WRITE_LAYOUTS=1 to write the files anew, and look at the diff.
#include "app/render/LayoutDump.h"
#include "app/render/MainViewHitRegions.h"
#include "app/render/MainViewRenderState.h"
#include "app/tests/RenderTestStates.h"
#include "common/Utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTestStates;

std::string readFile(const std::string& path) {
    std::ifstream in(Utf::toPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class MainViewLayoutFiles : public testing::Test {
protected:
    void SetUp() override { bootProgramTexts(); }
};

TEST_F(MainViewLayoutFiles, EveryStateAndSizeHasTheLayoutItsFileHolds) {
    const LanguageCatalog catalog = L10n::shared().catalog();
    ASSERT_TRUE(catalog.bundle("en-US")) << "the program's language files were not found";
    const bool write = std::getenv("ZVR_WRITE_LAYOUTS") != nullptr;
    for (const auto& state : mainViewStates()) {
        for (const auto& size : sizes()) {
            const auto arguments = renderArguments(state, size);
            const auto content = RenderTest::renderTestMainContent(arguments);
            ASSERT_TRUE(content) << state.name;
            const std::string made = RenderTest::layoutDumpText(
                RenderTest::mainViewHitRegions(nullptr, size.width, size.height, *content));
            const std::string path = expectedLayoutPath(state, size);
            if (write) {
                std::filesystem::create_directories(Utf::toPath(path).parent_path());
                std::ofstream(Utf::toPath(path), std::ios::binary) << made;
            }
            const std::string kept = readFile(path);
            ASSERT_FALSE(kept.empty()) << path << " is missing";
            EXPECT_EQ(kept.back(), '\n') << path;
            EXPECT_EQ(kept.find('\r'), std::string::npos) << path;
            EXPECT_NE(kept.substr(0, 3), "\xEF\xBB\xBF") << path;
            EXPECT_EQ(linesOf(made), linesOf(kept)) << path;
        }
    }
}

}}  // namespace ZVR_UNIT_ID
