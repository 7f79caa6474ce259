#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "serial/SerialError.h"
#include "serial/SerialTransport.h"
#include "serial/tests/FakeTiming.h"

// A transport whose device is a script, on a fake clock: `onWrite` sees every
// written buffer and schedules replies with `deliver`; a read takes what has
// arrived and waits (on the fake clock) for what is due before its deadline.
class ScriptedTransport final : public SerialTransport {
public:
    explicit ScriptedTransport(FakeTiming& clock, std::string name = "SCRIPTED") : clock_(clock), name_(name) {}

    // Called after each successful write, with the bytes written.
    std::function<void(const Bytes&)> onWrite;
    // Errors to throw from the next calls (kept until cleared).
    std::optional<SerialError> openError, writeError, readError;

    std::vector<Bytes> writes;  // in order
    int purges = 0;
    bool opened = false;

    // `bytes` arrive `after` from now; each byte of the chunk at once.
    void deliver(Bytes bytes, std::chrono::milliseconds after = std::chrono::milliseconds{0}) {
        pending_.push_back({clock_.elapsedMs() + after.count(), std::move(bytes)});
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const Chunk& a, const Chunk& b) { return a.at < b.at; });
    }

    // How many of the written buffers equal `bytes`.
    long long countWrites(const Bytes& bytes) const { return std::count(writes.begin(), writes.end(), bytes); }

    std::string portName() const override { return name_; }
    void open() override {
        if (openError) throw *openError;
        opened = true;
    }
    void write(const Bytes& bytes) override {
        if (writeError) throw *writeError;
        writes.push_back(bytes);
        if (onWrite) onWrite(bytes);
    }
    Bytes read(int count, int timeoutMs) override {
        if (readError) throw *readError;
        const long long deadline = clock_.elapsedMs() + timeoutMs;
        Bytes result;
        while (static_cast<int>(result.size()) < count) {
            if (!pending_.empty() && pending_.front().at <= clock_.elapsedMs()) {
                auto& chunk = pending_.front().bytes;
                const auto take = std::min<std::size_t>(chunk.size(), count - result.size());
                result.insert(result.end(), chunk.begin(), chunk.begin() + take);
                chunk.erase(chunk.begin(), chunk.begin() + take);
                if (chunk.empty()) pending_.pop_front();
                continue;
            }
            const long long next = pending_.empty() ? deadline : std::min(deadline, pending_.front().at);
            if (next <= clock_.elapsedMs()) break;
            clock_.advance(std::chrono::milliseconds(next - clock_.elapsedMs()));
        }
        return result;
    }
    // Drops what has arrived; what is still on its way stays.
    void purge() override {
        ++purges;
        while (!pending_.empty() && pending_.front().at <= clock_.elapsedMs()) pending_.pop_front();
    }
    void close() override { opened = false; }

private:
    struct Chunk {
        long long at;
        Bytes bytes;
    };
    FakeTiming& clock_;
    std::string name_;
    std::deque<Chunk> pending_;
};
