#pragma once

#include <atomic>
#include <thread>

#include <windows.h>

// How long a window keeps from answering while its thread works: from a
// thread of its own, the watch sends the window WM_NULL every 50 ms through
// SendMessageTimeout, as Windows asks a window before it calls it "not
// responding", and keeps the longest time one message waited for its answer.
// Made and ended on the window's thread.
class AnswerWatch {
public:
    explicit AnswerWatch(HWND window);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // Ends the watch and gives its longest wait in seconds. The window's
    // thread answers the message still waiting first: a join without the
    // pump would wait for a watcher that waits for this thread.
    double finish();

private:
    void watch();

    HWND window_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> stopped_{false};
    double longestSeconds_ = 0;
    std::thread watcher_;
};
