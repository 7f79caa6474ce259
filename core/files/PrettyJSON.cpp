#include "core/files/PrettyJSON.h"

#include "common/Trap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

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

// The shortest text that reads back as a number that is not whole, when
// that text has one to three decimals, as a saved file's levels (tenths)
// and times (thousandths) have; null for any other number. Below 2^43 the
// double nearest to k / 10^d (k not a multiple of ten) lies nearer to it
// than a spacing of doubles, and every other text of as few digits at
// least 10^-d away, so that text is the one std::to_chars finds, and
// written fixed, which is shorter there (or as short, and then preferred).
char* formatFewDecimals(char* at, double number) {
    constexpr double below = 0x1p43;
    constexpr double scales[] = {10, 100, 1000};
    if (!(std::fabs(number) < below)) return nullptr;
    for (int decimals = 1; decimals <= 3; ++decimals) {
        const double scale = scales[decimals - 1];
        const double scaled = std::round(number * scale);
        if (scaled / scale != number) continue;
        auto digits = static_cast<std::int64_t>(std::fabs(scaled));
        const auto whole = static_cast<std::int64_t>(scale);
        if (number < 0) *at++ = '-';
        at = std::to_chars(at, at + 24, digits / whole).ptr;
        *at++ = '.';
        digits %= whole;
        for (std::int64_t place = whole / 10; place > 0; place /= 10) {
            *at++ = static_cast<char>('0' + digits / place);
            digits %= place;
        }
        return at;
    }
    return nullptr;
}

// Writes the number at `at`, which has room for 24 characters, and returns
// the end of its text.
char* formatDouble(char* at, double number) {
    if (!std::isfinite(number)) throw PrettyJSON::WriteError{"a number is not finite"};
    constexpr std::size_t room = 24;
    // Whole numbers are written without a fraction, as other JSON writers
    // do; the reader takes any JSON number for a number key.
    if (number == 0) {
        *at = '0';
        return at + 1;
    }
    // Exact in 64 bits below 10^15, and the digits "%.0f" prints.
    if (std::fabs(number) < 1e15 && number == std::trunc(number))
        return std::to_chars(at, at + room, static_cast<std::int64_t>(number)).ptr;
    if (char* end = formatFewDecimals(at, number)) return end;
    return std::to_chars(at, at + room, number).ptr;
}

void writeDouble(std::string& out, double number) {
    char buffer[32];
    out.append(buffer, formatDouble(buffer, number));
}

void indent(std::string& out, int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); }

void writeMemberKey(std::string& out, std::string_view key, bool first) {
    out += first ? "\n" : ",\n";
    indent(out, 1);
    writeString(out, key);
    out += " : ";
}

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

BlockText::BlockText(TextSink& sink, std::size_t blockSize) : sink_(sink), blockSize_(std::max<std::size_t>(blockSize, 1)) {
    // Room for the block and the element or member that fills it.
    buffer_.reserve(blockSize_ + 256);
}

void BlockText::handOn() {
    if (buffer_.empty()) return;
    sink_.read(buffer_, handedOn_);
    handedOn_ += buffer_.size();
    buffer_.clear();
}

ArrayWriter::ArrayWriter(BlockText& out, int level) : out_(out), level_(level) {
    ZVR_REQUIRE(level >= 0 && level <= largestLevel, "JSON writer: an array nested too deep to stream");
    out_.buffer() += '[';
}

// Each element is made in a small buffer and appended once: a long array
// is mostly these few bytes.
char* ArrayWriter::next(char* at) {
    if (!first_) *at++ = ',';
    *at++ = '\n';
    first_ = false;
    const auto spaces = static_cast<std::size_t>(level_ + 1) * 2;
    std::fill_n(at, spaces, ' ');
    return at + spaces;
}

void ArrayWriter::append(const char* from, const char* to) {
    out_.buffer().append(from, to);
    out_.handOnFull();
}

void ArrayWriter::number(double value) {
    char buffer[elementBuffer];
    append(buffer, formatDouble(next(buffer), value));
}

void ArrayWriter::integer(std::uint64_t value) {
    char buffer[elementBuffer];
    char* at = next(buffer);
    append(buffer, std::to_chars(at, at + 24, value).ptr);
}

void ArrayWriter::null() {
    char buffer[elementBuffer];
    char* at = next(buffer);
    append(buffer, std::copy_n("null", 4, at));
}

void ArrayWriter::close() {
    std::string& out = out_.buffer();
    if (!first_) {
        out += '\n';
        indent(out, level_);
    }
    out += ']';
}

void writeOpenObject(const nlohmann::json& object, std::span<const StreamedMember> streamed, BlockText& text) {
    ZVR_REQUIRE(object.is_object(), "JSON writer: streamed members belong to an object");
    std::vector<const StreamedMember*> order;
    for (const StreamedMember& member : streamed) {
        ZVR_REQUIRE(!object.contains(member.key), "JSON writer: a streamed key is also in the object");
        order.push_back(&member);
    }
    std::sort(order.begin(), order.end(),
              [](const StreamedMember* a, const StreamedMember* b) { return a->key < b->key; });

    std::string& out = text.buffer();
    out += '{';
    bool first = true;
    auto next = order.begin();
    const auto streamUpTo = [&](const std::string* key) {
        for (; next != order.end() && (!key || (*next)->key < *key); ++next) {
            writeMemberKey(out, (*next)->key, first);
            first = false;
            (*next)->write(text);
            text.handOnFull();
        }
    };
    // As in write, the object's members come in ascending byte order of their keys.
    for (const auto& item : object.items()) {
        streamUpTo(&item.key());
        writeMemberKey(out, item.key(), first);
        first = false;
        writeValue(out, item.value(), 1);
        text.handOnFull();
    }
    streamUpTo(nullptr);
}

std::string writeObject(const nlohmann::json& object, std::span<const StreamedMember> streamed) {
    class Whole final : public TextSink {
    public:
        void read(std::string_view bytes, std::uint64_t) override { text.append(bytes); }
        std::string text;
    } whole;
    BlockText text(whole, std::size_t{1} << 16);
    writeOpenObject(object, streamed, text);
    text.buffer() += object.empty() && streamed.empty() ? "}" : "\n}";
    text.finish();
    return std::move(whole.text);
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
