#pragma once

#include "app/print/ChosenPrinter.h"
#include "core/print/PrintPreferences.h"
#include "core/ui/PageMetrics.h"

#include <memory>
#include <optional>
#include <string>

// What printing asks of the system: the stored preferences and the printers.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual PrintPreferences loadPreferences() = 0;
    // A failed save is not reported.
    virtual void savePreferences(const PrintPreferences& preferences) = 0;
    // The print dialog preset to the printer (else the default) and the
    // orientation; none when cancelled.
    virtual std::unique_ptr<ChosenPrinter> showPrintDialog(const std::optional<std::string>& printerName,
                                                           bool landscape) = 0;
    // Without a dialog: the named printer's device, else the default one's;
    // none without any printer.
    virtual std::optional<PageMetrics> printerMetrics(const std::optional<std::string>& printerName,
                                                      bool landscape) = 0;
};
