#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serial/SerialConfig.h"
#include "serial/SerialPortInfo.h"
#include "serial/SerialTransport.h"

// The serial ports Windows lists under HKLM "HARDWARE\DEVICEMAP\SERIALCOMM",
// and the transport for a named port. The native build lists no ports.
namespace PortScanner {

// Sorted by portNumber, stable. Never fails: an unreadable key gives no
// ports, an enumeration error ends the list early.
std::vector<SerialPortInfo> list();

// A new, unopened WindowsSerialPort.
std::unique_ptr<SerialTransport> transport(const std::string& portName, const SerialConfig& config);

// The sort key: the decimal number from the first numeric character to the
// end of the name. 0 when there is none, when the tail is not a number
// (COM3A), or when it overflows.
std::int64_t portNumber(std::string_view name);

// Ascending by portNumber; ports with the same number keep their order.
void sortByPortNumber(std::vector<SerialPortInfo>& ports);

// The registry type code of a string value (REG_SZ).
inline constexpr std::uint32_t registryStringType = 1;

// The port named by one registry value: only a string value, read as UTF-16
// within `byteCount` up to its first NUL, ill-formed units becoming U+FFFD,
// and not empty. The count bounds the data, never a terminating zero.
std::optional<SerialPortInfo> portFromRegistryValue(std::uint32_t type, const std::uint8_t* data,
                                                    std::size_t byteCount);

}  // namespace PortScanner
