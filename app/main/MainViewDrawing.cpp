/*
 * Paints the main window from a Content, back to front. The order is: title bar, menu bar,
 * toolbar, LCD, info, trend and log panels, and status bar. The popups, the tooltip and the
 * overlay card are painted last, on top. Each control is drawn at the rectangle of the region that
 * the hit test's list gives its id, so what is painted and what is clickable come from one layout
 * pass. A control is dispatched by the face its command-table row names. Each face reads its
 * enabled, hovered, pressed and latched state from the content and the command table, and keeps
 * none of its own.
 */
#include "app/main/MainViewDrawing.h"

#include "app/main/MainViewControls.h"
#include "app/main/MainViewHitTest.h"
#include "app/main/MainViewLayout.h"
#include "app/main/MainWindowCommands.h"
#include "app/main/MnemonicUnderline.h"
#include "app/paint/BandRule.h"
#include "app/paint/BrandMark.h"
#include "app/paint/ButtonFace.h"
#include "app/paint/CaptionButton.h"
#include "app/paint/DrawTarget.h"
#include "app/paint/InteractionLook.h"
#include "app/paint/Palette.h"
#include "app/paint/SoundLCD.h"
#include "app/paint/SoundLCDContent.h"
#include "app/paint/VectorIcons.h"
#include "core/text/L10n.h"
#include "core/text/MnemonicLabel.h"

#include <algorithm>
#include <span>

