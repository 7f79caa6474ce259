/*
 * Drives renderView and renderBrand with surfaces that record calls instead of painting. The tests
 * can then see which image sizes were asked for, which paths were saved, whether the layout dump
 * existed at save time, and what was drawn on the last saved surface. The fixture's maker hands
 * out a RecordingSurface per request, and every surface writes into the one SurfaceLog, so tests
 * reset it between runs. A test sets saveSucceeds beforehand to make saving fail. Each test works
 * in a folder of its own, named by the test and a random number, and removes it at tear-down.
 */
#include "app/render/RenderTestDriver.h"

#include "app/paint/BrandMark.h"
#include "app/render/LayoutDump.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/TestTexts.h"
#include "common/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTest;

// What the driver did with the surfaces it was given.
struct SurfaceLog {
    // Width and height of each surface the driver asked for, in order; empty when a run fails
    // before making one.
    std::vector<std::pair<std::int64_t, std::int64_t>> made;
    // Paths passed to savePNG, in order.
    std::vector<std::string> saved;
    // Whether the dump beside the image path existed when the last save began, which shows that
    // the dump is written before the image.
    bool dumpExistedAtSave = false;
    // A test sets this to false to make every save report failure.
    bool saveSucceeds = true;
    std::vector<RecordedCalls::Call> calls;  // of the last surface saved
};

// Records draw calls into a RecordedCalls and reports saves into the shared log; it writes no
// image file.
class RecordingSurface final : public RenderSurface {
public:
    explicit RecordingSurface(SurfaceLog& log) : log_(log) {}
    DrawTarget& canvas() override { return target_; }
    // Logs the path and a snapshot of the calls, then returns the configured result without
    // touching the disk.
    bool savePNG(const std::string& path) override {
        log_.saved.push_back(path);
        log_.dumpExistedAtSave = std::filesystem::exists(Utf::toPath(layoutDumpPath(path)));
        log_.calls = target_.calls();
        return log_.saveSucceeds;
    }

private:
    SurfaceLog& log_;
    RecordedCalls target_;
};

