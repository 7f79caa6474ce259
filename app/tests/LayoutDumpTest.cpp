/*
 * Tests the layout dump, which is one "id x y w h" line per region with each number rounded to
 * whole pixels and written to a file beside a screenshot. It also checks the regions that
 * mainViewHitRegions reports for the main window. The first tests cover wholePixels,
 * layoutDumpText and layoutDumpPath directly. LayoutDumpFiles writes into a fresh temporary folder
 * for each test and removes it afterwards. MainViewRegions builds the window's content from
 * command-line style arguments through renderTestMainContent, then compares single dump lines and
 * the order of ids.
 */
#include "app/render/LayoutDump.h"

#include "app/render/MainViewHitRegions.h"
#include "app/render/MainViewRenderState.h"
#include "app/tests/TestTexts.h"
#include "common/Utf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTest;

// Halves round to even as printf's default rounding does (0.5→0, 1.5→2, 2.5→2, -2.5→-2), and any
// value that rounds to zero prints "0", never "-0". The case 0.49999999999999994 shows why adding
// 0.5 and flooring would not do: in doubles that sum is 1.0. 1e15 + 0.5 is exactly representable,
// so it is a true tie and rounds down to the even 1e15.
TEST(LayoutDump, WholePixelsRoundLikePrintfOnEveryPlatformAndNeverWriteMinusZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},        {-0.0, "0"},    {0.4, "0"},      {-0.4, "0"},     {-0.5, "0"},
        {0.5, "0"},      {1.5, "2"},     {2.5, "2"},      {-1.5, "-2"},    {-2.5, "-2"},
        {-2.6, "-3"},    {980.6, "981"}, {2.3, "2"},      {41.4, "41"},    {447.99999, "448"},
        {0.49999999999999994, "0"},      {10000, "10000"}, {-130.2, "-130"}, {1e15 + 0.5, "1000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(wholePixels(c.value), c.text) << c.value;
}

TEST(LayoutDump, TextHasOneLinePerRegionEachEndedByALineFeed) {
    const LayoutRegions regions{{"win:close", 980.6, 2.3, 41.4, 41.4}, {"point:3", -0.2, 10.5, 0, 0}};
    // -0.2 becomes "0" and 10.5 becomes "10" by the even-tie rule; zero width and height still
    // print.
    EXPECT_EQ(layoutDumpText(regions), "win:close 981 2 41 41\npoint:3 0 10 0 0\n");
    // An empty list still yields one line feed, not an empty string.
    EXPECT_EQ(layoutDumpText({}), "\n");
    // The suffix is appended to the whole image name, so ".png" stays in the dump's path.
    EXPECT_EQ(layoutDumpPath("out/shot.png"), "out/shot.png.layout.txt");
}

