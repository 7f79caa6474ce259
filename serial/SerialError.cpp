/*
 * Turns a SerialError into text: rawValue names each reason, and description joins that name, the
 * detail and the OS error code.
 */
#include "serial/SerialError.h"

#include "common/Trap.h"

std::string_view rawValue(SerialError::Reason reason) {
    switch (reason) {
    case SerialError::Reason::openFailed: return "openFailed";
    case SerialError::Reason::notOpen: return "notOpen";
    case SerialError::Reason::writeFailed: return "writeFailed";
    case SerialError::Reason::readFailed: return "readFailed";
    case SerialError::Reason::configFailed: return "configFailed";
    }
    // Reached only for a value outside the five enumerators, which goes to trap.
    trap("SerialError::Reason out of range");
}

std::string SerialError::description() const {
    return std::string(rawValue(reason)) + " " + detail + " (os error " + std::to_string(osError) + ")";
}
