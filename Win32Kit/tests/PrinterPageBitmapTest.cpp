#include "Win32Kit/PrinterPageBitmap.h"
#include "Win32Kit/tests/DibContext.h"
#include "Win32Kit/tests/DrawingTestSupport.h"

namespace { namespace ZVR_UNIT_ID {

PageMetrics device(double dpiX, double dpiY, double widthPx, double heightPx) {
    PageMetrics metrics;
    metrics.widthPx = widthPx;
    metrics.heightPx = heightPx;
    metrics.dpiX = dpiX;
    metrics.dpiY = dpiY;
    metrics.physicalWidthPx = widthPx + 20;
    metrics.physicalHeightPx = heightPx + 20;
    metrics.offsetXPx = 10;
    metrics.offsetYPx = 10;
    return metrics;
}

class PrinterPage : public DrawingTest {
protected:
    // What a page renderer does: a transform to device pixels, a translucent
    // fill over a line, a clip, and text. `k` scales the device pixels.
    static void drawScene(Canvas& canvas, double k) {
        canvas.setTransform(4 * k, 6 * k, 2 * k);
        canvas.drawLine(0, 12, 70, 12, Color(0xFF202020u), 1.5);
        canvas.fillRect(Rect{5, 5, 30, 20}, Color(0x1E1E64C8u));
        canvas.withClip(Rect{40, 0, 30, 40}, [&] {
            canvas.fillRect(Rect{30, 20, 60, 10}, Color(0x801E8C3Cu));
            canvas.drawText("Ag", Rect{40, 0, 30, 20}, 12, Color(0xFF202020u), false, HAlign::near,
                            HAlign::center, "Segoe UI", true);
        });
        canvas.resetTransform();
    }

    // Every pixel of the image within the tolerance of the reference's.
    static void expectSamePixels(const OffscreenBitmap& image, const OffscreenBitmap& reference,
                                 int tolerance) {
        ASSERT_EQ(image.width(), reference.width());
        ASSERT_EQ(image.height(), reference.height());
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!channelsNear(pixel(image, x, y), pixel(reference, x, y), tolerance)) ++differing;
        EXPECT_EQ(differing, 0);
    }
};

struct ResolutionCase {
    double dpiX;
    double dpiY;
    PrinterPageBitmap::Scale scale;
    int imageWidth;
    int imageHeight;
};

// A4's printable area of 200 x 287 mm at each resolution: an axis keeps its
// own dots up to 300 per inch, whatever the other axis has.
TEST_F(PrinterPage, EachAxisOfTheImageHasTheDevicesResolutionUpToTheMost) {
    const ResolutionCase cases[] = {
        {300, 300, {1, 1}, 2362, 3389},       {150, 150, {1, 1}, 1181, 1694},
        {600, 600, {0.5, 0.5}, 2362, 3390},   {600, 300, {0.5, 1}, 2362, 3389},
        {300, 600, {1, 0.5}, 2362, 3390},     {1200, 1200, {0.25, 0.25}, 2362, 3390},
        {1200, 600, {0.25, 0.5}, 2362, 3390}, {600, 150, {0.5, 1}, 2362, 1694},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpiX << " x " << c.dpiY);
        const PageMetrics metrics = device(c.dpiX, c.dpiY, 200 / 25.4 * c.dpiX, 287 / 25.4 * c.dpiY);
        EXPECT_EQ(PrinterPageBitmap::imageScale(metrics), c.scale);
        const PrinterPageBitmap page(metrics);
        EXPECT_EQ(page.image().width(), c.imageWidth);
        EXPECT_EQ(page.image().height(), c.imageHeight);
    }
}

// A 600 x 300 dpi printer: rows one device pixel high reach the paper apart,
// columns two device pixels wide too.
TEST_F(PrinterPage, AnAxisBelowTheMostKeepsEveryDevicePixel) {
    PrinterPageBitmap page(device(600, 300, 320, 180));
    EXPECT_EQ(page.image().width(), 160);
    EXPECT_EQ(page.image().height(), 180);
    Canvas& canvas = page.startPage();
    canvas.setAntialias(false);
    for (int y = 0; y < 180; y += 2) canvas.fillRect(Rect{0, double(y), 320, 1}, Color(0xFF000000u));
    for (int x = 0; x < 320; x += 4) canvas.fillRect(Rect{double(x), 0, 2, 180}, Color(0xFF000000u));

    const DibContext printer(320, 180);
    ASSERT_TRUE(page.sendTo(printer.dc()));
    int differing = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool ink = y % 2 == 0 || x % 4 < 2;
            if (printer.rgb(x, y) != (ink ? 0x000000u : 0xFFFFFFu)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// The paper gets the very pixels of the preview's canvas: translucent fills
// blended, not solid.
TEST_F(PrinterPage, APageGoesToThePrinterAsTheScreensCanvasDrawsIt) {
    PrinterPageBitmap page(device(300, 300, 160, 90));
    drawScene(page.startPage(), 1);
    OffscreenBitmap reference(160, 90);
    reference.canvas().clear(Color::white);
    drawScene(reference.canvas(), 1);
    expectSamePixels(page.image(), reference, 0);

    const DibContext printer(160, 90);
    ASSERT_TRUE(page.sendTo(printer.dc()));
    int differing = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x)
            if (printer.rgb(x, y) != (pixel(reference, x, y) & 0x00FFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
    // The translucent box over white is light, as on the screen.
    EXPECT_TRUE(channelsNear(printer.rgb(20, 20), 0xE5EDF8, 3)) << std::hex << printer.rgb(20, 20);
}

TEST_F(PrinterPage, AboveTheMostResolutionThePageIsDrawnSmallerAndStretchedOverTheDevice) {
    PrinterPageBitmap page(device(600, 600, 320, 180));
    drawScene(page.startPage(), 1);
    OffscreenBitmap reference(160, 90);
    reference.canvas().clear(Color::white);
    drawScene(reference.canvas(), 0.5);
    // The same picture at half the device's pixels; float steps may move an
    // edge's coverage by a shade.
    expectSamePixels(page.image(), reference, 3);

    const DibContext printer(320, 180);
    ASSERT_TRUE(page.sendTo(printer.dc()));
    int differing = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            if (printer.rgb(x, y) != (pixel(page.image(), x / 2, y / 2) & 0x00FFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(PrinterPage, EachPageStartsWhiteWithoutTheLastPagesClipOrTransform) {
    PrinterPageBitmap page(device(300, 300, 60, 40));
    Canvas& first = page.startPage();
    first.setTransform(10, 10, 3);
    first.setClip(Rect{0, 0, 2, 2});
    first.fillRect(Rect{0, 0, 20, 20}, Color(0xFF000000u));
    Canvas& second = page.startPage();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(pixel(page.image(), x, y), 0xFFFFFFFFu) << x << "," << y;
    second.fillRect(Rect{50, 30, 10, 10}, Color(0xFF000000u));
    EXPECT_EQ(pixel(page.image(), 55, 35), 0xFF000000u);
}

TEST_F(PrinterPage, ADeviceWithoutAPrintableAreaGetsNothing) {
    PrinterPageBitmap page(device(300, 300, 0, 0));
    page.startPage().fillRect(Rect{0, 0, 10, 10}, Color(0xFF000000u));
    const DibContext printer(4, 4);
    EXPECT_FALSE(page.sendTo(printer.dc()));
    EXPECT_EQ(printer.rgb(1, 1), 0x555555u);
}

}}  // namespace ZVR_UNIT_ID
