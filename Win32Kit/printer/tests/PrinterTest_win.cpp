// Printing through the system's printers under Wine, which hands the job to
// CUPS. The job's document name comes from ZVR8_PRINT_DOC and the paper size
// it saw goes to ZVR8_PRINT_REPORT, so that the calling script can find the
// PDF the printer made and check it.
#include "Win32Kit/Canvas.h"
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/PrintDialog.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Win32Kit/tests/DialogDriver.h"
#include "common/Environment.h"
#include "common/Utf.h"

namespace { namespace ZVR_UNIT_ID {

// GDI+ runs for the whole suite: it is started once before the first test and shut down after the
// last.
class PrinterTest : public testing::Test {
protected:
    static void SetUpTestSuite() { GDIPlus::startup(); }
    static void TearDownTestSuite() { GDIPlus::shutdown(); }
};

TEST_F(PrinterTest, DefaultPrinterIsKnownAndValidated) {
    const auto name = PrintDialog::defaultPrinterName();
    ASSERT_TRUE(name.has_value()) << "Wine sees no default printer";
    // A known name validates to itself, while an unknown name, an empty string and no name at all
    // each validate to nothing.
    EXPECT_EQ(PrintDialog::validatedPrinterName(name), name);
    EXPECT_EQ(PrintDialog::validatedPrinterName(std::string("no such printer")), std::nullopt);
    EXPECT_EQ(PrintDialog::validatedPrinterName(std::string()), std::nullopt);
    EXPECT_EQ(PrintDialog::validatedPrinterName(std::nullopt), std::nullopt);
}

TEST_F(PrinterTest, SilentTargetsFollowTheOrientation) {
    // An unknown printer name falls back to the default printer, as the device-name check below
    // expects.
    const auto portrait = PrintDialog::target(std::string("no such printer"), false);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->deviceName(), PrintDialog::defaultPrinterName());
    EXPECT_FALSE(portrait->isLandscape());
    EXPECT_GT(portrait->dpiX(), 0);
    // A strict greater-than against widthPx - 1 means the physical page is at least as wide as the
    // printable area.
    EXPECT_GT(portrait->physicalWidthPx(), portrait->widthPx() - 1);
    const auto landscape = PrintDialog::target(std::nullopt, true);
    ASSERT_NE(landscape, nullptr);
    EXPECT_TRUE(landscape->isLandscape());
    // The returned bytes are read as a DEVMODEW, whose orientation field must follow the landscape
    // flag passed.
    const auto mode = PrintDialog::devModeBytes(portrait->deviceName(), true);
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(mode->data())->dmOrientation, DMORIENT_LANDSCAPE);
}

TEST_F(PrinterTest, DialogAcceptedFromAHelperGivesTheChosenPrinter) {
    const auto name = PrintDialog::defaultPrinterName();
    ASSERT_TRUE(name.has_value());
    std::shared_ptr<PrinterTarget> chosen;
    {
        // The driver lives only in this block, so it is gone before the chosen target is checked.
        DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDOK); });
        chosen = PrintDialog::show(nullptr, name, true);
        EXPECT_TRUE(driver.found());
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->deviceName(), *name);
    EXPECT_NE(chosen->hdc(), nullptr);
    // The landscape request passed to show carries through the dialog into the target.
    EXPECT_TRUE(chosen->isLandscape());
}

TEST_F(PrinterTest, DialogCancelledGivesNothing) {
    DialogDriver driver([](HWND dialog) { DialogDriver::press(dialog, IDCANCEL); });
    // A cancelled dialog answers a null target, here with no preset printer and portrait asked.
    EXPECT_EQ(PrintDialog::show(nullptr, std::nullopt, false), nullptr);
    EXPECT_TRUE(driver.found());
}

TEST_F(PrinterTest, PrintsATwoPageJob) {
    const std::string documentName = Environment::variable("ZVR8_PRINT_DOC").value_or("zvr8-two-pages");
    const auto target = PrintDialog::target(std::nullopt, false);
    ASSERT_NE(target, nullptr);
    std::vector<int> pages;
    // The callback receives each page's device context and a zero-based index, which the recorded
    // pages {0, 1} show.
    const bool printed = PrintDialog::print(*target, documentName, 2, [&](HDC dc, int index) {
        pages.push_back(index);
        Canvas canvas(dc);
        const double w = target->widthPx(), h = target->heightPx();
        // A 0.5 mm frame set 10 mm in from every edge, so width and height each lose 20 mm, 10 mm
        // per side.
        canvas.strokeRect(Rect{target->mmToPxX(10), target->mmToPxY(10), w - target->mmToPxX(20),
                               h - target->mmToPxY(20)},
                          Color(0xFF000000), target->mmToPxX(0.5));
        // The printed page number is one-based, so index 0 reads as page 1, centred in the upper
        // half of the page.
        canvas.drawText("NOVARK ZVR-8 page " + std::to_string(index + 1), Rect{0, 0, w, h / 2},
                        target->mmToPxY(8), Color(0xFF000000), true, HAlign::center, HAlign::center, "Segoe UI",
                        true);
        return true;
    });
    EXPECT_TRUE(printed);
    EXPECT_EQ(pages, (std::vector<int>{0, 1}));
    if (const auto report = Environment::variable("ZVR8_PRINT_REPORT")) {
        // Width then height in millimetres, separated by a space on one line, for the calling
        // script to compare with the PDF.
        const auto [widthMM, heightMM] = target->paperSizeMM();
        std::ofstream(Utf::toPath(*report)) << widthMM << " " << heightMM << "\n";
    }
}

}}  // namespace ZVR_UNIT_ID