class RenderTestDriver : public testing::Test {
protected:
    void SetUp() override {
        TestTexts::bootEnglish();
        // Other worktrees run the same tests on this machine at the same time.
        folder = std::filesystem::temp_directory_path() /
                 ("zvr8-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(std::random_device{}()));
        // Cleared first so a leftover folder of the same name cannot hold a stale dump.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Kept as UTF-8 text because the driver takes string paths; layoutDumpPath derives the
        // dump's path from it.
        image = Utf::fromPath(folder / "view.png");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Each call logs the requested size and makes a fresh RecordingSurface bound to this fixture's
    // log, which as a member outlives every run.
    SurfaceMaker maker() {
        return [this](std::int64_t w, std::int64_t h) {
            log.made.emplace_back(w, h);
            return std::make_unique<RecordingSurface>(log);
        };
    }

    bool render(Arguments arguments) { return renderView(arguments, image, maker()); }

    // Reads the whole dump as bytes; a missing file gives an empty string.
    std::string dump() const {
        std::ifstream in(Utf::toPath(layoutDumpPath(image)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool dumpExists() const { return std::filesystem::exists(Utf::toPath(layoutDumpPath(image))); }

    std::filesystem::path folder;
    std::string image;
    SurfaceLog log;
};

// 800.5x600.9 makes an 800x600 image, dropping the fractions, while layout and drawing use the
// fractional size.
TEST_F(RenderTestDriver, TheMainViewIsDrawnAtTheGivenSizeOnAnImageOfWholePixels) {
    ASSERT_TRUE(render({"--size", "800.5x600.9", "--dump-layout"}));
    EXPECT_EQ(log.made, (std::vector<std::pair<std::int64_t, std::int64_t>>{{800, 600}}));
    EXPECT_EQ(log.saved, std::vector<std::string>{image});
    EXPECT_TRUE(log.dumpExistedAtSave) << "the dump is written before the image";
    // Laid out 800.5 wide and 600.9 high: the status bar starts at 574.9.
    const std::string text = dump();
    // A dump line reads as id, x, y, width, height: 600.9 - 26 = 574.9 is written as 575.
    EXPECT_NE(text.find("\nstatus 0 575 800 26\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nwin:close 757 2 41 41\n"), std::string::npos) << text;
    ASSERT_FALSE(log.calls.empty());
    const auto fills = RecordedCalls::callsOf<Picture::FillRect>(log.calls);
    const auto statusFills = std::count_if(fills.begin(), fills.end(), [](const Picture::FillRect& call) {
        // The comparison is exact, so the fill must come from the unrounded size: a width of 800.5
        // and a top of 600.9 - 26.
        return call.rect.w == 800.5 && call.rect.y == 600.9 - 26;
    });
    EXPECT_GE(statusFills, 1) << "the status bar spans the view's own width";
}

// Without --dump-layout no dump is written, and the main view defaults to 1024x720.
TEST_F(RenderTestDriver, TheDumpIsWrittenOnlyWhenAskedAndItsFailureDoesNotFailTheRun) {
    ASSERT_TRUE(render({}));
    EXPECT_FALSE(dumpExists());
    EXPECT_EQ(log.made.front(), (std::pair<std::int64_t, std::int64_t>{1024, 720}));

    const std::string unwritable = Utf::fromPath(folder / "missing" / "view.png");
    // The dump beside a path in a missing folder cannot be written, yet the run still succeeds
    // because the recording surface's save does not touch the disk.
    EXPECT_TRUE(renderView({"--dump-layout"}, unwritable, maker()));
}

// The dump is written before the save, so it exists although the save fails.
TEST_F(RenderTestDriver, AnImageThatCannotBeSavedFailsTheRunThoughTheDumpIsWritten) {
    log.saveSucceeds = false;
    EXPECT_FALSE(render({"--dump-layout", "--state", "noport"}));
    EXPECT_TRUE(dumpExists());
}

// Each refused size fails before the maker is called and before any dump is written; the log is
// reset so that made starts empty.
TEST_F(RenderTestDriver, ASizeThatCannotBeDrawnFailsBeforeAnyImageIsMade) {
    for (const char* size : {"0x720", "1024x-1", "10001x720", "infx720", "1e999x5", "nanx5"}) {
        log = {};
        EXPECT_FALSE(render({"--size", size, "--dump-layout"})) << size;
        EXPECT_TRUE(log.made.empty()) << size;
        EXPECT_FALSE(dumpExists()) << size;
    }
    // A malformed size is the default one.
    log = {};
    // "1024" holds one piece only, so it falls back to the default instead of failing.
    EXPECT_TRUE(render({"--size", "1024"}));
    EXPECT_EQ(log.made.front(), (std::pair<std::int64_t, std::int64_t>{1024, 720}));
}

// A 1e6 by 1e6 paper is refused before any drawing, saving or dump, while a 1e5 by 1e5 paper still
// renders.
TEST_F(RenderTestDriver, APreviewPaperNoPageCanBeLaidOutOnFailsBeforeAnythingIsDrawn) {
    EXPECT_FALSE(render({"--view", "preview", "--paper", "1e6,1e6", "--dump-layout"}));
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(log.saved.empty());
    EXPECT_FALSE(dumpExists());
    log = {};
    EXPECT_TRUE(render({"--view", "preview", "--paper", "1e5,1e5"}));
}

// 140.1, an infinity and NaN each fail the run with nothing saved or dumped.
TEST_F(RenderTestDriver, AReadingTheMeterCannotSendFailsTheRunAndWritesNothing) {
    for (const char* value : {"140.1", "1e999", "nan"}) {
        log = {};
        EXPECT_FALSE(render({"--value", value, "--dump-layout"})) << value;
        EXPECT_TRUE(log.saved.empty()) << value;
        EXPECT_FALSE(dumpExists()) << value;
    }
}

TEST_F(RenderTestDriver, RecordAndPreviewViewsGetTheirOwnDefaultSizes) {
    // The record view is drawn and dumped before it is saved.
    EXPECT_TRUE(render({"--view", "record", "--dump-layout"}));
    EXPECT_EQ(log.saved, (std::vector<std::string>{image}));
    EXPECT_TRUE(log.dumpExistedAtSave);
    // The dump is removed between runs so the preview's dump is known to be freshly written, not
    // left over from the record view.
    std::filesystem::remove(Utf::toPath(layoutDumpPath(image)));
    log.saved.clear();
    EXPECT_FALSE(dumpExists());
    // The preview has no regions: its dump is a single line feed.
    EXPECT_TRUE(render({"--view", "preview", "--dump-layout"}));
    // made is not reset between the two runs, so it lists the record size and then the preview
    // size.
    EXPECT_EQ(log.made, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1120, 740}, {1040, 720}}));
    EXPECT_EQ(log.saved, std::vector<std::string>{image});
    EXPECT_EQ(dump(), "\n");
}

// Where the mark lands is checked on real pixels under Wine; here the
// image sizes and what is drawn.
TEST_F(RenderTestDriver, TheBrandImageTakesTheLenientSizeAndFillsTheMarkOnWhite) {
    // Pieces that are not numbers are skipped, as the q in 640x480xq is, but exactly two numbers
    // must remain: "640" and "1x2x3" fall back to 472x100. Fractions are dropped from the pixel
    // size, so 640.9x480.2 makes 640x480.
    const struct {
        Arguments arguments;
        std::pair<std::int64_t, std::int64_t> image;
    } cases[] = {
        {{}, {472, 100}},
        {{"--size", "944x100"}, {944, 100}},
        {{"--size", "200X200"}, {200, 200}},
        {{"--size", "640x480xq"}, {640, 480}},  // more lenient than the view's size
        {{"--size", "640.9x480.2"}, {640, 480}},
        {{"--size", "640"}, {472, 100}},
        {{"--size", "1x2x3"}, {472, 100}},
    };
    for (const auto& c : cases) {
        log = {};
        ASSERT_TRUE(renderBrand(c.arguments, image, maker())) << testing::PrintToString(c.arguments);
        ASSERT_EQ(log.made.size(), 1u);
        EXPECT_EQ(log.made.front(), c.image) << testing::PrintToString(c.arguments);
        ASSERT_FALSE(log.calls.empty());
        // The first call clears the whole image to opaque white before the mark is filled.
        ASSERT_TRUE(log.calls.front().is<Picture::Clear>());
        EXPECT_EQ(log.calls.front().as<Picture::Clear>().color, Color{0xFFFFFFFFu});
        const auto paths = RecordedCalls::callsOf<Picture::FillPath>(log.calls);
        const auto marks = std::count_if(paths.begin(), paths.end(),
                                         [](const Picture::FillPath& call) { return call.color == brandMarkColor; });
        // At least one path must be filled in the brand colour.
        EXPECT_GE(marks, 1);
    }
}

// Only lowercase "none" clears to transparent; "NONE" keeps the white background, read here
// through colorOf.
TEST_F(RenderTestDriver, TheBrandBackgroundIsTransparentOnlyForNone) {
    ASSERT_TRUE(renderBrand({"--bg", "none"}, image, maker()));
    ASSERT_TRUE(log.calls.front().is<Picture::Clear>());
    EXPECT_EQ(log.calls.front().as<Picture::Clear>().color, Color{0x00000000u});
    ASSERT_TRUE(renderBrand({"--bg", "NONE"}, image, maker()));
    EXPECT_EQ(RecordedCalls::colorOf(log.calls.front().call), Color{0xFFFFFFFFu});
}

// Refused sizes fail without making any surface, unlike malformed ones, which fall back to the
// default.
TEST_F(RenderTestDriver, ABrandSizeThatCannotBeDrawnOrSavedFailsTheRun) {
    for (const char* size : {"0x100", "472x-1", "10001x100", "infx100", "472x1e999", "nanxnan"}) {
        log = {};
        EXPECT_FALSE(renderBrand({"--size", size}, image, maker())) << size;
        EXPECT_TRUE(log.made.empty()) << size;
    }
    log = {};
    log.saveSucceeds = false;
    // A failing save fails the run after exactly one save attempt.
    EXPECT_FALSE(renderBrand({}, image, maker()));
    EXPECT_EQ(log.saved.size(), 1u);
}

}}  // namespace ZVR_UNIT_ID
