#pragma once

#include "Win32Kit/HAlign.h"
#include "Win32Kit/PrinterTarget.h"
#include "app/print/PrintSystem.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The system's printers through the kit's print dialog and print target, and
// the preferences in their file. The owner (asked when the dialog opens, so
// that a window made later can own it) owns the print dialog; the folder of
// the preferences file defaults to the program's configuration folder.
class WindowsPrintSystem : public PrintSystem {
public:
    explicit WindowsPrintSystem(HWND owner = nullptr, std::optional<std::string> folder = std::nullopt)
        : owner_([owner] { return owner; }), folder_(std::move(folder)) {}
    explicit WindowsPrintSystem(std::function<HWND()> owner) : owner_(std::move(owner)) {}

    PrintPreferences loadPreferences() override;
    void savePreferences(const PrintPreferences& preferences) override;
    std::unique_ptr<ChosenPrinter> showPrintDialog(const std::optional<std::string>& printerName,
                                                 bool landscape) override;
    std::optional<PageMetrics> printerMetrics(const std::optional<std::string>& printerName,
                                              bool landscape) override;

    // The chosen printer over a printer the kit opened (a dialog's or a
    // silent one).
    static std::unique_ptr<ChosenPrinter> printerOver(std::shared_ptr<PrinterTarget> printer);

private:
    std::function<HWND()> owner_;
    std::optional<std::string> folder_;
};
