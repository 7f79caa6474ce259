#pragma once

#include "app/print/PrintPreviewController.h"

// An open print preview window as its record window keeps it.
class PrintPreviewHandle {
public:
    virtual ~PrintPreviewHandle() = default;
    virtual PrintPreviewController& preview() = 0;
    // Destroys the system window; the preview tells its owner of the close during it.
    virtual void destroy() = 0;
};
