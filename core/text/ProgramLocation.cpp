#include "core/text/ProgramLocation.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

class LinuxProgramLocation final : public ProgramLocation {
public:
    std::optional<std::string> modulePath() const override {
        char buffer[4096];
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
        // readlink adds no terminator. A result that fills the buffer may be cut short, so it is
        // refused.
        if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return std::nullopt;
        return std::string(buffer, static_cast<size_t>(length));
    }

    std::optional<std::string> startName() const override {
        std::ifstream file("/proc/self/cmdline", std::ios::binary);
        const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (line.empty()) return std::nullopt;
        // Arguments in cmdline are separated by NUL, so the first ends at the first NUL. An
        // unreadable file reads as empty and gives nothing.
        return line.substr(0, line.find('\0'));
    }
};

}  // namespace

const ProgramLocation& systemProgramLocation() {
    static const LinuxProgramLocation location;
    return location;
}
