/*
 * Cross-checks the main window's command table against the layout, hit testing, drawing and key
 * handling. situations() builds a set of Content states (connections, menus, port menus, logging,
 * cards), and each test lays out the regions of every state. The tests check that every region
 * that takes clicks has a row and every named row is reached, and that regions are hit and drawn
 * where laid out, enabled as their rows say. Icon buttons must show their row's icon and the
 * logger's latch, and keys must run what clicking the menu item runs. Earlier regions in layout
 * order cover later ones.
 */
#include "app/main/MainWindowCommands.h"

#include "app/main/MainViewDrawing.h"
#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewMenus.h"
#include "app/main/MainWindowController.h"
#include "app/paint/InteractionLook.h"
#include "app/paint/Palette.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/HoverLook.h"
#include "app/tests/MainWindowTestHost.h"
#include "app/tests/RecordedCalls.h"
#include "app/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;
using MainWindowCommands::Row;

// The same window size is used for every layout, hit test and drawing, so regions and hits agree.
constexpr double W = 1024;
constexpr double H = 720;

// Regions whose click the window answers before its table, as the click
// routing says: the caption buttons, which the frame answers before any
// click reaches the window. A separator row only swallows the point.
bool answeredBeforeTheTable(const WindowRegion<RegionKind>& r) {
    return r.kind == RegionKind::captionButton || r.region.id == MenuItem::separatorId;
}

// Any rule other than these two is treated as not taking clicks.
bool takesClicks(HitRule rule) {
    return rule == HitRule::answers || rule == HitRule::ifEnabled;
}

// Every other field stays at its default, so each situation differs only in what it sets.
Content connected(std::optional<MeterModel> model) {
    Content content;
    content.connection = Connection::Connected{};
    content.portName = "COM3";
    content.model = model;
    return content;
}

// content is a factory, so each use gets a fresh Content that a test may change.
struct Situation {
    const char* name;
    std::function<Content()> content;
};

// The factories capture card and menu by value, so each call rebuilds the same state. The view
// menu also opens the language submenu, so its items are laid out and checked.
std::vector<Situation> situations() {
    const auto withCard = [](Overlay card) {
        return [card] {
            Content c = connected(MeterModel::zvr821);
            c.overlay = card;
            return c;
        };
    };
    const auto withMenu = [](std::string menu) {
        return [menu] {
            Content c = connected(MeterModel::zvr821);
            c.menuOpen = menu;
            if (menu == "menu:view") c.submenuOpen = "mi:language";
            return c;
        };
    };
    return {
        {"searching", [] { return Content{}; }},
        {"connected", [] { return connected(MeterModel::zvr821); }},
        {"connected to a meter without a logger", [] { return connected(MeterModel::zvr820K); }},
        {"the file menu", withMenu("menu:file")},
        {"the view menu with its languages", withMenu("menu:view")},
        {"the help menu", withMenu("menu:help")},
        {"the port menu",
         [] {
             Content c = connected(MeterModel::zvr821);
             c.portMenu = std::vector<PortMenuRow>{{"COM3", "USB", true}, {"COM4", "", false}};
             return c;
         }},
        {"an empty port menu",
         [] {
             // This state has no connection and no rows, covering a port menu laid out empty.
             Content c;
             c.portMenu = std::vector<PortMenuRow>{};
             return c;
         }},
        {"the interval menu",
         [] {
             Content c = connected(MeterModel::zvr821);
             c.intervalMenuOpen = true;
             return c;
         }},
        {"logging",
         [] {
             Content c = connected(MeterModel::zvr821);
             c.logState = LiveLogger::State::running;
             return c;
         }},
        {"the about card", withCard(Overlay::About{})},
        {"the quit question", withCard(Overlay::ConfirmQuit{})},
        {"the download card", withCard(Overlay::Download{})},
    };
}

class MainWindowCommandsTest : public testing::Test {
protected:
    void SetUp() override { TestTexts::bootEnglish(); }
};

