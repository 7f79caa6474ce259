#pragma once

#include "app/paint/DrawTarget.h"
#include "core/ui/Rect.h"

#include <string>

struct Palette;

// The card a window shows over its dimmed self for a message, a question or
// a task under way: the main window's overlay and the record window's
// dialog. Both place it and paint its frame, title and text by these; each
// window chooses the card's height, what it says and which buttons it has.
inline constexpr double overlayCardWidth = 480;

// A card of this height centred in a W × H client area, not rounded.
Rect centredOverlayCard(double W, double H, double height);

// The title along the card's top and the text below it, both 24 pixels
// inside its sides; the text ends 64 pixels above the card's bottom, clear
// of the buttons.
Rect overlayCardTitleRect(const Rect& card);
Rect overlayCardBodyRect(const Rect& card);

// The main button in the bottom right corner, and a plain one 12 pixels
// left of it.
Rect overlayCardMainButtonRect(const Rect& card);
Rect overlayCardPlainButtonRect(const Rect& card);

// The window dimmed, then the card's shadow and its face.
void drawOverlayCardFrame(DrawTarget& canvas, double W, double H, const Rect& card, const Palette& palette);
void drawOverlayCardTitle(DrawTarget& canvas, const Rect& card, const std::string& title, const Palette& palette);
// A text wrapped in `box` from its top; nothing for an empty one.
void drawOverlayCardText(DrawTarget& canvas, const std::string& text, const Rect& box, const Palette& palette);
