#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Reads a text byte by byte from the front; the readers of date texts and
// zone rules build on it.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool take(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool isDigit() const { return peek() >= '0' && peek() <= '9'; }
    bool isLetter() const {
        char c = peek();
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    // Exactly `count` ASCII digits.
    std::optional<int> digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigit()) return std::nullopt;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }
    // The byte under the cursor, then steps past it; only when not at the end.
    char next() { return text_[pos_++]; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};
