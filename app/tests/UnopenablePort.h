#pragma once

#include "serial/SerialError.h"
#include "serial/SerialTransport.h"

#include <string>

// A port whose open always fails, so that a session on it ends by itself.
class UnopenablePort final : public SerialTransport {
public:
    explicit UnopenablePort(std::string name) : name_(std::move(name)) {}
    std::string portName() const override { return name_; }
    void open() override { throw SerialError{SerialError::Reason::openFailed, "CreateFileW " + name_, 2}; }
    void write(const Bytes&) override {}
    Bytes read(int, int) override { return {}; }
    void purge() override {}
    void close() override {}

private:
    std::string name_;
};
