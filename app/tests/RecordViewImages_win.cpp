// Draws the record view for a few states through the kit's GDI+ canvas,
// leaves the pictures under the build tree for a person to look at, and
// checks solid pixels against the palette.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/record/RecordViewDrawing.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewToolbar.h"
#include "app/tests/RecordViewSamples.h"
#include "common/Utf.h"
#include "core/text/L10n.h"
#include "TestPaths.h"

#include <filesystem>
#include <string>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordView;
using namespace RecordViewSamples;

// The size every picture is drawn at; the pixel positions checked below assume it.
constexpr int W = 1120, H = 740;

class RecordViewImages : public DrawingTest {
protected:
    // Runs for each test, so every picture is drawn with English texts whatever ran before.
    void SetUp() override {
        DrawingTest::SetUp();
        L10n::shared().boot("en-US");  // the shipped texts, found above the test program
    }

    // Draws into the bitmap's canvas and saves it under the image folder, which is created on
    // demand. A failed save is reported without stopping the pixel checks that follow.
    void render(OffscreenBitmap& bitmap, const Content& content, const std::string& name) {
        CanvasDrawTarget target(bitmap.canvas());
        draw(target, W, H, content, palette);
        std::filesystem::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
        EXPECT_TRUE(bitmap.savePNG(std::string(ZVR_PAINT_IMAGES_DIR) + "/" + name)) << name;
    }

    // Coordinates are truncated to whole pixels, and the colour must match within 2 as
    // channelsNear measures it rather than exactly; the failure message gives both values in hex.
    void expectColour(const OffscreenBitmap& bitmap, double x, double y, Color expected, const char* what) {
        const std::uint32_t actual = pixel(bitmap, static_cast<int>(x), static_cast<int>(y));
        EXPECT_TRUE(channelsNear(actual, expected.argb, 2))
            << what << " at (" << x << ", " << y << "): " << std::hex << actual << " instead of "
            << expected.argb;
    }

    // The same palette draws and checks, so the expectations follow any change of colours.
    const Palette palette;
};

TEST_F(RecordViewImages, DownloadWithMarks) {
    Content content = memoryContent({300, 120, 40});
    content.hoverIndex = 150;
    content.cursor = 60;
    content.hovered = "group:1";
    content.items[0].dataset.annotations = {
        ChartAnnotation("line", ChartAnnotation::Kind::line, 30, 52, 90, 55, 0xC81E1E, 2),
        ChartAnnotation("box", ChartAnnotation::Kind::box, 130, 51, 180, 56, 0x1E64C8, 2),
        ChartAnnotation("text", ChartAnnotation::Kind::text, 240, 55, 240, 55, 0x1E8C3C, 14, "Construction"),
    };
    content.selectedMark = "box";
    OffscreenBitmap bitmap(W, H);
    render(bitmap, content, "record-download.png");
    // Spots are taken from the layout, such as 6 pixels in from the statistics panel's bottom-left
    // corner, so they move with it.
    const PanelLayout p = layout(W, H);
    expectColour(bitmap, W / 2, 20, palette.chrome, "title bar");
    expectColour(bitmap, W / 2, 46, palette.border, "rule under the title bar");
    expectColour(bitmap, 1000, 60, palette.toolbar, "toolbar");
    expectColour(bitmap, p.stats.x + 6, p.stats.maxY() - 6, palette.surface, "statistics panel");
    expectColour(bitmap, 4, H / 2, palette.background, "window background");
    expectColour(bitmap, W - 4, H - 4, palette.statusBar, "status bar");
}

TEST_F(RecordViewImages, FileWithColourPanelAndDialog) {
    Content content = fileContent(200, SignedJSON::Verification::failed);
    content.colorPanelOpen = true;
    content.markColor = 0x1E64C8;
    content.hsv = HSVColor::hsv(0x1E64C8);
    content.window = {0.25, 0.75};
    content.tableTop = 60;
    OffscreenBitmap bitmap(W, H);
    render(bitmap, content, "record-file-colour.png");
    // 456, 90 is where colorPanelRect puts the popup in a 1120-wide window.
    const ColorPanelLayout parts = colorPanelLayout(456, 90);
    // The 24-bit mark colour gets an opaque alpha byte so that it compares as an ARGB pixel.
    expectColour(bitmap, parts.preview.x + 20, parts.preview.midY(), Color(0xFF1E64C8u), "colour preview");
    expectColour(bitmap, parts.presets[0].rect.midX(), parts.presets[0].rect.midY(), Color(0xFFC81E1Eu),
                 "preset");

    // The same content with the dialog on top goes to a second bitmap and picture.
    content.overlay = Overlay::confirmClose();
    OffscreenBitmap dialog(W, H);
    render(dialog, content, "record-file-dialog.png");
    const Rect d = dialogRect(W, H);
    expectColour(dialog, d.x + 300, d.y + 150, palette.surface, "dialog");
    // At this size that is 684, 427, inside the ov:ok button at 680, 423, which the confirm-close
    // dialog draws in the accent colour.
    expectColour(dialog, d.x + 364, d.y + 162, palette.accent, "cancel button");
}

// Only the status bar is checked; the picture shows the second segment, a hovered zoom-reset
// button and a note for a person to judge.
TEST_F(RecordViewImages, LiveLogTwoSegments) {
    Content content = liveContent({540, 300});
    content.selected = 1;
    content.hovered = "rec:zoomReset";
    content.note = "Saved D:\\x.rvq";
    OffscreenBitmap bitmap(W, H);
    render(bitmap, content, "record-live.png");
    expectColour(bitmap, W - 4, H - 4, palette.statusBar, "status bar");
}

}}  // namespace ZVR_UNIT_ID
