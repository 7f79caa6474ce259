/*
 * Paints the statistics panel, the samples table and the colour popup onto a DrawTarget. The
 * table's rows and scroll bar and the popup's place are read from the Regions list the hit test
 * builds, so each thing is drawn exactly where clicks on it land. The stats panel gets its
 * rectangle from the caller. The two pixel functions build opaque 0xAARRGGBB bitmaps for the
 * saturation/value square and the hue bar, redrawn from the current hue on each paint.
 */
#include "app/record/RecordViewDrawing.h"

#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"
#include "core/chart/HSVColor.h"
#include "core/meter/MeterModes.h"
#include "core/text/L10n.h"
#include "core/ui/ElementId.h"
#include "localtime/LocalTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The statistics panel, the samples table and the colour popup.
namespace RecordView {
namespace {

// Numbers use this font whatever the language; labels use L10n::font().
constexpr std::string_view numberFont = "Segoe UI";
// Colours are 0xAARRGGBB: opaque white, and black at alpha 0x78.
constexpr Color white{0xFFFFFFFFu};
constexpr Color markerShade{0x78000000u};

// Forces the alpha byte to FF, so a stored 0xRRGGBB draws opaque.
Color opaque(std::uint32_t rgb) {
    return Color(0xFF000000u | rgb);
}

// The divisor that spreads a side of n pixels over 0...1.
double spread(int n) {
    // Using n − 1 lets the last pixel reach 1 exactly. For example, n = 160 gives j / 159, and j =
    // 159 gives 1. Any n below 3 uses 1, which avoids dividing by zero or a negative for n ≤ 1 and
    // equals n − 1 for n = 2.
    return n < 3 ? 1.0 : static_cast<double>(n - 1);
}

std::string levelText(const SoundRecord& record) {
    std::string text = record.value ? oneDecimal(*record.value) : L10n::tr(StringKey::valueNoData);
    if (record.over) return "OVER " + text;
    // When both flags are set, OVER wins.
    if (record.under) return "UNDER " + text;
    return text;
}

// tcw is the time column's width and iw the inner width. inside tells whether the record lies in
// the chart's visible range.
void drawTableRow(DrawTarget& canvas, const IndexedRegion& row, const SoundDataset& dataset, bool inside,
                  double tcw, double iw, const TimeZone& zone, const Content& content,
                  const Palette& palette) {
    const Rect r = row.region.rect();
    const std::size_t i = row.index;
    const SoundRecord& record = dataset.records[i];
    // One background per row, in order of precedence: the cursor row, the hovered row, then every
    // second row striped. indexWithin gives none for an absent or out-of-range cursor, so then no
    // row gets the cursor tint.
    if (indexWithin(content.cursor, dataset.records.size()) == i) {
        canvas.fillRect(r, palette.alert.withAlpha(0x1E));
    } else if (content.hovered == row.region.id) {
        canvas.fillRect(r, palette.accent.withAlpha(0x14));
    } else if (i % 2 == 1) {
        canvas.fillRect(r, palette.background.withAlpha(0x96));
    }
    // The 1-based record number, right-aligned in a 60-pixel column.
    canvas.drawText(std::to_string(i + 1), {r.x, r.y, 60, r.h}, 12.5, palette.secondaryText, false,
                    HAlign::far, HAlign::center, numberFont, true);
    // When intervalSec tests false, times are shown with milliseconds.
    const auto style = dataset.intervalSec ? LocalTime::Style::dateTime : LocalTime::Style::dateTimeMillis;
    const Color color = inside ? palette.text : palette.secondaryText;
    // Rows start at table.x + 1, so r.x + 80 lines up with the header's x + 81, and r.x + 70 + tcw
    // with x + 71 + tcw. The level is bold only inside the visible range.
    canvas.drawText(LocalTime::format(record.time, style, zone), {r.x + 80, r.y, tcw, r.h}, 12.5, color,
                    false, HAlign::near, HAlign::center, numberFont, true);
    canvas.drawText(levelText(record), {r.x + 70 + tcw, r.y, iw - 84 - tcw, r.h}, 13, color, inside,
                    HAlign::far, HAlign::center, numberFont, true);
}

}  // namespace

void drawStatsPanel(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                    const Palette& palette, ChartCaches* caches) {
    // The title says whether the figures cover the zoomed range or the whole record.
    const StringKey& title =
        isZoomedInTime(content) ? StringKey::recordStatsRange : StringKey::recordStatsAll;
    drawPanelFrame(canvas, {x, y, w, h}, L10n::tr(title), w - 28, palette);
    // Uses the cached stats when caches has an entry for the selection.
    const auto rows = statsRows(content, shownStats(content, caches));
    // Row height fits eight rows into h − 40, capped at 26. For example, h = 252 gives 26.5,
    // capped to 26; h = 200 gives 20.
    const double rh = std::min((h - 40) / 8, 26.0);
    const std::string font = L10n::font();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows start 36 pixels down, below the 32-pixel title row.
        const double ry = y + 36 + static_cast<double>(i) * rh;
        if (i % 2 == 1) canvas.fillRect({x + 1, ry, w - 2, rh}, palette.background.withAlpha(0x96));
        canvas.drawText(rows[i].label, {x + 14, ry, 80, rh}, 13, palette.secondaryText, false, HAlign::near,
                        HAlign::center, font, true);
        canvas.drawText(rows[i].value, {x + 94, ry, w - 108, rh}, 13.5, palette.text, true, HAlign::far,
                        HAlign::center, numberFont, true);
    }
}

