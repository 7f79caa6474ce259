/*
 * Builds the UTF-16 data handed to the Windows file dialogs and reads back their answer, all
 * without calling Windows.
 */
#include "core/ui/FileDialogData.h"

#include "common/Utf.h"
#include "core/ui/WideText.h"

namespace FileDialogData {

std::u16string filterText(const std::vector<FileFilter>& filters) {
    std::u16string text;
    for (const FileFilter& filter : filters) {
        appendUTF16(filter.name, text);
        text += u'\0';
        appendUTF16(filter.pattern, text);
        text += u'\0';
    }
    // Each pattern already ends in a NUL, so this one makes the closing double NUL of the list.
    text += u'\0';
    return text;
}

std::vector<char16_t> fileNameBuffer(const std::string& suggestedName) {
    std::vector<char16_t> buffer(fileBufferUnits, u'\0');
    // At most 1000 units go into the 1024-unit buffer, so at least 24 NULs always follow the name.
    copyUTF16(utf16Prefix(suggestedNameUnits, suggestedName), buffer);
    return buffer;
}

std::string chosenPath(const std::vector<char16_t>& buffer) {
    return Utf::fromUtf16UntilNul(std::u16string_view(buffer.data(), buffer.size()));
}

}  // namespace FileDialogData
