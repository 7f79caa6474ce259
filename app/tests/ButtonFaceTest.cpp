/*
 * Tests the shared button painting against recorded calls. The enabled, hovered, pressed and
 * active flags are reduced to one look by a fixed precedence. Filled faces take their colour from
 * that look: a pressed or latched face is darkened, and a disabled one is greyed. A tool face also
 * returns the glyph colour its caller should use. The caption buttons from the layout must each
 * draw their own glyph inside their own square.
 */
#include "app/paint/ButtonFace.h"

#include "app/paint/CaptionButton.h"
#include "app/paint/CaptionButtonLayout.h"
#include "app/paint/InteractionLook.h"
#include "app/tests/RecordedCalls.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

// Every window's buttons show their state by this one precedence.
TEST(ButtonFace, PressedThenLatchedThenHoveredAndOnlyWhileEnabled) {
    struct Case {
        ButtonState state;
        ButtonLook look;
    };
    // Disabled beats hovered and pressed, but not a latched active state. When enabled, pressed
    // beats active, and active beats hovered.
    const Case cases[] = {
        {{.enabled = true}, ButtonLook::enabled},
        {{.enabled = false}, ButtonLook::disabled},
        {{.enabled = true, .hovered = true}, ButtonLook::hovered},
        {{.enabled = false, .hovered = true}, ButtonLook::disabled},
        {{.enabled = true, .hovered = true, .pressed = true}, ButtonLook::pressed},
        {{.enabled = false, .hovered = true, .pressed = true}, ButtonLook::disabled},
        {{.enabled = true, .hovered = true, .active = true}, ButtonLook::active},
        {{.enabled = true, .pressed = true, .active = true}, ButtonLook::pressed},
        // A latched mode shows even while its button cannot be pressed.
        {{.enabled = false, .pressed = true, .active = true}, ButtonLook::active},
    };
    for (const auto& c : cases) {
        const ButtonState& s = c.state;
        EXPECT_EQ(buttonLook(s), c.look) << s.enabled << s.hovered << s.pressed << s.active;
    }
}

TEST(ButtonFace, FilledFacesDarkenByTheKitsPressedAmount) {
    const Palette palette;
    EXPECT_EQ(darkenedFace(palette.accent), palette.accent.darkened(InteractionStyle::pressedDarkenAmount));
    RecordedCalls canvas;
    drawPrimaryFace(canvas, {0, 0, 100, 30}, {.hovered = true}, palette);
    drawPrimaryFace(canvas, {0, 0, 100, 30}, {.enabled = false, .hovered = true}, palette);
    drawChromeFace(canvas, {0, 0, 40, 40}, {.active = true}, palette);
    drawChromeFace(canvas, {0, 0, 40, 40}, {}, palette);
    const auto fills = RecordedCalls::callsOf<Picture::FillRoundedRect>(canvas.calls());
    // Of the four draws only three fill. The hovered primary face is darkened accent and the
    // disabled one grey despite its hover. The active chrome face is darkened chrome, while chrome
    // at rest paints nothing.
    ASSERT_EQ(fills.size(), 3u) << "a chrome button at rest has no face";
    EXPECT_EQ(fills[0].color, darkenedFace(palette.accent));
    EXPECT_EQ(fills[1].color, InteractionLook::disabledColor);
    EXPECT_EQ(fills[2].color, darkenedFace(palette.chrome));
}

TEST(ButtonFace, AToolFaceHandsItsGlyphTheColourOfItsLook) {
    const Palette palette;
    RecordedCalls canvas;
    const ToolFaceColors colors{palette.alert, palette.success};
    // Pressed gives a white glyph on the first colour, and active gives the second colour. Hovered
    // and resting faces both give the text colour, and disabled gives grey.
    EXPECT_EQ(drawToolFace(canvas, {0, 0, 36, 30}, {.pressed = true}, colors, palette), Color::white);
    EXPECT_EQ(drawToolFace(canvas, {0, 0, 36, 30}, {.active = true}, colors, palette), palette.success);
    EXPECT_EQ(drawToolFace(canvas, {0, 0, 36, 30}, {.hovered = true}, colors, palette), palette.text);
    EXPECT_EQ(drawToolFace(canvas, {0, 0, 36, 30}, {}, colors, palette), palette.text);
    EXPECT_EQ(drawToolFace(canvas, {0, 0, 36, 30}, {.enabled = false}, colors, palette),
              InteractionLook::disabledColor);
    const auto fills = RecordedCalls::callsOf<Picture::FillRoundedRect>(canvas.calls());
    ASSERT_FALSE(fills.empty());
    // The first fill comes from the pressed call, so a pressed face is painted in the first of its
    // two colours.
    EXPECT_EQ(fills.front().color, palette.alert) << "pressed in its own colour";
}

// The caption buttons, left to right, show the minimise bar, the maximise
// square and the close cross in the alert colour, each in its own square.
TEST(ButtonFace, CaptionButtonsShowTheGlyphOfTheirPlace) {
    const Palette palette;
    const LayoutRegions buttons = captionButtonLayout(1024);
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<RecordedCalls> drawn(3);
    // Each button draws into its own recorder, so its calls can be checked apart from the others'.
    for (std::size_t i = 0; i < 3; ++i) drawCaptionButton(drawn[i], buttons[i].id, buttons[i].rect(), false, palette);
    const auto within = [&](std::size_t i, const DrawTarget::Point& p) { return buttons[i].contains(p.x, p.y); };

    const auto bar = drawn[0].callsOf<Picture::Line>();
    ASSERT_EQ(bar.size(), 1u);
    // The minimise bar is one horizontal line lying inside the first button.
    EXPECT_EQ(bar[0].from.y, bar[0].to.y);
    EXPECT_TRUE(within(0, bar[0].from) && within(0, bar[0].to));
    EXPECT_TRUE(drawn[0].callsOf<Picture::StrokeRect>().empty());

    const auto square = drawn[1].callsOf<Picture::StrokeRect>();
    ASSERT_EQ(square.size(), 1u);
    // The maximise square is the only stroke of the second button, and its centre lies in that
    // button.
    EXPECT_TRUE(buttons[1].contains(square[0].rect.midX(), square[0].rect.midY()));
    EXPECT_TRUE(drawn[1].callsOf<Picture::Line>().empty());

    const auto cross = drawn[2].callsOf<Picture::Line>();
    ASSERT_EQ(cross.size(), 2u);
    for (const auto& line : cross) {
        EXPECT_EQ(line.color, palette.alert);
        // Both strokes of the cross slant, so neither is horizontal.
        EXPECT_NE(line.from.y, line.to.y);
        EXPECT_TRUE(within(2, line.from) && within(2, line.to));
    }
}

}}  // namespace ZVR_UNIT_ID
