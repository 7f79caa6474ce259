/*
 * Paints the record window from one Content value. draw clears the canvas, computes the region
 * list once and passes it to every part with controls, so each button, row and axis is painted at
 * the rectangle the hit test will find. The parts are painted in a fixed order: title bar,
 * toolbar, group list, chart, statistics, table and status bar, then the colour popup, tooltip and
 * dialog, which cover the panels beneath them. Hovered, pressed, latched and enabled looks come
 * from comparing region ids with Content's hovered and pressed ids and the window commands. All
 * visible text goes through L10n, apart from numbers and times drawn in a fixed font.
 */
#include "app/record/RecordViewDrawing.h"

#include "app/paint/BandRule.h"
#include "app/paint/BoxedText.h"
#include "app/paint/BrandMark.h"
#include "app/paint/ButtonFace.h"
#include "app/paint/CaptionButton.h"
#include "app/paint/DrawTarget.h"
#include "app/paint/FieldRow.h"
#include "app/paint/OverlayCard.h"
#include "app/paint/Palette.h"
#include "app/paint/TitleBarText.h"
#include "app/paint/Tooltip.h"
#include "app/paint/VectorIcons.h"
#include "app/record/RecordViewHitTest.h"
#include "app/record/RecordViewLayout.h"
#include "app/record/RecordViewRows.h"
#include "app/record/RecordViewSelection.h"
#include "app/record/RecordViewTexts.h"
#include "app/record/RecordViewToolbar.h"
#include "app/record/RecordWindowCommands.h"
#include "core/meter/MeterModes.h"
#include "core/text/L10n.h"
#include "core/ui/ElementId.h"
#include "core/ui/EllipsisText.h"
#include "localtime/LocalTime.h"

#include <algorithm>

