#pragma once

#include <optional>
#include <string>

// Process environment in UTF-8. On Windows the wide calls are used, so a
// value outside the ANSI code page (a user name in Chinese) survives.
namespace Environment {

// Absent when the variable is not set; an empty value is returned as "".
std::optional<std::string> variable(const std::string& name);

// Sets the variable, or removes it when `value` is absent.
void setVariable(const std::string& name, const std::optional<std::string>& value);

}  // namespace Environment
