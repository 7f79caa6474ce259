#pragma once

#include "app/print/PrintPreviewController.h"
#include "app/print/PrintPreviewLayout.h"

// The system window of a preview at the size it opens at: repaints are
// counted, and a destroy reaches the preview as the window's destruction does.
class PreviewWindowHost : public PrintPreviewController::Host {
public:
    explicit PreviewWindowHost(PrintPreviewController& preview) : preview_(preview) { preview.attach(this); }
    void repaint() override { ++repaints; }
    void setTitle(const std::string&) override {}
    void destroyWindow() override { preview_.windowDestroyed(); }
    std::pair<double, double> windowSize() const override {
        return {PrintPreview::defaultWidth, PrintPreview::defaultHeight};
    }
    int repaints = 0;

private:
    PrintPreviewController& preview_;
};
