#pragma once

#include "Win32Kit/HAlign.h"
#include "Win32Kit/PrinterTarget.h"
#include "Win32Kit/Window.h"
#include "app/print/PrintSystem.h"

#include <memory>
#include <optional>
#include <string>

// The system's printers through the kit's print dialog and print target, and
// the preferences in their file. The print dialog is owned by the owner
// window when one is given: held weakly and asked for its system window when
// the dialog opens, since a record window's printing is made before its
// system window. The folder of the preferences file defaults to the
// program's configuration folder.
class WindowsPrintSystem : public PrintSystem {
public:
    explicit WindowsPrintSystem(std::weak_ptr<const Window> owner = {},
                                std::optional<std::string> folder = std::nullopt)
        : owner_(std::move(owner)), folder_(std::move(folder)) {}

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
    std::weak_ptr<const Window> owner_;
    std::optional<std::string> folder_;
};
