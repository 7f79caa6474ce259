// Draws the LCD, the icons and the wordmark through the kit's GDI+ canvas,
// leaves the pictures under the build tree for a person to look at, and
// checks solid pixels against the colours the drawing promises.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/paint/BrandMark.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/paint/SevenSegment.h"
#include "app/paint/SoundLCD.h"
#include "app/paint/VectorIcons.h"
#include "common/Utf.h"
#include "TestPaths.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace { namespace ZVR_UNIT_ID {

namespace lcd = SoundLCDColors;

// The colour seen where `top` is painted over the opaque `under`.
std::uint32_t over(Color top, Color under) {
    // Blends one channel at a time: with top red 255 at alpha 128 over red 0, a is about 0.502 and
    // the mix is lround(128.0) = 128.
    const double a = top.alpha() / 255.0;
    const auto mix = [&](int t, int u) {
        // Rounds to the nearest integer so the value lines up with the renderer's within the small
        // tolerance of expectColour.
        return static_cast<std::uint32_t>(std::lround(t * a + u * (1 - a)));
    };
    // The result is packed as ARGB with full alpha, because the colour under it is opaque.
    return 0xFF000000u | mix(top.red(), under.red()) << 16 | mix(top.green(), under.green()) << 8 |
           mix(top.blue(), under.blue());
}

// Base for the drawing tests; the pixel readers and the channel comparison come from the kit's
// DrawingTest support.
class PaintImages : public DrawingTest {
protected:
    // Creates the directory on every call, so the first save in a fresh build tree works. A failed
    // save fails the test but lets it go on.
    static void save(const OffscreenBitmap& bitmap, const std::string& name) {
        std::filesystem::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
        EXPECT_TRUE(bitmap.savePNG(std::string(ZVR_PAINT_IMAGES_DIR) + "/" + name)) << name;
    }

    // Truncates the point to whole pixels. On a mismatch it reports both colours in hex with the
    // label.
    static void expectColour(const OffscreenBitmap& bitmap, DrawTarget::Point at, std::uint32_t expected,
                             const char* what, int tolerance = 2) {
        // Truncation, not rounding: a point at x = 10.9 reads pixel column 10.
        const std::uint32_t actual = pixel(bitmap, static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(channelsNear(actual, expected, tolerance))
            << what << " at (" << at.x << ", " << at.y << "): " << std::hex << actual << " instead of "
            << expected;
    }

    // Pixels within the rectangle whose colour lies near the expected one.
    static int pixelsNear(const OffscreenBitmap& bitmap, const Rect& rect, std::uint32_t expected,
                          int tolerance) {
        // Both bounds are truncated, so a rect at x = 12.5 with width 3 covers columns 12, 13 and
        // 14 (up to int(15.5) = 15, excluded).
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.maxY()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.maxX()); ++x)
                if (channelsNear(pixel(bitmap, x, y), expected, tolerance)) ++count;
        return count;
    }

    // Averages the bar's corners as six points, each adding a sixth of its position.
    static DrawTarget::Point centreOf(const BarPolygon& bar) {
        DrawTarget::Point sum;
        // Each point is divided before summing, so the running sum stays a partial mean.
        for (const auto& p : bar) sum = {sum.x + p.x / 6, sum.y + p.y / 6};
        return sum;
    }
    static DrawTarget::Point centreOf(const Rect& rect) { return {rect.midX(), rect.midY()}; }

    // Shared by the tests as the window colours the pictures are drawn on.
    const Palette palette;
};

// Bit 0x04 of s1 alone decides whether max and min are passed on; without it both become nullopt
// whatever values are given. The clock is always 9:05:07.
MeterReading reading(std::uint8_t s1, std::uint8_t s2, double live, double value, double max = 0,
                     double min = 0) {
    const bool maxMin = s1 & 0x04;
    return MeterReading(MeterStatus(s1, s2), live, value, maxMin ? std::optional(max) : std::nullopt,
                        maxMin ? std::optional(min) : std::nullopt, DeviceClock{9, 5, 7}, {});
}

// The panel as a main view of the given width places it, moved up to the
// picture's top so that the image holds little else.
struct PanelPicture {
    // The panel sits 12 pixels in from the picture's top left corner, keeping the size
    // lcdPanelRect gives for the view width.
    Rect panel;
    OffscreenBitmap bitmap;

    // The bitmap adds a 12-pixel margin on every side: a panel 600 wide would give a bitmap 624
    // wide.
    PanelPicture(double viewWidth, const SoundLCDContent& content, bool blinkOn, Color background)
        : panel{12, 12, lcdPanelRect(viewWidth).w, lcdPanelRect(viewWidth).h},
          bitmap(static_cast<int>(panel.w + 24), static_cast<int>(panel.h + 24)) {
        // Clears to the background first, so the margin pixels show the window colour that the
        // tests check.
        bitmap.canvas().clear(background);
        CanvasDrawTarget target(bitmap.canvas());
        // blinkOn is passed straight through, so the same content can be drawn in both blink
        // phases.
        drawSoundLCD(target, panel, content, blinkOn);
    }
};

