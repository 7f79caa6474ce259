// Window creation, its class and its procedure, under Wine.
#include "Win32Kit/Window.h"

#include "Win32Kit/Win32App.h"
#include "Win32Kit/tests/LoopWindow.h"

#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

class WindowTest : public DrainedLoopTest {};

// A window whose WM_CREATE refuses creation.
class RefusingWindow : public FramelessWindow {
public:
    // Returning -1 from WM_CREATE makes CreateWindowExW fail, so create() ends with no handle;
    // every other message goes on to the frameless base.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) return -1;
        return FramelessWindow::handleMessage(message, wParam, lParam);
    }
};

TEST_F(WindowTest, FailedCreationKeepsNoHandleAndNoListEntry) {
    auto window = std::make_shared<RefusingWindow>();
    const auto before = Win32App::windows().size();
    window->create("refused", 300, 200);
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_EQ(Win32App::windows().size(), before);
    // Each of these calls runs on an object that has no handle, and the test expects none of them
    // to stop the program and the client size to read zero.
    window->setTitle("x");
    window->show();
    window->invalidate();
    window->destroy();
    EXPECT_EQ(window->clientSize().width, 0);
    EXPECT_EQ(window->clientSize().height, 0);
    // A count of 1 shows that the failed create left no other shared_ptr to the object, in the
    // window list or anywhere else.
    EXPECT_EQ(window.use_count(), 1);
}

TEST_F(WindowTest, ListHoldsTheWindowUntilItsDestroyMessage) {
    auto window = std::make_shared<LoopWindow>();
    window->setQuitOnClose(false);
    window->create("held", 200, 100);
    ASSERT_NE(window->hwnd(), nullptr);
    // The second owner is the entry that Win32App::windows() keeps while the system window exists.
    EXPECT_EQ(window.use_count(), 2);
    std::weak_ptr<LoopWindow> weak = window;
    HWND handle = window->hwnd();
    // Dropping the test's pointer must not end the object: the list still holds it, and the weak
    // pointer expires only once DestroyWindow delivers the destroy message.
    window.reset();
    ASSERT_FALSE(weak.expired());
    DestroyWindow(handle);
    EXPECT_TRUE(weak.expired());
}

TEST_F(WindowTest, ClassIsRegisteredOnceAndForeignWindowsGetDefaults) {
    auto first = std::make_shared<LoopWindow>();
    auto second = std::make_shared<LoopWindow>();
    first->create("one", 200, 100);
    second->create("two", 200, 100);
    ASSERT_NE(first->hwnd(), nullptr);
    ASSERT_NE(second->hwnd(), nullptr);
    wchar_t name[64] = {};
    GetClassNameW(first->hwnd(), name, 64);
    EXPECT_STREQ(name, L"NOVARK_ZVR8_Window");
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    // The second create must have reused the one registered class, whose style asks for redraw on
    // both resizes and for double-click messages.
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), Window::className, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));

    // Same class, no owner object: every message reaches DefWindowProcW.
    HWND foreign = CreateWindowExW(0, Window::className, L"foreign", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(foreign, nullptr);
    // A window made directly from the class has no object behind it, so its answer must match
    // default handling.
    EXPECT_EQ(SendMessageW(foreign, WM_ERASEBKGND, 0, 0), DefWindowProcW(foreign, WM_ERASEBKGND, 0, 0));
    // DefWindowProcW answers 0 to a message it does not know.
    EXPECT_EQ(SendMessageW(foreign, note, 7, 0), 0);
    DestroyWindow(foreign);
    first->setQuitOnClose(false);
    second->setQuitOnClose(false);
    first->destroy();
    second->destroy();
}

TEST_F(WindowTest, TitleAndClientSize) {
    auto window = std::make_shared<LoopWindow>();
    window->setQuitOnClose(false);
    window->create("first", 320, 240);
    window->setTitle("NOVARK ZVR-8 \xE8\xA8\x98\xE9\x8C\x84");
    wchar_t text[64] = {};
    GetWindowTextW(window->hwnd(), text, 64);
    EXPECT_STREQ(text, L"NOVARK ZVR-8 \u8a18\u9304");
    // No frame: the client area is the whole window.
    EXPECT_EQ(window->clientSize().width, 320);
    EXPECT_EQ(window->clientSize().height, 240);
    window->destroy();
    EXPECT_NE(window->hwnd(), nullptr);  // the handle stays stored
}

TEST_F(WindowTest, AWindowOutlivingItsObjectGetsDefaultHandling) {
    auto object = std::make_shared<LoopWindow>();
    // The qualified call runs Window's own create with an explicit style and extended style,
    // skipping any create that a derived class puts over it.
    object->Window::create("base", 100, 100, WS_POPUP, 0);
    HWND handle = object->hwnd();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(SendMessageW(handle, note, 3, 0), 0);
    // The object's procedure ran and logged the note with its wParam of 3.
    EXPECT_EQ(object->log, "note3;");
    object.reset();
    // With its object gone, the still-living window must keep no user data, so its procedure finds
    // no owner and hands the next note to default handling, which returns 0.
    EXPECT_EQ(GetWindowLongPtrW(handle, GWLP_USERDATA), 0);
    EXPECT_EQ(SendMessageW(handle, note, 4, 0), 0);
    DestroyWindow(handle);
}

TEST(WindowDeathTest, WindowCallsOffTheUiThreadStopTheProgram) {
    // EXPECT_DEATH runs the block in a child process, so the thread marked as the UI thread there
    // does not carry over to other tests; a second thread's call must end the program with output
    // containing the given text.
    EXPECT_DEATH(
        {
            Window::registerClass();  // this thread is the UI thread from here on
            std::thread other([] { Window::registerClass(); });
            other.join();
        },
        "off the UI thread");
}

}}  // namespace ZVR_UNIT_ID
