// The main window's clicks, hover, cursor and keys, driven at the centres of
// the regions the layout gives for the content of the moment.
#include "app/main/MainWindowController.h"

#include "app/main/MainViewDrawing.h"
#include "app/main/MainViewLayout.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/MainWindowTestHost.h"
#include "app/tests/TestTexts.h"
#include "app/tests/UnopenablePort.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;

// The same window size is passed to every layout and mouse call, so the regions found here match
// what the controller tests hits against.
constexpr double W = 1024;
constexpr double H = 720;

class MainWindowInputTest : public testing::Test {
protected:
    void SetUp() override {
        TestTexts::bootEnglish();
        window = std::make_shared<MainWindowController>(host, host, host.files, host, AppPreferences{}, std::nullopt);
        host.window = window;
        // The list is read from `listed` at call time, so a test can set it after `SetUp`. Opening
        // any port gives an unopenable port with that name.
        MainWindowProbe(*window).services().ports = {[this] {
                                      std::vector<SerialPortInfo> ports;
                                      for (const auto& name : listed) ports.push_back({name, std::nullopt});
                                      return ports;
                                  },
                                  [](const std::string& name) { return std::make_unique<UnopenablePort>(name); }};
    }

    // Where the element lies now, wherever the layout puts it.
    LayoutRegion regionOf(const std::string& id) const {
        const Content& c = window->content();
        for (const auto& list : {overlayButtonLayout(W, H, c.overlay).all(), submenuLayout(W, c), menuLayout(c),
                                 portMenuLayout(W, c), intervalMenuLayout(nullptr, W, H, c), captionButtonLayout(W),
                                 menuBarLayout(), toolbarLayout(nullptr, W, c).regions,
                                 logButtonLayout(nullptr, W, c)}) {
            if (const auto* region = regionWithId(list, id)) return *region;
        }
        ADD_FAILURE() << "no region " << id;
        return {};
    }
    // Clicks the centre of the region, so the press lands inside it whatever its size.
    void click(const std::string& id) {
        const auto r = regionOf(id);
        window->mouseDown(r.x + r.w / 2, r.y + r.h / 2, W, H);
    }
    void moveTo(const std::string& id) {
        const auto r = regionOf(id);
        window->mouseMove(r.x + r.w / 2, r.y + r.h / 2, W, H);
    }
    // A point inside the trend panel, where nothing is clickable.
    void clickEmpty() { window->mouseDown(W / 2, H - 100, W, H); }

    // `connect` makes a session for the port. The connected state is then forced, since the
    // unopenable port would never report one.
    void connectedTo(const std::string& port) {
        window->connect(port);
        MainWindowProbe(*window).content().connection = Connection::Connected{};
    }

    TestWindowHost host;
    std::vector<std::string> listed;
    std::shared_ptr<MainWindowController> window;
};

// Clicking a menu title toggles that menu, but clicking a submenu entry only opens it. Switching
// to another menu closes any open submenu.
TEST_F(MainWindowInputTest, MenuBarClicksOpenCloseAndSwitchMenus) {
    click("menu:file");
    EXPECT_EQ(window->content().menuOpen, "menu:file");
    click("menu:file");
    EXPECT_FALSE(window->content().menuOpen);

    click("menu:view");
    click("mi:language");
    EXPECT_EQ(window->content().submenuOpen, "mi:language");
    click("mi:language");
    EXPECT_EQ(window->content().submenuOpen, "mi:language") << "the submenu opens, it does not toggle";
    click("menu:file");
    EXPECT_EQ(window->content().menuOpen, "menu:file");
    EXPECT_FALSE(window->content().submenuOpen);
}

// A click on the menu bar leaves the interval menu open, but running a command from a menu closes
// every menu.
TEST_F(MainWindowInputTest, TheIntervalMenuOutlivesAMenuBarClickButNotACommand) {
    connectedTo("COM3");
    click("log:interval");
    ASSERT_TRUE(window->content().intervalMenuOpen);
    click("menu:help");
    EXPECT_TRUE(window->content().intervalMenuOpen);
    EXPECT_EQ(window->content().menuOpen, "menu:help");
    click("mi:about");
    EXPECT_FALSE(window->content().intervalMenuOpen);
    EXPECT_FALSE(window->content().menuOpen);
    EXPECT_EQ(window->content().overlay, Overlay(Overlay::About{}));
}

