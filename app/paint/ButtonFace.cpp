/*
 * Paints button backgrounds in several styles. buttonLook reduces a button's state flags to one
 * look, and each draw function maps that look to fills and outlines. The tool and secondary faces
 * also return the colour their label should be drawn in.
 */
#include "app/paint/ButtonFace.h"

#include "app/paint/InteractionLook.h"

namespace {

constexpr double buttonRadius = 5;
constexpr double chromeRadius = 4;
// About 14 % opacity (0x24 of 0xFF), used for the active fill beneath its full-strength outline.
constexpr std::uint8_t activeTintAlpha = 0x24;
constexpr double activeOutlineWidth = 1.5;

void drawOutline(DrawTarget& canvas, const Rect& rect, bool onSurface, const Palette& palette) {
    // Only a button on a surface gets the surface fill; otherwise only the 1-px border is drawn
    // over what lies beneath.
    if (onSurface) canvas.fillRoundedRect(rect, buttonRadius, palette.surface);
    canvas.strokeRoundedRect(rect, buttonRadius, palette.border, 1);
}

void drawFaintOutline(DrawTarget& canvas, const Rect& rect, const Palette& palette) {
    canvas.strokeRoundedRect(rect, buttonRadius, palette.border.withAlpha(InteractionLook::dimAlpha), 1);
}

}  // namespace

ButtonLook buttonLook(const ButtonState& state) {
    // The order sets precedence: pressed over active, active over hovered. Pressed and hovered
    // need enabled, but active does not, so a disabled active button still looks active. Example:
    // hovered and not enabled gives disabled.
    if (state.pressed && state.enabled) return ButtonLook::pressed;
    if (state.active) return ButtonLook::active;
    if (state.hovered && state.enabled) return ButtonLook::hovered;
    return state.enabled ? ButtonLook::enabled : ButtonLook::disabled;
}

Color darkenedFace(Color color) { return color.darkened(InteractionStyle::pressedDarkenAmount); }

Color drawToolFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, const ToolFaceColors& colors,
                   const Palette& palette) {
    switch (buttonLook(state)) {
        case ButtonLook::pressed:
            canvas.fillRoundedRect(rect, buttonRadius, colors.pressedColor);
            // The label is white over the solid pressed fill.
            return Color::white;
        case ButtonLook::active:
            canvas.fillRoundedRect(rect, buttonRadius, colors.activeColor.withAlpha(activeTintAlpha));
            canvas.strokeRoundedRect(rect, buttonRadius, colors.activeColor, activeOutlineWidth);
            return colors.activeColor;
        case ButtonLook::hovered:
            InteractionLook::drawHover(canvas, rect, buttonRadius, palette.accent);
            return palette.text;
        case ButtonLook::enabled:
            drawOutline(canvas, rect, colors.onSurface, palette);
            return palette.text;
        case ButtonLook::disabled:
            // Leaves the switch so that the faint outline and the disabled label colour after it
            // apply.
            break;
    }
    drawFaintOutline(canvas, rect, palette);
    return InteractionLook::disabledColor;
}

void drawPrimaryFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, const Palette& palette) {
    const ButtonLook look = buttonLook(state);
    // Pressed and active fill with the plain accent, as enabled does; only hover darkens it.
    const Color fill = look == ButtonLook::disabled  ? InteractionLook::disabledColor
                       : look == ButtonLook::hovered ? darkenedFace(palette.accent)
                                                     : palette.accent;
    canvas.fillRoundedRect(rect, buttonRadius, fill);
}

Color drawSecondaryFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, bool onSurface,
                        const Palette& palette) {
    switch (buttonLook(state)) {
        case ButtonLook::disabled:
            drawFaintOutline(canvas, rect, palette);
            return InteractionLook::disabledColor;
        case ButtonLook::hovered:
            InteractionLook::drawHover(canvas, rect, buttonRadius, palette.accent);
            return palette.text;
        // Pressed, active and enabled all draw the plain outline with the normal text colour.
        default:
            drawOutline(canvas, rect, onSurface, palette);
            return palette.text;
    }
}

void drawChromeFace(DrawTarget& canvas, const Rect& rect, const ButtonState& state, const Palette& palette) {
    const ButtonLook look = buttonLook(state);
    // Only hovered and active get a darker chrome fill; every other look, pressed included, draws
    // nothing.
    if (look == ButtonLook::hovered || look == ButtonLook::active)
        canvas.fillRoundedRect(rect, chromeRadius, darkenedFace(palette.chrome));
}
