#pragma once

#include "serial/SerialTransport.h"

#include <atomic>

// A transport that lends out a port the test owns, so that the test can look
// at the port's log once the borrower is done with it.
class LentTransport final : public SerialTransport {
public:
    explicit LentTransport(SerialTransport& port, std::atomic<int>* closes = nullptr) : port_(port), closes_(closes) {}
    std::string portName() const override { return port_.portName(); }
    void open() override { port_.open(); }
    void write(const Bytes& bytes) override { port_.write(bytes); }
    Bytes read(int count, int timeoutMs) override { return port_.read(count, timeoutMs); }
    void purge() override { port_.purge(); }
    void close() override {
        if (closes_) ++*closes_;
        port_.close();
    }

private:
    SerialTransport& port_;
    std::atomic<int>* closes_;
};
