/*
 * Connects the Windows frameless window to MainWindowController. Each input hook reads the client
 * size or the modifier keys and forwards them. Each Host operation the controller calls back maps
 * onto a Win32 call or onto the kit window's own methods. Both paint paths draw the same main view
 * from the controller's content with a default palette, and pass the controller's paint caches so
 * the drawing can update them.
 */
#include "app/main/MainWindow_win.h"

#include "Win32Kit/AnsweringWait.h"
#include "app/main/HelpLauncherSystem_win.h"
#include "app/main/MainViewDrawing.h"
#include "app/paint/Palette.h"
#include "common/Utf.h"

MainWindow::MainWindow(AppPreferences prefs, std::optional<std::string> fixedPort)
    : controller_(*this, controlsHost_, filesHost_, pictures_, std::move(prefs), std::move(fixedPort)) {
    // This runs in the constructor body, after every member is built, including measuringTarget_,
    // which is declared after controller_. The pointer therefore refers to a finished object.
    controller_.useMeasurer(&measuringTarget_);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A system clock change is handled here and answered with 0; every other message goes to the
    // kit window.
    if (message == WM_TIMECHANGE) {
        controller_.timeChanged();
        return 0;
    }
    return FramelessWindow::handleMessage(message, wParam, lParam);
}

void MainWindow::paint(Canvas& canvas, double width, double height) {
    CanvasDrawTarget target(canvas);
    // Drawing only reads the content and runs to its end before any input or
    // report can change it, so it draws the window's own value, not a copy.
    MainView::draw(target, width, height, controller_.content(), Palette{}, &controller_.paintCaches());
}

std::vector<Rect> MainWindow::paintKept(Canvas& canvas, double width, double height, bool kept) {
    CanvasDrawTarget target(canvas);
    // The painter decides from `kept` what to redraw and answers the rectangles. The callback
    // draws the full view into whatever target the painter hands it.
    return painter_.paint(target, width, height, kept, [&](DrawTarget& picture) {
        MainView::draw(picture, width, height, controller_.content(), Palette{}, &controller_.paintCaches());
    });
}

std::optional<std::string> MainWindow::captionButton(double x, double y) {
    const auto size = clientSize();
    return controller_.captionButton(x, y, size.width, size.height);
}

void MainWindow::closeRequested() { controller_.closeRequested(); }

LRESULT MainWindow::hitTest(LPARAM lParam) {
    // The kit's own answer is handed to the controller as a FrameHit, and the controller's answer
    // is what Windows receives.
    const auto kitAnswer = static_cast<FrameHit>(FramelessWindow::hitTest(lParam));
    return static_cast<LRESULT>(controller_.frameHit(kitAnswer));
}

void MainWindow::mouseDown(double x, double y) {
    const auto size = clientSize();
    controller_.mouseDown(x, y, size.width, size.height);
}

void MainWindow::mouseMove(double x, double y, bool) {
    const auto size = clientSize();
    controller_.mouseMove(x, y, size.width, size.height);
}

void MainWindow::mouseLeave() { controller_.mouseLeave(); }

std::optional<CursorKind> MainWindow::cursor(double x, double y) {
    const auto size = clientSize();
    return controller_.cursor(x, y, size.width, size.height);
}

void MainWindow::keyDown(std::int32_t virtualKey) {
    // GetKeyState is negative while its key is down, which samples Ctrl and Shift as they were
    // when the message was posted.
    controller_.keyDown({virtualKey, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0});
}

bool MainWindow::sysKeyDown(std::int32_t virtualKey) { return controller_.sysKeyDown(virtualKey); }

bool MainWindow::sysChar(std::int32_t characterCode) { return controller_.sysChar(characterCode); }

bool MainWindow::openWindow(const std::string& title, int width, int height) {
    create(title, width, height);
    // create may fail and leave no handle; then nothing is shown and the caller gets false.
    if (hwnd() == nullptr) return false;
    show();
    return true;
}

// IsWindow also rejects a handle whose window has already been destroyed.
bool MainWindow::hasWindow() const { return hwnd() != nullptr && IsWindow(hwnd()); }

WindowBox MainWindow::box() {
    // Shares the window object's lifetime: the box empties when the window goes.
    return WindowBox{std::shared_ptr<MainWindowController>(shared_from_this(), &controller_)};
}

void MainWindow::destroyWindow() {
    if (hasWindow()) destroy();
}

bool MainWindow::launchHelp(const std::string& languageCode, HelpTopic topic) {
    HelpLauncher& launcher = helpLauncher_ != nullptr ? *helpLauncher_ : processHelpLauncher();
    // The call reports failure only when the launcher opened nothing.
    return launcher.open(languageCode, topic) != HelpLauncher::Opened::nothing;
}

void MainWindow::releaseCapture() { ReleaseCapture(); }

void MainWindow::blockSessionEnd(const std::string& reason) {
    // The shutdown reason is tied to the window handle and converted to UTF-16 for the wide API.
    // Without a window, nothing is blocked.
    if (hasWindow()) ShutdownBlockReasonCreate(hwnd(), Utf::toWide(reason).c_str());
}

void MainWindow::unblockSessionEnd() {
    if (hasWindow()) ShutdownBlockReasonDestroy(hwnd());
}

bool MainWindow::writeUnderWay() const { return AnsweringWait::underWay(); }
