// The message loop and the work queue, under Wine.
#include "Win32Kit/Win32App.h"

#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/tests/LoopWindow.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace std::chrono_literals;

class Win32AppTest : public DrainedLoopTest {};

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

}}  // namespace ZVR_UNIT_ID