// While a menu is open, moving onto another title or submenu entry switches to it, and hovering
// the submenu keeps it open. Moving onto a plain entry of another menu closes the submenu.
TEST_F(MainWindowInputTest, MovingAlongOpenMenusSwitchesThemWithoutAClick) {
    click("menu:file");
    moveTo("menu:help");
    EXPECT_EQ(window->content().menuOpen, "menu:help");
    moveTo("menu:view");
    moveTo("mi:language");
    EXPECT_EQ(window->content().submenuOpen, "mi:language");
    moveTo("mi:lang:en-US");
    EXPECT_EQ(window->content().submenuOpen, "mi:language") << "hovering the submenu keeps it";
    moveTo("mi:language");
    window->mouseMove(W / 2, H - 100, W, H);
    EXPECT_EQ(window->content().submenuOpen, "mi:language") << "empty space changes no menu";
    click("menu:file");
    click("menu:view");
    moveTo("mi:language");
    ASSERT_TRUE(window->content().submenuOpen);
    click("menu:file");
    moveTo("mi:open");
    EXPECT_FALSE(window->content().submenuOpen);

    // Without an open menu the pointer only hovers.
    window->closeAllMenus();
    moveTo("menu:help");
    EXPECT_FALSE(window->content().menuOpen);
    EXPECT_EQ(window->content().hovered, "menu:help");
    window->mouseLeave();
    EXPECT_FALSE(window->content().hovered);
}

// A click on empty space closes the menus and runs nothing. A click on the close button while a
// menu is open only closes the menu.
TEST_F(MainWindowInputTest, AClickOutsideClosesMenusAndRunsNothing) {
    click("menu:file");
    MainWindowProbe(*window).content().hovered = "menu:file";
    clickEmpty();
    EXPECT_FALSE(window->anyMenuOpen());
    EXPECT_EQ(window->content().hovered, "menu:file") << "the hover is left as it was";

    click("menu:file");
    click("win:close");  // the caption test answers none while a menu is open
    EXPECT_FALSE(window->anyMenuOpen());
    EXPECT_TRUE(host.open);
}

// The click near the port button's left edge closes the menu and marks the button as hovered in
// the same step.
TEST_F(MainWindowInputTest, AClickThatClosesAMenuShowsTheHoverBelowAtOnce) {
    click("menu:file");
    const auto port = regionOf("port");
    window->mouseDown(port.x + 2, port.y + port.h / 2, W, H);  // the port button, below nothing
    EXPECT_EQ(window->content().hovered, "port");
}

// Picking the port already connected keeps the session. Once the connection shows no response, the
// same port reconnects and shows `Connecting`. Rescanning drops the session and shows `Searching`.
TEST_F(MainWindowInputTest, PortMenuPicksRescansAndLeavesTheConnectedPortAlone) {
    listed = {"COM1", "COM3"};
    connectedTo("COM3");
    const auto session = window->session();
    click("port");
    ASSERT_TRUE(window->content().portMenu);
    ASSERT_EQ(window->content().portMenu->size(), 2u);
    click("port:1");
    EXPECT_FALSE(window->content().portMenu);
    EXPECT_EQ(window->session(), session) << "the port in use is not reconnected";

    MainWindowProbe(*window).content().connection = Connection::NoResponse{};
    click("port");
    click("port:1");
    EXPECT_NE(window->session(), session) << "the same port, not connected: reconnected";
    EXPECT_EQ(window->content().connection, Connection(Connection::Connecting{}));

    click("port");
    click("port:0");
    EXPECT_EQ(window->content().portName, "COM1");

    click("port");
    click("port");
    EXPECT_FALSE(window->content().portMenu) << "the button closes its menu";
    click("port");
    click("port:rescan");
    EXPECT_FALSE(window->session());
    EXPECT_EQ(window->content().connection, Connection(Connection::Searching{}));
}

