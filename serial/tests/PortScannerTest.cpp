/*
 * Tests how PortScanner turns port names into numbers, sorts ports by those numbers and builds
 * ports from raw registry values, plus the device-control text and unopened transport that
 * WindowsSerialPort produces. The helper utf16le builds registry-style byte blobs one UTF-16 code
 * unit at a time, low byte first. The helper names reduces a port list to its names so whole
 * orderings compare in one assertion.
 */
#include "serial/PortScanner.h"

#include <gtest/gtest.h>

#include "serial/WindowsSerialPort.h"

namespace { namespace ZVR_UNIT_ID {

// Each code unit becomes two bytes, low then high, so u"COM4" gives 8 bytes with no terminating
// zero unless the text holds one.
Bytes utf16le(std::u16string_view text) {
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::vector<std::string> names(const std::vector<SerialPortInfo>& ports) {
    std::vector<std::string> out;
    for (const auto& port : ports) out.push_back(port.name);
    return out;
}

// A number counts only when everything from the first numeric character to the end is decimal
// digits and fits in int64. A trailing letter, a dash, non-decimal numerals or overflow past
// 9223372036854775807 all give 0. Multi-byte letters before the digits do not stop "12" from being
// read.
TEST(PortScanner, PortNumberReadsTheTailFromTheFirstNumericCharacter) {
    struct Case {
        const char* name;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"COM3", 3},
        {"COM10", 10},
        {"COM007", 7},
        {"BTHMODEM", 0},
        {"", 0},
        {"COM3A", 0},
        {"COM1-2", 0},
        {"3", 3},
        {"COM9223372036854775807", 9223372036854775807},
        {"COM9223372036854775808", 0},  // overflow
        {"COM99999999999999999999999", 0},
        {"COM\xC2\xB2", 0},              // superscript two is numeric but not a decimal integer
        {"COM\xE2\x85\xAB" "1", 0},      // Roman numeral twelve comes first
        {"\xE4\xB8\x80" "COM4", 0},      // a Han numeral comes first
        {"\xD0\x9A\xD0\x9E\xD0\x9C" "12", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(PortScanner::portNumber(c.name), c.expected) << c.name;
}

// Ports without a number rank as 0 and come first, keeping their input order (BTHMODEM before X).
// COM3 and USB3 tie at 3 and also keep their input order, so the sort must be stable.
TEST(PortScanner, SortsByNumberAndKeepsTheRegistryOrderOfTies) {
    std::vector<SerialPortInfo> ports{{"COM10", {}}, {"COM3", {}}, {"BTHMODEM", {}}, {"COM1", {}},
                                      {"USB3", {}},  {"X", {}}};
    PortScanner::sortByPortNumber(ports);
    EXPECT_EQ(names(ports), (std::vector<std::string>{"BTHMODEM", "X", "COM1", "COM3", "USB3", "COM10"}));
}

// A port comes only from registryStringType data whose text before the first zero is non-empty. A
// missing terminator, text after the zero and a stray odd byte are all tolerated. A lone surrogate
// is replaced rather than rejected. Other value types give nothing.
TEST(PortScanner, RegistryValuesGiveAPortOnlyForNonEmptyStrings) {
    struct Case {
        const char* what;
        std::uint32_t type;
        Bytes data;
        std::optional<std::string> expected;
    };
    Bytes unterminated = utf16le(u"COM4");
    Bytes withTail = utf16le(std::u16string(u"COM5\0XYZ", 8));
    Bytes odd = utf16le(u"COM6");
    odd.push_back('7');
    const Case cases[] = {
        {"terminated", PortScanner::registryStringType, utf16le(std::u16string(u"COM3\0", 5)), "COM3"},
        {"no terminating zero", PortScanner::registryStringType, unterminated, "COM4"},
        {"text after the zero", PortScanner::registryStringType, withTail, "COM5"},
        {"odd byte count", PortScanner::registryStringType, odd, "COM6"},
        {"lone surrogate", PortScanner::registryStringType, utf16le(u"COM\xD800" u"8"), "COM\xEF\xBF\xBD" "8"},
        {"empty data", PortScanner::registryStringType, Bytes{}, std::nullopt},
        {"only a zero", PortScanner::registryStringType, Bytes{0, 0}, std::nullopt},
        {"REG_DWORD", 4, Bytes{3, 0, 0, 0}, std::nullopt},
        {"REG_EXPAND_SZ", 2, utf16le(u"COM9"), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto port = PortScanner::portFromRegistryValue(c.type, c.data.data(), c.data.size());
        EXPECT_EQ(port ? std::optional(port->name) : std::nullopt, c.expected) << c.what;
        if (port) {
            // Registry values carry only the device name, so no friendly name is filled in here.
            EXPECT_EQ(port->friendlyName, std::nullopt);
        }
    }
    // The byte count bounds the data even where no zero follows in memory.
    const Bytes longer = utf16le(u"COM12345");
    // Eight bytes are four UTF-16 units, so only "COM1" is read although the buffer holds
    // "COM12345".
    EXPECT_EQ(PortScanner::portFromRegistryValue(PortScanner::registryStringType, longer.data(), 8)->name, "COM1");
}

TEST(WindowsSerialPortText, DeviceControlTextNamesEveryLineSetting) {
    // The text lists baud, parity, data bits and stop bits in that order; the default config
    // yields 9600, N, 8, 1.
    EXPECT_EQ(WindowsSerialPort::deviceControlText(SerialConfig()), "baud=9600 parity=N data=8 stop=1");
    EXPECT_EQ(WindowsSerialPort::deviceControlText(SerialConfig(19200, 7, 2, false, std::nullopt, false)),
              "baud=19200 parity=E data=7 stop=2");
}

TEST(PortScanner, TransportIsAnUnopenedPortOfThatName) {
    // The factory must hand back a WindowsSerialPort that is still closed and carries the given
    // config unchanged.
    const auto port = PortScanner::transport("COM9", SerialConfig());
    EXPECT_EQ(port->portName(), "COM9");
    auto* windows = dynamic_cast<WindowsSerialPort*>(port.get());
    ASSERT_NE(windows, nullptr);
    EXPECT_FALSE(windows->isOpen());
    EXPECT_EQ(windows->config(), SerialConfig());
}

}}  // namespace ZVR_UNIT_ID
