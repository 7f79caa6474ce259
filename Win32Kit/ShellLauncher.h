#pragma once

#include <optional>
#include <string>

// Opens a file or address with the program Windows associates with it.
namespace ShellLauncher {

// The shell's "open" verb; returns once the program has been started (it is
// not waited for). False when the shell could not open it, for example a
// file type without an associated program. UI thread only.
bool open(const std::string& file, const std::optional<std::string>& parameters,
          const std::optional<std::string>& workingFolder);

}  // namespace ShellLauncher
