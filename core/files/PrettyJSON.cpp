#include "core/files/PrettyJSON.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned codePoint = 0;
        if ((byte & 0xE0) == 0xC0) length = 2, codePoint = byte & 0x1F;
        else if ((byte & 0xF0) == 0xE0) length = 3, codePoint = byte & 0x0F;
        else if ((byte & 0xF8) == 0xF0) length = 4, codePoint = byte & 0x07;
        else return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        static constexpr unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void writeString(std::string& out, std::string_view text) {
    if (!isUtf8(text)) throw PrettyJSON::WriteError{"a string is not UTF-8"};
    out += '"';
    out += PrettyJSON::escape(text);
    out += '"';
}

void writeDouble(std::string& out, double number) {
    if (!std::isfinite(number)) throw PrettyJSON::WriteError{"a number is not finite"};
    char buffer[32];
    // Whole numbers are written without a fraction, as other JSON writers
    // do; the reader takes any JSON number for a number key.
    if (number == 0) {
        out += '0';
        return;
    }
    if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
        int length = std::snprintf(buffer, sizeof buffer, "%.0f", number);
        out.append(buffer, static_cast<std::size_t>(length));
        return;
    }
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void indent(std::string& out, int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); }

void writeValue(std::string& out, const nlohmann::json& value, int level) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: out += "null"; break;
    case nlohmann::json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case nlohmann::json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
    case nlohmann::json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
    case nlohmann::json::value_t::number_float: writeDouble(out, value.get<double>()); break;
    case nlohmann::json::value_t::string: writeString(out, value.get_ref<const std::string&>()); break;
    case nlohmann::json::value_t::array:
    case nlohmann::json::value_t::object: {
        bool isObject = value.is_object();
        out += isObject ? '{' : '[';
        bool first = true;
        // nlohmann-json keeps an object's members in a std::map, so they
        // come out in ascending byte order of their keys.
        for (const auto& item : value.items()) {
            out += first ? "\n" : ",\n";
            first = false;
            indent(out, level + 1);
            if (isObject) {
                writeString(out, item.key());
                out += " : ";
            }
            writeValue(out, item.value(), level + 1);
        }
        if (!first) {
            out += '\n';
            indent(out, level);
        }
        out += isObject ? '}' : ']';
        break;
    }
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded: throw PrettyJSON::WriteError{"a value has no JSON text"};
    }
}

}  // namespace

namespace PrettyJSON {

WriteError::WriteError(std::string detail) : std::runtime_error("JSON writer: " + detail), detail(std::move(detail)) {}

std::string WriteError::description() const { return what(); }

std::string write(const nlohmann::json& value) {
    std::string out;
    writeValue(out, value, 0);
    return out;
}

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out;
}

}  // namespace PrettyJSON
