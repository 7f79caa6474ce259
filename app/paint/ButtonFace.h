#pragma once

#include "app/paint/DrawTarget.h"
#include "app/paint/Palette.h"

// How a button of any window shows its state. One precedence decides the
// look everywhere: pressed, latched on, under the mouse, enabled, disabled;
// the styles below only differ in what each look paints.
struct ButtonState {
    bool enabled = true;
    bool hovered = false;
    bool pressed = false;
    bool active = false;  // latched on: a running mode, the chosen tool, an open menu
};

enum class ButtonLook { pressed, active, hovered, enabled, disabled };

// Pressed and hovered count only while the button is enabled; a latched
// button shows so even while it cannot be pressed.
ButtonLook buttonLook(const ButtonState& state);

// A filled face under the mouse (or held open) is its colour darkened by the
// kit's pressed amount.
Color darkenedFace(Color color);

// A toolbar button with a glyph: pressed filled in `pressedColor`, latched
// tinted and outlined in `activeColor`, hovered in the accent, enabled
// outlined (on the surface colour when `onSurface`), disabled outlined
// faintly. Returns the colour for its glyph or label.
struct ToolFaceColors {
    Color pressedColor;
    Color activeColor;
    bool onSurface = true;
};
Color drawToolFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, const ToolFaceColors& colors,
                   const Palette& palette);

// The button that does the card's or the window's main thing (OK, Print): the
// accent, darker under the mouse, the disabled colour while it cannot be
// pressed. Its label is white.
void drawPrimaryFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, const Palette& palette);

// A plain button beside it (Close, Cancel): hovered in the accent, enabled
// outlined (on the surface colour when `onSurface`), disabled outlined
// faintly. Returns the colour for its label.
Color drawSecondaryFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, bool onSurface,
                        const Palette& palette);

// A title-bar or menu-bar button: the chrome darkened while hovered or held
// open, nothing otherwise.
void drawChromeFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, const Palette& palette);
