// Work beside a window that keeps answering, under Wine.
#include "Win32Kit/AnsweringWait.h"

#include "Win32Kit/tests/LoopWindow.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class AnsweringWaitTest : public DrainedLoopTest {};

// Counts its paints for a thread that watches it.
class PaintCountingWindow : public LoopWindow {
public:
    std::atomic<int> paints{0};
    void handlePaint() override {
        ++paints;
        LoopWindow::handlePaint();
    }
};

// A manual-reset event whose wait gives up after a while, so that a fault
// fails the test instead of hanging it.
class Signal {
public:
    Signal() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Signal() { CloseHandle(event_); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    void set() { SetEvent(event_); }
    bool waitFor(std::chrono::milliseconds span) {
        return WaitForSingleObject(event_, static_cast<DWORD>(span.count())) == WAIT_OBJECT_0;
    }

private:
    HANDLE event_;
};

// While the work waits, another thread asks the window for an answer as
// Windows does before it calls it "not responding", has it repainted and
// posts it a message: the answer and the paint come at once, the posted
// message only after the work, from the loop.
TEST_F(AnsweringWaitTest, TheWindowAnswersAndPaintsWhileTheWorkRunsAndPostedMessagesWaitForItsEnd) {
    auto window = std::make_shared<PaintCountingWindow>();
    window->setQuitOnClose(false);
    window->create("answering", 200, 100);
    ASSERT_NE(window->hwnd(), nullptr);
    window->show();
    const HWND handle = window->hwnd();

    Signal started, released;
    std::atomic<bool> answered{false}, painted{false};
    std::atomic<double> answerSeconds{-1};
    std::thread watcher([&] {
        if (!started.waitFor(5s)) return;
        const int paintsBefore = window->paints;
        InvalidateRect(handle, nullptr, FALSE);
        const auto asked = Clock::now();
        DWORD_PTR answer = 0;
        answered = SendMessageTimeoutW(handle, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer) != 0;
        answerSeconds = std::chrono::duration<double>(Clock::now() - asked).count();
        for (const auto until = Clock::now() + 1s; !painted && Clock::now() < until;) {
            painted = window->paints > paintsBefore;
            std::this_thread::sleep_for(5ms);
        }
        PostMessageW(handle, note, 1, 0);
        // A wait that ran posted messages would have run the note by the
        // time this is answered.
        SendMessageTimeoutW(handle, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer);
        released.set();
    });
    DWORD workThread = 0;
    bool releasedInTime = false;
    AnsweringWait::run([&] {
        workThread = GetCurrentThreadId();
        started.set();
        releasedInTime = released.waitFor(10s);
        std::this_thread::sleep_for(100ms);  // and a little more work after it
    });
    watcher.join();

    EXPECT_NE(workThread, GetCurrentThreadId());
    EXPECT_TRUE(releasedInTime);
    EXPECT_TRUE(answered.load()) << "the window kept from answering for a second";
    EXPECT_LT(answerSeconds.load(), 1.0);
    EXPECT_TRUE(painted.load());
    EXPECT_EQ(window->log, "") << "the posted message ran in the middle of the work";
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(window->log, "note1;");
    window->destroy();
}

// Logs the closes asked of it instead of closing.
class CloseLoggingWindow : public LoopWindow {
public:
    void closeRequested() override { log += "close;"; }
};

// Another program's close, sent while a save waits for its writer, would
// destroy the window under the save: it is asked again after the work.
// Runs a work while another thread sends the window what `send` sends, and
// answers what the window's log held when the work ended.
std::string logAtTheWorksEnd(LoopWindow& window, const std::function<void(HWND)>& send) {
    Signal started, released;
    std::thread sender([&, handle = window.hwnd()] {
        if (!started.waitFor(5s)) return;
        send(handle);
        released.set();
    });
    AnsweringWait::run([&] {
        started.set();
        released.waitFor(10s);
    });
    std::string logged = window.log;
    sender.join();
    return logged;
}

TEST_F(AnsweringWaitTest, ACloseSentDuringTheWorkComesAfterIt) {
    auto window = std::make_shared<CloseLoggingWindow>();
    window->setQuitOnClose(false);
    window->create("closing", 200, 100);
    ASSERT_NE(window->hwnd(), nullptr);

    std::atomic<bool> answered{false};
    const std::string logDuringTheWork = logAtTheWorksEnd(*window, [&](HWND handle) {
        DWORD_PTR answer = 0;
        answered = SendMessageTimeoutW(handle, WM_CLOSE, 0, 0, SMTO_NORMAL, 1000, &answer) != 0;
    });

    EXPECT_TRUE(answered.load());
    EXPECT_FALSE(AnsweringWait::underWay());
    EXPECT_EQ(logDuringTheWork, "") << "the window closed in the middle of the work";
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(window->log, "close;");
    window->destroy();
}

// Logs the input it is handed, and the closes asked of it; a double click
// reaches its own message hook first, as a record window's does.
class InputLoggingWindow : public CloseLoggingWindow {
public:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDBLCLK) log += "double;";
        return CloseLoggingWindow::handleMessage(message, wParam, lParam);
    }
    void keyDown(std::int32_t key) override { log += "key" + std::to_string(key) + ";"; }
    void charInput(const std::string& text) override { log += "char" + text + ";"; }
    void mouseDown(double, double) override { log += "down;"; }
    void mouseWheel(double, double, double) override { log += "wheel;"; }
};

