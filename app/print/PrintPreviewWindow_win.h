#pragma once

#include "Win32Kit/FramelessWindow.h"
#include "Win32Kit/HAlign.h"
#include "app/print/PrintPreviewController.h"
#include "app/paint/KeptPainter.h"
#include "app/print/PrintPreviewHandle.h"

#include <memory>

// The print preview's system window: a frameless kit window that forwards
// its hooks to the preview controller and paints it. Closing it never ends
// the program. Held by a std::shared_ptr (the kit's window list needs it).
class PrintPreviewWindow : public FramelessWindow,
                           public PrintPreviewHandle,
                           private PrintPreviewController::Host {
public:
    explicit PrintPreviewWindow(std::unique_ptr<PrintPreviewController> preview);
    ~PrintPreviewWindow() override;

    // Makes the window of a preview at its default size and shows it; none
    // when no window could be made.
    static std::shared_ptr<PrintPreviewWindow> open(std::unique_ptr<PrintPreviewController> preview);

    PrintPreviewController& preview() override { return *preview_; }
    void destroy() override;

    int minWidth() const override;
    int minHeight() const override;
    void paint(Canvas& canvas, double width, double height) override;
    std::vector<Rect> paintKept(Canvas& canvas, double width, double height, bool kept) override;
    std::optional<std::string> captionButton(double x, double y) override;
    void mouseDown(double x, double y) override;
    void mouseMove(double x, double y, bool leftButtonDown) override;
    void mouseLeave() override;
    void mouseWheel(double x, double y, double notches) override;
    void keyDown(std::int32_t virtualKey) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void repaint() override;
    void setTitle(const std::string& title) override;
    void destroyWindow() override;
    std::pair<double, double> windowSize() const override;

    std::unique_ptr<PrintPreviewController> preview_;
    KeptPainter painter_;
};
