#include "app/print/WindowsPrintSystem_win.h"

#include "Win32Kit/PrintDialog.h"
#include "Win32Kit/PrinterPageBitmap.h"
#include "app/paint/CanvasDrawTarget_win.h"

namespace {

class KitPrintTarget : public PrintTarget {
public:
    explicit KitPrintTarget(std::shared_ptr<PrinterTarget> printer) : printer_(std::move(printer)) {}

    std::string deviceName() const override { return printer_->deviceName(); }
    PageMetrics metrics() const override { return printer_->metrics(); }
    PrintJob::Outcome print(const std::string& documentName, int pageCount,
                            const std::function<void(DrawTarget&, int)>& drawPage,
                            PrintJobProgress& progress) override {
        // Each page is drawn as the preview draws it and goes to the printer as
        // an image, so that the paper shows what the screen does.
        PrinterPageBitmap page(printer_->metrics());
        return PrintDialog::printJob(
            *printer_, documentName, pageCount,
            [&](HDC dc, int pageIndex) {
                CanvasDrawTarget target(page.startPage());
                drawPage(target, pageIndex);
                page.sendTo(dc);
            },
            progress);
    }

private:
    std::shared_ptr<PrinterTarget> printer_;
};

}  // namespace

PrintPreferences WindowsPrintSystem::loadPreferences() {
    return PrintPreferences::load(folder_);
}

void WindowsPrintSystem::savePreferences(const PrintPreferences& preferences) {
    preferences.save(folder_);
}

std::unique_ptr<PrintTarget> WindowsPrintSystem::showPrintDialog(
    const std::optional<std::string>& printerName, bool landscape) {
    auto printer = PrintDialog::show(owner_ ? owner_() : nullptr, printerName, landscape);
    if (!printer) return nullptr;
    return targetOver(std::move(printer));
}

std::optional<PageMetrics> WindowsPrintSystem::printerMetrics(const std::optional<std::string>& printerName,
                                                              bool landscape) {
    const auto printer = PrintDialog::target(printerName, landscape);
    if (!printer) return std::nullopt;
    return printer->metrics();
}

std::unique_ptr<PrintTarget> WindowsPrintSystem::targetOver(std::shared_ptr<PrinterTarget> printer) {
    return std::make_unique<KitPrintTarget>(std::move(printer));
}
