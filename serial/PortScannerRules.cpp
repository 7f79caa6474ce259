#include "serial/PortScanner.h"

#include <algorithm>
#include <limits>

#include "common/Utf.h"
#include "serial/WindowsSerialPort.h"

namespace PortScanner {

std::unique_ptr<SerialTransport> transport(const std::string& portName, const SerialConfig& config) {
    return std::make_unique<WindowsSerialPort>(portName, config);
}

std::int64_t portNumber(std::string_view name) {
    // TODO numeric
    const auto start = std::find_if(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (start == name.end()) return 0;
    std::int64_t number = 0;
    for (auto it = start; it != name.end(); ++it) {
        if (*it < '0' || *it > '9') return 0;
        const int digit = *it - '0';
        if (number > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return 0;
        number = number * 10 + digit;
    }
    return number;
}

void sortByPortNumber(std::vector<SerialPortInfo>& ports) {
    std::stable_sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
        return portNumber(a.name) < portNumber(b.name);
    });
}

std::optional<SerialPortInfo> portFromRegistryValue(std::uint32_t type, const std::uint8_t* data,
                                                    std::size_t byteCount) {
    if (type != registryStringType) return std::nullopt;
    std::u16string units;
    units.reserve(byteCount / 2);
    // An odd last byte is half a unit and is dropped.
    for (std::size_t i = 0; i + 1 < byteCount; i += 2) units.push_back(char16_t(data[i] | (data[i + 1] << 8)));
    std::string name = Utf::fromUtf16UntilNul(units);
    if (name.empty()) return std::nullopt;
    return SerialPortInfo{std::move(name), std::nullopt};
}

}  // namespace PortScanner
