#include "serial/WindowsSerialPort.h"

#include <windows.h>

#include <chrono>
#include <limits>

#include "common/Trap.h"
#include "common/Utf.h"
#include "serial/SerialError.h"

namespace {

// One ReadFile returns once a gap of 50 ms follows a byte, or after 60 ms in
// all; a write gives up after 200 ms.
constexpr COMMTIMEOUTS portTimeouts{50, 0, 60, 0, 200};

static_assert(sizeof(DCB) == 28, "GetCommState expects the 28-byte DCB");

[[noreturn]] void failWithLastError(SerialError::Reason reason, std::string detail) {
    const DWORD code = GetLastError();
    throw SerialError{reason, std::move(detail), code};
}

[[noreturn]] void failNotOpen() {
    throw SerialError{SerialError::Reason::notOpen, "", 0};
}

}  // namespace

WindowsSerialPort::~WindowsSerialPort() {
    close();
}

void WindowsSerialPort::open() {
    const std::wstring path = Utf::toWide("\\\\.\\" + portName_);
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        failWithLastError(SerialError::Reason::openFailed, "CreateFileW " + portName_);
    handle_ = handle;
    try {
        configure();
    } catch (...) {
        close();
        throw;
    }
}

void WindowsSerialPort::configure() {
    if (!handle_) failNotOpen();
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    if (!GetCommState(handle_, &dcb)) failWithLastError(SerialError::Reason::configFailed, "GetCommState");
    const std::wstring text = Utf::toWide(deviceControlText(config_));
    if (!BuildCommDCBW(text.c_str(), &dcb)) failWithLastError(SerialError::Reason::configFailed, "BuildCommDCBW");
    // Flow control is cleared here because Wine's BuildCommDCBW keeps what the
    // tty had: with XON/XOFF on, the line swallows every 0x11 and 0x13 in a
    // frame or memory block. Windows' own BuildCommDCB clears it anyway.
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    // A driver left with NUL stripping or error replacement on would drop the
    // 0x00 bytes of a memory block or change bytes, and its checksum fails.
    dcb.fNull = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fBinary = TRUE;
    if (!SetCommState(handle_, &dcb)) failWithLastError(SerialError::Reason::configFailed, "SetCommState");
    COMMTIMEOUTS timeouts = portTimeouts;
    if (!SetCommTimeouts(handle_, &timeouts))
        failWithLastError(SerialError::Reason::configFailed, "SetCommTimeouts");
    // A missing line (or a pseudo-terminal) refuses these; that is no reason
    // to give up the port.
    if (config_.dtr) EscapeCommFunction(handle_, *config_.dtr ? SETDTR : CLRDTR);
    if (config_.rts) EscapeCommFunction(handle_, *config_.rts ? SETRTS : CLRRTS);
    PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
}

void WindowsSerialPort::write(const Bytes& bytes) {
    if (!handle_) failNotOpen();
    ZVR_REQUIRE(bytes.size() <= std::numeric_limits<DWORD>::max(), "WindowsSerialPort::write: too many bytes");
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        failWithLastError(SerialError::Reason::writeFailed, "WriteFile");
}

Bytes WindowsSerialPort::read(int count, int timeoutMs) {
    if (!handle_) failNotOpen();
    ZVR_REQUIRE(count >= 0, "WindowsSerialPort::read: negative count");
    // A steady deadline, so that a change of the system time cannot stretch
    // or cut a read short.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Bytes result;
    Bytes scratch(static_cast<std::size_t>(count));
    while (result.size() < static_cast<std::size_t>(count)) {
        DWORD received = 0;
        const auto wanted = static_cast<DWORD>(count - result.size());
        if (!ReadFile(handle_, scratch.data(), wanted, &received, nullptr))
            failWithLastError(SerialError::Reason::readFailed, "ReadFile");
        result.insert(result.end(), scratch.begin(), scratch.begin() + std::min(received, wanted));
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return result;
}

void WindowsSerialPort::purge() {
    if (handle_) PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
}

void WindowsSerialPort::close() {
    if (!handle_) return;
    CloseHandle(handle_);
    handle_ = nullptr;
}