// Rows with empty id text are skipped in the second loop because no region id can reach them. Rows
// are compared by address, so rowFor and rows() must refer to the same row objects.
TEST_F(MainWindowCommandsTest, EveryRegionThatTakesAClickHasARowAndEveryRowARegion) {
    std::set<const Row*> reached;
    for (const Situation& situation : situations()) {
        SCOPED_TRACE(situation.name);
        for (const auto& r : regions(nullptr, W, H, situation.content())) {
            if (!takesClicks(r.rule) || answeredBeforeTheTable(r)) continue;
            const Row* row = MainWindowCommands::rowFor(r.region.id);
            EXPECT_NE(row, nullptr) << r.region.id << " takes clicks but has no row";
            reached.insert(row);
        }
    }
    for (const Row& row : MainWindowCommands::rows()) {
        if (row.id.text.empty()) continue;
        EXPECT_TRUE(reached.contains(&row)) << row.id.text << " answers no region";
    }
}

// Each region that takes clicks is hit where it lies, as its row enables it,
// unless an open menu covers it; an enabled one is drawn there, and under
// the mouse shows its look there and nowhere else, a held-off one none; a
// tooltip is the one its row gives.
TEST_F(MainWindowCommandsTest, EveryRowIsHitAndDrawnWhereItsRegionSays) {
    const Palette palette;
    for (const Situation& situation : situations()) {
        SCOPED_TRACE(situation.name);
        const Content content = situation.content();
        // The layout measures its texts as the drawing below does.
        RecordedCalls measuring;
        // Layout and drawing both measure text with this recording's picture, so region rects
        // match the drawn ones.
        TextMeasurer* measurer = &measuring.picture();
        const auto all = regions(measurer, W, H, content);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& r = all[i];
            if (!takesClicks(r.rule)) continue;
            // An open menu over the region takes its centre first; a card takes every point.
            const auto covers = [&](const auto& earlier) {
                // An endsTest region covers everything, a passes region covers nothing, and any
                // other region covers only when it contains this region's centre.
                return earlier.rule == HitRule::endsTest ||
                       (earlier.rule != HitRule::passes && earlier.region.contains(r.region.midX(), r.region.midY()));
            };
            // Only the regions laid out before i are checked, because layout order is the order in
            // which points are tested.
            if (std::any_of(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i), covers)) continue;
            // answers regions are always enabled, while ifEnabled ones ask the command table with
            // the current content.
            const bool enabled = r.rule == HitRule::answers || MainWindowCommands::isEnabled(r.region.id, content);
            EXPECT_EQ(hitTest(r.region.midX(), r.region.midY(), W, H, content, measurer),
                      enabled ? std::optional(r.region.id) : std::nullopt)
                << r.region.id;

            // The helpers call this to redraw with the content they change, such as a hovered id.
            const auto paint = [&](RecordedCalls& canvas, const Content& shown) { draw(canvas, W, H, shown, palette); };
            expectHoverLookWithin(content, r.region, enabled, paint);
            if (enabled) expectDrawnAt(content, r.region, paint);

            const Row* row = MainWindowCommands::rowFor(r.region.id);
            // Only toolbar elements and log buttons are checked for a rounded-rect face; other
            // regions stop after the hit and hover checks.
            if (r.kind != RegionKind::toolbarElement && r.kind != RegionKind::logButton) continue;
            Content hovered = content;
            hovered.hovered = r.region.id;
            RecordedCalls calls;
            const auto shown = regions(&calls.picture(), W, H, hovered);
            // Both toolbar and log panel are recorded together, since the hovered region may
            // belong to either.
            drawToolbar(calls, W, shown, hovered, palette);
            drawLogPanel(calls, shown, hovered, palette);
            bool drawnThere = false, lit = false;
            for (const auto& call : calls.calls()) {
                // A face is a filled or stroked rounded rect whose rect equals the region's
                // exactly.
                const Rect* at = call.is<Picture::FillRoundedRect>()     ? &call.as<Picture::FillRoundedRect>().rect
                                 : call.is<Picture::StrokeRoundedRect>() ? &call.as<Picture::StrokeRoundedRect>().rect
                                                                         : nullptr;
                if (!at || *at != r.region.rect()) continue;
                drawnThere = true;
                // Lit means filled with the accent colour at the hover alpha.
                if (call.is<Picture::FillRoundedRect>() &&
                    call.as<Picture::FillRoundedRect>().color.argb ==
                        palette.accent.withAlpha(InteractionLook::hoverFillAlpha).argb)
                    lit = true;
            }
            // A device key has no face of its own but under the mouse while enabled.
            if (enabled) {
                EXPECT_TRUE(drawnThere) << r.region.id << " is not drawn at its region";
            } else {
                EXPECT_FALSE(lit) << r.region.id << " is lit though held off";
            }
            ASSERT_NE(row, nullptr) << r.region.id;
            // A tooltip exists exactly when the row has a tip.
            EXPECT_EQ(tooltipText(r.region.id).has_value(), row->tip != nullptr) << r.region.id;
        }
    }
}

