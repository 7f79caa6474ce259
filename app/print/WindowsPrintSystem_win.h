#pragma once

#include "Win32Kit/PrinterTarget.h"
#include "Win32Kit/HAlign.h"
#include "app/print/RecordPrinting.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

// The system's printers through the kit's print dialog and print target, and
// the preferences in their file. `owner` owns the print dialog; the folder of
// the preferences file defaults to the program's configuration folder.
class WindowsPrintSystem : public PrintSystem {
public:
    explicit WindowsPrintSystem(HWND owner = nullptr, std::optional<std::string> folder = std::nullopt)
        : owner_(owner), folder_(std::move(folder)) {}

    void setOwner(HWND owner) { owner_ = owner; }

    PrintPreferences loadPreferences() override;
    void savePreferences(const PrintPreferences& preferences) override;
    std::unique_ptr<PrintTarget> showPrintDialog(const std::optional<std::string>& printerName,
                                                 bool landscape) override;
    std::optional<PageMetrics> printerMetrics(const std::optional<std::string>& printerName,
                                              bool landscape) override;

    // A target over a printer the kit opened (a dialog's or a silent one).
    static std::unique_ptr<PrintTarget> targetOver(std::shared_ptr<PrinterTarget> printer);

private:
    HWND owner_;
    std::optional<std::string> folder_;
};