TEST_F(PaintImages, LCDOfAPlainReading) {
    const SoundLCDContent content(reading(0x18, 1, 72.5, 65.3), true);
    PanelPicture picture(1024, content, true, palette.background);
    save(picture.bitmap, "lcd-reading.png");

    const auto layout = lcdLayout(picture.panel);
    // Four cells for a three-character value leaves cells[0] empty. The asserts guard the indexing
    // below.
    const auto digits = sevenSegmentLayout(content.valueText, layout.digits, 4);
    ASSERT_EQ(digits.cells.size(), 4u);
    ASSERT_EQ(digits.characters.size(), 3u);
    // The x of the first character, which the labels treat as the 6.
    const double six = digits.characters[0].x;
    // Unlit bars are compared with the ghost colour blended over the panel, not with ghost alone.
    const std::uint32_t ghost = over(lcd::ghost, lcd::panel);
    expectColour(picture.bitmap, centreOf(digits.bar(six, 6)), lcd::ink.argb, "lit middle bar of 6");
    expectColour(picture.bitmap, centreOf(digits.bar(six, 1)), ghost, "unlit upper right bar of 6");
    // The empty leading cell must still show its ghost bars.
    expectColour(picture.bitmap, centreOf(digits.bar(digits.cells[0], 3)), ghost, "ghost of the empty cell");
    // The decimal point is found from the second character's position.
    expectColour(picture.bitmap, centreOf(digits.pointOf(digits.characters[1].x)), lcd::ink.argb,
                 "decimal point");
    // A point 2% into the inner width, at the digit band's mid height, must be bare panel.
    expectColour(picture.bitmap, {layout.inner.x + 0.02 * layout.inner.w, layout.digitBand.midY()},
                 lcd::panel.argb, "panel");
    // Step 22 must be lit and step 23 unlit, which pins where the reading ends the bar.
    expectColour(picture.bitmap, centreOf(layout.barStep(22)), lcd::ink.argb, "last lit step");
    expectColour(picture.bitmap, centreOf(layout.barStep(23)), ghost, "first unlit step");
    // (4, 4) lies within the 12-pixel margin, outside the panel.
    expectColour(picture.bitmap, {4, 4}, palette.background.argb, "window background");
    // The texts came out: dark unit letters and the clock.
    EXPECT_GT(pixelsNear(picture.bitmap, layout.unit, lcd::ink.argb, 24), 20);
    EXPECT_GT(pixelsNear(picture.bitmap, layout.topRow, lcd::ink.argb, 24), 20);
}

TEST_F(PaintImages, LCDWithEveryAlarm) {
    // Recording, auto power-off, MAX/MIN, low battery, over-range; C, SLOW;
    // showing the current value in MAX/MIN mode, memory full, range Hi.
    const SoundLCDContent content(
        reading(0x01 | 0x02 | 0x04 | 0x20 | 0x80, (3 << 2) | 0x10 | 2, 131, 130.0, 131.2, 80.4), true);
    PanelPicture picture(1024, content, true, palette.background);
    save(picture.bitmap, "lcd-alarms.png");

    const auto layout = lcdLayout(picture.panel);
    const Rect row = layout.topRow;
    // The last step, 49, must be lit for this reading.
    expectColour(picture.bitmap, centreOf(layout.barStep(49)), lcd::ink.argb, "full bar");
    // A point half a row height in from the top row's left edge and 5% down must be ink.
    expectColour(picture.bitmap, {row.x + 0.5 * row.h, row.y + 0.05 * row.h}, lcd::ink.argb, "power bar");
    // The right 15% of the top row must hold more than 10 pixels near the alarm colour, within a
    // tolerance of 40.
    EXPECT_GT(pixelsNear(picture.bitmap, {row.maxX() - 0.15 * row.w, row.y, 0.15 * row.w, row.h},
                         lcd::alarm.argb, 40),
              10);

    // The blink-off phase is saved only for viewing; no pixel of it is checked.
    PanelPicture blinkOff(1024, content, false, palette.background);
    save(blinkOff.bitmap, "lcd-alarms-blink-off.png");
}

TEST_F(PaintImages, LCDOfANarrowWindowBelowTheRange) {
    const SoundLCDContent content(reading(0x58, 0, 25, 8.4), true);
    PanelPicture picture(420, content, true, palette.background);
    save(picture.bitmap, "lcd-narrow-lo.png");

    const auto layout = lcdLayout(picture.panel);
    // At 25 the bar lights no step, so even step 0 shows its ghost.
    expectColour(picture.bitmap, centreOf(layout.barStep(0)), over(lcd::ghost, lcd::panel), "no step lit");
    const auto digits = sevenSegmentLayout(content.valueText, layout.digits, 4);
    // The narrow layout must still light the middle bar of the first character.
    expectColour(picture.bitmap, centreOf(digits.bar(digits.characters[0].x, 6)), lcd::ink.argb,
                 "middle of 8");
}