namespace MainView {
namespace {

// The caption text and the underline's vertical offset both use this size, so changing it moves
// both together.
constexpr double menuBarFontSize = 14.56;

// A latched look needs a live connection as well as a reading, so a reading alone never lights a
// key.
bool connectedWithReading(const Content& content) {
    return content.connection.is<Connection::Connected>() && content.reading.has_value();
}

// The small downward triangle of a dropdown button around (cx, cy).
void drawDropdownArrow(DrawTarget& canvas, double cx, double cy, Color color) {
    // Two top corners 9 pixels apart at cy − 2.7 and a tip at cy + 3.6 make a triangle about 6.3
    // pixels tall.
    const DrawTarget::Point corners[] = {{cx - 4.5, cy - 2.7}, {cx + 4.5, cy - 2.7}, {cx, cy + 3.6}};
    canvas.fillPolygon(corners, color);
}

void drawCaptionButtons(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette) {
    // The region id serves both as the hover key compared with content.hovered and as the name
    // handed to drawCaptionButton.
    for (const auto& button : regionsOfKind(regions, RegionKind::captionButton))
        drawCaptionButton(canvas, button.id, button.rect(), content.hovered == button.id, palette);
}

void drawPortButton(DrawTarget& canvas, const LayoutRegion& region, const Content& content,
                    const Palette& palette) {
    const Rect r = region.rect();
    // Any port-menu value in the content counts as open and gives the accent face, even one with
    // no rows.
    const bool open = content.portMenu.has_value();
    const bool enabled = MainWindowCommands::isEnabled(region.id, content);
    if (open) {
        canvas.fillRoundedRect(r, 5, palette.accent.withAlpha(0x1C));
        canvas.strokeRoundedRect(r, 5, palette.accent, 1.5);
    } else {
        canvas.fillRoundedRect(r, 5, palette.surface);
        // A closed, disabled button keeps its surface fill and only dims its border.
        canvas.strokeRoundedRect(r, 5, !enabled ? palette.border.withAlpha(InteractionLook::dimAlpha) : palette.border,
                                 1);
    }
    const bool connected = content.connection.is<Connection::Connected>();
    // The label box stops 32 pixels short of the right edge, which leaves room for the arrow
    // centred at r.w − 16. While disconnected, the label uses the secondary text color.
    canvas.drawText(portLabel(content), {r.x + 10, r.y, r.w - 32, r.h}, 13,
                    connected ? palette.text : palette.secondaryText, connected, HAlign::near, HAlign::center,
                    L10n::font(), true);
    // Disabled wins over open or hovered, which in turn win over the resting secondary color.
    const Color arrow = !enabled                                ? InteractionLook::disabledColor
                        : (open || content.hovered == region.id) ? palette.accent
                                                                 : palette.secondaryText;
    drawDropdownArrow(canvas, r.x + r.w - 16, r.y + r.h / 2 - 2, arrow);
}

// MAX/MIN and REC show the meter's mode while it is on.
bool isLatched(const DeviceKey& key, const Content& content) {
    if (!connectedWithReading(content)) return false;
    // Only MAX/MIN and REC can latch, each from its own status flag. Every other command falls to
    // false.
    switch (key.command) {
        case MeterCommand::maxMin:
            return content.reading->status.maxMinMode();
        case MeterCommand::record:
            return content.reading->status.recording();
        default:
            return false;
    }
}

void drawDeviceKey(DrawTarget& canvas, const LayoutRegion& region, const DeviceKey& key, const Content& content,
                   const Palette& palette) {
    const Rect r = region.rect();
    // REC is tinted with the alert color, and every other key with the accent.
    const Color keyColor = key.command == MeterCommand::record ? palette.alert : palette.accent;
    const ButtonState state{MainWindowCommands::isEnabled(region.id, content), content.hovered == region.id,
                            content.pressed == region.id, isLatched(key, content)};
    // The keys stand on the toolbar itself, without a face of their own.
    const Color label = drawToolFace(canvas, r, state, {keyColor, keyColor, false}, palette);
    // The label takes the color drawToolFace returned for this state, so disabled, pressed and
    // latched keys need no color logic here.
    canvas.drawText(key.label, r, 13, label, true, HAlign::center, HAlign::center, L10n::font(), true);
}

// A square-ish button with an icon: tool buttons and the logging buttons.
// `active` gives the latched look in `activeColor`.
void drawIconButton(DrawTarget& canvas, const LayoutRegion& region, std::string_view icon, bool enabled,
                    bool active, Color activeColor, const Content& content, const Palette& palette) {
    const Rect r = region.rect();
    const ButtonState state{enabled, content.hovered == region.id, content.pressed == region.id, active};
    const Color iconColor = drawToolFace(canvas, r, state, {palette.accent, activeColor}, palette);
    // The icon box is the button's height plus 2, capped at 30, and centred vertically. For
    // example, a 24-pixel button gets a 26-pixel box starting one pixel above it.
    const double s = std::min(r.h + 2, 30.0);
    drawIcon(canvas, icon, {r.x, r.y + r.h / 2 - s / 2, r.w, s}, iconColor);
}

void drawIntervalButton(DrawTarget& canvas, const LayoutRegion& region, const Content& content,
                        const Palette& palette) {
    const Rect r = region.rect();
    const bool enabled = MainWindowCommands::isEnabled(region.id, content);
    if (content.intervalMenuOpen) {
        canvas.fillRoundedRect(r, 5, palette.accent.withAlpha(0x1C));
        canvas.strokeRoundedRect(r, 5, palette.accent, 1.5);
    } else {
        canvas.fillRoundedRect(r, 5, palette.surface);
        canvas.strokeRoundedRect(r, 5, enabled ? palette.border : palette.border.withAlpha(InteractionLook::dimAlpha),
                                 1);
    }
    const Color iconColor = enabled ? palette.secondaryText : InteractionLook::disabledColor;
    // A 22-pixel icon sits 3 pixels in. The label starts at 27 and ends 21 short of the right
    // edge, clear of the arrow centred at r.w − 14.
    drawIcon(canvas, "interval", {r.x + 3, r.y + r.h / 2 - 11, 22, 22}, iconColor);
    canvas.drawText(intervalLabel(content.logInterval), {r.x + 27, r.y, r.w - 48, r.h}, 12.5,
                    enabled ? palette.text : InteractionLook::disabledColor, false, HAlign::near, HAlign::center,
                    L10n::font(), true);
    // The arrow lights while the menu is open, or on hover only when enabled. Otherwise it takes
    // the icon's color, which is dim when disabled.
    const bool lit = content.intervalMenuOpen || (enabled && content.hovered == region.id);
    drawDropdownArrow(canvas, r.x + r.w - 14, r.y + r.h / 2 - 1, lit ? palette.accent : iconColor);
}

// A toolbar or logging control, as the row its id finds says it is drawn;
// a device key is one of `keys`.
void drawControl(DrawTarget& canvas, const LayoutRegion& region, std::span<const DeviceKey> keys,
                 const Content& content, const Palette& palette) {
    using MainWindowCommands::Face;
    const MainWindowCommands::Row* row = MainWindowCommands::rowFor(region.id);
    // An id with no row in the command table draws nothing.
    if (!row) return;
    switch (row->face) {
        case Face::portButton:
            drawPortButton(canvas, region, content, palette);
            break;
        case Face::deviceKey: {
            // Keys are matched by id against the list the caller built from the same content. A
            // region with no matching key is skipped.
            const auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.id == region.id; });
            if (key != keys.end()) drawDeviceKey(canvas, region, *key, content, palette);
            break;
        }
        case Face::iconButton: {
            // A row without a latched predicate never latches.
            const bool latched = row->latched && row->latched(content, region.id);
            const Color latchedColor =
                row->latchedColor == MainWindowCommands::Latched::alert ? palette.alert : palette.accent;
            drawIconButton(canvas, region, row->icon, MainWindowCommands::isEnabled(region.id, content), latched,
                           latchedColor, content, palette);
            break;
        }
        case Face::intervalButton:
            drawIntervalButton(canvas, region, content, palette);
            break;
        default:
            break;
    }
}

}  // namespace

