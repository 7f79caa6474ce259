/*
 * Tests of mark style editing in the record window: presets, a saturation and value drag, and the
 * hue strip each recolour the selected mark, with one undo step for each change, while the width
 * button cycles the width and applies it to a line mark but not to a text mark. The colour panel's
 * hit areas come from the same layout functions the editor uses, so the test presses exactly on a
 * preset, the square or the strip.
 */
#include "app/record/AnnotationEditing.h"
#include "app/record/MarkStyleEditing.h"
#include "app/record/RecordViewLayout.h"
#include "app/tests/RecordEditingSamples.h"
#include "core/chart/HSVColor.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace RecordEditingSamples;
using AnnotationEditing::HistoryStep;

namespace {

TEST(MarkStyleEditing, ColourPanelPresetsAndDragsColourTheSelectedMark) {
    RecordWindowState state = withMark(line(10, 50, 20, 50));
    state.content.selectedMark = marks(state)[0].id;
    // The panel is closed, so the press changes nothing and leaves no history entry.
    MarkStyleEditing::updateColorPanel(state, 0, 0, true, 1000);
    EXPECT_FALSE(state.content.history.canUndo()) << "a closed panel takes no press";

    state.content.markColor = 0x3366CC;
    MarkStyleEditing::toggleColorPanel(state);
    ASSERT_TRUE(state.content.colorPanelOpen);
    EXPECT_EQ(state.content.hsv, HSVColor::hsv(0x3366CC));

    const Point origin = MarkStyleEditing::colorPanelOrigin(1000);
    const RecordView::ColorPanelLayout panel = RecordView::colorPanelLayout(origin.x, origin.y);
    const RecordView::ColorPreset& preset = panel.presets.at(3);
    MarkStyleEditing::updateColorPanel(state, preset.rect.midX(), preset.rect.midY(), true, 1000);
    EXPECT_EQ(state.content.markColor, preset.color);
    EXPECT_EQ(marks(state)[0].color, preset.color);
    EXPECT_EQ(state.content.hsv, HSVColor::hsv(preset.color));
    EXPECT_TRUE(RecordWindowDrag::isIdle(state.drag));

    const Rect& square = panel.saturationValue;
    MarkStyleEditing::updateColorPanel(state, square.x, square.y, true, 1000);
    EXPECT_EQ(state.drag, RecordWindowDrag::Drag{RecordWindowDrag::ColorSV{}});
    // Dragging past the right edge, then to the left edge and below the bottom, reaches saturation
    // 0 and value 0, a black colour.
    AnnotationEditing::dragUpdate(state, square.maxX() + 30, square.midY(), geometry(), {}, 1000);
    AnnotationEditing::dragUpdate(state, square.x, square.maxY() + 30, geometry(), {}, 1000);
    EXPECT_EQ(state.content.hsv.saturation, 0);
    EXPECT_EQ(state.content.hsv.value, 0);
    EXPECT_EQ(marks(state)[0].color, 0u);
    AnnotationEditing::dragRelease(state, geometry());
    EXPECT_EQ(state.content.history.undoStack().size(), 4u) << "preset, press and two moves";

    const Rect& hue = panel.hue;
    // The middle of the hue strip gives hue 180, half of the full 360.
    MarkStyleEditing::updateColorPanel(state, hue.midX(), hue.y + hue.h / 2, true, 1000);
    EXPECT_DOUBLE_EQ(state.content.hsv.hue, 180);

    // The first undo takes back the hue press, the second takes back the last drag move, so the
    // colour is no longer black.
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    AnnotationEditing::performHistory(state, HistoryStep::undo);
    EXPECT_NE(marks(state)[0].color, 0u) << "undo steps back one colour move at a time";
}

TEST(MarkStyleEditing, TheWidthButtonCyclesAndChangesOnlyLinesAndBoxes) {
    RecordWindowState state =
        withMark(ChartAnnotation(ChartAnnotation::Kind::text, 1, 50, 1, 50, 0, 14, std::string("a")));
    state.content.selectedMark = marks(state)[0].id;
    // The width cycles 1, 2, 3, 4, starting from 2, so four presses end at 2 and the next gives 3,
    // as the line mark shows below.
    const double expected[] = {3, 4, 1, 2};
    for (double width : expected) {
        MarkStyleEditing::cycleMarkWidth(state);
        EXPECT_EQ(state.content.markWidth, width);
    }
    // The text mark keeps its width of 14, and no history entry is made.
    EXPECT_EQ(marks(state)[0].width, 14);
    EXPECT_FALSE(state.content.history.canUndo());

    state.content.items[0].dataset.annotations = {line(1, 50, 2, 50)};
    state.content.selectedMark = marks(state)[0].id;
    MarkStyleEditing::cycleMarkWidth(state);
    EXPECT_EQ(marks(state)[0].width, 3);
    EXPECT_TRUE(state.content.history.canUndo());
}

}  // namespace

}}  // namespace ZVR_UNIT_ID
