/*
 * Wraps each work item in a closure that holds the window weakly and runs the item only if the
 * window object can still be locked. post, after and queue each hand such a closure to
 * MainThreadQueue, and after first turns its seconds into a delay with WorkSchedule::delayOf.
 */
#include "Win32Kit/WindowWork.h"

#include "Win32Kit/MainThreadQueue.h"
#include "core/ui/WorkSchedule.h"

namespace WindowWork {

namespace {

std::function<void()> whileAlive(std::weak_ptr<const Window> window, std::function<void()> item) {
    return [window = std::move(window), item = std::move(item)] {
        // The locked pointer keeps the window alive for the whole call, even if the item drops
        // every other reference to it.
        if (auto alive = window.lock()) item();
    };
}

}  // namespace

void post(const Window& window, std::function<void()> item) {
    MainThreadQueue::post(whileAlive(window.weak_from_this(), std::move(item)));
}

void after(const Window& window, double seconds, std::function<void()> item) {
    MainThreadQueue::postAfter(WorkSchedule::delayOf(seconds), whileAlive(window.weak_from_this(), std::move(item)));
}

Queue queue(const Window& window) {
    return [window = window.weak_from_this()](std::function<void()> unit) {
        MainThreadQueue::post(whileAlive(window, std::move(unit)));
    };
}

}  // namespace WindowWork