TEST_F(PaintImages, LCDWithoutSignal) {
    PanelPicture picture(1024, SoundLCDContent::placeholder(), true, palette.background);
    save(picture.bitmap, "lcd-no-signal.png");
    const Rect& panel = picture.panel;
    // 20 pixels in from the panel corner must be plain panel.
    expectColour(picture.bitmap, {panel.x + 20, panel.y + 20}, lcd::panel.argb, "panel");
    // A band from 36% to 64% of the panel height, across its full width, where the no-signal text
    // is sought.
    const Rect textBand{panel.x, panel.y + 0.36 * panel.h, panel.w, 0.28 * panel.h};
    EXPECT_GT(pixelsNear(picture.bitmap, textBand, over(lcd::noSignal, lcd::panel), 24), 50);
}

TEST_F(PaintImages, EveryIcon) {
    const auto names = iconNames();
    const int columns = 9;
    // Rounds up: 20 names would need (20 + 8) / 9 = 3 rows.
    const int rows = static_cast<int>((names.size() + columns - 1) / columns);
    for (const int size : {20, 40, 96}) {
        SCOPED_TRACE(size);
        // A quarter of the size is added as spacing: 20 gives 25, 40 gives 50, 96 gives 120.
        const int cell = size + size / 4;
        OffscreenBitmap bitmap(columns * cell, rows * cell);
        bitmap.canvas().clear(palette.surface);
        CanvasDrawTarget target(bitmap.canvas());
        // Each icon is inset by size/8 within its cell: at size 40, icon 10 sits at (1 * 50 + 5, 1
        // * 50 + 5).
        const auto boxOf = [&](std::size_t i) {
            return Rect{static_cast<double>(i % columns * cell + size / 8),
                        static_cast<double>(i / columns * cell + size / 8), static_cast<double>(size),
                        static_cast<double>(size)};
        };
        for (std::size_t i = 0; i < names.size(); ++i) drawIcon(target, names[i], boxOf(i), palette.text);
        save(bitmap, "icons-" + std::to_string(size) + ".png");

        if (size < 40) continue;  // thin pens leave no solid pixel to check
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto centre = centreOf(boxOf(i));
            // The stop and run icons are filled, so their centres must be the icon colour.
            if (names[i] == "stop" || names[i] == "run")
                expectColour(bitmap, centre, palette.text.argb, std::string(names[i]).c_str());
            // The centre of pause must fall between its bars, on the surface colour.
            if (names[i] == "pause")
                expectColour(bitmap, centre, palette.surface.argb, "gap between the pause bars");
            // Every icon must leave more than size/2 pixels near its colour, for example 20 at
            // size 40.
            EXPECT_GT(pixelsNear(bitmap, boxOf(i), palette.text.argb, 60), size / 2) << names[i];
        }
    }
}

TEST_F(PaintImages, BrandMark) {
    OffscreenBitmap bitmap(472, 100);
    bitmap.canvas().clear(Color::white);
    CanvasDrawTarget target(bitmap.canvas());
    // The mark is placed within the full 472 by 100 picture, and its rect drives the checks below.
    const Rect mark = brandMarkRectIn({0, 0, 472, 100});
    drawBrandMark(target, mark);
    save(bitmap, "brand.png");

    // Maps the mark's design units to pixels by the ratio of its drawn height to its box height.
    const double scale = mark.h / brandMarkBoxHeight;
    const auto at = [&](double x, double y) {
        return DrawTarget::Point{mark.x + x * scale, mark.y + y * scale};
    };
    expectColour(bitmap, at(4.4, 18), brandMarkColor.argb, "stem of N");
    expectColour(bitmap, at(60, 25.43), brandMarkColor.argb, "underline");
    // The hole of the O must stay white, not be filled.
    expectColour(bitmap, at(33.3, 10.8), Color::white.argb, "counter of O");
    // (2, 2) lies outside the mark.
    expectColour(bitmap, {2, 2}, Color::white.argb, "background");

    OffscreenBitmap titleBar(240, 46);
    titleBar.canvas().clear(palette.chrome);
    CanvasDrawTarget titleTarget(titleBar.canvas());
    drawBrandMark(titleTarget, brandMarkTitleBarRect);
    titleTarget.drawLine(0, 46, 240, 46, palette.border, 1);
    save(titleBar, "brand-titlebar.png");
    // The title-bar mark must leave more than 200 pixels near its colour, within a tolerance of
    // 30.
    EXPECT_GT(pixelsNear(titleBar, brandMarkTitleBarRect, brandMarkColor.argb, 30), 200);
}

}}  // namespace ZVR_UNIT_ID
