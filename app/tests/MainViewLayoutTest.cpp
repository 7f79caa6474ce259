/*
 * Pins the main view's layout functions to exact rectangles for four client sizes, for the menus,
 * popups and overlay cards, and checks that the hit test answers with the same ids at their edges.
 * Widths come either from per-character estimates (no measurer), from EstimatedTextMeasurer, or
 * from WideMeasurer, whose every text is 100 px. English texts are booted before each test, and
 * one test boots a zh-Hant catalog instead. The hit-test fixture reuses the layout functions to
 * find its points, so the two stay consistent: a disabled element, a closed layer or a card above
 * it makes the hit test answer nothing.
 */
#include "app/main/MainViewLayout.h"

#include "app/main/MainViewHitTest.h"
#include "app/tests/TestTexts.h"
#include "core/ui/EstimatedTextMeasurer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;

// One region that expectRegions must find at the same index.
struct Expected {
    std::string id;
    double x, y, w, h;
};

// Prints every region, one per line, so a count mismatch shows what was actually laid out.
std::string describe(const LayoutRegions& regions) {
    std::ostringstream out;
    for (const auto& r : regions) out << r.id << " " << r.x << " " << r.y << " " << r.w << " " << r.h << "\n";
    return out.str();
}

// Ids in order, rectangles to within rounding of the last digit.
void expectRegions(const LayoutRegions& actual, const std::vector<Expected>& expected) {
    // The count is asserted first so the loop below never indexes past the actual regions.
    ASSERT_EQ(actual.size(), expected.size()) << describe(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& a = actual[i];
        const auto& e = expected[i];
        EXPECT_EQ(a.id, e.id) << i;
        // The tolerance absorbs floating sums such as 12 + 47.84 + 6 = 65.84.
        EXPECT_NEAR(a.x, e.x, 1e-9) << e.id;
        EXPECT_NEAR(a.y, e.y, 1e-9) << e.id;
        EXPECT_NEAR(a.w, e.w, 1e-9) << e.id;
        EXPECT_NEAR(a.h, e.h, 1e-9) << e.id;
    }
}

void expectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-9) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-9) << what;
}

// ToolbarMeasuredAndWithoutLogger passes zvr820K, and for that model the toolbar has no
// tool:download region.
Content connected(std::optional<MeterModel> model = MeterModel::zvr821) {
    Content content;
    content.connection = Connection::Connected{};
    content.portName = "COM3";
    content.model = model;
    return content;
}

// Every text 100 px wide.
struct WideMeasurer : TextMeasurer {
    // The width ignores text, size, weight and font, so any button sized from text grows alike;
    // the interval test uses it to widen the button to 148.
    double measureText(std::string_view, double, bool, std::string_view) override { return 100; }
};

class MainViewLayoutTest : public testing::Test {
protected:
    void SetUp() override { TestTexts::bootEnglish(); }
    // Going by the test comments, this measurer gives 9.75 px per character at 13 px and 9.375 at
    // 12.5 px.
    EstimatedTextMeasurer measurer;
};

// Client sizes: the window's minimum, its default, a wide and a tall one.
struct SizeCase {
    double W, H;
    // 0.22 × W between 170 and 250: 900 gives 198, 1024 gives 225.28, and 1920 would give 422.4
    // but stays at 250.
    double P;   // port button width
    double L;   // LCD width
    // The LCD keeps 460 : 300, so the 438 wide LCD at width 900 is 438 × 300 / 460 = 285.652…
    // high.
    double Lh;  // LCD height
    // H − Lh − 144 − 38: at 1024 by 720 that is 720 − 300 − 182 = 238.
    double trendHeight;
};
const SizeCase sizes[] = {
    {900, 600, 198, 438, 285.6521739130435, 132.3478260869565},
    {1024, 720, 225.28, 460, 300, 238},
    {1920, 1080, 250, 460, 300, 598},
    {900, 1400, 198, 438, 285.6521739130435, 932.3478260869565},
};

