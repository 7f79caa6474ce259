/*
 * Runs one print of a report. It loads the preferences and shows the dialog preset to the saved
 * printer and the document's orientation. It then saves what the dialog chose, derives the page
 * geometry from the chosen device, and hands the job to that printer, with PrinterPages drawing
 * each page through renderPrinterPage.
 */
#include "app/print/RecordPrinting.h"

#include "app/print/PrintPage.h"
#include "core/text/L10n.h"

#include <limits>

namespace RecordPrinting {

namespace {

// The document's pages through the device transform of one printer.
class PrinterPages final : public ChosenPrinter::Pages {
public:
    PrinterPages(const PrintDocument& document, const PrinterPageGeometry& geometry)
        : document_(document), geometry_(geometry) {}
    void draw(DrawTarget& canvas, int pageIndex) override {
        renderPrinterPage(canvas, pageIndex, geometry_, document_);
    }

private:
    // Held by reference: the object lives only during the printer->print call in print, while the
    // document and geometry there still exist.
    const PrintDocument& document_;
    const PrinterPageGeometry& geometry_;
};

}  // namespace

void renderPrinterPage(DrawTarget& canvas, std::int64_t pageIndex, const PrinterPageGeometry& geometry,
                       const PrintDocument& document) {
    // The translation alone in the transform, the two scales about its
    // origin: the canvas's transform takes one scale only.
    canvas.setTransform(geometry.originX, geometry.originY, 1);
    // Example: with scales 2 and 3, page point (10,10) lands at (originX+20, originY+30).
    canvas.withScale(geometry.scaleX, geometry.scaleY, 0, 0,
                     [&] { PrintPage::drawPage(canvas, document, pageIndex, geometry.paper); });
    canvas.resetTransform();
}

Result print(PrintDocument document, PrintSystem& system, PrintJobProgress& progress) {
    PrintPreferences preferences = system.loadPreferences();
    const std::unique_ptr<ChosenPrinter> printer =
        system.showPrintDialog(preferences.printerName, document.settings.landscape);
    if (!printer) return Result::dialogCancelled;

    const PageMetrics device = printer->metrics();
    // The device's orientation replaces the document's, so a switch made in the dialog is both
    // laid out and saved.
    document.settings.landscape = device.isLandscape();
    // An empty device name keeps the saved printer name unchanged.
    if (const std::string name = printer->deviceName(); !name.empty()) preferences.printerName = name;
    preferences.settings = document.settings;
    system.savePreferences(preferences);

    const PrinterPageGeometry geometry = PrinterPageGeometry::of(device, document.settings);
    // A device that reports a paper no page can be laid out on gets no job.
    if (!document.canLayOut(geometry.paper)) return Result::failed;
    const std::int64_t pages = document.pageCount(geometry.paper);
    // Clamped because the job takes an int count, so pages beyond the int maximum are not sent.
    const int pageCount = static_cast<int>(std::min<std::int64_t>(pages, std::numeric_limits<int>::max()));
    PrinterPages drawn(document, geometry);
    const auto outcome = printer->print(L10n::tr(StringKey::printDocName), pageCount, drawn, progress);
    switch (outcome) {
        case PrintJob::Outcome::printed:
            return Result::printed;
        case PrintJob::Outcome::cancelled:
            return Result::cancelled;
        case PrintJob::Outcome::failed:
            return Result::failed;
    }
    // Reached only for an outcome outside the three named ones.
    return Result::failed;
}

PrintPaper printerPaper(const PrintPreferences& preferences, PrintSystem& system) {
    const auto device = system.printerMetrics(preferences.printerName, preferences.settings.landscape);
    // No printer, or one reporting a resolution of zero or below, gives A4 instead of a paper
    // derived from the device.
    if (!device || device->dpiX <= 0 || device->dpiY <= 0) return PrintPaper::a4();
    return PrinterPageGeometry::paperOf(*device);
}

}  // namespace RecordPrinting