// The frame of the record window: title bar, toolbar, group list, status
// bar, tooltip and dialog, and the order in which everything is painted.
namespace RecordView {
namespace {

// Opaque white, for the labels on primary dialog buttons.
constexpr Color white{0xFFFFFFFFu};
// Used for start times and the width button's number, whatever font the UI language picks.
constexpr std::string_view numberFont = "Segoe UI";

// Every caption button listed in the regions, lit when its id is the hovered one.
void drawCaptionButtons(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette) {
    for (const auto& button : regionsOfKind(regions, RegionKind::captionButton))
        drawCaptionButton(canvas, button.id, button.rect(), content.hovered == button.id, palette);
}

// The title text box starts at titleTextX and is clamped to zero width, so a window narrower than
// titleTextMargin gives an empty box rather than a negative width.
void drawTitleBar(DrawTarget& canvas, double w, const Regions& regions, const Content& content,
                  const Palette& palette) {
    canvas.fillRect({0, 0, w, titleBarHeight}, palette.chrome);
    canvas.drawLine(0, titleBarHeight, w, titleBarHeight, palette.border, 1);
    drawBrandMark(canvas, brandMarkTitleBarRect);
    drawBoxedText(canvas, windowTitle(content), {titleTextX, 0, std::max(0.0, w - titleTextMargin), titleBarHeight},
                  13.8, palette.secondaryText, false, HAlign::near, HAlign::center, L10n::font());
    drawCaptionButtons(canvas, regions, content, palette);
}

// Icon buttons stay latched while their tool is the active one, and the colour button while its
// popup is open; the width button never latches.
bool isLatched(const ToolItem& item, const Content& content) {
    switch (item.face) {
        case ToolFace::icon:
            return item.tool == content.tool;
        case ToolFace::markColor:
            return content.colorPanelOpen;
        case ToolFace::markWidth:
            return false;
    }
    return false;
}

// The face of one toolbar button in its state; returns the glyph colour.
Color drawButtonFace(DrawTarget& canvas, const LayoutRegion& button, const ToolItem& item, const Content& content,
                     const Palette& palette) {
    const std::string& id = button.id;
    // The pressed flash is skipped on the colour button, which shows its open popup through the
    // latched state instead.
    const ButtonState state{RecordWindowCommands::isEnabled(id, content), content.hovered == id,
                            content.pressed == id && item.face != ToolFace::markColor, isLatched(item, content)};
    return drawToolFace(canvas, button.rect(), state, {palette.accent, palette.accent}, palette);
}

// A 20 × 16 swatch 8 px in from the left, vertically centred, with a small down-pointing triangle
// near the right edge that turns accent-coloured while the popup is open or the button is hovered.
void drawColorButtonFace(DrawTarget& canvas, const Rect& r, bool hovered, const Content& content,
                         const Palette& palette) {
    const double cy = r.midY();
    const Rect swatch{r.x + 8, cy - 8, 20, 16};
    // markColor holds only 0xRRGGBB, so a full alpha byte is ORed in to paint the swatch opaque.
    canvas.fillRoundedRect(swatch, 3, Color(0xFF000000u | content.markColor));
    canvas.strokeRoundedRect(swatch, 3, palette.border, 1);
    const bool lit = content.colorPanelOpen || hovered;
    const DrawTarget::Point corners[] = {
        {r.x + r.w - 18.5, cy - 2.7}, {r.x + r.w - 9.5, cy - 2.7}, {r.x + r.w - 14, cy + 3.6}};
    canvas.fillPolygon(corners, lit ? palette.accent : palette.secondaryText);
}

void drawWidthButtonFace(DrawTarget& canvas, const Rect& r, Color glyph, const Content& content) {
    const double cx = r.midX(), cy = r.midY();
    // The sample stroke is at least 1 px wide, so widths below 1 still draw a visible line; the
    // number under it shows the true width.
    canvas.drawLine(cx - 7.02, cy - 3.9, cx + 7.02, cy - 3.9, glyph, std::max(content.markWidth, 1.0));
    canvas.drawText(compactNumber(content.markWidth), {r.x, cy + 0.78, r.w, 10.14}, 7.41, glyph, false,
                    HAlign::center, HAlign::center, numberFont, true);
}

// The hint sits 16 px right of the last toolbar button. For example, with w = 900 and the last
// button ending at 700, room is 900 − 700 − 28 = 172, so the hint is drawn right-aligned in that
// space; with room of 60 or less it is left out.
void drawToolHint(DrawTarget& canvas, double w, const LayoutRegions& buttons, const Content& content,
                  const Palette& palette) {
    if (buttons.empty()) return;
    const double end = buttons.back().x + buttons.back().w;
    const double room = w - end - 28;
    if (!(room > 60)) return;
    const std::string font = L10n::font();
    // While a text mark is being typed, the hint explains text editing instead of the active tool.
    const std::string hint = content.editing ? L10n::tr(StringKey::hintEditText) : toolHint(content.tool);
    drawBoxedText(canvas, hint, {end + 16, toolbarTop, room, toolbarHeight}, 12, palette.secondaryText, false,
                  HAlign::far, HAlign::center, font);
}

void drawGroupList(DrawTarget& canvas, double w, double h, const Regions& regions, const Content& content,
                   const Palette& palette) {
    const Rect list = layout(w, h).list;
    drawPanelFrame(canvas, list, L10n::tr(StringKey::recordGroups, {std::to_string(content.items.size())}),
                   list.w - 28, palette);
    // Rows are clipped to the list's body below the title row, so a row scrolled partly out of
    // view never paints over the panel title.
    canvas.withClip({list.x, list.y + panelTitleHeight, list.w, list.h - panelTitleHeight},
                    [&] { drawGroupRows(canvas, regions, content, palette); });
    const auto n = static_cast<double>(content.items.size());
    const std::int64_t visible = visibleGroupRowCount(w, h, content);
    // The scroll indicator appears only when fewer rows fit than there are items.
    if (!(static_cast<double>(visible) < n)) return;
    const double v = static_cast<double>(visible);
    const double track = list.h - 40;
    // For example, 50 items, 10 visible rows and a list 440 px high give a track of 400 and a
    // thumb of max(16, 400 × 10 / 50) = 80 px; with listTop 20 the thumb starts 20 × (400 − 80) /
    // 40 = 160 px below list.y + 36.
    const double thumb = std::max(16.0, track * v / n);
    // A listTop past the last page would push the indicator out of its track.
    const double top =
        static_cast<double>(std::clamp<std::int64_t>(content.listTop, 0, static_cast<std::int64_t>(n - v)));
    canvas.fillRoundedRect({list.x + list.w - 5, list.y + 36 + top * (track - thumb) / (n - v), 3, thumb},
                           1.5, palette.secondaryText.withAlpha(0x78));
}

// A dataset with no start time shows the no-data text; otherwise the start is formatted as date
// and time in the dataset's own time zone.
std::string startText(const SoundDataset& dataset) {
    const auto start = dataset.startTime();
    if (!start) return L10n::tr(StringKey::valueNoData);
    return LocalTime::format(*start, LocalTime::Style::dateTime, dataset.timeZone());
}

std::string intervalText(const SoundDataset& dataset) {
    const auto interval = dataset.effectiveIntervalSec();
    // An em dash stands in when the dataset has no effective interval.
    return interval ? compactNumber(*interval) : "\u2014";
}

// A selected row gets a tinted rounded fill and a 3 px accent bar inset 6 px top and bottom; a
// hovered row gets a lighter tint. Rows of file records put the ellipsised title on its own line
// with the start time under it, then detail and count at 18 px spacing; other rows share the first
// line between the title at the left and the start time right-aligned, then use 19 px spacing.
void drawGroupRow(DrawTarget& canvas, const Rect& r, const Item& item, bool selected, bool hovered,
                  const Palette& palette) {
    const SoundDataset& dataset = item.dataset;
    if (selected) {
        canvas.fillRoundedRect(r, 5, palette.accent.withAlpha(0x1A));
        canvas.fillRect({r.x, r.y + 6, 3, r.h - 12}, palette.accent);
    } else if (hovered) {
        canvas.fillRoundedRect(r, 5, palette.accent.withAlpha(0x14));
    }
    const std::string font = L10n::font();
    const double tx = r.x + 12, tw = r.w - 20;
    const Color titleColor = selected ? palette.accent : palette.text;
    std::string title = itemTitle(item);
    double line = 0;
    double lineHeight = 19;
    if (item.fileName) {
        // Three lines below the title in the 80-px row: at 19 px each the
        // count line would end 2 px below the row's highlight.
        lineHeight = 18;
        title = EllipsisText::fitted(title, tw - 12, 13.5, false, font, canvas);
        canvas.drawText(title, {tx, r.y + 4, tw, 22}, 13.5, titleColor, true, HAlign::near, HAlign::center,
                        font, true);
        canvas.drawText(startText(dataset), {tx, r.y + 25, tw, lineHeight}, 12.5, palette.text, false,
                        HAlign::near, HAlign::center, numberFont, true);
        line = r.y + 25 + lineHeight;
    } else {
        // The title takes its measured width plus 10 px, but never more than half the row, leaving
        // the rest of the line to the start time.
        const double titleWidth = std::min(canvas.measureText(title, 13.5, true, font) + 10, tw / 2);
        canvas.drawText(title, {tx, r.y + 4, titleWidth, 22}, 13.5, titleColor, true, HAlign::near,
                        HAlign::center, font, true);
        canvas.drawText(startText(dataset), {tx + titleWidth, r.y + 4, tw - titleWidth, 22}, 13, palette.text,
                        false, HAlign::far, HAlign::center, numberFont, true);
        line = r.y + 25;
    }
    // The detail line joins "dB" with the weighting's raw value, the time weighting's raw value
    // and the interval text.
    const std::string detail = L10n::tr(
        StringKey::recordGroupDetail, {"dB" + std::string(rawValue(dataset.weighting)),
                                       std::string(rawValue(dataset.timeWeighting)), intervalText(dataset)});
    canvas.drawText(detail, {tx, line, tw, lineHeight}, 12, palette.secondaryText, false, HAlign::near,
                    HAlign::center, font, true);
    const std::string count =
        L10n::tr(StringKey::recordGroupCount,
                 {std::to_string(dataset.records.size()), SoundDataset::durationText(dataset.duration())});
    canvas.drawText(count, {tx, line + lineHeight, tw, lineHeight}, 12, palette.secondaryText, false,
                    HAlign::near, HAlign::center, font, true);
}

// Returns the label and sets its colour through the out parameter: success colour only for a valid
// signature, alert colour otherwise. Bad encoding, a failed check and any value outside the switch
// all share the failed text.
std::string signatureText(SignedJSON::Verification verification, const Palette& palette, Color& color) {
    switch (verification) {
        case SignedJSON::Verification::valid:
            color = palette.success;
            return L10n::tr(StringKey::recordSignatureValid);
        case SignedJSON::Verification::missing:
            color = palette.alert;
            return L10n::tr(StringKey::recordSignatureMissing);
        case SignedJSON::Verification::badEncoding:
        case SignedJSON::Verification::failed:
            break;
    }
    color = palette.alert;
    return L10n::tr(StringKey::recordSignatureFailed);
}

void drawTooltip(DrawTarget& canvas, double w, double h, const Regions& regions, const Content& content) {
    // No tooltip while nothing is hovered, while a press flash is showing, or while a dialog is
    // up.
    if (!content.hovered || content.pressed || !content.overlay.isNone()) return;
    // Only the toolbar's buttons have tips.
    const auto button = std::find_if(regions.begin(), regions.end(), [&](const auto& r) {
        return r.kind == RegionKind::toolbarButton && r.region.id == *content.hovered;
    });
    if (button == regions.end()) return;
    // A toolbar button with no tip text shows nothing.
    const auto text = tooltipText(*content.hovered, content);
    if (!text) return;
    const Rect anchor = button->region.rect();
    // The colour popup hangs just below its buttons: a tooltip there would
    // hide the square or the hue bar being picked from.
    if (content.colorPanelOpen && tooltipRect(canvas, *text, anchor, w, h).overlaps(colorPanelRect(w))) return;
    drawTooltipNear(canvas, *text, anchor, w, h);
}

void drawDialog(DrawTarget& canvas, double w, double h, const Regions& regions, const Content& content,
                const Palette& palette) {
    const Overlay& overlay = content.overlay;
    if (overlay.isNone()) return;
    std::string title, body;
    // Message and progress dialogs show their own texts; the only other case left, the close
    // confirmation, uses the unsaved-changes title and body.
    if (const auto* message = overlay.messageCase()) {
        title = message->title;
        body = message->body;
    } else if (const auto* progress = overlay.progressCase()) {
        title = progress->title;
        body = progress->body;
    } else {
        title = L10n::tr(StringKey::messageUnsavedTitle);
        body = L10n::tr(StringKey::messageUnsavedCloseBody);
    }
    const Rect d = dialogRect(w, h);
    const std::string font = L10n::font();
    drawOverlayCardFrame(canvas, w, h, d, palette);
    drawOverlayCardTitle(canvas, d, title, palette);
    drawOverlayCardText(canvas, body, overlayCardBodyRect(d), palette);
    // Secondary dialog buttons are always labelled Close, each lit when hovered.
    for (const auto& button : regionsOfKind(regions, RegionKind::dialogButton)) {
        const Rect r = button.rect();
        const Color text = drawSecondaryFace(canvas, r, {.hovered = content.hovered == button.id}, true, palette);
        canvas.drawText(L10n::tr(StringKey::dialogClose), r, 13, text, true, HAlign::center, HAlign::center, font,
                        true);
    }
    for (const auto& button : regionsOfKind(regions, RegionKind::dialogMainButton)) {
        const Rect r = button.rect();
        drawPrimaryFace(canvas, r, {.hovered = content.hovered == button.id}, palette);
        // A button that stops something says so.
        const StringKey& label =
            overlay.isConfirmClose() || overlay.progressCase() ? StringKey::dialogCancel : StringKey::dialogOk;
        canvas.drawText(L10n::tr(label), r, 14, white, true, HAlign::center, HAlign::center, font, true);
    }
}

}  // namespace

void drawPanelFrame(DrawTarget& canvas, const Rect& panel, const std::string& title, double titleWidth,
                    const Palette& palette) {
    // The card is filled before its border is stroked, so the border stays on top; the rule under
    // the title runs 1 px in from each side edge.
    canvas.fillRoundedRect(panel, 6, palette.surface);
    canvas.strokeRoundedRect(panel, 6, palette.border, 1);
    drawBoxedText(canvas, title, {panel.x + 14, panel.y, titleWidth, panelTitleHeight}, 14, palette.text, true,
                  HAlign::near, HAlign::center, L10n::font());
    canvas.drawLine(panel.x + 1, panel.y + panelTitleHeight, panel.x + panel.w - 1,
                    panel.y + panelTitleHeight, palette.border, 1);
}

void drawToolbar(DrawTarget& canvas, double w, const Regions& regions, const Content& content, const Palette& palette) {
    // The toolbar band is filled first, then its bottom border and separators, so the buttons
    // paint over both.
    canvas.fillRect(belowBandRule({0, toolbarTop, w, toolbarHeight}), palette.toolbar);
    canvas.drawLine(0, toolbarTop + toolbarHeight, w, toolbarTop + toolbarHeight, palette.border, 1);
    for (double x : toolbarLayout().separators)
        canvas.drawLine(x, toolbarSeparatorTop, x, toolbarSeparatorBottom, palette.border, 1);
    const LayoutRegions buttons = regionsOfKind(regions, RegionKind::toolbarButton);
    for (const LayoutRegion& button : buttons) {
        const ToolItem* item = toolItem(button.id);
        // Regions whose ids name no toolbar item are skipped rather than drawn.
        if (!item) continue;
        // The face is drawn first; the glyph colour it returns carries the state on to the icon
        // and the width sample.
        const Color glyph = drawButtonFace(canvas, button, *item, content, palette);
        const Rect r = button.rect();
        // Icons are a square of the button's height plus 2, capped at 30 and centred vertically: a
        // 26 px button gets a 28 px icon, a 34 px one a 30 px icon.
        const double s = std::min(r.h + 2, 30.0);
        switch (item->face) {
            case ToolFace::icon:
                drawIcon(canvas, item->icon, {r.x, r.midY() - s / 2, r.w, s}, glyph);
                break;
            case ToolFace::markColor:
                drawColorButtonFace(canvas, r, content.hovered == button.id, content, palette);
                break;
            case ToolFace::markWidth:
                drawWidthButtonFace(canvas, r, glyph, content);
                break;
        }
    }
    drawToolHint(canvas, w, buttons, content, palette);
}

void drawGroupRows(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette) {
    for (const auto& row : regionsOfKind(regions, RegionKind::groupRow)) {
        // The item index is parsed from the text after "group:" in the row's id. Rows with no
        // index, or one at or past the item count, are skipped; the unsigned cast also makes any
        // negative index fail that bound.
        const auto index = ElementId::indexAfter(row.id, "group:");
        if (!index || static_cast<std::uint64_t>(*index) >= content.items.size()) continue;
        // The row is highlighted only when its index equals content.selected, so an out-of-range
        // selection highlights no row.
        const bool selected = content.selected == *index;
        drawGroupRow(canvas, row.rect(), content.items[static_cast<std::size_t>(*index)], selected,
                     content.hovered == row.id, palette);
    }
}

void drawStatusBar(DrawTarget& canvas, double x, double y, double w, double h, const Content& content,
                   const Palette& palette) {
    // Fields appear in a fixed order: source, unsaved mark, record count, visible range, skipped
    // groups, note. Memory and live sources show their instant; a file source adds two fields, the
    // signature state in its own colour, then the path.
    std::vector<Field> fields;
    if (const auto* memory = content.source.memory()) {
        fields.push_back({L10n::tr(StringKey::recordSourceMemory,
                                   {LocalTime::format(memory->downloadedAt, LocalTime::Style::dateTime)}),
                          palette.text});
    } else if (const auto* live = content.source.live()) {
        fields.push_back({L10n::tr(StringKey::recordSourceLive,
                                   {LocalTime::format(live->startedAt, LocalTime::Style::dateTime)}),
                          palette.text});
    } else if (const auto* file = content.source.file()) {
        Color color;
        std::string state = signatureText(file->verification, palette, color);
        fields.push_back({std::move(state), color});
        fields.push_back({L10n::tr(StringKey::recordSourceFile, {file->path}), palette.text});
    }
    if (selectedItemUnsaved(content)) fields.push_back({L10n::tr(StringKey::recordUnsaved), palette.alert});
    if (const Item* item = selectedItem(content))
        fields.push_back(
            {L10n::tr(StringKey::recordStatusCount, {std::to_string(item->dataset.records.size())}),
             palette.text});
    if (isZoomedInTime(content)) {
        if (const auto range = visibleIndexRange(content))
            fields.push_back({L10n::tr(StringKey::recordStatusRange,
                                       {std::to_string(range->first + 1), std::to_string(range->second + 1)}),
                              palette.text});
    }
    // Skipped memory groups and the unsaved mark use the alert colour; the transient note uses the
    // success colour.
    if (content.skipped > 0)
        fields.push_back(
            {L10n::tr(StringKey::recordSkipped, {std::to_string(content.skipped)}), palette.alert});
    if (!content.note.empty()) fields.push_back({content.note, palette.success});
    drawFieldRow(canvas, x, y, w, h, fields, {0}, palette);
}

void draw(DrawTarget& canvas, double w, double h, const Content& content, const Palette& palette,
          ChartCaches* caches) {
    // Each call repaints the whole client area, so the background is cleared first.
    canvas.clear(palette.background);
    // Every control is drawn where the hit test finds it: at its region in this list.
    const Regions list = regions(w, h, content);
    drawTitleBar(canvas, w, list, content, palette);
    drawToolbar(canvas, w, list, content, palette);
    drawGroupList(canvas, w, h, list, content, palette);
    const PanelLayout panels = layout(w, h);
    drawChartPanel(canvas, panels.chart.x, panels.chart.y, panels.chart.w, panels.chart.h, list, content, palette,
                   caches);
    drawStatsPanel(canvas, panels.stats.x, panels.stats.y, panels.stats.w, panels.stats.h, content, palette,
                   caches);
    drawTable(canvas, panels.table.x, panels.table.y, panels.table.w, panels.table.h, list, content, palette);
    drawStatusBar(canvas, 0, h - statusBarHeight, w, statusBarHeight, content, palette);
    // The colour popup, tooltip and dialog come last so they lie over the panels and the status
    // bar.
    drawColorPanel(canvas, list, content, palette);
    drawTooltip(canvas, w, h, list, content);
    drawDialog(canvas, w, h, list, content, palette);
}

}  // namespace RecordView
