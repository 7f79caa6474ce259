/*
 * Lays out and paints a sound meter's LCD panel. lcdPanelRect sizes the panel from the view width,
 * and lcdLayout splits it into stacked bands. drawSoundLCD fills and borders the panel, then
 * draws, in this order, the top status row, the seven-segment value with its unit and weighting,
 * the level bar with its scale numbers, and the annunciator rows. Text sizes follow the band
 * heights, and the top row and annunciators shrink text against measured widths, using the canvas
 * itself as the measurer. With no signal, only a message is drawn.
 */
#include "app/paint/SoundLCD.h"

#include "app/paint/SevenSegment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// These are fixed in pixels and do not scale with the panel.
constexpr double cornerRadius = 8;
constexpr double borderWidth = 1.5;
constexpr int lcdMinDigits = 4;

// The gap between bar steps is 0.4 % of the inner width.
double barGap(const Rect& inner) {
    return 0.004 * inner.w;
}
// The bar steps stand on this line, 54 % of the way down the band, and the scale numbers hang just
// below it.
double barBaseline(const Rect& band) {
    return band.y + 0.54 * band.h;
}

// A bold text fitted into `available`: at `size` while it fits there, else
// smaller, down to half of it; none where even half is too wide. A smaller
// font is not narrower in proportion (hinting), so each scaled size is
// measured again.
struct FittedText {
    double size;
    double width;
};
std::optional<FittedText> fitBold(TextMeasurer& measurer, std::string_view text, double size,
                                  double available) {
    const double least = 0.5 * size;
    double measured = measurer.measureText(text, size, true, lcdFontFamily);
    // Each pass scales the size by available/measured, with least as the floor, and measures
    // again, for at most four passes. For example, size 14 measuring 70 in a room of 50 tries size
    // 10; if that measures 52, the next try is about 9.6, with a floor of 7. A zero width or
    // reaching the floor ends the loop.
    for (int attempt = 0; attempt < 4 && measured > available && measured > 0 && size > least; ++attempt) {
        size = std::max(size * available / measured, least);
        measured = measurer.measureText(text, size, true, lcdFontFamily);
    }
    // A room of zero or less always fails, even for empty text. Empty text with room returns a
    // width of 0.
    if (available > 0 && measured <= available) return FittedText{size, measured};
    return std::nullopt;
}

void drawTopRow(DrawTarget& canvas, const Rect& row, const SoundLCDContent& content, bool blinkOn) {
    const double rowH = row.h;
    if (content.autoPowerOff)
        drawPowerSymbol(canvas, {row.x, row.y, rowH, rowH}, SoundLCDColors::panel, SoundLCDColors::ink);
    // The power symbol's place stays free whether it shows or not: the
    // labels end there and the clock begins there.
    const double freeFrom = row.x + 1.5 * rowH;

    const double labelSize = 0.7 * rowH;
    const double spacing = 0.35 * rowH;
    double cursor = row.maxX();
    // Labels are placed right to left from the row's right edge, so the first in the list is the
    // rightmost.
    for (const auto& label : lcdTopRowLabels(content, blinkOn)) {
        // A label without room even at half its size is left out rather
        // than drawn over the symbol; it takes no place then.
        const auto fitted = fitBold(canvas, label.text, labelSize, cursor - 0.5 * spacing - freeFrom);
        if (!fitted) continue;
        const double boxWidth = fitted->width + 0.5 * spacing;
        cursor -= boxWidth;
        // A hidden, blinked-off label still takes its box, so the other labels and the clock stay
        // put as it blinks.
        if (label.shown)
            canvas.drawText(label.text, {cursor, row.y, boxWidth, rowH}, fitted->size, label.color, true,
                            HAlign::center, HAlign::center, lcdFontFamily, true);
        cursor -= spacing;
    }

    // A clock that does not fit even at half its size is left out rather
    // than drawn over the labels or cut.
    const double available = cursor - freeFrom;
    // The clock gets all the room left between freeFrom and the last label, aligned left.
    if (const auto fitted = fitBold(canvas, content.clock, 0.8 * rowH, available))
        canvas.drawText(content.clock, {freeFrom, row.y, available, rowH}, fitted->size, SoundLCDColors::ink,
                        true, HAlign::near, HAlign::center, lcdFontFamily, true);
}

