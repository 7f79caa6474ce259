/*
 * Converts bytes to and from standard base64 text. The encoder packs each three bytes into a
 * 24-bit group and writes four letters for it, padding a short last group with '='. The decoder
 * reverses this through a 256-entry table built at compile time from the same alphabet. Any letter
 * outside that alphabet makes decoding fail.
 */
#include "core/files/Base64.h"

#include <array>

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each byte value to its letter's index 0..63 and every other byte to -1, which decode takes
// as unreadable.
constexpr std::array<signed char, 256> decodingTable() {
    std::array<signed char, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return table;
}

constexpr std::array<signed char, 256> sextets = decodingTable();

}  // namespace

namespace Base64 {

std::string encode(std::string_view bytes) {
    std::string text;
    // Four letters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8 letters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                         static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[group >> 18 & 63];
        text += alphabet[group >> 12 & 63];
        text += alphabet[group >> 6 & 63];
        text += alphabet[group & 63];
    }
    std::size_t rest = bytes.size() - i;
    // One or two bytes are left over here. For example, the single byte 0x4D gives group 0x4D0000,
    // the letters 'T' and 'Q', then "==".
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text += alphabet[group >> 18 & 63];
        text += alphabet[group >> 12 & 63];
        text += rest == 2 ? alphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> decode(std::string_view text) {
    // Only whole groups are read, so "TQ" without its padding fails.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int padding = 0;
        // Only the last group may carry '='. An '=' anywhere else reaches the table's -1 and
        // fails.
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        unsigned group = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded places shift in zero bits, so the group still spans 24 bits and the byte
            // extraction below holds.
            if (k >= 4 - padding) {
                group <<= 6;
                continue;
            }
            signed char sextet = sextets[static_cast<unsigned char>(text[i + k])];
            if (sextet < 0) return std::nullopt;
            group = group << 6 | static_cast<unsigned>(sextet);
        }
        // Padding of 2 yields one byte, padding of 1 yields two, and no padding yields three.
        bytes += static_cast<char>(group >> 16 & 0xFF);
        if (padding < 2) bytes += static_cast<char>(group >> 8 & 0xFF);
        if (padding < 1) bytes += static_cast<char>(group & 0xFF);
    }
    return bytes;
}

}  // namespace Base64
