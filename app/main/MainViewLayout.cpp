/*
 * Computes every rectangle of the main window from its width, its height and the content. This
 * covers the fixed panels, the menu-bar entries, the toolbar controls, the log buttons and the
 * popups anchored to them. Text-bearing widths come from a TextMeasurer when one is given, and
 * otherwise from per-character estimates over grapheme clusters. Each popup layout recomputes the
 * layout of the control it hangs from, so it opens against the same rectangle that is drawn and
 * hit-tested.
 */
#include "app/main/MainViewLayout.h"

#include "app/main/MainViewControls.h"
#include "app/paint/SoundLCD.h"
#include "app/paint/TitleBarText.h"
#include "core/meter/MeterCatalog.h"
#include "core/text/GraphemeClusters.h"
#include "core/text/L10n.h"
#include "core/text/MnemonicLabel.h"
#include "core/ui/TextMeasurer.h"

#include <algorithm>
#include <string>

namespace MainView {
namespace {

// Menu-bar entries sit 2 pixels inside the menu bar.
constexpr double menuBarEntryTop = menuBarTop + 2;
// The port menu hangs 6 pixels below the port button.
constexpr double portMenuTop = toolbarControlTop + toolbarControlHeight + 6;
constexpr double portMenuRowHeight = 28;
constexpr double intervalRowHeight = 26;
constexpr double menuRowHeight = 28;
// Separator rows are 9 pixels tall against 28 for items, so an item's y depends on how many
// separators precede it.
constexpr double separatorRowHeight = 9;

// A user-perceived character counts as ASCII when it is one scalar below 128
// or the pair CR LF.
bool isAsciiCharacter(std::string_view cluster) {
    // For example, "a" counts as ASCII, while "é" does not, being one cluster of two bytes. CR LF
    // is the only multi-byte cluster accepted.
    return (cluster.size() == 1 && static_cast<unsigned char>(cluster[0]) < 128) || cluster == "\r\n";
}

// The width of a text by fixed per-character widths, without a font.
double estimatedWidth(std::string_view text, double asciiWidth, double otherWidth) {
    double width = 0;
    for (auto cluster : GraphemeClusters::split(text)) width += isAsciiCharacter(cluster) ? asciiWidth : otherWidth;
    return width;
}

double characterCount(std::string_view text) { return static_cast<double>(GraphemeClusters::count(text)); }

double keyTextWidth(TextMeasurer* measurer, const std::string& label) {
    if (measurer) return measurer->measureText(label, 13, true, L10n::font());
    // Without a measurer each cluster counts as 0.7 of the 13-pixel font. For example, "LEVEL"
    // gives 5 × 9.1 = 45.5.
    return characterCount(label) * 13 * 0.7;
}

bool hasLoggerOrUnknown(const Content& content) {
    return !content.model || MeterCatalog::profile(*content.model).hasLogger;
}

double overlayCardHeight(const Overlay& overlay) {
    if (overlay.is<Overlay::Message>()) return 210;
    if (overlay.is<Overlay::Download>()) return 200;
    if (overlay.is<Overlay::About>()) return 280;
    return 220;  // version, quit confirmation
}

}  // namespace

// The width is 22% of W, clamped. At W = 1000 it is 220. Below W ≈ 773 it stays 170, and above W ≈
// 1136 it stays 250.
double portButtonWidth(double W) { return std::clamp(0.22 * W, 170.0, 250.0); }

Panels panels(double W, double H) {
    Panels p;
    p.lcd = lcdPanelRect(W);
    const double L = p.lcd.w;
    const double Lh = p.lcd.h;
    p.titleBar = {0, 0, W, titleBarHeight};
    p.brandMark = brandMarkTitleBarRect;
    p.subtitle = {titleTextX, 0,
                  std::max(0.0, W - captionButtonsWidth - brandMarkTitleBarRight - 2 * titleTextGap), titleBarHeight};
    p.menuBar = {0, menuBarTop, W, menuBarHeight};
    p.toolbar = {0, toolbarTop, W, toolbarHeight};
    // The info panel starts 24 right of the LCD and ends 12 from the right edge, with the LCD's
    // height.
    p.info = {L + 24, p.lcd.y, W - 12 - (L + 24), Lh};
    // The trend panel starts 144 below the LCD's height and ends 38 above H, but keeps at least 80
    // pixels when H is short.
    p.trend = {12, Lh + 144, W - 24, std::max(80.0, H - 38 - (Lh + 144))};
    p.statusBar = {0, H - statusBarHeight, W, statusBarHeight};
    return p;
}

LayoutRegions menuBarLayout() {
    LayoutRegions regions;
    double x = 12;
    for (const auto& entry : menuBarEntries()) {
        const auto label = MnemonicLabel::parse(L10n::tr(entry.labelKey));
        // For example, "File" gives 12 + 4 × 8.96 = 47.84. Non-ASCII clusters count as 15.68.
        const double w = 12 + estimatedWidth(label.text, 8.96, 15.68);
        regions.push_back({entry.id, x, menuBarEntryTop, w, 24});
        x += w + 6;
    }
    return regions;
}

ToolbarLayout toolbarLayout(TextMeasurer* measurer, double W, const Content& content) {
    const double P = portButtonWidth(W);
    const double y = toolbarControlTop, h = toolbarControlHeight;
    ToolbarLayout layout;
    layout.regions.push_back({"port", 12, y, P, h});
    // The port button spans 12 to 12 + P, and the keys start at P + 28. The separator at P + 20
    // sits 8 pixels from each side.
    double x = P + 28;
    for (const auto& key : deviceKeys(content)) {
        // Each key is its text width plus 24, but never narrower than 56.
        const double w = std::max(56.0, keyTextWidth(measurer, key.label) + 24);
        layout.regions.push_back({key.id, x, y, w, h});
        x += w + 6;
    }
    std::vector<std::string> tools;
    // The tools fill from the right: download, when shown, at W − 48, and open 42 to its left.
    // Without download, open takes W − 48.
    if (hasLoggerOrUnknown(content)) tools.push_back("tool:download");
    tools.push_back("tool:open");
    double toolX = W - 48;
    for (const auto& id : tools) {
        layout.regions.push_back({id, toolX, y, 36, h});
        toolX -= 42;
    }
    layout.separators = toolbarSeparators(W);
    return layout;
}

// Halfway between the port button and the first key.
std::vector<double> toolbarSeparators(double W) {
    return {portButtonWidth(W) + 20};
}

LayoutRegions logButtonLayout(TextMeasurer* measurer, double W, const Content& content) {
    // The log buttons sit 148 below the LCD's height, 4 pixels into the trend panel, which starts
    // at 144.
    const double y = lcdPanelRect(W).h + 148;
    const std::string label = intervalLabel(content.logInterval);
    // Without a measurer, each cluster of the interval label is estimated at 8 pixels.
    const double B = measurer ? measurer->measureText(label, 12.5, false, L10n::font()) : characterCount(label) * 8;
    const double intervalWidth = B + 48;
    // The interval button ends at W − 134, which leaves 10 pixels before start at W − 124. The
    // three icon buttons are spaced 36 apart.
    return {{"log:start", W - 124, y, 32, 24},
            {"log:pause", W - 88, y, 32, 24},
            {"log:stop", W - 52, y, 32, 24},
            {"log:interval", W - 134 - intervalWidth, y, intervalWidth, 24}};
}

LayoutRegions portMenuLayout(double, const Content& content) {
    LayoutRegions regions;
    // With no port menu there are no rows at all, not even rescan.
    if (!content.portMenu) return regions;
    const auto& rows = *content.portMenu;
    for (std::size_t i = 0; i < rows.size(); ++i)
        regions.push_back({"port:" + std::to_string(i), 12, portMenuTop + portMenuRowHeight * i, 320,
                           portMenuRowHeight});
    // An empty list still gets one placeholder row, so rescan always has at least one row above
    // it.
    if (rows.empty()) regions.push_back({"port:empty", 12, portMenuTop, 320, portMenuRowHeight});
    const double rowsShown = static_cast<double>(std::max<std::size_t>(rows.size(), 1));
    // Rescan sits 6 below the rows. For example, with 3 ports it is at portMenuTop + 84 + 6.
    regions.push_back({"port:rescan", 12, portMenuTop + portMenuRowHeight * rowsShown + 6, 320, portMenuRowHeight});
    return regions;
}

LayoutRegions intervalMenuLayout(TextMeasurer* measurer, double W, double H, const Content& content) {
    LayoutRegions regions;
    if (!content.intervalMenuOpen) return regions;
    const auto buttons = logButtonLayout(measurer, W, content);
    const LayoutRegion* button = regionWithId(buttons, "log:interval");
    const double n = static_cast<double>(LiveLogger::intervalChoices.size());
    // The menu is at least 120 wide, and is moved left when needed to stay 8 from the right edge.
    const double f = std::max(120.0, button->w);
    const double x = std::min(W - 8 - f, button->x);
    double y = button->y + button->h + 4;
    // The menu opens below the button. If its n rows would pass H − 8, it opens above instead, but
    // never above y = 8.
    if (y + intervalRowHeight * n > H - 8) y = std::max(8.0, button->y - 4 - intervalRowHeight * n);
    for (std::size_t i = 0; i < LiveLogger::intervalChoices.size(); ++i)
        regions.push_back({"logiv:" + std::to_string(i), x, y + intervalRowHeight * i, f, intervalRowHeight});
    return regions;
}

double menuWidth(const std::vector<MenuItem>& items) {
    double width = 160;
    for (const auto& item : items) {
        // Separators have no label, so they never widen the menu.
        if (item.isSeparator()) continue;
        const double label = estimatedWidth(MnemonicLabel::parse(item.label).text, 7.6, 14.5);
        // Width is the label estimate, plus 7.4 per shortcut character, plus 16 for a submenu
        // arrow, plus 72 of padding. The result is never under 160.
        const double w = label + 7.4 * characterCount(item.shortcut) + (item.hasSubmenu ? 16 : 0) + 72;
        width = std::max(width, w);
    }
    return width;
}

LayoutRegions menuLayout(const Content& content) {
    LayoutRegions regions;
    if (!content.menuOpen) return regions;
    const auto bar = menuBarLayout();
    const LayoutRegion* entry = regionWithId(bar, *content.menuOpen);
    // An open id that matches no bar entry yields no rows.
    if (!entry) return regions;
    const auto items = menuItems(entry->id);
    const double width = menuWidth(items);
    // Rows start 2 below the entry and stack at their own heights.
    double y = entry->y + entry->h + 2;
    for (const auto& item : items) {
        const double h = item.isSeparator() ? separatorRowHeight : menuRowHeight;
        regions.push_back({item.id, entry->x, y, width, h});
        y += h;
    }
    return regions;
}

LayoutRegions submenuLayout(double W, const Content& content) {
    LayoutRegions regions;
    if (!content.submenuOpen) return regions;
    const auto menu = menuLayout(content);
    const LayoutRegion* parent = regionWithId(menu, *content.submenuOpen);
    if (!parent) return regions;
    const auto items = languageMenuItems(parent->id);
    const double sw = menuWidth(items);
    // Right of the parent, 2 px over it; left of it when that would pass W − 8.
    double x = parent->x + parent->w - 2;
    // Flipped to the left, the submenu overlaps the parent by 2 and stays at least 8 from the left
    // edge.
    if (x + sw > W - 8) x = std::max(8.0, parent->x - sw + 2);
    for (std::size_t k = 0; k < items.size(); ++k)
        regions.push_back({items[k].id, x, parent->y - 4 + menuRowHeight * k, sw, menuRowHeight});
    return regions;
}

std::optional<Rect> overlayCardRect(double W, double H, const Overlay& overlay) {
    if (overlay.isNone()) return std::nullopt;
    // The card is centred, with a height chosen by overlay kind: 210, 200, 280, or 220 for any
    // other kind.
    return centredOverlayCard(W, H, overlayCardHeight(overlay));
}

CardButtons overlayButtonLayout(double W, double H, const Overlay& overlay) {
    const auto card = overlayCardRect(W, H, overlay);
    if (!card) return {};
    const Rect main = overlayCardMainButtonRect(*card);
    if (const auto* download = overlay.as<Overlay::Download>()) {
        // A download being cancelled shows no buttons. Otherwise its single plain cancel button
        // takes the main button's place.
        if (download->cancelling) return {};
        return {.plain = {{"ov:cancel", main.x, main.y, main.w, main.h}}};
    }
    const LayoutRegion ok{"ov:ok", main.x, main.y, main.w, main.h};
    if (overlay.is<Overlay::ConfirmQuit>()) {
        const Rect quit = overlayCardPlainButtonRect(*card);
        // Quit confirmation adds a plain confirm button beside OK. Every other card has only OK.
        return {.plain = {{"ov:confirm", quit.x, quit.y, quit.w, quit.h}}, .main = {ok}};
    }
    return {.main = {ok}};
}

}  // namespace MainView