void drawDigitBand(DrawTarget& canvas, const SoundLCDLayout& layout, const SoundLCDContent& content) {
    // The minimum of four cells makes the ghost "8." pattern show at least four digits, even for a
    // shorter value.
    drawSevenSegment(canvas, content.valueText, layout.digits, SoundLCDColors::ink, SoundLCDColors::ghost,
                     true, lcdMinDigits);
    const double digitH = layout.digitBand.h;
    canvas.drawText("dB", layout.unit, 0.3 * digitH, SoundLCDColors::ink, true, HAlign::center,
                    HAlign::center, lcdFontFamily, true);
    canvas.drawText(rawValue(content.weighting), layout.weighting, 0.36 * digitH, SoundLCDColors::ink, true,
                    HAlign::center, HAlign::center, lcdFontFamily, true);
}

void drawBarBand(DrawTarget& canvas, const SoundLCDLayout& layout, const SoundLCDContent& content) {
    const int lit = lcdBarLitCount(content.live, content.range);
    // Unlit steps are drawn in the ghost colour rather than skipped.
    for (int i = 0; i < lcdBarSteps; ++i)
        canvas.fillRect(layout.barStep(i), i < lit ? SoundLCDColors::ink : SoundLCDColors::ghost);

    const Rect& band = layout.barBand;
    const double y = barBaseline(band) + 0.06 * band.h;
    const double labelH = 0.40 * band.h;
    const double size = 0.62 * labelH;
    const double third = band.w / 3;
    const auto [lower, upper] = bounds(content.range);
    const int lo = static_cast<int>(lower);
    // The middle number is the integer average of the truncated bounds: 30 and 130 give 80, and 30
    // and 125 give 77.
    const int hi = static_cast<int>(upper);
    const std::array<std::pair<int, HAlign>, 3> labels{
        {{lo, HAlign::near}, {(lo + hi) / 2, HAlign::center}, {hi, HAlign::far}}};
    // Each number takes a third of the band: the lower bound aligned left in the first, the middle
    // centred, and the upper bound aligned right in the last.
    for (std::size_t i = 0; i < labels.size(); ++i)
        canvas.drawText(std::to_string(labels[i].first),
                        {band.x + static_cast<double>(i) * third, y, third, labelH}, size,
                        SoundLCDColors::mark, true, labels[i].second, HAlign::center, lcdFontFamily, true);
}

void drawRow(DrawTarget& canvas, std::span<const std::string_view> labels, std::string_view litLabel,
             double x, const Rect& rect, double size, Color lit, Color dim) {
    for (const auto label : labels) {
        // A box is its text plus half a size, the same sum annunciatorRowWidth makes, so the two
        // stay in step.
        const double boxWidth = canvas.measureText(label, size, true, lcdFontFamily) + 0.5 * size;
        // A label lights when its text equals litLabel.
        canvas.drawText(label, {x, rect.y, boxWidth, rect.h}, size, label == litLabel ? lit : dim, true,
                        HAlign::near, HAlign::center, lcdFontFamily, true);
        x += boxWidth;
    }
}

}  // namespace

Rect lcdPanelRect(double viewWidth) {
    // For example, a view 800 wide gives a panel of 388 × about 253. From a width of 944 up, the
    // panel stays 460 × 300.
    const double width = std::min(0.5 * (viewWidth - 24), 460.0);
    return {12, 132, width, width / 460 * 300};
}

