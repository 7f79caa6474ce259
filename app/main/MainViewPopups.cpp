/*
 * Draws the popups that sit over the main view: the port and interval menus, the dropdown menu,
 * the tooltip and the modal overlay card. Each one reads the layout regions already computed for
 * the frame, so rows and buttons land exactly where the hit test finds them. Each one also
 * compares Content's hovered id with region ids to light the row under the pointer. The interval
 * and dropdown menus pair rows with their data by position, and the port menu pairs them by the
 * index in each row's id. drawOverlay paints the card frame, then the body, then the title, then
 * the buttons.
 */
#include "app/main/MainViewDrawing.h"

#include "app/main/MainViewLayout.h"
#include "app/main/MainWindowCommands.h"
#include "app/main/MnemonicUnderline.h"
#include "app/paint/BoxedText.h"
#include "app/paint/BrandMark.h"
#include "app/paint/ButtonFace.h"
#include "app/paint/Tooltip.h"
#include "app/paint/DrawTarget.h"
#include "app/paint/InteractionLook.h"
#include "app/paint/OverlayCard.h"
#include "app/paint/Palette.h"
#include "app/paint/VectorIcons.h"
#include "core/records/LiveLogger.h"
#include "core/settings/AppInfo.h"
#include "core/text/L10n.h"
#include "core/text/MnemonicLabel.h"
#include "core/ui/ElementId.h"

#include <algorithm>
#include <cmath>

