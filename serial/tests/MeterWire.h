#pragma once

#include "core/meter/CommandFrame.h"
#include "serial/MeterTiming.h"
#include "serial/SerialError.h"
#include "serial/SerialTransport.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The line between the code under test and a meter (usually a
// SimulatedMeter): it logs every purge, write and read, and can fault the
// line the way real adapters and meters do: silence, reads that fail at once,
// a meter that takes only frames of another length, replies changed in flight.
class MeterWire final : public SerialTransport {
public:
    enum class Op { purge, write, read };
    struct Event {
        Op op;
        Bytes bytes;  // written, or read
        int count = 0;      // of a read: the bytes asked for
        int timeoutMs = 0;  // of a read
    };

    explicit MeterWire(std::shared_ptr<SerialTransport> meter) : meter_(std::move(meter)) {}

    // Faults, changed only on the thread that uses the wire.
    bool silent = false;        // the meter hears nothing and says nothing
    bool readsFail = false;     // every read throws at once, like an unplugged adapter
    std::optional<int> acceptedLength;  // frames of any other length go unheard
    int meterLength = CommandFrame::defaultLength;  // frame length the meter itself parses
    // When set, a read that gets fewer bytes than asked for waits out its
    // time-out on this clock, as a real port does.
    MeterTiming* timing = nullptr;
    // Called with every non-empty reply and the count of replies before it.
    std::function<void(Bytes& reply, int index)> tamper;

    std::string portName() const override { return meter_->portName(); }
    void open() override {
        ++opens_;
        meter_->open();
    }
    void close() override {
        ++closes_;
        meter_->close();
    }
    // How often the code under test opened and closed the line.
    int opens() const { return opens_; }
    int closes() const { return closes_; }

    void purge() override {
        log({Op::purge, {}});
        meter_->purge();
    }

    void write(const Bytes& bytes) override {
        log({Op::write, bytes});
        if (silent) return;
        if (acceptedLength) {
            if (static_cast<int>(bytes.size()) != *acceptedLength) return;
            const auto letter = CommandFrame::parse(bytes, *acceptedLength);
            if (letter && *acceptedLength != meterLength) {
                meter_->write(CommandFrame::build(*letter, meterLength));
                return;
            }
        }
        meter_->write(bytes);
    }

    Bytes read(int count, int timeoutMs) override {
        if (readsFail) throw SerialError{SerialError::Reason::readFailed, "ReadFile", 22};
        Bytes reply = meter_->read(count, timeoutMs);
        if (silent) reply.clear();
        if (!reply.empty() && tamper) tamper(reply, replies_++);
        log({Op::read, reply, count, timeoutMs});
        if (timing && static_cast<int>(reply.size()) < count) timing->sleep(std::chrono::milliseconds(timeoutMs));
        return reply;
    }

    std::vector<Event> events() const {
        std::lock_guard guard(lock_);
        return events_;
    }

    // The command letters written, in order ('\0' for bytes that are no frame).
    std::string letters(int frameLength = CommandFrame::defaultLength) const {
        std::string out;
        for (const auto& e : events()) {
            if (e.op != Op::write) continue;
            const auto letter = CommandFrame::parse(e.bytes, frameLength);
            out += letter ? static_cast<char>(*letter) : '\0';
        }
        return out;
    }

private:
    void log(Event event) {
        std::lock_guard guard(lock_);
        events_.push_back(std::move(event));
    }

    std::shared_ptr<SerialTransport> meter_;
    mutable std::mutex lock_;
    std::vector<Event> events_;
    int replies_ = 0;
    std::atomic<int> opens_{0};
    std::atomic<int> closes_{0};
};
