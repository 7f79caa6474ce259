/*
 * Takes the place of the COM port transport where Windows is absent. open always fails with
 * openFailed and fileNotFound, configure, write and read throw notOpen, and purge, close and the
 * destructor do nothing.
 */
#include "serial/WindowsSerialPort.h"

#include "serial/SerialError.h"

// Without Windows there are no COM ports: every port is a missing one.
namespace {
constexpr std::uint32_t fileNotFound = 2;
}

WindowsSerialPort::~WindowsSerialPort() = default;

void WindowsSerialPort::open() {
    throw SerialError{SerialError::Reason::openFailed, "CreateFileW " + portName_, fileNotFound};
}

void WindowsSerialPort::configure() {
    throw SerialError{SerialError::Reason::notOpen, "", 0};
}

void WindowsSerialPort::write(const Bytes&) {
    throw SerialError{SerialError::Reason::notOpen, "", 0};
}

Bytes WindowsSerialPort::read(int, int) {
    throw SerialError{SerialError::Reason::notOpen, "", 0};
}

void WindowsSerialPort::purge() {}

void WindowsSerialPort::close() {}