// The popups drawn over the main view: port, interval and dropdown menus,
// the tooltip and the modal card.
namespace MainView {
namespace {

constexpr Color white{0xFFFFFFFFu};
constexpr Color black{0xFF000000u};
constexpr std::string_view symbolFont = "Segoe UI Symbol";
constexpr std::string_view checkMark = "\u2713";

// The card behind a popup's rows: their span grown by `grow` on every side,
// with a soft shadow 2 px below.
void drawPopupCard(DrawTarget& canvas, const LayoutRegions& rows, double grow, const Palette& palette) {
    // With no rows there is no card, so a closed popup draws nothing.
    if (rows.empty()) return;
    // The box takes x and width from the first row, so all rows are expected to share them, and it
    // spans from the first row's top to the last row's bottom. With grow 2 and 200-wide rows
    // covering y 100 ... 160, the box is 204 wide and runs from 98 to 162.
    const Rect box{rows.front().x - grow, rows.front().y - grow, rows.front().w + 2 * grow,
                   rows.back().y + rows.back().h - rows.front().y + 2 * grow};
    // The shadow is the same shape shifted 2 px down in translucent black and is drawn first, so
    // the card covers all of it but the lower edge.
    canvas.fillRoundedRect({box.x, box.y + 2, box.w, box.h}, 6, black.withAlpha(0x12));
    canvas.fillRoundedRect(box, 6, palette.surface);
    canvas.strokeRoundedRect(box, 6, palette.border, 1);
}

Rect rowInset(const Rect& r) { return {r.x + 2, r.y, r.w - 4, r.h}; }

// The card's main button is filled; the others are plain.
enum class CardButton { primary, secondary };

void drawCardButton(DrawTarget& canvas, const Rect& r, const std::string& id, const std::string& label,
                    CardButton kind, bool enabled, const Content& content, const Palette& palette) {
    const std::string font = L10n::font();
    // Hover is matched by region id, so each button's id must equal the hovered id the hit test
    // reports.
    const ButtonState state{.enabled = enabled, .hovered = content.hovered == id};
    if (kind == CardButton::primary) {
        drawPrimaryFace(canvas, r, state, palette);
        canvas.drawText(label, r, 14, white, true, HAlign::center, HAlign::center, font, true);
        return;
    }
    const Color text = drawSecondaryFace(canvas, r, state, true, palette);
    canvas.drawText(label, r, 13, text, true, HAlign::center, HAlign::center, font, true);
}

// The progress line, the bar and the hint, in the card's text box.
void drawDownloadBody(DrawTarget& canvas, const Rect& card, const Overlay::Download& download,
                      const Palette& palette) {
    double fraction = 0;
    std::string line;
    // A missing total, or one below 1, shows the directory line and leaves the bar empty, which
    // also avoids dividing by zero.
    if (!download.total || *download.total < 1) {
        line = L10n::tr(StringKey::downloadDirectory);
    } else {
        // The fraction is capped at 1 and the percent is floored. 512 of 2048 gives 0.25 and 25;
        // receiving more than the total still reads 100.
        fraction = std::min(1.0, static_cast<double>(download.received) / *download.total);
        const auto percent = static_cast<long>(std::floor(100 * fraction));
        line = L10n::trFormat(StringKey::downloadProgress, {std::to_string(download.received),
                                                            std::to_string(*download.total), std::to_string(percent)});
    }
    const Rect body = overlayCardBodyRect(card);
    canvas.drawText(line, {body.x, card.y + 52, body.w, 22}, 13.5, palette.text, false, HAlign::near, HAlign::center,
                    L10n::font(), true);
    const Rect track{body.x, card.y + 80, body.w, 12};
    canvas.fillRoundedRect(track, 6, palette.background);
    canvas.strokeRoundedRect(track, 6, palette.border, 1);
    // A non-zero fraction fills at least 12 pixels, the bar's height, so the rounded ends stay
    // whole even for tiny progress.
    if (fraction > 0)
        canvas.fillRoundedRect({track.x, track.y, std::max(12.0, track.w * fraction), 12}, 6, palette.accent);
    canvas.drawText(L10n::tr(StringKey::downloadCancelHint), {body.x, card.y + 102, 320, 82}, 12,
                    palette.secondaryText, false, HAlign::near, HAlign::near, L10n::font(), false);
}

}  // namespace

void drawPortMenu(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette) {
    if (!content.portMenu) return;
    // Each region's look comes from the face of the command row its id names, so an id without a
    // row draws nothing.
    const auto rows = regionsOfKind(regions, RegionKind::portMenuRow);
    drawPopupCard(canvas, rows, 2, palette);
    const std::string font = L10n::font();
    for (const auto& region : rows) {
        const Rect r = region.rect();
        const MainWindowCommands::Row* command = MainWindowCommands::rowFor(region.id);
        const MainWindowCommands::Face face = command ? command->face : MainWindowCommands::Face::none;
        if (face == MainWindowCommands::Face::emptyPortList) {
            canvas.drawText(L10n::tr(StringKey::portEmptyList), r, 13, palette.secondaryText, false, HAlign::center,
                            HAlign::center, font, true);
        } else if (face == MainWindowCommands::Face::rescanRow) {
            // The rescan row is set off from the ports by a rule 3 px above its top.
            canvas.drawLine(r.x + 8, r.y - 3, r.x + r.w - 8, r.y - 3, palette.border, 1);
            if (content.hovered == region.id) canvas.fillRect(rowInset(r), palette.accent.withAlpha(0x14));
            drawIcon(canvas, "rescan", {r.x + 5, r.y + r.h / 2 - 13, 26, 26}, palette.accent);
            canvas.drawText(L10n::tr(StringKey::portRescan), {r.x + 34, r.y, r.w - 40, r.h}, 13, palette.accent,
                            false, HAlign::near, HAlign::center, font, true);
        } else if (const auto index = ElementId::indexAfter(region.id, "port:");
                   face == MainWindowCommands::Face::portRow && index &&
                   *index < static_cast<std::int64_t>(content.portMenu->size())) {
            const PortMenuRow& row = (*content.portMenu)[*index];
            Color nameColor = palette.text;
            // The current port gets a stronger fill and an accent bold name, and this takes
            // precedence over the hover fill.
            if (row.current) {
                canvas.fillRect(rowInset(r), palette.accent.withAlpha(0x1C));
                nameColor = palette.accent;
            } else if (content.hovered == region.id) {
                canvas.fillRect(rowInset(r), palette.accent.withAlpha(0x14));
            }
            // Names get a 70-pixel column; the detail starts at x + 84 and uses the rest of the
            // row, less 8 pixels.
            canvas.drawText(row.port, {r.x + 14, r.y, 70, r.h}, 13, nameColor, row.current, HAlign::near,
                            HAlign::center, font, true);
            const Rect detail{r.x + 84, r.y, r.w - 92, r.h};
            drawBoxedText(canvas, row.detail, detail, 12, palette.secondaryText, false, HAlign::near, HAlign::center,
                          font);
        }
    }
}

void drawIntervalMenu(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette) {
    if (!content.intervalMenuOpen) return;
    const auto rows = regionsOfKind(regions, RegionKind::intervalMenuRow);
    drawPopupCard(canvas, rows, 3, palette);
    const auto& choices = LiveLogger::intervalChoices;
    // Rows and LiveLogger::intervalChoices are matched by position, and drawing stops at the
    // shorter list.
    for (std::size_t i = 0; i < rows.size() && i < choices.size(); ++i) {
        const Rect r = rows[i].rect();
        // The choice equal to the current interval gets the check mark, a stronger fill and accent
        // bold text; hover lights only the other rows.
        const bool current = choices[i] == content.logInterval;
        if (current) {
            canvas.fillRect(rowInset(r), palette.accent.withAlpha(0x1C));
            canvas.drawText(checkMark, {r.x + 4, r.y, 16, r.h}, 12, palette.accent, false, HAlign::center,
                            HAlign::center, symbolFont, true);
        } else if (content.hovered == rows[i].id) {
            canvas.fillRect(rowInset(r), palette.accent.withAlpha(0x14));
        }
        canvas.drawText(intervalLabel(choices[i]), {r.x + 24, r.y, r.w - 30, r.h}, 13,
                        current ? palette.accent : palette.text, current, HAlign::near, HAlign::center, L10n::font(),
                        true);
    }
}

void drawMenu(DrawTarget& canvas, const LayoutRegions& rows, const std::vector<MenuItem>& items, const Content& content,
              const Palette& palette) {
    // A dropdown's card grows 4 px around its rows, where the port menu uses 2 and the interval
    // menu 3.
    drawPopupCard(canvas, rows, 4, palette);
    const std::string uiFont = L10n::font();
    // Rows and items are paired by index, so the layout needs one region per item in the same
    // order, separators included.
    for (std::size_t i = 0; i < rows.size() && i < items.size(); ++i) {
        const Rect r = rows[i].rect();
        const MenuItem& item = items[i];
        if (item.isSeparator()) {
            canvas.drawLine(r.x + 10, r.midY(), r.x + r.w - 10, r.midY(), palette.border, 1);
            continue;
        }
        // Enablement is asked of the command table on every frame; a disabled row never gets the
        // hover fill and is drawn in the disabled colour.
        const bool enabled = MainWindowCommands::isEnabled(item.id, content);
        // A row that opens a submenu stays lit while that submenu is open, even after the pointer
        // leaves it.
        const bool lit = content.hovered == item.id || (item.hasSubmenu && content.submenuOpen == item.id);
        if (enabled && lit)
            canvas.fillRoundedRect({r.x + 2, r.y + 1, r.w - 4, r.h - 2}, 4, palette.accent.withAlpha(0x14));
        // The check mark takes the icon's place, so a checked item that has an icon shows only the
        // check.
        if (item.checked) {
            canvas.drawText(checkMark, {r.x + 6, r.y, 20, r.h}, 13, palette.accent, false, HAlign::center,
                            HAlign::center, symbolFont, true);
        } else if (item.icon) {
            drawIcon(canvas, *item.icon, {r.x + 3, r.y + r.h / 2 - 14, 28, 28},
                     enabled ? palette.secondaryText : InteractionLook::disabledColor);
        }
        const std::string font = item.font ? *item.font : uiFont;
        const Color labelColor = enabled ? palette.text : InteractionLook::disabledColor;
        // The label is parsed so the mnemonic marker is left out of the drawn text and its letter
        // is underlined instead.
        const MnemonicLabel label = MnemonicLabel::parse(item.label);
        canvas.drawText(label.text, {r.x + 34, r.y, r.w - 52, r.h}, 14, labelColor, false, HAlign::near,
                        HAlign::center, font, true);
        // The underline sits 0.62 of the 14-pixel font size below the row's middle, about 8.7
        // pixels.
        drawMnemonicUnderline(canvas, label, r.x + 34, r.midY() + 0.62 * 14, 14, font, labelColor);
        const Rect right{r.x + 14, r.y, r.w - 26, r.h};
        if (item.hasSubmenu) {
            canvas.drawText("\u25B8", right, 12, palette.secondaryText, false, HAlign::far, HAlign::center, symbolFont,
                            true);
        } else if (!item.shortcut.empty()) {
            canvas.drawText(item.shortcut, right, 13, palette.secondaryText, false, HAlign::far, HAlign::center,
                            "Segoe UI", true);
        }
    }
}

std::optional<std::string> tooltipText(const std::string& id) {
    const MainWindowCommands::Row* row = MainWindowCommands::rowFor(id);
    // There is no tip for an id with no command row, or for a row that has no tip key.
    if (!row || !row->tip) return std::nullopt;
    return L10n::tr(*row->tip);
}

void drawTooltip(DrawTarget& canvas, double W, double H, const Regions& regions, const Content& content) {
    // No tooltip shows while nothing is hovered, while a button is held down or while an overlay
    // is showing.
    if (!content.hovered || content.pressed || !content.overlay.isNone()) return;
    const auto text = tooltipText(*content.hovered);
    if (!text) return;
    // Only the toolbar's and the logging panel's buttons have tips.
    const auto anchor = std::find_if(regions.begin(), regions.end(), [&](const auto& r) {
        return (r.kind == RegionKind::toolbarElement || r.kind == RegionKind::logButton) &&
               r.region.id == *content.hovered;
    });
    if (anchor == regions.end()) return;
    // drawTooltipNear gets the anchor's rectangle and the client size W × H to place the tip
    // against.
    drawTooltipNear(canvas, *text, anchor->region.rect(), W, H);
}

void drawOverlay(DrawTarget& canvas, double W, double H, const Regions& regions, const Content& content,
                 const Palette& palette) {
    const Overlay& overlay = content.overlay;
    if (overlay.isNone()) return;
    const auto* download = overlay.as<Overlay::Download>();
    const Rect card = *overlayCardRect(W, H, overlay);
    drawOverlayCardFrame(canvas, W, H, card, palette);

    std::string title;
    const Rect body = overlayCardBodyRect(card);
    if (const auto* message = overlay.as<Overlay::Message>()) {
        title = message->title;
        drawOverlayCardText(canvas, message->body, body, palette);
    } else if (download) {
        title = L10n::tr(StringKey::downloadTitle);
        drawDownloadBody(canvas, card, *download, palette);
    } else if (overlay.is<Overlay::About>()) {
        title = L10n::tr(StringKey::dialogAboutTitle);
        // The brand mark heads the text box; the text starts 16 pixels below it.
        const double below = brandMarkAboutHeight + 16;
        drawBrandMark(canvas, {body.x, body.y, brandMarkAboutWidth, brandMarkAboutHeight});
        drawOverlayCardText(canvas, L10n::tr(StringKey::dialogAboutBody),
                            {body.x, body.y + below, body.w, body.h - below}, palette);
    } else if (overlay.is<Overlay::Version>()) {
        title = L10n::tr(StringKey::dialogVersionTitle);
        drawOverlayCardText(canvas, L10n::trFormat(StringKey::dialogVersionBody, {std::string(AppInfo::version)}),
                            body, palette);
    } else {
        // Any overlay other than the four kinds tested above falls to this branch and shows the
        // unsaved-data quit text.
        title = L10n::tr(StringKey::messageUnsavedTitle);
        drawOverlayCardText(canvas, L10n::tr(StringKey::messageUnsavedQuitBody), body, palette);
    }
    drawOverlayCardTitle(canvas, card, title, palette);

    // While a cancel is under way only the disabled Cancel is drawn, in the main button's place,
    // and no other button follows.
    if (download && download->cancelling) {
        drawCardButton(canvas, overlayCardMainButtonRect(card), "ov:cancel", L10n::tr(StringKey::dialogCancel),
                       CardButton::secondary, false, content, palette);
        return;
    }
    // Each button where its region lies. The quit confirmation's plain button quits and its main one keeps
    // the window, so reads Cancel; the download card's one plain button cancels.
    const bool quitting = overlay.is<Overlay::ConfirmQuit>();
    // Buttons are drawn from this frame's regions, so a card that has no region of a kind shows no
    // button of that kind.
    for (const LayoutRegion& button : regionsOfKind(regions, RegionKind::cardButton))
        drawCardButton(canvas, button.rect(), button.id,
                       L10n::tr(quitting ? StringKey::dialogQuit : StringKey::dialogCancel), CardButton::secondary,
                       true, content, palette);
    for (const LayoutRegion& button : regionsOfKind(regions, RegionKind::cardMainButton))
        drawCardButton(canvas, button.rect(), button.id,
                       L10n::tr(quitting ? StringKey::dialogCancel : StringKey::dialogOk), CardButton::primary, true,
                       content, palette);
}

}  // namespace MainView
