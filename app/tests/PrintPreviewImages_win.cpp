// Draws the print preview for a table of settings through the kit's GDI+
// canvas in the shipped English texts, leaves the pictures under the build
// tree for a person to look at, and checks solid pixels of the regions.
#include "Win32Kit/tests/DrawingTestSupport.h"

#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/print/PrintDocumentBuilder.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/print/PrintPreviewLayout.h"
#include "app/record/RecordViewSelection.h"
#include "app/tests/RecordViewSamples.h"
#include "common/Utf.h"
#include "core/text/L10n.h"
#include "TestPaths.h"

#include <filesystem>
#include <string>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordViewSamples;

// The bitmap size and the preview area passed to paint; the pixel probes below are placed from
// these values.
constexpr int W = 1040, H = 720;

// One row of the table: which settings and printer paper to use, the page to show, the control id
// the pointer rests on, and the time window of the record.
struct PreviewCase {
    const char* name;
    PrintSettings settings;
    PrintPaper printerPaper;
    // Left empty, the paper choice is left to the preview controller.
    std::optional<bool> useA4;
    std::int64_t page;
    std::optional<std::string> hovered;
    TimeWindow window = TimeWindow::full;
};

// Starts from a default PrintSettings and applies change, so each row names only the fields it
// alters.
PrintSettings with(const std::function<void(PrintSettings&)>& change) {
    PrintSettings settings;
    change(settings);
    return settings;
}

class PrintPreviewImages : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Loads the shipped language files three levels above the test data folder, so the
        // pictures show the program's real English wording.
        const std::string shippedTexts = std::string(ZVR_TEST_DATA_DIR) + "/../../../Resources/lang";
        L10n::shared().boot("en-US", LanguageCatalog::load(shippedTexts));
    }

    // A download of 400 samples with a line, a box and a text mark.
    static RecordView::Content record(TimeWindow window) {
        // One group of 400 samples, with three marks added to its dataset.
        RecordView::Content content = memoryContent({400});
        auto& marks = content.items[0].dataset.annotations;
        marks.emplace_back("line", ChartAnnotation::Kind::line, 40, 50.5, 120, 55.5, 0xC81E1E, 2);
        marks.emplace_back("box", ChartAnnotation::Kind::box, 180, 51, 240, 55.8, 0x1E64C8, 2);
        marks.emplace_back("text", ChartAnnotation::Kind::text, 320, 55, 320, 55, 0x1E8C3C, 14,
                           std::string("Construction"));
        // Rebuilds the chart from the dataset after the marks are added, so the chart model holds
        // them.
        content.items[0].chart = SoundChartModel::fromDataset(content.items[0].dataset);
        content.window = window;
        return content;
    }

    void render(OffscreenBitmap& bitmap, const PreviewCase& c) {
        auto document = makePrintDocument(record(c.window), c.settings);
        ASSERT_TRUE(document.has_value());
        PrintPreviewController preview(*document, c.printerPaper, c.useA4);
        // A requested page is clamped between 0 and the last page, so a row that asks for a page
        // the document does not have shows the last one.
        preview.page = std::clamp<std::int64_t>(c.page, 0, preview.pageCount() - 1);
        preview.hovered = c.hovered;
        CanvasDrawTarget target(bitmap.canvas());
        PrintPreview::paint(target, W, H, preview, palette, start);
        // Creates the images folder before each save; the file is named after the row, for example
        // preview-chart-page.png.
        std::filesystem::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
        const std::string name = std::string("preview-") + c.name + ".png";
        EXPECT_TRUE(bitmap.savePNG(std::string(ZVR_PAINT_IMAGES_DIR) + "/" + name)) << name;
    }

    void expectColour(const OffscreenBitmap& bitmap, int x, int y, Color expected, const char* what) {
        const std::uint32_t actual = pixel(bitmap, x, y);
        // Passes when the pixel is within a tolerance of 2 of the expected colour; on failure the
        // message shows both values in hex.
        EXPECT_TRUE(channelsNear(actual, expected.argb, 2))
            << what << " at (" << x << ", " << y << "): " << std::hex << actual << " instead of "
            << expected.argb;
    }

    const Palette palette;
};

TEST_F(PrintPreviewImages, ATableOfSettings) {
    const PreviewCase cases[] = {
        {"chart-page", {}, PrintPaper::a4(), std::nullopt, 0, std::nullopt},
        {"table-page", {}, PrintPaper::a4(), std::nullopt, 1, "page:next"},
        {"landscape-table", with([](PrintSettings& s) { s.landscape = true; }), PrintPaper::a4(),
         std::nullopt, 1, "dir:portrait"},
        {"landscape-chart-zoomed", with([](PrintSettings& s) { s.landscape = true; }), PrintPaper::a4(),
         std::nullopt, 0, std::nullopt, TimeWindow(0.25, 0.6)},
        {"half-scale-no-header", with([](PrintSettings& s) {
             s.scale = 0.5;
             s.showHeader = false;
         }),
         PrintPaper::a4(), std::nullopt, 1, "m-:scale"},
        {"wide-margins-no-pageno", with([](PrintSettings& s) {
             s.marginTop = 50;
             s.marginLeft = 30;
             s.showPageNumber = false;
         }),
         PrintPaper::a4(), std::nullopt, 0, "m+:top"},
        {"nothing-to-print", with([](PrintSettings& s) {
             s.includeChart = false;
             s.includeTable = false;
         }),
         PrintPaper::a4(), std::nullopt, 0, "do:close"},
        {"small-printer-paper", {}, {100, 150, 0, 0}, std::nullopt, 0, "paper:printer"},
        {"letter-on-printer-paper", {}, {215.9, 279.4, 0, 0}, false, 2, "do:print"},
    };
    // Each row gets a fresh bitmap, and SCOPED_TRACE tags any failure with the row's name.
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenBitmap bitmap(W, H);
        render(bitmap, c);
        // These points are expected to hold the same solid colours in every row, whatever the
        // settings.
        expectColour(bitmap, W / 2, 20, palette.chrome, "title bar");
        expectColour(bitmap, 6, 46, palette.border, "rule over the page view");
        expectColour(bitmap, W - 10, 46, palette.border, "rule over the side panel");
        expectColour(bitmap, 6, 60, PrintPreview::pageViewColor, "page view");
        expectColour(bitmap, W - 10, H - 10, palette.surface, "side panel");
        expectColour(bitmap, 300, H - 4, palette.toolbar, "bottom bar");
        // The sheet is placed the way the test expects the preview to choose paper: useA4 wins
        // when it is set; otherwise A4 is used when the printer paper's shorter side is under 120
        // mm. The 100 x 150 row therefore gets A4, and the letter row with useA4 false keeps its
        // 215.9 x 279.4 paper.
        const Rect sheet = PrintPreview::pageRect(
            c.useA4.value_or(std::min(c.printerPaper.widthMM, c.printerPaper.heightMM) < 120)
                ? PrintPaper::a4()
                : c.printerPaper,
            c.settings.landscape, W, H);
        // Sampled 3 pixels inside the sheet's top-left corner.
        expectColour(bitmap, static_cast<int>(sheet.x + 3), static_cast<int>(sheet.y + 3), Color::white,
                     "sheet");
    }
}

}}  // namespace ZVR_UNIT_ID
