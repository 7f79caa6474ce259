#pragma once

#include "Win32Kit/FramelessWindow.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/KeptPainter.h"
#include "app/record/RecordWindowController.h"

#include <memory>
#include <string>
#include <vector>

// A record window: a frameless kit window that paints the record view from
// its controller's state and hands every hook to the controller. Closing it
// never ends the program. Made after GDI+ has started (its measuring bitmap
// needs it) and always held by a std::shared_ptr.
class RecordWindow : public FramelessWindow, private RecordWindowController::Host {
public:
    RecordWindow(std::vector<RecordView::Item> items, RecordView::Source source, std::int64_t skipped);

    // The window object behind a controller that makeWiredRecordWindow handed out.
    static RecordWindow& of(RecordWindowController& controller);

    RecordWindowController& controller() { return controller_; }

    // Paints the window as a paint would into a bitmap of its client size
    // and writes it as PNG; false without a client area or when the file
    // could not be written.
    bool savePicture(const std::string& path);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int minWidth() const override { return RecordWindowController::minWidth; }
    int minHeight() const override { return RecordWindowController::minHeight; }
    void paint(Canvas& canvas, double width, double height) override;
    std::vector<Rect> paintKept(Canvas& canvas, double width, double height, bool kept) override;
    void mouseDown(double x, double y) override { controller_.mouseDown(x, y); }
    void mouseMove(double x, double y, bool leftButtonDown) override {
        controller_.mouseMove(x, y, leftButtonDown);
    }
    void mouseUp(double x, double y) override { controller_.mouseUp(x, y); }
    void rightMouseDown(double x, double y) override { controller_.rightMouseDown(x, y); }
    void mouseWheel(double x, double y, double notches) override { controller_.mouseWheel(x, y, notches); }
    std::optional<std::string> captionButton(double x, double y) override {
        return controller_.captionButton(x, y);
    }
    void closeRequested() override { controller_.closeRequested(); }
    void charInput(const std::string& text) override { controller_.charInput(text); }
    void keyDown(std::int32_t virtualKey) override { controller_.keyDown(virtualKey); }
    void mouseLeave() override { controller_.mouseLeave(); }
    std::optional<CursorKind> cursor(double x, double y) override { return controller_.cursor(x, y); }
    std::optional<Point> imeCaretPoint() override;
    void imeCommit(const std::string& text) override;
    void imeComposition(const std::string& text) override;

    void setTitle(const std::string& title) override { FramelessWindow::setTitle(title); }

private:
    bool openWindow(const std::string& title, int width, int height) override;
    bool hasWindow() const override;
    void repaint() override { invalidate(); }
    void destroyWindow() override;
    std::pair<double, double> viewSize() const override;
    void post(std::function<void()> item) override;
    void after(double seconds, std::function<void()> item) override;
    void releaseCapture() override { ReleaseCapture(); }
    bool ctrlHeld() const override { return GetKeyState(VK_CONTROL) < 0; }
    bool shiftHeld() const override { return GetKeyState(VK_SHIFT) < 0; }
    TextMeasurer* measurer() override { return &measuringTarget_; }
    std::unique_ptr<RecordSaving::Access> savingAccess() override;

    // Before the controller, which takes the measurer when it is made.
    OffscreenBitmap measuringBitmap_{1, 1};
    CanvasDrawTarget measuringTarget_{measuringBitmap_.canvas()};
    RecordWindowController controller_;
    KeptPainter painter_;
};