// A row's icon button shows the icon of its row and, where its row latches it,
// the logger's state: Start latched in the alert colour while logging runs,
// Pause in the accent while paused, nothing else latched. A toolbar button
// shows the icon of the menu item that runs the same command.
TEST_F(MainWindowCommandsTest, IconButtonsShowTheIconAndTheLatchOfTheirRows) {
    const Palette palette;
    const struct {
        const char* id;
        std::string_view icon;
    } logButtons[] = {{"log:start", "run"}, {"log:pause", "pause"}, {"log:stop", "stop"}};
    for (const auto& button : logButtons) {
        const Row* row = MainWindowCommands::rowFor(button.id);
        ASSERT_NE(row, nullptr) << button.id;
        EXPECT_EQ(row->face, MainWindowCommands::Face::iconButton) << button.id;
        EXPECT_EQ(row->icon, button.icon) << button.id;
    }
    for (const Row& row : MainWindowCommands::rows()) {
        if (row.face != MainWindowCommands::Face::iconButton || !row.id.text.starts_with("tool:")) continue;
        // Dropping the five-character "tool:" prefix and adding "mi:" gives the id of the menu
        // item for the same command.
        const Row* item = MainWindowCommands::rowFor("mi:" + std::string(row.id.text.substr(5)));
        ASSERT_NE(item, nullptr) << row.id.text;
        EXPECT_EQ(row.icon, item->icon) << row.id.text;
        EXPECT_FALSE(row.icon.empty()) << row.id.text;
    }

    using State = LiveLogger::State;
    const struct {
        State state;
        std::optional<std::string> latched;
        Color color;
    } cases[] = {
        {State::stopped, std::nullopt, {}},
        {State::running, "log:start", palette.alert},
        {State::paused, "log:pause", palette.accent},
    };
    // For each logger state, the panel is redrawn, and any outline whose colour, ignoring alpha,
    // differs from the border's counts as a latch.
    for (const auto& c : cases) {
        Content content = connected(MeterModel::zvr821);
        content.logState = c.state;
        RecordedCalls calls;
        const auto shown = regions(&calls.picture(), W, H, content);
        drawToolbar(calls, W, shown, content, palette);
        drawLogPanel(calls, shown, content, palette);
        for (const auto& r : shown) {
            if (r.kind != RegionKind::toolbarElement && r.kind != RegionKind::logButton) continue;
            // A latched face is outlined in its colour; every other face in the border's, or not at all.
            std::optional<Color> outline;
            for (const auto& stroke : calls.callsOf<Picture::StrokeRoundedRect>())
                if (stroke.rect == r.region.rect() && stroke.color.withAlpha(0xFF) != palette.border.withAlpha(0xFF))
                    outline = stroke.color;
            // A nullopt latched never equals an id, so when stopped every button must be
            // unlatched.
            if (r.region.id == c.latched) {
                ASSERT_TRUE(outline) << r.region.id << " is not latched";
                EXPECT_EQ(outline->argb, c.color.argb) << r.region.id;
            } else {
                EXPECT_FALSE(outline) << r.region.id << " is latched";
            }
        }
    }
}

