#include "Win32Kit/AnsweringWait.h"

#include <process.h>
#include <windows.h>

#include <exception>
#include <vector>

namespace AnsweringWait {

namespace {

// Windows also calls a thread hung that has not looked at its queue for 5 s
// while input waits there, so the wait looks at least this often.
constexpr DWORD lookEveryMs = 250;

// The threads of the works this thread waits for, the innermost last.
thread_local std::vector<HANDLE> works;

struct Job {
    const std::function<void()>& work;
    std::exception_ptr thrown;
};

unsigned __stdcall runJob(void* argument) {
    Job& job = *static_cast<Job*>(argument);
    try {
        job.work();
    } catch (...) {
        job.thrown = std::current_exception();
    }
    return 0;
}

void answerUntilEnded(HANDLE thread) {
    for (;;) {
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &thread, lookEveryMs, QS_SENDMESSAGE | QS_PAINT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) return;
        if (woke == WAIT_FAILED) break;
        MSG message;
        // A look at the queue answers what was sent to this thread's
        // windows; what was posted stays where it is.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        // One paint a turn: the thread's end is seen between them even
        // beside a window that never validates.
        if (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&message);
    }
    WaitForSingleObject(thread, INFINITE);
}

}  // namespace

void run(const std::function<void()>& work) {
    Job job{work, nullptr};
    const auto thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &runJob, &job, 0, nullptr));
    if (thread == nullptr) {
        work();
        return;
    }
    works.push_back(thread);
    answerUntilEnded(thread);
    works.pop_back();
    CloseHandle(thread);
    if (job.thrown) std::rethrow_exception(job.thrown);
}

bool underWay() {
    return !works.empty();
}

void finishUnderWay() {
    // A wait begun by a handler meanwhile ends before we get back here; the
    // outer works' callers lie below us on the stack and keep theirs open.
    for (std::size_t i = works.size(); i > 0; --i) answerUntilEnded(works[i - 1]);
}

bool putsOff(unsigned message) {
    const bool keyOrCharacter = message >= WM_KEYFIRST && message <= WM_KEYLAST;
    // Mouse moves only hover: no drag runs during a work, whose command gave
    // the capture up first.
    const bool buttonOrWheel = message > WM_MOUSEMOVE && message <= WM_MOUSELAST;
    return keyOrCharacter || buttonOrWheel || message == WM_COMMAND || message == WM_SYSCOMMAND ||
           message == WM_CLOSE;
}

}  // namespace AnsweringWait
