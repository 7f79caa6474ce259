// Draws the main view for a few states through the kit's GDI+ canvas, leaves
// the pictures under the build tree for a person to look at, and checks solid
// pixels against the palette.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/main/MainViewDrawing.h"
#include "app/main/MainViewLayout.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/tests/TestTexts.h"
#include "common/Utf.h"
#include "TestPaths.h"

#include <filesystem>
#include <string>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;

// Every image is drawn at this client size, 1024 by 720, which is also the size whose rectangles
// MainViewLayoutTest checks, so positions below can be traced there.
constexpr int W = 1024, H = 720;

class MainViewImages : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Booting the English texts fixes the labels, so each saved picture shows the same words
        // on every run.
        TestTexts::bootEnglish();
    }

    // Draws the view into a fresh bitmap and saves it under `name`.
    void render(OffscreenBitmap& bitmap, const Content& content, const std::string& name) {
        CanvasDrawTarget target(bitmap.canvas());
        draw(target, W, H, content, palette);
        // Creating the directory before saving does nothing when it already exists; a failed save
        // fails the expectation with the file name but does not stop the test.
        std::filesystem::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
        EXPECT_TRUE(bitmap.savePNG(std::string(ZVR_PAINT_IMAGES_DIR) + "/" + name)) << name;
    }

    void expectColour(const OffscreenBitmap& bitmap, int x, int y, Color expected, const char* what) {
        const std::uint32_t actual = pixel(bitmap, x, y);
        // The colour may differ from the palette by up to 2 through channelsNear instead of
        // matching exactly; the message prints both ARGB values in hex.
        EXPECT_TRUE(channelsNear(actual, expected.argb, 2))
            << what << " at (" << x << ", " << y << "): " << std::hex << actual << " instead of " << expected.argb;
    }

    static Content connectedWithReading() {
        Content content;
        content.connection = Connection::Connected{};
        content.portName = "COM3";
        content.model = MeterModel::zvr821;
        content.reading = MeterReading(MeterStatus(0x08 | 0x10 | 0x04 | 0x01, 0x01), 63.4, 63.4, 71.2, 48.0,
                                       DeviceClock{9, 5, 0}, {});
        // 240 trend samples that step every 12 samples through 60, 68 and 76: k = 0 to 11 gives
        // 60, 12 to 23 gives 68, 24 to 35 gives 76, and 36 starts again at 60.
        for (int k = 0; k < 240; ++k) content.trend.push_back(60 + 8 * ((k / 12) % 3));
        return content;
    }

    // One palette serves both the drawing and the expected colours, so a palette change cannot
    // make them disagree.
    const Palette palette;
};

TEST_F(MainViewImages, NoSignal) {
    OffscreenBitmap bitmap(W, H);
    render(bitmap, Content{}, "main-no-signal.png");
    const Panels p = panels(W, H);
    // y 30 lies inside the 46 px title bar, and y 100 below lies inside the toolbar band from 74
    // to 120.
    expectColour(bitmap, W / 2, 30, palette.chrome, "title bar");
    // The rules under the title bar and the menu bar are not painted over.
    expectColour(bitmap, W / 2, 46, palette.border, "rule under the title bar");
    expectColour(bitmap, W / 2, 74, palette.border, "rule under the menu bar");
    expectColour(bitmap, W / 2, 100, palette.toolbar, "toolbar");
    expectColour(bitmap, static_cast<int>(p.info.x + 4), static_cast<int>(p.info.y + 20), palette.surface,
                 "info panel");
    // Four pixels right of the window edge and below the LCD panel falls in the 12 px gap between
    // panels, where only the window background shows.
    expectColour(bitmap, 4, static_cast<int>(p.lcd.maxY()) + 4, palette.background, "window background");
    // The bottom right corner lies in the 26 px status bar.
    expectColour(bitmap, W - 4, H - 4, palette.statusBar, "status bar");
}

TEST_F(MainViewImages, ConnectedWithAReading) {
    OffscreenBitmap bitmap(W, H);
    render(bitmap, connectedWithReading(), "main-connected.png");
    expectColour(bitmap, W / 2, 30, palette.chrome, "title bar");
}

TEST_F(MainViewImages, MenuOpen) {
    Content content = connectedWithReading();
    content.menuOpen = "menu:view";
    content.submenuOpen = "mi:language";
    content.hovered = "mi:language";
    OffscreenBitmap bitmap(W, H);
    render(bitmap, content, "main-menu.png");
    const auto rows = menuLayout(content);
    ASSERT_FALSE(rows.empty());
    // A point 6 px inside the first row's right edge, at the last row's bottom, is below every row
    // yet still inside the menu card.
    expectColour(bitmap, static_cast<int>(rows.front().x + rows.front().w - 6),
                 static_cast<int>(rows.back().y + rows.back().h), palette.surface, "menu card");
}

TEST_F(MainViewImages, MessageCard) {
    Content content;
    content.overlay = Overlay::Message{"Cannot open the file", "The file is not a NOVARK dataset."};
    OffscreenBitmap bitmap(W, H);
    render(bitmap, content, "main-message.png");
    // The message card is 480 by 210 and centred: (1024 − 480) / 2 = 272 and (720 − 210) / 2 =
    // 255, as overlayCardRect gives.
    const int cx = (W - 480) / 2, cy = (H - 210) / 2;
    expectColour(bitmap, cx + 300, cy + 160, palette.surface, "card");
    // (636, 417) lies inside the ov:ok button at (632, 413, 104, 34), which overlayButtonLayout
    // gives for a message card.
    expectColour(bitmap, cx + 364, cy + 210 - 48, palette.accent, "OK button");
}

}}  // namespace ZVR_UNIT_ID
