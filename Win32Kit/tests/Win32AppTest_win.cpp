// The message loop, the work queue and window creation, under Wine.
#include "Win32Kit/FramelessWindow.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/Win32App.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr UINT postWork = WM_APP + 1;
constexpr UINT note = WM_APP + 2;

// Records the application messages it is sent; one of them posts a work item.
class LoopWindow : public FramelessWindow {
public:
    std::string log;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == postWork) {
            log += "post;";
            MainThreadQueue::post([this] { log += "work;"; });
            return 0;
        }
        if (message == note) {
            log += "note" + std::to_string(wParam) + ";";
            return 0;
        }
        return FramelessWindow::handleMessage(message, wParam, lParam);
    }
};

class Win32AppTest : public testing::Test {
protected:
    void TearDown() override {
        // Leave nothing queued for the next test.
        MainThreadQueue::drainReady();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};

TEST_F(Win32AppTest, QuitStopsTheLoopBeforeLaterMessagesAndWork) {
    auto window = std::make_shared<LoopWindow>();
    window->setQuitOnClose(false);
    window->create("loop", 200, 100);
    ASSERT_NE(window->hwnd(), nullptr);
    PostMessageW(window->hwnd(), note, 1, 0);
    PostMessageW(window->hwnd(), postWork, 0, 0);
    // PostQuitMessage would only raise a flag that is served once the queue
    // is empty; a posted WM_QUIT keeps its place behind earlier messages.
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
    PostMessageW(window->hwnd(), note, 2, 0);
    Win32App::run();
    // The work item posted while a message was dispatched did not run inside
    // that dispatch, and the loop left before draining it.
    EXPECT_EQ(window->log, "note1;post;");
    MainThreadQueue::drainReady();
    EXPECT_EQ(window->log, "note1;post;work;");
    window->destroy();  // note 2 is dropped by the tear-down
}

TEST_F(Win32AppTest, DelayedItemsRunInOrderAndWakeTheLoop) {
    std::string ran;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration lastAt{};
    MainThreadQueue::postAfter(60ms, [&] {
        ran += "C";
        lastAt = std::chrono::steady_clock::now() - start;
        PostQuitMessage(0);
    });
    MainThreadQueue::postAfter(20ms, [&] { ran += "B"; });
    MainThreadQueue::post([&] { ran += "A"; });
    MainThreadQueue::postAfter(20ms, [&] { ran += "b"; });
    Win32App::run();
    EXPECT_EQ(ran, "ABbC");
    EXPECT_GE(lastAt, 60ms);
}

TEST_F(Win32AppTest, WakeHandleIsSignalledOnlyWhileAnItemIsDue) {
    HANDLE wake = MainThreadQueue::wakeHandle();
    ASSERT_NE(wake, nullptr);
    MainThreadQueue::drainReady();
    // Signalled while idle, the loop would spin instead of waiting.
    EXPECT_EQ(WaitForSingleObject(wake, 0), WAIT_TIMEOUT);
    bool ran = false;
    MainThreadQueue::postAfter(100ms, [&] { ran = true; });
    EXPECT_EQ(WaitForSingleObject(wake, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(wake, 5000), WAIT_OBJECT_0);
    MainThreadQueue::drainReady();
    EXPECT_TRUE(ran);
    EXPECT_EQ(WaitForSingleObject(wake, 0), WAIT_TIMEOUT);
    MainThreadQueue::post([] {});
    EXPECT_EQ(WaitForSingleObject(wake, 1000), WAIT_OBJECT_0);
}

TEST_F(Win32AppTest, AnotherThreadWakesTheWaitingLoop) {
    const DWORD uiThread = GetCurrentThreadId();
    std::atomic<DWORD> ranOn{0};
    std::thread poster([&] {
        std::this_thread::sleep_for(20ms);  // the loop is waiting by now
        MainThreadQueue::post([&] {
            ranOn = GetCurrentThreadId();
            PostQuitMessage(0);
        });
    });
    Win32App::run();
    poster.join();
    EXPECT_EQ(ranOn.load(), uiThread);
}

// A window whose WM_CREATE refuses creation.
class RefusingWindow : public FramelessWindow {
public:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) return -1;
        return FramelessWindow::handleMessage(message, wParam, lParam);
    }
};

TEST_F(Win32AppTest, FailedCreationKeepsNoHandleAndNoListEntry) {
    auto window = std::make_shared<RefusingWindow>();
    const auto before = Win32App::windows().size();
    window->create("refused", 300, 200);
    EXPECT_EQ(window->hwnd(), nullptr);
    EXPECT_EQ(Win32App::windows().size(), before);
    window->setTitle("x");
    window->show();
    window->invalidate();
    window->destroy();
    EXPECT_EQ(window->clientSize().width, 0);
    EXPECT_EQ(window->clientSize().height, 0);
    EXPECT_EQ(window.use_count(), 1);
}

TEST_F(Win32AppTest, ListHoldsTheWindowUntilItsDestroyMessage) {
    auto window = std::make_shared<LoopWindow>();
    window->setQuitOnClose(false);
    window->create("held", 200, 100);
    ASSERT_NE(window->hwnd(), nullptr);
    EXPECT_EQ(window.use_count(), 2);
    std::weak_ptr<LoopWindow> weak = window;
    HWND handle = window->hwnd();
    window.reset();
    ASSERT_FALSE(weak.expired());
    DestroyWindow(handle);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Win32AppTest, ClassIsRegisteredOnceAndForeignWindowsGetDefaults) {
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
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), Window::className, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));

    // Same class, no owner object: every message reaches DefWindowProcW.
    HWND foreign = CreateWindowExW(0, Window::className, L"foreign", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(SendMessageW(foreign, WM_ERASEBKGND, 0, 0), DefWindowProcW(foreign, WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(SendMessageW(foreign, note, 7, 0), 0);
    DestroyWindow(foreign);
    first->setQuitOnClose(false);
    second->setQuitOnClose(false);
    first->destroy();
    second->destroy();
}

TEST_F(Win32AppTest, TitleAndClientSize) {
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

TEST_F(Win32AppTest, AWindowOutlivingItsObjectGetsDefaultHandling) {
    auto object = std::make_shared<LoopWindow>();
    object->Window::create("base", 100, 100, WS_POPUP, 0);
    HWND handle = object->hwnd();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(SendMessageW(handle, note, 3, 0), 0);
    EXPECT_EQ(object->log, "note3;");
    object.reset();
    EXPECT_EQ(GetWindowLongPtrW(handle, GWLP_USERDATA), 0);
    EXPECT_EQ(SendMessageW(handle, note, 4, 0), 0);
    DestroyWindow(handle);
}

TEST(Win32AppDeathTest, WindowCallsOffTheUiThreadStopTheProgram) {
    EXPECT_DEATH(
        {
            Window::registerClass();  // this thread is the UI thread from here on
            std::thread other([] { Window::registerClass(); });
            other.join();
        },
        "off the UI thread");
}

}  // namespace