TEST_F(MainViewLayoutTest, BandsAndPanelsForEachSize) {
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H));
        EXPECT_DOUBLE_EQ(portButtonWidth(s.W), s.P);
        const Panels p = panels(s.W, s.H);
        // The bands stack from the top: title 0 to 46, menu bar 46 to 74, toolbar 74 to 120; the
        // panels start 12 below, at 132.
        expectRect(p.titleBar, {0, 0, s.W, 46}, "title bar");
        expectRect(p.brandMark, {16, 13.34, 91.15168831168832, 19.32}, "brand mark");
        // The subtitle starts 14 px after the brand mark (16 + 91.15 + 14) and at 1024 ends at
        // 879.8, 14 px before the minimise button.
        expectRect(p.subtitle, {121.15168831168832, 0, s.W - 265.35168831168832, 46}, "subtitle");
        expectRect(p.menuBar, {0, 46, s.W, 28}, "menu bar");
        expectRect(p.toolbar, {0, 74, s.W, 46}, "toolbar");
        expectRect(p.lcd, {12, 132, s.L, s.Lh}, "lcd");
        // The info panel sits 12 px right of the LCD, and W − 36 − L leaves 12 px margins on both
        // sides of the pair.
        expectRect(p.info, {s.L + 24, 132, s.W - 36 - s.L, s.Lh}, "info");
        expectRect(p.trend, {12, s.Lh + 144, s.W - 24, s.trendHeight}, "trend");
        expectRect(p.statusBar, {0, s.H - 26, s.W, 26}, "status bar");
    }
}

TEST_F(MainViewLayoutTest, PanelsKeepTheirLowerBounds) {
    // 0.22 × 600 = 132 is raised to 170; 0.22 × 1000 = 220 lies inside the range.
    EXPECT_EQ(portButtonWidth(600), 170);
    EXPECT_EQ(portButtonWidth(1000), 220);
    // The trend panel never gets lower than 80, the subtitle never narrower than 0.
    EXPECT_EQ(panels(900, 300).trend.h, 80);
    // 200 − 265.35 is negative, so the subtitle's width is clamped to 0.
    EXPECT_EQ(panels(200, 600).subtitle.w, 0);
}

TEST_F(MainViewLayoutTest, CaptionButtonsAndMenuBar) {
    // 41.4 px squares every 43.4 px; the close button ends at 1022, 2 px from the right edge, and
    // y 2.3 = (46 − 41.4) / 2 centres them in the title bar.
    expectRegions(captionButtonLayout(1024), {{"win:min", 893.8, 2.3, 41.4, 41.4},
                                              {"win:max", 937.2, 2.3, 41.4, 41.4},
                                              {"win:close", 980.6, 2.3, 41.4, 41.4}});
    // "File", "View" and "Help": four ASCII characters of 8.96 px each, plus 12.
    expectRegions(menuBarLayout(), {{"menu:file", 12, 48, 47.84, 24},
                                    {"menu:view", 65.84, 48, 47.84, 24},
                                    {"menu:help", 119.68, 48, 47.84, 24}});
}

TEST_F(MainViewLayoutTest, MenuBarEstimatesOtherCharactersWider) {
    // The bundle has no menu.help entry; the help row is sized as the nine characters of that key.
    LanguageCatalog catalog({LanguageBundle{"zh-Hant", "中文", "Microsoft JhengHei UI", 1,
                                            {{"menu.file", "檔案(&F)"}, {"menu.view", "檢視"}}}},
                            "lang");
    L10n::shared().boot("zh-Hant", catalog);
    // Two CJK characters of 15.68 px and "(F)" of 8.96 px; then the key itself.
    const double file = 12 + 2 * 15.68 + 3 * 8.96;
    const double view = 12 + 2 * 15.68;
    expectRegions(menuBarLayout(), {{"menu:file", 12, 48, file, 24},
                                    {"menu:view", 12 + file + 6, 48, view, 24},
                                    {"menu:help", 12 + file + 6 + view + 6, 48, 12 + 9 * 8.96, 24}});
}

