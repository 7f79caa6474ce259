// Checks the test machine itself: Wine's prefix must resolve the fonts the
// program names and carry GDI+'s PNG codec. Everything drawn later needs both.
#include <windows.h>
#include <gdiplus.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Each test starts GDI+ in SetUp and shuts it down in TearDown with the token that startup
// returned; a failed startup assertion skips the test body.
class GdiplusSession : public testing::Test {
protected:
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
    }
    void TearDown() override { GdiplusShutdown(token_); }

    // Counts pixels whose low byte, the blue channel of an ARGB value, is below 0x80: on a white
    // background 0xFFFFFFFF is not counted, black text 0xFF000000 is, and an antialiased edge such
    // as 0xFF7F7F7F counts too.
    static int inkPixels(GpBitmap* bitmap, int width, int height) {
        int ink = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                ARGB pixel = 0;
                GdipBitmapGetPixel(bitmap, x, y, &pixel);
                if ((pixel & 0xFF) < 0x80) ++ink;
            }
        return ink;
    }

    ULONG_PTR token_ = 0;
};

// Each parameter is a font family name that the prefix must resolve.
class FontReplacement : public GdiplusSession, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(FontReplacement, DrawsTextInto32BitArgbBitmap) {
    constexpr int width = 240, height = 60;
    GpBitmap* bitmap = nullptr;
    // A stride of 0 with no scan0 buffer lets GDI+ allocate the pixels itself.
    ASSERT_EQ(GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &graphics), Ok);
    // Opaque white first, so any pixel counted as ink afterwards came from the drawn text.
    GdipGraphicsClear(graphics, 0xFFFFFFFF);

    GpFontFamily* family = nullptr;
    // Creating the family fails when the prefix cannot resolve the name, which stops this instance
    // with the message given.
    ASSERT_EQ(GdipCreateFontFamilyFromName(GetParam(), nullptr, &family), Ok) << "font missing";
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 28.0f, FontStyleRegular, UnitPixel, &font), Ok);
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(0xFF000000, &brush);
    // The 4-pixel inset on each side leaves a 232 by 52 box.
    RectF box(4, 4, width - 8, height - 8);
    // The string mixes Latin letters and digits with two characters outside the Latin range.
    const std::wstring text = L"dB 88.8 \u8a18\u9304";
    EXPECT_EQ(GdipDrawString(graphics, text.c_str(), static_cast<INT>(text.size()), font, &box, nullptr,
                             reinterpret_cast<GpBrush*>(brush)),
              Ok);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
    GdipDeleteFont(font);
    GdipDeleteFontFamily(family);
    GdipDeleteGraphics(graphics);

    // More than 50 of the 14400 pixels (240 by 60) must be dark, which separates drawn text from a
    // call that returned Ok yet drew nothing.
    EXPECT_GT(inkPixels(bitmap, width, height), 50);
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
}

INSTANTIATE_TEST_SUITE_P(ProgramFonts, FontReplacement,
                         testing::Values(L"Segoe UI", L"Segoe UI Symbol", L"Microsoft JhengHei UI"));

// The size query gives the byte count of the whole block, codec records plus the strings they
// point into, so the buffer is sized in bytes and not by count times record size; false when no
// codec reports the PNG MIME type, leaving clsid untouched.
bool pngEncoder(CLSID& clsid) {
    UINT count = 0, bytes = 0;
    GdipGetImageEncodersSize(&count, &bytes);
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    GdipGetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == L"image/png") {
            clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

TEST_F(GdiplusSession, SavesPngAndReadsItsSizeBack) {
    GpBitmap* bitmap = nullptr;
    // Width and height differ, so a swapped read-back would fail.
    ASSERT_EQ(GdipCreateBitmapFromScan0(123, 45, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    CLSID png{};
    ASSERT_TRUE(pngEncoder(png));
    const auto path = std::filesystem::temp_directory_path() / L"zvr8-rig.png";
    ASSERT_EQ(GdipSaveImageToFile(reinterpret_cast<GpImage*>(bitmap), path.c_str(), &png, nullptr), Ok);
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));

    GpImage* loaded = nullptr;
    ASSERT_EQ(GdipLoadImageFromFile(path.c_str(), &loaded), Ok);
    UINT width = 0, height = 0;
    GdipGetImageWidth(loaded, &width);
    GdipGetImageHeight(loaded, &height);
    GdipDisposeImage(loaded);
    EXPECT_EQ(width, 123u);
    EXPECT_EQ(height, 45u);
    // An assertion that fails earlier returns before this line and leaves the file in the
    // temporary folder.
    std::filesystem::remove(path);
}

}  // namespace

}}  // namespace ZVR_UNIT_ID