// Menu-bar regions are paired with entries by index. If the two lists differ in length, a region
// beyond the entries uses its own id as its caption.
void drawMenuBar(DrawTarget& canvas, double W, const Regions& regions, const Content& content, const Palette& palette) {
    canvas.fillRect(belowBandRule({0, menuBarTop, W, menuBarHeight}), palette.chrome);
    // This rule at toolbarTop separates the menu bar from the toolbar.
    canvas.drawLine(0, toolbarTop, W, toolbarTop, palette.border, 1);
    const std::string font = L10n::font();
    const auto& entries = menuBarEntries();
    const auto shown = regionsOfKind(regions, RegionKind::menuBarEntry);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& region = shown[i];
        drawChromeFace(canvas, region.rect(),
                       {.hovered = content.hovered == region.id, .active = content.menuOpen == region.id}, palette);
        const std::string caption = i < entries.size() ? L10n::tr(entries[i].labelKey) : region.id;
        const MnemonicLabel label = MnemonicLabel::parse(caption);
        canvas.drawText(label.text, region.rect(), menuBarFontSize, palette.text, false, HAlign::center,
                        HAlign::center, font, true);
        // A caption without a mnemonic gets no underline.
        if (!label.mnemonicText()) continue;
        // The centred text's box, padding and all, is as wide as it measures.
        const double T = canvas.measureText(label.text, menuBarFontSize, false, font);
        // Since the text is centred, its left edge is midX − T/2. The underline sits 0.62 of the
        // font size below the middle, which at 14.56 is about 9 pixels.
        drawMnemonicUnderline(canvas, label, region.rect().midX() - T / 2,
                              region.rect().midY() + 0.62 * menuBarFontSize, menuBarFontSize, font, palette.text);
    }
}

void drawToolbar(DrawTarget& canvas, double W, const Regions& regions, const Content& content, const Palette& palette) {
    canvas.fillRect(belowBandRule({0, toolbarTop, W, toolbarHeight}), palette.toolbar);
    canvas.drawLine(0, toolbarTop + toolbarHeight, W, toolbarTop + toolbarHeight, palette.border, 1);
    // The rules come from toolbarSeparators, the same function toolbarLayout fills its separators
    // from.
    for (double x : toolbarSeparators(W))
        canvas.drawLine(x, toolbarSeparatorTop, x, toolbarSeparatorBottom, palette.border, 1);
    // The keys are rebuilt from the same content the layout used, so drawControl can match each
    // toolbar region to its key by id.
    const auto keys = deviceKeys(content);
    for (const auto& region : regionsOfKind(regions, RegionKind::toolbarElement))
        drawControl(canvas, region, keys, content, palette);
}

void drawLogPanel(DrawTarget& canvas, const Regions& regions, const Content& content, const Palette& palette) {
    for (const auto& region : regionsOfKind(regions, RegionKind::logButton))
        drawControl(canvas, region, {}, content, palette);
}

void draw(DrawTarget& canvas, double W, double H, const Content& content, const Palette& palette, Caches* caches) {
    canvas.clear(palette.background);
    // Every control is drawn where the hit test finds it: at its region in this list.
    const Regions list = regions(&canvas, W, H, content);
    const Panels p = panels(W, H);
    canvas.fillRect({0, 0, W, titleBarHeight}, palette.chrome);
    canvas.drawLine(0, titleBarHeight, W, titleBarHeight, palette.border, 1);
    drawBrandMark(canvas, brandMarkTitleBarRect);
    canvas.drawText(L10n::tr(StringKey::appSubtitle), p.subtitle, 13.8, palette.secondaryText, false, HAlign::near,
                    HAlign::center, L10n::font(), true);
    drawCaptionButtons(canvas, list, content, palette);
    drawMenuBar(canvas, W, list, content, palette);
    drawToolbar(canvas, W, list, content, palette);
    // The LCD's content is chosen from the connection, reading and model. The blink phase passes
    // through unchanged.
    drawSoundLCD(canvas, p.lcd,
                 lcdContentFor(content.connection.is<Connection::Connected>(), content.reading, content.model),
                 content.blinkOn);
    drawStatusPanel(canvas, p.info.x, p.info.y, p.info.w, p.info.h, content, palette);
    drawTrendPanel(canvas, p.trend.x, p.trend.y, p.trend.w, p.trend.h, content, palette, caches);
    drawLogPanel(canvas, list, content, palette);
    drawStatusBar(canvas, 0, H - statusBarHeight, W, statusBarHeight, content, palette);

    // The popups are painted after every panel so they cover them: first the port menu, then the
    // interval menu, then the dropdown and its submenu.
    drawPortMenu(canvas, list, content, palette);
    drawIntervalMenu(canvas, list, content, palette);
    if (content.menuOpen) {
        const auto rows = regionsOfKind(list, RegionKind::menuRow);
        if (!rows.empty()) {
            // The dropdown is drawn only when menuLayout produced rows. An open id that matches no
            // menu-bar entry yields none.
            drawMenu(canvas, rows, menuItems(*content.menuOpen), content, palette);
            // The language submenu is drawn only inside a drawn dropdown, matching submenuLayout,
            // which hangs from one of that menu's rows.
            if (content.submenuOpen) {
                const auto subRows = regionsOfKind(list, RegionKind::submenuRow);
                if (!subRows.empty())
                    drawMenu(canvas, subRows, languageMenuItems(*content.submenuOpen), content, palette);
            }
        }
    }
    // The overlay card is painted last, so it covers even the tooltip.
    drawTooltip(canvas, W, H, list, content);
    drawOverlay(canvas, W, H, list, content, palette);
}

}  // namespace MainView
