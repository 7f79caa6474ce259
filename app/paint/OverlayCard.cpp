/*
 * Places an overlay card's title, body and buttons at fixed offsets from the card's rectangle, and
 * paints the dimmed window, the card's shadow and face, its title and its text. Each part is a
 * pure function of the card rectangle, so the same card always yields the same parts.
 */
#include "app/paint/OverlayCard.h"

#include "app/paint/Palette.h"
#include "core/text/L10n.h"

namespace {

constexpr double inset = 24;
constexpr double titleTop = 14, titleHeight = 30;
constexpr double bodyTop = 54, bodyBottomMargin = 64;
constexpr double buttonWidth = 104, buttonHeight = 34, buttonGap = 12;
constexpr double buttonRightMargin = 16, buttonBottomMargin = 18;
constexpr double radius = 8;
constexpr Color black{0xFF000000u};

}  // namespace

// Example: W 800, H 600, height 200 gives x (800 − 480) / 2 = 160 and y 200. A client area
// narrower than 480 gives a negative x.
Rect centredOverlayCard(double W, double H, double height) {
    return {(W - overlayCardWidth) / 2, (H - height) / 2, overlayCardWidth, height};
}

Rect overlayCardTitleRect(const Rect& card) {
    return {card.x + inset, card.y + titleTop, card.w - 2 * inset, titleHeight};
}

// The body is 118 pixels shorter than the card: a card of height 200 gives 82. A card under 118
// high gives a negative height.
Rect overlayCardBodyRect(const Rect& card) {
    return {card.x + inset, card.y + bodyTop, card.w - 2 * inset, card.h - (bodyTop + bodyBottomMargin)};
}

// Example: a card at (160, 200), 480 × 200, gives x 160 + 480 − 16 − 104 = 520 and y 200 + 200 −
// 52 = 348.
Rect overlayCardMainButtonRect(const Rect& card) {
    return {card.x + (card.w - buttonRightMargin - buttonWidth), card.y + card.h - (buttonBottomMargin + buttonHeight),
            buttonWidth, buttonHeight};
}

// For the same card this gives x 520 − 116 = 404, with the main button's y and size.
Rect overlayCardPlainButtonRect(const Rect& card) {
    const Rect main = overlayCardMainButtonRect(card);
    return {main.x - (buttonWidth + buttonGap), main.y, main.w, main.h};
}

void drawOverlayCardFrame(DrawTarget& canvas, double W, double H, const Rect& card, const Palette& palette) {
    // The drawing order matters: the whole area is dimmed, then a shadow 3 pixels lower, then the
    // face and its border, so each lies over the last.
    canvas.fillRect({0, 0, W, H}, black.withAlpha(0x3C));
    canvas.fillRoundedRect({card.x, card.y + 3, card.w, card.h}, radius, black.withAlpha(0x1E));
    canvas.fillRoundedRect(card, radius, palette.surface);
    canvas.strokeRoundedRect(card, radius, palette.border, 1);
}

void drawOverlayCardTitle(DrawTarget& canvas, const Rect& card, const std::string& title, const Palette& palette) {
    canvas.drawText(title, overlayCardTitleRect(card), 16, palette.text, true, HAlign::near, HAlign::center,
                    L10n::font(), true);
}

void drawOverlayCardText(DrawTarget& canvas, const std::string& text, const Rect& box, const Palette& palette) {
    if (text.empty()) return;
    canvas.drawText(text, box, 13.5, palette.text, false, HAlign::near, HAlign::near, L10n::font(), false);
}
