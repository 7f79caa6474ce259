#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringKey.h"

// One language as read from one language file: a UTF-8 JSON object with
// "code", "name", and the optional "font", "order" and "strings".
struct LanguageBundle {
    // The bytes are not a language file; the detail says why.
    struct DecodeError {
        std::string detail;
    };

    static constexpr std::string_view defaultFont = "Segoe UI";
    static constexpr std::int64_t defaultOrder = 1000;

    std::string code;
    std::string name;
    std::string font{defaultFont};
    std::int64_t order = defaultOrder;
    std::map<std::string, std::string> strings;

    // Throws DecodeError for anything but a language file, including a
    // member of the wrong type. An empty code decodes; loading skips it.
    static LanguageBundle decode(std::string_view bytes);
    // All five members, as JSON.
    std::string encode() const;

    // The declared keys without a text here, in the order of StringKey::all.
    std::vector<StringKey> missingKeys() const;
    // The texts here whose key is not declared, sorted.
    std::vector<std::string> unknownKeys() const;

    bool operator==(const LanguageBundle&) const = default;
};

template <>
struct std::hash<LanguageBundle> {
    std::size_t operator()(const LanguageBundle& bundle) const noexcept;
};
