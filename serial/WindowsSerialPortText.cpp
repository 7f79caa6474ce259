/*
 * Holds the constructor and the device control text, which make no system calls. The parity letter
 * is N when parityNone is set and E otherwise.
 */
#include "serial/WindowsSerialPort.h"

WindowsSerialPort::WindowsSerialPort(std::string portName, SerialConfig config)
    : portName_(std::move(portName)), config_(config) {}

std::string WindowsSerialPort::deviceControlText(const SerialConfig& config) {
    return "baud=" + std::to_string(config.baud) + " parity=" + (config.parityNone ? "N" : "E") +
           " data=" + std::to_string(config.dataBits) + " stop=" + std::to_string(config.stopBits);
}