TEST_F(MainViewLayoutTest, ToolbarByEstimateForEachSize) {
    // Key widths without a measurer: max(56, characters × 9.1 + 24):
    // A/C 56, FAST/SLOW 105.9, LEVEL 69.5, MAX/MIN 87.7, EXIT 60.4, REC 56.
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.W);
        // The port button ends at 12 + P, the separator is 8 px later at P + 20, and the first key
        // another 8 px later.
        const double x = s.P + 28;
        const auto layout = toolbarLayout(nullptr, s.W, connected());
        // Keys are 6 px apart (56 + 6 = 62, 62 + 105.9 + 6 = 173.9); the tools are right-aligned,
        // download ending 12 px from the edge and open 42 px left of it.
        expectRegions(layout.regions, {{"port", 12, 82, s.P, 30},
                                       {"key:C", x, 82, 56, 30},
                                       {"key:F", x + 62, 82, 105.9, 30},
                                       {"key:L", x + 173.9, 82, 69.5, 30},
                                       {"key:M", x + 249.4, 82, 87.7, 30},
                                       {"key:N", x + 343.1, 82, 60.4, 30},
                                       {"key:E", x + 409.5, 82, 56, 30},
                                       {"tool:download", s.W - 48, 82, 36, 30},
                                       {"tool:open", s.W - 90, 82, 36, 30}});
        ASSERT_EQ(layout.separators.size(), 1u);
        EXPECT_DOUBLE_EQ(layout.separators[0], s.P + 20);
    }
}

TEST_F(MainViewLayoutTest, ToolbarMeasuredAndWithoutLogger) {
    // Measured at 13 px: characters × 9.75: FAST/SLOW 111.75, LEVEL 72.75, MAX/MIN 92.25, EXIT 63.
    const auto layout = toolbarLayout(&measurer, 1024, connected(MeterModel::zvr820K));
    // 225.28 + 28 = 253.28, as by estimate; with no download tool, tool:open takes the rightmost
    // place at 1024 − 48 = 976.
    expectRegions(layout.regions, {{"port", 12, 82, 225.28, 30},
                                   {"key:C", 253.28, 82, 56, 30},
                                   {"key:F", 315.28, 82, 111.75, 30},
                                   {"key:L", 433.03, 82, 72.75, 30},
                                   {"key:M", 511.78, 82, 92.25, 30},
                                   {"key:N", 610.03, 82, 63, 30},
                                   {"tool:open", 976, 82, 36, 30}});
}

TEST_F(MainViewLayoutTest, LogButtonsForEachSize) {
    // "1 s": three characters, 24 px by estimate, so the interval button is 72 wide.
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.W);
        // The buttons sit 4 px below the trend panel's top at Lh + 144.
        const double y = s.Lh + 148;
        // Buttons 32 by 24 every 36 px from W − 124; the interval button ends 10 px before start,
        // and its 72 px are 24 of text plus 48.
        expectRegions(logButtonLayout(nullptr, s.W, Content{}), {{"log:start", s.W - 124, y, 32, 24},
                                                                 {"log:pause", s.W - 88, y, 32, 24},
                                                                 {"log:stop", s.W - 52, y, 32, 24},
                                                                 {"log:interval", s.W - 206, y, 72, 24}});
    }
    Content content;
    content.logInterval = 600;  // "10 min", measured at 12.5 px: 6 × 9.375
    // Again text plus 48: 56.25 + 48 = 104.25, and y 448 = 300 + 148.
    expectRegions(logButtonLayout(&measurer, 1024, content), {{"log:start", 900, 448, 32, 24},
                                                              {"log:pause", 936, 448, 32, 24},
                                                              {"log:stop", 972, 448, 32, 24},
                                                              {"log:interval", 1024 - 134 - 104.25, 448, 104.25, 24}});
}