SoundLCDLayout lcdLayout(const Rect& panel) {
    const double padX = 0.04 * panel.w;
    const double padY = 0.05 * panel.h;
    const Rect inner{panel.x + padX, panel.y + padY, panel.w - 2 * padX, panel.h - 2 * padY};
    // The four bands take 11 %, 47 %, 19 % and 23 % of the inner height, which add up to all of
    // it, stacked with no gaps.
    const double rowH = 0.11 * inner.h;
    const double digitH = 0.47 * inner.h;
    const double barH = 0.19 * inner.h;
    const double unitW = 0.17 * inner.w;

    SoundLCDLayout layout;
    layout.inner = inner;
    layout.topRow = {inner.x, inner.y, inner.w, rowH};
    const double y0 = inner.y + rowH;
    layout.digitBand = {inner.x, y0, inner.w, digitH};
    // The digits leave 4 % of the width on the left, and the unit column plus 4 % on the right.
    layout.digits = {inner.x + 0.04 * inner.w, y0 + 0.06 * digitH, inner.w - unitW - 0.08 * inner.w,
                     0.88 * digitH};
    // In the right-hand column, the unit goes above and the weighting below.
    layout.unit = {inner.maxX() - unitW, y0 + 0.08 * digitH, unitW, 0.42 * digitH};
    layout.weighting = {inner.maxX() - unitW, y0 + 0.48 * digitH, unitW, 0.46 * digitH};
    const double yb = y0 + digitH;
    layout.barBand = {inner.x, yb, inner.w, barH};
    layout.annunciators = {inner.x, yb + barH, inner.w, 0.23 * inner.h};
    return layout;
}

Rect SoundLCDLayout::barStep(int i) const {
    const double gap = barGap(inner);
    // The steps share the inner width less the gaps, so the last step ends exactly at
    // inner.maxX().
    const double stepWidth = (inner.w - (lcdBarSteps - 1) * gap) / lcdBarSteps;
    const double tall = 0.42 * barBand.h;
    // Every fifth step (i = 4, 9, …) is full height and the others are 78 % of it; all stand on
    // the baseline.
    const double height = (i + 1) % 5 == 0 ? tall : 0.78 * tall;
    return {inner.x + i * (stepWidth + gap), barBaseline(barBand) - height, stepWidth, height};
}

std::vector<LCDTopLabel> lcdTopRowLabels(const SoundLCDContent& content, bool blinkOn) {
    using namespace SoundLCDColors;
    std::vector<LCDTopLabel> labels;
    // The list's order is right to left on the panel, so REC, when present, is drawn rightmost.
    if (content.recording) labels.push_back({"REC", alarm});
    if (content.memoryFull) labels.push_back({"FULL", alarm});
    if (content.lowBattery) labels.push_back({"BAT", alarm});
    if (content.maxMin) {
        switch (*content.maxMin) {
            case MaxMinDisplay::max:
                labels.push_back({"MAX", mark});
                break;
            case MaxMinDisplay::min:
                labels.push_back({"MIN", mark});
                break;
            case MaxMinDisplay::current:
                // In current mode both labels blink with blinkOn. MIN is pushed first, so it lands
                // right of MAX.
                labels.push_back({"MIN", mark, blinkOn});
                labels.push_back({"MAX", mark, blinkOn});
                break;
        }
    }
    if (content.over) labels.push_back({"OVER", alarm});
    if (content.under) labels.push_back({"UNDER", mark});
    if (content.lo) labels.push_back({"-LO-", mark});
    return labels;
}

int lcdBarLitCount(std::optional<double> live, LevelRange range) {
    if (!live) return 0;
    const auto [lower, upper] = bounds(range);
    // The level's share of the range is 0 at the lower bound and 1 at the upper.
    const double share = (*live - lower) / (upper - lower);
    // Written so that a NaN level lights nothing instead of reaching the cast.
    if (!(share > 0)) return 0;
    // A level above the range lights every step, and the count is rounded, so a share of 0.5
    // lights half the steps, rounded.
    return static_cast<int>(std::round(std::min(share, 1.0) * lcdBarSteps));
}

