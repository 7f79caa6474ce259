// Windows that draw only what changed, under Wine on real bitmaps: after each
// step of a session the picture the window shows equals, pixel for pixel, a
// full drawing of its content of that moment on a fresh bitmap.
#include "app/main/MainWindow_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/tests/ScreenPixels.h"
#include "app/main/RecordWindowWiring_win.h"
#include "app/record/RecordWindow_win.h"
#include "app/render/MainViewRenderState.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/RecordViewSamples.h"
#include "app/tests/RecordWindowProbe.h"
#include "app/tests/TestTexts.h"
#include "app/tests/WindowMessages_win.h"
#include "core/text/L10n.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

// Drives real frameless windows under GDI+ and, after each scripted step, compares the window's
// back buffer with a full drawing of its content on a fresh OffscreenBitmap and with the pixels on
// screen. pixelsOf copies a bitmap into 32-bit ARGB words, and the two difference functions return
// a text naming the first pixel that differs, or nullopt. Steps change the content through the
// probe classes, paintNow forces a synchronous paint, and KeptPainterWine::walk runs both checks
// after each step. GDI+ starts in SetUp and shuts down in TearDown after pending messages are
// dispatched.
std::vector<std::uint32_t> pixelsOf(const OffscreenBitmap& bitmap) {
    std::vector<std::uint32_t> out(std::size_t(bitmap.width()) * bitmap.height());
    Gdiplus::Rect whole(0, 0, bitmap.width(), bitmap.height());
    Gdiplus::BitmapData data{};
    data.Width = bitmap.width();
    data.Height = bitmap.height();
    // A stride of width times 4 bytes packs the rows without padding, matching the layout of out.
    data.Stride = bitmap.width() * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = out.data();
    // ImageLockModeUserInputBuf makes GDI+ copy the locked pixels into out, the buffer given in
    // Scan0, instead of one of its own.
    Gdiplus::DllExports::GdipBitmapLockBits(bitmap.bmp(), &whole,
                                            Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                            PixelFormat32bppARGB, &data);
    // With a positive stride the rows land top-down, so index i is pixel (i mod width, i div
    // width).
    Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap.bmp(), &data);
    return out;
}

// The first pixel where the window's picture and a full drawing differ.
std::optional<std::string> differenceFromFullDrawing(FramelessWindow& window) {
    // nullptr while the window has not painted yet.
    const OffscreenBitmap* shown = window.backBuffer();
    if (shown == nullptr) return "nothing painted";
    OffscreenBitmap full(shown->width(), shown->height());
    // Paints the whole content once more at the shown size onto the fresh bitmap, the picture the
    // kept buffer must equal.
    window.paint(full.canvas(), shown->width(), shown->height());
    const auto a = pixelsOf(*shown), b = pixelsOf(full);
    // The message gives x, y, then the shown value and the expected one; with width 1024, index
    // 2050 is pixel 2, 2.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return std::to_string(i % shown->width()) + ", " + std::to_string(i / shown->width()) + ": " +
                   std::to_string(a[i]) + " for " + std::to_string(b[i]);
    return std::nullopt;
}

// The first pixel where the screen and the window's buffer differ: the
// window copies to the screen only the areas a paint changed, so a missed
// area shows here.
std::optional<std::string> differenceFromScreen(FramelessWindow& window) {
    const OffscreenBitmap* shown = window.backBuffer();
    if (shown == nullptr) return "nothing painted";
    const int w = shown->width(), h = shown->height();
    // Reads the window's pixels from the screen over the buffer's own size, from its top-left
    // corner.
    const ScreenPixels onScreen = ScreenPixels::ofWindow(window.hwnd(), RECT{0, 0, w, h});
    const auto buffer = pixelsOf(*shown);
    // Only the low 24 bits of the ARGB word, its colour channels, are compared with what the
    // screen shows.
    for (std::size_t i = 0; i < buffer.size(); ++i)
        if ((buffer[i] & 0xFFFFFFu) != onScreen.at(int(i % w), int(i / w)))
            return std::to_string(i % w) + ", " + std::to_string(i / w) + ": " +
                   std::to_string(onScreen.at(int(i % w), int(i / w))) +
                   " for " + std::to_string(buffer[i]);
    return std::nullopt;
}

void paintNow(FramelessWindow& window) {
    // invalidate marks the window for painting and UpdateWindow paints it at once, so the buffer
    // is current when the checks run.
    window.invalidate();
    UpdateWindow(window.hwnd());
}

struct Step {
    std::string what;
    std::function<void()> change;
};

class KeptPainterWine : public testing::Test {
protected:
    void SetUp() override {
        // GDI+ is started before any bitmap is made, and TearDown shuts it down last.
        GDIPlus::startup();
        TestTexts::bootEnglish();
    }
    void TearDown() override {
        // Handles what the test left queued before texts are reset and GDI+ is shut down.
        WindowMessages::dispatchPending();
        TestTexts::bootEnglish();
        GDIPlus::shutdown();
    }

