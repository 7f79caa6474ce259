/*
 * Passes bytes to a worker thread with two buffers. read fills filling_. handOn waits until no
 * batch is pending, swaps filling_ into handed_ and sets pending_. run feeds handed_ to the
 * wrapped sink outside the lock. One mutex and one condition variable serve both directions, with
 * pending_ as the handshake.
 */
#include "core/files/BackgroundTextSink.h"

#include <utility>

BackgroundTextSink::BackgroundTextSink(TextSink& sink, std::size_t batchSize)
    : sink_(sink), batchSize_(batchSize), thread_([this] { run(); }) {
    filling_.reserve(batchSize_);
}

BackgroundTextSink::~BackgroundTextSink() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundTextSink::read(std::string_view bytes, std::uint64_t at) {
    // A batch's offset is that of its first byte.
    if (filling_.empty()) fillingAt_ = at;
    filling_.append(bytes);
    if (filling_.size() >= batchSize_) handOn();
}

void BackgroundTextSink::finish() {
    if (!filling_.empty()) handOn();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    // The exchange clears the stored failure, so it is rethrown only once.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BackgroundTextSink::handOn() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !pending_; });
        std::swap(handed_, filling_);
        handedAt_ = fillingAt_;
        pending_ = true;
    }
    changed_.notify_all();
    // After the swap, filling_ holds the buffer the worker has finished with, which is emptied to
    // hold the next batch.
    filling_.clear();
}

void BackgroundTextSink::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        // A batch still pending at shutdown is delivered before the thread returns.
        if (!pending_) return;
        // The other side touches neither `handed_` nor the sink while the
        // batch is pending.
        lock.unlock();
        std::exception_ptr failure;
        try {
            // After a failure, later batches are skipped, but pending_ still clears so that the
            // caller is not left waiting.
            if (!failure_) sink_.read(handed_, handedAt_);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure) failure_ = failure;
        pending_ = false;
        changed_.notify_all();
    }
}
