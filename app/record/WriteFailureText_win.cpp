/*
 * Builds the in-window text for a failed write from the system's message for the stored error
 * code, trimmed to one line, followed by the error's own description in parentheses. When the
 * system has no text for the code, the description is used alone.
 */
#include "app/record/WriteFailureText.h"

#include <windows.h>

#include "common/Utf.h"

std::string writeFailureText(const AtomicFile::WriteError& error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error.osError), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    // The system's texts end in a line break, which a one-line reason cannot hold.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    if (message.empty()) return error.description();
    return Utf::fromWide(message) + " (" + error.description() + ")";
}
