#pragma once

#include "app/paint/DrawTarget.h"
#include "app/paint/SoundLCDContent.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The meter's own display drawn as an LCD panel: the seven-segment value
// with its unit, the top row of annunciators and the clock, a 50-step bar
// graph with its scale, and the FAST/SLOW and range rows. Every text is in
// "Segoe UI", whatever the language.

namespace SoundLCDColors {
inline constexpr Color panel{0xFFE8ECE3u};  // also the power symbol's background
inline constexpr Color border{0xFF333333u};
inline constexpr Color ink{0xFF1A1D1Au};    // lit segments and steps, unit, clock, lit labels
inline constexpr Color ghost{0x161A1D1Au};  // unlit segments and steps, dim labels
inline constexpr Color noSignal{0x961A1D1Au};
inline constexpr Color alarm{0xFFC01B1Bu};  // REC, FULL, BAT, OVER
inline constexpr Color mark{0xFF222222u};   // MAX, MIN, UNDER, -LO-, the scale labels
}  // namespace SoundLCDColors

inline constexpr std::string_view lcdFontFamily = "Segoe UI";
inline constexpr int lcdBarSteps = 50;

// The panel's place in a main view of width `viewWidth`, below the toolbar:
// min(0.5 × (viewWidth − 24), 460) wide, at 460 : 300.
Rect lcdPanelRect(double viewWidth);

// The bands of a panel, from top to bottom inside its padding.
struct SoundLCDLayout {
    Rect inner;   // the panel less its padding
    Rect topRow;  // annunciators and clock
    Rect digitBand;
    Rect digits;     // where the seven-segment value goes
    Rect unit;       // "dB"
    Rect weighting;  // "A" or "C"
    Rect barBand;
    Rect annunciators;  // the FAST/SLOW and range rows

    // Step i (0…49) of the bar graph; every fifth step is tall.
    Rect barStep(int i) const;
};

SoundLCDLayout lcdLayout(const Rect& panel);

// One label of the top row. A label that is not shown still takes its place.
struct LCDTopLabel {
    std::string text;
    Color color;
    bool shown = true;

    bool operator==(const LCDTopLabel&) const = default;
};

// The top row's labels from the right edge leftwards. MAX and MIN follow
// the blink phase while the meter shows the current value in MAX/MIN mode.
std::vector<LCDTopLabel> lcdTopRowLabels(const SoundLCDContent& content, bool blinkOn);

// How many of the 50 bar steps the live level lights within the range.
int lcdBarLitCount(std::optional<double> live, LevelRange range);

// The sum over the labels of their bold width at `size` plus half the size.
double annunciatorRowWidth(TextMeasurer& measurer, std::span<const std::string_view> labels, double size);

// The FAST/SLOW row at the left and the range row at the right edge, shrunk
// together when both do not fit; the content's own modes lit, the rest dim.
void drawAnnunciatorRows(DrawTarget& canvas, const Rect& rect, const SoundLCDContent& content, Color lit,
                         Color dim);

// The auto power-off mark: a ring open at the top with a bar through it.
void drawPowerSymbol(DrawTarget& canvas, const Rect& rect, Color background, Color ink);

// The whole panel in `panel`, from the content and the blink phase.
void drawSoundLCD(DrawTarget& canvas, const Rect& panel, const SoundLCDContent& content, bool blinkOn);