TEST_F(MainViewLayoutTest, PortMenuRowsAndRescan) {
    Content content;
    // With no port list the popup has no rows.
    EXPECT_TRUE(portMenuLayout(1024, content).empty());
    content.portMenu = std::vector<PortMenuRow>{{"COM3", "", true}, {"COM7", "", false}};
    // 320 by 28 rows from y 118; rescan follows 6 px after the last row: 146 + 28 + 6 = 180.
    expectRegions(portMenuLayout(1024, content), {{"port:0", 12, 118, 320, 28},
                                                  {"port:1", 12, 146, 320, 28},
                                                  {"port:rescan", 12, 180, 320, 28}});
    content.portMenu = std::vector<PortMenuRow>{};
    // An empty list still shows one port:empty row, so rescan moves to 118 + 28 + 6 = 152.
    expectRegions(portMenuLayout(1024, content), {{"port:empty", 12, 118, 320, 28}, {"port:rescan", 12, 152, 320, 28}});
}

std::vector<Expected> intervalRows(double x, double y, double w) {
    std::vector<Expected> rows;
    // Eleven rows 26 px high, 286 px in all.
    for (int i = 0; i < 11; ++i) rows.push_back({"logiv:" + std::to_string(i), x, y + 26 * i, w, 26});
    return rows;
}

TEST_F(MainViewLayoutTest, IntervalMenuOpensBelowAboveOrAtTheTop) {
    Content content;
    // The rows appear only while intervalMenuOpen is set.
    EXPECT_TRUE(intervalMenuLayout(nullptr, 1024, 720, content).empty());
    content.intervalMenuOpen = true;
    // Eleven rows below the button at y 448 would pass 712: above it, from 448 − 4 − 286.
    expectRegions(intervalMenuLayout(nullptr, 1024, 720, content), intervalRows(818, 158, 120));
    // Room below in a tall window.
    expectRegions(intervalMenuLayout(nullptr, 900, 1400, content), intervalRows(694, 285.6521739130435 + 176, 120));
    // Neither below nor above: never above y = 8.
    expectRegions(intervalMenuLayout(nullptr, 400, 300, content), intervalRows(194, 8, 120));
    // A button wider than 120 gives its width to the rows.
    WideMeasurer wide;
    // The 148 px button (100 + 48) starts at 1024 − 134 − 148 = 742, and the rows take its width.
    expectRegions(intervalMenuLayout(&wide, 1024, 720, content), intervalRows(1024 - 134 - 148, 158, 148));
}

TEST_F(MainViewLayoutTest, DropdownMenusUnderTheirEntries) {
    Content content;
    EXPECT_TRUE(menuLayout(content).empty());
    content.menuOpen = "menu:file";
    // Widest row: "Download Memory…" 15 × 7.6 + 14.5, "Ctrl+D" 6 × 7.4, plus 72.
    const double file = 244.9;
    // The dropdown hangs from the menu bar's bottom at y 74 under its entry's x; the separator row
    // is 9 px high.
    expectRegions(menuLayout(content), {{"mi:open", 12, 74, file, 28},
                                        {"mi:download", 12, 102, file, 28},
                                        {"-", 12, 130, file, 9},
                                        {"mi:exit", 12, 139, file, 28}});
    content.menuOpen = "menu:view";
    // "Language" with its submenu arrow stays below the minimum of 160.
    expectRegions(menuLayout(content), {{"mi:language", 65.84, 74, 160, 28}});
    content.menuOpen = "menu:help";
    const double help = 11 * 7.6 + 2 * 7.4 + 72;  // "User Manual", "F1"
    expectRegions(menuLayout(content), {{"mi:manual", 119.68, 74, help, 28},
                                        {"-", 119.68, 102, help, 9},
                                        {"mi:about", 119.68, 111, help, 28},
                                        {"mi:version", 119.68, 139, help, 28}});
    content.menuOpen = "menu:other";
    // An unknown menu id lays out no rows.
    EXPECT_TRUE(menuLayout(content).empty());
}

TEST_F(MainViewLayoutTest, MenuWidthCountsLabelShortcutAndArrow) {
    MenuItem wide;
    wide.id = "x";
    wide.label = "&Ab中";  // 2 × 7.6 + 14.5
    wide.shortcut = "Ctrl+Shift+Q";
    wide.hasSubmenu = true;
    MenuItem separator;
    separator.id = "-";
    separator.label = std::string(100, 'x');  // separators are not measured
    // 15.2 + 14.5 + 88.8 + 16 + 72 = 206.5; the separator's long label adds nothing.
    EXPECT_DOUBLE_EQ(menuWidth({wide, separator}), 2 * 7.6 + 14.5 + 12 * 7.4 + 16 + 72);
    EXPECT_EQ(menuWidth({}), 160);
}

