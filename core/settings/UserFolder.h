#pragma once

#include <optional>
#include <string>

// The platform's folder for per-user application data, in which the program
// may create folders of its own; absent when the platform names none.
std::optional<std::string> perUserDataFolder();
