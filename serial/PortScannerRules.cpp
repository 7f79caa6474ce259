/*
 * Holds the port-list rules that need no Windows call: turning a registry value into a port entry,
 * deriving a name's numeric sort key, and sorting by it. transport wraps a name and config in a
 * new WindowsSerialPort.
 */
#include "serial/PortScanner.h"

#include <algorithm>
#include <limits>

#include "common/Utf.h"
#include "serial/NumericCharacter.h"
#include "serial/WindowsSerialPort.h"

namespace PortScanner {

std::unique_ptr<SerialTransport> transport(const std::string& portName, const SerialConfig& config) {
    return std::make_unique<WindowsSerialPort>(portName, config);
}

std::int64_t portNumber(std::string_view name) {
    const std::u16string units = Utf::toUtf16(name);
    std::size_t start = 0;
    while (start < units.size()) {
        char32_t c = units[start];
        std::size_t width = 1;
        if (c >= 0xD800 && c <= 0xDBFF && start + 1 < units.size() && units[start + 1] >= 0xDC00 &&
            units[start + 1] <= 0xDFFF) {
            // A high and low surrogate pair is tested as one character: 0xD835 followed by 0xDFCE
            // gives 0x1D7CE. A lone surrogate is tested as itself.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[start + 1] - 0xDC00);
            width = 2;
        }
        if (isNumericCharacter(c)) break;
        start += width;
    }
    if (start == units.size()) return 0;
    // The tail reads as a number only when it is plain decimal digits; a
    // superscript or a letter after the digits (COM3A) makes it no number.
    std::int64_t number = 0;
    for (std::size_t i = start; i < units.size(); ++i) {
        // The tail check works on code units, so "COM12" gives 12 while a numeric character
        // outside '0'–'9' gives 0.
        if (units[i] < u'0' || units[i] > u'9') return 0;
        const int digit = units[i] - u'0';
        // Stops before overflow: after 922337203685477580 a digit 7 still fits and gives the int64
        // maximum, while a digit 8 gives 0.
        if (number > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return 0;
        number = number * 10 + digit;
    }
    return number;
}

void sortByPortNumber(std::vector<SerialPortInfo>& ports) {
    std::stable_sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
        // Names without a number all share key 0 and keep the registry's order.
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
    // Data starting with a NUL, or shorter than two bytes, names no port.
    if (name.empty()) return std::nullopt;
    return SerialPortInfo{std::move(name), std::nullopt};
}

}  // namespace PortScanner
