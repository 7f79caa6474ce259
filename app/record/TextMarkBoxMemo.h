#pragma once

#include "core/chart/ChartAnnotation.h"
#include "core/chart/ChartAnnotationHit.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class TextMeasurer;

// The boxes of a window's text marks as they are drawn: the shown text in
// the family it is drawn in (textMarkFont), at the mark's font size and
// stretch. Hit tests, the text grip and resizing ask here, so they meet the
// drawn box without a paint having run first; a box asked for again costs no
// measuring, as a box depends on nothing but those four.
class TextMarkBoxMemo {
public:
    // Measures with `measurer`, which outlives the memo; null measures by the
    // fixed estimate, as a canvas without fonts does.
    explicit TextMarkBoxMemo(TextMeasurer* measurer = nullptr) : measurer_(measurer) {}

    ChartAnnotationHit::TextSize box(const ChartAnnotation& mark) const;
    // How many boxes are remembered.
    std::size_t remembered() const { return boxes_.size(); }

private:
    // The numbers by their bits: exact, and a NaN from a damaged file still
    // orders.
    struct Key {
        std::string text, family;
        std::uint64_t size, stretch;
        auto operator<=>(const Key&) const = default;
    };

    TextMeasurer* measurer_;
    // Every size of a dragged grip and every typed text is a new key: the
    // memo starts afresh before it grows past this.
    static constexpr std::size_t capacity = 256;
    mutable std::map<Key, ChartAnnotationHit::TextSize> boxes_;
};
