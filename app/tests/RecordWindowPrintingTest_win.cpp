// A record window of the program with its printing wired, under Wine: the
// preview opens in its own system window, at most one at a time, and goes
// with the record window; the Print button of the preview reaches the print
// dialog, which the test cancels.
#include "app/print/RecordWindowPrinting_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/Win32App.h"
#include "Win32Kit/tests/DialogDriver.h"
#include "app/print/PrintPreviewLayout.h"
#include "app/print/PrintPreviewWindow_win.h"
#include "app/record/RecordWindow_win.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/WindowMessages_win.h"

#include <windows.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using WindowMessages::pump;

std::vector<PrintPreviewWindow*> openPreviews() {
    std::vector<PrintPreviewWindow*> found;
    for (const auto& window : Win32App::windows())
        if (auto* preview = dynamic_cast<PrintPreviewWindow*>(window.get());
            preview && IsWindow(preview->hwnd()))
            found.push_back(preview);
    return found;
}

class RecordWindowPrinting : public PrintSamples::WithPrintTexts {
protected:
    void SetUp() override {
        WithPrintTexts::SetUp();
        GDIPlus::startup();
    }
    void TearDown() override {
        pump(50);
        GDIPlus::shutdown();
    }
};

TEST_F(RecordWindowPrinting, PreviewsOpenOneAtATimeAndGoWithTheRecordWindow) {
    auto made = std::make_shared<RecordWindow>(
        std::vector{RecordViewSamples::groupItem(200, 1)},
        RecordView::Source::memory(MeterModel::zvr821, RecordViewSamples::start), 0);
    wireRecordWindowPrinting(*made);
    const std::shared_ptr<RecordWindowController> window(made, &made->controller());
    ASSERT_TRUE(window->host().openWindow("Record", 1120, 740));
    window->printing()->openPreview();
    pump(200);
    ASSERT_EQ(openPreviews().size(), 1u);
    HWND first = openPreviews()[0]->hwnd();
    window->printing()->openPreview();
    pump(200);
    ASSERT_EQ(openPreviews().size(), 1u);
    EXPECT_FALSE(IsWindow(first));

    // Print in the preview closes it and asks the record window's print dialog, cancelled here.
    PrintPreviewWindow* preview = openPreviews()[0];
    const auto print = *PrintPreview::controlRect(
        "do:print", PrintPreview::bottomButtons(PrintPreview::defaultWidth, PrintPreview::defaultHeight));
    const LPARAM at = MAKELPARAM(static_cast<int>(print.x + 10), static_cast<int>(print.y + 10));
    {
        DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
        SendMessageW(preview->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(preview->hwnd(), WM_LBUTTONUP, 0, at);
        EXPECT_TRUE(openPreviews().empty());
        // The print runs on a later turn; without any printer no dialog comes up.
        for (int i = 0; i < 20 && !driver.found(); ++i) pump(100);
    }
    EXPECT_TRUE(window->state().content.overlay.isNone());

    window->printing()->openPreview();
    pump(200);
    ASSERT_EQ(openPreviews().size(), 1u);
    window->closeSequence();
    pump(200);
    EXPECT_TRUE(openPreviews().empty());
}

}}  // namespace ZVR_UNIT_ID
