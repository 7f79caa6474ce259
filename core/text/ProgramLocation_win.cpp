#include <windows.h>

#include <vector>

#include "common/Utf.h"
#include "core/text/ProgramLocation.h"

namespace {

class WindowsProgramLocation final : public ProgramLocation {
public:
    std::optional<std::string> modulePath() const override {
        constexpr DWORD capacity = 32768;
        std::vector<wchar_t> buffer(capacity, L'\0');
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), capacity);
        if (length == 0 || length >= capacity) return std::nullopt;
        return Utf::fromUtf16UntilNul(std::u16string_view(reinterpret_cast<const char16_t*>(buffer.data()), length));
    }

    // The program name ends at the closing quote when it starts with one,
    // else at the first blank: the C runtime's own rule for the first argument.
    std::optional<std::string> startName() const override {
        const wchar_t* line = GetCommandLineW();
        if (!line) return std::nullopt;
        std::wstring name;
        if (*line == L'"') {
            for (++line; *line && *line != L'"'; ++line) name += *line;
        } else {
            for (; *line && *line != L' ' && *line != L'\t'; ++line) name += *line;
        }
        return Utf::fromWide(name);
    }
};

}  // namespace

const ProgramLocation& systemProgramLocation() {
    static const WindowsProgramLocation location;
    return location;
}
