#pragma once

#include <optional>
#include <string>

// Where the running program lies, as the system reports it: the seam that
// lets the language-folder and help-folder searches run from a fake folder.
class ProgramLocation {
public:
    virtual ~ProgramLocation() = default;

    // The program file's full path (GetModuleFileNameW); absent when the
    // call fails or the path does not fit its buffer.
    virtual std::optional<std::string> modulePath() const = 0;
    // The first command-line argument, the program's name as started.
    virtual std::optional<std::string> startName() const = 0;

    // The process's source: the system's, unless a test replaced it.
    static const ProgramLocation& current();
    // Installs a stand-in (tests only); null restores the system's. The
    // stand-in must outlive its use.
    static void replace(const ProgramLocation* standIn);
};