void drawTable(DrawTarget& canvas, double x, double y, double w, double h, const Regions& regions,
               const Content& content, const Palette& palette) {
    drawPanelFrame(canvas, {x, y, w, h}, L10n::tr(StringKey::tableTitle), w - 28, palette);
    const Item* item = selectedItem(content);
    if (!item) return;
    const SoundDataset& dataset = item->dataset;
    const std::string font = L10n::font();
    // The column header band sits directly under the title row, 26 high, which is where the table
    // rows begin.
    canvas.fillRect({x + 1, y + 32, w - 2, 26}, palette.statusBar);
    // Matches the row width table.w − 22 from tableRowRects, leaving the right edge to the scroll
    // track.
    const double iw = w - 22;
    // For example, iw = 400 gives 180; iw = 300 gives 135, raised to 160.
    const double tcw = std::clamp(0.45 * iw, 160.0, 190.0);
    canvas.drawText("#", {x + 1, y + 32, 60, 26}, 12.5, palette.secondaryText, true, HAlign::far,
                    HAlign::center, numberFont, true);
    canvas.drawText(L10n::tr(StringKey::tableTime), {x + 81, y + 32, tcw, 26}, 12.5, palette.secondaryText,
                    true, HAlign::near, HAlign::center, font, true);
    const std::string level =
        L10n::tr(StringKey::tableLevel) + " (dB" + std::string(rawValue(dataset.weighting)) + ")";
    canvas.drawText(level, {x + 71 + tcw, y + 32, iw - 84 - tcw, 26}, 12.5, palette.secondaryText, true,
                    HAlign::far, HAlign::center, font, true);

    // With no range, for example an empty chart, every row counts as inside.
    const auto range = visibleIndexRange(content);
    const TimeZone zone = dataset.timeZone();
    for (const auto& row : regionsOfKind(regions, RegionKind::tableRow)) {
        // The record index is read back from the "row:N" id. An id that does not parse, or points
        // past the records, is skipped.
        const auto index = ElementId::indexAfter(row.id, "row:");
        if (!index || static_cast<std::uint64_t>(*index) >= dataset.records.size()) continue;
        const auto i = static_cast<std::size_t>(*index);
        const bool inside = !range || (i >= range->first && i <= range->second);
        drawTableRow(canvas, {row, i}, dataset, inside, tcw, iw, zone, content, palette);
    }

    // The thumb stands before its track in the list, as the hit test tries it.
    const auto bar = regionsOfKind(regions, RegionKind::scrollBar);
    const LayoutRegion* thumb = regionWithId(bar, "scroll:thumb");
    const LayoutRegion* track = regionWithId(bar, "scroll:track");
    // Drawn only when both parts are in the list. The thumb is lit while hovered or pressed and
    // drawn 1 pixel narrower on each side.
    if (thumb && track) {
        canvas.fillRoundedRect(track->rect(), 5, palette.background);
        const bool lit = content.hovered == thumb->id || content.pressed == thumb->id;
        canvas.fillRoundedRect({thumb->x + 1, thumb->y, thumb->w - 2, thumb->h}, 4,
                               lit ? palette.accent.withAlpha(0xAA) : palette.secondaryText.withAlpha(0x6E));
    }
}

