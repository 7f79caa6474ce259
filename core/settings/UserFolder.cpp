/*
 * Picks XDG_CONFIG_HOME, else HOME plus "/.config"; an empty variable counts as unset.
 */
#include "core/settings/UserFolder.h"

#include "common/Environment.h"

std::optional<std::string> perUserDataFolder() {
    if (auto config = Environment::variable("XDG_CONFIG_HOME"); config && !config->empty()) return config;
    if (auto home = Environment::variable("HOME"); home && !home->empty()) return *home + "/.config";
    return std::nullopt;
}
