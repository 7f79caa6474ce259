#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A menu caption as Windows menus mark it: "&" before the access key's
// character, "&&" for a literal "&". Positions count user-perceived
// characters (grapheme clusters), so a Chinese character or an accented
// letter is one.
struct MnemonicLabel {
    std::string text;                  // the caption without its marks
    std::optional<std::size_t> index;  // the mnemonic's position in text

    static MnemonicLabel parse(std::string_view caption);

    // The mnemonic upper-cased with the full case mapping (it may grow:
    // "ß" gives "SS"), for matching the key pressed with Alt.
    std::optional<std::string> accessKey() const;
    // The characters before the mnemonic: where the menu bar starts the underline.
    std::string leadingText() const;
    // The mnemonic character: the width of the underline.
    std::optional<std::string> mnemonicText() const;

    bool operator==(const MnemonicLabel&) const = default;
};

template <>
struct std::hash<MnemonicLabel> {
    std::size_t operator()(const MnemonicLabel& label) const noexcept {
        return std::hash<std::string>()(label.text) * 31 + std::hash<std::optional<std::size_t>>()(label.index);
    }
};
