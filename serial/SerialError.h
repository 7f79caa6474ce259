#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The error of every transport operation that can fail.
struct SerialError {
    enum class Reason { openFailed, notOpen, writeFailed, readFailed, configFailed };

    Reason reason = Reason::openFailed;
    std::string detail;  // the failing system call, with the port name where there is one
    std::uint32_t osError = 0;  // 0 where there is none

    // For example "openFailed CreateFileW COM7 (os error 2)"; the session
    // shows it as its failed state.
    std::string description() const;

    bool operator==(const SerialError&) const = default;
};

// "openFailed", "notOpen", "writeFailed", "readFailed", "configFailed"
std::string_view rawValue(SerialError::Reason reason);
