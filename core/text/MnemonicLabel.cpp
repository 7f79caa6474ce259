/*
 * Turns a caption with "&" marks into plain text and the mnemonic's position. parse walks grapheme
 * clusters and records the index as a cluster count. The other methods split text again and use
 * that index, so text and index must stay in step.
 */
#include "core/text/MnemonicLabel.h"

#include <vector>

#include "core/text/GraphemeClusters.h"

MnemonicLabel MnemonicLabel::parse(std::string_view caption) {
    // No mark: the caption is kept as is, without splitting.
    if (caption.find('&') == std::string_view::npos) return MnemonicLabel{std::string(caption), std::nullopt};
    MnemonicLabel label;
    const std::vector<std::string_view> characters = GraphemeClusters::split(caption);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] != "&") {
            label.text += characters[i];
            continue;
        }
        // A lone "&" at the end is dropped.
        if (i + 1 == characters.size()) break;
        const std::string_view next = characters[++i];
        if (next == "&") {
            label.text += '&';
        } else {
            // Counted in the text built so far, where neighbours may have
            // joined into one character (two regional indicators, a flag).
            if (!label.index) label.index = GraphemeClusters::count(label.text);
            label.text += next;
        }
    }
    return label;
}

std::optional<std::string> MnemonicLabel::mnemonicText() const {
    if (!index) return std::nullopt;
    const std::vector<std::string_view> characters = GraphemeClusters::split(text);
    // If the mnemonic merged with the character before it, the index can equal the cluster count;
    // then there is no mnemonic.
    if (*index >= characters.size()) return std::nullopt;
    return std::string(characters[*index]);
}

std::optional<std::string> MnemonicLabel::accessKey() const {
    if (auto character = mnemonicText()) return CaseMapping::uppercased(*character);
    return std::nullopt;
}

std::string MnemonicLabel::leadingText() const {
    if (!index) return text;
    const std::vector<std::string_view> characters = GraphemeClusters::split(text);
    // The same merged case gives back the whole text.
    if (*index >= characters.size()) return text;
    std::string leading;
    for (std::size_t i = 0; i < *index; ++i) leading += characters[i];
    return leading;
}
