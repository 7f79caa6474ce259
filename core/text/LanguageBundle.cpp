/*
 * Reads and writes one language file as JSON and compares its strings with the declared keys.
 * decode requires `code` and `name` as strings. It takes `font`, `order` and `strings` only when
 * present and not null, and throws DecodeError on any wrong type or parse failure. The hash mixes
 * every field, so it fits the bundle's equality over the same fields.
 */
#include "core/text/LanguageBundle.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace {

using Json = nlohmann::json;

// A null member counts as absent, so `"font": null` keeps the default.
const Json* member(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string requiredText(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value) throw LanguageBundle::DecodeError{std::string("no \"") + name + "\""};
    if (!value->is_string()) throw LanguageBundle::DecodeError{std::string("\"") + name + "\" is not a string"};
    return value->get<std::string>();
}

// A whole number, also when written with a fraction part of zero (2.0).
std::int64_t wholeNumber(const Json& value) {
    // An unsigned value above INT64_MAX fails the test and falls through to the throw.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bounds are −2^63, included, and 2^63, excluded: the cast is defined only inside
        // them. A fraction part other than zero, NaN or infinity all fail the test.
        if (std::trunc(number) == number && number >= -9.2233720368547758e18 && number < 9.2233720368547758e18)
            return static_cast<std::int64_t>(number);
    }
    // The message names "order", the only member read through this function.
    throw LanguageBundle::DecodeError{"\"order\" is not a whole number"};
}

}  // namespace

LanguageBundle LanguageBundle::decode(std::string_view bytes) {
    Json document;
    try {
        document = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& error) {
        // Any parse error from the library becomes a DecodeError that carries the library's
        // message.
        throw DecodeError{error.what()};
    }
    if (!document.is_object()) throw DecodeError{"not a JSON object"};
    LanguageBundle bundle;
    bundle.code = requiredText(document, "code");
    bundle.name = requiredText(document, "name");
    if (const Json* font = member(document, "font")) {
        if (!font->is_string()) throw DecodeError{"\"font\" is not a string"};
        bundle.font = font->get<std::string>();
    }
    if (const Json* order = member(document, "order")) bundle.order = wholeNumber(*order);
    if (const Json* strings = member(document, "strings")) {
        if (!strings->is_object()) throw DecodeError{"\"strings\" is not an object"};
        for (const auto& [key, text] : strings->items()) {
            if (!text.is_string()) throw DecodeError{"the text of \"" + key + "\" is not a string"};
            // Every text must be a string; the first one that is not stops the whole decode.
            bundle.strings[key] = text.get<std::string>();
        }
    }
    return bundle;
}

// Writes every field, including the defaults that decode would have left unset, indented by two
// spaces.
std::string LanguageBundle::encode() const {
    Json document = Json::object();
    document["code"] = code;
    document["name"] = name;
    document["font"] = font;
    document["order"] = order;
    document["strings"] = strings;
    return document.dump(2);
}

std::vector<StringKey> LanguageBundle::missingKeys() const {
    std::vector<StringKey> missing;
    // Keys come out in the order StringKey::all() gives them.
    for (const StringKey& key : StringKey::all())
        if (!strings.count(key.rawValue)) missing.push_back(key);
    return missing;
}

std::vector<std::string> LanguageBundle::unknownKeys() const {
    std::unordered_set<std::string> declared;
    for (const StringKey& key : StringKey::all()) declared.insert(key.rawValue);
    std::vector<std::string> unknown;
    for (const auto& [key, text] : strings)
        if (!declared.count(key)) unknown.push_back(key);
    return unknown;  // a std::map iterates its keys in ascending order
}

// Mixes each field's hash into the seed in a fixed order: code, name, font, order, then each key
// and its text. Because the strings are a std::map, equal bundles mix their strings in the same
// order and hash alike.
std::size_t std::hash<LanguageBundle>::operator()(const LanguageBundle& bundle) const noexcept {
    std::size_t seed = std::hash<std::string>()(bundle.code);
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<std::string>()(bundle.name));
    mix(std::hash<std::string>()(bundle.font));
    mix(std::hash<std::int64_t>()(bundle.order));
    for (const auto& [key, text] : bundle.strings) {
        mix(std::hash<std::string>()(key));
        mix(std::hash<std::string>()(text));
    }
    return seed;
}
