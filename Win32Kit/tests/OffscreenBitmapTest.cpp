/*
 * Tests OffscreenBitmap and Canvas against GDI+ and DibContext readback. PNG tests save into a
 * per-test temporary folder and reload the file through the GDI+ flat API to check its size and
 * corner pixels. Blit tests compose a bitmap onto a DibContext target and probe pixels inside and
 * just outside the copied area. Other tests cover a zero-sized bitmap, a canvas bound directly to
 * a device context, and an oversized width that must abort.
 */
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/tests/DibContext.h"
#include "Win32Kit/tests/DrawingTestSupport.h"
#include "common/Utf.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace { namespace ZVR_UNIT_ID {

constexpr Color red{0xFFFF0000u};

// The value the tests expect to read from a DibContext pixel that nothing drew on.
constexpr std::uint32_t untouched = 0x555555;

class OffscreenBitmapFiles : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // SetUp clears leftovers from an earlier run, so each test starts with an empty folder
        // that TearDown removes again.
        folder = std::filesystem::temp_directory_path() / L"zvr8-offscreen-test";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        DrawingTest::TearDown();
    }

    std::string pathTo(const std::string& utf8Name) const { return Utf::fromPath(folder) + "\\" + utf8Name; }

    std::filesystem::path folder;
};

struct LoadedImage {
    UINT width = 0, height = 0;
    Gdiplus::ARGB topLeft = 0, bottomRight = 0;
};

// Returns zero size and zero pixels when GDI+ cannot load the file, so a failed save shows up as
// mismatches rather than a crash.
LoadedImage load(const std::string& path) {
    using namespace Gdiplus::DllExports;
    Gdiplus::GpImage* image = nullptr;
    LoadedImage loaded;
    if (GdipLoadImageFromFile(Utf::toWide(path).c_str(), &image) != Gdiplus::Ok) return loaded;
    GdipGetImageWidth(image, &loaded.width);
    GdipGetImageHeight(image, &loaded.height);
    auto* bitmap = static_cast<Gdiplus::GpBitmap*>(image);
    GdipBitmapGetPixel(bitmap, 0, 0, &loaded.topLeft);
    // Reads the last column and row, the corner the red fill in the first test covers: it spans x
    // 100..122 and y 30..44 of a 123 x 45 image.
    GdipBitmapGetPixel(bitmap, static_cast<INT>(loaded.width) - 1, static_cast<INT>(loaded.height) - 1,
                       &loaded.bottomRight);
    GdipDisposeImage(image);
    return loaded;
}

TEST_F(OffscreenBitmapFiles, SavedPngReadsBackWithItsSizeAndPixels) {
    OffscreenBitmap bitmap(123, 45);
    bitmap.canvas().clear(Color(0x80336699u));
    bitmap.canvas().fillRect({100, 30, 23, 15}, red);
    const std::string path = pathTo("shot.png");
    ASSERT_TRUE(bitmap.savePNG(path));

    const LoadedImage loaded = load(path);
    EXPECT_EQ(loaded.width, 123u);
    EXPECT_EQ(loaded.height, 45u);
    EXPECT_EQ(loaded.topLeft, 0x80336699u);  // PNG keeps the alpha channel
    EXPECT_EQ(loaded.bottomRight, red.argb);
}

TEST_F(OffscreenBitmapFiles, SavesUnderAUnicodeName) {
    OffscreenBitmap bitmap(4, 3);
    // A name with multi-byte UTF-8 characters, which must survive the conversion to a wide path on
    // both save and load.
    const std::string path = pathTo("Bild \xC3\xBC \xE8\xA8\x98\xE9\x8C\x84.png");
    ASSERT_TRUE(bitmap.savePNG(path));
    EXPECT_TRUE(std::filesystem::exists(Utf::toPath(path)));
    EXPECT_EQ(load(path).width, 4u);
}