// Input another program sends during the work would change what the work
// then marks as done: it waits like posted input and comes after the work,
// in the order sent, and a key stays a key (no character is made of it).
// A message that is no input is answered at once.
TEST_F(AnsweringWaitTest, InputSentDuringTheWorkComesAfterItInItsOrder) {
    auto window = std::make_shared<InputLoggingWindow>();
    window->setQuitOnClose(false);
    window->create("input", 200, 100);
    ASSERT_NE(window->hwnd(), nullptr);

    const std::string logDuringTheWork = logAtTheWorksEnd(*window, [](HWND handle) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(handle, WM_KEYDOWN, 'A', 1, SMTO_NORMAL, 1000, &answer);
        SendMessageTimeoutW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 60), SMTO_NORMAL, 1000, &answer);
        SendMessageTimeoutW(handle, WM_LBUTTONUP, 0, MAKELPARAM(20, 60), SMTO_NORMAL, 1000, &answer);
        SendMessageTimeoutW(handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(20, 60), SMTO_NORMAL, 1000,
                            &answer);
        SendMessageTimeoutW(handle, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 60), SMTO_NORMAL, 1000, &answer);
        SendMessageTimeoutW(handle, note, 7, 0, SMTO_NORMAL, 1000, &answer);
        SendMessageTimeoutW(handle, WM_CLOSE, 0, 0, SMTO_NORMAL, 1000, &answer);
    });

    EXPECT_EQ(logDuringTheWork, "note7;") << "input ran in the middle of the work";
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    EXPECT_EQ(window->log, "note7;key65;down;wheel;double;down;close;");
    window->destroy();
}

struct Refusal : std::runtime_error {
    Refusal(const char* text, int code) : std::runtime_error(text), code(code) {}
    int code;
};

// The work's own exception object reaches the caller, a standard one or any
// other value.
TEST_F(AnsweringWaitTest, WhatTheWorkThrowsArrivesAsThrown) {
    const void* thrown = nullptr;
    try {
        AnsweringWait::run([&] {
            try {
                throw Refusal("the disk is full", 112);
            } catch (const Refusal& refusal) {
                thrown = &refusal;
                throw;
            }
        });
        ADD_FAILURE() << "nothing arrived";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(&refusal, thrown);
        EXPECT_STREQ(refusal.what(), "the disk is full");
        EXPECT_EQ(refusal.code, 112);
    }

    try {
        AnsweringWait::run([] { throw 7; });
        ADD_FAILURE() << "nothing arrived";
    } catch (int value) {
        EXPECT_EQ(value, 7);
    }

    int ran = 0;
    AnsweringWait::run([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

}}  // namespace ZVR_UNIT_ID
