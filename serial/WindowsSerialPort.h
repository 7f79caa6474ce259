#pragma once

#include <string>

#include "serial/SerialConfig.h"
#include "serial/SerialTransport.h"

// The transport over a Windows COM port. In the native build there is no such
// port: open fails as for a missing device (openFailed, os error 2).
class WindowsSerialPort final : public SerialTransport {
public:
    // Stores both; nothing is opened.
    WindowsSerialPort(std::string portName, SerialConfig config);
    // Closes the handle when one is held.
    ~WindowsSerialPort() override;

    std::string portName() const override { return portName_; }
    const SerialConfig& config() const { return config_; }
    bool isOpen() const { return handle_ != nullptr; }

    // Opens "\\.\" + the port name and configures it; a failed configuration
    // closes the handle again and rethrows. Callers open a port once.
    void open() override;
    // The count the system reports written is not examined: under Wine it
    // can be 0 although the bytes went out.
    void write(const Bytes& bytes) override;
    // Reads until `count` bytes are in or the steady deadline has passed; one
    // ReadFile returns within about 60 ms, so a read may end up to that much
    // after the deadline, and with count > 0 it always makes one call.
    Bytes read(int count, int timeoutMs) override;
    void purge() override;
    void close() override;

    // The BuildCommDCBW text, "baud=9600 parity=N data=8 stop=1" for 9600 8N1.
    static std::string deviceControlText(const SerialConfig& config);

private:
    void configure();

    std::string portName_;
    SerialConfig config_;
    void* handle_ = nullptr;  // a Win32 HANDLE; never INVALID_HANDLE_VALUE
};