double annunciatorRowWidth(TextMeasurer& measurer, std::span<const std::string_view> labels, double size) {
    double width = 0;
    for (const auto label : labels)
        width += measurer.measureText(label, size, true, lcdFontFamily) + 0.5 * size;
    return width;
}

void drawAnnunciatorRows(DrawTarget& canvas, const Rect& rect, const SoundLCDContent& content, Color lit,
                         Color dim) {
    std::array<std::string_view, allTimeWeightings.size()> timeLabels{};
    std::ranges::transform(allTimeWeightings, timeLabels.begin(),
                           [](TimeWeighting w) { return rawValue(w); });
    std::array<std::string_view, allLevelRanges.size()> rangeLabels{};
    std::ranges::transform(allLevelRanges, rangeLabels.begin(), [](LevelRange r) { return label(r); });

    double size = 0.46 * rect.h;
    // One extra size is added as the least space between the two rows. When the whole is wider
    // than rect, the size shrinks by rect.w / total.
    const double total =
        annunciatorRowWidth(canvas, timeLabels, size) + annunciatorRowWidth(canvas, rangeLabels, size) + size;
    if (total > rect.w) size *= rect.w / total;

    drawRow(canvas, timeLabels, rawValue(content.timeWeighting), rect.x, rect, size, lit, dim);
    // The last box's trailing half-size pad is pushed past maxX, so the last range label's text
    // ends flush with the right edge.
    const double rangeX = rect.maxX() - annunciatorRowWidth(canvas, rangeLabels, size) + 0.5 * size;
    drawRow(canvas, rangeLabels, label(content.range), rangeX, rect, size, lit, dim);
}

void drawPowerSymbol(DrawTarget& canvas, const Rect& rect, Color background, Color ink) {
    const double s = std::min(rect.w, rect.h);
    // The line thickness is 13 % of the side, and never less than 1.2.
    const double l = std::max(0.13 * s, 1.2);
    const double x = rect.x;
    const double y = rect.y;
    // An ink ellipse, then a background one inset by l, leaves a ring l thick. A background bar
    // then opens the ring's top, and the ink stem is drawn last so the opening does not erase it.
    canvas.fillEllipse({x, y + 0.18 * s, s, 0.82 * s}, ink);
    canvas.fillEllipse({x + l, y + 0.18 * s + l, s - 2 * l, 0.82 * s - 2 * l}, background);
    canvas.fillRect({x + 0.5 * s - 0.17 * s, y + 0.18 * s - l, 0.34 * s, 2.2 * l}, background);
    canvas.fillRect({x + 0.5 * s - 0.5 * l, y, l, 0.55 * s}, ink);
}

void drawSoundLCD(DrawTarget& canvas, const Rect& panel, const SoundLCDContent& content, bool blinkOn) {
    canvas.fillRoundedRect(panel, cornerRadius, SoundLCDColors::panel);
    canvas.strokeRoundedRect(panel, cornerRadius, SoundLCDColors::border, borderWidth);
    // With no signal, only the panel and the message are drawn, and no layout is made.
    if (content.noSignal) {
        canvas.drawText("NO SIGNAL", {panel.x, panel.y + 0.36 * panel.h, panel.w, 0.28 * panel.h},
                        0.13 * panel.h, SoundLCDColors::noSignal, true, HAlign::center, HAlign::center,
                        lcdFontFamily, false);
        return;
    }
    const auto layout = lcdLayout(panel);
    drawTopRow(canvas, layout.topRow, content, blinkOn);
    drawDigitBand(canvas, layout, content);
    drawBarBand(canvas, layout, content);
    drawAnnunciatorRows(canvas, layout.annunciators, content, SoundLCDColors::ink, SoundLCDColors::ghost);
}