TEST_F(MainWindowInputTest, PortRowIdsThatDoNotNameARowDoNothing) {
    listed = {"COM1"};
    connectedTo("COM1");
    const auto session = window->session();
    // Once `portMenuRows` has run, "port:0" has a region to take. The rows are then cleared, so a
    // click there names a row that no longer exists.
    window->portMenuRows();
    const auto row = regionOf("port:0");
    // The ids the hit test could never give, straight into the table.
    MainWindowProbe(*window).content().portMenu->clear();
    window->mouseDown(row.x + 1, row.y + 1, W, H);
    EXPECT_EQ(window->session(), session);
}

// A key click marks the key as pressed and closes the menus. The mark is gone 0.15 s later.
TEST_F(MainWindowInputTest, DeviceKeyClicksFlashAndCloseMenus) {
    connectedTo("COM3");
    click("log:interval");
    click("key:C");
    EXPECT_EQ(window->content().pressed, "key:C");
    EXPECT_FALSE(window->anyMenuOpen());
    host.advance(0.15);
    EXPECT_FALSE(window->content().pressed);
}

// Choosing Open releases the mouse capture and posts the dialog, which appears only when one
// posted task is drained. The toolbar button also flashes and releases the capture.
TEST_F(MainWindowInputTest, OpenFromTheMenuReleasesTheCaptureAndWaitsForTheNextTurn) {
    click("menu:file");
    click("mi:open");
    EXPECT_EQ(host.captureReleases, 1);
    EXPECT_EQ(host.files.dialogs, 0);
    EXPECT_EQ(host.drain(), 1);
    EXPECT_EQ(host.files.dialogs, 1);
    click("tool:open");
    EXPECT_EQ(window->content().pressed, "tool:open");
    EXPECT_EQ(host.captureReleases, 2);
}

// Each loop pass puts the card back. OK, Enter and Esc all dismiss the quit card but keep the app
// open, and only "ov:confirm" quits.
TEST_F(MainWindowInputTest, QuitConfirmationQuitsOnlyOnConfirm) {
    for (const std::string way : {"ov:ok", "enter", "escape"}) {
        MainWindowProbe(*window).content().overlay = Overlay::ConfirmQuit{};
        if (way == "ov:ok") click(way);
        if (way == "enter") window->keyDown({0x0D});
        if (way == "escape") window->keyDown({0x1B});
        EXPECT_TRUE(window->content().overlay.isNone()) << way;
        EXPECT_TRUE(host.open) << way;
    }
    MainWindowProbe(*window).content().overlay = Overlay::About{};
    // The point is 150 above the centre, on the dimmed window and off the card's buttons.
    window->mouseDown(W / 2, H / 2 - 150, W, H);  // on the dimmed window, off the card's buttons
    EXPECT_EQ(window->content().overlay, Overlay(Overlay::About{}));
    MainWindowProbe(*window).content().overlay = Overlay::ConfirmQuit{};
    click("ov:confirm");
    EXPECT_FALSE(host.open);
}

// Both keys are tried on all four cards, eight cases in all, and each one dismisses its card. With
// a card shown, Ctrl+D and Ctrl+O do nothing.
TEST_F(MainWindowInputTest, EnterAndEscDismissEveryCardButTheDownload) {
    const Overlay cards[] = {Overlay::Message{"Title", "Body"}, Overlay::About{}, Overlay::Version{},
                             Overlay::ConfirmQuit{}};
    for (const std::int32_t key : {0x0D, 0x1B}) {
        for (const auto& card : cards) {
            MainWindowProbe(*window).content().overlay = card;
            window->keyDown({key});
            EXPECT_TRUE(window->content().overlay.isNone()) << key << " on card " << card.kind.index();
        }
    }
    EXPECT_TRUE(host.open);
    MainWindowProbe(*window).content().overlay = Overlay::About{};
    window->keyDown({0x44, true});  // Ctrl+D waits for the card to go
    window->keyDown({0x4F, true});
    EXPECT_EQ(window->content().overlay, Overlay(Overlay::About{}));
}

