// The render test under Wine: the main view's table of states rendered in
// this process through the program's own render road, at the usual and the
// minimum window size. Each PNG must have the asked size and the palette's
// colours in solid areas, and each layout dump must equal the file the native
// test keeps for that state, but for the regions whose size follows a
// measured text. The brand image and a few runs of the program itself follow.
#include "Win32Kit/GDIPlus.h"
#include "app/main/MainViewLayout.h"
#include "app/main/MainViewMenus.h"
#include "app/paint/Palette.h"
#include "app/paint/SevenSegment.h"
#include "app/paint/SoundLCD.h"
#include "app/paint/SoundLCDContent.h"
#include "app/render/LayoutDump.h"
#include "app/render/MainViewRenderState.h"
#include "app/render/RenderTestRun_win.h"
#include "app/tests/ProgramProcess_win.h"
#include "app/tests/RenderTestStates.h"
#include "common/Utf.h"
#include "TestPaths.h"

#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

namespace { namespace ZVR_UNIT_ID {

using namespace RenderTestStates;

// The LCD keeps room for four digits, as it draws them.
constexpr int lcdDigitCells = 4;

// Every image and dump in this file goes to a render subfolder of the paint images folder; nothing
// here deletes it afterwards.
const std::string imagesDir = std::string(ZVR_PAINT_IMAGES_DIR) + "/render";

// Reads the whole file as bytes; empty if it cannot be opened, which the kept-layout check relies
// on.
std::string readFile(const std::string& path) {
    std::ifstream in(Utf::toPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A PNG file read back through GDI+ in a session of its own (the render road
// starts and stops its own, so none may be open around it).
class Picture {
public:
    // Starts the GDI+ session before loading so the flat API can be called. If the file cannot be
    // read, bitmap_ stays null and width and height stay 0.
    explicit Picture(const std::string& path) {
        GDIPlus::startup();
        Gdiplus::DllExports::GdipCreateBitmapFromFile(Utf::toWide(path).c_str(), &bitmap_);
        if (bitmap_) {
            UINT w = 0, h = 0;
            Gdiplus::DllExports::GdipGetImageWidth(bitmap_, &w);
            Gdiplus::DllExports::GdipGetImageHeight(bitmap_, &h);
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        }
    }
    // Disposes the bitmap before ending the session. Copying is deleted, so each Picture pairs
    // exactly one startup with one shutdown.
    ~Picture() {
        if (bitmap_) Gdiplus::DllExports::GdipDisposeImage(bitmap_);
        GDIPlus::shutdown();
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return bitmap_ != nullptr; }
    // 0xAARRGGBB, not premultiplied.
    std::uint32_t at(int x, int y) const {
        // A failed read, such as a point outside the image, leaves 0.
        Gdiplus::ARGB argb = 0;
        Gdiplus::DllExports::GdipBitmapGetPixel(bitmap_, x, y, &argb);
        return argb;
    }
    // The columns holding a pixel of at least this alpha and unlike white.
    std::pair<int, int> inkColumns() const {
        // A pixel counts when its alpha is at least 0x80, its red is above 0x80, its green is
        // below 0x80 and it is not pure white. When no pixel counts, first stays at width and last
        // at -1.
        int first = width, last = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = at(x, y);
                if ((p >> 24) >= 0x80 && (p & 0xFFFFFF) != 0xFFFFFF && ((p >> 16) & 0xFF) > 0x80 &&
                    ((p >> 8) & 0xFF) < 0x80) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        return {first, last};
    }

    int width = 0;
    int height = 0;

private:
    Gdiplus::GpBitmap* bitmap_ = nullptr;
};

// All four bytes, alpha included, must each be within tolerance. With a tolerance of 3, 0xFF102030
// matches 0xFF12222E but not 0xFF142030.
bool channelsNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

// `over` with the alpha of `top` laid on the opaque colour `under`.
Color blended(Color under, Color top) {
    // Each channel mixes linearly by top's alpha. Black at 0x3C over white gives 255 × (1 -
    // 60/255) = 195, that is 0xC3, in each channel, and the result is always opaque.
    const double a = top.alpha() / 255.0;
    const auto mix = [&](int shift) {
        const double u = (under.argb >> shift) & 0xFF, t = (top.argb >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(u * (1 - a) + t * a)) << shift;
    };
    return Color{0xFF000000u | mix(16) | mix(8) | mix(0)};
}

struct Region {
    std::string id;
    long x, y, w, h;
};

// Reads each dump line as an id followed by x, y, width and height, keeping the dump's order.
std::vector<Region> regionsOf(const std::string& dump) {
    std::vector<Region> regions;
    for (const auto& line : linesOf(dump)) {
        std::istringstream in(line);
        Region r;
        in >> r.id >> r.x >> r.y >> r.w >> r.h;
        regions.push_back(r);
    }
    return regions;
}

// Whose width follows a measured text (and, for the keys after the first and
// the interval menu, whose left edge follows that width).
bool followsMeasuredText(const std::string& id) {
    // Keys, the interval button and the interval menu's entries, whose x and width may differ
    // between the kept native layout and GDI+ text measures.
    return id.starts_with("key:") || id == "log:interval" || id.starts_with("logiv:");
}

// Matches the dumps line by line. Ids must come in the same order, and y and height must always be
// equal; x and width must be equal except for regions that follow measured text.
void expectSameLayout(const std::string& written, const std::string& kept, const std::string& what) {
    const auto actual = regionsOf(written), expected = regionsOf(kept);
    ASSERT_EQ(actual.size(), expected.size()) << what << "\n" << written;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Region &a = actual[i], &e = expected[i];
        // The test stops at the first id out of order, since every later line would then be
        // compared with the wrong region.
        ASSERT_EQ(a.id, e.id) << what << " line " << i + 1;
        EXPECT_EQ(a.y, e.y) << what << " " << a.id;
        EXPECT_EQ(a.h, e.h) << what << " " << a.id;
        if (!followsMeasuredText(a.id)) {
            EXPECT_EQ(a.x, e.x) << what << " " << a.id;
            EXPECT_EQ(a.w, e.w) << what << " " << a.id;
        } else if (a.id == "log:interval") {
            EXPECT_NEAR(a.x + a.w, e.x + e.w, 1) << what << ": the interval button keeps its right edge";
        }
        // Each key that follows a key must start 6 px, within 1, past the previous key's right
        // edge, whatever the widths.
        if (a.id.starts_with("key:") && i > 0 && actual[i - 1].id.starts_with("key:")) {
            EXPECT_NEAR(a.x, actual[i - 1].x + actual[i - 1].w + 6, 1) << what << ": keys 6 px apart";
        }
    }
}

class RenderTestImages : public testing::Test {
protected:
    void SetUp() override {
        bootProgramTexts();
        // Creates the render folder so that saves into it can succeed.
        std::filesystem::create_directories(Utf::toPath(imagesDir));
    }

    void expectColour(const Picture& picture, double x, double y, Color expected, const std::string& what) {
        // Floors the point to a pixel and skips it if any covered zone holds it. Otherwise each
        // channel must be within 3 of the expected colour.
        const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        for (const Rect& zone : covered)
            if (zone.contains(px, py)) return;  // under a menu, tooltip or card
        const std::uint32_t actual = picture.at(px, py);
        EXPECT_TRUE(channelsNear(actual, expected.argb, 3))
            << what << " at (" << px << ", " << py << "): " << std::hex << actual << " instead of "
            << expected.argb;
    }

    // Where menus and tooltips may lie over the window: checks there are skipped.
    void coverPopups(const MainView::Content& content, double W, double H) {
        // Each popup region is padded by 12 px on every side, so a 100 by 30 menu covers 124 by
        // 54.
        covered.clear();
        const auto add = [&](const LayoutRegions& regions) {
            for (const auto& r : regions) covered.push_back({r.x - 12, r.y - 12, r.w + 24, r.h + 24});
        };
        add(MainView::menuLayout(content));
        add(MainView::submenuLayout(W, content));
        add(MainView::portMenuLayout(W, content));
        add(MainView::intervalMenuLayout(nullptr, W, H, content));
        // The open interval menu's place depends on a measured button, so the whole right 420 px
        // strip is skipped.
        if (content.intervalMenuOpen) covered.push_back({W - 420, 0, 420, H});  // placed by a measured button
        // The hovered element's tooltip, above or below it.
        if (content.hovered) {
            // Looks the hovered element up in the dump and covers 160 px on each side of it and 44
            // px above and below, where its tooltip may lie.
            for (const auto& r : regionsOf(dumpText)) {
                if (r.id != *content.hovered) continue;
                covered.push_back({double(r.x - 160), double(r.y - 44), double(r.w + 320), double(r.h + 88)});
            }
        }
    }

    std::vector<Rect> covered;
    std::string dumpText;
    const Palette palette;
};

// For each state and size, renders through the program's road, compares the dump with the kept
// layout, then samples solid areas of the PNG for the palette's colours.
TEST_F(RenderTestImages, EveryStateRendersAtItsSizeWithThePalettesColoursAndTheKeptLayout) {
    for (const auto& state : mainViewStates()) {
        for (const auto& size : sizes()) {
            const std::string name =
                state.name + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
            const std::string image = imagesDir + "/" + name + ".png";
            // Removed first so that a stale image cannot pass the size checks.
            std::filesystem::remove(Utf::toPath(image));
            const auto arguments = renderArguments(state, size);
            ASSERT_TRUE(RenderTest::runRenderTest(arguments, image)) << name;

            dumpText = readFile(RenderTest::layoutDumpPath(image));
            const std::string kept = readFile(expectedLayoutPath(state, size));
            ASSERT_FALSE(kept.empty()) << name;
            // The dump must end with a line feed and contain no carriage return, so line-ending
            // translation on Windows would be caught.
            EXPECT_EQ(dumpText.back(), '\n') << name;
            EXPECT_EQ(dumpText.find('\r'), std::string::npos) << name;
            expectSameLayout(dumpText, kept, name);

            const Picture picture(image);
            ASSERT_TRUE(picture.loaded()) << name;
            EXPECT_EQ(picture.width, size.width) << name;
            EXPECT_EQ(picture.height, size.height) << name;

            // Turns the same arguments into the view's content to learn what is open, hovered or
            // overlaid, which decides what is skipped and what is sampled.
            const auto content = RenderTest::renderTestMainContent(arguments);
            ASSERT_TRUE(content);
            const double W = size.width, H = size.height;
            coverPopups(*content, W, H);
            const bool card = !content->overlay.isNone();
            // The card's scrim darkens all of the window around it.
            const auto under = [&](Color c) { return card ? blended(c, Color{0x3C000000u}) : c; };
            // Sample points sit at fixed offsets from the window edges or from the panel
            // rectangles.
            const MainView::Panels p = MainView::panels(W, H);
            expectColour(picture, W - 138, 6, under(palette.chrome), name + ": title bar");
            expectColour(picture, W / 2, 77, under(palette.toolbar), name + ": toolbar");
            expectColour(picture, 6, p.lcd.midY(), under(palette.background), name + ": window background");
            expectColour(picture, p.info.x + 4, p.info.y + 20, under(palette.surface), name + ": info panel");
            expectColour(picture, W - 4, H - 4, under(palette.statusBar), name + ": status bar");
            expectColour(picture, p.lcd.midX(), p.lcd.y + 7, under(SoundLCDColors::panel),
                         name + ": LCD panel");

            const auto regions = regionsOf(dumpText);
            const auto region = [&](const std::string& id) {
                for (const auto& r : regions)
                    if (r.id == id) return std::optional<Region>(r);
                return std::optional<Region>();
            };
            if (content->reading && !card) {
                // A lit bar of the value's last digit, at its middle.
                const SoundLCDContent lcd(*content->reading, true);
                const auto digits = sevenSegmentLayout(lcd.valueText, lcdLayout(p.lcd).digits, lcdDigitCells);
                ASSERT_FALSE(digits.characters.empty());
                const auto& last = digits.characters.back();
                const int segment =
                    static_cast<int>(std::find(last.lit.begin(), last.lit.end(), true) - last.lit.begin());
                // A last character with no lit bar gives segment 7, which ends the test here.
                ASSERT_LT(segment, 7) << name;
                double cx = 0, cy = 0;
                // Treats the bar as six points, so summing each coordinate divided by six gives
                // its centre.
                for (const auto& point : digits.bar(last.x, segment)) {
                    cx += point.x / 6;
                    cy += point.y / 6;
                }
                expectColour(picture, cx, cy, SoundLCDColors::ink, name + ": lit LCD segment");
            }
            if (const auto ok = region("ov:ok"))
                expectColour(picture, ok->x + 6, ok->y + ok->h / 2.0, palette.accent, name + ": OK button");
            if (state.name == "pressed-key") {
                const auto key = region("key:C");
                ASSERT_TRUE(key);
                expectColour(picture, key->x + 6, key->y + key->h / 2.0, palette.accent,
                             name + ": pressed key");
            }
            if (state.name == "maxmin-rec") {
                const auto key = region("key:M");
                ASSERT_TRUE(key);
                // The latched key shows the accent at alpha 0x24 over the toolbar, so the expected
                // colour is blended here rather than read from the palette.
                expectColour(picture, key->x + 6, key->y + key->h / 2.0,
                             blended(palette.toolbar, palette.accent.withAlpha(0x24)),
                             name + ": latched MAX/MIN");
            }
            if (state.name == "overlay-download") {
                const auto dialog = region("dialog");
                ASSERT_TRUE(dialog);
                // A point 84 px in from the dialog's left edge and 86 px down must show the accent
                // of the progress.
                expectColour(picture, dialog->x + 24 + 60, dialog->y + 86, palette.accent,
                             name + ": progress");
            }
        }
    }
}

TEST_F(RenderTestImages, TheBrandMarkFillsItsImageAsFarAsItsShapeAllows) {
    const std::string image = imagesDir + "/brand.png";
    ASSERT_TRUE(RenderTest::renderBrandMark({}, image));
    {
        // This block ends the Picture's GDI+ session before the next render starts its own.
        const Picture picture(image);
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width, 472);
        EXPECT_EQ(picture.height, 100);
        const auto [first, last] = picture.inkColumns();
        // At 472x100 the mark spans nearly every column: ink starts by column 3 and reaches column
        // 468 or later, and the corner stays opaque white.
        EXPECT_LE(first, 3);
        EXPECT_GE(last, 468);
        EXPECT_EQ(picture.at(0, 0), 0xFFFFFFFFu);
    }

    const std::string wide = imagesDir + "/brand-944x100.png";
    ASSERT_TRUE(RenderTest::renderBrandMark({"--size", "944x100", "--bg", "none"}, wide));
    {
        const Picture picture(wide);
        EXPECT_EQ(picture.width, 944);
        EXPECT_EQ(picture.height, 100);
        const auto [first, last] = picture.inkColumns();
        // At 944x100 the mark stays about 472 wide and centred, leaving 236 px on each side,
        // within 4.
        EXPECT_NEAR(first, 236, 4);
        EXPECT_NEAR(last, 944 - 236, 4);
        EXPECT_EQ(picture.at(5, 50) >> 24, 0u) << "transparent beside the mark";
        EXPECT_EQ(picture.at(940, 2) >> 24, 0u);
    }

    // A refused size writes no file, and a save into a missing folder fails the run.
    EXPECT_FALSE(RenderTest::renderBrandMark({"--size", "0x100"}, imagesDir + "/brand-bad.png"));
    EXPECT_FALSE(std::filesystem::exists(Utf::toPath(imagesDir + "/brand-bad.png")));
    EXPECT_FALSE(RenderTest::renderBrandMark({}, imagesDir + "/no such folder/brand.png"));
}

TEST_F(RenderTestImages, AnImageThatCannotBeWrittenFailsTheRun) {
    EXPECT_FALSE(RenderTest::runRenderTest({}, imagesDir + "/no such folder/main.png"));
    // The smallest image: one pixel, laid out at its fraction.
    const std::string tiny = imagesDir + "/tiny.png";
    // 1.9x1.9 is cut to a 1x1 image and saves, but 0.5x1 is cut to zero width and fails at the
    // save.
    ASSERT_TRUE(RenderTest::runRenderTest({"--size", "1.9x1.9"}, tiny));
    const Picture picture(tiny);
    EXPECT_EQ(picture.width, 1);
    EXPECT_EQ(picture.height, 1);
    EXPECT_FALSE(RenderTest::runRenderTest({"--size", "0.5x1"}, imagesDir + "/empty.png"));
}

// Wraps the path in double quotes so that spaces in it survive on the command line.
std::wstring quoted(const std::string& path) { return L"\"" + Utf::toWide(path) + L"\""; }

TEST_F(RenderTestImages, TheProgramRendersAndEndsWithItsExitCode) {
    const std::string image = imagesDir + "/program-searching.png";
    std::filesystem::remove(Utf::toPath(image));
    std::filesystem::remove(Utf::toPath(RenderTest::layoutDumpPath(image)));
    // Runs the built program itself, which must exit with 0; its dump puts the status bar at 600 -
    // 26 = 574.
    EXPECT_EQ(ProgramProcess::runToEnd(L"--render-test " + quoted(image) +
                                       L" --state searching --dump-layout --size 900x600"),
              0u);
    {
        const Picture picture(image);
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width, 900);
        EXPECT_EQ(picture.height, 600);
    }
    EXPECT_NE(readFile(RenderTest::layoutDumpPath(image)).find("\nstatus 0 574 900 26\n"), std::string::npos);

    const std::string refused = imagesDir + "/program-refused.png";
    std::filesystem::remove(Utf::toPath(refused));
    // A width of 20000 is refused: the exit code is 1 and no image is written.
    EXPECT_EQ(ProgramProcess::runToEnd(L"--render-test " + quoted(refused) +
                                       L" --size 20000x600 --render-brand x.png"),
              1u);
    EXPECT_FALSE(std::filesystem::exists(Utf::toPath(refused)));

    const std::string brand = imagesDir + "/program-brand.png";
    std::filesystem::remove(Utf::toPath(brand));
    // The brand mode takes the same --size option, so this makes a 200x200 image.
    EXPECT_EQ(ProgramProcess::runToEnd(L"--render-brand " + quoted(brand) + L" --size 200x200"), 0u);
    const Picture picture(brand);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 200);
}

}}  // namespace ZVR_UNIT_ID