class LayoutDumpFiles : public testing::Test {
protected:
    void SetUp() override {
        // Other worktrees run the same tests on this machine at the same time.
        folder = std::filesystem::temp_directory_path() /
                 ("zvr8-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(std::random_device{}()));
        // Clears anything left by an earlier run that drew the same random number, so each test
        // starts from an empty folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Reads in binary mode so the expected text can check for bare "\n" bytes with no platform
    // line-ending translation.
    static std::string bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path folder;
};

// The id with colons and a hyphen must come out verbatim, since spaces separate the fields.
TEST_F(LayoutDumpFiles, TheDumpIsWrittenBesideTheImageAsPlainUtf8) {
    const std::string image = Utf::fromPath(folder / "shot.png");
    const LayoutRegions regions{{"mi:lang:zh-Hant", 1, 2, 3, 4}, {"status", 0, 694, 1024, 26}};
    ASSERT_TRUE(writeLayoutDump(image, regions));
    EXPECT_EQ(bytesOf(folder / "shot.png.layout.txt"), "mi:lang:zh-Hant 1 2 3 4\nstatus 0 694 1024 26\n");

    // Written again, the file holds only the new list.
    ASSERT_TRUE(writeLayoutDump(image, {}));
    // Only a line feed remains, so the second write truncated the first file and did not append to
    // it.
    EXPECT_EQ(bytesOf(folder / "shot.png.layout.txt"), "\n");
}

// writeLayoutDump returns false when the image's folder does not exist, and it does not create
// that folder.
TEST_F(LayoutDumpFiles, ADumpThatCannotBeWrittenIsReportedWithoutThrowing) {
    const std::string image = Utf::fromPath(folder / "missing" / "shot.png");
    EXPECT_FALSE(writeLayoutDump(image, {{"status", 0, 0, 1, 1}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

class MainViewRegions : public testing::Test {
protected:
    void SetUp() override { TestTexts::bootEnglish(); }

    // EXPECT_TRUE records a failure without stopping the test, and an empty Content is used
    // instead so nothing dereferences a missing result.
    static LayoutRegions regionsFor(const Arguments& arguments, double W, double H) {
        const auto content = renderTestMainContent(arguments);
        EXPECT_TRUE(content);
        return mainViewHitRegions(nullptr, W, H, content ? *content : MainView::Content{});
    }

    // The dump's line for the id, or "" when it has none.
    static std::string lineOf(const LayoutRegions& regions, const std::string& id) {
        for (const auto& region : regions)
            if (region.id == id) {
                const std::string line = layoutDumpText({region});
                // Drops the trailing line feed so the expected strings can omit it.
                return line.substr(0, line.size() - 1);
            }
        return "";
    }

    static std::vector<std::string> idsOf(const LayoutRegions& regions) {
        std::vector<std::string> ids;
        for (const auto& region : regions) ids.push_back(region.id);
        return ids;
    }
};

// At 1024×720 with no overlay, each fixed element has a known rectangle. No "dialog" region exists
// while no card is open.
TEST_F(MainViewRegions, AtTheUsualSizeTheFixedElementsLieWhereTheWindowDrawsThem) {
    const auto regions = regionsFor({}, 1024, 720);
    EXPECT_EQ(lineOf(regions, "win:close"), "win:close 981 2 41 41");
    EXPECT_EQ(lineOf(regions, "lcd"), "lcd 12 132 460 300");
    EXPECT_EQ(lineOf(regions, "log:stop"), "log:stop 972 448 32 24");
    EXPECT_EQ(lineOf(regions, "menubar"), "menubar 0 46 1024 28");
    EXPECT_EQ(lineOf(regions, "toolbar"), "toolbar 0 74 1024 46");
    EXPECT_EQ(lineOf(regions, "info"), "info 484 132 528 300");
    EXPECT_EQ(lineOf(regions, "trend"), "trend 12 444 1000 238");
    EXPECT_EQ(lineOf(regions, "status"), "status 0 694 1024 26");
    EXPECT_EQ(lineOf(regions, "dialog"), "");
    // The estimate: "1 s" is three characters of 8 px, plus 48.
    EXPECT_EQ(lineOf(regions, "log:interval"), "log:interval 818 448 72 24");
}

// These arguments open the quit card, the view menu with its language submenu, the port menu and
// the interval menu at once, so ids of every kind appear. The lambda below yields ids.size() for
// an id that is absent.
TEST_F(MainViewRegions, TheListKeepsTheDumpsOrder) {
    const auto ids = idsOf(regionsFor({"--overlay", "quit", "--menu", "view", "--submenu", "language",
                                       "--port-menu", "--interval-menu"},
                                      1024, 720));
    // These first nine ids are the title-bar buttons, the menu bar with its three menus, the
    // toolbar and the port control, in this order.
    const std::vector<std::string> head{"win:min",   "win:max",   "win:close", "menubar", "menu:file",
                                        "menu:view", "menu:help", "toolbar",   "port"};
    ASSERT_GT(ids.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + head.size()), head);
    const auto at = [&](const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) - ids.begin();
    };
    EXPECT_LT(at("tool:open"), at("lcd"));
    EXPECT_EQ(at("info"), at("lcd") + 1);
    EXPECT_EQ(at("trend"), at("info") + 1);
    EXPECT_EQ(at("log:interval"), at("trend") + 1);
    EXPECT_EQ(at("log:start"), at("trend") + 2);
    EXPECT_EQ(at("log:pause"), at("trend") + 3);
    EXPECT_EQ(at("log:stop"), at("trend") + 4);
    EXPECT_EQ(at("status"), at("trend") + 5);
    EXPECT_LT(at("status"), at("mi:language"));
    EXPECT_LT(at("mi:language"), at("mi:lang:en-US"));
    EXPECT_LT(at("mi:lang:zh-Hant"), at("port:0"));
    EXPECT_LT(at("port:rescan"), at("logiv:0"));
    EXPECT_LT(at("logiv:10"), at("dialog"));
    // The card's ids always end the list: the dialog first, then its buttons.
    EXPECT_EQ(std::vector<std::string>(ids.end() - 3, ids.end()),
              (std::vector<std::string>{"dialog", "ov:confirm", "ov:ok"}));
}

// At 900×600 the lcd shrinks from 460×300 to 438×286, and the logging row moves up from y 448 to y
// 434.
TEST_F(MainViewRegions, ANarrowViewShrinksTheLcdAndLiftsTheLoggingRow) {
    const auto regions = regionsFor({}, 900, 600);
    EXPECT_EQ(lineOf(regions, "lcd"), "lcd 12 132 438 286");
    EXPECT_EQ(lineOf(regions, "log:stop"), "log:stop 848 434 32 24");
    EXPECT_EQ(lineOf(regions, "trend"), "trend 12 430 876 132");
}

// At 720 px the trend is 238 px high. At 300 px it keeps 80 px, while its top stays at 444 and the
// status bar moves up to 274.
TEST_F(MainViewRegions, TheTrendStaysAtLeastEightyPixelsHigh) {
    const auto regions = regionsFor({}, 1024, 300);
    EXPECT_EQ(lineOf(regions, "trend"), "trend 12 444 1000 80");
    EXPECT_EQ(lineOf(regions, "status"), "status 0 274 1024 26");
}

// Every card is 480 wide and centred, so x = (1024 − 480) / 2 = 272 and, for example, y = (720 −
// 210) / 2 = 255. The ids after "dialog" are exactly that card's buttons.
TEST_F(MainViewRegions, EachCardListsItsDialogAndButtons) {
    const struct {
        const char* overlay;
        const char* dialog;
        std::vector<std::string> buttons;
    } cases[] = {
        {"command", "dialog 272 255 480 210", {"ov:ok"}},
        {"download", "dialog 272 260 480 200", {"ov:cancel"}},
        {"about", "dialog 272 220 480 280", {"ov:ok"}},
        {"version", "dialog 272 250 480 220", {"ov:ok"}},
        {"quit", "dialog 272 250 480 220", {"ov:confirm", "ov:ok"}},
    };
    for (const auto& c : cases) {
        const auto regions = regionsFor({"--overlay", c.overlay}, 1024, 720);
        const auto ids = idsOf(regions);
        const auto dialog = std::find(ids.begin(), ids.end(), "dialog");
        ASSERT_NE(dialog, ids.end()) << c.overlay;
        EXPECT_EQ(lineOf(regions, "dialog"), c.dialog) << c.overlay;
        EXPECT_EQ(std::vector<std::string>(dialog + 1, ids.end()), c.buttons) << c.overlay;
    }
    // While a download is being cancelled, the card shows no button, so "dialog" is the last id.
    const auto cancelling = idsOf(regionsFor({"--overlay", "download", "--cancelling"}, 1024, 720));
    EXPECT_EQ(cancelling.back(), "dialog");
}

}}  // namespace ZVR_UNIT_ID
