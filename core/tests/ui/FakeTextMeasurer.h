#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/GraphemeClusters.h"
#include "core/ui/TextMeasurer.h"

// Widths a test can work out by hand: every user-perceived character is
// `perCharacter` × size wide, or with `perCodePoint` every code point (as a
// font may draw the parts of a joined emoji side by side). Sizes below
// `hintedBelow` use `hintedPerCharacter`, as hinting makes small text
// narrower than its scaled width. Every call is recorded.
class FakeTextMeasurer : public TextMeasurer {
public:
    struct Call {
        std::string text;
        double size;
        bool bold;
        std::string fontFamily;
    };

    double measureText(std::string_view text, double size, bool bold, std::string_view fontFamily) override {
        calls.push_back({std::string(text), size, bold, std::string(fontFamily)});
        const double characters = static_cast<double>(perCodePoint ? codePoints(text) : GraphemeClusters::count(text));
        return characters * size * (size < hintedBelow ? hintedPerCharacter : perCharacter);
    }

    std::size_t callsFor(std::string_view text) const {
        std::size_t n = 0;
        for (const Call& call : calls) n += call.text == text;
        return n;
    }

    double perCharacter = 0.5;
    double hintedBelow = 0;
    double hintedPerCharacter = 0.5;
    bool perCodePoint = false;
    std::vector<Call> calls;

private:
    static std::size_t codePoints(std::string_view text) {
        std::size_t n = 0;
        for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    }
};