TEST_F(OffscreenBitmapFiles, SavingFailsWithoutFolderOrImage) {
    OffscreenBitmap bitmap(4, 3);
    // Only the folder itself exists, so saving into its missing subfolder must fail.
    EXPECT_FALSE(bitmap.savePNG(pathTo("missing\\shot.png")));

    // A zero-sized bitmap has no GDI+ bitmap, yet its canvas still accepts drawing and text
    // measurement; saving it fails and leaves no file behind.
    OffscreenBitmap empty(0, 0);
    EXPECT_EQ(empty.bmp(), nullptr);
    empty.canvas().fillRect({0, 0, 10, 10}, red);  // draws nothing, and does not fail
    EXPECT_DOUBLE_EQ(empty.canvas().measureText("Hello", 12, false, "No Such Font ZVR8"), 45.0);
    EXPECT_FALSE(empty.savePNG(pathTo("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(folder / L"empty.png"));
}

TEST_F(DrawingTest, BlitComposesOverBlackAtTheGivenCorner) {
    OffscreenBitmap bitmap(10, 6);
    bitmap.canvas().clear(Color(0x80FF0000u));  // half-transparent red
    bitmap.canvas().fillRect({5, 0, 5, 6}, Color(0xFF00FF00u));
    EXPECT_EQ(bitmap.width(), 10);
    EXPECT_EQ(bitmap.height(), 6);

    const DibContext target(30, 20);
    // With the corner at (7,4), target (8,5) reads bitmap pixel (1,1), which is half-transparent
    // red over black, so red is near 0x80 and green and blue are zero. Target (13,9) reads the
    // opaque green pixel (6,5).
    bitmap.blit(target.dc(), 7, 4);
    const std::uint32_t composed = target.rgb(8, 5);
    EXPECT_NEAR(static_cast<int>(composed >> 16), 0x80, 2) << std::hex << composed;
    EXPECT_EQ(composed & 0xFFFF, 0u);
    EXPECT_EQ(target.rgb(13, 9), 0x00FF00u);
    // These three probes lie just left of, right of and below the copied 10 x 6 area.
    EXPECT_EQ(target.rgb(6, 5), untouched);
    EXPECT_EQ(target.rgb(17, 5), untouched);
    EXPECT_EQ(target.rgb(8, 10), untouched);
}

TEST_F(DrawingTest, OnePixelBitmapMeasuresTextAndBlitsOnePixel) {
    OffscreenBitmap measurer(1, 1);
    // Even a 1 x 1 bitmap gives a canvas that can measure text at full size.
    EXPECT_GT(measurer.canvas().measureText("88.8", 20, false, "Segoe UI"), 10);
    measurer.canvas().clear(Color(0xFF102030u));
    const DibContext target(3, 3);
    measurer.blit(target.dc(), 1, 1);
    EXPECT_EQ(target.rgb(1, 1), 0x102030u);
    EXPECT_EQ(target.rgb(2, 1), untouched);
    EXPECT_EQ(target.rgb(1, 2), untouched);
}

TEST_F(DrawingTest, CanvasOnADeviceContextDrawsInDevicePixels) {
    const DibContext target(40, 30);
    {
        // The inner scope ends the canvas before the pixels are read back.
        Canvas canvas(target.dc());
        canvas.fillRect({10, 5, 20, 10}, red);
    }
    // The rectangle covers x 10..29 and y 5..14 with no scaling, so (28,13) is inside and (32,10)
    // and (20,17) are outside.
    EXPECT_EQ(target.rgb(11, 6), 0xFF0000u);
    EXPECT_EQ(target.rgb(28, 13), 0xFF0000u);
    EXPECT_EQ(target.rgb(32, 10), untouched);
    EXPECT_EQ(target.rgb(20, 17), untouched);
}

TEST(OffscreenBitmapDeathTest, SizesBeyondThe32BitRangeTrap) {
    // One more than the largest int as width must abort, with a message that contains "width".
    EXPECT_DEATH(OffscreenBitmap(std::int64_t{std::numeric_limits<int>::max()} + 1, 1), "width");
}

}}  // namespace ZVR_UNIT_ID