TEST_F(MainViewLayoutTest, LanguageSubmenuOpensRightOrLeft) {
    Content content;
    content.menuOpen = "menu:view";
    content.submenuOpen = "mi:language";
    // Right of the parent row (65.84, 74, 160, 28), 2 px over it.
    expectRegions(submenuLayout(1024, content), {{"mi:lang:en-US", 223.84, 70, 160, 28},
                                                 {"mi:lang:zh-Hant", 223.84, 98, 160, 28}});
    // No room on the right: to the left, but never left of 8.
    expectRegions(submenuLayout(300, content), {{"mi:lang:en-US", 8, 70, 160, 28},
                                                {"mi:lang:zh-Hant", 8, 98, 160, 28}});
    // The parent row is not in the open menu: nothing.
    content.menuOpen = "menu:file";
    EXPECT_TRUE(submenuLayout(1024, content).empty());
    content.menuOpen = std::nullopt;
    EXPECT_TRUE(submenuLayout(1024, content).empty());
}

TEST_F(MainViewLayoutTest, OverlayCardsAndTheirButtons) {
    struct Case {
        Overlay overlay;
        double cardY, cardHeight;
        std::vector<Expected> buttons;
    } cases[] = {
        {Overlay::Message{"t", "b"}, 255, 210, {{"ov:ok", 632, 413, 104, 34}}},
        {Overlay::Download{1, 10, false}, 260, 200, {{"ov:cancel", 632, 408, 104, 34}}},
        {Overlay::Download{1, 10, true}, 260, 200, {}},
        {Overlay::About{}, 220, 280, {{"ov:ok", 632, 448, 104, 34}}},
        {Overlay::Version{}, 250, 220, {{"ov:ok", 632, 418, 104, 34}}},
        {Overlay::ConfirmQuit{}, 250, 220, {{"ov:confirm", 516, 418, 104, 34}, {"ov:ok", 632, 418, 104, 34}}},
    };
    for (const auto& c : cases) {
        const auto card = overlayCardRect(1024, 720, c.overlay);
        ASSERT_TRUE(card);
        expectRect(*card, {272, c.cardY, 480, c.cardHeight}, "card");
        expectRegions(overlayButtonLayout(1024, 720, c.overlay).all(), c.buttons);
    }
    // An empty overlay gives neither a card nor buttons.
    EXPECT_FALSE(overlayCardRect(1024, 720, Overlay{}));
    EXPECT_TRUE(overlayButtonLayout(1024, 720, Overlay{}).all().empty());
}

TEST_F(MainViewLayoutTest, MeasuringChangesOnlyKeyAndIntervalWidths) {
    Content content = connected();
    content.menuOpen = "menu:file";
    content.portMenu = std::vector<PortMenuRow>{{"COM3", "", true}};
    content.intervalMenuOpen = true;
    EXPECT_EQ(menuBarLayout(), menuBarLayout());
    const auto estimated = toolbarLayout(nullptr, 1024, content).regions;
    const auto measured = toolbarLayout(&measurer, 1024, content).regions;
    ASSERT_EQ(estimated.size(), measured.size());
    // The port button and tools keep their places whichever measurer is used; key:F differs,
    // 111.75 measured against 105.9 estimated.
    for (const char* id : {"port", "tool:open", "tool:download"})
        EXPECT_EQ(*regionWithId(estimated, id), *regionWithId(measured, id)) << id;
    EXPECT_NE(*regionWithId(estimated, "key:F"), *regionWithId(measured, "key:F"));
    const auto logEstimated = logButtonLayout(nullptr, 1024, content);
    const auto logMeasured = logButtonLayout(&measurer, 1024, content);
    // The three fixed log buttons stay put; only the interval button follows its text.
    for (const char* id : {"log:start", "log:pause", "log:stop"})
        EXPECT_EQ(*regionWithId(logEstimated, id), *regionWithId(logMeasured, id)) << id;
    EXPECT_NE(*regionWithId(logEstimated, "log:interval"), *regionWithId(logMeasured, "log:interval"));
}

