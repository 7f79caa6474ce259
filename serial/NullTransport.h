#pragma once

#include "serial/MeterTiming.h"
#include "serial/SerialTransport.h"

// A transport without a device: every read waits out its time-out and
// returns nothing. It never fails.
class NullTransport final : public SerialTransport {
public:
    explicit NullTransport(MeterTiming& timing = MeterTiming::system()) : timing_(&timing) {}

    std::string portName() const override { return "NO-SERIAL-PORT"; }
    void open() override {}
    void write(const Bytes&) override {}
    Bytes read(int count, int timeoutMs) override;
    void purge() override {}
    void close() override {}

private:
    MeterTiming* timing_;
};
