#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the file dialogs hand to GetOpenFileNameW / GetSaveFileNameW, built
// without Windows so that it can be checked natively.

struct FileFilter {
    std::string name;     // shown in the type list
    std::string pattern;  // for example "*.csv"
};

namespace FileDialogData {

inline constexpr std::size_t fileBufferUnits = 1024;
inline constexpr std::size_t suggestedNameUnits = 1000;

// OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR:
// without the last one a save would move the process's working directory to
// wherever the user saved, and relative paths used later would point there.
inline constexpr std::uint32_t saveFlags = 0x2 | 0x4 | 0x800 | 0x8;
// OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST.
inline constexpr std::uint32_t openFlags = 0x4 | 0x800 | 0x1000;

// Each filter's name, NUL, pattern, NUL, then one more NUL. An empty list
// gives a single NUL.
std::u16string filterText(const std::vector<FileFilter>& filters);

// The zero-filled file-name buffer, starting with at most the first 1000
// units of the suggested name (never half a surrogate pair).
std::vector<char16_t> fileNameBuffer(const std::string& suggestedName);

// The chosen path: the buffer's text up to its first NUL.
std::string chosenPath(const std::vector<char16_t>& buffer);

}  // namespace FileDialogData