// ---- Hit test ---------------------------------------------------------------

class MainViewHitTestTest : public MainViewLayoutTest {
protected:
    // Every hit goes through the shared EstimatedTextMeasurer, so the rectangles to compare with
    // must be laid out with the same measurer.
    std::optional<std::string> hit(double x, double y, const Content& content, double W = 1024, double H = 720) {
        return hitTest(x, y, W, H, content, &measurer);
    }

    // Inside at the left and top edges, outside at the right and bottom ones.
    void expectEdges(const LayoutRegions& regions, const Content& content, double W = 1024, double H = 720) {
        // Rectangles are half-open: x + w and y + h belong to the next element, and 0.01 short of
        // them is still inside.
        for (const auto& r : regions) {
            EXPECT_EQ(hit(r.x, r.y, content, W, H), r.id) << r.id << " top left";
            EXPECT_EQ(hit(r.x + r.w - 0.01, r.y + r.h - 0.01, content, W, H), r.id) << r.id << " inside";
            EXPECT_NE(hit(r.x + r.w, r.y + r.h / 2, content, W, H), r.id) << r.id << " right edge";
            EXPECT_NE(hit(r.x + r.w / 2, r.y + r.h, content, W, H), r.id) << r.id << " bottom edge";
        }
    }
};

TEST_F(MainViewHitTestTest, EveryEnabledElementAnswersInsideItsEdges) {
    const Content content = connected();
    expectEdges(captionButtonLayout(1024), content);
    expectEdges(menuBarLayout(), content);
    auto toolbar = toolbarLayout(&measurer, 1024, content).regions;
    // Toolbar order is port, C, F, L, M, N, so index 5 is key:N.
    toolbar.erase(toolbar.begin() + 5);  // key:N, disabled outside MAX/MIN mode
    expectEdges(toolbar, content);
    auto logButtons = logButtonLayout(&measurer, 1024, content);
    // While stopped, only start and interval answer; pause and stop are left out.
    expectEdges({logButtons[0], logButtons[3]}, content);  // start and interval while stopped
    for (const auto& s : sizes) expectEdges(captionButtonLayout(s.W), content, s.W, s.H);
}

TEST_F(MainViewHitTestTest, CaptionAreaRightOfTheCloseButtonHitsNothing) {
    // x 1022 is the close button's right edge, so it is outside it.
    EXPECT_EQ(hit(1024 - 2, 20, Content{}), std::nullopt);
    EXPECT_EQ(hit(1024 - 43.4, 2.3, Content{}), "win:close");
    // 2.3 + 41.4 = 43.7 is the close button's bottom edge.
    EXPECT_EQ(hit(1024 - 43.4, 43.7, Content{}), std::nullopt);
    EXPECT_EQ(hit(500, 20, Content{}), std::nullopt);
}

TEST_F(MainViewHitTestTest, DisabledElementsAnswerNoId) {
    Content content = connected();
    const auto toolbar = toolbarLayout(&measurer, 1024, content).regions;
    const auto at = [&](const char* id) { return *regionWithId(toolbar, id); };
    // Connected with no reading, key:N is disabled.
    EXPECT_EQ(hit(at("key:N").x, at("key:N").y, content), std::nullopt);
    content.reading = MeterReading(MeterStatus(0x04, 0x0C), 60, 61, 70, 50, DeviceClock{}, {});
    // With this reading the same point answers key:N.
    EXPECT_EQ(hit(at("key:N").x, at("key:N").y, content), "key:N");

    // While a live log runs the port button and the download tool are dead.
    content.logState = LiveLogger::State::running;
    EXPECT_EQ(hit(at("port").x, at("port").y, content), std::nullopt);
    EXPECT_EQ(hit(at("tool:download").x, at("tool:download").y, content), std::nullopt);
    EXPECT_EQ(hit(at("tool:open").x, at("tool:open").y, content), "tool:open");
    const auto log = logButtonLayout(&measurer, 1024, content);
    EXPECT_EQ(hit(log[0].x, log[0].y, content), std::nullopt);       // start
    EXPECT_EQ(hit(log[1].x, log[1].y, content), "log:pause");
    EXPECT_EQ(hit(log[3].x, log[3].y, content), std::nullopt);       // interval

    // Searching: no key, no download.
    const Content searching;
    EXPECT_EQ(hit(at("key:C").x, at("key:C").y, searching), std::nullopt);
    EXPECT_EQ(hit(at("tool:download").x, at("tool:download").y, searching), std::nullopt);
    EXPECT_EQ(hit(at("port").x, at("port").y, searching), "port");
}

