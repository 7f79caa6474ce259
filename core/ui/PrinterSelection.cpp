/*
 * Writes and reads DEVNAMES blocks as little-endian bytes of UTF-16 units. devNames lays out four
 * offsets, an empty driver name, the printer name and an empty output name. deviceName follows the
 * device offset back to that name.
 */
#include "core/ui/PrinterSelection.h"

#include "common/Trap.h"
#include "common/Utf.h"

namespace PrinterSelection {
namespace {

void putUnit(std::vector<std::uint8_t>& bytes, std::size_t index, char16_t unit) {
    bytes[2 * index] = static_cast<std::uint8_t>(unit & 0xFF);
    bytes[2 * index + 1] = static_cast<std::uint8_t>(unit >> 8);
}

char16_t unitAt(const std::uint8_t* block, std::size_t index) {
    return static_cast<char16_t>(block[2 * index] | (block[2 * index + 1] << 8));
}

}  // namespace

std::vector<std::uint8_t> devNames(const std::string& printerName) {
    const std::u16string name = Utf::toUtf16(printerName);
    const std::size_t length = name.size();
    ZVR_REQUIRE(length + 6 <= 0xFFFF, "printer name too long for a DEVNAMES block");
    // The block holds four header units, the driver's NUL at unit 4, the name from unit 5, its
    // NUL, then the output's NUL: length + 7 units. For a two-unit name that is 9 units, or 18
    // bytes.
    std::vector<std::uint8_t> bytes(2 * length + 14, 0);
    putUnit(bytes, 0, 4);                                    // wDriverOffset
    putUnit(bytes, 1, 5);                                    // wDeviceOffset
    putUnit(bytes, 2, static_cast<char16_t>(length + 6));    // wOutputOffset
    putUnit(bytes, 3, 0);                                    // wDefault
    for (std::size_t i = 0; i < length; ++i) putUnit(bytes, 5 + i, name[i]);
    return bytes;
}

std::string deviceName(const std::uint8_t* block, std::size_t size) {
    const std::size_t units = size / 2;
    if (block == nullptr || units < 4) return "";
    std::u16string name;
    // Reading starts at the block's own wDeviceOffset, so blocks with other layouts are read too;
    // an offset at or past the end yields "".
    for (std::size_t i = unitAt(block, 1); i < units; ++i) {
        const char16_t unit = unitAt(block, i);
        if (unit == 0) return Utf::fromUtf16(name);
        name += unit;
    }
    // No terminating NUL inside the block: nothing trustworthy to read.
    return "";
}

}  // namespace PrinterSelection
