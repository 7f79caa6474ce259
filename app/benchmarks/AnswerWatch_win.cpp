#include "app/benchmarks/AnswerWatch_win.h"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto askEvery = std::chrono::milliseconds(50);
// Far beyond any wait worth telling apart; a window that never answers still
// ends the watch.
constexpr UINT answerTimeoutMs = 120'000;

}  // namespace

AnswerWatch::AnswerWatch(HWND window) : window_(window), watcher_([this] { watch(); }) {}

AnswerWatch::~AnswerWatch() { finish(); }

void AnswerWatch::watch() {
    while (!stopping_.load()) {
        const auto asked = Clock::now();
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, answerTimeoutMs, &answer);
        longestSeconds_ = std::max(longestSeconds_, std::chrono::duration<double>(Clock::now() - asked).count());
        std::this_thread::sleep_until(asked + askEvery);
    }
    stopped_.store(true);
}

double AnswerWatch::finish() {
    if (!watcher_.joinable()) return longestSeconds_;
    stopping_.store(true);
    while (!stopped_.load()) {
        MSG message;
        // Only sent messages are answered here; posted ones stay queued.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_SENDMESSAGE, 0);
    }
    watcher_.join();
    return longestSeconds_;
}
