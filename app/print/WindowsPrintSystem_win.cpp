/*
 * Backs PrintSystem with the kit's print dialog and silent print targets, and with a preferences
 * file in folder_, which is passed on to load and save as given.
 */
#include "app/print/WindowsPrintSystem_win.h"

#include "Win32Kit/PrintDialog.h"
#include "app/print/WindowsPrinter_win.h"

PrintPreferences WindowsPrintSystem::loadPreferences() {
    return PrintPreferences::load(folder_);
}

void WindowsPrintSystem::savePreferences(const PrintPreferences& preferences) {
    preferences.save(folder_);
}

std::unique_ptr<ChosenPrinter> WindowsPrintSystem::showPrintDialog(
    const std::optional<std::string>& printerName, bool landscape) {
    // The owner is locked only when the dialog opens, so it can be a window whose system window is
    // made after this object; with none, the dialog opens without an owner.
    const auto owner = owner_.lock();
    auto printer = PrintDialog::show(owner ? owner->hwnd() : nullptr, printerName, landscape);
    if (!printer) return nullptr;
    return printerOver(std::move(printer));
}

std::optional<PageMetrics> WindowsPrintSystem::printerMetrics(const std::optional<std::string>& printerName,
                                                              bool landscape) {
    const auto printer = PrintDialog::target(printerName, landscape);
    // No printer at all gives no metrics, which printerPaper turns into A4.
    if (!printer) return std::nullopt;
    return printer->metrics();
}

std::unique_ptr<ChosenPrinter> WindowsPrintSystem::printerOver(std::shared_ptr<PrinterTarget> printer) {
    return std::make_unique<WindowsPrinter>(std::move(printer));
}