TEST_F(MainViewHitTestTest, MenuRowsAnswerOnlyWhenChoosable) {
    Content content;  // not connected: the download item is disabled
    content.menuOpen = "menu:file";
    const auto rows = menuLayout(content);
    EXPECT_EQ(hit(rows[0].x + 1, rows[0].y + 1, content), "mi:open");
    // Download is the second row and is not choosable while disconnected, and the separator never
    // is.
    EXPECT_EQ(hit(rows[1].x + 1, rows[1].y + 1, content), std::nullopt);
    EXPECT_EQ(hit(rows[2].x + 1, rows[2].y + 1, content), std::nullopt);  // separator
    EXPECT_EQ(hit(rows[3].x + 1, rows[3].y + 1, content), "mi:exit");
    // An open menu does not hide the layers below it elsewhere.
    EXPECT_EQ(hit(1024 - 43.4, 2.3, content), "win:close");
    EXPECT_EQ(hit(65.84, 48, content), "menu:view");

    content.menuOpen = "menu:view";
    content.submenuOpen = "mi:language";
    const auto sub = submenuLayout(1024, content);
    expectEdges(sub, content);
    // rows[0] is at (12, 74), so x 72 lands in the View menu's language row (65.84 to 225.84),
    // which stays choosable while its submenu is open.
    EXPECT_EQ(hit(rows[0].x + 60, rows[0].y + 1, content), "mi:language");
}

TEST_F(MainViewHitTestTest, PopupsComeBeforeWhatLiesUnderThem) {
    Content content = connected();
    content.portMenu = std::vector<PortMenuRow>{};
    // The empty row covers the LCD panel's corner and the toolbar's bottom.
    EXPECT_EQ(hit(20, 120, content), std::nullopt);
    // y 153 lies in the rescan row from 152 to 180.
    EXPECT_EQ(hit(20, 153, content), "port:rescan");
    content.portMenu = std::vector<PortMenuRow>{{"COM3", "", true}, {"COM7", "", false}};
    expectEdges(portMenuLayout(1024, content), content);

    content.portMenu = std::nullopt;
    content.intervalMenuOpen = true;
    const auto rows = intervalMenuLayout(&measurer, 1024, 720, content);
    expectEdges(rows, content);
}

TEST_F(MainViewHitTestTest, ACardHidesEverythingButItsButtons) {
    Content content = connected();
    content.menuOpen = "menu:file";
    content.overlay = Overlay::ConfirmQuit{};
    EXPECT_EQ(hit(516, 418, content), "ov:confirm");
    EXPECT_EQ(hit(632, 418, content), "ov:ok");
    // ov:ok spans 632 to 736, so 736 is past it.
    EXPECT_EQ(hit(736, 418, content), std::nullopt);  // right edge of ov:ok
    EXPECT_EQ(hit(1024 - 43.4, 2.3, content), std::nullopt);
    // (13, 75) is in the File menu's first row, hidden by the card.
    EXPECT_EQ(hit(13, 75, content), std::nullopt);

    content.overlay = Overlay::Download{4, 20, true};
    // A finished download's card has no buttons, so no point on a 7 px grid over the whole window
    // answers.
    for (double y = 0; y < 720; y += 7)
        for (double x = 0; x < 1024; x += 7) ASSERT_EQ(hit(x, y, content), std::nullopt) << x << "," << y;
}

}}  // namespace ZVR_UNIT_ID
