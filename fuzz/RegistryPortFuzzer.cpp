// The port list as read from the registry's serial-port values: each string
// value names a port, read up to its first NUL with ill-formed units
// replaced, and the list sorts by the number at the end of each name.
//
// Input: values one after another, each a type byte (1 is a string value),
// a length byte and that many data bytes (fewer at the end of the input).
#include "common/Utf.h"
#include "fuzz/FuzzCheck.h"
#include "serial/PortScanner.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SerialPortInfo> ports;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint32_t type = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::uint8_t* bytes = data + at + 2;
        at += 2 + length;
        const auto port = PortScanner::portFromRegistryValue(type, bytes, length);
        if (type != PortScanner::registryStringType) FUZZ_CHECK(!port);
        if (!port) continue;
        FUZZ_CHECK(!port->name.empty() && port->name.find('\0') == std::string::npos);
        FUZZ_CHECK(!port->friendlyName);
        // Well-formed UTF-8, of no more scalars than the data holds units.
        const std::u16string units = Utf::toUtf16(port->name);
        FUZZ_CHECK(Utf::fromUtf16(units) == port->name);
        FUZZ_CHECK(units.size() <= length / 2);
        FUZZ_CHECK(PortScanner::portNumber(port->name) >= 0);
        ports.push_back(*port);
    }

    auto sorted = ports;
    PortScanner::sortByPortNumber(sorted);
    FUZZ_CHECK(std::is_sorted(sorted.begin(), sorted.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
        return PortScanner::portNumber(a.name) < PortScanner::portNumber(b.name);
    }));
    FUZZ_CHECK(std::is_permutation(sorted.begin(), sorted.end(), ports.begin(), ports.end()));
    return 0;
}
