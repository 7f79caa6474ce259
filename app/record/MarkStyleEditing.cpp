/*
 * Keeps the colour and width used for new marks in the window's content, and writes each change to
 * the selected mark, if any, as one undo step. The colour panel works on content.hsv. A press
 * either applies a preset or starts a ColorSV or ColorHue drag. Each update reads the pointer
 * against the same panel layout, turns the HSV into RGB and passes it to applyColor. Opening the
 * panel loads hsv from the current mark colour, so the panel starts there.
 */
#include "app/record/MarkStyleEditing.h"

#include "app/record/RecordViewLayout.h"
#include "app/record/SelectedMarks.h"
#include "core/chart/HSVColor.h"

#include <algorithm>

namespace MarkStyleEditing {

namespace {

using namespace RecordWindowDrag;
using SelectedMarks::markIndex;
using SelectedMarks::marks;
using SelectedMarks::marksChanged;
using SelectedMarks::pushUndoSnapshot;
using SelectedMarks::storeMarks;

}  // namespace

void toggleColorPanel(RecordWindowState& state) {
    auto& content = state.content;
    content.colorPanelOpen = !content.colorPanelOpen;
    if (content.colorPanelOpen) content.hsv = HSVColor::hsv(content.markColor);
}

Point colorPanelOrigin(double clientWidth) {
    const Rect panel = RecordView::colorPanelRect(clientWidth);
    return {panel.x, panel.y};
}

void updateColorPanel(RecordWindowState& state, double x, double y, bool press, double clientWidth) {
    auto& content = state.content;
    // A closed panel ignores presses and drag steps.
    if (!content.colorPanelOpen) return;
    const Point origin = colorPanelOrigin(clientWidth);
    const RecordView::ColorPanelLayout panel = RecordView::colorPanelLayout(origin.x, origin.y);
    // A preset press applies at once and starts no drag. A press in the square or the hue bar sets
    // the drag and falls through, so the press point itself takes effect. A press anywhere else
    // does nothing.
    if (press) {
        for (const RecordView::ColorPreset& preset : panel.presets) {
            if (!preset.rect.contains(x, y)) continue;
            content.hsv = HSVColor::hsv(preset.color);
            applyColor(state, preset.color);
            return;
        }
        if (panel.saturationValue.contains(x, y))
            state.drag = ColorSV{};
        else if (panel.hue.contains(x, y))
            state.drag = ColorHue{};
        else
            return;
    }
    // The offset as a fraction of the length, clamped to 0..1, and 0 for an empty length: 25
    // pixels down a 100-pixel hue bar gives 0.25 * 360 = 90 degrees.
    const auto fraction = [](double offset, double length) {
        return length > 0 ? std::clamp(offset / length, 0.0, 1.0) : 0.0;
    };
    if (std::holds_alternative<ColorHue>(state.drag)) {
        content.hsv.hue = fraction(y - panel.hue.y, panel.hue.h) * 360;
    } else if (std::holds_alternative<ColorSV>(state.drag)) {
        const Rect& square = panel.saturationValue;
        content.hsv.saturation = fraction(x - square.x, square.w);
        // Value is inverted, so the square's top edge is full brightness.
        content.hsv.value = 1 - fraction(y - square.y, square.h);
    } else {
        return;
    }
    applyColor(state, HSVColor::rgb(content.hsv.hue, content.hsv.saturation, content.hsv.value));
}

void applyColor(RecordWindowState& state, std::uint32_t color) {
    state.content.markColor = color;
    // The colour for new marks changes even with no selection.
    const auto position =
        state.content.selectedMark ? markIndex(state, *state.content.selectedMark) : std::nullopt;
    if (!position) return;
    pushUndoSnapshot(state);
    AnnotationList list = marks(state);
    list[*position].color = color;
    storeMarks(state, std::move(list));
    marksChanged(state);
}

void cycleMarkWidth(RecordWindowState& state) {
    auto& content = state.content;
    // 4 wraps to 1, and so does any width above 4.
    content.markWidth = content.markWidth >= 4 ? 1 : content.markWidth + 1;
    const auto position = content.selectedMark ? markIndex(state, *content.selectedMark) : std::nullopt;
    // Text marks keep their width, since it holds their text size.
    if (!position || marks(state)[*position].kind == ChartAnnotation::Kind::text) return;
    pushUndoSnapshot(state);
    AnnotationList list = marks(state);
    list[*position].width = content.markWidth;
    storeMarks(state, std::move(list));
    marksChanged(state);
}

}  // namespace MarkStyleEditing
