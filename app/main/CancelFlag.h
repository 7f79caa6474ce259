#pragma once

#include <mutex>

// The cancel flag of one memory download. The UI thread sets it (the cancel
// command, quitting); the download's progress callback reads it on the
// session thread and then tells the session to stop.
class CancelFlag {
public:
    void cancel() {
        std::lock_guard guard(lock_);
        value_ = true;
    }

    bool isCancelled() const {
        std::lock_guard guard(lock_);
        return value_;
    }

private:
    mutable std::mutex lock_;
    bool value_ = false;
};
