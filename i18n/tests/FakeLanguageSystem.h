/*
 * Lets tests set each system answer directly. Every field starts absent or empty, and each query
 * returns its own field, so a test can change one field at a time to walk the fallback order.
 */
#pragma once

#include "i18n/LanguageSystem.h"

// Answers every system query from its fields.
struct FakeLanguageSystem final : LanguageSystem {
    std::optional<std::string> uiLanguage;
    std::vector<std::string> preferred;
    std::optional<std::string> geoName;
    std::optional<std::string> nation;
    std::vector<std::string> platform;

    std::optional<std::string> defaultUILanguage() const override { return uiLanguage; }
    std::vector<std::string> preferredUILanguages() const override { return preferred; }
    std::optional<std::string> defaultGeoName() const override { return geoName; }
    std::optional<std::string> nationCode() const override { return nation; }
    std::vector<std::string> platformPreferredLanguages() const override { return platform; }
};
