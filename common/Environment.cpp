/*
 * Reads a variable with getenv and copies it out at once; sets it with setenv, replacing any old
 * value, or removes it with unsetenv.
 */
#include "common/Environment.h"

#include <cstdlib>

namespace Environment {

std::optional<std::string> variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

void setVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace Environment
