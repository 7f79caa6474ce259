#pragma once

#include "app/paint/DrawTarget.h"
#include "core/ui/PageMetrics.h"
#include "core/ui/PrintJob.h"

#include <string>

// A printer chosen for one job (in the print dialog, or silently): its name,
// its page measures and the job itself. Not the kit's `PrinterTarget` (a
// system printer's device context, which `WindowsPrinter` prints through),
// nor a `DrawTarget` (what a page is drawn on).
class ChosenPrinter {
public:
    // What a job puts on its pages: the report, through the page renderer.
    class Pages {
    public:
        virtual ~Pages() = default;
        // The page of the zero-based index on a canvas on the device, in device pixels.
        virtual void draw(DrawTarget& canvas, int pageIndex) = 0;
    };

    virtual ~ChosenPrinter() = default;
    // Empty when the system named none.
    virtual std::string deviceName() const = 0;
    virtual PageMetrics metrics() const = 0;
    // One job of max(pageCount, 1) pages, each drawn by the pages. The
    // progress hears each page and stops the job when it answers a cancel
    // (PrintJob::perform).
    virtual PrintJob::Outcome print(const std::string& documentName, int pageCount, Pages& pages,
                                    PrintJobProgress& progress) = 0;
};
