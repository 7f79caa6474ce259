/*
 * Remembers text mark boxes by shown text, font family, font size and stretch, and measures with
 * the window's measurer only on a miss.
 */
#include "app/record/TextMarkBoxMemo.h"

#include "app/paint/TextMarkLabel.h"

#include <bit>

ChartAnnotationHit::TextSize TextMarkBoxMemo::box(const ChartAnnotation& mark) const {
    std::string text = textMarkShownText(mark);
    std::string family = textMarkFont(text);
    Key key{std::move(text), std::move(family), std::bit_cast<std::uint64_t>(textMarkFontSize(mark)),
            std::bit_cast<std::uint64_t>(mark.stretch)};
    if (const auto found = boxes_.find(key); found != boxes_.end()) return found->second;
    // Clears all entries at capacity instead of evicting one, so the map never holds more than
    // capacity boxes.
    if (boxes_.size() >= capacity) boxes_.clear();
    const ChartAnnotationHit::TextSize measured = textMarkSize(mark, measurer_);
    boxes_.emplace(std::move(key), measured);
    return measured;
}
