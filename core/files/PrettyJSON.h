#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

// The pretty-printed JSON of the dataset file: every member and array
// element on its own line, two spaces per level, " : " between a key and its
// value, keys in ascending byte order, slashes unescaped. nlohmann-json reads
// it but prints another layout, so this writer is the program's own.
namespace PrettyJSON {

// A standard exception whose what() is the description.
struct WriteError : std::runtime_error {
    explicit WriteError(std::string detail);
    std::string detail;
    std::string description() const;
};

// The text ends with the closing brace or bracket of the value, without a
// line feed. Throws WriteError for a number that is not finite or a string
// that is not UTF-8, which no reader would take back.
std::string write(const nlohmann::json& value);

// The body of a JSON string: quote and backslash escaped, control
// characters as \b \f \n \r \t or \u00XX, everything else as it is.
std::string escape(std::string_view text);

}  // namespace PrettyJSON