    static void walk(FramelessWindow& window, const std::vector<Step>& steps) {
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            paintNow(window);
            // ASSERT, because both comparisons below need a back buffer.
            ASSERT_NE(window.backBuffer(), nullptr);
            EXPECT_EQ(differenceFromFullDrawing(window), std::nullopt);
            EXPECT_EQ(differenceFromScreen(window), std::nullopt);
        }
    }
};

TEST_F(KeptPainterWine, MainWindowShowsAFullDrawingOfItsContentAfterEveryChange) {
    auto window = std::make_shared<MainWindow>(AppPreferences{}, std::nullopt);
    window->setQuitOnClose(false);
    window->create("kept", 1024, 720);
    ASSERT_NE(window->hwnd(), nullptr);
    window->show();
    // A reference into the controller's content, so the steps' changes reach the window's next
    // paint.
    auto& content = MainWindowProbe(window->controller()).content();
    content = *RenderTest::renderTestMainContent({"--value", "63.2"});
    const auto sample = [&](const std::string& value) {
        content.reading = RenderTest::renderTestMainContent({"--value", value})->reading;
        // std::stod of the same text gives the trend value, so reading and trend agree.
        content.trend.push_back(std::stod(value));
    };
    // The same script as the call-raster test, except that the resize goes through SetWindowPos
    // and the window gets its new size as a real window would.
    walk(*window, {
                      {"the first paint", [] {}},
                      {"a sample", [&] { sample("71.4"); }},
                      {"another sample", [&] { sample("48.0"); }},
                      {"a blink", [&] { content.blinkOn = !content.blinkOn; }},
                      {"hover on a key", [&] { content.hovered = "key:M"; }},
                      {"hover on a menu title", [&] { content.hovered = "menu:file"; }},
                      {"the menu opens", [&] { content.menuOpen = "menu:file"; }},
                      {"a sample under the menu", [&] { sample("55.5"); }},
                      {"the menu closes",
                       [&] {
                           content.menuOpen.reset();
                           content.hovered.reset();
                       }},
                      {"a card",
                       [&] {
                           content.overlay = MainView::Overlay::Message{"Cannot open file", "x.rvq could not be read."};
                       }},
                      {"the card goes", [&] { content.overlay = MainView::Overlay::None{}; }},
                      {"a resize",
                       [&] { SetWindowPos(window->hwnd(), nullptr, 0, 0, 1180, 790, SWP_NOMOVE | SWP_NOZORDER); }},
                      {"a sample after the resize", [&] { sample("92.1"); }},
                      {"the language switch", [&] { ASSERT_TRUE(L10n::shared().setLanguage("zh-Hant")); }},
                      {"a sample in the new language", [&] { sample("60.0"); }},
                  });
    window->destroy();
}

TEST_F(KeptPainterWine, RecordWindowShowsAFullDrawingAfterHoverCursorAndTooltip) {
    // A record window wired to one in-memory dataset, through the same wiring the application
    // uses.
    auto controller =
        makeWiredRecordWindow({RecordViewSamples::item(RecordViewSamples::memoryDataset(600))},
                              RecordView::Source::memory(MeterModel::zvr821, RecordViewSamples::start), 0);
    // Asserted, because the window and content used below need an open window.
    ASSERT_TRUE(controller->host().openWindow("kept", 1120, 740));
    auto& window = RecordWindow::of(*controller);
    auto& content = RecordWindowProbe(*controller).state().content;
    walk(window, {
                     {"the first paint", [] {}},
                     {"the mouse over a sample", [&] { content.hoverIndex = 100; }},
                     {"the mouse over the next sample", [&] { content.hoverIndex = 101; }},
                     {"the table cursor", [&] { content.cursor = 20; }},
                     {"a toolbar button hovered", [&] { content.hovered = "tool:zoomIn"; }},
                     {"the mouse leaves",
                      [&] {
                          content.hoverIndex.reset();
                          content.hovered.reset();
                      }},
                     // Wine draws every line of a wrapped text, also those
                     // past its box, here down into the button's row.
                     {"a message whose body wraps past its box",
                      [&] {
                          std::string body;
                          // Fourteen copies of a 45-character sentence, 630 characters in all, so
                          // the body wraps over many lines.
                          for (int i = 0; i < 14; ++i) body += "The file could not be written to the folder. ";
                          content.overlay = RecordView::Overlay::message("Cannot save", body);
                      }},
                     {"its OK button hovered", [&] { content.hovered = "ov:ok"; }},
                     {"its OK button left", [&] { content.hovered.reset(); }},
                 });
    // Closes the window through the controller's own close sequence.
    controller->closeSequence();
}

}}  // namespace ZVR_UNIT_ID
