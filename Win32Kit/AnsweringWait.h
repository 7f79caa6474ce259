#pragma once

#include <functional>

// Long work of the UI thread that must not keep its windows from answering:
// the work runs on a thread of its own while the calling thread waits for
// it, answering every message sent to its windows (Windows calls a window
// that leaves a sent message unanswered for 5 s "not responding") and
// painting them. Posted and input messages, timers and the work queue stay
// queued until the work has ended, so nothing the user does meanwhile runs in
// the middle of it, and all of it runs afterwards in its order.
//
// A sent message may still change what the UI thread holds, so the work must
// read only what no message handler changes: a copy taken before.
namespace AnsweringWait {

// Returns when the work has ended; what it threw is thrown here, the same
// exception. Without a thread to spare the work runs on this one.
void run(const std::function<void()>& work);

// True on a thread that is waiting for work: a close sent to one of its
// windows meanwhile is put off until the work has ended, since the window's
// caller is still on the stack below the wait.
bool underWay();

// Waits, answering as run does, until every work this thread waits for has
// ended. The end of the Windows session calls it: once that message is
// answered the process may be ended, and a write cut off there leaves its
// temporary file instead of the file the user asked for.
void finishUnderWay();

// The messages that must not run in the middle of the work when another
// program sends them: input (keys, characters, mouse buttons, the wheel),
// commands and the close. Posted, they wait in the queue anyway; sent, they
// are put off until the work has ended, so that what the work marks as done
// (a record saved) is what it did, and no window goes from under its caller.
bool putsOff(unsigned message);

}  // namespace AnsweringWait