// On the download card, Enter does nothing and Esc keeps the card. Without a card, Enter does
// nothing and Esc closes the open menu.
TEST_F(MainWindowInputTest, KeysOnTheDownloadCardAndWithoutACard) {
    MainWindowProbe(*window).content().overlay = Overlay::Download{};
    window->keyDown({0x0D});
    EXPECT_TRUE(window->content().overlay.is<Overlay::Download>()) << "Enter does nothing on the download card";
    window->keyDown({0x1B});
    EXPECT_TRUE(window->content().overlay.is<Overlay::Download>()) << "Esc cancels the download, the card stays";

    MainWindowProbe(*window).content().overlay = Overlay::None{};
    click("menu:file");
    window->keyDown({0x0D});
    EXPECT_TRUE(window->anyMenuOpen()) << "Enter without a card does nothing";
    window->keyDown({0x1B});
    EXPECT_FALSE(window->anyMenuOpen());
}

TEST_F(MainWindowInputTest, AltMnemonicsOpenTheMenuBarEntries) {
    struct Case {
        std::int32_t key;
        const char* menu;
    };
    for (const auto& c : {Case{'F', "menu:file"}, Case{'V', "menu:view"}, Case{'H', "menu:help"}}) {
        // The port menu is set to an empty list before each key, so the check that a mnemonic
        // closes it has a menu to close.
        MainWindowProbe(*window).content().portMenu = std::vector<PortMenuRow>{};
        EXPECT_TRUE(window->sysKeyDown(c.key));
        EXPECT_EQ(window->content().menuOpen, c.menu);
        EXPECT_FALSE(window->content().portMenu);
        EXPECT_TRUE(window->sysKeyDown(c.key));
        EXPECT_FALSE(window->content().menuOpen) << "the same key closes it";
        // Adding 32 turns each letter into its lower-case ASCII form, so both cases of the
        // character are consumed.
        EXPECT_TRUE(window->sysChar(c.key));
        EXPECT_TRUE(window->sysChar(c.key + 32));
    }
    EXPECT_FALSE(window->sysKeyDown('X'));
    EXPECT_FALSE(window->sysKeyDown(0x73)) << "Alt+F4 stays the system's";
    EXPECT_FALSE(window->sysChar('x'));

    // With a card shown the key is not handled, but the character is still consumed so there is no
    // beep.
    MainWindowProbe(*window).content().overlay = Overlay::About{};
    EXPECT_FALSE(window->sysKeyDown('F'));
    EXPECT_FALSE(window->content().menuOpen);
    EXPECT_TRUE(window->sysChar('f')) << "no beep while a card is shown";
}

// The hand shows only over clickable regions. With a card shown, only the card's own buttons show
// it.
TEST_F(MainWindowInputTest, TheHandShowsOverClickableElementsOnly) {
    const auto file = regionOf("menu:file");
    EXPECT_EQ(window->cursor(file.x + 2, file.y + 2, W, H), CursorKind::hand);
    EXPECT_EQ(window->cursor(W / 2, H - 100, W, H), std::nullopt);
    MainWindowProbe(*window).content().overlay = Overlay::About{};
    EXPECT_EQ(window->cursor(file.x + 2, file.y + 2, W, H), std::nullopt) << "only the card's buttons";
    const auto ok = regionOf("ov:ok");
    EXPECT_EQ(window->cursor(ok.x + 2, ok.y + 2, W, H), CursorKind::hand);
}

// The tooltip needs no pending timer, since it is drawn on the next paint. A press then takes over
// the pressed mark for its flash.
TEST_F(MainWindowInputTest, ATooltipShowsAsSoonAsItsControlIsHovered) {
    connectedTo("COM3");
    MainWindowProbe(*window).content().model = MeterModel::zvr821;
    moveTo("log:start");
    EXPECT_EQ(window->content().hovered, "log:start");
    EXPECT_TRUE(tooltipText("log:start")) << "drawn on the next paint: the tooltip has no delay";
    EXPECT_TRUE(host.pending.empty());
    click("log:start");
    EXPECT_EQ(window->content().pressed, "log:start") << "a press hides the tooltip for its flash";
}

}}  // namespace ZVR_UNIT_ID
