#pragma once

#include "common/Environment.h"

#include <optional>
#include <string>
#include <utility>

// Puts an environment variable back as it was when the test ends.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::string name) : name_(std::move(name)), saved_(Environment::variable(name_)) {}
    ~EnvironmentGuard() { Environment::setVariable(name_, saved_); }

private:
    std::string name_;
    std::optional<std::string> saved_;
};