// A key of a row runs the command a click on the row's menu item runs, while
// the key's condition holds; its shortcut is what the menu row shows.
TEST_F(MainWindowCommandsTest, AKeyRunsWhatItsMenuRowRunsWhereItsRowSays) {
    struct Probe {
        std::string id;
        std::int32_t key;
        // What shows that the command ran.
        std::function<int(const TestWindowHost&, const MainWindowController&)> ran;
    };
    // The open command is seen through the host's count of file dialogs, and download through
    // whether the download card is showing.
    const Probe probes[] = {
        {"mi:open", 'O', [](const TestWindowHost& host, const MainWindowController&) { return host.files.dialogs; }},
        {"mi:download", 'D',
         [](const TestWindowHost&, const MainWindowController& w) {
             return w.content().overlay.is<Overlay::Download>() ? 1 : 0;
         }},
    };
    for (const Probe& probe : probes) {
        const Row* row = MainWindowCommands::rowFor(probe.id);
        ASSERT_NE(row, nullptr);
        // Each probed row has one key, and the menu must show it as "Ctrl+" followed by the key
        // character, for example 'O' as "Ctrl+O".
        ASSERT_EQ(row->keys.size(), 1u);
        EXPECT_EQ(row->keys[0].code, probe.key);
        bool shown = false;
        for (const MenuItem& item : menuItems("menu:file"))
            if (item.id == probe.id) shown = item.shortcut == std::string("Ctrl+") + static_cast<char>(probe.key);
        EXPECT_TRUE(shown) << probe.id << " shows its key";
        for (const Situation& situation : situations()) {
            SCOPED_TRACE(probe.id + " in " + situation.name);
            // Two separate hosts and controllers start from the same situation, one driven by the
            // key and one by a click, so their effects can be compared.
            TestWindowHost byKeyHost, byClickHost;
            auto byKey = std::make_shared<MainWindowController>(byKeyHost, byKeyHost, byKeyHost.files, byKeyHost,
                                                                AppPreferences{}, std::nullopt);
            auto byClick = std::make_shared<MainWindowController>(byClickHost, byClickHost, byClickHost.files,
                                                                  byClickHost, AppPreferences{}, std::nullopt);
            // Each host is given its controller after the controller is built from that host.
            byKeyHost.window = byKey;
            byClickHost.window = byClick;
            MainWindowProbe(*byKey).content() = situation.content();
            MainWindowProbe(*byClick).content() = situation.content();
            // Only the click side opens the file menu, so the probed item is laid out and can be
            // clicked at its centre.
            MainWindowProbe(*byClick).content().menuOpen = "menu:file";
            // A row without a keyEnabled condition always acts on its key.
            const bool acts = !row->keyEnabled || row->keyEnabled(byKey->content(), probe.id);

            byKey->keyDown({probe.key, true});
            byKeyHost.advance(1);
            const auto regions = MainView::regions(nullptr, W, H, byClick->content());
            for (const auto& r : regions)
                if (r.region.id == probe.id) byClick->mouseDown(r.region.midX(), r.region.midY(), W, H);
            byClickHost.advance(1);
            byClickHost.drain();
            // When the key's condition fails, the key side must show no effect, and the click side
            // is not compared.
            if (acts) {
                EXPECT_EQ(probe.ran(byKeyHost, *byKey), probe.ran(byClickHost, *byClick));
            } else {
                EXPECT_EQ(probe.ran(byKeyHost, *byKey), 0);
            }
        }
    }
}

}}  // namespace ZVR_UNIT_ID