std::vector<std::uint32_t> saturationValuePixels(double hue, int width, int height) {
    std::vector<std::uint32_t> pixels;
    // Non-positive sizes give an empty bitmap. A hue that is not finite is drawn as 0.
    if (width <= 0 || height <= 0) return pixels;
    if (!std::isfinite(hue)) hue = 0;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            pixels.push_back(0xFF000000u | HSVColor::rgb(hue, j / spread(width), 1 - i / spread(height)));
    return pixels;
}

std::vector<std::uint32_t> hueBarPixels(int width, int height) {
    std::vector<std::uint32_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int i = 0; i < height; ++i) {
        // Hue runs from 0 on the top row to 360 on the bottom row. Each row is one colour repeated
        // across the width.
        const std::uint32_t rowColor = 0xFF000000u | HSVColor::rgb(i * 360.0 / spread(height), 1, 1);
        pixels.insert(pixels.end(), static_cast<std::size_t>(width), rowColor);
    }
    return pixels;
}

std::string colorDescription(std::uint32_t rgb) {
    char text[64];
    // For example, 0x3366CC gives "R 51  G 102  B 204   #3366CC". snprintf cuts the text to fit
    // the buffer.
    std::snprintf(text, sizeof text, "R %u  G %u  B %u   #%06X", (rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu,
                  rgb & 0xFFu, rgb & 0xFFFFFFu);
    return text;
}

void drawColorPanel(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette) {
    if (!content.colorPanelOpen) return;
    const auto panel = regionsOfKind(regions, RegionKind::colorPanel);
    // Nothing is drawn while the popup is closed or the list holds no popup region.
    if (panel.empty()) return;
    const Rect popup = panel.front().rect();
    // A translucent copy 2 pixels lower is drawn first, so it shows only below the card.
    canvas.fillRoundedRect({popup.x, popup.y + 2, popup.w, popup.h}, 8, Color{0x12000000u});
    canvas.fillRoundedRect(popup, 8, palette.surface);
    canvas.strokeRoundedRect(popup, 8, palette.border, 1);
    const ColorPanelLayout parts = colorPanelLayout(popup.x, popup.y);

    const Rect& sv = parts.saturationValue;
    // These match the rectangles in colorPanelLayout (160 × 130 and 18 × 130), so each bitmap
    // pixel covers one pixel.
    constexpr int svWidth = 160, svHeight = 130, hueWidth = 18, hueHeight = 130;
    canvas.drawBitmap(saturationValuePixels(content.hsv.hue, svWidth, svHeight), svWidth, svHeight, sv);
    canvas.strokeRect(sv, palette.border, 1);
    const Rect& hue = parts.hue;
    canvas.drawBitmap(hueBarPixels(hueWidth, hueHeight), hueWidth, hueHeight, hue);
    canvas.strokeRect(hue, palette.border, 1);

    // A 10-pixel square centred on (saturation, 1 − value) inside the square. For example,
    // saturation 0.5 and value 1 centre it 80 pixels in, on the top edge.
    const Rect svMarker{sv.x + sv.w * content.hsv.saturation - 5, sv.y + sv.h * (1 - content.hsv.value) - 5,
                        10, 10};
    canvas.strokeRect(svMarker, white, 2);
    canvas.strokeRect(svMarker, markerShade, 1);
    // A 6-pixel band centred hue / 360 down the bar and 2 pixels wider on each side. Each marker
    // gets a 2-pixel white outline with a 1-pixel dark one over it.
    const Rect hueMarker{hue.x - 2, hue.y + hue.h * content.hsv.hue / 360 - 3, hue.w + 4, 6};
    canvas.strokeRect(hueMarker, white, 2);
    canvas.strokeRect(hueMarker, markerShade, 1);

    const Rect& preview = parts.preview;
    // A 44-pixel swatch of the mark colour; the description starts 8 pixels to its right.
    const Rect swatch{preview.x, preview.y, 44, preview.h};
    canvas.fillRoundedRect(swatch, 4, opaque(content.markColor));
    canvas.strokeRoundedRect(swatch, 4, palette.border, 1);
    canvas.drawText(colorDescription(content.markColor),
                    {preview.x + 52, preview.y, preview.w - 52, preview.h}, 11, palette.text, false,
                    HAlign::near, HAlign::center, numberFont, true);
    for (const auto& preset : parts.presets) {
        canvas.fillRoundedRect(preset.rect, 3, opaque(preset.color));
        canvas.strokeRoundedRect(preset.rect, 3, palette.border, 1);
    }
}

}  // namespace RecordView
