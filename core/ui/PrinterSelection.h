#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The printer selection data that presets the print dialog.
namespace PrinterSelection {

// DMORIENT_LANDSCAPE / DMORIENT_PORTRAIT, with DM_ORIENTATION in dmFields.
inline constexpr std::uint32_t orientationField = 1;
inline constexpr short orientationFor(bool landscape) { return landscape ? 2 : 1; }

// The bytes of a DEVNAMES block naming a printer, with empty driver and output
// names; offsets count UTF-16 units from the start of the block. A name too
// long for the 16-bit offsets is a programming error.
std::vector<std::uint8_t> devNames(const std::string& printerName);

// The device name a DEVNAMES block holds: the text at wDeviceOffset up to its
// NUL, or "" when the block is too short for it.
std::string deviceName(const std::uint8_t* block, std::size_t size);

}  // namespace PrinterSelection
